#include "platform/tables/order_keys.h"

#include "platform/values/text.h"

#include <QScopeGuard>

#include <SQLiteCpp/SQLiteCpp.h>

namespace tarvo {
namespace {

/// The stored key of a row that has none yet: the default of the column, and what the trigger
/// writes. orderKeyOf() never gives it.
const QString noKey = "X''";

QString keyOf(const Field& field)
{
    return quoted(Table::keyColumnOf(field));
}

/// The index's columns of an order: a key column for each keyed field, the field itself otherwise.
QString indexColumnsOf(const Table& table, const Fields& order)
{
    QStringList columns;
    for (const Field& field : order)
        columns += table.qualifiedKey(field).isEmpty() ? quoted(field.name) : keyOf(field);
    return columns.join(", ");
}

/// The trigger that clears a row's keys when another program changes a keyed text and leaves its
/// key as it was. The program writes text and key together, so its own writes never fire it.
QString keyGuardOf(const Table& table, const QString& schema, const QString& name)
{
    QStringList texts, stale, cleared;
    for (const Field& field : table.keyedFields()) {
        texts += quoted(field.name);
        stale += QString("(new.%1 IS NOT old.%1 AND new.%2 = old.%2)").arg(quoted(field.name), keyOf(field));
        cleared += keyOf(field) + " = " + noKey;
    }
    return QString("CREATE TRIGGER %1.%2 AFTER UPDATE OF %3 ON %4 WHEN %5 BEGIN UPDATE %4 SET %6 WHERE _id = "
                   "new._id; END")
        .arg(schema, quoted(name), texts.join(", "), quoted(table.tableName()), stale.join(" OR "),
             cleared.join(", "));
}

/// The first key column of each row tells whether the row has its keys: all are written together.
QString hasNoKeys(const Table& table)
{
    return keyOf(table.keyedFields().front()) + " = " + noKey;
}

void giveKeys(Connection& connection, const Table& table)
{
    const Fields& keyed = table.keyedFields();
    QStringList texts, sets;
    for (const Field& field : keyed) {
        texts += quoted(field.name);
        sets += keyOf(field) + " = ?";
    }
    // Read to the end first: no statement stays open while another writes.
    std::vector<Sql> updates;
    connection.run({QString("SELECT _id, %1 FROM %2 WHERE %3")
                        .arg(texts.join(", "), table.quotedName(), hasNoKeys(table))},
                   [&](SQLite::Statement& row) {
                       Sql update{"UPDATE " + table.quotedName() + " SET " + sets.join(", ") +
                                  " WHERE _id = ?"};
                       for (int column = 1; column <= int(keyed.size()); ++column)
                           update.parameters.push_back(
                               Blob{orderKeyOf(QString::fromUtf8(row.getColumn(column).getText()))});
                       update.parameters.push_back(std::int64_t{row.getColumn(0).getInt64()});
                       updates.push_back(std::move(update));
                   });
    for (const Sql& update : updates)
        connection.run(update);
}

bool lacksKeys(Connection& connection, const Table& table)
{
    bool lacks = false;
    connection.run({"SELECT 1 FROM " + table.quotedName() + " WHERE " + hasNoKeys(table) + " LIMIT 1"},
                   [&](SQLite::Statement&) { lacks = true; });
    return lacks;
}

/// Calls `each` with every table of the attached files and the name of its file's schema.
void forEachTable(Connection& connection, const std::function<void(const QString&, const Table&)>& each)
{
    const std::vector<DatabaseFile>& files = connection.files();
    for (std::size_t index = 0; index < files.size(); ++index)
        for (const Table* table : files[index].definition->tables)
            each(quoted(connection.schemaNames()[int(index)]), *table);
}

} // namespace

QStringList keyColumnDefinitions(const Table& table)
{
    QStringList definitions;
    for (const Field& field : table.keyedFields())
        definitions += keyOf(field) + " BLOB NOT NULL DEFAULT " + noKey;
    return definitions;
}

std::vector<OrderObject> orderObjectsOf(const Table& table, const QString& schema)
{
    std::vector<OrderObject> objects;
    const auto addIndex = [&](const QString& name, const Fields& order) {
        objects.push_back(
            {name, "index",
             QString("CREATE INDEX %1.%2 ON %3 (%4)")
                 .arg(schema, quoted(name), quoted(table.tableName()), indexColumnsOf(table, order))});
    };
    // A tag over straight fields already serves its order; one over keyed fields has a twin over keys.
    for (const Tag& tag : table.tags())
        if (std::ranges::any_of(tag.fields,
                                [&](const Field& field) { return !table.qualifiedKey(field).isEmpty(); }))
            addIndex(tag.name + "_key", tag.fields);
    for (const Tag& order : table.moreOrders())
        addIndex(order.name, order.fields);
    if (!table.keyedFields().empty()) {
        const QString name = table.tableName() + "_keys";
        objects.push_back({name, "trigger", keyGuardOf(table, schema, name)});
    }
    return objects;
}

bool lacksOrderIndexes(Connection& connection)
{
    bool lacks = false;
    std::map<QString, QStringList> present;
    for (const QString& schema : connection.schemaNames())
        connection.run(
            {"SELECT type || ' ' || name FROM " + quoted(schema) +
             ".sqlite_schema WHERE type IN ('index', 'trigger')"},
            [&](SQLite::Statement& row) { present[quoted(schema)] += row.getColumn(0).getText(); });
    forEachTable(connection, [&](const QString& schema, const Table& table) {
        for (const OrderObject& object : orderObjectsOf(table, schema))
            lacks = lacks || !present[schema].contains(object.type + ' ' + object.name);
    });
    return lacks;
}

void makeOrderIndexes(Connection& connection)
{
    connection.run({"BEGIN IMMEDIATE"});
    const auto end = qScopeGuard([&] { connection.rollBack(); });
    forEachTable(connection, [&](const QString& schema, const Table& table) {
        if (!table.keyedFields().empty())
            giveKeys(connection, table);
        for (const OrderObject& object : orderObjectsOf(table, schema)) {
            bool exists = false;
            connection.run({"SELECT 1 FROM " + schema + ".sqlite_schema WHERE type = ? AND name = ?",
                            {object.type, object.name}},
                           [&](SQLite::Statement&) { exists = true; });
            if (!exists)
                connection.run({object.sql});
        }
    });
    connection.run({"COMMIT"});
}

void keepOrderKeys(Connection& connection, const Table& table)
{
    if (table.keyedFields().empty() || !lacksKeys(connection, table))
        return;
    if (connection.isInTransaction()) {
        if (connection.isWriting())
            giveKeys(connection, table);
        return;
    }
    connection.run({"BEGIN IMMEDIATE"});
    const auto end = qScopeGuard([&] { connection.rollBack(); });
    giveKeys(connection, table);
    connection.run({"COMMIT"});
}

void keepAllOrderKeys(Connection& connection)
{
    forEachTable(connection, [&](const QString&, const Table& table) { keepOrderKeys(connection, table); });
}

} // namespace tarvo
