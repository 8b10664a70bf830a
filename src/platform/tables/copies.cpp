/*
 * Copies databases whole or row by row, and checks files for damage. backUp() clones each attached
 * file page by page through SQLite's backup interface while one Snapshot holds all of them at the
 * same state. copyRows() attaches the source files to the target's connection, empties the target
 * tables if asked, inserts the columns that both sides share and renews the order keys, all in a
 * single transaction. The order is fixed there: attach, begin, copy, commit, detach, since SQLite
 * attaches nothing inside a transaction. Failures leave as StorageErrors, most of them naming the
 * file concerned.
 */
#include "platform/tables/copies.h"

#include "platform/tables/order_keys.h"
#include "platform/tables/storage_error.h"

#include "platform/values/files.h"

#include <QFile>
#include <QScopeGuard>

#include <SQLiteCpp/SQLiteCpp.h>
#include <sqlite3.h>

namespace tarvo {
namespace {

// Both names are bound as values, so they are passed raw and not through quoted(). A table that
// does not exist gives an empty list, which copyRows() takes as a sign to pass over it.
QStringList columnsOf(Connection& connection, const QString& schema, const QString& table)
{
    QStringList columns;
    connection.run({QString("SELECT name FROM pragma_table_info(?, ?)"), {table, schema}},
                   [&](SQLite::Statement& row) { columns += QString::fromUtf8(row.getColumn(0).getText()); });
    return columns;
}

// Without a unique tag copyRows() uses a plain INSERT, because OR IGNORE would also pass over rows
// that break NOT NULL without a word.
bool hasUniqueKey(const Table& table)
{
    return std::ranges::any_of(table.tags(), &Tag::isUnique);
}

} // namespace

void backUp(const Reader& source, const QStringList& paths)
{
    // Must live until the last file is copied: its read transaction is what makes the copies of
    // several files belong together.
    Snapshot snapshot(source);
    sqlite3* from = source.connection().sqlite().getHandle();
    const QStringList& schemas = source.connection().schemaNames();
    for (int index = 0; index < schemas.size() && index < paths.size(); ++index) {
        const QString& path = paths[index];
        // A journal left beside the path would be taken for the new file's own and played back
        // into it, so it goes too.
        for (const QString& old : {path + "-journal", path})
            if (QFile::exists(old) && !QFile::remove(old))
                throw StorageError("無法取代檔案" + shownPath(old));
        try {
            SQLite::Database to(path.toStdString(), SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE);
            sqlite3_backup* copy = sqlite3_backup_init(to.getHandle(), "main", from, schemas[index].toUtf8());
            // When the copy cannot start, SQLite leaves the error in the target's handle, not in
            // the source's.
            if (!copy)
                throw StorageError(fileCause(sqlite3_errcode(to.getHandle()),
                                             QString::fromUtf8(sqlite3_errmsg(to.getHandle()))));
            // -1 copies all pages in one step, so success is SQLITE_DONE and not SQLITE_OK.
            const int stepped = sqlite3_backup_step(copy, -1);
            // Called even after a failed step, since it frees the copy; the step's code is kept
            // apart because it tells the first cause.
            const int finished = sqlite3_backup_finish(copy);
            if (stepped != SQLITE_DONE || finished != SQLITE_OK) {
                const int code = stepped != SQLITE_DONE ? stepped : finished;
                throw StorageError(fileCause(code, QString::fromUtf8(sqlite3_errstr(code))));
            }
        } catch (const SQLite::Exception& failure) {
            QFile::remove(path);
            throw StorageError(QString("無法寫入檔案%1:%2")
                                   .arg(shownPath(path), fileCause(failure.getErrorCode(), failure.what())));
        } catch (const std::exception& failure) {
            // By now unwinding has closed the target, so the half-written file can be removed.
            QFile::remove(path);
            throw StorageError(QString("無法寫入檔案%1:%2").arg(shownPath(path), messageOf(failure)));
        }
    }
}

void checkSound(const std::vector<DatabaseFile>& files, WaitWatcher* watcher)
{
    Database database(files, watcher);
    const QStringList& schemas = database.connection().schemaNames();
    for (int index = 0; index < schemas.size(); ++index) {
        QString verdict;
        try {
            // Gives one row, either "ok" or the first problem found. With no row the verdict stays
            // empty and counts as damage, as does a StorageError's message.
            database.connection().run({"PRAGMA " + quoted(schemas[index]) + ".quick_check(1)"},
                                      [&](SQLite::Statement& row) { verdict = row.getColumn(0).getText(); });
        } catch (const StorageError& failure) {
            verdict = failure.message();
        }
        if (verdict != "ok")
            throw StorageError(
                QString("資料庫%1已損壞或無法開啟\n%2").arg(shownPath(files[index].path), verdict));
    }
}

int copyRows(Database& into, const std::vector<RowSource>& from, bool replaces, bool dropsDuplicates)
{
    Connection& connection = into.connection();
    const QStringList& schemas = connection.schemaNames();
    // The first file is attached as "main" whatever its definition is called, so a name that is
    // not among the schemas means that one.
    const auto schemaNameOf = [&](const DatabaseDefinition& definition) {
        return schemas.contains(definition.name) ? definition.name : QString("main");
    };
    const auto schemaOf = [&](const DatabaseDefinition& definition) {
        return quoted(schemaNameOf(definition));
    };

    // ATTACH is refused inside a transaction, so the sources are attached first.
    std::vector<std::pair<const RowSource*, QString>> attached;
    // Declared before the transaction and after the list, so it runs once the transaction has gone
    // and while the list still lives. It rolls back first because DETACH fails inside a
    // transaction, and swallows errors because it may run during unwinding.
    const auto detach = qScopeGuard([&] {
        connection.rollBack();
        for (const auto& source : attached)
            try {
                connection.run({"DETACH " + source.second});
            } catch (const StorageError&) {
            }
    });
    for (const RowSource& source : from) {
        // A source that does not exist gives no rows and is not an error.
        if (!QFile::exists(source.path))
            continue;
        const QString alias = quoted("source_" + source.definition->name);
        try {
            connection.run({"ATTACH ? AS " + alias, {source.path}});
        } catch (const StorageError& failure) {
            throw StorageError(
                QString("資料庫%1已損壞或無法開啟\n%2").arg(shownPath(source.path), failure.message()));
        }
        attached.emplace_back(&source, alias);
    }

    int stored = 0;
    Transaction tx(into);
    // Goes through all of the sources, not just the attached ones: with a missing file, the tables
    // of its definition are still emptied.
    if (replaces)
        for (const RowSource& source : from)
            for (const Table* table : source.definition->tables)
                connection.run(
                    {"DELETE FROM " + schemaOf(*source.definition) + "." + quoted(table->tableName())});

    for (const auto& [source, alias] : attached) {
        try {
            for (const Table* table : source->definition->tables) {
                const QStringList present =
                    columnsOf(connection, "source_" + source->definition->name, table->tableName());
                if (present.isEmpty())
                    continue; // A source without the table leaves it empty.
                // Keys follow from the texts, and are given anew below rather than trusted.
                QStringList keys;
                for (const Field& field : table->keyedFields())
                    keys += Table::keyColumnOf(field);
                // Taken from the target's columns, so one that only the source has drops out, and
                // one that only the target has takes its default.
                QStringList common;
                for (const QString& column :
                     columnsOf(connection, schemaNameOf(*source->definition), table->tableName()))
                    if (present.contains(column, Qt::CaseInsensitive) && !keys.contains(column))
                        common += quoted(column);
                const QString columns = common.join(", ");
                const QString order = present.contains("_id") ? " ORDER BY _id" : "";
                // With shared columns a and b in table t, and duplicates dropped, this reads
                // INSERT OR IGNORE INTO main.t (a, b) SELECT a, b FROM source_x.t ORDER BY _id,
                // with the names quoted. Ignored rows are not counted.
                stored +=
                    connection.run({QString("INSERT %1INTO %2.%3 (%4) SELECT %4 FROM %5.%3%6")
                                        .arg(dropsDuplicates && hasUniqueKey(*table) ? "OR IGNORE " : "",
                                             schemaOf(*source->definition), quoted(table->tableName()),
                                             columns, alias, order)});
                keepOrderKeys(connection, *table);
            }
        } catch (const StorageError& failure) {
            throw StorageError(
                QString("資料庫%1無法讀取\n%2").arg(shownPath(source->path), failure.message()));
        }
    }
    // A throw anywhere above skips this, and the deletions are undone along with the insertions.
    tx.commit();
    return stored;
}

} // namespace tarvo
