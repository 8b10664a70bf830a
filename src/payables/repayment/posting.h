#pragma once

#include "common/document.h"

namespace tarvo::payables {

/// Repayments: each line moves the repaid amount of its loan and of the write-off that made the
/// loan, and a loan of an L/C write-off gives back the used amount of the repayment's bank.
DocumentRules repaymentRules();

} // namespace tarvo::payables
