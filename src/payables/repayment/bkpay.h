#pragma once

#include "framework/forms/query_dialog.h"

namespace tarvo::payables {

/// Repayments of transfer loans to a bank.
RecordScreen repaymentScreen();
PickList loanPickList();
PickList repaymentPickList();

} // namespace tarvo::payables
