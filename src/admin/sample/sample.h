#pragma once

#include "common/workstation.h"

namespace tarvo::admin {

/// Stores the sample company, which the program carries as text, in the workstation's
/// databases and settings: its master data as they stand, its documents keyed on their screens
/// as a clerk keys them, and the pictures that its goods name.
/// Throws Error naming the table or field at fault.
void makeSample(Workstation& ws);

} // namespace tarvo::admin
