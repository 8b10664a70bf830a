#pragma once

#include "common/workstation.h"

namespace tarvo::admin {

/// Runs a maintenance command: JavaScript with the shared procedures in scope, and
/// `sql(text, ...values)`, which runs one statement with its values bound and gives the rows it
/// yields, and `open(screen)`, which opens the screen once the command has ended and returns
/// when it has closed. `table` names the table in hand, if any. Throws Error with the reason when it fails.
ScriptValue runCommand(Workstation& ws, const QString& command, const QString& table = {});

} // namespace tarvo::admin
