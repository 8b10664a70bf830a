/*
 * Shows one stored document at a time, moves through the others and adds, edits or deletes them
 * under the screen's rules. The window keeps the document as it was last read beside the copy that
 * the user changes in the entry, and display() replaces both together. The entry's state steers
 * the commands: add() and edit() open it for input, save() and abort() close it again, and the
 * bars enable their buttons by it. The functions at the end register such a screen in the
 * catalogue and turn a browse list into a Finder.
 */
#include "framework/forms/record_screen.h"

#include "framework/fields/form_window.h"
#include "framework/forms/bars.h"

namespace tarvo {
namespace {

class RecordWindow : public FormWindow {
public:
    RecordWindow(Workstation& ws, RecordScreen screen, const Rights& rights)
        : FormWindow(ws, rights), screen_(std::move(screen)), rules_(screen_.rules)
    {
        // The rules must be in the entry before display(), whose onShow rule is handed that entry.
        // As build() comes last, onShow runs this first time before the form is built.
        entry().rules = &rules_;
        display(first());
        build(
            {.name = screen_.name,
             .caption = screen_.caption,
             .form = withBars(Strip{commandBar(), spacer(), navigationBar()}, screen_.form, screen_.commands),
             .state = EditState::Browsing,
             .size = Screen::FillsDesk});
    }

    bool holdsUnsavedInput() const override { return entry().acceptsInput(); }

private:
    using Action = void (RecordWindow::*)();

    /// Where the navigation bar believes the screen to stand.
    enum class Place { Between, First, Last };

    Rule ruleFor(Action action)
    {
        return [this, action](Entry&) { (this->*action)(); };
    }

    // Asks about input instead of comparing with EditState::Browsing, because abort() and remove()
    // can leave the screen in states of their own.
    static bool isBrowsing(const Entry& e) { return !e.acceptsInput(); }

    Item commandBar()
    {
        // A command without its function is disabled as well as hidden. print() depends on this:
        // it calls screen_.print unchecked, and calling an empty std::function throws.
        const auto whileBrowsing = [&](Command command, Action action, bool isOffered = true) {
            const Item button = commandButton(command, ruleFor(action)).enabledWhen(isBrowsing);
            return isOffered ? button : button.hidden().enabledWhen([](const Entry&) { return false; });
        };
        const Item idlePrint =
            commandButton(Command::Print, {}).enabledWhen([](const Entry&) { return false; });
        const Item adjust = adjustButton(screen_.name).enabledWhen(isBrowsing);
        return Strip{
            whileBrowsing(Command::New, &RecordWindow::add),
            whileBrowsing(Command::Search, &RecordWindow::search, bool(screen_.search)),
            whileBrowsing(Command::Edit, &RecordWindow::edit),
            whileBrowsing(Command::Delete, &RecordWindow::remove),
            whileBrowsing(Command::Close, &RecordWindow::dismiss),
            commandButton(Command::Save, ruleFor(&RecordWindow::save)).whileEditing(),
            commandButton(Command::Abort, ruleFor(&RecordWindow::abort)).whileEditing(),
            screen_.showsIdlePrintButton
                ? idlePrint
                : whileBrowsing(Command::Print, &RecordWindow::print, bool(screen_.print)),
            screen_.hasAdjustButton ? adjust : adjust.hidden(),
        }
            .named("cmdmenu1");
    }

    Item navigationBar()
    {
        // The place is known only once an end has been asked for or run into. With documents A and
        // B, going back from B shows A as Between, so the button stays enabled; pressing it again
        // finds nothing before A, marks the place First and disables it.
        const Predicate canGoBack = [this](const Entry&) { return place_ != Place::First; };
        const Predicate canGoOn = [this](const Entry&) { return place_ != Place::Last; };
        return Strip{
            barButton("topbtn", "首筆(&I)", "first", ruleFor(&RecordWindow::goFirst))
                .tip("最前一筆")
                .enabledWhen(canGoBack),
            barButton("backbtn", "上筆(&J)", "previous", ruleFor(&RecordWindow::goBack))
                .tip("上筆")
                .enabledWhen(canGoBack),
            barButton("nextbtn", "下筆(&K)", "next", ruleFor(&RecordWindow::goOn))
                .tip("下筆")
                .enabledWhen(canGoOn),
            barButton("endbtn", "尾筆(&L)", "last", ruleFor(&RecordWindow::goLast))
                .tip("最後一筆")
                .enabledWhen(canGoOn),
            barButton("browbtn", "瀏灠(&M)", "browse", [this](Entry&) { find(screen_.browse); })
                .tip("瀏灠")
                .visibleWhen([this](const Entry& e) {
                    return screen_.hasBrowseButton && !e.settings().is(option::browseButton, '!');
                })
                .enabledWhen([this](const Entry&) { return screen_.hasBrowseButton; }),
        }
            .named("fpointer1")
            .enabledWhen(isBrowsing);
    }

