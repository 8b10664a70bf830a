#pragma once

#include "platform/values/error.h"

#include <optional>

namespace tarvo {

/// A database file that the system could not read or write, as the storage engine reports it:
/// a full disk, a folder that refuses writing, a file that has gone, been replaced or is damaged.
struct FileFault {
    QString file;  ///< The database's path, as the user knows it.
    QString cause; ///< In the program's words, as fileCause() gives them.
};

/// A file could not be read or written. Inside a Transaction, nothing has been stored.
class StorageError : public Error {
public:
    using Error::Error;
    StorageError(const QString& message, FileFault fault) : Error(message), fault_(std::move(fault)) {}

    /// Present when the failure lies in a file rather than in what was asked of it.
    const std::optional<FileFault>& fault() const { return fault_; }

private:
    std::optional<FileFault> fault_;
};

/// Why the storage engine could not use a file, in the program's words whatever the machine's
/// language, from the engine's result `code`; `words` are the engine's own, kept for the codes
/// that name no file.
QString fileCause(int code, const QString& words);

} // namespace tarvo
