#pragma once

#include "common/catalogue.h"

namespace tarvo {

/// The screens, pick lists and routines of the whole system.
Catalogue wholeCatalogue();

} // namespace tarvo
