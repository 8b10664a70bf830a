#pragma once

#include "platform/tables/database.h"

namespace tarvo {

/// Writes what was done to a table's rows in memory since they were read as `before`: it removes
/// the rows that are gone, writes the changed fields of the others, and adds the new ones. Other
/// rows and fields keep what is stored, and so do all running figures; a new row's start at 0.
/// New rows get their identities.
void writeChanges(Transaction& tx, Rows& rows, const Rows& before);

/// Gives the running figures of `row` the values of `stored`, or 0 when it has no stored version.
void keepRunningFigures(Row& row, const Row* stored);

} // namespace tarvo
