#pragma once

#include "common/catalogue.h"

namespace tarvo::admin {

/// Packs, re-indexes and re-creates the three databases, and runs typed commands.
void autondx(Workstation& ws, const Opening& opening);

} // namespace tarvo::admin
