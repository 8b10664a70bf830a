/*
 * Takes chosen rows through a count grid and turns them into one row per label, with a size check
 * to call in between. The check and the multiplying round counts down with the same helper, so the
 * number that was checked is the number that gets built. The paper choice lives in a single field,
 * which selects the layout name and is also handed on as a named value.
 */
#include "masterdata/labels/label_run.h"

#include "framework/lists/grid.h"
#include "platform/paper/writer.h"

namespace tarvo::masterdata {
namespace {

const NumberField nPaperno{"nPaperno", 1}; ///< 1 continuous label paper, 2 A4 sheets.

/// How many labels a count asks for: its whole part, and none for a count below 1.
Decimal labelsFor(const Decimal& count)
{
    if (count < Decimal(1))
        return 0;
    // Rounding may go up, so a result above the count is stepped back by one: 2.7 rounds to 3 and
    // gives 2, while 2.3 rounds to 2 and stays.
    const Decimal near = count.rounded(0);
    return near > count ? near - Decimal(1) : near;
}

} // namespace

std::optional<Rows> askCounts(Workstation& ws, const CountGrid& counts, Rows rows)
{
    if (rows.empty())
        rows.add();
    Item lines = grid(counts.columns);
    lines = counts.hasLineButtons ? lines.withoutCopyButton() : lines.withoutButtons();
    const Rule check = [&counts](Entry& e) {
        if (!counts.check)
            return;
        // Rows without a key are dropped by the same test as after the dialog, so the check judges
        // the rows that the caller will receive.
        Rows keyed = e.lines();
        keyed.removeIf([&](const Row& row) { return row.value(counts.key).isEmpty(); });
        counts.check(keyed);
    };
    // The dialog's functions refer to `rows` and `counts` instead of holding their own, which
    // works because `ask` runs the dialog before this function returns.
    const Screen dialog{.name = counts.name,
                        .caption = counts.caption,
                        .form = Form{lines, okAndCancel(check)},
                        .onOpen = [&rows](Entry& e) { e.lines() = rows; },
                        .size = Screen::Roomy};
    auto confirmed = ask(ws, dialog);
    // Cancelling gives nothing, whereas confirming a grid without any keyed row gives an empty
    // `Rows`; callers have to tell the two apart.
    if (!confirmed)
        return std::nullopt;
    Rows chosen = std::move(confirmed->lines());
    chosen.removeIf([&](const Row& row) { return row.value(counts.key).isEmpty(); });
    return chosen;
}

void refuseTooManyLabels(const Rows& rows, const FieldOf<Decimal>& count,
                         const std::function<paper::Layout()>& layout)
{
    Decimal labels;
    for (const Row& row : rows)
        labels += labelsFor(row[count]);
    // A page holds at least one label.
    if (labels <= Decimal(paper::mostPages))
        return;
    // The limit is pages times labels per page: at two labels a page, twice `mostPages` still
    // passes and one more is refused. Raising the per-page figure to at least 1 keeps a layout
    // that reports 0 from bringing the limit down to nothing.
    if (labels > Decimal(paper::mostPages) * Decimal(std::max(paper::labelsPerPage(layout()), 1)))
        throw Refusal("W標籤數量過多,請減少列印數量");
}

Rows oneRowPerLabel(const Rows& rows, const FieldOf<Decimal>& count, const Fields& carried)
{
    Rows labels(rows.columns());
    for (const Row& row : rows) {
        const Decimal wanted = labelsFor(row[count]);
        // A count of 2.7 makes two rows, for `made` at 0 and 1; a count below 1 makes none.
        for (Decimal made; made < wanted; made += Decimal(1)) {
            Row& label = labels.add();
            for (const Field& field : carried)
                label.setValue(field, row.value(field));
        }
    }
    return labels;
}

Rows byFieldName(const Rows& from, const Table& into)
{
    Rows rows(into);
    for (const Row& source : from)
        rows.add().copyMatching(source);
    return rows;
}

Item paperChoice()
{
    return Form{
        options("紙張格式", nPaperno, {"連續標籤紙", "A4 標籤紙"}).initially(Decimal(1)).vertical(),
        label("1排(10.10*3.8)cm, 版面配置(10.10*3.8)cm"),
        label("2排(10*3.8cm,前留1.8cm), 版面配置(A4)"),
    };
}

QString layoutForPaper(const Entry& e, const QString& continuous, const QString& sheet)
{
    // Only 2 selects the sheet layout; every other value, a blank one included, means continuous
    // paper.
    return e[nPaperno] == Decimal(2) ? sheet : continuous;
}

NamedValues paperValues(const Entry& e)
{
    return {{"nPaperno", e[nPaperno]}};
}

} // namespace tarvo::masterdata
