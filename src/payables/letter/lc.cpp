/*
 * Lays out the letter-of-credit screen: a header line, three pages for the settlement, the
 * purchase orders and the remarks, and the query, browse list and pick lists that find a letter.
 * Saving follows letterOfCreditRules(), which numbers the letter, stamps its lines and books its
 * amount on the credit line of the bank chosen on the first page. Supplier and bank names are
 * looked up by lc.supno and lc.bankno rather than read from the letter.
 */
#include "payables/letter/lc.h"

#include "payables/letter/posting.h"

namespace tarvo::payables {
namespace {

using namespace ip;
using st::bkcredit;
using st::sup;

// Runs as the user leaves the bank code and overwrites the letter's currency with that of the
// bank's credit line. A bank without a credit line leaves the currency as it was. The match
// matters because posting books lc.amount on the line unconverted: 12,345.60 in the letter's
// currency becomes 12,346 used on the line, whatever the exchange rate.
void takeCurrencyOfCreditLine(Entry& e)
{
    if (const auto line = e.db().find(bkcredit.bankno, e[lc.bankno]))
        e.set(lc.curtype, (*line)[bkcredit.curtype]);
}

// Both pick lists share these columns; the caller passes the serial number and the L/C number in
// the order it wants them.
Items columnsOfPickList(const Item& first, const Item& second)
{
    return {first,
            second,
            column("開狀日期", lc.datadate),
            shown("供應商", sup.supname, lc.supno),
            column("I/P NO.", lc.ipno),
            column("開狀銀行", lc.bankno)};
}

Item settlementPage()
{
    // The left form holds the terms of the letter, the right one its settlement. Two currencies
    // are kept apart: lc.curtype goes with the opened amount, which posting books on the credit
    // line, and lc.ocurtype with the settled amount, which saving copies to the order lines.
    return SideBySide{
        Form{
            Line{key("開狀銀行", lc.bankno, seekbkcredit).unchecked().onLeave(takeCurrencyOfCreditLine),
                 shown("/", bkcredit.bankname, lc.bankno),
                 shown("", bkcredit.captype, lc.bankno).width(7).beside(),
                 shown("", bkcredit.usance, lc.bankno).mask("999").beside()},
            Line{text("I/P NO.", lc.ipno), date("開  狀  日", lc.datadate).todayWhenEmpty().calendar()},
            Line{date("有  效  日", lc.validate).todayWhenEmpty().calendar(),
                 date("修改後有效日", lc.mvaldate).todayWhenEmpty().calendar()},
            Line{date("最後出貨日", lc.lastout).todayWhenEmpty().calendar(),
                 date("修改後出貨日", lc.mlastout).todayWhenEmpty().calendar()},
            Line{currencyCode("幣       別", lc.curtype, lc.exrate),
                 number("匯率=NT$", lc.exrate).mask("99999.9999")},
            Line{amount("開狀金額", lc.amount), number("利息利率", lc.rate).mask("99999.9999").suffix("%")},
            Line{text("交易條件", lc.term).phrases().width(30), check("分批出貨", lc.batch),
                 check("轉運", lc.tranmark)},
            Line{text("受  益  人", lc.advman).phrases().width(30)},
            Line{key("供  應  商", lc.supno, seeksup).unchecked(),
                 shown("/", sup.supname, lc.supno).width(20)},
            Line{text("通知銀行", lc.advbank).phrases().width(30)},
            Line{text("", lc.othname1), amount("NT$", lc.othpay1).beside()},
            Line{text("", lc.othname2), amount("NT$", lc.othpay2).beside()},
        },
        Form{
            amount("L/C,I/P修改費NT$", lc.modipay),
            amount("已到單金額", lc.moneypay),
            amount("結 匯 台 幣    NT$", lc.ntamo),
            currencyCode("結 匯 原 幣", lc.ocurtype),
            amount("", lc.orgamo),
            amount("手    續    費   NT$", lc.workpay),
            amount("簽    證    費   NT$", lc.visapay),
            amount("郵    電    費   NT$", lc.postage),
            amount("國外銀行費   NT$", lc.obankpay),
            amount("保    險    費   NT$", lc.riskpay),
        },
    };
}

Item ordersPage()
{
    // The rules list the P.O. number as required. A line's settlement currency has no column
    // because the save stamps it from the header, and the P.O. amount is looked up from the order
    // by its number.
    return grid({
        key("P.O. NO.", lcitem.pono, seekpo),
        shown("P.O. AMOUNT", st::po.tamount, lcitem.pono).asAmount(),
        text("出 貨 方 式 / 備 註", lcitem.shipment),
        check("出貨", lcitem.shipmark),
    });
}

QueryDialog letterOfCreditQuery()
{
    return {
        .name = "lcsfmt",
        .caption = "開狀結匯資料查詢",
        .numberCaption = "序    號",
        .numbers = seeklc,
        .datesCaption = "查詢開狀日期範圍",
        .date = lc.datadate,
        .filter = {"L/C NO.", lc.lcno, seeklcno},
        .rows = Query{lc}
                    .lookUp(lc.supno, sup.supno, {sup.supname})
                    .lookUp(lc.bankno, bkcredit.bankno, {bkcredit.bankname}),
        .results =
            [](PagedRows&) {
                // The supplier and bank names can be columns because the lookUp() calls above
                // bring them into the rows; without its lookup, a name column would have nothing
                // to read.
                return List{"looklc",
                            "開狀結匯資料瀏覽",
                            {column("序號", lc.tradeno), column("L/C NO.", lc.lcno),
                             column("開狀日期", lc.datadate), column("供應商", sup.supname),
                             column("I/P NO.", lc.ipno), column("開狀銀行", bkcredit.bankname)}};
            },
    };
}

BrowseList letterOfCreditBrowseList()
{
    return {
        .name = "looklcbrs",
        .caption = "L/C開狀結匯資料瀏覽",
        .rows = Query{lc}
                    .lookUp(lc.supno, sup.supno, {sup.supname})
                    .lookUp(lc.bankno, bkcredit.bankno, {bkcredit.bankname}),
        .columns = {column("序號", lc.tradeno), column("L/C NO", lc.lcno), column("開狀日", lc.datadate),
                    column("I/P NO", lc.ipno), column("開狀銀行", bkcredit.bankname),
                    column("幣別", lc.curtype), column("匯率", lc.exrate), amount("開狀金額", lc.amount),
                    amount("結匯台幣", lc.ntamo), column("交易條件", lc.term), column("供應商", sup.supname)},
        .sorts = {{"序號", lc.tradeno},
                  {"L/C NO", lc.lcno},
                  {"開狀日", lc.datadate},
                  {"I/P NO", lc.ipno},
                  {"開狀銀行", bkcredit.bankname}},
        .formSet = "looklcbrs",
        .coloursCurrentRow = false,
    };
}

/// Its own save and delete; a failed save reads the letters anew and stands on the first.
BarManner letterOfCreditManner()
{
    BarManner manner = BarManner::ofPosting("S刪除不成功,請重來!");
    manner.showsFirstAfterFailedSave = true;
    return manner;
}

} // namespace

RecordScreen letterOfCreditScreen()
{
    return {
        .name = "lc",
        .caption = "L/C開狀結匯管理系統",
        .rules = letterOfCreditRules(),
        .form =
            Form{
                Line{ownKey("序       號", lc.tradeno, seeklc), text("L/C NO.", lc.lcno),
                     text("資料來源", lc.dts).readOnly()},
                Pages{
                    {"開狀結匯", settlementPage()},
                    {"P.O.資料", ordersPage()},
                    {"備註", memo("", lc.remark, 12).phrases()},
                },
            },
        .search = querying(letterOfCreditQuery),
        .browse = browsing(letterOfCreditBrowseList),
        .manner = letterOfCreditManner(),
    };
}

PickList letterOfCreditPickList()
{
    // Serial number first, over the view lc_sv; lcNumberPickList() leads with the L/C number over
    // lc_sv1.
    return {lc_sv, "開狀結匯資料瀏覽      ",
            columnsOfPickList(column("序號", lc.tradeno), column("L/C NO.", lc.lcno))};
}

PickList lcNumberPickList()
{
    return {lc_sv1, "開狀結匯資料瀏覽      ",
            columnsOfPickList(column("L/C NO.", lc.lcno), column("序號", lc.tradeno))};
}

} // namespace tarvo::payables
