#include "reports/screens.h"

namespace tarvo::reports {

void addScreens(Catalogue&) {}

} // namespace tarvo::reports
