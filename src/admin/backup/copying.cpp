#include "admin/backup/copying.h"

#include "platform/tables/copies.h"
#include "platform/values/files.h"
#include "schema/tables.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <filesystem>

namespace tarvo::admin {
namespace {

constexpr auto settingsFileName = "sysinit.ovl";
constexpr auto newSuffix = ".new";

std::filesystem::path native(const QString& path)
{
    return std::filesystem::path(path.toStdU16String());
}

/// Renames over the file that is there, which the journal of a former copy must not outlive.
void replace(const QString& from, const QString& to)
{
    QFile::remove(to + "-journal");
    std::error_code failure;
    std::filesystem::rename(native(from), native(to), failure);
    if (failure)
        throw StorageError("無法取代檔案" + shownPath(to));
}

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

std::vector<DatabaseFile> databasesIn(const QString& folder)
{
    std::vector<DatabaseFile> files;
    for (const DatabaseDefinition* definition : databaseDefinitions)
        files.push_back({definition, QDir(folder).filePath(definition->fileName())});
    return files;
}

void backUpDatabases(const std::vector<DatabaseFile>& from, const QString& folder,
                     const QString& settingsFile, WaitWatcher* watcher)
{
    QStringList copies;
    for (const DatabaseFile& file : from)
        copies += QDir(folder).filePath(file.definition->fileName()) + newSuffix;
    try {
        const Database source(from, watcher);
        backUp(source, copies);
        for (const QString& copy : copies)
            replace(copy, copy.chopped(int(strlen(newSuffix))));
    } catch (...) {
        for (const QString& copy : copies)
            QFile::remove(copy);
        throw;
    }
    if (QFile::exists(settingsFile))
        writeFile(QDir(folder).filePath(settingsFileName), readFile(settingsFile));
}

void restoreDatabases(const QString& folder, const std::vector<DatabaseFile>& into,
                      const QString& settingsFile, WaitWatcher* watcher)
{
    std::vector<DatabaseFile> backups;
    std::vector<RowSource> sources;
    for (const DatabaseFile& file : into) {
        backups.push_back({file.definition, resolvePath(folder, file.definition->fileName())});
        sources.push_back({file.definition, backups.back().path});
    }
    checkSound(backups, watcher);

    // Sound databases take the rows in one transaction, so that a kill leaves the old or the new;
    // missing or damaged ones hold nothing to keep and are replaced whole.
    if (isSound(into, watcher)) {
        Database target(into, watcher);
        copyRows(target, sources, true);
    } else {
        backUpDatabases(backups, QFileInfo(into.front().path).path(), {}, watcher);
    }

    const QString storedSettings = resolvePath(folder, settingsFileName);
    if (QFile::exists(storedSettings))
        writeFile(settingsFile, readFile(storedSettings));
    // A target that is the program folder holds the settings file itself, which stays.
    const QString copied = QDir(QFileInfo(into.front().path).path()).filePath(settingsFileName);
    if (QFileInfo(copied).canonicalFilePath() != QFileInfo(settingsFile).canonicalFilePath())
        QFile::remove(copied);
}

bool isSameFolder(const QString& one, const QString& other)
{
    return QFileInfo(one).canonicalFilePath() == QFileInfo(other).canonicalFilePath();
}

} // namespace tarvo::admin
