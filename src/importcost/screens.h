/*
 * Declares the call that registers the import cost screens in a catalogue.
 */
#pragma once

#include "common/catalogue.h"

namespace tarvo::importcost {

void addScreens(Catalogue& catalogue);

} // namespace tarvo::importcost
