/*
 * Offers one call that enters the purchasing screens in a catalogue.
 */
#pragma once

#include "common/catalogue.h"

namespace tarvo::purchasing {

void addScreens(Catalogue& catalogue);

} // namespace tarvo::purchasing
