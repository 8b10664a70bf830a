/*
 * Opens the list dialogs and gives back what the user chose. Each dialog shares one ListState
 * between its form and the calling function: the form's list moves the current row, confirm()
 * closes the window with true, and the result is then read from that same state. Browser also
 * replaces the state's contents when the order changes and moves its row on a quick search. The
 * tick list collects its ticked rows instead of the current one.
 */
#include "framework/lists/lists.h"

#include "framework/fields/form_window.h"
#include "framework/lists/list_control.h"
#include "platform/values/text.h"

namespace tarvo {
namespace {

// The action of the lists here, so Enter or a double click closes the dialog with the current row
// as its result.
void confirm(Entry& e)
{
    e.close(true);
}

/// A list can be maximised unless `size` says otherwise.
std::optional<Row> run(Workstation& ws, Screen screen, ListState& state, Screen::Size size = Screen::Roomy)
{
    // `state` must be the one that the screen's list was built with, since the current row is read
    // from it after ask() returns.
    screen.size = size;
    return ask(ws, screen) ? std::optional{state.currentRow()} : std::nullopt;
}

std::optional<Row> runPlainList(Workstation& ws, const List& list, PagedRows rows, bool isAdjustable)
{
    // Shared, because the list control needs the state while the dialog is open and run() reads it
    // once more afterwards.
    const auto state = std::make_shared<ListState>(std::move(rows));
    return run(ws,
               {.name = list.name,
                .caption = list.caption,
                .form = Form{listOf(state, list.columns, confirm), okAndCancel()},
                .formSet = list.formSet,
                .isAdjustable = isAdjustable,
                .takesFormColour = isAdjustable,
                .at = list.at},
               *state, list.isMaximisable ? Screen::Roomy : Screen::OfContent);
}

/// A browse list while it is open.
class Browser {
public:
    // Opens in the order of the first sort, so list.sorts must not be empty. `list` is kept by
    // reference and must outlive the browser.
    Browser(Workstation& ws, const BrowseList& list)
        : ws_(ws), list_(list), dates_(ws.settings().dateFormat())
    {
        sortBy(list.sorts.front());
    }

    std::optional<Row> run()
    {
        QStringList captions;
        for (const BrowseList::Sort& sort : list_.sorts)
            captions += sort.caption;
        // The list is given a field of its own so that resort() and search() can move the focus to
        // it by e.focus().
        const Item form = Form{
            listOf(state_, list_.columns, confirm).with([&](ItemSpec& s) { s.field = listItself_; }),
            Strip{
                combo("排序欄位", sortCaption_, captions)
                    .width(14)
                    .initially(captions.front())
                    .onChange([this](Entry& e) { resort(e); }),
                text(list_.searchCaption, sought_).width(22).onLeave([this](Entry& e) { search(e); }),
                okAndCancel(),
            },
        };
        // A browse list has no maximise button.
        return tarvo::run(
            ws_, {.name = list_.name, .caption = list_.caption, .form = form, .formSet = list_.formSet},
            *state_, Screen::OfContent);
    }

private:
    // The text that search() compares. It must follow the same order as sortedBy(), which is why
    // dates are turned into text in both.
    QString sortKeyOf(const Row& row) const { return row.value(sortField_).toString(dates_); }

    // Assigns into the existing state instead of making a new one, because the open list control
    // holds the same pointer. The current row goes back to 0. The sort's field must belong to a
    // column: that of the third column gives sortedColumn 2.
    void sortBy(const BrowseList::Sort& sort)
    {
        sortField_ = sort.field;
        const Query query = sortedBy(list_, sort, dates_);
        // PagedRows finds rows again by their ids, so a query that repeats rows is selected whole
        // into memory.
        const auto column = std::ranges::find(list_.columns, sortField_.name,
                                              [](const Item& item) { return item.spec().field.name; });
        *state_ = {.rows = list_.repeatsRows ? PagedRows{ws_.db().select(query)} : PagedRows{ws_.db(), query},
                   .sortedColumn = int(column - list_.columns.begin()),
                   .coloursCurrentRow = list_.coloursCurrentRow};
    }

