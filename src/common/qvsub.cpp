#include "common/qvsub.h"

#include "common/code_pages.h"
#include "common/file_repair.h"
#include "common/number_texts.h"
#include "common/program_paths.h"
#include "common/server.h"
#include "common/settings_changes.h"
#include "common/tax_id.h"
#include "common/workstation.h"
#include "platform/tables/dbf_writer.h"
#include "platform/values/text.h"
#include "schema/tables.h"

#include <QRegularExpression>
#include <QSysInfo>
#include <QTime>

namespace tarvo {
namespace {

std::vector<Value> valuesFrom(const Arguments& a, std::size_t first)
{
    std::vector<Value> values;
    for (std::size_t at = first; at < a.all().size(); ++at)
        values.push_back(a[at].value());
    return values;
}

const Field& keyField(const Table& table, const ScriptValue& name)
{
    return fieldNamed(table, name.text());
}

/// The first row of a table whose key fields equal the keys, in stored order.
std::optional<Row> firstWith(Workstation& ws, const Table& table,
                             const std::vector<std::pair<const Field*, QString>>& keys)
{
    Condition all;
    for (const auto& [field, key] : keys)
        all = all && equals(*field, field->parse(key).value_or(field->blank()));
    return ws.db().first(Query{table}.where(all));
}

/// A look-up's result over a row: a field of it, or an expression whose variables are its fields,
/// such as two names joined ("supname+shortname").
Value resultOver(const Row& row, const QString& result)
{
    if (const int column = row.columns()->find(result.trimmed().toLower()); column >= 0)
        return row.values()[column];
    Script script;
    return script.compile(result, ScriptValue::of(row).object())().value();
}

/// The empty value of the result's type, as it comes out over a blank row of the table.
Value emptyResult(const Table& table, const QString& result)
{
    const Value blank = resultOver(Row(table), result);
    if (blank.is<Decimal>())
        return Decimal{};
    if (blank.is<Date>())
        return Date{};
    if (blank.is<bool>())
        return false;
    return QString();
}

/// (key, table, key field, result): the result, or "" when no row has the key.
ScriptValue getname(Workstation& ws, const Arguments& a)
{
    const Table& table = tableNamed(a[1].text());
    const auto found = firstWith(ws, table, {{&keyField(table, a[2]), a[0].text()}});
    return found ? resultOver(*found, a[3].text()) : Value{QString()};
}

/// The same, with the empty value of the result's type when no row has the key.
ScriptValue getfldname(Workstation& ws, const Arguments& a)
{
    const Table& table = tableNamed(a[1].text());
    const auto found = firstWith(ws, table, {{&keyField(table, a[2]), a[0].text()}});
    return found ? resultOver(*found, a[3].text()) : emptyResult(table, a[3].text());
}

/// (key 1, key 2, table, key field 1, key field 2, result)
ScriptValue get2fldname(Workstation& ws, const Arguments& a)
{
    const Table& table = tableNamed(a[2].text());
    const auto found =
        firstWith(ws, table, {{&keyField(table, a[3]), a[0].text()}, {&keyField(table, a[4]), a[1].text()}});
    return found ? resultOver(*found, a[5].text()) : emptyResult(table, a[5].text());
}

/// (key, table, key field, result fields joined by "+", result type, most rows): the results of
/// the first rows, each followed by "," when more than one is asked for.
ScriptValue getbfldname(Workstation& ws, const Arguments& a)
{
    const Table& table = tableNamed(a[1].text());
    const Field& key = keyField(table, a[2]);
    Fields results;
    for (const QString& name : a[3].text().split(QRegularExpression("[+,]"), Qt::SkipEmptyParts))
        results.push_back(fieldNamed(table, name.trimmed()));
    const bool asDates = a[4].text().trimmed().compare("D", Qt::CaseInsensitive) == 0;
    const int most = std::max(a[5].toInt(), 1);
    const Rows rows = ws.db().select(
        Query{table}.where(equals(key, key.parse(a[0].text()).value_or(key.blank()))).limit(most));
    QString joined;
    for (const Row& row : rows) {
        for (const Field& field : results) {
            const Value value = row.value(field);
            joined +=
                asDates && value.is<Date>() ? value.toString(ws.settings().dateFormat()) : value.toString();
        }
        if (most > 1)
            joined += ",";
    }
    return Value{joined};
}

/// "INIT" keeps the settings strings as `_ysysmark` and the others; "COMP" tells what changed.
ScriptValue chksysMark(Workstation& ws, const Arguments& a)
{
    constexpr char numbers[] = "1234567890";
    const auto snapshotName = [&](int at) { return "_y" + Settings::stringName(numbers[at]).mid(2); };
    const QString mode = a[0].text();
    const std::array<QString, 10> now = settingsStrings(ws.settings());
    if (mode == "INIT")
        ws.overrideSettings([&](Settings& settings) {
            for (int at = 0; at < 10; ++at)
                settings.setValue(snapshotName(at), now[at]);
        });
    if (mode != "COMP")
        return Value{"INIT"};
    std::array<QString, 10> before;
    for (int at = 0; at < 10; ++at)
        before[at] = ws.settings().value(snapshotName(at)).toString();
    QString description = describeChanges(before, now);
    if (ws.settings().is(option::showChangeList, '!')) {
        if (isBlank(description))
            description = "參數無異動";
        ws.msgbox("S" + description);
    }
    return Value{description};
}

QString bytesText(const QByteArray& bytes)
{
    return QString::fromLatin1(bytes);
}

QByteArray textBytes(const ScriptValue& text)
{
    return text.text().toLatin1();
}

/// The number of any number of bytes, most significant first, exactly.
Decimal exactNumberOf(QByteArrayView bytes)
{
    constexpr qsizetype mostBytes = 16;
    if (bytes.size() > mostBytes)
        throw Error(QString("UnMSBLSB:位元組過多(最多%1個)").arg(mostBytes));
    Decimal number;
    for (const char byte : bytes)
        number = number * 256 + Decimal(int(quint8(byte)));
    return number;
}

/// A free table of the program folder, with ".dbf" when its name has no extension.
QString freeTablePath(Workstation& ws, const QString& name)
{
    const QString file = name.trimmed();
    return ws.folder().path(QFileInfo(file).suffix().isEmpty() ? file + ".dbf" : file);
}

/// Replaces only a free table, where a program may write.
void createFreeTable(Workstation& ws, const QString& name, const QStringList& declarations)
{
    QString path;
    try {
        path = writablePath(ws, freeTablePath(ws, name));
        if (QFileInfo::exists(path) && !isFreeTable(path))
            throw Error("已有此檔案,且不是資料表");
    } catch (const Error& refusal) {
        throw Error("無法建立資料表" + name.trimmed() + ":" + refusal.message());
    }
    std::vector<DbfField> fields;
    for (const QString& declaration : declarations)
        fields.push_back(DbfField::parse(declaration));
    createDbf(path, fields);
}

/// A file that a repair may rewrite.
QString repairedPath(Workstation& ws, const QString& name)
{
    try {
        return writablePath(ws, name);
    } catch (const Error& refusal) {
        throw Error("無法修復檔案" + name.trimmed() + ":" + refusal.message());
    }
}

const QStringList operationLogFields{"datadate D",    "sysname C(20)",  "tradeno C(20)", "starttime C(15)",
                                     "cmdname C(15)", "hostid C(20)",   "osuser C(20)",  "dbuser C(20)",
                                     "okmark C(15)",  "transnote C(20)"};

/// (system, document number, command, result mark, note, table suffix, "DBF" or "SQL")
ScriptValue insertlog(Workstation& ws, const Arguments& a)
{
    if (ws.settings().is(option::operationLog, '0'))
        return {};
    static const QMap<QString, QString> commands{
        {"NEWBTN", "新增"},  {"SEABTN", "查詢"},   {"EDITBTN", "修改"}, {"DELBTN", "刪除"},
        {"SAVEBTN", "存檔"}, {"ABORTBTN", "放棄"}, {"PRNBTN", "列印"},  {"SHOWBTN", "調整"}};
    const QString command = a[2].text().trimmed();
    const QString user = qEnvironmentVariable("USERNAME", qEnvironmentVariable("USER"));
    const std::vector<QString> row{ws.today().toIso(),
                                   a[0].text(),
                                   a[1].text(),
                                   QTime::currentTime().toString("HH:mm:ss"),
                                   commands.value(command.toUpper(), command),
                                   QSysInfo::machineHostName(),
                                   user,
                                   ws.settings().value("_xnowuser").toString().trimmed(),
                                   a[3].text(),
                                   a[4].text()};
    const QString kind = a.all().size() < 7 ? "DBF" : a[6].text().trimmed().toUpper();
    if (kind == "SQL") {
        const QString suffix = a[5].text().trimmed();
        const QString table = suffix.isEmpty() ? "sysqvlog" : "sysqvlog_" + suffix;
        std::vector<Value> values(row.begin(), row.end());
        values[0] = QString(values[0].toString()).remove(u'-');
        if (!server::isIdentifier(table) ||
            !server::sqlrows(ws,
                             "INSERT INTO " + table +
                                 " (datadate, sysname, tradeno, starttime, cmdname, hostid, osuser, dbuser, "
                                 "okmark, transnote) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
                             values))
            ws.msgbox("WLOG通道無法建立!");
        return {};
    }
    // The log is made when it is missing, so that the first entry is not lost.
    const QString path = freeTablePath(ws, "sysqvlog");
    if (!QFile::exists(path))
        createFreeTable(ws, "sysqvlog", operationLogFields);
    appendDbf(path, row);
    return {};
}

/// A row that a server gave, with one property for each column.
class ServerRow : public ScriptObject {
public:
    ServerRow(QStringList columns, std::vector<Value> values)
        : columns_(std::move(columns)), values_(std::move(values))
    {
    }

