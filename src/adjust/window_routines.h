#pragma once

#include "common/catalogue.h"

namespace tarvo::adjust {

/// The shared procedures that look at the open screens: isnullobj, isSenabled, tool_menu_model
/// and appendkey.
void addWindowRoutines(Catalogue& catalogue);

} // namespace tarvo::adjust
