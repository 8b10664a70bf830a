#pragma once

#include "framework/forms/query_dialog.h"

namespace tarvo::payables {

/// Repayments of transfer loans to a bank.
RecordScreen repaymentScreen();
PickList loanPickList();
PickList repaymentPickList();

/// What "..." does once its dates are given: replaces the lines by the loans of the
/// repayment's bank that fall due between them.
void loadLoansDue(Entry& e, Date from, Date to);

} // namespace tarvo::payables
