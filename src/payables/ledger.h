#pragma once

#include "common/document.h"

/// The running figures that payables move: the used amount of credit lines and the transfer loans.
/// Plain functions over a transaction, without windows.
namespace tarvo::payables {

inline constexpr auto lcLoan = "L/C轉貸";
inline constexpr auto daLoan = "D/A轉貸";
inline constexpr auto dpLoan = "D/P轉貸";

/// Adds `amount`, rounded to whole units first, to the used amount of the credit line of `bank`.
/// A blank bank, or one that has no credit line, books nothing.
void useCredit(Transaction& tx, const QString& bank, const Decimal& amount);

/// Whether a write-off or a loan already holds this number. The L/C, D/A and D/P write-offs share
/// their loans' numbers, so a number is taken when any of them holds it.
bool isWriteOffNumberTaken(const Reader& db, const QString& billno);

/// The loan of a write-off, as the write-off's save writes it: the stored row with its other
/// fields, or a new one. Its repaid amount is never written here.
Row loanOf(const Reader& db, const QString& billno);

/// Stores the loan that loanOf() gave and the caller filled.
void storeLoan(Transaction& tx, Row loan);

/// Removes a deleted write-off's loan; refused while a repayment names it, for the repaid part
/// would be released twice.
void removeLoan(Transaction& tx, const QString& billno);

} // namespace tarvo::payables
