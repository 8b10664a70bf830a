/*
 * Builds the print screens for letters of credit and for the L/C, D/A, D/P and T/T write-offs. The
 * letters have a query of their own, while the four write-off screens share one form and one
 * query, `writeOffs`, which a `WriteOffs` value steers to the right tables and columns. Each form
 * fills the selection fields of the `Entry`, from which the report function then reads its bounds.
 */
#include "reports/payables/payables_reports.h"

#include "reports/period_report.h"

namespace tarvo::reports {
namespace {

using namespace ip;
using st::bkcredit;
using st::inp;
using st::sup;

// The selection, under the names that the layouts know.
const TextField lcBbankno{"lcBbankno", 4}, lcEbankno{"lcEbankno", 4}; ///< Opening banks.
const DateField lcBdayno{"lcBdayno"}, lcEdayno{"lcEdayno"};           ///< Opening or write-off dates.

std::optional<Report> lettersOfCredit(Entry& e)
{
    const Query query = Query{lc}
                            .where(between(lc.bankno, e[lcBbankno], e[lcEbankno]) &&
                                   between(lc.datadate, e[lcBdayno], e[lcEdayno]))
                            .lookUp(lc.supno, sup.supno, {sup.supname})
                            .lookUp(lc.bankno, bkcredit.bankno, {bkcredit.bankname})
                            .orderBy({lc.datadate, lc.tradeno});
    // The bank bounds are missing from this list because they are added below in padded form: "A1"
    // goes to the layout with two blanks after it, and an empty bound as four blanks. The query
    // above uses the bounds as entered.
    Report report =
        reportOf("rpdlct", unlessEmpty(selectRows(e.db(), query), noRowsInPeriod), e, {lcBdayno, lcEdayno});
    // Bank codes are four characters wide, and a shorter bound is filled with blanks.
    report.values.emplace_back("lcBbankno", e[lcBbankno].leftJustified(4));
    report.values.emplace_back("lcEbankno", e[lcEbankno].leftJustified(4));
    return report;
}

/// A write-off header table, the table of the receivings it covers, and its layout.
struct WriteOffs {
    // Names the screen and, with an "r" in front, its layout: "pdlcpay" prints with "rpdlcpay".
    // Renaming one means renaming the other.
    const char* name;
    const char* caption;
    // The tables and columns are held by reference, so they must outlive every screen built from
    // this value.
    const Table& header;
    const FieldOf<QString>& billno;
    const FieldOf<Date>& datadate;
    const FieldOf<QString>& bankno;
    const FieldOf<QString>* supno; ///< Null for L/C write-offs, whose supplier is the letter's.
    const FieldOf<QString>& lineBillno;
    const FieldOf<QString>& lineTradeno;
};

std::optional<Report> writeOffs(Entry& e, const WriteOffs& kind)
{
    // One row comes out per covered receiving, with the header's columns repeated. The receiving's
    // invoice number and amount are looked up by the `lineTradeno` that the join brings in.
    Query query = Query{kind.header}
                      .where(between(kind.datadate, e[lcBdayno], e[lcEdayno]))
                      .join(kind.billno, kind.lineBillno, {kind.lineTradeno})
                      .lookUp(kind.bankno, bkcredit.bankno, {bkcredit.bankname})
                      .lookUp(kind.lineTradeno, inp.tradeno, {inp.invono, inp.tamount});
    // Without a supplier column there is no lookup, so the rows of L/C write-offs carry no
    // supplier name.
    if (kind.supno)
        query.lookUp(*kind.supno, sup.supno, {sup.supname});
    query.orderBy({kind.billno});
    return reportOf(QString("r") + kind.name, unlessEmpty(selectRows(e.db(), query), noRowsInPeriod), e,
                    {lcBdayno, lcEdayno});
}

PrintScreen writeOffScreen(const WriteOffs& kind)
{
    // The lambda copies `kind`, because the callers pass a temporary that is gone by the time the
    // report runs.
    return {
        .name = kind.name,
        .caption = kind.caption,
        .form = Form{dateRange("沖帳日期 從", lcBdayno, lcEdayno, kind.datadate)},
        .report = [kind](Entry& e) { return writeOffs(e, kind); },
    };
}

} // namespace

// The name and caption are the caller's, but the layout is fixed in `lettersOfCredit`, so screens
// made under different names print alike.
PrintScreen lettersOfCreditScreen(const QString& name, const QString& caption)
{
    return {
        .name = name,
        .caption = caption,
        .form =
            Form{
                codeRange("開狀銀行 從", lcBbankno, lcEbankno, seekbkcredit),
                dateRange("開狀日期 從", lcBdayno, lcEdayno, lc.datadate),
            },
        .report = lettersOfCredit,
    };
}

PrintScreen lcWriteOffsScreen()
{
    return writeOffScreen({"pdlcpay", "L/C沖帳明細表", lcpay, lcpay.billno, lcpay.datadate, lcpay.bankno,
                           nullptr, lcpitem.billno, lcpitem.tradeno});
}

PrintScreen daWriteOffsScreen()
{
    return writeOffScreen({"pddapay", "D/A沖帳明細表", dapay, dapay.billno, dapay.datadate, dapay.bankno,
                           &dapay.supno, dapitem.billno, dapitem.tradeno});
}

PrintScreen dpWriteOffsScreen()
{
    return writeOffScreen({"pddppay", "D/P沖帳明細表", dppay, dppay.billno, dppay.datadate, dppay.bankno,
                           &dppay.supno, dppitem.billno, dppitem.tradeno});
}

PrintScreen ttWriteOffsScreen()
{
    return writeOffScreen({"pdttpay", "T/T沖帳明細表", ttpay, ttpay.billno, ttpay.datadate, ttpay.bankno,
                           &ttpay.supno, ttpitem.billno, ttpitem.tradeno});
}

} // namespace tarvo::reports
