/*
 * Declares the one call that enters this namespace's screens.
 */
#pragma once

#include "common/catalogue.h"

namespace tarvo::adjust {

void addScreens(Catalogue& catalogue);

} // namespace tarvo::adjust
