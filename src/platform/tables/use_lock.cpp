#include "platform/tables/use_lock.h"

#include "platform/tables/storage_error.h"

#include <QDir>

#include <SQLiteCpp/SQLiteCpp.h>

namespace tarvo {
namespace {

/// Long enough to outlast another workstation's failed try for exclusive use.
constexpr int patienceMilliseconds = 300;

} // namespace

UseLock::UseLock(const QString& databasePath) : databasePath_(QDir::toNativeSeparators(databasePath))
{
    try {
        companion_ = std::make_unique<SQLite::Database>((databasePath + ".use").toStdString(),
                                                        SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE,
                                                        patienceMilliseconds);
    } catch (const SQLite::Exception&) {
        throw StorageError("無法使用資料庫" + databasePath_ + ",請檢查目錄及寫入權限");
    }
    share();
}

UseLock::UseLock(UseLock&&) noexcept = default;
UseLock::~UseLock() = default;

bool UseLock::tryExclusive()
{
    companion_->tryExec("ROLLBACK");
    if (companion_->tryExec("PRAGMA journal_mode = MEMORY; BEGIN EXCLUSIVE") == SQLite::OK)
        return true;
    share();
    return false;
}

void UseLock::share()
{
    // A read transaction that is never ended holds SQLite's shared lock.
    companion_->tryExec("ROLLBACK");
    if (companion_->tryExec("BEGIN; SELECT 1 FROM sqlite_schema") != SQLite::OK)
        throw StorageError("資料庫" + databasePath_ + "正由其他工作站維護中,請稍後再試");
}

} // namespace tarvo
