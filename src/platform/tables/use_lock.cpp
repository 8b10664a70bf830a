/*
 * Turns SQLite's file locks on a companion database into a shared or exclusive claim: an open
 * transaction is the lock, and ROLLBACK gives it up. Both ways of locking start from release(),
 * since SQLite does not nest transactions.
 */
#include "platform/tables/use_lock.h"

#include "platform/tables/storage_error.h"

#include <QDir>

#include <SQLiteCpp/SQLiteCpp.h>
#include <sqlite3.h>

namespace tarvo {

UseLock::UseLock(const QString& databasePath) : databasePath_(QDir::toNativeSeparators(databasePath))
{
    try {
        companion_ = std::make_unique<SQLite::Database>((databasePath + ".use").toStdString(),
                                                        SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE);
    } catch (const SQLite::Exception&) {
        throw StorageError("無法使用資料庫" + databasePath_ + ",請檢查目錄及寫入權限");
    }
    share();
}

UseLock::UseLock(UseLock&&) noexcept = default;
UseLock::~UseLock() = default;

void UseLock::release() noexcept
{
    // Without an open transaction ROLLBACK fails, and that result is ignored here.
    companion_->tryExec("ROLLBACK");
    hold_ = Hold::None;
}

bool UseLock::tryExclusive() noexcept
{
    release();
    sqlite3_busy_timeout(companion_->getHandle(), static_cast<int>(exclusivePatience.count()));
    // The journal mode comes first because it cannot change inside a transaction.
    if (companion_->tryExec("PRAGMA journal_mode = MEMORY; BEGIN EXCLUSIVE") != SQLite::OK)
        return false;
    hold_ = Hold::Exclusive;
    return true;
}

void UseLock::share()
{
    release();
    sqlite3_busy_timeout(companion_->getHandle(), static_cast<int>(sharedPatience.count()));
    // A read transaction that is never ended holds SQLite's shared lock.
    if (companion_->tryExec("BEGIN; SELECT 1 FROM sqlite_schema") != SQLite::OK) {
        // BEGIN may have succeeded before the SELECT was refused, so the open transaction is ended
        // before the throw.
        release();
        throw StorageError("資料庫" + databasePath_ + "正由其他工作站維護中,請稍後再試");
    }
    hold_ = Hold::Shared;
}

} // namespace tarvo
