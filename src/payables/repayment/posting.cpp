#include "payables/repayment/posting.h"

#include "common/messages.h"
#include "payables/ledger.h"

namespace tarvo::payables {
namespace {

using namespace ip;

/// A repayment moves the repaid amount of the loan and of the write-off that made it, and gives
/// back the credit line of the bank for loans of L/C write-offs.
void postRepayment(Transaction& tx, const Document& repayment, int sign)
{
    for (const Row& line : repayment.lines) {
        const QString billno = line[bkpitem.billno];
        const Decimal repaid = sign * line[bkpitem.payprice];
        if (line[bkpitem.source] == lcLoan)
            useCredit(tx, repayment[bkpay.bankno], -repaid * line[bkpitem.texrate]);
        tx.add(bkbrow.moneypay, repaid, bkbrow.billno == billno);
        tx.add(lcpay.moneypay, repaid, lcpay.billno == billno);
        tx.add(dapay.moneypay, repaid, dapay.billno == billno);
        tx.add(dppay.moneypay, repaid, dppay.billno == billno);
        // The date of the last repayment is never taken back.
        if (sign > 0) {
            tx.setAll(bkbrow.retdate, repayment[bkpay.retdate], bkbrow.billno == billno);
            tx.setAll(lcpay.retdate, repayment[bkpay.retdate], lcpay.billno == billno);
        }
    }
}

/// A line repays the loan that it names, which must still be there.
void refuseLinesWithoutLoan(const Reader& db, const Settings&, const Document& repayment)
{
    for (const Row& line : repayment.lines)
        if (!db.exists(bkbrow.billno, line[bkpitem.billno]))
            throw Refusal("S此轉貸資料不在檔內(" + line[bkpitem.billno] + ")無法存檔");
}

/// The kind of each loan decides its booking, so it is taken afresh from the loan.
void takeSourceOfLoans(Saving& saving)
{
    for (Row& line : saving.document.lines) {
        const auto loan = saving.tx.find(bkbrow.billno, line[bkpitem.billno]);
        if (!loan)
            throw Refusal("S此轉貸資料不在檔內(" + line[bkpitem.billno] + ")無法存檔");
        line.set(bkpitem.source, (*loan)[bkbrow.source]);
    }
}

} // namespace

DocumentRules repaymentRules()
{
    return {
        .header = &bkpay_v,
        .lines = &bkpitem_v,
        .numbering = serialNumbers(series::repayments),
        .closing = ClosingRule{bkpay.retdate, "還款日期"},
        .stamped = {bkpay.retdate},
        .required = {bkpitem.billno},
        .uniqueInLines = bkpitem.billno,
        .check = refuseLinesWithoutLoan,
        .complete = takeSourceOfLoans,
        .post = postRepayment,
    };
}

} // namespace tarvo::payables
