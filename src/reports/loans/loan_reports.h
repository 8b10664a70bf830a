#pragma once

#include "framework/output/print_screen.h"

namespace tarvo::reports {

/// Bank repayments with the loans they repaid.
PrintScreen repaymentsScreen();

/// Transfer loans falling due in a period.
PrintScreen loansDueScreen();

/// The import cost of the goods lines of the landed-cost sheets.
PrintScreen importCostScreen();

} // namespace tarvo::reports
