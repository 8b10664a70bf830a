#pragma once

#include "common/catalogue.h"

namespace tarvo::admin {

/// The maintenance console, which runs in place of the system while the marker file stands in
/// the program folder: it edits the settings and runs typed commands. It needs no login.
void qvtool(Workstation& ws, const Opening& opening);

} // namespace tarvo::admin