    // Reading.

    Query headers() const { return Query{*rules_.header}; }
    std::optional<Document> first() const { return rules_.first(ws().db(), headers()); }
    std::optional<Document> last() const { return rules_.first(ws().db(), headers().reversed()); }
    std::optional<Document> after() const { return rules_.first(ws().db(), headers().after(shown_.header)); }
    std::optional<Document> before() const
    {
        // The order is reversed first, so that the document coming "after" the shown one is its
        // predecessor.
        return rules_.first(ws().db(), headers().reversed().after(shown_.header));
    }
    std::optional<Document> reread() const { return rules_.read(ws().db(), shown_.header.id()); }

    // Without a document the blank one is shown, which is how New begins and how an empty file
    // looks. The place falls back to Between unless the caller passes one, so callers that stay
    // where they are hand in place_.
    void display(const std::optional<Document>& document, Place place = Place::Between)
    {
        // The control in use is given up while its own document is still in the entry.
        abandonCurrent();
        entry().document() = shown_ = document ? *document : rules_.blank();
        entry().goToLine(0);
        place_ = place;
        if (screen_.onShow)
            screen_.onShow(entry());
    }

    // The command bar.

    void add()
    {
        // The blank document comes first, since the preview reads its header and the number is set
        // in the entry's copy of it.
        display(std::nullopt);
        if (const Numbering& numbering = rules_.numbering; numbering.isAutomatic(ws().settings()))
            entry().setValue(rules_.key(), numbering.preview(ws().db(), ws().settings(), shown_.header));
        begin(EditState::Adding, screen_.onNew);
    }

    // Works on a fresh reading, because the document may have been changed or deleted since it was
    // shown. If it has gone, the neighbour is put on the screen before the refusal is thrown.
    void edit()
    {
        refuseIfNoneShown();
        const auto stored = reread();
        if (!stored) {
            showNeighbour();
            throw Refusal::notOnFile();
        }
        // Shown before the check, so that the stored values decide whether the document is closed.
        // The state changes only in begin(), so a refusal here does not open the entry for input.
        display(stored, place_);
        rules_.refuseIfClosed(ws().settings(), shown_, "修改");
        begin(EditState::Editing, screen_.onEdit);
    }

    void begin(EditState state, const Rule& prepare)
    {
        entry().pCondflag = state;
        // The own key, where it takes input. Entering any other field would set off its rules unasked.
        startOver();
        entry().focus(rules_.key());
        if (prepare)
            prepare(entry());
    }

    // A refusal from onSave, or an exception other than WriteFailure, passes out with the state
    // and the input unchanged, so the user can correct and save again. A WriteFailure ends the
    // editing instead.
    void save()
    {
        const bool isNew = entry().isAdding();
        const BarManner& manner = screen_.manner;
        if (screen_.onSave)
            screen_.onSave(entry());
        try {
            // shown_ still holds the document as it was read, which gives saveDocument() the old
            // version to go by; nullptr marks a new one. If it throws, display() is not reached.
            display(saveDocument(ws(), rules_, entry().document(), isNew ? nullptr : &shown_));
        } catch (const CounterClash&) {
            // Where the screen names its failed save, a clash is one; the input stays all the same.
            if (!manner.saveFailure.isEmpty() && !manner.refusesClashAsOnFile)
                throw Refusal(manner.saveFailure);
            throw;
        } catch (const WriteFailure& failure) {
            entry().pCondflag = EditState::Browsing;
            ws().msgbox(manner.saveFailure.isEmpty()
                            ? "S存檔不成功!請檢查及重新輸入!(" + failure.flags() + ")"
                            : manner.saveFailure);
            tellFileFault(ws(), failure);
            return display(manner.showsFirstAfterFailedSave ? first() : last());
        }
        // The state and the bars are brought up to date before the question appears. A yes goes on
        // with another new document after adding, or back into the same one after editing.
        entry().pCondflag = EditState::Browsing;
        refresh();
        if ((isNew || manner.asksAfterEdit) && ws().confirms(manner.savedQuestion))
            isNew ? add() : edit();
    }

    void abort()
    {
        // Read before the state is overwritten. A new document has no stored version to return to,
        // so the last one on file is shown, as it is when an edited one has been deleted
        // meanwhile.
        const bool wasNew = entry().isAdding();
        entry().pCondflag = EditState::Aborted;
        display(Document{shown_}); // Whatever becomes of the reading below, the input has gone.
        const auto stored = wasNew ? std::nullopt : reread();
        display(stored ? stored : last());
    }

