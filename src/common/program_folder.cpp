#include "common/program_folder.h"

#include "platform/values/files.h"
#include "schema/tables.h"

#include <QDir>
#include <QRandomGenerator>
#include <QRegularExpression>

namespace tarvo {

ProgramFolder::ProgramFolder(const QString& root, const Settings& settings)
    : root_(QDir(root).absolutePath()), temporaryFolder_(path(settings.temporaryFolder()))
{
    // A path this short names no list of folders, and the usual list takes its place.
    constexpr int longestIgnoredPath = 11;
    searchPath_ = {"."};
    if (const QString own = settings.title("_xsyspath"); own.size() > longestIgnoredPath)
        searchPath_ += own.split(QRegularExpression("[;,]"), Qt::SkipEmptyParts);
    else
        searchPath_ += {"data", "jpg", "prg", "rpt", "upt", "lib"};
    if (settings.isLinked() && !settings.text(option::inventoryPath).isEmpty()) {
        linkedFolder_ = path(settings.text(option::inventoryPath));
        searchPath_ += linkedFolder_;
    }
}

QString ProgramFolder::settingsFileIn(const QString& root)
{
    return resolvePath(root, "sysinit.ovl");
}

QString ProgramFolder::path(const QString& relative) const
{
    return resolvePath(root_, relative);
}

std::optional<QString> ProgramFolder::find(const QString& name) const
{
    for (const QString& folder : searchPath_)
        if (const QString candidate = resolvePath(path(folder), name); QFileInfo(candidate).isFile())
            return candidate;
    return std::nullopt;
}

std::vector<DatabaseFile> ProgramFolder::databases() const
{
    std::vector<DatabaseFile> files;
    for (const DatabaseDefinition* definition : databaseDefinitions) {
        const QString local = path("data/" + definition->fileName());
        const bool isLinked =
            !linkedFolder_.isEmpty() && definition != &ip::definition && !QFile::exists(local);
        files.push_back({definition, isLinked ? resolvePath(linkedFolder_, definition->fileName()) : local});
    }
    return files;
}

void ProgramFolder::prepare() const
{
    makeFolder(temporaryFolder_);
    for (const char* folder : {"data", "upd", "bak", "jpg", "prg", "rpt", "smp"})
        makeFolder(path(folder));
    for (const QString folder : {"rpt", "prg", "smp"}) {
        const QStringList present = QDir(path(folder)).entryList(QDir::Files);
        for (const QFileInfo& supplied : QDir(":/" + folder).entryInfoList(QDir::Files))
            if (!present.contains(supplied.fileName(), Qt::CaseInsensitive))
                writeFile(path(folder) + '/' + supplied.fileName(), readFile(supplied.filePath()));
    }
}

QString ProgramFolder::tempfile()
{
    makeFolder(temporaryFolder_);
    return *issued_.insert(temporaryFolder_ + '/' + temporaryName());
}

void ProgramFolder::erasetemp(const QString& name)
{
    const QString issued = resolvePath(temporaryFolder_, name);
    if (!issued_.contains(issued))
        return;
    const QString stem = QFileInfo(issued).fileName();
    QDir folder(temporaryFolder_);
    for (const QString& file : folder.entryList({stem, stem + ".*"}, QDir::Files))
        folder.remove(file);
}

QString temporaryName()
{
    constexpr quint64 nineDigitsInBase36 = 101'559'956'668'416;
    return u'_' + QString::number(QRandomGenerator::system()->bounded(nineDigitsInBase36), 36)
                      .rightJustified(9, u'0');
}

} // namespace tarvo
