/*
 * Builds the L/C write-off screen with its query, browse list and pick list. Receivings enter the
 * lines by a keyed number or by the gather button; both ways copy the amounts into the line and
 * then total the copies. The letter of credit supplies the bank, open balance, currency and
 * opening rate of the header. The functions here act on the entry on screen, and lcWriteOffRules
 * does the saving and the booking on credit lines.
 */
#include "payables/writeoff/lcpay.h"

#include "payables/writeoff/writeoff.h"

namespace tarvo::payables {
namespace {

using namespace ip;
using st::bkcredit;
using st::inp;

// Adds the amounts held in the lines without reading the receivings again, so a receiving that
// changes later leaves the total alone. Saving sums the same field.
void updateTotal(Entry& e)
{
    e.set(lcpay.totalamo, e.lines().sum(lcpitem.tamount));
}

// Shared by the keyed number and the gather button, so a line is filled alike either way. Of the
// two amounts, tamount is the one that is totalled.
void copyReceivingAmounts(Row& line, const Row& receiving)
{
    line.set(lcpitem.amount, receiving[inp.amount]).set(lcpitem.tamount, receiving[inp.tamount]);
}

// Runs when the receiving number of the current line is left. The copy must come before the total,
// which reads the lines.
void takeReceiving(Entry& e)
{
    const auto receiving = e.db().find(inp.tradeno, e[lcpitem.tradeno]);
    // A number that is not on file copies from a blank receiving, so the amounts of a number keyed
    // earlier do not linger in the line and the total.
    copyReceivingAmounts(e.line(), receiving.value_or(Row{inp}));
    updateTotal(e);
}

// The first line speaks for the whole write-off: later lines are not compared with it. When its
// receiving is not on file, the currency stays as it was.
void takeCurrencyOfReceivings(Entry& e)
{
    // front() needs at least one line.
    if (e.lines().empty())
        return;
    if (const auto receiving = e.db().find(inp.tradeno, e.lines().front()[lcpitem.tradeno]))
        e.set(lcpay.icurtype, (*receiving)[inp.curtype]);
}

// Runs when the L/C number is left. Balance, currency and rate are overwritten each time a letter
// is found, but the bank is filled only when blank.
void takeLetterOfCredit(Entry& e)
{
    const auto letter = writeoff::takeBankOfLetter(e, lcpay);
    if (!letter)
        return;
    // A letter of 100,000 with 30,000 in usepay leaves 70,000.
    e.set(lcpay.canpay, (*letter)[lc.amount] - (*letter)[lc.usepay]);
    e.set(lcpay.curtype, (*letter)[lc.curtype]);
    e.set(lcpay.lcexrate, (*letter)[lc.exrate]);
}

// Writes the same field as takeLetterOfCredit, so the currency comes from whichever of the two
// fields was left last with a match on file.
void takeCurrencyOfCreditLine(Entry& e)
{
    if (const auto line = e.db().find(bkcredit.bankno, e[lcpay.bankno]))
        e.set(lcpay.curtype, (*line)[bkcredit.curtype]);
}

// Shows a currency code beside an amount or rate. The lambda keeps a reference to the field, so
// pass a lasting descriptor and not a temporary.
Item currencyText(const FieldOf<QString>& field)
{
    return computed("", field, [&field](const Entry& e) { return e.value(field); }).beside();
}

// The amount column is read-only because it holds the copy taken from the receiving. The currency
// is taken when the whole grid is left, once the first line is settled.
Item writeOffPage()
{
    return grid({
                    key("進貨單號", lcpitem.tradeno, seekinp).unchecked().onLeave(takeReceiving),
                    shown("INVOICE NO.", inp.invono, lcpitem.tradeno),
                    shown("進貨日期", inp.tradedate, lcpitem.tradeno),
                    amount("進貨金額", lcpitem.tamount).readOnly(),
                    shown("廠商代號", inp.supno, lcpitem.tradeno),
                    text("說    明", lcpitem.remark).onLeave(updateTotal),
                })
        .onLeave(takeCurrencyOfReceivings)
        .onLinesChanged(updateTotal);
}

// The bank name can be a plain column here because queryOf joins it to the rows; the pick list
// looks it up by bank number instead.
Items resultColumns()
{
    return writeoff::summaryColumns(lcpay, "L/C NO.", column("銀行名稱", bkcredit.bankname));
}

QueryDialog lcWriteOffQuery()
{
    return writeoff::queryOf(lcpay, "lcpaysfmt", "L/C沖帳資料查詢", "序    號", seeklcpay,
                             List{"looklcpay", "L/C沖帳資料瀏覽", resultColumns()});
}

// The joined bank name belongs to bankno, so the loan bank's name needs a look-up of its own
// through bbankno. The L/C total is read from the letter, whereas the balance is the one stored
// with the write-off.
BrowseList lcWriteOffBrowseList()
{
    return {
        .name = "looklcpaybrs",
        .caption = "L/C應付沖帳資料瀏覽",
        .rows = Query{lcpay}
                    .lookUp(lcpay.bankno, bkcredit.bankno, {bkcredit.bankname})
                    .lookUp(lcpay.lcno, lc.lcno, {lc.amount}),
        .columns = {column("序號", lcpay.billno), column("L/C NO", lcpay.lcno),
                    column("沖帳日期", lcpay.datadate), column("銀行代號", lcpay.bankno),
                    column("銀行名稱", bkcredit.bankname), column("開狀幣別", lcpay.curtype),
                    amount("L/C 總額", lc.amount), amount("L/C 餘額", lcpay.canpay),
                    amount("沖帳總額", lcpay.totalamo), column("大提單號", lcpay.bgateno),
                    column("小提單號", lcpay.sgateno), column("到單單號", lcpay.outpno),
                    column("轉貸銀行", lcpay.bbankno),
                    shown("轉貸銀行名稱", bkcredit.bankname, lcpay.bbankno, bkcredit.bankno)},
        .sorts = {{"序號", lcpay.billno},
                  {"L/C NO", lcpay.lcno},
                  {"沖帳日期", lcpay.datadate},
                  {"銀行代號", lcpay.bankno},
                  {"銀行名稱", bkcredit.bankname},
                  {"大提單號", lcpay.bgateno},
                  {"小提單號", lcpay.sgateno},
                  {"到單單號", lcpay.outpno},
                  {"轉貸銀行", lcpay.bbankno}},
        .formSet = "looklcpaybrs",
        .coloursCurrentRow = false,
    };
}

/// Its own save and delete; unlike the other write-offs, a query returns it to browsing.
BarManner lcWriteOffManner()
{
    BarManner manner = BarManner::ofPosting("S刪除不成功,請重來!");
    manner.searchChangesState = true;
    return manner;
}

} // namespace

// The 1 passed to loanPage counts both ends of the loan: 1 March to 31 March is 31 days. boexrate
// also matters beyond the screen: posting releases TOTAL times this rate from the line of bankno,
// so 1,000 at 1.1 releases 1,100.
RecordScreen lcWriteOffScreen()
{
    return {
        .name = "lcpay",
        .caption = "L/C應付沖帳管理系統",
        .rules = lcWriteOffRules(),
        .form =
            Form{
                Line{ownKey("序       號", lcpay.billno, seeklcpay),
                     key("L/C NO.", lcpay.lcno, seeklcno).unchecked().onLeave(takeLetterOfCredit),
                     date("沖帳日期", lcpay.datadate).todayWhenEmpty().calendar()},
                Line{
                    key("銀行代號", lcpay.bankno, seekbkcredit).unchecked().onLeave(takeCurrencyOfCreditLine),
                    shown("銀行名稱", bkcredit.bankname, lcpay.bankno),
                    shown("額度性質", bkcredit.captype, lcpay.bankno)},
                Line{shown("L/C  總額", lc.amount, lcpay.lcno, lc.lcno).asAmount(),
                     amount("L/C  餘額", lcpay.canpay).readOnly(), text("開狀幣別", lcpay.curtype).readOnly(),
                     number("開狀匯率", lcpay.lcexrate).mask("99999.9999").readOnly()},
                Line{text("大提單號", lcpay.bgateno), text("小提單號", lcpay.sgateno),
                     writeoff::gatherButton(lcpay.sgateno, lcpitem.tradeno, lcpitem.remark,
                                            copyReceivingAmounts, updateTotal)
                         .beside(),
                     text("到單單號", lcpay.outpno)},
                Line{amount("TOTAL", lcpay.totalamo).readOnly(), currencyText(lcpay.icurtype),
                     number("贖單匯率", lcpay.exrate).mask("99999.9999").suffix("NT$/"),
                     currencyText(lcpay.icurtype), number("/", lcpay.boexrate).mask("99999.9999"),
                     currencyText(lcpay.curtype), check("再  到  貨", lcpay.clsmark)},
                Line{amount("存出保證金", lcpay.orgwapay), currencyText(lcpay.curtype),
                     amount("/NT$", lcpay.wapay), amount("郵電費NT", lcpay.postage)},
                Line{amount("手  續  費", lcpay.orgwkpay), currencyText(lcpay.curtype),
                     amount("/NT$", lcpay.wkpay), amount("其    他NT", lcpay.othpay)},
                text("資料來源", lcpay.dts).readOnly().hidden(),
                Pages{
                    {"沖帳", writeOffPage()},
                    {"轉貸", writeoff::loanPage(lcpay, 1)},
                    {"備註", memo("", lcpay.remark, 8).phrases()},
                },
            },
        .search = querying(lcWriteOffQuery),
        .browse = browsing(lcWriteOffBrowseList),
        .manner = lcWriteOffManner(),
    };
}

// The rows come from the view lcpay_sv, with the columns named by the fields of lcpay.
PickList lcWriteOffPickList()
{
    return writeoff::pickListOf(lcpay, lcpay_sv, "L/C沖帳資料瀏覽      ", "L/C NO.");
}

} // namespace tarvo::payables
