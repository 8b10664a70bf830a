#include "importcost/screens.h"

namespace tarvo::importcost {

void addScreens(Catalogue&) {}

} // namespace tarvo::importcost
