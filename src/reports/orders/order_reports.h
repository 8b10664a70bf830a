#pragma once

#include "framework/output/print_screen.h"

namespace tarvo::reports {

/// The lines of foreign purchase orders, by goods, supplier, order date and delivery state.
PrintScreen orderLinesScreen();
PrintScreen deliveryStateScreen();

} // namespace tarvo::reports
