#pragma once

#include "framework/forms/record_screen.h"
#include "framework/output/print_screen.h"

namespace tarvo::masterdata {

RecordScreen bomScreen();
PickList bomPickList();

/// The bill's total cost: each line's quantity times its unit cost, to 4 places.
Decimal totalCost(const Rows& lines);

/// The bill of `product`, with or without its costs.
PrintScreen bomPrintScreen(const QString& product);

} // namespace tarvo::masterdata
