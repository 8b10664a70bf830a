#pragma once

#include "framework/fields/entry.h"

namespace tarvo::purchasing {

/// Fills the current receiving line from the order line chosen in its order cell.
void takeOrderLine(Entry& e, const Row& chosen);

/// "整批採購": appends the open order lines of the receiving's supplier that the user ticks.
void pickOpenOrderLines(Entry& e);

} // namespace tarvo::purchasing
