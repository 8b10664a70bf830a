#pragma once

#include "common/catalogue.h"

namespace tarvo {

/// Opens the messages, the settings, the masks and the look-ups to scripts and layouts.
void addSharedProcedures(Catalogue& catalogue);

} // namespace tarvo
