/*
 * Lets a user record what is paid back on transfer loans to one bank. The bank chosen in the
 * header limits which loans the "..." button loads and sets the currency whose NT$ rate is
 * proposed for the lines. Lines are typed in or loaded, and their amounts are worked out as the
 * user moves through the grid. A loan's repaid amount moves only when repaymentRules() posts the
 * document, so balances shown while editing leave out the entry being typed.
 */
#include "payables/repayment/bkpay.h"

#include "framework/output/print_screen.h"
#include "payables/repayment/posting.h"
#include "platform/values/text.h"

namespace tarvo::payables {
namespace {

using namespace ip;
using st::bkcredit;

const DateField dueFrom{"dueFrom"};
const DateField dueTo{"dueTo"};

std::optional<Row> loanOfLine(const Entry& e)
{
    return e.db().find(bkbrow.billno, e[bkpitem.billno]);
}

/// The loan's kind, rates and dates, where the line has none of its own.
void takeLoan(Entry& e)
{
    const auto loan = loanOfLine(e);
    // The kind is set every time, and blanked when no loan has the number, so a changed number
    // does not keep the former loan's kind. The rates and dates are only proposed, which leaves
    // the line's own figures alone.
    e.set(bkpitem.source, loan ? (*loan)[bkbrow.source] : QString());
    if (!loan)
        return;
    e.propose(bkpitem.texrate, (*loan)[bkbrow.texrate]);
    e.propose(bkpitem.rate, (*loan)[bkbrow.rate]);
    e.propose(bkpitem.bdate, (*loan)[bkbrow.bdate]);
    e.propose(bkpitem.edate, (*loan)[bkbrow.edate]);
}

void proposeRate(Entry& e)
{
    // Two lookups in a row: the bank's credit line gives a currency, and the currency table gives
    // its rate to NT$. The loan's own currency plays no part.
    const QString currency = e.db().getname(e[bkpay.bankno], bkcredit.bankno, bkcredit.curtype);
    e.propose(bkpitem.exrate, e.db().getname(currency, st::currency.curtype, st::currency.exrate));
}

void workOutNtAmount(Entry& e)
{
    // Overwrites whatever the field held, using the amount and rate to its left: 1,234.56 at
    // 32.125 gives 39,660.24. The interest is worked out from this figure.
    e.set(bkpitem.paynt, (e[bkpitem.payprice] * e[bkpitem.exrate]).rounded(4));
}

/// NT$ interest for the days between the dates; none while either is missing.
void workOutInterest(Entry& e)
{
    const Date from = e[bkpitem.bdate];
    const Date to = e[bkpitem.edate];
    // Multiplies first and divides last, so there is one rounding, to the decimals of the
    // settings. NT$100,000 at 7.3% from 1 June to 1 July is 30 days: 100,000 × 30 × 0.073 =
    // 219,000, and 219,000 / 365 = 600.
    e.set(bkpitem.addpay, from.isEmpty() || to.isEmpty()
                              ? Decimal{}
                              : (e[bkpitem.paynt] * Decimal(to - from) * e[bkpitem.rate].percent())
                                    .dividedBy(365, e.settings().amountDecimals()));
}

Value balanceOfLoan(const Entry& e)
{
    // The loan less what posted repayments have paid back: 50,000 with 20,000 repaid leaves
    // 30,000. An unknown number yields an empty value, not zero.
    const auto loan = loanOfLine(e);
    return loan ? Value{(*loan)[bkbrow.amount] - (*loan)[bkbrow.moneypay]} : Value{};
}

/// Loads the loans of the bank that fall due in a range of dates.
void loadDueLoans(Entry& e)
{
    const Item dueDates = tarvo::range("還款到期日 從", date("", dueFrom).initially(&Entry::today),
                                       date("", dueTo).initially(&Entry::today));
    const auto range =
        ask(e.ws(),
            Screen{.name = "getdate", .caption = "還款期間輸入視窗", .form = Form{dueDates, okAndCancel()}});
    if (!range)
        return;
    // Asks before replacing lines only when the first one names a loan; a grid that holds just a
    // blank line is overwritten without a question.
    if (!e.lines().empty() && !isBlank(e.lines().front()[bkpitem.billno]) &&
        !e.ws().confirms("Y此沖帳明細已有資料,是否刪除重新抓入"))
        return;
    loadLoansDue(e, (*range)[dueFrom], (*range)[dueTo]);
}

} // namespace

void loadLoansDue(Entry& e, Date from, Date to)
{
    const Rows loans =
        e.db().select(Query{bkbrow}
                          .where(bkbrow.bankno == e[bkpay.bankno] && between(bkbrow.edate, from, to))
                          .orderBy({bkbrow.billno}));
    // The old lines go even when no loan falls due, which leaves the repayment without lines.
    e.lines().clear();
    for (const Row& loan : loans) {
        // Copies the loan's terms but no repayment amount, NT$ rate or interest; those are filled
        // in as the user goes through the columns. A rate or date copied here counts as the line's
        // own, so takeLoan() does not replace it later.
        e.lines()
            .add()
            .set(bkpitem.billno, loan[bkbrow.billno])
            .set(bkpitem.lcno, loan[bkbrow.lcno])
            .set(bkpitem.source, loan[bkbrow.source])
            .set(bkpitem.amount, loan[bkbrow.amount])
            .set(bkpitem.bdate, loan[bkbrow.bdate])
            .set(bkpitem.edate, loan[bkbrow.edate])
            .set(bkpitem.rate, loan[bkbrow.rate])
            .set(bkpitem.texrate, loan[bkbrow.texrate])
            .set(bkpitem.retdate, loan[bkbrow.retdate]);
    }
    e.goToLine(0);
}

namespace {

QString rateHeading(const Entry& e)
{
    // Puts the credit line's currency in the heading, for example 對銀行額度USD匯率. This rate,
    // bkpitem.texrate, converts the repayment of an L/C loan into that currency on posting: 1,000
    // at 1.25 gives 1,250 back to the line.
    const QString currency = e.db().getname(e[bkpay.bankno], bkcredit.bankno, bkcredit.curtype);
    return "對銀行額度" + paddedTo(currency, 3) + "匯率";
}

Item linesGrid()
{
    // Column order matters, as the two worked-out amounts are set on entering their cells, from
    // cells to their left: the NT$ amount from amount and rate, then the interest from the NT$
    // amount, dates and rate. After an earlier cell changes, they are refreshed when entered
    // again. takeLoan() runs on entering the loan number as well as on leaving it, so a line that
    // already has a number also takes its loan's kind.
    return grid({
        key("贖單單號", bkpitem.billno, seekbrow).onEnter(takeLoan).onLeave(takeLoan),
        shown("類別", bkbrow.source, bkpitem.billno),
        shown("託收單號", bkbrow.lcno, bkpitem.billno),
        shown("幣別", bkbrow.tcurtype, bkpitem.billno),
        computed("目前貸款餘額", bkbrow.amount, balanceOfLoan).asAmount().onEnter(proposeRate),
        // Tab passes over the balance, so the rate is proposed as the user comes on to the amount too.
        amount("還款金額", bkpitem.payprice).onEnter(proposeRate),
        number("對NT$匯率", bkpitem.exrate).mask("99999.9999"),
        amount("還款台幣", bkpitem.paynt).onEnter(workOutNtAmount),
        date("起息日期", bkpitem.bdate),
        date("到期日期", bkpitem.edate),
        number("利率%", bkpitem.rate).mask("99999.9999"),
        amount("台幣利息", bkpitem.addpay).onEnter(workOutInterest),
        number("對銀行額度匯率", bkpitem.texrate).mask("99999.9999").captioned(rateHeading),
    });
}

QueryDialog repaymentQuery()
{
    return {
        .name = "bkpaysfmt",
        .caption = "銀行還款資料查詢",
        .numberCaption = "還款單號",
        .numbers = seekbkpay,
        .datesCaption = "查詢還款日期範圍",
        .date = bkpay.retdate,
        .filter = {"銀行代號", bkpay.bankno, seekbkcredit, "銀行名稱", bkcredit.bankname},
        // A repayment whose bank is no credit line is listed with a blank name.
        .rows = Query{bkpay}.lookUp(bkpay.bankno, bkcredit.bankno, {bkcredit.bankname}),
        .results =
            [](PagedRows&) {
                return List{"lookbkpay",
                            "銀行還款資料瀏覽",
                            {column("還款單號", bkpay.bkpayno), column("還款日期", bkpay.retdate),
                             column("銀行代號", bkpay.bankno), column("銀行名稱", bkcredit.bankname)}};
            },
        .datesLast = true,
        .numbersAt = ListPlace{3, 5},
        .filterAt = ListPlace{3, 20},
    };
}

BrowseList repaymentBrowseList()
{
    return {
        .name = "lookbkpaybrs",
        .caption = "銀行還款資料瀏覽",
        .rows = Query{bkpay}.lookUp(bkpay.bankno, bkcredit.bankno, {bkcredit.bankname}),
        .columns = {column("還款單號", bkpay.bkpayno), column("還款日期", bkpay.retdate),
                    column("銀行代號", bkpay.bankno), column("銀行名稱", bkcredit.bankname)},
        .sorts = {{"還款單號", bkpay.bkpayno},
                  {"還款日期", bkpay.retdate},
                  {"銀行代號", bkpay.bankno},
                  {"銀行名稱", bkcredit.bankname}},
        .formSet = "lookbkpaybrs",
        .coloursCurrentRow = false,
    };
}

/// The repayment's lines beside what their loans stand at now.
Report repaymentReport(Workstation& ws, const Document& repayment)
{
    // The name amount2 keeps the loan's present amount apart from bkpitem.amount, which is a field
    // of the line itself.
    const NumberField loanAmount{"amount2", 14, 4};
    const NumberField repaidSoFar{"moneypay", 14, 4};
    Fields fields = bkpitem.fields();
    fields.push_back(loanAmount);
    fields.push_back(repaidSoFar);
    Rows rows{fields};
    for (const Row& line : repayment.lines) {
        Row& row = rows.add();
        row.copyMatching(line);
        if (const auto loan = ws.db().find(bkbrow.billno, line[bkpitem.billno]))
            row.set(loanAmount, (*loan)[bkbrow.amount]).set(repaidSoFar, (*loan)[bkbrow.moneypay]);
    }
    // A bank without a credit line falls back to an empty row, so its name, kind and currency
    // print blank.
    const auto credit = ws.db().find(bkcredit.bankno, repayment[bkpay.bankno]).value_or(Row{bkcredit});
    return {"rpbkpay",
            std::move(rows),
            {{"lcBkpayno", repayment[bkpay.bkpayno]},
             {"ldRetdate", repayment[bkpay.retdate]},
             {"cBankno", repayment[bkpay.bankno]},
             {"cRem", repayment[bkpay.remark]},
             {"cBankname", credit[bkcredit.bankname]},
             {"cCaptype", credit[bkcredit.captype]},
             {"cCurtype", credit[bkcredit.curtype]}}};
}

void printRepayment(Workstation& ws, const Document& repayment, const Rights& rights)
{
    // The report keeps a reference to the document, which must stay alive until the print screen
    // is done with it.
    showPrintScreen(ws,
                    {.name = "pbkpay",
                     .caption = "銀行還款資料列印",
                     .report = [&repayment](Entry& e) -> std::optional<Report> {
                         return repaymentReport(e.ws(), repayment);
                     }},
                    rights);
}

/// Its own save and delete; a failed save reads the repayments anew and stands on the first, and
/// a number from the counter that is on file already is refused as on file.
BarManner repaymentManner()
{
    BarManner manner = BarManner::ofPosting("S刪除不成功,請重來!");
    manner.showsFirstAfterFailedSave = true;
    manner.refusesClashAsOnFile = true;
    return manner;
}

} // namespace

RecordScreen repaymentScreen()
{
    return {
        .name = "bkpay",
        .caption = "銀行還款處理系統",
        .rules = repaymentRules(),
        .form =
            Form{
                Line{ownKey("還款單號", bkpay.bkpayno, seekbkpay),
                     date("還款日期", bkpay.retdate).todayWhenEmpty().calendar()},
                Line{
                    key("銀行代號", bkpay.bankno, seekbkcredit).unchecked(),
                    shown("銀行名稱", bkcredit.bankname, bkpay.bankno),
                    button("...", loadDueLoans).tip("按滑鼠左鍵,將由轉貸檔代入資料").whileEditing().beside()},
                Line{shown("額度性質", bkcredit.captype, bkpay.bankno),
                     shown("額度幣別", bkcredit.curtype, bkpay.bankno)},
                memo("備  註", bkpay.remark, 2).phrases(),
                linesGrid(),
            },
        .onNew = [](Entry& e) { e.set(bkpay.retdate, e.today()); },
        .search = querying(repaymentQuery),
        .browse = browsing(repaymentBrowseList),
        .print = printRepayment,
        .manner = repaymentManner(),
    };
}

PickList loanPickList()
{
    return {bkbrow_sv,
            "轉貸資料瀏覽",
            {column("贖單單號", bkbrow.billno), column("託收單號", bkbrow.lcno),
             column("類別", bkbrow.source), column("幣別", bkbrow.tcurtype),
             computed("目前貸款餘額", bkbrow.amount,
                      [](const Entry& e) {
                          // Rounded to the decimals of the settings, unlike the balance in the
                          // repayment's grid, which is subtracted without rounding.
                          return Value{
                              (e[bkbrow.amount] - e[bkbrow.moneypay]).rounded(e.settings().amountDecimals())};
                      })
                 .asAmount(),
             shown("銀行名稱", bkcredit.bankname, bkbrow.bankno), column("預定還款日", bkbrow.edate)}};
}

PickList repaymentPickList()
{
    return {bkpay_sv,
            "銀行還款資料瀏覽",
            {column("還款單號", bkpay.bkpayno), column("還款日期", bkpay.retdate),
             column("銀行代號", bkpay.bankno), shown("銀行名稱", bkcredit.bankname, bkpay.bankno)}};
}

} // namespace tarvo::payables
