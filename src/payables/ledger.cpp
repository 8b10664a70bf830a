/*
 * Moves the used credit of banks and stores the transfer loans, inside the caller's transaction. A
 * write-off's save calls loanOf(), fills the row and passes it to storeLoan(); its deletion goes
 * through removeLoan().
 */
#include "payables/ledger.h"

#include "common/messages.h"
#include "platform/values/text.h"

namespace tarvo::payables {

using ip::bkbrow;

void useCredit(Transaction& tx, const QString& bank, const Decimal& amount)
{
    // Rounding comes before the zero test, so 0.4 becomes 0 and writes nothing.
    const Decimal whole = amount.rounded(0);
    if (!isBlank(bank) && !whole.isZero())
        tx.add(st::bkcredit.usepay, whole, st::bkcredit.bankno == bank);
}

bool isWriteOffNumberTaken(const Reader& db, const QString& billno)
{
    return db.exists(ip::lcpay.billno, billno) || db.exists(ip::dapay.billno, billno) ||
           db.exists(ip::dppay.billno, billno) || db.exists(bkbrow.billno, billno);
}

Row loanOf(const Reader& db, const QString& billno)
{
    if (auto stored = db.find(bkbrow.billno, billno))
        return std::move(*stored);
    Row loan{bkbrow};
    loan.set(bkbrow.billno, billno);
    return loan;
}

void storeLoan(Transaction& tx, Row loan)
{
    // Id 0 marks a row that loanOf() has just built; a stored row is updated against its present
    // state in the transaction.
    if (loan.id() == 0)
        tx.insert(std::move(loan));
    else if (const auto before = tx.find(bkbrow, loan.id()))
        tx.update(loan, *before);
}

void removeLoan(Transaction& tx, const QString& billno)
{
    if (tx.exists(ip::bkpitem.billno, billno))
        throw Refusal("S此轉貸已有還款資料,無法刪除");
    tx.removeAll(bkbrow, bkbrow.billno == billno);
}

} // namespace tarvo::payables
