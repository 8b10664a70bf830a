#pragma once

#include "framework/forms/query_dialog.h"
#include "payables/writeoff/posting.h"
#include "platform/values/text.h"

/// What the L/C, D/A, D/P and T/T write-offs share: each gathers the receivings of one small
/// bill of lading into its lines, totals them, and the first three keep a transfer loan. The
/// headers are different tables with the same field names, so the pieces take the table.
namespace tarvo::payables::writeoff {

/// The "..." button: replaces the lines by the receivings of the small bill of lading, asking
/// first when the first line names one. `fill` completes each line from its receiving.
Item gatherButton(const FieldOf<QString>& sgateno, const FieldOf<QString>& tradeno,
                  const FieldOf<QString>& remark, std::function<void(Row& line, const Row& receiving)> fill,
                  Rule afterwards);

/// The manner of the D/A and D/P write-offs: their own save, the command bar's delete.
BarManner collectionManner();

/// Loan days: while the count is 0 and both dates are set.
template <class Header>
Rule countDays(const Header& h, int firstDayCounts)
{
    return [&h, firstDayCounts](Entry& e) {
        if (e[h.section].isZero() && !e[h.bdate].isEmpty() && !e[h.edate].isEmpty())
            e.set(h.section, Decimal(e[h.edate] - e[h.bdate] + firstDayCounts));
    };
}

/// Interest on a 365-day year, while it is 0.
template <class Header>
Rule workOutInterest(const Header& h)
{
    return [&h](Entry& e) {
        if (e[h.rateamo].isZero())
            e.set(h.rateamo, (e[h.bamount] * e[h.rate].percent() * e[h.section]).dividedBy(365, 4));
    };
}

/// The header's fields from the letter of credit whose L/C number is typed: bank, when blank.
template <class Header>
std::optional<Row> takeBankOfLetter(Entry& e, const Header& h)
{
    if (isBlank(e[h.lcno]))
        return std::nullopt;
    auto letter = e.db().find(ip::lc.lcno, e[h.lcno]);
    if (letter && isBlank(e[h.bankno]))
        e.set(h.bankno, (*letter)[ip::lc.bankno]);
    return letter;
}

/// The page of the transfer loan. `firstDayCounts` is 1 where the loan days count both ends.
template <class Header>
Item loanPage(const Header& h, int firstDayCounts)
{
    const Rule interest = workOutInterest(h);
    Items lines{
        Line{key("轉貸銀行", h.bbankno, seekbkcredit).unchecked(),
             shown("銀行名稱", st::bkcredit.bankname, h.bbankno, st::bkcredit.bankno),
             shown("額度性質", st::bkcredit.captype, h.bbankno, st::bkcredit.bankno)},
    };
    const Line dates{
        date("轉貸日期", h.trandate).todayWhenEmpty().calendar(),
        date("起息日期", h.bdate).todayWhenEmpty().calendar().onLeave(countDays(h, firstDayCounts)),
        date("還款日期", h.edate).todayWhenEmpty().calendar().onLeave(countDays(h, firstDayCounts))};
    // The L/C loan is keyed as an amount before its dates; the D/A and D/P loans are worked out
    // from the balance on arrival after them.
    if constexpr (requires { h.useamo; }) {
        lines.push_back(dates);
        lines.push_back(Line{amount("到單餘額", h.useamo).onLeave(interest),
                             number("轉貸金額", h.tranper).mask("99999.9999").onLeave([&h](Entry& e) {
                                 e.set(h.bamount, (e[h.useamo] * e[h.tranper].percent()).rounded(4));
                             }),
                             amount("%/", h.bamount).onLeave(interest)});
    } else {
        lines.push_back(amount("轉貸金額", h.bamount).onLeave(interest));
        lines.push_back(dates);
    }
    lines.push_back(Line{number("利息利率", h.rate).mask("99999.9999").suffix("%").onLeave(interest),
                         number("天         數", h.section).mask("9999").onLeave(interest),
                         amount("利        息", h.rateamo)});
    Line repaid{amount("目前已還", h.moneypay).readOnly()};
    if constexpr (requires { h.retdate; })
        repaid = Line{amount("目前已還", h.moneypay).readOnly(),
                      date("實際還款日", h.retdate).todayWhenEmpty().calendar()};
    lines.push_back(repaid);
    lines.push_back(
        Line{currencyCode("轉貸幣別", h.tcurtype, h.texrate),
             shown("/", st::bkcredit.curtype, h.bbankno, st::bkcredit.bankno),
             computed("", h.tcurtype, [&h](const Entry& e) { return e.value(h.tcurtype); }).beside(),
             number("轉貸匯率", h.texrate).mask("99999.9999")});
    return Form{lines};
}

/// The query dialog of a write-off. A write-off whose bank is no credit line is listed all the
/// same, with a blank bank name.
template <class Header>
QueryDialog queryOf(const Header& h, const QString& name, const QString& caption,
                    const QString& numberCaption, const KeyList& numbers, List results)
{
    const Query rows = Query{h}.lookUp(h.bankno, st::bkcredit.bankno, {st::bkcredit.bankname});
    return {
        .name = name,
        .caption = caption,
        .numberCaption = numberCaption,
        .numbers = numbers,
        .datesCaption = "查詢沖帳日期範圍",
        .date = h.datadate,
        .filter = {"銀行代號", h.bankno, seekbkcredit, "銀行名稱", st::bkcredit.bankname},
        .rows = rows,
        .results = [results](PagedRows&) { return results; },
    };
}

/// The six columns of the write-offs' result and pick lists; `bankName` is the last.
template <class Header>
Items summaryColumns(const Header& h, const QString& lcnoCaption, Item bankName)
{
    return {column("序號", h.billno),      column(lcnoCaption, h.lcno),  column("沖帳日期", h.datadate),
            column("小提單號", h.sgateno), column("銀行代號", h.bankno), std::move(bankName)};
}

template <class Header>
PickList pickListOf(const Header& h, const View& view, const QString& caption, const QString& lcnoCaption)
{
    return {view, caption,
            summaryColumns(h, lcnoCaption,
                           shown("銀行名稱", st::bkcredit.bankname, h.bankno, st::bkcredit.bankno))};
}

/// The browse list of the D/A, D/P and T/T write-offs; the loan's columns where there is one.
template <class Header>
BrowseList browseListOf(const Header& h, const QString& name, const QString& caption)
{
    using st::bkcredit;
    Items columns{column("序號", h.billno),
                  column("託收單號", h.lcno),
                  column("沖帳日期", h.datadate),
                  column("銀行代號", h.bankno),
                  column("銀行名稱", bkcredit.bankname),
                  column("幣別", h.curtype),
                  column("廠商代號", h.supno),
                  column("廠商名稱", st::sup.supname),
                  amount("沖帳總額", h.totalamo),
                  column("大提單號", h.bgateno),
                  column("小提單號", h.sgateno)};
    std::vector<BrowseList::Sort> sorts{{"序號", h.billno},
                                        {"託收單號", h.lcno},
                                        {"沖帳日期", h.datadate},
                                        {"銀行代號", h.bankno},
                                        {"銀行名稱", bkcredit.bankname},
                                        {"大提單號", h.bgateno},
                                        {"小提單號", h.sgateno}};
    if constexpr (requires { h.bbankno; }) {
        columns.push_back(column("轉貸銀行", h.bbankno));
        columns.push_back(shown("轉貸銀行名稱", bkcredit.bankname, h.bbankno, bkcredit.bankno));
        sorts.push_back({"轉貸銀行", h.bbankno});
    }
    return {
        .name = name,
        .caption = caption,
        .rows = Query{h}
                    .lookUp(h.bankno, bkcredit.bankno, {bkcredit.bankname})
                    .lookUp(h.supno, st::sup.supno, {st::sup.supname}),
        .columns = columns,
        .sorts = sorts,
        .formSet = name,
        .coloursCurrentRow = false,
    };
}

} // namespace tarvo::payables::writeoff
