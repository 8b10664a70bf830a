/*
 * Edits a small table as a whole in a grid and merges the result into what the table holds when it
 * is saved. requery() reads the rows into both the entry's lines and `read_`; the user changes
 * only the lines. save() passes both to storeCodes(), which needs `read_` to tell the user's
 * changes from those of others, and then reads again whether or not the save succeeded. `read_`
 * must therefore stay untouched between a read and the next save.
 */
#include "framework/forms/code_grid.h"

#include "framework/fields/form_window.h"
#include "framework/forms/bars.h"
#include "framework/lists/grid.h"
#include "platform/tables/buffer.h"

namespace tarvo {
namespace {

/// Writes the grid's changes since `opened` over what the table holds now, forced: the last save
/// wins for the fields it changed, and the rows and fields that only others changed keep theirs.
void storeCodes(Database& db, const View& view, Rows rows, const Rows& opened)
{
    const Field& key = view.key;
    rows.removeIf([&](const Row& row) { return row.value(key).isEmpty(); });
    Transaction tx(db);
    // Read inside the transaction, so that the merge, the write and the key check below all work
    // from the same stored rows.
    const Rows stored = tx.select(Query{view});
    Rows merged = mergeRows(rows, opened, stored);
    writeChanges(tx, merged, stored);
    // Keys are checked after the write, so the count includes the row itself and only more than 1
    // is a duplicate. Two rows that swap "A" and "B" pass, since each key again stands once;
    // changing "A" to a "B" that another row keeps counts 2 and throws before the commit. A row
    // whose key is unchanged is not counted, so duplicates already in the table do not block other
    // edits.
    for (const Row& row : merged) {
        const Row* old = stored.find(row.id());
        const bool hasNewKey = !old || old->value(key) != row.value(key);
        if (hasNewKey && tx.count(Query{*key.table}.where(equals(key, row.value(key)))) > 1)
            throw Refusal::alreadyOnFile();
    }
    tx.commit();
}

class CodeGridWindow : public FormWindow {
public:
    CodeGridWindow(Workstation& ws, const CodeGrid& screen, const Rights& rights)
        : FormWindow(ws, rights), view_(screen.view)
    {
        // The buttons follow this flag and not the entry's state, so a screen that opens already
        // accepting input still needs Edit before Save is enabled.
        const Predicate isEditing = [this](const Entry&) { return hasPressedEdit_; };
        const Predicate isBrowsing = std::not_fn(isEditing);
        const Predicate prints = [prints = bool(screen.print)](const Entry&) { return prints; };
        // Copies `print` and the rights, because `screen` is a temporary that ends once the window
        // is constructed, while the button's rule runs later.
        const Rule print = [print = screen.print, rights](Entry& e) { print(e.ws(), rights.forSatellite()); };
        const Item bar =
            Strip{
                commandButton(Command::Save, [this](Entry&) { save(); }).enabledWhen(isEditing),
                commandButton(Command::Abort, [this](Entry&) { requery(); }).enabledWhen(isEditing),
                commandButton(Command::Print, print)
                    .enabledWhen(isBrowsing)
                    .enabledWhen(prints)
                    .visibleWhen(prints),
                commandButton(Command::Close, [this](Entry&) { dismiss(); }).enabledWhen(isBrowsing),
                commandButton(Command::Edit, [this](Entry&) { edit(); }).enabledWhen(isBrowsing),
                adjustButton(screen.name).visibleWhen(prints),
                spacer(),
            }
                .named("cmdmenu1");
        requery();
        build({.name = screen.name,
               .caption = screen.caption,
               .form = withBars(bar, grid(screen.columns)),
               .state = screen.state,
               .size = Screen::Roomy});
    }

    bool holdsUnsavedInput() const override { return hasPressedEdit_; }

private:
    void requery()
    {
        abandonCurrent();
        hasPressedEdit_ = false;
        entry().pCondflag = EditState::Browsing;
        // Puts back the rows of the last read first: if the select below throws, the lines hold
        // those and not abandoned edits.
        entry().lines() = read_;
        entry().lines() = read_ = ws().db().select(Query{view_});
        entry().goToLine(0);
    }

    void edit()
    {
        // An entry that already accepts input may hold typing, which a fresh read would discard.
        if (!entry().acceptsInput())
            requery();
        hasPressedEdit_ = true;
        entry().pCondflag = EditState::Editing;
    }

    void save()
    {
        QString outcome = "S存檔完畢!";
        // Kept outside the handler so that the reread and both messages come after the transaction
        // has ended.
        std::optional<StorageError> failure;
        try {
            storeCodes(ws().db(), view_, entry().lines(), read_);
        } catch (const StorageError& refused) {
            outcome = "W存檔不成功!請重存!";
            failure = refused;
        }
        requery();
        refresh();
        ws().msgbox(outcome);
        if (failure)
            tellFileFault(ws(), *failure);
    }

    // Refers to the view that the CodeGrid named, which must outlive the window.
    const View& view_;
    Rows read_;
    bool hasPressedEdit_ = false;
};

} // namespace

void addCodeGrid(Catalogue& catalogue, const QString& name, std::function<CodeGrid()> declare)
{
    catalogue.addScreen(name, [declare](Workstation& ws, const Opening& opening) {
        Desk::of(ws).open(std::make_unique<CodeGridWindow>(ws, declare(), opening.rights));
    });
}

} // namespace tarvo
