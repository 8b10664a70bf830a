#include "platform/tables/connection.h"

#include "platform/tables/journal_vfs.h"
#include "platform/tables/order_keys.h"
#include "platform/tables/storage_error.h"
#include "platform/values/text.h"

#include <QDir>
#include <QFileInfo>
#include <QScopeGuard>

#include <SQLiteCpp/SQLiteCpp.h>
#include <sqlite3.h>

namespace tarvo {
namespace {

/// How long the engine waits for a lock before coming back to run() to say so.
constexpr std::chrono::milliseconds waitSlice{50};

/// More than the program's own statements; only typed commands can fill the cache.
constexpr std::size_t mostCachedStatements = 500;

int collateByCodePage(void*, int lengthA, const void* bytesA, int lengthB, const void* bytesB)
{
    const std::string_view a(static_cast<const char*>(bytesA), lengthA),
        b(static_cast<const char*>(bytesB), lengthB);
    const auto [inA, inB] = std::ranges::mismatch(a, b);
    if (inA == a.end() || inB == b.end())
        return lengthA - lengthB;
    // Where either side is ASCII, UTF-8 and the code page agree.
    if (quint8(*inA) < 0x80 || quint8(*inB) < 0x80)
        return quint8(*inA) - quint8(*inB);
    const auto order =
        compareText(QString::fromUtf8(a.data(), lengthA), QString::fromUtf8(b.data(), lengthB));
    return std::is_lt(order) ? -1 : std::is_gt(order);
}

/// Whether the engine's result code blames a file rather than the statement.
bool blamesFile(int code)
{
    switch (code & 0xff) {
    case SQLITE_IOERR:
    case SQLITE_CORRUPT:
    case SQLITE_FULL:
    case SQLITE_CANTOPEN:
    case SQLITE_READONLY:
    case SQLITE_NOTADB:
    case SQLITE_PERM:
        return true;
    default:
        return false;
    }
}

} // namespace

QString fileCause(int code, const QString& words)
{
    switch (code & 0xff) {
    case SQLITE_FULL:
        return "裝置上已無空間";
    case SQLITE_READONLY:
    case SQLITE_PERM:
        return "沒有存取權限,無法寫入";
    case SQLITE_CANTOPEN:
        return "無法開啟檔案";
    case SQLITE_IOERR:
        return "裝置讀寫錯誤";
    case SQLITE_CORRUPT:
    case SQLITE_NOTADB:
        return "檔案已損壞";
    case SQLITE_NOMEM:
        return "記憶體不足";
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
        return "檔案使用中";
    default:
        return words;
    }
}

Connection::Connection(const std::vector<DatabaseFile>& files, Mode mode, WaitWatcher* watcher)
    : watcher_(watcher)
{
    QStringList paths;
    for (const DatabaseFile& file : files)
        paths += QFileInfo(file.path).absoluteFilePath();
    vfs_ = std::make_unique<JournalVfs>(paths);

    for (const DatabaseFile& file : files) {
        const QString shownPath = QDir::toNativeSeparators(file.path);
        if (mode == Mode::Existing && !QFileInfo::exists(file.path))
            throw StorageError("找不到資料庫" + shownPath);
        try {
            attach(file, mode);
        } catch (const StorageError& failure) {
            // The engine's own words, and the file at fault, stay with it.
            const auto& fault = failure.fault();
            const QString cause = fault ? fault->cause : failure.message();
            const QString message = QString("資料庫%1已損壞或無法開啟\n%2").arg(shownPath, cause);
            throw fault ? StorageError(message, *fault) : StorageError(message);
        } catch (const SQLite::Exception& failure) {
            throw StorageError(QString("資料庫%1已損壞或無法開啟\n%2")
                                   .arg(shownPath, fileCause(failure.getErrorCode(), failure.what())));
        } catch (const std::runtime_error& failure) {
            throw StorageError(QString("資料庫%1已損壞或無法開啟\n%2").arg(shownPath, messageOf(failure)));
        }
    }
    if (mode == Mode::Existing)
        removeStaleSuperJournals();
}

Connection::~Connection() = default;

void Connection::attach(const DatabaseFile& file, Mode mode)
{
    if (!sqlite_) {
        const int flags = SQLite::OPEN_READWRITE | (mode == Mode::Create ? SQLite::OPEN_CREATE : 0);
        sqlite_ = std::make_unique<SQLite::Database>(file.path.toStdString(), flags, 0, vfs_->name());
        sqlite3_busy_handler(sqlite_->getHandle(), waitWhileBusy, this);
        sqlite3_create_collation(sqlite_->getHandle(), "cp950", SQLITE_UTF8, nullptr, collateByCodePage);
        schemaNames_ += "main";
    } else {
        run({"ATTACH ? AS " + quoted(file.definition->name), {file.path}});
        schemaNames_ += file.definition->name;
    }
    paths_ += QDir::toNativeSeparators(QFileInfo(file.path).absoluteFilePath());
    files_.push_back(file);
    const QString schema = quoted(schemaNames_.last());

    if (mode == Mode::Existing) {
        QStringList stored;
        run({"SELECT name FROM " + schema + ".sqlite_schema WHERE type = 'table'"},
            [&](SQLite::Statement& row) { stored += row.getColumn(0).getText(); });
        for (const Table* table : file.definition->tables) {
            if (!stored.contains(table->tableName()))
                throw StorageError("缺少資料表" + table->tableName());
            checkLayout(schema, *table);
        }
    }
    // Only the rollback journal commits several files as one, and works on a shared folder.
    run({"PRAGMA " + schema + ".journal_mode = DELETE"});
    run({"PRAGMA " + schema + ".synchronous = FULL"});
    // Spilling would lock a file out of the attach order, and deadlock with a reader.
    run({"PRAGMA cache_spill = OFF"});
}

void Connection::checkLayout(const QString& schema, const Table& table)
{
    // An older or foreign layout would otherwise pass the start and fail at its first read.
    QStringList expected;
    for (const Field& field : table.fields())
        expected += field.name.toLower() + ' ' + storedType(field.type);
    expected += "_id INTEGER";
    // The program's own columns after the identity, which a file of an earlier layout lacks.
    QStringList own;
    if (table.keepsPlaces())
        own += placeColumn;
    own += keyColumnDefinitions(table);
    for (const QString& column : own)
        expected += column.section(u' ', 0, 0).remove(u'"').toLower() + ' ' + column.section(u' ', 1, 1);
    const auto storedLayout = [&] {
        QStringList stored;
        run({"PRAGMA " + schema + ".table_info(" + quoted(table.tableName()) + ")"},
            [&](SQLite::Statement& column) {
                stored += QString::fromStdString(column.getColumn(1).getString()).toLower() + ' ' +
                          QString::fromStdString(column.getColumn(2).getString()).toUpper();
            });
        return stored;
    };
    QStringList stored = storedLayout();
    const qsizetype ownStart = expected.size() - own.size();
    if (stored.size() >= ownStart && stored.size() < expected.size() &&
        stored == expected.mid(0, stored.size())) {
        // A file of before these columns: its rows keep their order by identity, at place 0, and
        // have no keys until they are first walked. Another workstation may be adding the
        // columns at the same moment.
        for (qsizetype column = stored.size(); column < expected.size(); ++column) {
            try {
                run({"ALTER TABLE " + schema + "." + quoted(table.tableName()) + " ADD COLUMN " +
                     own[column - ownStart]});
            } catch (const StorageError&) {
                if (storedLayout().size() <= column)
                    throw;
            }
        }
        stored = storedLayout();
    }
    if (stored != expected)
        throw StorageError("資料表結構不符:" + table.tableName());
}

void Connection::removeStaleSuperJournals()
{
    const QFileInfo main(paths_.front());
    const QDir folder = main.absoluteDir();
    const QStringList left = folder.entryList({main.fileName() + "-mj*"}, QDir::Files);
    if (left.isEmpty())
        return;
    // Holding every file for writing, no other commit is under way, and the engine has already
    // rolled back any that a crash cut short.
    run({"BEGIN IMMEDIATE"});
    const auto end = qScopeGuard([&] { rollBack(); });
    // A journal whose header has been cleared is finished, and names nothing any more.
    static const QByteArray liveJournal = QByteArray::fromHex("d9d505f920a163d7");
    QByteArray journals;
    for (const QString& path : paths_)
        if (QFile journal(path + "-journal"); journal.open(QIODevice::ReadOnly))
            if (const QByteArray content = journal.readAll(); content.startsWith(liveJournal))
                journals += content;
    for (const QString& name : left)
        if (!journals.contains(name.toUtf8()))
            QFile::remove(folder.filePath(name));
}

void Connection::refuseMovedFiles()
{
    for (int index = 0; index < schemaNames_.size(); ++index) {
        int hasMoved = 0;
        if (sqlite3_file_control(sqlite_->getHandle(), schemaNames_[index].toUtf8().constData(),
                                 SQLITE_FCNTL_HAS_MOVED, &hasMoved) == SQLITE_OK &&
            hasMoved)
            throw StorageError(QString("資料庫%1已被移除或更換,請結束程式後重新進入").arg(paths_[index]),
                               FileFault{paths_[index], "檔案已被移除或更換"});
    }
}

StorageError Connection::failureOf(const std::exception& failure, int code) const
{
    const QString cause = fileCause(code, QString::fromUtf8(failure.what()));
    if (!blamesFile(code))
        return StorageError("資料存取失敗:" + cause);
    QString file = vfs_->failedDatabase();
    if (file.isEmpty() && ((code & 0xff) == SQLITE_CORRUPT || (code & 0xff) == SQLITE_NOTADB))
        file = vfs_->lastReadDatabase();
    file = QDir::toNativeSeparators(file);
    return StorageError(QString("資料庫%1存取失敗:%2").arg(file, cause), FileFault{file, cause});
}

Connection::OneWait::~OneWait()
{
    if (--connection_.waitsHeld_ == 0)
        connection_.endWait();
}

void Connection::endWait() noexcept
{
    if (std::exchange(waitingSince_, std::nullopt) && watcher_)
        watcher_->waitEnded();
}

int Connection::waitWhileBusy(void* connection, int attempts)
{
    auto& self = *static_cast<Connection*>(connection);
    const auto now = std::chrono::steady_clock::now();
    if (attempts == 0)
        self.sliceStart_ = now;
    if (!self.waitingSince_)
        self.waitingSince_ = now;
    // Back out of the engine now and then, so that run() tells the watcher with no statement open:
    // what it shows may read the database to paint itself.
    self.hasSliceEnded_ = now - self.sliceStart_ >= waitSlice;
    if (!self.hasSliceEnded_)
        sqlite3_sleep(std::min(attempts + 1, 20));
    return !self.hasSliceEnded_;
}

SQLite::Statement& Connection::prepared(const QString& text)
{
    if (const auto cached = statements_.find(text); cached != statements_.end())
        return *cached->second;
    if (statements_.size() >= mostCachedStatements)
        statements_.clear();
    auto statement = std::make_unique<SQLite::Statement>(*sqlite_, text.toStdString());
    return *statements_.emplace(text, std::move(statement)).first->second;
}

int Connection::run(const Sql& sql, const std::function<void(SQLite::Statement&)>& eachRow)
{
    const auto waitIsOver = qScopeGuard([&] {
        if (!waitsHeld_)
            endWait();
    });
    for (;;) {
        // A file that has gone or been replaced is seen at the next statement that starts a
        // transaction or stands alone; inside one the files are held, and a look per statement
        // would cost a look-up of every file each time.
        if (!isInTransaction())
            refuseMovedFiles();
        vfs_->forgetFault();
        hasSliceEnded_ = false;
        bool hasGivenRows = false;
        try {
            SQLite::Statement& statement = prepared(sql.text);
            const auto release = qScopeGuard([&] { statement.tryReset(); });
            statement.clearBindings();
            int index = 0;
            for (const Sql::Parameter& parameter : sql.parameters) {
                if (const auto* text = std::get_if<QString>(&parameter))
                    statement.bind(++index, text->toStdString());
                else if (const auto* blob = std::get_if<Blob>(&parameter))
                    statement.bind(++index, blob->bytes.constData(), int(blob->bytes.size()));
                else
                    statement.bind(++index, std::get<std::int64_t>(parameter));
            }
            const auto changedBefore = sqlite_->getTotalChanges();
            while (statement.executeStep()) {
                hasGivenRows = true;
                if (eachRow)
                    eachRow(statement);
            }
            if (watcher_ && sqlite_->getTotalChanges() != changedBefore)
                watcher_->stored();
            return sqlite_->getChanges();
        } catch (const SQLite::Exception& failure) {
            // A statement that waited for a lock has done nothing yet, and is run again. Outside a
            // transaction so is one that the engine refused at once, as it does while another
            // workstation rolls back a crashed commit: that wait cannot be a deadlock.
            const bool isBusy = (failure.getErrorCode() & 0xff) == SQLITE_BUSY;
            if (hasGivenRows || !isBusy || (!hasSliceEnded_ && isInTransaction()))
                throw failureOf(failure, failure.getExtendedErrorCode());
            if (!hasSliceEnded_) {
                if (!waitingSince_)
                    waitingSince_ = std::chrono::steady_clock::now();
                sqlite3_sleep(10);
            }
        }
        const auto now = std::chrono::steady_clock::now();
        if (watcher_) {
            // What the watcher reads meanwhile belongs to this wait, and does not end it.
            ++waitsHeld_;
            const auto release = qScopeGuard([&] { --waitsHeld_; });
            watcher_->waiting(std::chrono::duration_cast<std::chrono::milliseconds>(now - *waitingSince_));
        }
        if ((gaveUp_ = deadline_ && now > *deadline_))
            throw StorageError("資料存取失敗:database is locked");
    }
}

bool Connection::tryRun(const Sql& sql, std::chrono::milliseconds patience)
{
    deadline_ = std::chrono::steady_clock::now() + patience;
    gaveUp_ = false;
    const auto waitWithoutEnd = qScopeGuard([&] { deadline_.reset(); });
    try {
        run(sql);
        return true;
    } catch (const StorageError&) {
        if (!gaveUp_)
            throw;
        return false;
    }
}

RowId Connection::lastInsertedId() const
{
    return sqlite_->getLastInsertRowid();
}

bool Connection::isInTransaction() const
{
    return !sqlite3_get_autocommit(sqlite_->getHandle());
}

bool Connection::isWriting() const
{
    return sqlite3_txn_state(sqlite_->getHandle(), nullptr) == SQLITE_TXN_WRITE;
}

void Connection::rollBack() noexcept
{
    if (isInTransaction())
        sqlite_->tryExec("ROLLBACK");
}

} // namespace tarvo
