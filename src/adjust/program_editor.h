#pragma once

#include "common/workstation.h"

namespace tarvo::adjust {

/// Edits a program file in a modal editor and returns when the user closes it. A file that does
/// not exist starts empty and is made by the first save.
void modifyProgram(Workstation& ws, const QString& path);

/// A path as the user knows it: within the program folder, "prg\\Scr_ctm.js".
QString shownInFolder(Workstation& ws, const QString& path);

/// Checks a program file's syntax; what is wrong, with its line, or nothing.
std::optional<ScriptError> compileProgram(const QString& path);

} // namespace tarvo::adjust
