#pragma once

#include "framework/forms/master_query.h"
#include "framework/output/print_screen.h"

namespace tarvo::masterdata {

RecordScreen customerScreen();
PickList customerPickList();
MasterQuery customerQuery();
BrowseList customerBrowseList();
PrintScreen customerPrintScreen();

/// The dealer grade is 0 to 5 where goods carry dealer prices, and always 0 where they do not.
/// Gives the message that a grade out of bounds deserves, or nothing for a good one.
std::optional<QString> dealerGradeFault(const Settings& settings, const Decimal& grade);

} // namespace tarvo::masterdata
