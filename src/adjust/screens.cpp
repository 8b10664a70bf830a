#include "adjust/screens.h"

namespace tarvo::adjust {

void addScreens(Catalogue&) {}

} // namespace tarvo::adjust
