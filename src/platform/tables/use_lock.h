#pragma once

#include <QString>

#include <memory>

namespace SQLite {
class Database;
}

namespace tarvo {

/// Says that this workstation uses a database: a lock on the small companion file beside it,
/// shared with other workstations. The system releases it when the program dies.
class UseLock {
public:
    /// Throws StorageError when another workstation has exclusive use.
    explicit UseLock(const QString& databasePath);
    UseLock(UseLock&&) noexcept;
    ~UseLock();

    /// Keeps every other workstation out; false, and still shared, while one is in.
    [[nodiscard]] bool tryExclusive();

    /// Lets the others in again.
    void share();

private:
    QString databasePath_;
    std::unique_ptr<SQLite::Database> companion_;
};

} // namespace tarvo
