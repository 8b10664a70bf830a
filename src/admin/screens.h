/*
 * Declares the one call that enters the administration screens and lists.
 */
#pragma once

#include "common/catalogue.h"

namespace tarvo::admin {

void addScreens(Catalogue& catalogue);

} // namespace tarvo::admin
