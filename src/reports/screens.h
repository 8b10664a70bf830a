/*
 * Declares the function that enters the report screens into a catalogue.
 */
#pragma once

#include "common/catalogue.h"

namespace tarvo::reports {

void addScreens(Catalogue& catalogue);

} // namespace tarvo::reports
