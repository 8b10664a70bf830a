#pragma once

#include "framework/fields/item.h"

namespace tarvo {

/// The commands of the two command bars. Each has its one caption, picture and right.
enum class Command { New, Search, Edit, Delete, Close, Save, Abort, Print, Adjust };

Item commandButton(Command command, Rule action);

/// The Adjust button, which opens the adjustment window of `screen`.
Item adjustButton(const QString& screen);

/// After the bar's own message on a failed save or delete: when a database file is to blame (a full
/// disk, a folder that refuses writing, a database gone or damaged), a stop box naming it and why.
void tellFileFault(const Workstation& ws, const StorageError& failure);

/// A data-entry screen: its bars above, its form, and the help strip below with `more` beside it.
Item withBars(Item bars, Item form, Items more = {});

} // namespace tarvo
