#pragma once

#include "framework/output/print_screen.h"

namespace tarvo::masterdata {

/// Labels for mail to customers and suppliers, and labels for goods, with a count for each.
PrintScreen customerLabelScreen();
PrintScreen supplierLabelScreen();
PrintScreen goodsLabelScreen();

} // namespace tarvo::masterdata
