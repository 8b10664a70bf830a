#pragma once

#include "platform/paper/printout.h"

namespace tarvo {

class Workstation;

/// The plain preview, and the previewer, which also writes files and opens saved ones. Both
/// return when they are closed.
void preview(Workstation& ws, paper::Printout printout, bool mayPrint = true);
void qvpreview(Workstation& ws, paper::Printout printout, bool mayPrint = true);

} // namespace tarvo
