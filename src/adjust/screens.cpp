/*
 * Registers the adjustment windows, then the shared window routines, in the caller's catalogue.
 */
#include "adjust/screens.h"

#include "adjust/adjustment_window.h"
#include "adjust/window_routines.h"

namespace tarvo::adjust {

void addScreens(Catalogue& catalogue)
{
    addAdjustmentWindows(catalogue);
    addWindowRoutines(catalogue);
}

} // namespace tarvo::adjust
