#pragma once

#include "platform/values/error.h"

#include <QByteArray>
#include <QString>

#include <memory>
#include <system_error>

class QIODevice;

/// Files as Windows users name them. What fails throws Error naming the file.
namespace tarvo {

/// The absolute form of `path`, which may use "\" or "/" and is relative to `folder` unless it is
/// absolute. Each name in it is matched to what exists without regard to letter case.
QString resolvePath(const QString& folder, const QString& path);

/// A path as messages show it.
QString shownPath(const QString& path);

QByteArray readFile(const QString& path);

/// A file that could not be written: "無法寫入檔案<file>:<cause>". The fault is the disk's or the
/// folder's, never the caller's, so a program whose routine met it is not blamed for it.
class FileWriteError : public Error {
public:
    FileWriteError(const QString& path, const QString& cause);

    QString cause; ///< In the program's words.
};

/// A file that is written beside its place and moved in whole by commit(), or never appears.
/// Every write through device() goes in whole or is kept as the failure that commit() throws; a
/// writer that does not look at what its writes return, such as a PDF engine, is still told.
class OutputFile {
public:
    /// Throws FileWriteError naming the file and the cause when it cannot be made.
    explicit OutputFile(const QString& path);
    ~OutputFile(); ///< Without commit(), drops what was written.
    OutputFile(const OutputFile&) = delete;
    OutputFile& operator=(const OutputFile&) = delete;

    QIODevice& device();
    /// Moves the file in. Throws FileWriteError naming the file and the cause of
    /// the first write that failed or of the move.
    void commit();
    /// Drops the file and throws FileWriteError naming it and the cause of the first write that failed,
    /// or `cause` when every write went in.
    [[noreturn]] void abandon(const QString& cause);

private:
    class Device;
    std::unique_ptr<Device> device_;
};

/// Replaces the file whole or not at all. Throws FileWriteError naming the file and, in the system's
/// words, the cause.
void writeFile(const QString& path, const QByteArray& content);

/// Why writing `path` failed, in the program's words whatever the machine's language
/// ("裝置上已無空間", "沒有存取權限", ...): from the system's error `code` where it names the cause,
/// otherwise from what the disk and the folder show.
QString writingCause(const QString& path, std::error_code code = {});

/// The error that the last failed call of the standard library or the system left (errno); none
/// when it left none. Clear it (errno = 0) before the call.
std::error_code lastSystemError();

/// Why the file at `path` cannot be written now, in the system's words; empty when it can.
QString writingRefusal(const QString& path);

void makeFolder(const QString& path);

} // namespace tarvo
