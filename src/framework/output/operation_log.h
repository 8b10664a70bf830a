#pragma once

#include <QString>

namespace tarvo {

class Workstation;

/// What one row of the operation log says.
struct LogEntry {
    QString sysname;   ///< The system's name.
    QString tradeno;   ///< The document's number.
    QString command;   ///< A button's name, such as "SAVEBTN", or any text.
    QString okmark;    ///< The result mark.
    QString transnote; ///< A note.
    QString databaseKind = "DBF";
};

/// `Crtqvlog`: creates the operation log `sysqvlog.DBF` in the program folder, empty.
void Crtqvlog(Workstation& ws);

/// `insertlog`: appends the entry to the operation log, creating the log when it is missing.
/// Nothing is written while settings position 104 is "0". No server is ever connected, so an
/// entry for one only says so.
void insertlog(Workstation& ws, const LogEntry& entry);

} // namespace tarvo
