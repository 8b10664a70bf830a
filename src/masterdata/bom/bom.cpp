/*
 * Maintains the bill of materials of a product: its entry screen, search, browse and pick lists,
 * and printout. The total cost is only a proposal. It is worked out again whenever a line's
 * quantity or unit cost is left, yet the user may type another one over it. During a save that
 * meets changes from another workstation, completeBill() has to tell a typed total from a proposed
 * one, and does so by comparing it with totalCost() of the lines it belonged to.
 */
#include "masterdata/bom/bom.h"

#include "platform/values/text.h"

namespace tarvo::masterdata {
namespace {

using namespace st;

/// A product must be a goods item; one that is not keeps the user in the field without a word.
void productMustBeGoods(Entry& e)
{
    // A blank code passes, in keeping with `acceptsBlankKey` in the rules. Throwing stay() is what
    // holds the cursor in the field.
    if (!isBlank(e[bom.prodno]) && !e.db().exists(goods.goodno, e[bom.prodno]))
        throw stay();
}

// Replaces a total typed earlier, so a typed one has to be entered after the lines are finished.
void proposeTotal(Entry& e)
{
    e.set(bom.tcost, totalCost(e.lines()));
}

// The goods' key must be named here because the product's code is kept under another field name,
// `prodno`, than the `goodno` it is matched with.
Item productShown(const QString& caption, const Field& result, const Field& product)
{
    return shown(caption, result, product, goods.goodno);
}

/// A total that nobody typed follows the merged lines: one that this save's user brought to what
/// his own lines give, or, where he left it, one that is what the stored lines give.
void completeBill(Saving& saving)
{
    // Without a stored version there is nothing to merge with, and the total stands as entered.
    if (!saving.stored)
        return;
    // Say a bill was opened at 100, another save brought it to 120, and this user's lines give 130
    // while the merged lines give 150. His total of 130 equals his own lines, so 150 is stored.
    // Had he typed 135, it would match no lines and would stay 135.
    const bool isMine = (*saving.input)[bom.tcost] != (*saving.opened)[bom.tcost];
    const Document& from = isMine ? *saving.input : *saving.stored;
    if (from[bom.tcost] == totalCost(from.lines))
        saving.document.header.set(bom.tcost, totalCost(saving.document.lines));
}

// When lines are dropped, no cell is left and no rule of the grid runs, so the total has to be
// worked out again here.
DocumentRules bomRules()
{
    return {
        .header = &bom_v,
        .lines = &bitem_v,
        .acceptsBlankKey = true,
        .required = {bitem.goodno},
        .onLinesDropped = [](Document& bill) { bill.header.set(bom.tcost, totalCost(bill.lines)); },
        .uniqueInLines = bitem.goodno,
        .complete = completeBill,
    };
}

const TextField product{"prodno", 20};

// A cancelled dialog gives an empty result, which keeps it apart from a product code left blank.
std::optional<QString> findBill(Workstation& ws)
{
    const Screen dialog{
        .name = "bomsfmt",
        .caption = "貨品組立資料查詢",
        .form = Form{key("成品代號", product, seekbom), okAndCancel([](Entry& e) {
                         if (!e.db().exists(bom.prodno, e[product]))
                             e.ws().msgbox("W資料不在檔內");
                     })},
        .formSet = stdforms,
    };
    const auto asked = ask(ws, dialog);
    return asked ? std::optional{(*asked)[product]} : std::nullopt;
}

BrowseList bomBrowseList()
{
    // A field of the list's own, as wide as the 100 characters to which the remark is cut below.
    const TextField remStart{"rem", 100};
    return {
        .name = "lookbombrs",
        .caption = "貨品組立資料瀏覽",
        .rows = Query{bom}.lookUp(bom.prodno, goods.goodno, {goods.goodname, goods.unit}),
        .columns = {column("成品代號", bom.prodno), column("成  品  名  稱", goods.goodname),
                    quantity("基本單位", bom.stdqty), column("單位", goods.unit),
                    price("總計成本", bom.tcost),
                    computed("備 註", remStart, [](const Entry& e) { return cutTo(e[bom.rem], 100); }),
                    column("建檔日期", bom.datadate)},
        .sorts = {{"成品代號", bom.prodno}, {"成品名稱", goods.goodname}},
        .formSet = "lookbombrs",
    };
}

} // namespace

// Rounds once, after adding. Three lines of 0.3333 at 0.3335 add up to 0.33346665 and give 0.3335,
// whereas rounding each line first would give 0.3336.
Decimal totalCost(const Rows& lines)
{
    return lines.sum([](const Row& line) { return line[bitem.bomqty] * line[bitem.unitcost]; }).rounded(4);
}

// Deleting or copying lines changes the sum without a cell being left, so the grid calls
// proposeTotal() for these as well. Printing passes on only the product's code, and the report
// then reads the bill from the database.
RecordScreen bomScreen()
{
    return {
        .name = "bom",
        .caption = "貨品組立管理系統",
        .rules = bomRules(),
        .form =
            Form{
                Line{ownKey("成品代號", bom.prodno, seekbom).onLeave(productMustBeGoods),
                     productShown("貨品名稱", goods.goodname, bom.prodno)},
                Line{date("建檔日期", bom.datadate).todayWhenEmpty().calendar(),
                     quantity("基本單位", bom.stdqty), productShown("/", goods.unit, bom.prodno).beside(),
                     amount("總計成本", bom.tcost)},
                memo("備  註", bom.rem, 2).phrases(),
                grid({
                         key("貨 品 代 號", bitem.goodno, seekgood),
                         shown("貨    品    名    稱", goods.goodname, bitem.goodno),
                         quantity("標準用量", bitem.bomqty).onLeave(proposeTotal),
                         shown("單位", goods.unit, bitem.goodno),
                         price("單位成本", bitem.unitcost).onLeave(proposeTotal),
                         text("說明", bitem.desc2),
                     })
                    .onLineDeleted(proposeTotal)
                    .onCopy(proposeTotal),
            },
        .search = findBill,
        .browse = browsing(bomBrowseList),
        .print = [](Workstation& ws, const Document& shown,
                    const Rights& rights) { showPrintScreen(ws, bomPrintScreen(shown[bom.prodno]), rights); },
    };
}

// The name, unit and stock on hand come from the goods record whose `goodno` equals the product's
// code.
PickList bomPickList()
{
    return {bom_sv,
            "成品查詢視窗",
            {column("成品代號", bom.prodno), productShown("成品名稱", goods.goodname, bom.prodno),
             productShown("單位", goods.unit, bom.prodno),
             shownOrEmpty("目前庫存量", goods.quantity, bom.prodno, goods.goodno).asQuantity()}};
}

PrintScreen bomPrintScreen(const QString& product)
{
    // Both fields are static because the form and the report go on using them after this function
    // has returned.
    static const TextField code{"prodno", 20};
    static const LogicalField showsCosts{"lChkbox1"};
    return {
        .name = "pbom",
        .caption = "貨品組立資料列印",
        .form = Form{key("成品代號", code, seekbom).initially(product), check("顯示成本", showsCosts)},
        .report = [](Entry& e) -> std::optional<Report> {
            const QString wanted = e[code];
            const auto header =
                e.db().first(Query{bom}
                                 .where(bom.prodno == wanted)
                                 .lookUp(bom.prodno, goods.goodno, {goods.goodname, goods.unit}));
            // If the bill is not found, or its product has no goods record, the layout still
            // receives a blank value of the field's own type.
            const auto valueOf = [&](const Field& field) {
                const Value value = header ? header->value(field) : Value{};
                return value.isMissing() ? field.blank() : value;
            };
            // The lines are printed in the order of their goods codes, not in the order of entry.
            Rows lines = e.db().select(Query{bitem}
                                           .where(bitem.prodno == wanted)
                                           .lookUp(bitem.goodno, goods.goodno, {goods.goodname, goods.unit})
                                           .orderBy({bitem.goodno}));
            // The total cost is sent whether or not the box is ticked; `lChkbox1` goes with it so
            // that the layout can decide.
            return Report{"rpbom",
                          std::move(lines),
                          {{"cProdno", wanted},
                           {"lChkbox1", e[showsCosts]},
                           {"cGoodname", valueOf(goods.goodname)},
                           {"cUnit", valueOf(goods.unit)},
                           {"dDatadate", valueOf(bom.datadate)},
                           {"nStdqty", valueOf(bom.stdqty)},
                           {"nTcost", valueOf(bom.tcost)},
                           {"cRem", valueOf(bom.rem)}}};
        },
    };
}

} // namespace tarvo::masterdata
