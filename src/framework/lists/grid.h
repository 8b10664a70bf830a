#pragma once

#include "framework/fields/item.h"

namespace tarvo {

/// The grid in which the window's lines are edited. While adding or editing, going below the last
/// line adds one, and three buttons insert, delete and copy a line. Its own onEnter and onLeave
/// rules fire when the user comes into the grid and goes out of it.
Item grid(Items columns);

} // namespace tarvo
