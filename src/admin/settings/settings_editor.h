#pragma once

#include "common/catalogue.h"

namespace tarvo::admin {

/// The options of the two settings strings, the temporary folder, the form colour and the
/// document counters.
void setmark(Workstation& ws, const Opening& opening);

} // namespace tarvo::admin
