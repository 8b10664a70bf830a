#include "adjust/screens.h"

#include "adjust/adjustment_window.h"

namespace tarvo::adjust {

void addScreens(Catalogue& catalogue)
{
    addAdjustmentWindows(catalogue);
}

} // namespace tarvo::adjust
