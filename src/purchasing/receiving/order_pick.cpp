/*
 * Brings purchase order lines into a receiving, either one line into the current row or a ticked
 * batch into the whole grid. The batch path checks the supplier, settles what happens to lines
 * already entered, selects the supplier's open order lines, lets the user tick them in a dialog
 * and appends the ticked ones. Both paths write the open quantity, ordered less received, into the
 * receiving line. A dialog result without a value means nothing was taken and ends in a refusal,
 * while an empty set of rows means the user confirmed without ticking.
 */
#include "purchasing/receiving/order_pick.h"

#include "framework/fields/screen.h"
#include "framework/lists/grid.h"

namespace tarvo::purchasing {
namespace {

using namespace st;

const NumberField chktype{"chktype", 1}; ///< Whether the user has ticked the order line.

// With 100 ordered and 40 received, 60 is open.
Decimal openOf(const Row& orderLine)
{
    return orderLine[pitem.tradeqty] - orderLine[pitem.shipqty];
}

// The same difference as openOf(), read from the dialog's current line for the computed column.
Value openInList(const Entry& e)
{
    return e[pitem.tradeqty] - e[pitem.shipqty];
}

void tickAll(Entry& e)
{
    for (Row& line : e.lines())
        line.set(chktype, 1);
    e.goToLine(0);
}

// Closes the dialog as accepted but with its rows cleared; askOrderLines() recognises the
// abandonment by the missing rows.
void abandon(Entry& e)
{
    e.lines().clear();
    e.close(true);
}

/// The dialog "poadd": the user ticks the order lines to take. Abandoning it leaves no rows at all,
/// which is not the same as leaving every row unticked.
std::optional<Rows> askOrderLines(Workstation& ws, const Rows& offered)
{
    const auto answer = ask(
        ws,
        {.name = "poadd",
         .caption = "採購整批代入",
         .form =
             Form{
                 grid({check("選擇", chktype), column("採購單號", pitem.pono).readOnly(),
                       column("貨品代號", pitem.goodno).readOnly(),
                       column("貨品名稱", goods.goodname).readOnly(),
                       column("預交期", pitem.shipdate).readOnly(),
                       quantity("採購數量", pitem.tradeqty).readOnly(),
                       computed("目前未交數", pitem.shipqty, openInList).asQuantity(),
                       column("幣別", pitem.curtype).readOnly(), price("單價", pitem.saleprice).readOnly()})
                     .fixedLines(),
                 Strip{button("全選明細", tickAll), button("確定選入", [](Entry& e) { e.close(true); }),
                       button("放棄作業", abandon), spacer(), okAndCancel()},
             },
         .onOpen = [&](Entry& e) { e.lines() = offered; },
         .size = Screen::Roomy});
    if (!answer || answer->lines().empty())
        return std::nullopt;
    Rows ticked = answer->lines();
    ticked.removeIf([](const Row& line) { return line[chktype].isZero(); });
    return ticked;
}

} // namespace

void takeOrderLine(Entry& e, const Row& chosen)
{
    // Taken once, because the line stores it twice: as the received quantity and as the figure
    // shown in shipqty.
    const Decimal open = openOf(chosen);
    const auto found = e.db().find(goods.goodno, chosen[pitem.goodno]);
    // Where the goods record is missing, an empty goods row stands in, so the units and packing
    // below are still overwritten and nothing stays from an earlier choice.
    const Row goodsRow = found ? *found : Row{goods};
    e.set(ipitem.pono, chosen[pitem.pono]);
    e.set(ipitem.goodno, chosen[pitem.goodno]);
    e.set(ipitem.shipdate, chosen[pitem.shipdate]);
    e.set(ipitem.tradeqty, open);
    e.set(ipitem.saleprice, chosen[pitem.saleprice]);
    e.set(ipitem.shipqty, open);
    e.set(ipitem.punit1, goodsRow[goods.punit1]);
    e.set(ipitem.punit2, goodsRow[goods.punit2]);
    e.set(ipitem.unit, goodsRow[goods.unit]);
    e.set(ipitem.pquan1, goodsRow[goods.pquan1]);
    e.set(ipitem.pquan2, goodsRow[goods.pquan2]);
}

void pickOpenOrderLines(Entry& e)
{
    if (!e.acceptsInput())
        return;
    const QString supno = e[inp.supno];
    if (supno.trimmed().isEmpty())
        throw Refusal("S廠商代號不可空白,請輸入!");
    // Looks at the first line alone: a blank goods code there counts as an unused grid and asks no
    // question.
    if (!e.lines().empty() && !e.lines().front()[ipitem.goodno].trimmed().isEmpty()) {
        if (!e.ws().confirms("Y檔內已有資料,是否刪除重新代入?"))
            return;
        e.lines().clear();
    }
    // The chktype column belongs to no table, so it is added to the selected rows for the dialog
    // to tick.
    const Rows offered = e.db()
                             .select(Query{pitem}
                                         .where(pitem.supno == supno && pitem.tradeqty > pitem.shipqty)
                                         .lookUp(pitem.goodno, goods.goodno, {goods.goodname})
                                         .orderBy({pitem.pono, pitem.goodno, pitem.shipdate}))
                             .withColumns({chktype});
    const auto ticked = offered.empty() ? std::nullopt : askOrderLines(e.ws(), offered);
    if (!ticked)
        throw Refusal("S 無資料代入");

    // Drops blank entry lines before the append, so that the taken lines do not follow an empty
    // one.
    e.lines().removeIf([](const Row& line) { return line[ipitem.goodno].trimmed().isEmpty(); });
    for (const Row& orderLine : *ticked) {
        Row& line = e.lines().add();
        line.copyMatching(orderLine);
        // Comes after the copy, so the new receiving line has id 0 whatever the order line brought
        // along.
        line.setId(0);
        // Both picks show the open quantity under 目前未交.
        line.set(ipitem.tradeqty, openOf(orderLine));
        line.set(ipitem.shipqty, openOf(orderLine));
    }
    renumber(e.lines());
    // Rounds per line before adding, as roundedSubtotal() does: with no decimals, two lines of 0.6
    // give 2, not 1.
    e.set(inp.tamount, e.lines().sum([&](const Row& line) {
        return (line[ipitem.tradeqty] * line[ipitem.saleprice]).rounded(e.settings().amountDecimals());
    }));
    e.goToLine(0);
    // The user goes on among the lines that were taken, from whatever page they were on.
    if (!ticked->empty())
        e.focus(ipitem.pono);
}

} // namespace tarvo::purchasing
