/*
 * Declares the one call that puts the payables screens and pick lists into a catalogue.
 */
#pragma once

#include "common/catalogue.h"

namespace tarvo::payables {

void addScreens(Catalogue& catalogue);

} // namespace tarvo::payables
