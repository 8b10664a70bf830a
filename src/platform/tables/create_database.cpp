/*
 * Builds a new database file from its definition: tables with their indexes and order objects
 * first, then a trial run of each view, all in one transaction. The column order laid down here is
 * a contract with Reader::select() and Transaction::insert(), which go by position.
 */
#include "platform/tables/database.h"
#include "platform/tables/order_keys.h"

#include <QDir>
#include <QFile>

namespace tarvo {
namespace {

// No column takes NULL, and each has a blank default, 0 or an empty text. That default is what
// copyRows() relies on for columns that its source lacks.
QString columnDefinition(const Field& field)
{
    const bool isInteger = storedType(field.type) == "INTEGER";
    return quoted(field.name) + ' ' + storedType(field.type) +
           (isInteger ? " NOT NULL DEFAULT 0" : " NOT NULL DEFAULT ''");
}

void makeTable(Connection& connection, const Table& table)
{
    QStringList columns;
    for (const Field& field : table.fields())
        columns += columnDefinition(field);
    // The order is fields, _id, place, keys. AUTOINCREMENT keeps the id of a deleted row from
    // being given to a later one.
    columns += "_id INTEGER PRIMARY KEY AUTOINCREMENT";
    if (table.keepsPlaces())
        columns += placeColumn;
    columns += keyColumnDefinitions(table);
    connection.run(
        {QString("CREATE TABLE %1 (%2) STRICT").arg(quoted(table.tableName()), columns.join(", "))});

    for (const Tag& tag : table.tags()) {
        QStringList keys;
        for (const Field& field : tag.fields)
            keys += quoted(field.name);
        // A unique tag on a and b refuses a second row only when both values agree.
        connection.run({QString("CREATE %1INDEX %2 ON %3 (%4)")
                            .arg(tag.isUnique ? "UNIQUE " : "", quoted(tag.name), quoted(table.tableName()),
                                 keys.join(", "))});
    }
    for (const OrderObject& object : orderObjectsOf(table, "main"))
        connection.run({object.sql});
}

} // namespace

// This is the whole definition; Transaction::place() spells the name _place itself, so the two
// must change together.
const QString placeColumn = "_place INTEGER NOT NULL DEFAULT 0";

QString storedType(FieldType type)
{
    return type == FieldType::Number || type == FieldType::Logical ? "INTEGER" : "TEXT";
}

void createDatabase(const DatabaseDefinition& definition, const QString& path,
                    const std::function<void(const QString&)>& DisplayStatus)
{
    const auto tell = DisplayStatus ? DisplayStatus : [](const QString&) {};

    tell("Creating database...");
    for (const QString& old : {path + "-journal", path})
        if (QFile::exists(old) && !QFile::remove(old))
            throw StorageError("無法取代檔案" + QDir::toNativeSeparators(old));
    Connection connection({{&definition, path}}, Connection::Mode::Create);
    // If a table or view fails, closing the connection rolls back, and no half-made set of tables
    // stays in the file.
    connection.run({"BEGIN IMMEDIATE"});
    for (const Table* table : definition.tables) {
        tell("Creating table " + table->tableName().toUpper() + "...");
        makeTable(connection, *table);
    }
    for (const View* view : definition.views) {
        tell("Creating view " + view->name.toUpper() + "...");
        // Nothing of a view is stored; running it proves that it fits the new tables.
        connection.run(Query{*view}.sql());
    }
    connection.run({"COMMIT"});
    tell("Finished.");
}

} // namespace tarvo
