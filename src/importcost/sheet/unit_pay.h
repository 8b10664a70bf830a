#pragma once

#include "framework/fields/item.h"

namespace tarvo::importcost {

/// Right click on a line's charges (B): sets them from a share of the shipment's costs, through
/// the allocation-rate dialog `getunitpay`.
void askAllocation(Entry& e);

} // namespace tarvo::importcost
