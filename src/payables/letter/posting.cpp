#include "payables/letter/posting.h"

#include "payables/ledger.h"

namespace tarvo::payables {
namespace {

using namespace ip;

/// A letter of credit is booked on its bank's credit line in its own currency, unconverted.
void bookOnCreditLine(Transaction& tx, const Document& credit, int sign)
{
    useCredit(tx, credit[lc.bankno], sign * credit[lc.amount]);
}

/// The lines carry the settlement currency, not the letter's own.
void stampSettlementCurrency(Saving& saving)
{
    for (Row& line : saving.document.lines)
        line.set(lcitem.curtype, saving.document[lc.ocurtype]);
}

} // namespace

DocumentRules letterOfCreditRules()
{
    return {
        .header = &lc_v,
        .lines = &lcitem_v,
        .numbering = serialNumbers(series::lettersOfCredit),
        .closing = ClosingRule{lc.datadate, "開狀日"},
        .sourceTag = lc.dts,
        .stamped = {lc.lcno, lc.datadate, lc.supno},
        .required = {lcitem.pono},
        .complete = stampSettlementCurrency,
        .post = bookOnCreditLine,
    };
}

} // namespace tarvo::payables
