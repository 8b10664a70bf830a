#pragma once

#include "platform/tables/row.h"

/// A user's rights rows, one for each menu function, as the users screen keeps them.
namespace tarvo::admin {

/// The function list `menuitem`: one row for each menu function that rights apply to, in menu order.
Rows menuitem();

/// The rights list of a new user: every function, with every right.
void fillRights(Rows& rights);

/// Whether the list lacks a function of the function list, or names one otherwise.
bool needsRebuilding(const Rows& rights);

/// Every function anew, each with the rights of the first stored row of its name, or all rights.
void rebuildRights(Rows& rights, const Rows& stored);

/// The ten flags of a rights row as its rights string.
QString rightsString(const Row& row);

/// Unticking "may open" clears the row; ticking it on a cleared row ticks it whole.
void followOpenRight(Row& row);

} // namespace tarvo::admin
