/*
 * Runs statements on ODBC connections that Qt keeps under names built from a number, the handle.
 * Opening a connection stores its handle in the settings, where the statement and look-up routines
 * find it, while the transaction routines are given the handle directly. Values are converted on
 * their way out and back; column and table names are joined into the text after a check or from a
 * fixed list. Most failures come back as codes, empty results or message boxes, but a bad name in
 * a look-up throws.
 */
#include "common/server.h"

#include "platform/values/text.h"

#include <QRegularExpression>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlField>
#include <QSqlQuery>
#include <QSqlRecord>

namespace tarvo::server {
namespace {

const QString connectionPrefix = "tarvo-server-";

QString connectionName(int handle)
{
    return connectionPrefix + QString::number(handle);
}

/// An attribute of an ODBC connection string, quoted where it could add an attribute of its own.
QString attribute(const QString& value)
{
    // A value such as "a;b}" becomes "{a;b}}}": the closing brace is doubled and the whole is
    // wrapped, so the semicolon does not end the attribute.
    static const QRegularExpression special("[;{}=]|^\\s|\\s$");
    return special.match(value).hasMatch() ? "{" + QString(value).replace("}", "}}") + "}" : value;
}

std::optional<QSqlDatabase> connectionOf(int handle)
{
    if (handle <= 0 || !QSqlDatabase::contains(connectionName(handle)))
        return std::nullopt;
    // Passing false keeps Qt from opening a closed connection here, so a closed one gives nothing,
    // just as an unknown handle does.
    QSqlDatabase db = QSqlDatabase::database(connectionName(handle), false);
    return db.isOpen() ? std::optional(db) : std::nullopt;
}

std::optional<QSqlDatabase> currentConnection(const Workstation& ws)
{
    // A blank or non-numeric setting becomes 0, which no connection has, since handles start at 1.
    return connectionOf(ws.settings().value("_xconnectionid").toString().toInt());
}

QVariant toVariant(const Value& value)
{
    // A missing value is bound as null, whereas an empty date below goes out as an empty string.
    if (value.isMissing())
        return {};
    if (value.is<Date>()) {
        const Date day = value.as<Date>();
        return day.isEmpty() ? QVariant(QString()) : QVariant(day.toQDate());
    }
    if (value.is<bool>())
        return value.as<bool>() ? 1 : 0;
    if (value.is<Decimal>()) {
        // Whole numbers exactly; others as the server's floating type, which it converts.
        const Decimal number = value.as<Decimal>();
        // The comparison tells whether rounding to no decimals changed the number: 12.00 equals 12
        // and is sent as an integer, while 12.5 differs from its rounded form and is sent as a
        // double.
        const auto whole = number.toScaled(0);
        return whole && Decimal(*whole) == number ? QVariant(qlonglong(*whole)) : QVariant(number.toDouble());
    }
    return value.toString();
}

Value fromVariant(const QVariant& variant)
{
    switch (variant.typeId()) {
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::UInt:
    case QMetaType::ULongLong:
        return Decimal(variant.toLongLong());
    case QMetaType::Double:
        // Fifteen significant digits drop the noise of the binary form: 0.30000000000000004 comes
        // back as 0.3. Text that does not parse gives zero.
        return Decimal::parse(QString::number(variant.toDouble(), 'g', 15)).value_or(Decimal{});
    // A time of day is lost, since only the day is taken.
    case QMetaType::QDate:
    case QMetaType::QDateTime:
        return Date(variant.toDate());
    case QMetaType::Bool:
        return variant.toBool();
    default:
        // Fixed-width columns arrive filled up with blanks, which would otherwise spoil
        // comparisons.
        return withoutTrailingBlanks(variant.toString());
    }
}

/// The empty value of a column's type.
Value emptyOf(QMetaType column)
{
    // Works from the column's type and needs no value, so it also serves when no row came.
    switch (column.id()) {
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::UInt:
    case QMetaType::ULongLong:
    case QMetaType::Double:
        return Decimal{};
    case QMetaType::QDate:
        return Date{};
    case QMetaType::Bool:
        return false;
    default:
        return QString();
    }
}

// Gives nothing when either preparing or running fails, without telling which. Values fill the "?"
// marks by position, so their order must follow the statement.
std::optional<QSqlQuery> run(QSqlDatabase& db, const QString& statement, const std::vector<Value>& values)
{
    QSqlQuery query(db);
    if (!query.prepare(statement))
        return std::nullopt;
    for (const Value& value : values)
        query.addBindValue(toVariant(value));
    if (!query.exec())
        return std::nullopt;
    return query;
}

/// Tries an operation as often as settings position 81 allows, telling the user between tries.
int withTries(Workstation& ws, const std::function<bool()>& attempt, const QString& failed,
              const QString& note)
{
    const int tries = ws.settings().number(option::serverCommitTries) > 0
                          ? ws.settings().number(option::serverCommitTries)
                          : 20;
    // With 3 tries, the notes announce tries 2 and 3, and a third failure shows the final message
    // and gives -1. The last failure is tested before the note, so no further try is announced
    // that will not come.
    for (int tried = 1;; ++tried) {
        if (attempt())
            return 1;
        if (tried >= tries) {
            ws.msgbox(failed);
            return -1;
        }
        ws.msgbox("C" + note + QString::number(tried + 1).rightJustified(5));
    }
}

// Serves both as the list of column names that savesqlmark accepts and as the select list that
// getsqlmark reads back by index.
constexpr const char* stringNames[] = {"sysmark",  "sysmark1", "sysmark2", "sysmark3", "sysmark4", "sysmark5",
                                       "sysmark6", "sysmark7", "sysmark8", "sysmark9", "sysmark0"};

} // namespace

bool isIdentifier(const QString& name)
{
    // Names cannot be bound as parameters, so they are tested before being joined into a
    // statement. An empty name is refused, and so is a qualified one such as "dbo.sysinit",
    // because of its dot.
    static const QRegularExpression identifier("^[A-Za-z_][A-Za-z0-9_]*$");
    return identifier.match(name).hasMatch();
}

int getcnt(Workstation& ws, const QString& serverName, const QString& database)
{
    // Takes the lowest free number, because adding a connection under a name already in use would
    // replace the one there.
    int handle = 1;
    while (QSqlDatabase::contains(connectionName(handle)))
        ++handle;
    const Settings& settings = ws.settings();
    const QString driver = settings.value("_xodbcdriver").toString().trimmed();
    QSqlDatabase db = QSqlDatabase::addDatabase("QODBC", connectionName(handle));
    db.setDatabaseName("DRIVER=" + attribute(driver.isEmpty() ? "SQL SERVER" : driver) +
                       ";SERVER=" + attribute(serverName) + ";DATABASE=" + attribute(database));
    db.setUserName(settings.value("_xnowuser").toString().trimmed());
    db.setPassword(settings.value("_xnowpwd").toString().trimmed());
    if (!db.open()) {
        // The local copy must be let go first: Qt expects no object to refer to a connection that
        // is being removed. Removing it frees the handle for the next attempt.
        db = {};
        QSqlDatabase::removeDatabase(connectionName(handle));
        return -1;
    }
    // Set only after the connection has opened, so a failed attempt leaves the former one current.
    ws.overrideSettings([&](Settings& s) { s.setValue("_xconnectionid", Decimal(handle)); });
    return handle;
}

bool sqlrun(Workstation& ws, const QString& statement, const std::vector<Value>& values)
{
    auto db = currentConnection(ws);
    if (!db || !run(*db, statement, values)) {
        ws.msgbox("W通道無法建立,請重新進入");
        return false;
    }
    return true;
}

std::optional<Result> sqlrows(Workstation& ws, const QString& statement, const std::vector<Value>& values)
{
    auto db = currentConnection(ws);
    if (!db)
        return std::nullopt;
    auto query = run(*db, statement, values);
    if (!query)
        return std::nullopt;
    // Taken before any row is fetched, so a result without rows still has its column names.
    const QSqlRecord record = query->record();
    Result result;
    for (int column = 0; column < record.count(); ++column)
        result.columns += record.fieldName(column).toLower();
    while (query->next()) {
        auto& row = result.rows.emplace_back();
        // Null stays a missing value here, unlike in getsqlname, which turns it into the empty
        // value of the column's type.
        for (int column = 0; column < record.count(); ++column)
            row.push_back(query->isNull(column) ? Value{} : fromVariant(query->value(column)));
    }
    return result;
}

Value getsqlname(Workstation& ws, const std::vector<std::pair<QString, Value>>& keys, const QString& table,
                 const QString& selected, const QString& returnField)
{
    const Value blank = QString(" ");
    // Plus signs and commas both part the columns: "a+b,c" gives a, b and c.
    QStringList columns = QString(selected).replace(u'+', u',').split(u',', Qt::SkipEmptyParts);
    for (QString& column : columns)
        column = column.trimmed();
    const bool selectsAll = columns == QStringList{"*"};
    QStringList conditions;
    std::vector<Value> values;
    for (const auto& [field, key] : keys) {
        // In SQL nothing equals null, so a missing key could match no row; the look-up ends before
        // the server is asked.
        if (key.isMissing())
            return blank;
        if (!isIdentifier(field))
            throw Error("欄位名稱錯誤:" + field);
        conditions += field + " = ?";
        values.push_back(key);
    }
    if (!isIdentifier(table) || !isIdentifier(returnField) ||
        (!selectsAll && !std::ranges::all_of(columns, isIdentifier)))
        throw Error("資料表或欄位名稱錯誤:" + table);

    const QString statement =
        "SELECT " + columns.join(", ") + " FROM " + table + " WHERE " + conditions.join(" AND ");
    // No limit would try for ever on a server that is gone, with no key to stop it: it then
    // tries as often as a commit does.
    const int limit = ws.settings().number(option::serverLookUpTries);
    const int tries = limit > 0 ? limit : 20;
    for (int tried = 0; tried < tries; ++tried) {
        // Looked up again on each pass, so that a connection made current between two tries is
        // used.
        auto db = currentConnection(ws);
        auto query = db ? run(*db, statement, values) : std::nullopt;
        if (!query) {
            ws.msgbox("C遠端存取中.........#3");
            continue;
        }
        // The returned field must be among the selected columns. Otherwise the statement succeeds
        // but each pass ends here, until the tries run out and the blank is given.
        const int column = query->record().indexOf(returnField);
        if (column < 0) {
            ws.msgbox("C遠端存取中.........#1");
            continue;
        }
        // Finding no row is an answer and not a failure, so it ends the tries at once.
        if (!query->next())
            return emptyOf(query->record().field(column).metaType());
        const QVariant found = query->value(column);
        return found.isNull() ? emptyOf(query->record().field(column).metaType()) : fromVariant(found);
    }
    return blank;
}

int sqlsettrans(Workstation& ws, int connection, int mode)
{
    // Mode 2 begins a transaction and mode 1 commits the open one. In mode 1 a commit that gives
    // false but leaves no error counts as done. Any other mode fails on each try and ends in -1.
    return withTries(
        ws,
        [&] {
            auto db = connectionOf(connection);
            if (!db)
                return false;
            // Ending a manual transaction puts the connection back into automatic mode.
            return mode == 2 ? db->transaction()
                             : mode == 1 && (db->commit() || db->lastError().type() == QSqlError::NoError);
        },
        "W通道連結不成功(Set Trans. Error),請重存", "通道品質不良,請檢查通道<trans error>.....#");
}

int sqlsetcomi(Workstation& ws, int connection)
{
    // The commit also ends manual mode, so a further manual transaction needs sqlsettrans with
    // mode 2 again.
    return withTries(
        ws,
        [&] {
            auto db = connectionOf(connection);
            return db && db->commit();
        },
        "W存檔通道連結不成功(Set Commit. Error),請重存", "通道品質不良,請檢查通道<commimt error>...#");
}

int savesqlmark(Workstation& ws, const QString& program, const QString& stringName)
{
    // Trimmed and lowered before the search, so " SysMark2 " is found as "sysmark2". Only a listed
    // name goes on to be joined into the statements below.
    const QString column = stringName.trimmed().toLower();
    if (std::ranges::find(stringNames, column) == std::end(stringNames))
        return -4;
    auto db = currentConnection(ws);
    if (!db)
        return -1;
    // Whether a row comes decides between the update and the insert. The insert fills just the
    // program and this one column.
    auto found = run(*db, "SELECT prgname FROM sysinit WHERE prgname = ?", {program});
    if (!found)
        return -1;
    const QString text = paddedTo(ws.settings().value("_x" + column).toString(), Settings::stringLength);
    if (found->next())
        return run(*db, "UPDATE sysinit SET " + column + " = ? WHERE prgname = ?", {text, program}) ? 1 : -2;
    return run(*db, "INSERT INTO sysinit (prgname, " + column + ") VALUES (?, ?)", {program, text}) ? 1 : -3;
}

int getsqlmark(Workstation& ws, const QString& program)
{
    auto db = currentConnection(ws);
    if (!db)
        return -1;
    QStringList columns;
    for (const char* name : stringNames)
        columns += name;
    auto query = run(*db, "SELECT " + columns.join(", ") + " FROM sysinit WHERE prgname = ?", {program});
    if (!query)
        return -1;
    if (!query->next())
        return -2;
    ws.overrideSettings([&](Settings& settings) {
        // Columns are read by their place in the select list, so both must come from the same
        // list. A null column becomes empty text, which setValue turns into zeros for strings 2 to
        // 0.
        for (int at = 0; at < columns.count(); ++at)
            settings.setValue("_x" + columns[at], query->value(at).toString());
    });
    return 1;
}

} // namespace tarvo::server