    std::optional<ScriptValue> get(const QString& name) override
    {
        const qsizetype at = columns_.indexOf(name.toLower());
        return at < 0 ? std::nullopt : std::optional<ScriptValue>{values_[at]};
    }

    QStringList names() const override { return columns_; }

private:
    QStringList columns_;
    std::vector<Value> values_;
};

DateFormat dateFormatOf(const ScriptValue& mode)
{
    const int choice = mode.text().trimmed().toInt();
    return choice >= 0 && choice <= int(DateFormat::DayMonthYear) ? DateFormat(choice) : DateFormat::Taiwan;
}

} // namespace

void addSharedProcedures(Catalogue& catalogue)
{
    using enum Catalogue::Access;
    const auto add = [&](const char* name, Catalogue::Access access,
                         std::function<Value(Workstation&, const Arguments&)> routine,
                         std::vector<NumericArgument> numbers = {}) {
        catalogue.addRoutine(
            name, access,
            [routine](Workstation& ws, const Arguments& a) { return ScriptValue{routine(ws, a)}; },
            std::move(numbers));
    };
    const auto pure = [&](const char* name, std::function<Value(const Arguments&)> routine,
                          std::vector<NumericArgument> numbers = {}) {
        catalogue.addRoutine(
            name, reads, [routine](Workstation&, const Arguments& a) { return ScriptValue{routine(a)}; },
            std::move(numbers));
    };
    // What a settings string, a field and a picture can hold.
    constexpr int stringLength = Settings::stringLength, widest = 40, mostDecimals = 18;

    // Messages and settings.
    add("msgbox", reads, [](Workstation& ws, const Arguments& a) { return int(ws.msgbox(a[0].text())); });
    const std::vector<NumericArgument> place{whole(0, 1, stringLength), whole(1, 0, stringLength)};
    add(
        "getmark", reads,
        [](Workstation& ws, const Arguments& a) { return ws.settings().getmark(a[0].toInt(), a[1].toInt()); },
        place);
    add(
        "get2mark", reads,
        [](Workstation& ws, const Arguments& a) {
            return ws.settings().get2mark(a[0].toInt(), a[1].toInt());
        },
        place);
    add("getNmark", reads,
        [](Workstation& ws, const Arguments& a) {
            return ws.settings().getNmark(char('0' + a[0].toInt() % 10), a[1].toInt(), a[2].toInt());
        },
        {whole(0, 0, 10), whole(1, 1, stringLength), whole(2, 0, stringLength)});
    // Its "INIT" keeps the settings strings among the settings.
    catalogue.addRoutine("chksysMark", writes, chksysMark);
    add("errHandler", reads, [](Workstation& ws, const Arguments& a) {
        ws.msgbox("D" + QStringList{"Error number: " + a[0].text(), "Error message: " + a[1].text(),
                                    "Line of code with error: " + a[2].text(),
                                    "Line number of error: " + a[4].text(),
                                    "Program with error: " + a[3].text()}
                            .join(u'\r'));
        return Value{};
    });

    // Texts, numbers and dates.
    const std::vector<NumericArgument> picture{whole(0, 0, widest), whole(1, 0, mostDecimals)};
    pure(
        "getimk", [](const Arguments& a) { return getimk(a[0].toInt(), a[1].toInt()); }, picture);
    pure(
        "getpiccomma", [](const Arguments& a) { return getpiccomma(a[0].toInt(), a[1].toInt()); }, picture);
    pure("getcomma", [](const Arguments& a) { return getcomma(a[0].number(), a[1].toInt(), a[2].toInt()); },
         {exact(0), whole(1, 0, widest), whole(2, 0, mostDecimals)});
    pure("GetMmaxday",
         [](const Arguments& a) { return GetMmaxday(dateFormatOf(a[0]), a[1].text(), a[2].text()); },
         {whole(0, 0, 9), whole(1, 0, 9999), whole(2, 0, 99)});
    pure("getdate", [](const Arguments& a) { return getdate(a[0].text()); });
    add("dtoc", reads, [](Workstation& ws, const Arguments& a) {
        return a[0].value().toString(ws.settings().dateFormat());
    });
    pure("chkid", [](const Arguments& a) { return chkid(a[0].text(), a[1].text()); });
    pure("big2gb", [](const Arguments& a) { return big2gb(a[0].text(), a[1].isTrue()); });
    pure("gb2big", [](const Arguments& a) { return gb2big(a[0].text()); });
    pure("Dec2Word", [](const Arguments& a) { return bytesText(Dec2Word(a[0].toInt())); },
         {whole(0, 0, 65535)});
    pure("Word2Dec", [](const Arguments& a) { return Word2Dec(textBytes(a[0])); });
    pure("UnMSBLSB", [](const Arguments& a) { return exactNumberOf(textBytes(a[0])); });
    pure("ToMSBLSB",
         [](const Arguments& a) {
             const int count = a[1].value().is<Decimal>() ? a[1].toInt() : 1;
             return bytesText(ToMSBLSB(a[0].number().toScaled(0).value_or(0), count));
         },
         {whole(0, std::numeric_limits<std::int64_t>::min(), std::numeric_limits<std::int64_t>::max()),
          whole(1, 0, 8)});

    // Tables of ours, and free tables in the program folder.
    catalogue.addRoutine("getname", reads, getname);
    catalogue.addRoutine("getfldname", reads, getfldname);
    catalogue.addRoutine("get2fldname", reads, get2fldname);
    catalogue.addRoutine("getbfldname", reads, getbfldname, {{5}});
    add("setdb_code", writes, [](Workstation& ws, const Arguments& a) {
        setdb_code(ws, a[0].text(), a[1].text());
        return Value{};
    });
    add("UFIXDBF", writes,
        [](Workstation& ws, const Arguments& a) { return UFIXDBF(repairedPath(ws, a[0].text())); });
    add("UFIXFPT", writes,
        [](Workstation& ws, const Arguments& a) { return UFIXFPT(repairedPath(ws, a[0].text())); });
    add("createdbf", writes, [](Workstation& ws, const Arguments& a) {
        QStringList declarations;
        for (std::size_t at = 1; at < a.all().size(); ++at)
            for (const ScriptValue& each : a[at].list().empty() ? ScriptList{a[at]} : a[at].list())
                declarations += each.text();
        createFreeTable(ws, a[0].text(), declarations);
        return Value{};
    });
    add("Crtsysop", writes, [](Workstation& ws, const Arguments&) {
        createFreeTable(ws, "sysop", {"datadate D", "addkey C(20)", "addfno C(20)", "addrem C(40)"});
        return Value{};
    });
    add("Crtqvlog", writes, [](Workstation& ws, const Arguments&) {
        createFreeTable(ws, "sysqvlog", operationLogFields);
        return Value{};
    });
    catalogue.addRoutine("insertlog", writes, insertlog);

    // A database server.
    add("getcnt", reads,
        [](Workstation& ws, const Arguments& a) { return server::getcnt(ws, a[0].text(), a[1].text()); });
    add("sqlrun", writes, [](Workstation& ws, const Arguments& a) {
        return server::sqlrun(ws, a[0].text(), valuesFrom(a, 2));
    });
    // Its statement may be any, as sqlrun's.
    catalogue.addRoutine("sqlrows", writes, [](Workstation& ws, const Arguments& a) -> ScriptValue {
        const auto result = server::sqlrows(ws, a[0].text(), valuesFrom(a, 1));
        if (!result)
            return Value{false};
        ScriptList rows;
        for (const auto& values : result->rows)
            rows.push_back(std::make_shared<ServerRow>(result->columns, values));
        return rows;
    });
    add("getsqlname", reads, [](Workstation& ws, const Arguments& a) {
        return server::getsqlname(ws, {{a[2].text(), a[0].value()}}, a[1].text(), a[3].text(), a[4].text());
    });
    add("get2sqlname", reads, [](Workstation& ws, const Arguments& a) {
        return server::getsqlname(ws, {{a[3].text(), a[0].value()}, {a[4].text(), a[1].value()}}, a[2].text(),
                                  a[5].text(), a[6].text());
    });
    add("sqlsettrans", writes,
        [](Workstation& ws, const Arguments& a) {
            return server::sqlsettrans(ws, a[0].toInt(), a[1].toInt());
        },
        {{0}, {1}});
    add("sqlsetcomi", writes,
        [](Workstation& ws, const Arguments& a) { return server::sqlsetcomi(ws, a[0].toInt()); }, {{0}});
    add("savesqlmark", writes, [](Workstation& ws, const Arguments& a) {
        return server::savesqlmark(ws, a[0].text(), a[1].text());
    });
    add("getsqlmark", reads,
        [](Workstation& ws, const Arguments& a) { return server::getsqlmark(ws, a[0].text()); });
}

} // namespace tarvo
