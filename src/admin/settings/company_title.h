#pragma once

#include "common/catalogue.h"

namespace tarvo::admin {

/// The company's heading lines, kept in the settings file.
void settitle(Workstation& ws, const Opening& opening);

/// The program, its version and the company that it runs for.
void versview(Workstation& ws, const Opening& opening);

} // namespace tarvo::admin
