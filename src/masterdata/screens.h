/*
 * Declares the single entry point through which master data joins a catalogue.
 */
#pragma once

#include "common/catalogue.h"

namespace tarvo::masterdata {

void addScreens(Catalogue& catalogue);

} // namespace tarvo::masterdata
