#pragma once

#include "platform/script/script.h"

class QWidget;

namespace tarvo {

class FormWindow;
class Workstation;

/// Runs prg/Scr_<formSet>.js, if there is one, with the window as `ooKey`. A program that fails is
/// reported, and what it changed until then stays. Gives the script's world, or null.
///
/// A control is a property of the window, and of every control around it, under its own name or
/// its field's, in any letter case. It has Caption, Visible, Enabled, ReadOnly, Value and ToolTipText.
/// The window's AddObject(name, panel) adds one of the library's panels (see libraryPanel()).
std::unique_ptr<Script> runAdjustmentProgram(FormWindow& window, const QString& formSet);

/// The window as the adjustment program sees it.
std::shared_ptr<ScriptObject> scriptObjectOf(FormWindow& window);

/// The same for a page of buttons that is no form, under its object name. Its buttons have
/// Caption, Visible and Enabled.
void runAdjustmentProgram(Workstation& ws, QWidget& page);

} // namespace tarvo
