/*
 * Resolves typed paths, reads files whole and writes them through a QSaveFile, so that the target
 * is replaced only by a successful commit(). OutputFile hands out a device that remembers its
 * first failed write; the results of single writes may be ignored, because commit() and abandon()
 * throw that cause. writingCause() turns the errno of a failed call into words for the user.
 */
#include "platform/values/files.h"

#include "platform/values/error.h"

#include <QDir>
#include <QSaveFile>
#include <QStorageInfo>

#include <cerrno>

namespace tarvo {
namespace {

QString matchCase(const QString& path)
{
    const QFileInfo file(path);
    // The recursion ends at a path that exists, at the root or at one without a file name.
    if (file.exists() || file.isRoot() || file.fileName().isEmpty())
        return path;
    const QDir parent(matchCase(file.path()));
    for (const QString& name : parent.entryList(QDir::AllEntries | QDir::NoDotAndDotDot, QDir::NoSort))
        if (name.compare(file.fileName(), Qt::CaseInsensitive) == 0)
            return parent.filePath(name);
    // Without a match the name stays as asked, so a file yet to be made still gets its path, under
    // a parent whose case was matched.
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
    // A failed open() sets error() as a failed read does, so one check covers both, and an empty
    // file passes.
    if (file.error() != QFile::NoError)
        throw Error("無法讀取檔案" + shownPath(path));
    return content;
}

FileWriteError::FileWriteError(const QString& path, const QString& cause)
    : Error(QString("無法寫入檔案%1:%2").arg(shownPath(path), cause)), cause(cause)
{
}

/// Writes through to the file beside the target, each write whole or not at all.
class OutputFile::Device : public QIODevice {
public:
    explicit Device(const QString& path) : path_(path), file_(path)
    {
        // Unbuffered, a short write shows at once; buffered, a failed flush could go unnoticed.
        errno = 0;
        if (!file_.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
            throw failure(writingCause(path_, lastSystemError()));
        open(QIODevice::WriteOnly | QIODevice::Unbuffered);
    }

    bool isSequential() const override { return true; }

    void commit()
    {
        // Once a write has failed the content is incomplete, so its cause is thrown and the target
        // stays as it was.
        if (!cause_.isEmpty())
            throw failure(cause_);
        errno = 0;
        if (!file_.commit())
            throw failure(writingCause(path_, lastSystemError()));
    }

    [[noreturn]] void abandon(const QString& cause)
    {
        file_.cancelWriting();
        // An earlier write failure outranks the caller's cause, being what went wrong first.
        throw failure(cause_.isEmpty() ? cause : cause_);
    }

protected:
    qint64 readData(char*, qint64) override { return -1; }

    qint64 writeData(const char* data, qint64 length) override
    {
        if (!cause_.isEmpty())
            return -1;
        // A write that stops short is tried on, so that the system says why it stops.
        for (qint64 written = 0, step = 0; written < length; written += step) {
            // Cleared before each try, so that a code left by an earlier call is not taken for
            // this one's.
            errno = 0;
            // A step of 0 counts as failure, or the loop might never end; a short positive step
            // only moves it on.
            if ((step = file_.write(data + written, length - written)) <= 0) {
                cause_ = writingCause(path_, lastSystemError());
                file_.cancelWriting();
                return -1;
            }
        }
        return length;
    }

private:
    FileWriteError failure(const QString& cause) const { return FileWriteError(path_, cause); }

    QString path_;
    QSaveFile file_;
    QString cause_; ///< Of the first write that failed; empty while all went in.
};

OutputFile::OutputFile(const QString& path) : device_(std::make_unique<Device>(path)) {}

// Defined here because unique_ptr needs Device complete to destroy it. Without a commit(),
// QSaveFile discards what was written.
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

QString writingCause(const QString& path, std::error_code code)
{
    // The portable condition lets system-specific codes match the std::errc names.
    const std::error_condition cause = code.default_error_condition();
    if (cause == std::errc::no_space_on_device)
        return "裝置上已無空間";
    if (cause == std::errc::file_too_large)
        return "檔案超過系統允許的大小";
    if (cause == std::errc::permission_denied || cause == std::errc::operation_not_permitted)
        return "沒有存取權限";
    if (cause == std::errc::read_only_file_system)
        return "裝置為唯讀,無法寫入";
    if (cause == std::errc::no_such_file_or_directory || cause == std::errc::not_a_directory)
        return "找不到檔案所在的資料夾";
    if (cause == std::errc::too_many_files_open || cause == std::errc::too_many_files_open_in_system)
        return "開啟的檔案過多";
    if (cause == std::errc::io_error)
        return "裝置讀寫錯誤";
    // Some systems leave no code behind their files' failures: the disk and the folder tell.
    const QFileInfo file(path);
    const QFileInfo folder(file.absolutePath());
    const QStorageInfo disk(folder.absoluteFilePath());
    if (disk.isValid() && disk.isReady() && disk.bytesAvailable() == 0)
        return "裝置上已無空間";
    if (disk.isValid() && disk.isReadOnly())
        return "裝置為唯讀,無法寫入";
    if (!folder.isDir())
        return "找不到檔案所在的資料夾";
    if (!folder.isWritable() || (file.exists() && !file.isWritable()))
        return "沒有存取權限";
    return code ? QString("系統錯誤%1").arg(code.value()) : QString("寫入失敗");
}

std::error_code lastSystemError()
{
    // An errno of 0 gives an empty code, which sends writingCause() on to its checks of disk and
    // folder.
    return errno == 0 ? std::error_code() : std::error_code(errno, std::generic_category());
}

// Opens the file for writing without committing, which leaves an existing target as it is; an
// empty text means that it could be opened.
QString writingRefusal(const QString& path)
{
    QSaveFile file(path);
    errno = 0;
    if (!file.open(QIODevice::WriteOnly))
        return writingCause(path, lastSystemError());
    file.cancelWriting();
    return {};
}

void makeFolder(const QString& path)
{
    // mkpath() also makes missing parents and succeeds when the folder is already there.
    if (!QDir().mkpath(path))
        throw Error("無法建立目錄" + shownPath(path));
}

} // namespace tarvo