    void remove()
    {
        refuseIfNoneShown();
        if (const auto stored = reread())
            display(stored, place_);
        // Checked on the copy just read and before the state changes, so a refusal leaves the
        // state alone. The state set below is in place before the question and remains when the
        // answer is no.
        rules_.refuseIfClosed(ws().settings(), shown_, "刪除");
        // A delete of the screen's own leaves it browsing, also after an abort left it aborted.
        entry().pCondflag = screen_.manner.deleteChangesState ? EditState::Deleted : EditState::Browsing;
        refresh();

        const Message usualQuestion{
            "是否確定刪除?", Message::Question, "訊息視窗", {Answer::Yes, Answer::No}, Answer::No};
        const QString& ownQuestion = screen_.manner.deleteQuestion;
        if (ws().boxes().show(ownQuestion.isEmpty() ? usualQuestion : boxFor(ownQuestion)) != Answer::Yes)
            return;
        try {
            deleteDocument(ws(), rules_, shown_.header.id());
        } catch (const WriteFailure& failure) {
            ws().msgbox(screen_.manner.deleteFailure);
            tellFileFault(ws(), failure);
            return display(last(), place_);
        }
        showNeighbour();
    }

    // Needs shown_ to hold the deleted document still, as after() starts from its header. Of
    // documents 1, 2 and 3, deleting 2 shows 3; deleting 3 finds nothing after it and shows 2 as
    // the last. With none left the blank document appears.
    void showNeighbour()
    {
        const auto next = after();
        display(next ? next : last(), next ? Place::Between : Place::Last);
    }

    void refuseIfNoneShown() const
    {
        if (shown_.isNew())
            throw Refusal("S檔內無任何資料");
    }

    void search()
    {
        if (screen_.manner.searchChangesState)
            entry().pCondflag = EditState::Browsing;
        find(screen_.search);
    }

    // An empty finder counts as no choice, so a Browse button without its function leaves the
    // screen as it is.
    void find(const Finder& finder)
    {
        const auto key = finder ? finder(ws()) : std::nullopt;
        if (!key)
            return;
        const auto found = rules_.find(ws().db(), *key);
        display(found ? found : first());
    }

    void print() { screen_.print(ws(), shown_, rights().forSatellite()); }

    // The navigation bar.

    void goFirst() { goToEnd(first(), Place::First); }
    void goLast() { goToEnd(last(), Place::Last); }

    // Over an empty file the blank document is shown and the place is kept, so that no end is
    // recorded that was not reached; then the refusal tells the user.
    void goToEnd(const std::optional<Document>& document, Place place)
    {
        display(document, document ? place : place_);
        refuseIfNoneShown();
    }

    void goBack()
    {
        if (const auto previous = shown_.isNew() ? std::nullopt : before())
            return display(previous);
        // Over an empty file the box alone tells it; the bell is for running past the first.
        const auto start = first();
        stopAt(start, Place::First, "已最上一筆", "檔內無任何資料", start.has_value());
    }

    // From a blank document the way on leads to the first one without a message, whereas goBack()
    // treats it as having run past the start.
    void goOn()
    {
        if (const auto next = shown_.isNew() ? first() : after())
            return display(next);
        stopAt(last(), Place::Last, "已最後一筆", "無任何資料", true);
    }

    // Reads the end document anew and refreshes the window first, so that the buttons already show
    // the new place while the box is open.
    void stopAt(const std::optional<Document>& end, Place place, const char* atEnd, const char* whenEmpty,
                bool ringsBell)
    {
        display(end, end ? place : place_);
        refresh();
        if (ringsBell)
            ws().desktop().beep();
        ws().boxes().show({end ? atEnd : whenEmpty, Message::Exclamation});
    }

    // Must stay declared before rules_, which refers into it and is initialised after it.
    RecordScreen screen_;
    const DocumentRules& rules_;
    Document shown_; ///< As it was read; the entries hold it as the user has changed it.
    Place place_ = Place::Between;
};

} // namespace

void addRecordScreen(Catalogue& catalogue, const QString& name, std::function<RecordScreen()> declare)
{
    catalogue.addScreen(name, [declare](Workstation& ws, const Opening& opening) {
        const RecordScreen screen = declare();
        // The constant screen is copied into the window, not moved, so isModal can be read in the
        // same call whatever the order of evaluation.
        Desk::of(ws).open(std::make_unique<RecordWindow>(ws, screen, opening.rights), screen.isModal);
    });
}

Finder browsing(std::function<BrowseList()> declare)
{
    return [declare](Workstation& ws) -> std::optional<QString> {
        const BrowseList list = declare();
        const auto chosen = browse(ws, list);
        if (!chosen || chosen->id() == 0)
            return std::nullopt;
        // The list needs at least one column, as front() of an empty one is undefined. The field
        // of that column is taken from the chosen row, whose id of 0 counts as no choice above.
        return chosen->value(list.columns.front().spec().field).toString();
    };
}

} // namespace tarvo
