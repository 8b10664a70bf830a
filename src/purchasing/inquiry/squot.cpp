/*
 * Describes the screen that keeps what each supplier has quoted, with the supplier number as the
 * key of the file. The screen's description is a plain value holding functions: the grid calls
 * those that propose a date and work out an amount, while the search and browse entries find
 * another file to show. The search returns a supplier number, since that alone names a file. Both
 * it and the browse list look the supplier's name up in the supplier table, so a file need not
 * store it.
 */
#include "purchasing/inquiry/squot.h"

#include "framework/forms/query_dialog.h"
#include "platform/values/text.h"
#include "purchasing/printing.h"

namespace tarvo::purchasing {
namespace {

using namespace st;

// These fields belong to the dialog and to no table. The answer is read back through the same two
// objects, so the form and the query must both use them.
const DateField fromDate{"from"};
const DateField toDate{"to"};

void proposeQuoteDate(Entry& e)
{
    // The first line has index 0 and nothing above it, so reading index - 1 there would fall
    // outside the lines.
    if (e.lineIndex() > 0)
        e.propose(sqitem.datadate, e.lines()[e.lineIndex() - 1][sqitem.datadate]);
}

Value lineAmount(const Entry& e)
{
    // Rounded in the amount decimals of the settings: with two decimals, 3 at 1.234 gives 3.702
    // and shows 3.70.
    return (e[sqitem.tradeqty] * e[sqitem.saleprice]).rounded(e.settings().amountDecimals());
}

Value trimmedRemark(const Entry& e)
{
    return e[squot.rem].trimmed();
}

/// "squotfrm": a supplier's file, or one chosen among the files created within a range of dates.
std::optional<QString> askInquiryFile(Workstation& ws)
{
    const auto asked = ask(ws, {.name = "squotfrm",
                                .caption = "廠商詢價單資料查詢",
                                .form = Form{Line{key("廠商代號", squot.supno, seeksup),
                                                  shown("廠商名稱", sup.supname, squot.supno)},
                                             queryDates("查詢建檔日期範圍", fromDate, toDate), okAndCancel()},
                                .formSet = stdforms});
    if (!asked)
        return std::nullopt;
    // A supplier number decides alone: the dates are then ignored, and whether that supplier has a
    // file is not checked here.
    if (!isBlank((*asked)[squot.supno]))
        return (*asked)[squot.supno];
    const List list{
        "looksqut",
        "廠商詢價單瀏覽",
        {column("廠商代號", squot.supno), column("建檔日期", squot.indate), column("廠商名稱", sup.supname)}};
    // Reached only with a blank supplier number. The supplier's name in the third column comes
    // from the look-up, and files of one date follow each other by supplier number.
    const auto chosen =
        choose(ws, list,
               {ws.db(), Query{squot}
                             .lookUp(squot.supno, sup.supno, {sup.supname})
                             .where(between(squot.indate, (*asked)[fromDate], (*asked)[toDate]))
                             .orderBy({squot.indate, squot.supno})});
    // Leaving the list without a choice gives an empty string, whereas a dialog that was cancelled
    // gives no value at all; a caller can tell the two apart.
    return chosen ? (*chosen)[squot.supno] : QString();
}

BrowseList inquiryBrowseList()
{
    return {
        .name = "looksquotbrs",
        .caption = "廠商詢價資料瀏覽",
        .rows = Query{squot}.lookUp(squot.supno, sup.supno, {sup.supname}),
        .columns = {column("廠商代號", squot.supno), column("廠商名稱", sup.supname),
                    computed("備註", TextField{"remark", 60}, trimmedRemark),
                    column("建檔日期", squot.indate)},
        .sorts = {{"廠商代號", squot.supno}, {"廠商名稱", sup.supname}},
    };
}

} // namespace

RecordScreen inquiryScreen()
{
    // The rules name no numbering, because the user enters the key, a supplier number. A line
    // needs its goods number; date, quantity and price may stay blank.
    return {
        .name = "squot",
        .caption = "廠商詢價管理系統",
        .rules = {.header = &squot_v, .lines = &sqitem_v, .required = {sqitem.goodno}},
        .form =
            Form{
                Line{ownKey("廠商代號", squot.supno, seeksup), shown("廠商名稱", sup.supname, squot.supno)},
                Line{date("建檔日期", squot.indate).todayWhenEmpty().calendar()},
                memo("備    註", squot.rem, 2).phrases(),
                grid({
                    key("貨 品 代 號", sqitem.goodno, seekgood),
                    shown("貨  品  名  稱", goods.goodname, sqitem.goodno),
                    text("原 廠 貨 號", sqitem.sgoodno),
                    date("報價日期", sqitem.datadate).onEnter(proposeQuoteDate),
                    shown("單位", goods.unit, sqitem.goodno),
                    text("幣別", sqitem.curtype),
                    quantity("數量", sqitem.tradeqty),
                    price("單價", sqitem.saleprice),
                    computed("總價", sqitem.saleprice, lineAmount).asAmount(),
                    text("說明", sqitem.note1).enterGoesDown(),
                }),
            },
        .onNew = [](Entry& e) { e.set(squot.indate, e.today()); },
        .search = askInquiryFile,
        .browse = browsing(inquiryBrowseList),
        .print = printInquiry,
        .isModal = true,
    };
}

} // namespace tarvo::purchasing
