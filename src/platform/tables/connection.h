#pragma once

#include "platform/tables/query.h"
#include "platform/tables/storage_error.h"

#include <chrono>
#include <functional>
#include <map>

namespace SQLite {
class Database;
class Statement;
} // namespace SQLite

namespace tarvo {

class JournalVfs;

/// One database file and what it must hold.
struct DatabaseFile {
    const DatabaseDefinition* definition;
    QString path;
};

/// The SQLite column type in which a field of that type is stored.
QString storedType(FieldType type);

/// The column of a row's place, in the tables that keep places (Table::keepsPlaces()).
extern const QString placeColumn;

/// Told while a statement waits for a lock that another workstation holds, with no statement
/// open, so that it may show what it likes. It must not throw.
class WaitWatcher {
public:
    virtual ~WaitWatcher() = default;

    /// Soon after a wait begins, and again every few milliseconds while it lasts.
    virtual void waiting(std::chrono::milliseconds waited) = 0;

    /// The lock came, or the statement gave up.
    virtual void waitEnded() = 0;

    /// A statement has stored, changed or deleted rows.
    virtual void stored() {}
};

/// One workstation's SQLite connection. Only Reader and its kin use it; every failure leaves it
/// as a StorageError, and no statement stays open between calls.
class Connection {
public:
    enum class Mode { Existing, Create };

    /// Opens the first file as the main database and attaches the others, in order. `watcher`, if
    /// given, is told of the waits from the first statement on, as setWaitWatcher() says.
    Connection(const std::vector<DatabaseFile>& files, Mode mode, WaitWatcher* watcher = nullptr);
    ~Connection();

    /// Runs the statement to its end and gives the number of rows it changed.
    int run(const Sql& sql, const std::function<void(SQLite::Statement&)>& eachRow = {});

    /// Runs the statement unless another workstation keeps the files busy beyond `patience`.
    bool tryRun(const Sql& sql, std::chrono::milliseconds patience);

    RowId lastInsertedId() const;
    bool isInTransaction() const;
    /// Whether the open transaction holds the files for writing.
    bool isWriting() const;

    /// Ends the open transaction, if any, without its changes.
    void rollBack() noexcept;

    /// The names under which the files are attached, the first being "main".
    const QStringList& schemaNames() const { return schemaNames_; }

    /// The files attached so far, in the order of schemaNames().
    const std::vector<DatabaseFile>& files() const { return files_; }

    /// Told of every wait for another workstation; null for none. It must outlive the connection.
    void setWaitWatcher(WaitWatcher* watcher) { watcher_ = watcher; }

    /// While it lives, the statements that it spans wait as one: the watcher hears of the end
    /// only when it goes.
    class OneWait {
    public:
        explicit OneWait(Connection& connection) : connection_(connection) { ++connection_.waitsHeld_; }
        ~OneWait();
        OneWait(const OneWait&) = delete;

    private:
        Connection& connection_;
    };

    /// Tells the watcher that the wait, if any, is over.
    void endWait() noexcept;

    /// For SQLite's own interfaces, such as backup.
    SQLite::Database& sqlite() { return *sqlite_; }

private:
    void attach(const DatabaseFile& file, Mode mode);
    /// Throws StorageError unless the stored table has the declared columns, in order.
    void checkLayout(const QString& schema, const Table& table);
    SQLite::Statement& prepared(const QString& text);
    static int waitWhileBusy(void* connection, int attempts);
    /// Throws StorageError when a database has gone from its path or another file stands there.
    void refuseMovedFiles();
    /// Removes the two-file commits' journals that a killed commit left and no journal names.
    void removeStaleSuperJournals();
    StorageError failureOf(const std::exception& failure, int code) const;

    std::unique_ptr<JournalVfs> vfs_;
    std::unique_ptr<SQLite::Database> sqlite_;
    std::map<QString, std::unique_ptr<SQLite::Statement>> statements_;
    QStringList schemaNames_;
    std::vector<DatabaseFile> files_;
    QStringList paths_; ///< Of the attached files, in that order.
    WaitWatcher* watcher_ = nullptr;
    std::optional<std::chrono::steady_clock::time_point> waitingSince_;
    std::chrono::steady_clock::time_point sliceStart_;
    bool hasSliceEnded_ = false;
    int waitsHeld_ = 0;
    std::optional<std::chrono::steady_clock::time_point> deadline_;
    bool gaveUp_ = false;
};

} // namespace tarvo
