/*
 * Builds three print screens about bank loans and import costs. Each screen pairs a form with a
 * report function: the form fills the selection fields of the `Entry`, and the function reads them
 * back, runs its query and hands the rows to a named layout. The date fields are shared by all
 * three, so their meaning depends on the screen. A selection without rows is caught by
 * `unlessEmpty` before a report is made.
 */
#include "reports/loans/loan_reports.h"

#include "reports/period_report.h"

namespace tarvo::reports {
namespace {

using namespace ip;
using st::bkcredit;

// The selection, under the names that the layouts know.
const DateField lcBdayno{"lcBdayno"}, lcEdayno{"lcEdayno"};           ///< Repayment, due or sheet dates.
const TextField lcBbankno{"lcBbankno", 4}, lcEbankno{"lcEbankno", 4}; ///< Banks of the repayments.
const TextField lcSupno{"lcSupno", 10}; ///< The customs broker, or blank for all.
const TextField brokerName{"supname", 50};

/// The currency of the repaid loan, in which its `payprice` stands; the credit line's may differ.
FieldOf<QString> loanCurrency()
{
    return bkbrow.tcurtype.as("loancur");
}

std::optional<Report> repayments(Entry& e)
{
    // The join is on the repayment number, so a repayment that covers three loans gives three
    // rows, each repeating the repayment's own columns. The bank is found through the repayment,
    // but the loan currency through the `billno` of the joined line, so that lookup depends on the
    // join.
    const Query query =
        Query{bkpay}
            .where(between(bkpay.bankno, e[lcBbankno], e[lcEbankno]) &&
                   between(bkpay.retdate, e[lcBdayno], e[lcEdayno]))
            .join(bkpay.bkpayno, bkpitem.bkpayno,
                  {bkpitem.billno, bkpitem.payprice, bkpitem.exrate, bkpitem.paynt, bkpitem.bdate,
                   bkpitem.edate, bkpitem.rate, bkpitem.addpay, bkpitem.texrate})
            .lookUp(bkpay.bankno, bkcredit.bankno, {bkcredit.bankname, bkcredit.curtype, bkcredit.captype})
            .lookUp(bkpitem.billno, bkbrow.billno, {loanCurrency()})
            .orderBy({bkpay.retdate, bkpay.bkpayno});
    return reportOf("rpdbkpay", unlessEmpty(selectRows(e.db(), query), noRowsInPeriod), e,
                    {lcBdayno, lcEdayno, lcBbankno, lcEbankno});
}

std::optional<Report> loansDue(Entry& e)
{
    const Query query = Query{bkbrow}
                            .where(between(bkbrow.edate, e[lcBdayno], e[lcEdayno]))
                            .lookUp(bkbrow.bankno, bkcredit.bankno, {bkcredit.bankname})
                            .orderBy({bkbrow.edate, bkbrow.billno});
    Rows rows = selectRows(e.db(), query);
    // All three tests must hold: a loan with an amount but no dates stays in the list. The rows
    // are dropped before `unlessEmpty` looks at them, so a selection made up of such blank loans
    // alone counts as empty.
    rows.removeIf([](const Row& loan) {
        return loan[bkbrow.amount].isZero() && loan[bkbrow.edate].isEmpty() && loan[bkbrow.bdate].isEmpty();
    });
    return reportOf("rpdbkbro", unlessEmpty(std::move(rows), noRowsInPeriod), e, {lcBdayno, lcEdayno});
}

std::optional<Report> importCost(Entry& e)
{
    Query query = Query{incosti}
                      .where(between(incosti.datadate, e[lcBdayno], e[lcEdayno]))
                      .lookUp(incosti.sgateno, incost.sgateno,
                              {incost.ntcost, incost.totpay, incost.totincost, incost.amount, incost.curtype,
                               incost.exrate, incost.totgate, incost.supno})
                      .orderBy({incosti.sgateno, incosti.datadate});
    // A blank code adds no condition, which is how all brokers are selected. The code is compared
    // with the sheet's `supno`, which the lookup brings in, not with a column of the goods line.
    if (!isBlank(e[lcSupno]))
        query.where(incost.supno == e[lcSupno]);
    return reportOf("rpdincost", unlessEmpty(selectRows(e.db(), query), noRowsInPeriod), e,
                    {lcBdayno, lcEdayno, lcSupno});
}

} // namespace

PrintScreen repaymentsScreen()
{
    return {
        .name = "pdbkpay",
        .caption = "銀行還款明細表",
        .form =
            Form{
                dateRange("還款日期 從", lcBdayno, lcEdayno, bkpay.retdate),
                codeRange("銀行代號 從", lcBbankno, lcEbankno, seekbkcredit),
            },
        .report = repayments,
    };
}

PrintScreen loansDueScreen()
{
    return {
        .name = "pdbkbro",
        .caption = "預定還款明細表",
        .form = Form{dateRange("查詢日期 從", lcBdayno, lcEdayno, bkbrow.edate)},
        .report = loansDue,
    };
}

PrintScreen importCostScreen()
{
    // A blank code leaves the name that was shown.
    const Rule showName = [](Entry& e) {
        if (!isBlank(e[lcSupno]))
            e.set(brokerName, e.db().getname(e[lcSupno], supg.supno, supg.supname));
    };
    // The name line is read-only and is filled by `showName` when the code field is left. It is
    // for display alone: `importCost` selects by the code and does not read the name.
    return {
        .name = "pdincost",
        .caption = "期間進口成本明細表",
        .form =
            Form{
                dateRange("處理日期 從", lcBdayno, lcEdayno, incost.datadate),
                Line{key("報關行代號", lcSupno, seeksupg).onLeave(showName), label("(空白表示全部)")},
                Line{text("報關行名稱", brokerName).readOnly()},
            },
        .report = importCost,
    };
}

} // namespace tarvo::reports
