#pragma once

#include <QString>

#include <chrono>
#include <memory>

namespace SQLite {
class Database;
}

namespace tarvo {

/// Says that this workstation uses a database: a lock on the small companion file beside it,
/// shared with other workstations. The system releases it when the program dies.
///
/// A try for exclusive use is short; taking the shared lock waits several times longer, so that
/// it outlasts any other workstation's try, and refuses only a workstation that really holds
/// exclusive use.
class UseLock {
public:
    /// How long a try for exclusive use waits for the others' shared locks to go.
    static constexpr std::chrono::milliseconds exclusivePatience{100};
    /// How long taking the shared lock waits for another's exclusive use to end.
    static constexpr std::chrono::milliseconds sharedPatience{2000};

    /// Throws StorageError when another workstation has exclusive use.
    explicit UseLock(const QString& databasePath);
    UseLock(UseLock&&) noexcept;
    ~UseLock();

    /// Keeps every other workstation out; false while one is in, and then the lock is held in no
    /// way: share() takes it again. Never throws.
    [[nodiscard]] bool tryExclusive() noexcept;

    /// Lets the others in again, or takes the shared lock after a failed try. Throws StorageError
    /// while another workstation keeps exclusive use past sharedPatience.
    void share();

    /// Whether the lock is held in either way, shared or exclusive.
    bool isHeld() const { return hold_ != Hold::None; }
    bool isExclusive() const { return hold_ == Hold::Exclusive; }

private:
    enum class Hold { None, Shared, Exclusive };

    void release() noexcept;

    QString databasePath_;
    std::unique_ptr<SQLite::Database> companion_;
    Hold hold_ = Hold::None;
};

} // namespace tarvo
