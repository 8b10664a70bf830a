#include "admin/screens.h"

namespace tarvo::admin {

void addScreens(Catalogue&) {}

} // namespace tarvo::admin
