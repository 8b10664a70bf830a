#pragma once

#include "platform/tables/database.h"

namespace tarvo {

/// Runs one statement that a maintainer typed, its values bound, in a transaction of its own
/// that is committed when it succeeds. Gives the rows that it yields, each column under its own
/// name: an integer as a number, a real through its text, anything else as text. Throws
/// StorageError with SQLite's reason.
Rows runTyped(Database& db, const Sql& sql);

} // namespace tarvo
