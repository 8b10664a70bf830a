#include "admin/maintenance/maintenance.h"

#include "admin/backup/copying.h"
#include "admin/maintenance/commands.h"
#include "common/rights.h"
#include "platform/tables/copies.h"
#include "platform/tables/dbf.h"
#include "platform/tables/replacement.h"
#include "platform/values/files.h"
#include "platform/values/text.h"
#include "schema/tables.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QSet>

#include <SQLiteCpp/SQLiteCpp.h>

#include <filesystem>

namespace tarvo::admin {
namespace {

constexpr int tableCount = 52;
constexpr auto sharedPhrases = "共用片語";

bool isSkipped(const Workstation& ws, const MaintainedDatabase& database)
{
    return ws.settings().isLinked() && database.definition != &ip::definition;
}

QString schemaOf(const Reader& db, const DatabaseDefinition& definition)
{
    return quoted(db.connection().schemaNames().contains(definition.name) ? definition.name
                                                                          : QString("main"));
}

/// Walks the tables, telling the progress; those of a skipped database count as done.
void walk(Workstation& ws, const Progress& progress,
          const std::function<void(const MaintainedDatabase&, const Table&)>& eachTable,
          const std::function<void(const MaintainedDatabase&)>& afterDatabase = {})
{
    int done = 0;
    for (const MaintainedDatabase& database : maintainedDatabases()) {
        if (isSkipped(ws, database)) {
            done += int(database.tables.size());
            progress(done, tableCount);
            continue;
        }
        for (const QString& name : database.tables) {
            eachTable(database, tableNamed(name));
            progress(++done, tableCount);
        }
        if (afterDatabase)
            afterDatabase(database);
    }
}

// The structure update.

/// Where a value of a DBF table stands, for what the load says of it.
struct DbfPlace {
    const QString& file;
    const DbfTable& source;
    std::size_t row;
    int column;

