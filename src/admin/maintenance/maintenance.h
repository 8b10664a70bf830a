#pragma once

#include "common/workstation.h"

/// The two passes of database maintenance, which need the databases for this workstation alone.
namespace tarvo::admin {

/// Told after each table: how many of all the tables are done.
using Progress = std::function<void(int done, int total)>;

/// The tables that maintenance walks, by database, in the order walked: CK, ST, IP.
struct MaintainedDatabase {
    const DatabaseDefinition* definition;
    const char* name; ///< As messages name it: "CK".
    QStringList tables;
};
const std::vector<MaintainedDatabase>& maintainedDatabases();

/// Packs and re-indexes every table of the databases that are this installation's own. `text`
/// may also empty the tables ("ZAP"), ask a question of each ("DEMO"), or run a command on one
/// ("#GOODS@command"). `asks` puts a question and gives the answer.
void packAndReindex(Workstation& ws, const QString& text, const Progress& progress,
                    const std::function<bool(const QString&)>& asks);

/// Re-creates the databases and loads them again, by field name, from `text`: "BAK\" backs up
/// and reloads from the backup, "SMP\" loads the sample, "NEW" loads nothing, and anything else
/// is a folder of our databases or of DBF tables, each of which is loaded exactly or refused. The
/// new databases are built beside the old ones and replace them, all as one, only when all went
/// well; otherwise the old stay as they were. Copies that a killed update left are cleared first.
/// `dropsDuplicates` keeps the first row of each unique key, and backs the data up first.
/// A value that the new field cannot take refuses the table, and so does a text longer than a
/// key. Gives the texts cut to fit other fields, each with its table, record and column. Throws
/// Refusal or StorageError.
QStringList updateStructure(Workstation& ws, const QString& text, bool dropsDuplicates,
                            const Progress& progress);

} // namespace tarvo::admin
