#pragma once

#include "platform/tables/connection.h"

/// The key columns that let indexes over plain bytes serve the code page orders (Table::keyedFields()),
/// the indexes that serve the orders that screens walk, and the trigger that marks a key as stale
/// when another program changes its text. None of them names a collation or a function of the
/// program, so that any SQLite program can read and write the files.
namespace tarvo {

/// The definitions of a table's key columns, in their stored order.
QStringList keyColumnDefinitions(const Table& table);

/// The indexes and the trigger of a table's orders, as statements that make them in `schema`.
struct OrderObject {
    QString name;
    QString type; ///< "index" or "trigger", as sqlite_schema has it.
    QString sql;
};
std::vector<OrderObject> orderObjectsOf(const Table& table, const QString& schema);

/// Whether some attached file lacks an index or a trigger of its tables' orders: a look at each
/// file's schema, cheap enough for every start.
bool lacksOrderIndexes(Connection& connection);

/// Gives every row its keys and makes what lacksOrderIndexes() finds missing, in one
/// transaction. Making an index locks the table for as long as it takes, so call it only with
/// exclusive use of the files, or on files that no other workstation has open.
void makeOrderIndexes(Connection& connection);

/// Gives the rows of `table` that another program wrote their keys: inside the transaction that
/// is writing, or in one of its own when none is open. A reading transaction sees the rows as they
/// stood when it began, and is left alone. A single look at the index when every row has its keys.
void keepOrderKeys(Connection& connection, const Table& table);

/// The same for every table of the attached files, as a snapshot does before it begins.
void keepAllOrderKeys(Connection& connection);

} // namespace tarvo