    // If the caption matches no sort, the rows keep their order, no column is marked and the first
    // row is current. sortField_ then stays as it was, so search() still agrees with the order of
    // the rows.
    void resort(Entry& e)
    {
        state_->current = 0;
        state_->sortedColumn = -1;
        const auto sort = std::ranges::find_if(list_.sorts, [&](const auto& each) {
            return withoutTrailingBlanks(each.caption) == e[sortCaption_];
        });
        if (sort == list_.sorts.end())
            return;
        sortBy(*sort);
        e.focus(listItself_);
    }

    // Goes to the first row whose key is not before the sought text. With keys A, C and E, "D"
    // gives row 2, and "F" gives 3, which is the count and so means no current row. An empty text
    // only goes back to the first row.
    void search(Entry& e)
    {
        const QString sought = e[sought_].trimmed();
        state_->current = 0;
        if (sought.isEmpty())
            return;
        PagedRows& rows = state_->rows;
        // The binary search needs the full count; on the first rows alone, a later key would seem
        // to lie past the end.
        rows.readRest();
        const auto indexes = std::views::iota(0, rows.count());
        const auto isBefore = [&](int index) {
            return std::is_lt(compareText(sortKeyOf(rows.at(index)), sought));
        };
        state_->current = int(std::ranges::partition_point(indexes, isBefore) - indexes.begin());
        e.focus(listItself_);
    }

    const TextField sortCaption_{"sort", 20};
    const TextField sought_{"sought", 60};
    const TextField listItself_{"list", 0};

    Workstation& ws_;
    const BrowseList& list_;
    DateFormat dates_;
    Field sortField_;
    std::shared_ptr<ListState> state_ = std::make_shared<ListState>();
};

} // namespace

Query sortedBy(const BrowseList& list, const BrowseList::Sort& sort, DateFormat dates)
{
    Query query = list.rows;
    // Ordering a date by its shown text keeps Browser's binary search valid: in a day-first
    // format, 02/01/2024 comes before 15/12/2023.
    if (sort.field.type == FieldType::Date)
        query.orderByText(sort.field, dates);
    else
        query.orderBy({sort.field});
    return query;
}

std::optional<Row> choose(Workstation& ws, const List& list, PagedRows rows)
{
    return runPlainList(ws, list, std::move(rows), true);
}

void addPickList(Catalogue& catalogue, const KeyList& key, std::function<PickList()> declare)
{
    // `key` is captured by reference and must live as long as the picker can be opened; `declare`
    // is copied.
    catalogue.addPicker(key, [&key, declare](Workstation& ws, const QString& from, ListPlace at) {
        const PickList list = declare();
        return runPlainList(ws, {key.pshowform, list.caption, list.columns, list.formSet, true, at},
                            {ws.db(), Query{list.view, from}}, list.isAdjustable);
    });
}

std::optional<Row> browse(Workstation& ws, const BrowseList& list)
{
    return Browser(ws, list).run();
}

// Works on a copy of the rows with a tick column added, and picks the result from the original
// `rows` by index. The two must therefore stay in the same order. Confirming with nothing ticked
// gives empty Rows, not nullopt.
std::optional<Rows> tick(Workstation& ws, const TickList& list, const Rows& rows,
                         const std::function<bool(const Row&)>& startsTicked)
{
    static const LogicalField ticked{"ticked"};
    Rows shown = rows.withColumns({ticked});
    if (startsTicked)
        for (Row& row : shown)
            row.set(ticked, startsTicked(row));
    const auto state = std::make_shared<ListState>(ListState{.rows = std::move(shown), .tick = ticked});
    // The tick has to be column 0, because ListControl turns it on a click in that column.
    Items columns{check(list.tickCaption, ticked)};
    columns.insert(columns.end(), list.columns.begin(), list.columns.end());
    const Screen screen{.name = list.name,
                        .caption = list.caption,
                        .form = Form{listOf(state, columns, confirm), okAndCancel()},
                        .size = Screen::Roomy,
                        .formSet = list.formSet};
    if (!ask(ws, screen))
        return std::nullopt;
    Rows chosen(rows.columns());
    for (int index = 0; index < rows.count(); ++index)
        if (!state->rows.inMemory(index).value(ticked).isEmpty())
            chosen.push_back(rows[std::size_t(index)]);
    return chosen;
}

} // namespace tarvo
