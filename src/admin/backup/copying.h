#pragma once

#include "platform/tables/connection.h"
#include "platform/tables/replacement.h"

namespace tarvo::admin {

/// The databases that a folder holds or is to hold, in attach order.
std::vector<DatabaseFile> databasesIn(const QString& folder);

/// Puts back what a replacement that was killed left beside `places`, so that they hold one
/// generation, under exclusive use of their databases; takes nothing when nothing is left there.
/// For folders that this workstation does not use. Throws StorageError naming the file that
/// cannot be put back, or the database that another workstation uses.
void putBackLeftCopies(const QStringList& places);

/// Copies the databases `from`, as they stand at one moment, and the settings file into
/// `folder`. The former copy there is replaced, all its databases as one, only when the new one
/// is complete, and copies that a killed backup left there are cleared first; no other file of
/// the folder is touched. Throws StorageError naming the file at fault. Waits for other
/// workstations' locks, telling `watcher` if given. `rename` moves one file into its place.
void backUpDatabases(const std::vector<DatabaseFile>& from, const QString& folder,
                     const QString& settingsFile, WaitWatcher* watcher = nullptr,
                     const Rename& rename = renameFile);

/// Puts the databases that backup folder `folder` holds in place of `into`, all of them or, on a
/// failure or a kill, none; the settings file comes back to `settingsFile` when the folder holds
/// one. What a killed backup left in `folder` is put back first, then the backup is checked, and
/// copies that a killed restore left are cleared. Throws
/// StorageError naming the file at fault. Waits for other workstations' locks, telling `watcher`
/// if given. `rename` moves one file into its place.
void restoreDatabases(const QString& folder, const std::vector<DatabaseFile>& into,
                      const QString& settingsFile, WaitWatcher* watcher = nullptr,
                      const Rename& rename = renameFile);

/// Whether two paths name one folder.
bool isSameFolder(const QString& one, const QString& other);

} // namespace tarvo::admin
