#pragma once

#include "platform/tables/database.h"
#include "platform/tables/query.h"

#include <SQLiteCpp/Column.h>
#include <SQLiteCpp/Statement.h>

namespace tarvo::test {

/// What SQLite's integrity check finds amiss in each file of `db`, as "schema: finding"; nothing
/// when every file is sound.
inline QStringList integrityFaults(const Reader& db)
{
    QStringList faults;
    for (const QString& schema : db.connection().schemaNames())
        db.connection().run({"PRAGMA " + quoted(schema) + ".integrity_check"}, [&](SQLite::Statement& row) {
            if (const QString finding = QString::fromUtf8(row.getColumn(0).getText()); finding != "ok")
                faults += schema + ": " + finding;
        });
    return faults;
}

} // namespace tarvo::test
