#include "platform/values/files.h"

#include "platform/values/error.h"

#include <QDir>
#include <QSaveFile>

namespace tarvo {
namespace {

QString matchCase(const QString& path)
{
    const QFileInfo file(path);
    if (file.exists() || file.isRoot() || file.fileName().isEmpty())
        return path;
    const QDir parent(matchCase(file.path()));
    for (const QString& name : parent.entryList(QDir::AllEntries | QDir::NoDotAndDotDot, QDir::NoSort))
        if (name.compare(file.fileName(), Qt::CaseInsensitive) == 0)
            return parent.filePath(name);
    return parent.filePath(file.fileName());
}

} // namespace

QString resolvePath(const QString& folder, const QString& path)
{
    return matchCase(QDir::cleanPath(QDir(folder).absoluteFilePath(path.trimmed().replace(u'\\', u'/'))));
}

QString shownPath(const QString& path)
{
    return QDir::toNativeSeparators(path);
}

QByteArray readFile(const QString& path)
{
    QFile file(path);
    const QByteArray content = file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    if (file.error() != QFile::NoError)
        throw Error("無法讀取檔案" + shownPath(path));
    return content;
}

void writeFile(const QString& path, const QByteArray& content)
{
    QSaveFile file(path);
    // The system's words say whether the disk is full or the folder refuses writing.
    const auto failure = [&] {
        return Error(QString("無法寫入檔案%1:%2").arg(shownPath(path), file.errorString()));
    };
    // Unbuffered, a short write shows here; buffered, commit() may put a cut file in place. A write
    // that stops short is tried on, so that the system says why it stops.
    const auto writesWhole = [&] {
        for (qint64 written = 0, step = 0; written < content.size(); written += step)
            if ((step = file.write(content.constData() + written, content.size() - written)) <= 0)
                return false;
        return true;
    };
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered) || !writesWhole()) {
        const Error refused = failure();
        file.cancelWriting();
        throw refused;
    }
    if (!file.commit())
        throw failure();
}

QString writingRefusal(const QString& path)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return file.errorString();
    file.cancelWriting();
    return {};
}

void makeFolder(const QString& path)
{
    if (!QDir().mkpath(path))
        throw Error("無法建立目錄" + shownPath(path));
}

} // namespace tarvo
