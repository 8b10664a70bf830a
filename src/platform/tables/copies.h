#pragma once

#include "platform/tables/database.h"

/// Whole databases copied without copying a live file: through SQLite's backup interface, or
/// row by row inside one transaction.
namespace tarvo {

/// Writes one consistent copy of each file that `source` has attached, in attach order, to the
/// path beside it in `paths`, replacing what is there. Throws StorageError naming the file.
void backUp(const Reader& source, const QStringList& paths);

/// Whether each table of the databases is sound; throws StorageError naming the file that is not.
/// `watcher`, if given, is told of the waits for other workstations.
void checkSound(const std::vector<DatabaseFile>& files, WaitWatcher* watcher = nullptr);

/// A database to copy rows from, and whether it holds the table.
struct RowSource {
    const DatabaseDefinition* definition;
    QString path;
};

/// In one transaction: empties every table of `into` when `replaces`, then appends to each the
/// rows of the table of the same name in the file of `from` that matches its database, with
/// columns matched by name. A column that the source lacks is left blank, one that the target
/// lacks is dropped, and a row whose unique key is already there is dropped when
/// `dropsDuplicates`, and fails the whole copy otherwise. Rows keep their
/// stored order. A failure or a kill leaves `into` as it was. Gives the number of rows stored.
/// Throws StorageError naming the file at fault.
int copyRows(Database& into, const std::vector<RowSource>& from, bool replaces, bool dropsDuplicates = true);

} // namespace tarvo
