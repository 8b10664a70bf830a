/*
 * Copies a set of databases into a folder and brings it back, so that a failure leaves the former
 * set standing. A backup writes complete new copies beside the old files and then swaps them in
 * together. A restore checks the backup first, then either copies rows into sound targets or runs
 * the backup in the opposite direction. Both clear what a killed run left behind before they
 * begin, and handle the settings file last.
 */
#include "admin/backup/copying.h"

#include "platform/tables/copies.h"
#include "platform/tables/replacement.h"
#include "platform/tables/use_lock.h"
#include "platform/values/files.h"
#include "schema/tables.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace tarvo::admin {
namespace {

constexpr auto settingsFileName = "sysinit.ovl";

// A missing file counts as unsound without being opened. Only StorageError means damage; other
// exceptions pass through.
bool isSound(const std::vector<DatabaseFile>& files, WaitWatcher* watcher)
{
    if (!std::ranges::all_of(files, [](const DatabaseFile& file) { return QFile::exists(file.path); }))
        return false;
    try {
        checkSound(files, watcher);
        return true;
    } catch (const StorageError&) {
        return false;
    }
}

} // namespace

void putBackLeftCopies(const QStringList& places)
{
    if (!hasLeftCopies(places))
        return;
    // Another workstation might be writing the copies: a backup into the same folder.
    std::vector<UseLock> locks;
    // The locks of all places are gathered before anything is cleared and stay in the vector until
    // the function ends, so no other workstation can start writing a copy in between.
    for (const QString& place : places) {
        locks.emplace_back(place);
        if (!locks.back().tryExclusive())
            throw StorageError("資料庫" + shownPath(place) + "正由其他工作站維護中,請稍後再試");
    }
    clearLeftCopies(places);
}

std::vector<DatabaseFile> databasesIn(const QString& folder)
{
    std::vector<DatabaseFile> files;
    for (const DatabaseDefinition* definition : databaseDefinitions)
        files.push_back({definition, QDir(folder).filePath(definition->fileName())});
    return files;
}

void backUpDatabases(const std::vector<DatabaseFile>& from, const QString& folder,
                     const QString& settingsFile, WaitWatcher* watcher, const Rename& rename)
{
    QStringList places;
    for (const DatabaseFile& file : from)
        places += QDir(folder).filePath(file.definition->fileName());
    putBackLeftCopies(places);
    std::vector<FileReplacement> copies;
    QStringList paths;
    for (const QString& place : places) {
        copies.push_back({newCopyOf(place), place});
        paths += copies.back().from;
    }
    // The former backup is still untouched here, so a failure only has to remove the unfinished
    // new copies.
    try {
        const Database source(from, watcher);
        backUp(source, paths);
    } catch (...) {
        for (const QString& copy : paths)
            QFile::remove(copy);
        throw;
    }
    // The settings follow the swap: if it throws, the old settings file stays with the old
    // databases.
    replaceTogether(copies, rename);
    if (QFile::exists(settingsFile))
        writeFile(QDir(folder).filePath(settingsFileName), readFile(settingsFile));
}

void restoreDatabases(const QString& folder, const std::vector<DatabaseFile>& into,
                      const QString& settingsFile, WaitWatcher* watcher, const Rename& rename)
{
    std::vector<DatabaseFile> backups;
    std::vector<RowSource> sources;
    QStringList backedUp;
    for (const DatabaseFile& file : into) {
        backups.push_back({file.definition, resolvePath(folder, file.definition->fileName())});
        sources.push_back({file.definition, backups.back().path});
        backedUp += backups.back().path;
    }
    putBackLeftCopies(backedUp);
    // Throws before any file of `into` is touched, so a damaged backup cannot cost the current
    // data.
    checkSound(backups, watcher);
    QStringList places;
    for (const DatabaseFile& file : into)
        places += file.path;
    clearLeftCopies(places);

    // Sound databases take the rows in one transaction, so that a kill leaves the old or the new;
    // missing or damaged ones hold nothing to keep and are replaced whole.
    if (isSound(into, watcher)) {
        Database target(into, watcher);
        copyRows(target, sources, true);
    } else {
        backUpDatabases(backups, QFileInfo(into.front().path).path(), {}, watcher, rename);
    }

    const QString storedSettings = resolvePath(folder, settingsFileName);
    if (QFile::exists(storedSettings))
        writeFile(settingsFile, readFile(storedSettings));
    // A target that is the program folder holds the settings file itself, which stays.
    const QString copied = QDir(QFileInfo(into.front().path).path()).filePath(settingsFileName);
    // With databases in "D:\APP\DATA" and settings in "D:\APP", a settings file inside DATA is
    // removed; were both in "D:\APP", the paths would match and it would stay.
    if (QFileInfo(copied).canonicalFilePath() != QFileInfo(settingsFile).canonicalFilePath())
        QFile::remove(copied);
}

bool isSameFolder(const QString& one, const QString& other)
{
    return QFileInfo(one).canonicalFilePath() == QFileInfo(other).canonicalFilePath();
}

} // namespace tarvo::admin
