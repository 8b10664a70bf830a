#pragma once

#include "common/catalogue.h"

namespace tarvo::admin {

/// The tree of place names that address input walks: counties, districts, roads.
void addredit(Workstation& ws, const Opening& opening);

} // namespace tarvo::admin
