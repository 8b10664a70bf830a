#include "admin/sample/sample.h"

#include "platform/values/files.h"
#include "purchasing/order/order_rules.h"
#include "schema/tables.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace tarvo::admin {
namespace {

/// A row of `table` from the texts of its fields, as a file gives them.
Row rowOf(const Table& table, const QJsonObject& texts, Row row)
{
    for (auto text = texts.begin(); text != texts.end(); ++text) {
        const Field& field = fieldNamed(table, text.key());
        const auto value = field.parse(text.value().toString());
        if (!value)
            throw Error(QString("範例資料%1.%2的值不正確:%3")
                            .arg(table.tableName(), field.name, text.value().toString()));
        row.setValue(field, *value);
    }
    return row;
}

} // namespace

void makeSample(Workstation& ws)
{
    const QJsonObject sample = QJsonDocument::fromJson(readFile(":/smp/sample.json")).object();
    ws.saveSettings([&](Settings& settings) {
        const QJsonObject values = sample["settings"].toObject();
        for (auto value = values.begin(); value != values.end(); ++value)
            settings.setValue(value.key(), value.value().toString());
    });

    {
        Transaction tx(ws.db());
        const QJsonObject tables = sample["rows"].toObject();
        for (auto rows = tables.begin(); rows != tables.end(); ++rows) {
            const Table& table = tableNamed(rows.key());
            for (const QJsonValue row : rows.value().toArray())
                tx.insert(rowOf(table, row.toObject(), Row(table)));
        }
        tx.commit();
    }

    const DocumentRules orders = purchasing::orderRules();
    for (const QJsonValue order : sample["orders"].toArray()) {
        Document document = orders.blank();
        document.header = rowOf(orders.header->table(), order["header"].toObject(), document.header);
        for (const QJsonValue line : order["lines"].toArray())
            document.lines.push_back(
                rowOf(orders.lines->table(), line.toObject(), Row(document.lines.columns())));
        saveDocument(ws, orders, document);
    }
}

} // namespace tarvo::admin
