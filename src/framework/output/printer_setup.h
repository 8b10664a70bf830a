#pragma once

#include "common/workstation.h"

namespace tarvo {

/// Qt's page set-up and printer dialogs. What is confirmed holds for the rest of the run.
void setUpPage(Workstation& ws);
void choosePrinter(Workstation& ws);

/// The page set-up whose answers are only recorded: it gives `csResult`, rows of `src`, `name` and
/// `value`, or nothing when cancelled.
std::optional<Rows> setprinter(Workstation& ws);

/// Copies the current printer's paper, tray and copies into those settings that a layout stores.
void set92pzno(Workstation& ws, const QString& layoutFile);

/// Adds the screen `allrptset`, and the routines for printers, mail and shortcuts.
void addOutputServices(Catalogue& catalogue);

} // namespace tarvo
