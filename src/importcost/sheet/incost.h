#pragma once

#include "framework/forms/record_screen.h"

namespace tarvo::importcost {

/// The import-cost sheet of one small bill of lading.
RecordScreen importCostScreen();

} // namespace tarvo::importcost
