#include "payables/screens.h"

namespace tarvo::payables {

void addScreens(Catalogue&) {}

} // namespace tarvo::payables