    QString said(const QString& text, const QString& what) const
    {
        return QString("資料表%1第%2筆記錄的欄位%3「%4」%5")
            .arg(shownPath(file))
            .arg(source.records[row])
            .arg(source.columns[std::size_t(column)].name, text, what);
    }
};

/// A value as readDbf() gives it, into `field`: a column of another type is taken when its text
/// is a value of the field's type; a blank, or zeros for a date, is the empty value. Any other
/// text refuses the table, naming the value.
Value valueFromDbf(const Field& field, const QString& text, const DbfPlace& place)
{
    switch (field.type) {
    case FieldType::Number: {
        if (text.trimmed().isEmpty())
            return Decimal(0);
        if (const auto number = Decimal::parse(text))
            return *number;
        throw StorageError(place.said(text, "無法轉為數字"));
    }
    case FieldType::Date: {
        const QString day = QString(text).remove(u' ');
        if (day.isEmpty() || std::ranges::all_of(day, [](QChar c) { return c == u'0'; }))
            return Date();
        static const QRegularExpression digits("^[0-9]{8}$");
        const Date read = digits.match(day).hasMatch()
                              ? Date::fromIso(day.left(4) + u'-' + day.mid(4, 2) + u'-' + day.right(2))
                              : Date::fromIso(day);
        if (read.isEmpty())
            throw StorageError(place.said(text, "無法轉為日期"));
        return read;
    }
    case FieldType::Logical: {
        // A logical column gives T, F or a blank; a text column may say so in other letters.
        const QString mark = text.trimmed().toUpper();
        if (mark.isEmpty() || mark == "F" || mark == "N" || mark == "0")
            return false;
        if (mark == "T" || mark == "Y" || mark == "1")
            return true;
        throw StorageError(place.said(text, "無法轉為邏輯值"));
    }
    default:
        return text;
    }
}

/// The column of a DBF table that holds `field`: of its name, which DBF cuts to ten letters.
int columnOf(const DbfTable& source, const Field& field)
{
    for (std::size_t index = 0; index < source.columns.size(); ++index)
        if (source.columns[index].name.compare(field.name.left(10), Qt::CaseInsensitive) == 0)
            return int(index);
    return -1;
}

QString uniqueKeyOf(const Table& table, const Row& row)
{
    QString key;
    for (const Tag& tag : table.tags())
        if (tag.isUnique)
            for (const Field& field : tag.fields)
                key += row.value(field).toString() + QChar(0);
    return key;
}

/// Whether rows are told apart or found by `field`: it is in a unique tag or in the table's
/// first, by which its rows are looked up.
bool isKey(const Table& table, const Field& field)
{
    const std::vector<Tag> tags = table.tags();
    for (std::size_t index = 0; index < tags.size(); ++index)
        if (index == 0 || tags[index].isUnique)
            if (std::ranges::any_of(tags[index].fields,
                                    [&](const Field& in) { return in.name == field.name; }))
                return true;
    return false;
}

/// Loads the rows of `source`, from `file`. A text longer than its field is refused in a key and
/// cut elsewhere, and each cut is added to `cuts`.
void loadDbf(Transaction& tx, const Table& table, const QString& file, const DbfTable& source,
             bool dropsDuplicates, QStringList& cuts)
{
    std::vector<std::pair<const Field*, int>> matched;
    for (const Field& field : table.fields())
        if (const int column = columnOf(source, field); column >= 0)
            matched.emplace_back(&field, column);
    const bool isKeyed = std::ranges::any_of(table.tags(), &Tag::isUnique);
    QSet<QString> keys;
    for (std::size_t index = 0; index < source.rows.size(); ++index) {
        const std::vector<QString>& values = source.rows[index];
        Row row(table);
        for (const auto& [field, column] : matched) {
            const DbfPlace place{file, source, index, column};
            const QString& text = values[std::size_t(column)];
            if (field->type == FieldType::Text && widthOf(text) > field->width) {
                const QString what = QString("長於新欄位的%1位").arg(field->width);
                if (isKey(table, *field))
                    throw StorageError(place.said(text, what + ",截斷後將與他筆混淆,無法載入"));
                cuts += place.said(text, what + ",已截斷");
            }
            row.setValue(*field, valueFromDbf(*field, text, place));
        }
        if (isKeyed && dropsDuplicates) {
            const QString key = uniqueKeyOf(table, row);
            if (keys.contains(key))
                continue;
            keys.insert(key);
        }
        tx.insert(row);
    }
}

/// Whether the database file holds a table of ours; a file that cannot be read counts, so that
/// the load names it.
bool holdsTablesOf(const DatabaseDefinition& definition, const QString& file)
{
    try {
        const SQLite::Database source(file.toStdString(), SQLite::OPEN_READONLY);
        SQLite::Statement names(source, "SELECT name FROM sqlite_schema WHERE type = 'table'");
        while (names.executeStep()) {
            const QString name = QString::fromStdString(names.getColumn(0).getString());
            if (std::ranges::any_of(definition.tables, [&](const Table* table) {
                    return table->tableName().compare(name, Qt::CaseInsensitive) == 0;
                }))
                return true;
        }
        return false;
    } catch (const std::exception&) {
        return true;
    }
}

/// Whether the folder holds databases of ours: another program's would load nothing.
bool holdsDatabases(const QString& folder)
{
    return std::ranges::any_of(databaseDefinitions, [&](const DatabaseDefinition* definition) {
        const QString file = resolvePath(folder, definition->fileName());
        return QFile::exists(file) && holdsTablesOf(*definition, file);
    });
}

bool holdsDbfTables(const QString& folder)
{
    for (const MaintainedDatabase& database : maintainedDatabases())
        for (const QString& table : database.tables)
            if (!findDbf(folder, table).isEmpty())
                return true;
    return false;
}

/// What follows a reload: no password in the clear, and no phrase without a group.
void tidyLoaded(Database& db)
{
    Transaction tx(db);
    for (Row user : tx.select(Query{ip::usermark})) {
        if (!isPasswordHash(user[ip::usermark.logid])) {
            user.set(ip::usermark.logid, hashPassword(user[ip::usermark.logid]));
            tx.update(user);
        }
    }

    // Phrases without a group move, in their order, to the end of the shared group.
    const Rows loose = tx.select(Query{ip::phrase}.where(ip::phrase.phmstno == QString()));
    int number = 0;
    for (const Row& phrase : loose) {
        tx.remove(phrase);
        Row moved(ip::phrase);
        moved.copyMatching(phrase);
        moved.set(ip::phrase.phmstno, QString(sharedPhrases)).set(ip::phrase.pkno, Decimal(++number));
        tx.insert(moved);
    }
    if (!tx.exists(Query{ip::phmst})) {
        Row group(ip::phmst);
        group.set(ip::phmst.phmstno, QString(sharedPhrases)).set(ip::phmst.imaxno, Decimal(number));
        tx.insert(group);
    }
    tx.commit();
}

} // namespace

const std::vector<MaintainedDatabase>& maintainedDatabases()
{
    static const std::vector<MaintainedDatabase> databases{
        {&ck::definition, "CK", {"ACCOUNT"}},
        {&st::definition,
         "ST",
         {"ADDR", "BITEM",  "BKCREDIT", "BOM",  "CREDIT", "CTM",    "CTMGOOD", "CURRENCY", "DGOODS", "GOODS",
          "INP",  "IPITEM", "ISEQNO",   "KIND", "PITEM",  "PO",     "POITEM",  "POST",     "PREPO",  "PSITEM",
          "SALC", "SALES",  "SEQNO",    "SIG",  "SITEM",  "SQITEM", "SQUOT",   "STOCK",    "SUP"}},
        {&ip::definition, "IP", {"BKBROW",   "BKPAY",    "BKPITEM", "DAPAY",   "DAPITEM", "DPPAY",
                                 "DPPITEM",  "HELPQV",   "INCOST",  "INCOSTI", "IPSEQNO", "LC",
                                 "LCITEM",   "LCPAY",    "LCPITEM", "PHRASE",  "TTPAY",   "TTPITEM",
                                 "USERITEM", "USERMARK", "PHMST",   "SUPG"}},
    };
    return databases;
}

void packAndReindex(Workstation& ws, const QString& text, const Progress& progress,
                    const std::function<bool(const QString&)>& asks)
{
    Database& db = ws.db();
    const QString commandTable =
        text.startsWith(u'#') && text.contains(u'@') ? text.mid(1, text.indexOf(u'@') - 1) : QString();
    walk(
        ws, progress,
        [&](const MaintainedDatabase& database, const Table& table) {
            const QString name = schemaOf(db, *database.definition) + "." + quoted(table.tableName());
            if (text == "ZAP" && table.tableName() != "helpqv") {
                Transaction tx(db);
                tx.removeAll(table);
                tx.commit();
            }
            if (text == "DEMO")
                asks("Y範例資料產生");
            // The list spells the names in capitals, and only that spelling names a table.
            if (!commandTable.isEmpty() && commandTable == table.tableName().toUpper())
                runCommand(ws, text.mid(text.indexOf(u'@') + 1), table.tableName());
            db.connection().run({"REINDEX " + name});
        },
        [&](const MaintainedDatabase& database) {
            db.connection().run({"VACUUM " + schemaOf(db, *database.definition)});
        });
}

QStringList updateStructure(Workstation& ws, const QString& text, bool dropsDuplicates,
                            const Progress& progress)
{
    QStringList cuts;
    ProgramFolder& folder = ws.folder();
    const QString data = folder.path("data");
    const QString backups = folder.path("bak");
    const bool isBackup = text.toUpper() == "BAK\\";
    const bool isEmpty = text == "NEW";
    const QString source = isBackup          ? backups
                           : text == "SMP\\" ? folder.path("smp")
                                             : resolvePath(data, text);
    dropsDuplicates = dropsDuplicates && !ws.settings().isLinked();

    std::vector<DatabaseFile> live;
    for (const DatabaseFile& file : folder.databases())
        if (!ws.settings().isLinked() || file.definition == &ip::definition)
            live.push_back(file);
    // Copies that a killed update left go first; this workstation has the data for itself.
    ws.closeDatabases();
    QStringList places;
    for (const DatabaseFile& file : live)
        places += file.path;
    clearLeftCopies(places);
    // So do those of a killed backup in the folder to be loaded, which is then of one generation.
    if (!isEmpty) {
        QStringList sourcePlaces;
        for (const DatabaseFile& file : live)
            sourcePlaces += resolvePath(source, file.definition->fileName());
        putBackLeftCopies(sourcePlaces);
    }

    // A source without tables is refused before anything, the former backup too, is touched;
    // the backup folder holds the databases once they are backed up into it.
    const auto refuseEmptySource = [&] {
        if (!isEmpty && !holdsDatabases(source) && !holdsDbfTables(source))
            throw Refusal("W" + shownPath(source) + "內無任何資料表,無法更新結構");
    };
    if (!isBackup)
        refuseEmptySource();
    if (dropsDuplicates)
        ws.msgbox("C惟一性重整中....");
    // A backup never overwrites the folder that is about to be loaded.
    if (isBackup || (dropsDuplicates && (isEmpty || !isSameFolder(source, backups)))) {
        ws.closeDatabases();
        // A data folder without databases has nothing to keep; the rebuild makes them anew.
        if (std::ranges::none_of(live, [](const DatabaseFile& file) { return QFile::exists(file.path); })) {
            ws.msgbox("S無原始資料庫,重新產生結構!");
        } else {
            ws.msgbox("C資料備份中......,請稍後!");
            backUpDatabases(live, backups, ProgramFolder::settingsFileIn(folder.path()), &ws.lockWait());
        }
    }
    refuseEmptySource();
    const bool fromDatabases = !isEmpty && holdsDatabases(source);
    const auto status = [&ws](const QString& line) { ws.boxes().note(line, false); };

    std::vector<DatabaseFile> built;
    for (const DatabaseFile& file : live)
        built.push_back({file.definition, newCopyOf(file.path)});
    auto dropBuilt = qScopeGuard([&] {
        for (const DatabaseFile& file : built) {
            QFile::remove(file.path);
            QFile::remove(file.path + "-journal");
        }
    });
    for (const DatabaseFile& file : built)
        createDatabase(*file.definition, file.path, status);
    if (!isEmpty)
        ws.msgbox("C資料回覆中請稍後!");
    {
        Database db(built);
        if (fromDatabases) {
            std::vector<RowSource> sources;
            for (const DatabaseFile& file : built)
                sources.push_back({file.definition, resolvePath(source, file.definition->fileName())});
            copyRows(db, sources, false, dropsDuplicates);
            walk(ws, progress, [](const MaintainedDatabase&, const Table&) {});
        } else if (!isEmpty) {
            Transaction tx(db);
            walk(ws, progress, [&](const MaintainedDatabase&, const Table& table) {
                if (const QString file = findDbf(source, table.tableName()); !file.isEmpty())
                    loadDbf(tx, table, file, readDbf(file), dropsDuplicates, cuts);
            });
            tx.commit();
        }
        if (!isEmpty)
            tidyLoaded(db);
    }

    ws.closeDatabases();
    dropBuilt.dismiss();
    std::vector<FileReplacement> replacements;
    for (std::size_t index = 0; index < live.size(); ++index)
        replacements.push_back({built[index].path, live[index].path});
    replaceTogether(replacements);
    return cuts;
}

} // namespace tarvo::admin
