#pragma once

#include "common/catalogue.h"

namespace tarvo::admin {

/// Copies the data folder and the settings file into a backup folder.
void pbackup(Workstation& ws, const Opening& opening);

/// Puts a backup back in place of the data folder.
void preduce(Workstation& ws, const Opening& opening);

} // namespace tarvo::admin
