/*
 * Converts Chinese text between character forms: a single string makes a round trip through a code
 * page, which replaces what the page lacks, while a table is rewritten row by row inside one
 * transaction.
 */
#include "common/code_pages.h"

#include "platform/values/text.h"
#include "schema/tables.h"

namespace tarvo {

QString big2gb(const QString& text, bool toSimplifiedCharacters)
{
    return decode(encode(toSimplifiedCharacters ? toSimplified(text) : text, CodePage::Simplified),
                  CodePage::Simplified);
}

QString gb2big(const QString& text)
{
    return decode(encode(toTraditional(text)));
}

void setdb_code(Workstation& ws, const QString& tableName, const QString& mode)
{
    const Table& table = tableNamed(tableName);
    const QString chosen = mode.trimmed().toUpper();
    const auto convert = chosen == "BIG" ? toTraditional : chosen == "GB" ? toSimplified : nullptr;
    // Any other mode ends here before a transaction opens, but the table was looked up first, so
    // an unknown name throws even then.
    if (!convert)
        return;
    Fields texts;
    for (const Field& field : table.fields())
        if (field.type == FieldType::Text || field.type == FieldType::Memo)
            texts.push_back(field);

    Transaction tx(ws.db());
    for (const Row& row : tx.select(Query{table})) {
        Row changed = row;
        for (const Field& field : texts)
            changed.setValue(field, field.fit(convert(row.value(field).toString())));
        if (changed != row)
            tx.update(changed, row);
    }
    tx.commit();
}

} // namespace tarvo
