#pragma once

#include "payables/ledger.h"

/// The save and delete of the write-offs. The headers are different tables with the same field
/// names, so the pieces take the table.
namespace tarvo::payables {

DocumentRules lcWriteOffRules();
DocumentRules daWriteOffRules();
DocumentRules dpWriteOffRules();
DocumentRules ttWriteOffRules();

namespace writeoff {

/// The total of the receivings that the lines name, at their present amounts; a receiving that
/// is not on file counts 0.
Decimal totalOfReceivings(const Reader& db, const Rows& lines, const FieldOf<QString>& tradeno);

/// The loan row as the write-off now stands; its repaid amount stays as the repayments left it.
template <class Header>
void writeLoan(Saving& saving, const Header& h, const char* source)
{
    const Row& d = saving.document.header;
    Row loan = loanOf(saving.tx, d[h.billno]);
    loan.set(ip::bkbrow.lcno, d[h.lcno])
        .set(ip::bkbrow.datadate, d[h.datadate])
        .set(ip::bkbrow.bankno, d[h.bbankno])
        .set(ip::bkbrow.amount, d[h.bamount])
        .set(ip::bkbrow.trandate, d[h.trandate])
        .set(ip::bkbrow.bdate, d[h.bdate])
        .set(ip::bkbrow.edate, d[h.edate])
        .set(ip::bkbrow.rate, d[h.rate])
        .set(ip::bkbrow.section, d[h.section])
        .set(ip::bkbrow.rateamo, d[h.rateamo])
        .set(ip::bkbrow.source, QString(source))
        .set(ip::bkbrow.tcurtype, d[h.tcurtype])
        .set(ip::bkbrow.texrate, d[h.texrate]);
    if constexpr (requires { h.useamo; })
        loan.set(ip::bkbrow.useamo, d[h.useamo]).set(ip::bkbrow.tranper, d[h.tranper].rounded(2));
    if constexpr (requires { h.retdate; })
        if (!saving.stored || d[h.retdate] != saving.stored->header[h.retdate])
            loan.set(ip::bkbrow.retdate, d[h.retdate]);
    storeLoan(saving.tx, std::move(loan));
}

/// The rules that every write-off has; each adds its own.
template <class Header, class Lines>
DocumentRules rulesOf(const Header& h, const Lines& l, const View& header, const View& lines,
                      const Series& series)
{
    return {
        .header = &header,
        .lines = &lines,
        .numbering = serialNumbers(series),
        .closing = ClosingRule{h.datadate, "沖帳日期"},
        .sourceTag = h.dts,
        .stamped = {h.lcno, h.datadate},
        .required = {l.tradeno},
        .uniqueInLines = l.tradeno,
    };
}

/// The write-offs that keep a loan: their numbers and loans are one series between them, and a
/// delete takes the loan along, unless it has been repaid.
template <class Header>
void keepLoan(DocumentRules& rules, const Header& h, const char* source)
{
    rules.isOnFile = isWriteOffNumberTaken;
    rules.onStore = [&h, source](Saving& saving) { writeLoan(saving, h, source); };
    rules.onDelete = [&h](Transaction& tx, const Document& stored) { removeLoan(tx, stored[h.billno]); };
}

} // namespace writeoff
} // namespace tarvo::payables
