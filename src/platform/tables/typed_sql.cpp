/*
 * Runs one statement inside a transaction and turns each row that SQLite yields into typed values.
 * The first row also settles the column types, so the result is built only when a row arrives.
 */
#include "platform/tables/typed_sql.h"

#include <SQLiteCpp/SQLiteCpp.h>

namespace tarvo {
namespace {

Value valueOf(const SQLite::Column& column)
{
    if (column.isInteger())
        return Decimal(column.getInt64());
    // Reading SQLite's text for a real keeps 0.1 as exactly 0.1, without the double's binary tail;
    // text that is no plain number, such as Inf, becomes 0.
    if (column.isFloat())
        return Decimal::parse(QString::fromUtf8(column.getText())).value_or(Decimal(0));
    // A blob is only ever a key column of the program's own, which shows nothing.
    if (column.isNull() || column.isBlob())
        return {};
    return QString::fromUtf8(column.getText(), column.getBytes());
}

} // namespace

Rows runTyped(Database& db, const Sql& sql)
{
    Transaction tx(db);
    std::optional<Rows> rows;
    db.connection().run(sql, [&](SQLite::Statement& statement) {
        std::vector<Value> values;
        for (int index = 0; index < statement.getColumnCount(); ++index)
            values.push_back(valueOf(statement.getColumn(index)));
        // A column is numeric when its value in the first row is a Decimal; an empty value there
        // makes it text.
        if (!rows) {
            Fields fields;
            for (int index = 0; index < statement.getColumnCount(); ++index) {
                const QString name = QString::fromUtf8(statement.getColumnName(index));
                fields.push_back(values[index].is<Decimal>() ? Field(NumberField(name, 20))
                                                             : Field(TextField(name, 254)));
            }
            rows.emplace(fields);
        }
        rows->emplace_back(rows->columns(), std::move(values));
    });
    tx.commit();
    return rows ? *rows : Rows();
}

} // namespace tarvo
