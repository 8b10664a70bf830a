#include "common/program_paths.h"

#include "common/workstation.h"

#include <QDir>
#include <QRegularExpression>

namespace tarvo {
namespace {

/// The path as the system finds it, links followed, in one letter case; the part that does not
/// exist yet is taken as it is written.
QString canonicalOf(const QString& path)
{
    QString existing = QDir::cleanPath(QFileInfo(path).absoluteFilePath());
    QStringList missing;
    while (!QFileInfo::exists(existing) && QFileInfo(existing).path() != existing) {
        missing.prepend(QFileInfo(existing).fileName());
        existing = QFileInfo(existing).path();
    }
    const QString found = QFileInfo(existing).canonicalFilePath();
    return QDir::cleanPath((found.isEmpty() ? existing : found) + u'/' + missing.join(u'/')).toLower();
}

bool isWithin(const QString& canonicalPath, const QString& folder)
{
    const QString canonicalFolder = canonicalOf(folder);
    return canonicalPath.startsWith(canonicalFolder + u'/');
}

} // namespace

bool hasFolderPart(const QString& name)
{
    static const QRegularExpression folderPart(R"([/\\:]|\.\.)");
    return name.contains(folderPart);
}

bool isBooksFile(const ProgramFolder& folder, const QString& path)
{
    const QString file = canonicalOf(path);
    if (file == canonicalOf(ProgramFolder::settingsFileIn(folder.path())))
        return true;
    for (const DatabaseFile& database : folder.databases())
        if (file.startsWith(canonicalOf(database.path)))
            return true;
    return false;
}

QString writablePath(const Workstation& ws, const QString& given)
{
    const ProgramFolder& folder = ws.folder();
    const QString path = folder.path(given);
    if (isBooksFile(folder, path))
        throw Error("為系統的資料檔");
    const QString file = canonicalOf(path);
    if (!ws.reachesAnyPath() && !isWithin(file, folder.path()) && !isWithin(file, folder.temporaryFolder()))
        throw Error("不在程式目錄或暫存目錄內");
    return path;
}

} // namespace tarvo
