#include "admin/maintenance/maintenance.h"
#include "common/rights.h"
#include "platform/tables/dbf.h"
#include "platform/values/files.h"
#include "support/installation.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <SQLiteCpp/SQLiteCpp.h>

#include <gmock/gmock.h>

namespace tarvo::test {
namespace {

using namespace st;
using namespace ip;

/// Written by another program: see make_tables.py beside them.
const QString writtenElsewhere = QString(TESTS_FOLDER) + "/admin/dbf/";

void update(Installation& here, const QString& text, bool dropsDuplicates)
{
    ASSERT_TRUE(here.ws.tryExclusiveUse());
    admin::updateStructure(here.ws, text, dropsDuplicates, [](int, int) {});
    here.ws.endExclusiveUse();
}

TEST(Dbf, ReadsWhatAnotherProgramWrote)
{
    const DbfTable receivings = readDbf(findDbf(writtenElsewhere, "INP"));
    ASSERT_EQ(receivings.columns.size(), 3u);
    EXPECT_EQ(receivings.columns[2].name, "TRADEDATE");
    ASSERT_EQ(receivings.rows.size(), 3u); // The fourth is marked deleted.
    EXPECT_EQ(receivings.rows[1], (std::vector<QString>{"R001", "S2", "20240306"}));

    const DbfTable topics = readDbf(findDbf(writtenElsewhere, "helpqv"));
    EXPECT_EQ(topics.rows[0][2], "輸入採購單後按存檔。\r\n第二行");
    EXPECT_EQ(topics.rows[1][2], "");
}

TEST(Dbf, ReadsBinaryNumbersWholeAndMemosOfDbaseFiles)
{
    const DbfTable numbers = readDbf(findDbf(writtenElsewhere, "numbers"));
    // The double is declared with no decimals; its value keeps them.
    EXPECT_EQ(numbers.rows[0], (std::vector<QString>{"2.125", "3.5", "7", "ab"}));
    EXPECT_EQ(numbers.rows[1], (std::vector<QString>{"-0.5", "-1234.5678", "-2", ""}));

    const DbfTable topics = readDbf(findDbf(writtenElsewhere, "helpdb3"));
    ASSERT_EQ(topics.rows.size(), 2u);
    EXPECT_EQ(topics.rows[0][2], "輸入採購單後按存檔。\r\n第二行");
    EXPECT_EQ(topics.rows[1][2], "");
}

/// Where the descriptors of PAYDAY and OLDFIELD begin in SUP.dbf, which holds SUPNO C(10),
/// SUPNAME C(60), PAYDAY N(3), OLDFIELD C(5). A field's type is at byte 11 of its descriptor, its
/// length at byte 16, and the row's length at byte 10 of the file.
constexpr qsizetype paydayDescriptor = 32 + 2 * 32, oldfieldDescriptor = 32 + 3 * 32;

/// A copy of a table in `folder` as `name`, its bytes from `at` on replaced by `bytes`.
QString changedCopy(const QString& folder, const QString& table, qsizetype at, const QByteArray& bytes,
                    const QString& name = {})
{
    const QString path = folder + "/" + (name.isEmpty() ? table : name);
    writeFile(path, readFile(writtenElsewhere + table).replace(at, bytes.size(), bytes));
    return path;
}

TEST(Dbf, RefusesAsDamagedWhatItCannotReadWhole)
{
    QTemporaryDir folder;
    const struct {
        const char* what;
        qsizetype at;
        QByteArray bytes;
    } cases[] = {
        {"a currency column 3 bytes long before a text", paydayDescriptor + 11, "Y"},
        {"a currency column 5 bytes long at the row's end", oldfieldDescriptor + 11, "Y"},
        {"a double 3 bytes long", paydayDescriptor + 11, "B"},
        {"a double 5 bytes long at the row's end", oldfieldDescriptor + 11, "B"},
        {"an integer 3 bytes long", paydayDescriptor + 11, "I"},
        {"an integer 5 bytes long at the row's end", oldfieldDescriptor + 11, "I"},
        {"a row shorter than its columns", 10, QByteArray("\x4e\x00", 2)},
        {"more rows than the file holds", 4, QByteArray("\x03\x00", 2)},
    };
    for (const auto& damage : cases) {
        const QString path = changedCopy(folder.path(), "SUP.dbf", damage.at, damage.bytes);
        try {
            readDbf(path);
            ADD_FAILURE() << damage.what << " was read";
        } catch (const StorageError& failure) {
            EXPECT_EQ(failure.message(), "資料表" + QDir::toNativeSeparators(path) + "已損壞,無法讀取")
                << damage.what;
        }
    }
}

TEST(Dbf, NamesTheTableAndTheMemoFileThatCannotBeRead)
{
    QTemporaryDir folder;
    const auto refusal = [](const QString& table) {
        try {
            readDbf(table);
        } catch (const StorageError& failure) {
            return failure.message();
        }
        return QString("read");
    };
    const QString shownFolder = QDir::toNativeSeparators(folder.path()) + QDir::separator();
    const QString fpt = changedCopy(folder.path(), "HelpQv.dbf", 0, {});
    EXPECT_THAT(refusal(fpt).toStdString(),
                testing::StartsWith(
                    ("資料表" + shownFolder + "HelpQv.dbf的備註檔" + shownFolder + "HelpQv.fpt無法讀取\n")
                        .toStdString()));
    writeFile(folder.filePath("HelpQv.fpt"), readFile(writtenElsewhere + "HelpQv.fpt").left(540));
    EXPECT_EQ(refusal(fpt),
              "資料表" + shownFolder + "HelpQv.dbf的備註檔" + shownFolder + "HelpQv.fpt已損壞,無法讀取");

    // A dBASE memo without its end mark.
    const QString dbt = changedCopy(folder.path(), "helpdb3.dbf", 0, {});
    writeFile(folder.filePath("helpdb3.dbt"), readFile(writtenElsewhere + "helpdb3.dbt").left(530));
    EXPECT_EQ(refusal(dbt),
              "資料表" + shownFolder + "helpdb3.dbf的備註檔" + shownFolder + "helpdb3.dbt已損壞,無法讀取");
}

TEST(StructureUpdate, LoadsDbfTablesByFieldName)
{
    Installation here;
    here.store(Row(sup).set(sup.supno, QString("OLD")));
    update(here, writtenElsewhere, true);

    const Database& db = here.ws.db();
    EXPECT_EQ(db.count(Query{sup}), 2);
    EXPECT_EQ(db.getname(QString("S1"), sup.supno, sup.supname), "台北機械股份有限公司");
    EXPECT_EQ(db.getname(QString("S1"), sup.supno, sup.payday), Decimal(30));
    EXPECT_EQ(db.getname(QString("S2"), sup.supno, sup.supname), "乙商貿易");
    // Of two receivings under one number the first stays; the deleted one is not loaded.
    const Rows receivings = db.select(Query{inp});
    ASSERT_EQ(receivings.count(), 2);
    EXPECT_EQ(receivings[0][inp.supno], "S1");
    EXPECT_EQ(receivings[0][inp.tradedate], Date(2024, 3, 5));
    EXPECT_EQ(db.getname(QString("H1"), helpqv.helpno, helpqv.details), "輸入採購單後按存檔。\r\n第二行");
    EXPECT_EQ(db.getname(QString("H1"), helpqv.helpno, helpqv.context), Decimal::parse(u"1.5"));
    // The password from the clear text is stored only as its hash.
    EXPECT_TRUE(isPasswordHash(db.getname(QString("amy"), usermark.logno, usermark.logid)));
    try {
        logIn(db, "amy", "secret");
    } catch (const Refusal& refusal) {
        EXPECT_TRUE(refusal.message().startsWith("使用等級未建立")) << refusal.message().toStdString();
    }
    EXPECT_EQ(db.count(Query{phmst}), 1);
}

TEST(StructureUpdate, FailingLeavesTheDataAsTheyWere)
{
    Installation here;
    here.store(Row(sup).set(sup.supno, QString("KEPT")));

    // Duplicate keys that are not to be dropped.
    EXPECT_THROW(update(here, writtenElsewhere, false), StorageError);
    EXPECT_EQ(here.ws.db().count(Query{sup}), 1);

    // A truncated table, named in the message.
    const QString broken = here.filePath("broken");
    makeFolder(broken);
    writeFile(broken + "/sup.dbf", readFile(writtenElsewhere + "SUP.dbf").left(300));
    try {
        update(here, broken, false);
        ADD_FAILURE() << "a truncated table was loaded";
    } catch (const StorageError& failure) {
        EXPECT_TRUE(failure.message().contains("sup.dbf")) << failure.message().toStdString();
    }
    EXPECT_EQ(here.ws.db().getname(QString("KEPT"), sup.supno, sup.supno), "KEPT");
    EXPECT_TRUE(QDir(here.filePath("data")).entryList({"*.new"}).isEmpty());

    // A currency column declared 3 bytes long, before a text column, would be read from the
    // text's bytes: the table is refused by name, and the goods already stored stay.
    here.store(Row(goods).set(goods.goodno, QString("G-KEPT")));
    const QString shortColumn = here.filePath("short");
    makeFolder(shortColumn);
    changedCopy(shortColumn, "SUP.dbf", paydayDescriptor + 11, "Y", "goods.dbf");
    try {
        update(here, shortColumn, false);
        ADD_FAILURE() << "a currency column of 3 bytes was read";
    } catch (const StorageError& failure) {
        EXPECT_EQ(failure.message(),
                  "資料表" + QDir::toNativeSeparators(shortColumn) + "/goods.dbf已損壞,無法讀取");
    }
    EXPECT_EQ(here.ws.db().getname(QString("G-KEPT"), goods.goodno, goods.goodno), "G-KEPT");
    EXPECT_EQ(here.ws.db().getname(QString("KEPT"), sup.supno, sup.supno), "KEPT");

    // A backup that cannot be written stops the update before anything is re-created.
    ASSERT_TRUE(QDir(here.filePath("bak")).removeRecursively());
    writeFile(here.filePath("bak"), "not a folder");
    EXPECT_THROW(update(here, "BAK\\", true), StorageError);
    EXPECT_EQ(here.ws.db().count(Query{sup}), 1);
}

TEST(StructureUpdate, TellsEachStepAndGoesOnWithoutDatabasesToBackUp)
{
    Installation here;
    here.store(Row(sup).set(sup.supno, QString("KEPT")));
    update(here, "BAK\\", true);
    const QStringList steps{
        "惟一性重整中....", "資料備份中......,請稍後!", "Creating database...", "Creating table GOODS...",
        "Finished.",        "資料回覆中請稍後!"};
    qsizetype at = 0;
    for (const QString& step : steps) {
        at = here.boxes.notes.indexOf(step, at);
        EXPECT_GE(at, 0) << step.toStdString() << " among " << here.boxes.notes.join(" | ").toStdString();
    }
    EXPECT_EQ(here.ws.db().count(Query{sup}), 1);

    // A data folder that lost its databases is rebuilt, and loaded from the backup there is.
    here.ws.closeDatabases();
    for (const char* name : {"ck.dbc", "st.dbc", "ip.dbc"})
        ASSERT_TRUE(QFile::remove(here.filePath(QString("data/") + name)));
    admin::updateStructure(here.ws, "BAK\\", true, [](int, int) {});
    EXPECT_TRUE(here.boxes.shown.contains("無原始資料庫,重新產生結構!"))
        << here.boxes.shown.join(" | ").toStdString();
    EXPECT_EQ(here.ws.db().getname(QString("KEPT"), sup.supno, sup.supno), "KEPT");
}

TEST(StructureUpdate, RefusesAFolderOfAnotherProgramsDatabases)
{
    Installation here;
    here.store(Row(sup).set(sup.supno, QString("KEPT")));
    const QString foreign = here.filePath("foreign");
    makeFolder(foreign);
    for (const char* name : {"ck.dbc", "st.dbc", "ip.dbc"}) {
        SQLite::Database other((foreign + "/" + name).toStdString(),
                               SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE);
        other.exec("CREATE TABLE other (x); INSERT INTO other VALUES (1)");
    }
    EXPECT_THROW(update(here, foreign, false), Refusal);
    here.ws.endExclusiveUse();
    EXPECT_EQ(here.ws.db().count(Query{sup}), 1);
}

TEST(Maintenance, CountsTheTablesOfALinkedDatabaseAsDone)
{
    Installation here;
    here.store(Row(sup).set(sup.supno, QString("S1")));
    here.set(option::inventoryLink, "1");
    std::vector<int> done;
    ASSERT_TRUE(here.ws.tryExclusiveUse());
    admin::packAndReindex(
        here.ws, "ZAP",
        [&](int count, int total) {
            EXPECT_EQ(total, 52);
            done.push_back(count);
        },
        [](const QString&) { return true; });
    here.ws.endExclusiveUse();
    ASSERT_EQ(done.size(), 24u); // The two skipped databases at once, then each of the 22 tables.
    EXPECT_EQ(done[0], 1);
    EXPECT_EQ(done[1], 30);
    EXPECT_EQ(done.back(), 52);
    // Only the import database was emptied.
    EXPECT_EQ(here.ws.db().count(Query{sup}), 1);
}

} // namespace
} // namespace tarvo::test
