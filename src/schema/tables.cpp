/*
 * Looks up tables and fields by a name known only at run time and turns a miss into an Error, so
 * callers get a reference and never a null.
 */
#include "schema/tables.h"

#include "platform/values/error.h"

namespace tarvo {

const Table& tableNamed(const QString& name)
{
    // The first match in attachment order wins.
    for (const DatabaseDefinition* definition : databaseDefinitions)
        for (const Table* table : definition->tables)
            if (table->tableName().compare(name.trimmed(), Qt::CaseInsensitive) == 0)
                return *table;
    throw Error("沒有此資料表:" + name);
}

const Field& fieldNamed(const Table& table, const QString& name)
{
    if (const Field* field = table.findField(name))
        return *field;
    throw Error(QString("資料表%1沒有此欄位:%2").arg(table.tableName(), name));
}

} // namespace tarvo
