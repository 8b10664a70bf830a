#pragma once

#include "common/catalogue.h"

namespace tarvo::adjust {

/// The adjustment windows `scr_<screen>` of the data-entry screens and of the print and label
/// screens, and `scr_stdadj`, which serves a screen without one of its own.
void addAdjustmentWindows(Catalogue& catalogue);

} // namespace tarvo::adjust
