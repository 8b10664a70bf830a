#pragma once

#include "common/workstation.h"

/// The routines of a database server, reached through ODBC. No screen uses a server; adjustment
/// programs and typed commands may. Values always travel as bound parameters, and names of
/// tables and fields must be plain identifiers.
namespace tarvo::server {

/// Opens a connection with the ODBC driver named by `_xodbcdriver` ("SQL SERVER" when blank),
/// the server and the database given, and the user `_xnowuser` and password `_xnowpwd`. Gives
/// its handle, which also becomes `_xconnectionid`; a negative number when it cannot be opened.
int getcnt(Workstation& ws, const QString& serverName, const QString& database);

/// Runs a statement on `_xconnectionid`, binding `values` to its "?" in order. A failure is
/// shown as "W通道無法建立,請重新進入" and gives false.
bool sqlrun(Workstation& ws, const QString& statement, const std::vector<Value>& values = {});

/// What a query gave: its columns' names in lower case, and its rows' values in that order.
struct Result {
    QStringList columns;
    std::vector<std::vector<Value>> rows;
};

/// The rows that a query gives on `_xconnectionid`, or nothing when it fails.
std::optional<Result> sqlrows(Workstation& ws, const QString& statement,
                              const std::vector<Value>& values = {});

/// `returnField` of the first row of `table` whose key fields equal the keys; the empty value of
/// its type when no row comes or it is null; a single blank when a key is missing or the tries
/// of settings position 101 run out.
Value getsqlname(Workstation& ws, const std::vector<std::pair<QString, Value>>& keys, const QString& table,
                 const QString& selected, const QString& returnField);

/// Sets the transaction mode of a connection, 1 automatic or 2 manual, and commits its open
/// transaction; each tries as often as settings position 81 says. 1 when done, else the last
/// failure code.
int sqlsettrans(Workstation& ws, int connection, int mode);
int sqlsetcomi(Workstation& ws, int connection);

/// Keeps a settings string, "sysmark" or "sysmark1" to "sysmark0", in the row of a program of
/// the server's table `sysinit`: 1 when done; −4 for another name, −1, −2 or −3 when the look-up,
/// the update or the insert fails.
int savesqlmark(Workstation& ws, const QString& program, const QString& stringName);

/// Takes every settings string from that row: 1 when done, −1 when the look-up fails, −2 when
/// there is no row.
int getsqlmark(Workstation& ws, const QString& program);

/// Whether a name may stand in a statement as a table or field.
bool isIdentifier(const QString& name);

} // namespace tarvo::server
