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

/// Writes through to the file beside the target, each write whole or not at all.
class OutputFile::Device : public QIODevice {
public:
    explicit Device(const QString& path) : path_(path), file_(path)
    {
        // Unbuffered, a short write shows at once; buffered, a failed flush could go unnoticed.
        if (!file_.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
            throw failure(file_.errorString());
        open(QIODevice::WriteOnly | QIODevice::Unbuffered);
    }

    bool isSequential() const override { return true; }

    void commit()
    {
        if (!cause_.isEmpty())
            throw failure(cause_);
        if (!file_.commit())
            throw failure(file_.errorString());
    }

    [[noreturn]] void abandon(const QString& cause)
    {
        file_.cancelWriting();
        throw failure(cause_.isEmpty() ? cause : cause_);
    }

protected:
    qint64 readData(char*, qint64) override { return -1; }

    qint64 writeData(const char* data, qint64 length) override
    {
        if (!cause_.isEmpty())
            return -1;
        // A write that stops short is tried on, so that the system says why it stops.
        for (qint64 written = 0, step = 0; written < length; written += step)
            if ((step = file_.write(data + written, length - written)) <= 0) {
                cause_ = file_.errorString().isEmpty() ? QString("寫入中斷") : file_.errorString();
                file_.cancelWriting();
                return -1;
            }
        return length;
    }

private:
    Error failure(const QString& cause) const
    {
        return Error(QString("無法寫入檔案%1:%2").arg(shownPath(path_), cause));
    }

    QString path_;
    QSaveFile file_;
    QString cause_; ///< Of the first write that failed; empty while all went in.
};

OutputFile::OutputFile(const QString& path) : device_(std::make_unique<Device>(path)) {}

OutputFile::~OutputFile() = default;

QIODevice& OutputFile::device()
{
    return *device_;
}

void OutputFile::commit()
{
    device_->commit();
}

void OutputFile::abandon(const QString& cause)
{
    device_->abandon(cause);
}

void writeFile(const QString& path, const QByteArray& content)
{
    OutputFile file(path);
    file.device().write(content);
    file.commit();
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
