/*
 * Reads dBASE and FoxPro tables with their memo files, rebuilds the databases from them with
 * updateStructure, and checks both what arrives and what is refused. Sound tables are compared
 * value by value. Damaged ones are made by overwriting chosen bytes in a copy of a sound table,
 * and the refusal must name the file and the fault while the stored rows stay. A refusal leaves
 * update() before it gives back exclusive use, which is why many tests call endExclusiveUse
 * themselves before they look at the data again.
 */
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

// With `dropsDuplicates` false, a second row under a key makes the update fail; with true, the
// first row stays. An exception from updateStructure passes straight through to the test and skips
// endExclusiveUse below.
void update(Installation& here, const QString& text, bool dropsDuplicates)
{
    // A failed ASSERT returns from this helper only, which must therefore be void. The test goes
    // on, so its own expectations have to notice that nothing was loaded.
    ASSERT_TRUE(here.ws.tryExclusiveUse());
    admin::updateStructure(here.ws, text, dropsDuplicates, [](int, int) {});
    here.ws.endExclusiveUse();
}

TEST(Dbf, ReadsWhatAnotherProgramWrote)
{
    // The name is given without its extension, and its case need not match: "helpqv" below finds
    // HelpQv.dbf.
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
    // Binary columns come out as decimal text, like those stored as characters, so the code that
    // loads the rows can treat both alike.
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
    // As many bytes are overwritten as `bytes` holds, so the file keeps its length and what
    // follows keeps its place. Empty `bytes` make a plain copy. The memo file isn't copied along.
    writeFile(path, readFile(writtenElsewhere + table).replace(at, bytes.size(), bytes));
    return path;
}

TEST(Dbf, RefusesAsDamagedWhatItCannotReadWhole)
{
    QTemporaryDir folder;
    // SUP's record is 1 + 10 + 60 + 3 + 5 = 79 bytes long, the first being the deletion mark. The
    // stated length 0x4e is 78, one too few. The record count at byte 4 is set to 3 although 2
    // records follow. Both are stored low byte first, and their QByteArrays are given a length
    // because the NUL would otherwise end them.
    const struct {
        const char* what;
        qsizetype at;
        QByteArray bytes;
        const char* fault;
    } cases[] = {
        {"a currency column 3 bytes long before a text", paydayDescriptor + 11, "Y",
         "欄位PAYDAY的型態Y不能長3位"},
        {"a currency column 5 bytes long at the row's end", oldfieldDescriptor + 11, "Y",
         "欄位OLDFIELD的型態Y不能長5位"},
        {"a double 3 bytes long", paydayDescriptor + 11, "B", "欄位PAYDAY的型態B不能長3位"},
        {"a double 5 bytes long at the row's end", oldfieldDescriptor + 11, "B",
         "欄位OLDFIELD的型態B不能長5位"},
        {"an integer 3 bytes long", paydayDescriptor + 11, "I", "欄位PAYDAY的型態I不能長3位"},
        {"an integer 5 bytes long at the row's end", oldfieldDescriptor + 11, "I",
         "欄位OLDFIELD的型態I不能長5位"},
        {"a row shorter than its columns", 10, QByteArray("\x4e\x00", 2),
         "記錄長度78與欄位長度合計加刪除記號79不符"},
        {"more rows than the file holds", 4, QByteArray("\x03\x00", 2),
         "表頭記載3筆記錄,檔案內有2筆,可用UFIXDBF修復表頭"},
    };
    for (const auto& damage : cases) {
        // Each case starts again from the sound table and writes over the copy of the case before,
        // so the damages don't add up.
        const QString path = changedCopy(folder.path(), "SUP.dbf", damage.at, damage.bytes);
        try {
            readDbf(path);
            ADD_FAILURE() << damage.what << " was read";
        } catch (const StorageError& failure) {
            EXPECT_EQ(failure.message().toStdString(),
                      ("資料表" + QDir::toNativeSeparators(path) + "已損壞,無法讀取\n" + damage.fault)
                          .toStdString())
                << damage.what;
        }
    }
}

TEST(Dbf, PassesOverTheNullFlagsWhereverTheyStand)
{
    // PAYDAY taken for the hidden column of null flags, which Visual FoxPro writes last.
    QTemporaryDir folder;
    // The hidden column is left out of the result, but its 3 bytes must still be stepped over.
    // Otherwise OLDFIELD would begin inside PAYDAY's bytes and not give "x".
    const DbfTable suppliers = readDbf(changedCopy(folder.path(), "SUP.dbf", paydayDescriptor + 11, "0"));
    ASSERT_EQ(suppliers.columns.size(), 3u);
    EXPECT_EQ(suppliers.columns[2].name, "OLDFIELD");
    EXPECT_EQ(suppliers.rows[0], (std::vector<QString>{"S1", "台北機械股份有限公司", "x"}));
}

TEST(Dbf, NamesTheTableAndTheMemoFileThatCannotBeRead)
{
    QTemporaryDir folder;
    // Gives the message of the refusal, or "read" when there was none, so that a table read by
    // mistake shows up as a plain difference in the comparison.
    const auto refusal = [](const QString& table) {
        try {
            readDbf(table);
        } catch (const StorageError& failure) {
            return failure.message();
        }
        return QString("read");
    };
    const QString shownFolder = QDir::toNativeSeparators(folder.path()) + QDir::separator();
    // Only the table is copied, so its memo file is missing. The system's own reason follows the
    // line break, which is why just the start of the message is compared.
    const QString fpt = changedCopy(folder.path(), "HelpQv.dbf", 0, {});
    EXPECT_THAT(refusal(fpt).toStdString(),
                testing::StartsWith(
                    ("資料表" + shownFolder + "HelpQv.dbf的備註檔" + shownFolder + "HelpQv.fpt無法讀取\n")
                        .toStdString()));
    // The memo's 13 Chinese characters take two bytes each and the line break two more, 28 in all.
    // The cut at 540 bytes leaves that stated length readable but not the whole text.
    writeFile(folder.filePath("HelpQv.fpt"), readFile(writtenElsewhere + "HelpQv.fpt").left(540));
    EXPECT_EQ(refusal(fpt).toStdString(),
              ("資料表" + shownFolder + "HelpQv.dbf的備註檔" + shownFolder + "HelpQv.fpt已損壞,無法讀取\n" +
               "第1筆記錄的欄位DETAILS的備註長度28超出備註檔的結尾")
                  .toStdString());

    // A dBASE memo without its end mark.
    const QString dbt = changedCopy(folder.path(), "helpdb3.dbf", 0, {});
    // The cut falls inside the first memo's text, so no end mark is left to find. This kind of
    // memo has no stated length that could show the loss in its place.
    writeFile(folder.filePath("helpdb3.dbt"), readFile(writtenElsewhere + "helpdb3.dbt").left(530));
    EXPECT_EQ(refusal(dbt).toStdString(),
              ("資料表" + shownFolder + "helpdb3.dbf的備註檔" + shownFolder + "helpdb3.dbt已損壞,無法讀取\n" +
               "第1筆記錄的欄位DETAILS的備註沒有結尾記號")
                  .toStdString());
}

// Follows the foreign tables into the databases. Columns are matched by name, so a column that the
// new structure lacks, such as OLDFIELD, doesn't keep the others from loading.
TEST(StructureUpdate, LoadsDbfTablesByFieldName)
{
    Installation here;
    // This supplier isn't in the loaded table. The count of 2 below shows that the update replaces
    // the stored rows and doesn't add to them.
    here.store(Row(sup).set(sup.supno, QString("OLD")));
    update(here, writtenElsewhere, true);

    const Database& db = here.ws.db();
    EXPECT_EQ(db.count(Query{sup}), 2);
    EXPECT_EQ(db.getname(QString("S1"), sup.supno, sup.supname), "台北機械股份有限公司");
    EXPECT_EQ(db.getname(QString("S1"), sup.supno, sup.payday), Decimal(30));
    EXPECT_EQ(db.getname(QString("S2"), sup.supno, sup.supname), "乙商貿易");
    // Of two receivings under one number the first stays; the deleted one is not loaded.
    const Rows receivings = db.select(Query{inp});
    // Three undeleted rows were read, two of them under R001. Dropping the second, that of S2,
    // leaves 2, and the supplier S1 tells which one stayed.
    ASSERT_EQ(receivings.count(), 2);
    EXPECT_EQ(receivings[0][inp.supno], "S1");
    EXPECT_EQ(receivings[0][inp.tradedate], Date(2024, 3, 5));
    EXPECT_EQ(db.getname(QString("H1"), helpqv.helpno, helpqv.details), "輸入採購單後按存檔。\r\n第二行");
    EXPECT_EQ(db.getname(QString("H1"), helpqv.helpno, helpqv.context), Decimal::parse(u"1.5"));
    // The password from the clear text is stored only as its hash.
    EXPECT_TRUE(isPasswordHash(db.getname(QString("amy"), usermark.logno, usermark.logid)));
    // Should the login be refused, the reason must be the user level that isn't set up, not the
    // password, which is now held as a hash.
    try {
        logIn(db, "amy", "secret");
    } catch (const Refusal& refusal) {
        EXPECT_TRUE(refusal.message().startsWith("使用等級未建立")) << refusal.message().toStdString();
    }
    EXPECT_EQ(db.count(Query{phmst}), 1);
}

// Lets the update fail at four points in turn: at duplicate keys, at a truncated table, at a
// column that can't be read, and at the backup before the rebuild. The same stored supplier must
// outlast them all.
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
    // Cut to 300 bytes, the table no longer holds the records that its header counts.
    writeFile(broken + "/sup.dbf", readFile(writtenElsewhere + "SUP.dbf").left(300));
    try {
        update(here, broken, false);
        ADD_FAILURE() << "a truncated table was loaded";
    } catch (const StorageError& failure) {
        EXPECT_TRUE(failure.message().contains("sup.dbf")) << failure.message().toStdString();
    }
    EXPECT_EQ(here.ws.db().getname(QString("KEPT"), sup.supno, sup.supno), "KEPT");
    // The new databases are written beside the old ones under names ending in .new. A failed
    // update has to remove them, or they would remain in the data folder.
    EXPECT_TRUE(QDir(here.filePath("data")).entryList({"*.new"}).isEmpty());

    // A currency column declared 3 bytes long, before a text column, would be read from the
    // text's bytes: the table is refused by name, and the goods already stored stay.
    here.store(Row(goods).set(goods.goodno, QString("G-KEPT")));
    const QString shortColumn = here.filePath("short");
    makeFolder(shortColumn);
    // A supplier table under the name goods.dbf is enough here, because the column is refused
    // before its fields are matched with those of the goods.
    changedCopy(shortColumn, "SUP.dbf", paydayDescriptor + 11, "Y", "goods.dbf");
    try {
        update(here, shortColumn, false);
        ADD_FAILURE() << "a currency column of 3 bytes was read";
    } catch (const StorageError& failure) {
        EXPECT_EQ(failure.message(), "資料表" + QDir::toNativeSeparators(shortColumn) +
                                         "/goods.dbf已損壞,無法讀取\n欄位PAYDAY的型態Y不能長3位");
    }
    EXPECT_EQ(here.ws.db().getname(QString("G-KEPT"), goods.goodno, goods.goodno), "G-KEPT");
    EXPECT_EQ(here.ws.db().getname(QString("KEPT"), sup.supno, sup.supno), "KEPT");

    // A backup that cannot be written stops the update before anything is re-created.
    ASSERT_TRUE(QDir(here.filePath("bak")).removeRecursively());
    // With a plain file in the place of the folder, no database can be written below that path.
    writeFile(here.filePath("bak"), "not a folder");
    EXPECT_THROW(update(here, "BAK\\", true), StorageError);
    EXPECT_EQ(here.ws.db().count(Query{sup}), 1);
}

/// Goods as dBASE III and IV, FoxPro 2.x and Visual FoxPro write them: see make_tables.py.
const char* const kinds[] = {"dbase3", "dbase4", "foxpro2", "visualfoxpro"};

// One installation takes the four kinds in turn. Each update starts from empty tables, so the
// count stays at 2 and G1 isn't a duplicate of the G1 loaded before, although duplicates aren't
// dropped here.
TEST(StructureUpdate, LoadsTablesOfEachKindExactly)
{
    Installation here;
    for (const char* kind : kinds) {
        update(here, writtenElsewhere + kind, false);
        const Rows loaded = here.ws.db().select(Query{goods});
        ASSERT_EQ(loaded.count(), 2) << kind;
        // dBASE IV's codes are filled with NUL bytes, which are no part of them.
        EXPECT_EQ(loaded[0][goods.goodno], "G1") << kind;
        EXPECT_EQ(loaded[0][goods.goodname], "螺絲") << kind;
        EXPECT_EQ(loaded[0][goods.cost], 12.5_dec) << kind;
        EXPECT_EQ(loaded[0][goods.lastin], Date(2024, 3, 5)) << kind;
        EXPECT_EQ(loaded[0][goods.desc1], "英文說明\r\n第二行") << kind;
        EXPECT_EQ(loaded[1][goods.goodno], "G2") << kind;
        EXPECT_EQ(loaded[1][goods.cost], -0.25_dec) << kind;
        // A blank date is loaded as the empty Date, not refused as a wrong one.
        EXPECT_EQ(loaded[1][goods.lastin], Date()) << kind;
        EXPECT_EQ(loaded[1][goods.desc1], "") << kind;
        // Visual FoxPro's date and time gives its day.
        EXPECT_EQ(loaded[0][goods.lastout], QString(kind) == "visualfoxpro" ? Date(2024, 2, 29) : Date())
            << kind;
        EXPECT_EQ(loaded[1][goods.lastout], Date()) << kind;
    }
}

/// Memo files of every form beside goods tables: see make_tables.py.
const char* const memoForms[] = {"dbt83", "dbt8b", "dbtcb", "fptf5", "fpt30"};

TEST(StructureUpdate, LoadsMemosOfEveryFormExactly)
{
    Installation here;
    // 3 × 200 + 1 = 601 characters, or 1,202 bytes at two bytes each. The memo thus runs over
    // several blocks, and the last character shows that its end was read too.
    const QString long_ = QString("長說明").repeated(200) + "完";
    for (const char* form : memoForms) {
        update(here, writtenElsewhere + "memos/" + form, false);
        const Rows loaded = here.ws.db().select(Query{goods});
        ASSERT_EQ(loaded.count(), 4) << form;
        EXPECT_EQ(loaded[0][goods.desc1], "英文說明") << form;
        EXPECT_EQ(loaded[1][goods.desc1], long_) << form;
        EXPECT_EQ(loaded[2][goods.desc1], "末筆") << form;
        EXPECT_EQ(loaded[3][goods.desc1], "") << form;
        // The last row has no memo but does have a cost, so an empty memo is told apart from a row
        // that was lost or shifted.
        EXPECT_EQ(loaded[3][goods.cost], 4_dec) << form;
    }
}

/// Where each field of a table's records begins, after the deletion mark, and where its
/// descriptor begins, read from the header as the file has it.
struct Layout {
    // Also the offset of the first record, counted from the start of the file.
    int headerLength = 0;
    int rowLength = 0;
    // Offsets within a record. The first field is at 1, since the deletion mark takes byte 0; add
    // headerLength to reach the field in the first record.
    std::map<QString, int> fields;
    // Offsets from the start of the file, unlike those in `fields`.
    std::map<QString, int> descriptors;
    // The offset just past the carriage return that closes the descriptors.
    int descriptorsEnd = 0;
};

// Walks the descriptors, which are 32 bytes each and begin at byte 32, adding up the field lengths
// as it goes. For SUP.dbf the fields fall at 1, 11, 71 and 74, and the descriptors end at 32 + 4 ×
// 32 + 1 = 161. The table must be a sound one, since the walk stops only at the carriage return.
Layout layoutOf(const QByteArray& table)
{
    // Two bytes, low byte first. Without quint8 a byte from 0x80 on could turn negative where char
    // is signed: 0xe0 would no longer give 224.
    const auto word = [&](int at) { return int(quint8(table[at])) | int(quint8(table[at + 1])) << 8; };
    Layout layout{word(8), word(10), {}, {}, 0};
    int field = 1;
    int at = 32;
    for (; table[at] != '\r'; at += 32) {
        // A name shorter than its 11 bytes is filled with NULs. Going through constData ends the
        // string at the first of them, so that "COST" is found by that key.
        const QString name = QString::fromLatin1(table.mid(at, 11).constData());
        layout.fields[name] = field;
        layout.descriptors[name] = at;
        field += quint8(table[at + 16]);
    }
    layout.descriptorsEnd = at + 1;
    return layout;
}

// Damages one thing at a time in a sound goods table and expects the very message for it. The
// helpers value, at and descriptor build the changes: to a field of the first record, to any place
// worked out from the layout, and to a byte of a column's descriptor.
TEST(StructureUpdate, RefusesEachDamagedTableAndKeepsTheData)
{
    struct Damage {
        const char* kind;
        const char* what;
        // Gets the table's bytes to change in place, with the layout they had before the change.
        std::function<void(QByteArray&, const Layout&)> change;
        // The second line of the message; the line naming the table is put before it in the loop.
        QString fault;
    };
    // The value of a field of the first record, right-aligned as numbers are.
    const auto value = [](const char* field, QByteArray text) {
        // The lambda is kept in `damages` and called later, so it has to hold copies of its
        // arguments and not references.
        return [field, text](QByteArray& table, const Layout& layout) {
            // The widths are those of the goods tables' columns, 20 standing for GOODNO. They must
            // match the file: a wrong width would shift the rest of the record, and the reader
            // would meet another fault than the one meant.
            const int width = layout.fields.at("COST") == layout.fields.at(field) ? 14
                              : QString(field) == "LASTIN"                        ? 8
                              : QString(field) == "ACTIVE"                        ? 1
                                                                                  : 20;
            // "***" becomes 11 blanks and three stars in COST's 14 bytes. A text that already
            // fills the width, such as "1" with seven blanks after it, stays left-aligned.
            table.replace(layout.headerLength + layout.fields.at(field), width, text.rightJustified(width));
        };
    };
    // The place is a function because it may differ from kind to kind, as the header's length
    // does; fixed header bytes just ignore the layout.
    const auto at = [](std::function<int(const Layout&)> where, QByteArray bytes) {
        return [where, bytes](QByteArray& table, const Layout& layout) {
            table.replace(where(layout), bytes.size(), bytes);
        };
    };
    const auto descriptor = [](const char* field, int offset, QByteArray bytes) {
        return [field, offset, bytes](QByteArray& table, const Layout& layout) {
            table.replace(layout.descriptors.at(field) + offset, bytes.size(), bytes);
        };
    };
    // The message quotes the value without the blanks that fill up its column.
    const auto number = [](const char* text) {
        return QString("第1筆記錄的欄位COST「%1」不是數字").arg(text);
    };
    const auto day = [](const char* text) {
        return QString("第1筆記錄的欄位LASTIN「%1」不是日期").arg(text);
    };
    // The stated numbers follow from the bytes. Six descriptors end at 32 + 6 × 32 + 1 = 225, one
    // more than the 0xe0 written as the header length. 0x5f makes the record 95 bytes instead of
    // 94, and 0x0e gives COST 14 decimals in 14 digits. In the text with a NUL the literal is
    // split after \0, as "\01" would be read as a single octal character.
    const Damage damages[] = {
        {"dbase3", "a thousands separator", value("COST", "1,250.500"), number("1,250.500")},
        {"dbase3", "the stars of a figure that did not fit", value("COST", "***"), number("***")},
        {"dbase3", "no number", value("COST", "nan"), number("nan")},
        {"dbase3", "two points", value("COST", "1.2.3"), number("1.2.3")},
        {"dbase3", "a point alone", value("COST", "."), number(".")},
        {"dbase3", "a sign alone", value("COST", "-"), number("-")},
        {"dbase3", "a blank inside", value("COST", "12 34"), number("12 34")},
        {"dbase3", "a hexadecimal number", value("COST", "0x10"), number("0x10")},
        {"dbase3", "more decimals than the column's", value("COST", "1.23456"), number("1.23456")},
        {"foxpro2", "an exponent in a fixed number", value("COST", "1E3"), number("1E3")},
        {"dbase3", "a thirteenth month", value("LASTIN", "20241399"), day("20241399")},
        {"dbase3", "the thirtieth of February", value("LASTIN", "20240230"), day("20240230")},
        {"dbase3", "a day with separators", value("LASTIN", "2024-3-5"), day("2024-3-5")},
        {"dbase3", "a digit alone", value("LASTIN", "1       "), day("1")},
        {"dbase3", "no logical", value("ACTIVE", "X"), "第1筆記錄的欄位ACTIVE「X」不是邏輯值"},
        {"dbase3", "a NUL inside a text",
         value("GOODNO", QByteArray("G\0"
                                    "1",
                                    3)
                             .leftJustified(20)),
         "第1筆記錄的欄位GOODNO「G\\x001」含有空字元"},
        {"dbase3", "a record length that the columns do not fill",
         at([](const Layout&) { return 10; }, QByteArray("\x5f\x00", 2)),
         "記錄長度95與欄位長度合計加刪除記號94不符"},
        {"dbase3", "a header length before the descriptors' end",
         at([](const Layout&) { return 8; }, QByteArray("\xe0\x00", 2)),
         "表頭長度224與欄位說明的結尾225不符"},
        {"foxpro2", "bytes between the descriptors and the records",
         at([](const Layout& layout) { return layout.descriptorsEnd + 5; }, "x"),
         "欄位說明的結尾225與表頭長度488之間有資料"},
        {"visualfoxpro", "a header length within Visual FoxPro's container path",
         at([](const Layout&) { return 8; }, QByteArray("\x00\x01", 2)),
         "表頭長度256與欄位說明的結尾520不符"},
        {"dbase3", "a column type that no program writes", descriptor("GOODNAME", 11, "V"),
         "欄位GOODNAME的型態V無法讀取"},
        {"dbase3", "a date column 8 bytes read as a logical", descriptor("LASTIN", 11, "L"),
         "欄位LASTIN的型態L不能長8位"},
        {"dbase3", "as many decimals as digits", descriptor("COST", 17, "\x0e"),
         "欄位COST的型態N長度14、小數14不合"},
        {"visualfoxpro", "a memo pointer read as text", descriptor("DESC1", 11, "C"),
         "第1筆記錄的欄位DESC1「\\x04\\x00\\x00\\x00」含有控制字元"},
        {"dbase3", "a record without its deletion mark",
         at([](const Layout& layout) { return layout.headerLength; }, "X"), "第1筆記錄的開頭不是空白或*"},
        {"dbase3", "a header that counts fewer records than the file holds",
         at([](const Layout&) { return 4; }, QByteArray("\x01\x00", 2)),
         "表頭記載1筆記錄,檔案內有2筆,可用UFIXDBF修復表頭"},
    };
    Installation here;
    here.store(Row(goods).set(goods.goodno, QString("G-KEPT")));
    const QString folder = here.filePath("damaged");
    for (const Damage& damage : damages) {
        // Removed first, so that no memo file of the previous kind stays beside the new table. A
        // folder that isn't there yet counts as removed.
        ASSERT_TRUE(QDir(folder).removeRecursively());
        makeFolder(folder);
        const QString from = writtenElsewhere + damage.kind + "/";
        // The whole folder is copied, since the table needs its memo file; goods.dbf is then
        // overwritten with the damaged bytes.
        for (const QString& name : QDir(from).entryList(QDir::Files))
            writeFile(folder + "/" + name, readFile(from + name));
        QByteArray table = readFile(from + "goods.dbf");
        // The layout is read before the change is made, so damage to the header can't mislead the
        // search for the place.
        damage.change(table, layoutOf(table));
        writeFile(folder + "/goods.dbf", table);
        try {
            update(here, folder, false);
            ADD_FAILURE() << damage.what << " was loaded";
        } catch (const StorageError& failure) {
            EXPECT_EQ(failure.message().toStdString(),
                      ("資料表" + QDir::toNativeSeparators(folder + "/goods.dbf") + "已損壞,無法讀取\n" +
                       damage.fault)
                          .toStdString())
                << damage.what;
        }
        // The refusal skipped this call in update(). Exclusive use must end before the data are
        // read and the next case begins.
        here.ws.endExclusiveUse();
        // The table held two goods, so a count of 1 means that G-KEPT stayed and nothing was
        // loaded.
        EXPECT_EQ(here.ws.db().count(Query{goods}), 1) << damage.what;
    }
    EXPECT_TRUE(QDir(here.filePath("data")).entryList({"*.new"}).isEmpty());
}

// Lets the new databases be built in full and fail only when they're put in place. Supplier and
// letter of credit lie in different databases, so checking both shows that the set stayed
// together.
TEST(StructureUpdate, ASecondReplacementThatFailsKeepsAllThreeAsTheyWere)
{
    Installation here;
    here.store(Row(sup).set(sup.supno, QString("KEPT")));
    here.store(Row(lc).set(lc.lcno, QString("L1")));
    // Nothing can be moved over a folder: the import database cannot be moved aside.
    makeFolder(here.filePath("data/ip.dbc.former/in use"));
    try {
        update(here, writtenElsewhere, true);
        ADD_FAILURE() << "a failed rename was not reported";
    } catch (const StorageError& failure) {
        // What the system says about the failed move comes after the line break and is left out of
        // the comparison.
        EXPECT_THAT(failure.message().toStdString(),
                    testing::StartsWith(
                        ("無法取代檔案" + shownPath(here.filePath("data/ip.dbc")) + "\n").toStdString()));
    }
    here.ws.endExclusiveUse();
    // A database moved aside before the failure must be back under its own name, or this supplier
    // would be gone.
    EXPECT_EQ(here.ws.db().count(Query{sup}), 1);
    EXPECT_EQ(here.ws.db().getname(QString("KEPT"), sup.supno, sup.supno), "KEPT");
    EXPECT_EQ(here.ws.db().count(Query{lc}), 1);
    EXPECT_TRUE(QDir(here.filePath("data")).entryList({"*.new"}).isEmpty());
}

TEST(StructureUpdate, TellsEachStepAndGoesOnWithoutDatabasesToBackUp)
{
    Installation here;
    here.store(Row(sup).set(sup.supno, QString("KEPT")));
    // The update makes its backup before it loads from BAK, so the supplier stored just above
    // comes back by way of that backup.
    update(here, "BAK\\", true);
    const QStringList steps{
        "惟一性重整中....", "資料備份中......,請稍後!", "Creating database...", "Creating table GOODS...",
        "Finished.",        "資料回覆中請稍後!"};
    qsizetype at = 0;
    for (const QString& step : steps) {
        // Each search begins where the step before was found, so the steps must come in this
        // order, with other notes allowed between them. A missing step gives -1 and fails below.
        at = here.boxes.notes.indexOf(step, at);
        EXPECT_GE(at, 0) << step.toStdString() << " among " << here.boxes.notes.join(" | ").toStdString();
    }
    EXPECT_EQ(here.ws.db().count(Query{sup}), 1);

    // A data folder that lost its databases is rebuilt, and loaded from the backup there is.
    here.ws.closeDatabases();
    for (const char* name : {"ck.dbc", "st.dbc", "ip.dbc"})
        ASSERT_TRUE(QFile::remove(here.filePath(QString("data/") + name)));
    // Called without the helper, so no exclusive use is taken: the three database files are gone
    // at this point.
    admin::updateStructure(here.ws, "BAK\\", true, [](int, int) {});
    EXPECT_TRUE(here.boxes.shown.contains("無原始資料庫,重新產生結構!"))
        << here.boxes.shown.join(" | ").toStdString();
    // There was nothing left to back up this time, so the supplier comes from the backup that the
    // first update made.
    EXPECT_EQ(here.ws.db().getname(QString("KEPT"), sup.supno, sup.supno), "KEPT");
}

// The files bear the right names and are sound SQLite databases, but hold a table of another
// program. This must be a Refusal, not the StorageError that damaged files give.
TEST(StructureUpdate, RefusesAFolderOfAnotherProgramsDatabases)
{
    Installation here;
    here.store(Row(sup).set(sup.supno, QString("KEPT")));
    const QString foreign = here.filePath("foreign");
    makeFolder(foreign);
    for (const char* name : {"ck.dbc", "st.dbc", "ip.dbc"}) {
        // Closed at the end of each pass, so that the update finds finished files that nobody
        // holds open.
        SQLite::Database other((foreign + "/" + name).toStdString(),
                               SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE);
        other.exec("CREATE TABLE other (x); INSERT INTO other VALUES (1)");
    }
    EXPECT_THROW(update(here, foreign, false), Refusal);
    here.ws.endExclusiveUse();
    EXPECT_EQ(here.ws.db().count(Query{sup}), 1);
}

// Progress must reach its total even when databases are passed over because of the link; their
// tables are counted as done without being touched.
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
    // The first skipped database counts 1 table and the second 29, which makes 30. The 22 tables
    // left then bring the count to 52.
    EXPECT_EQ(done[1], 30);
    EXPECT_EQ(done.back(), 52);
    // Only the import database was emptied.
    EXPECT_EQ(here.ws.db().count(Query{sup}), 1);
}

} // namespace
} // namespace tarvo::test

namespace tarvo::test {
namespace {

/// A copy of a folder of tables, one of its files changed by `change`.
QString changedFolder(const QString& to, const QString& from, const QString& file,
                      const std::function<void(QByteArray&)>& change)
{
    // EXPECT and not ASSERT, since ASSERT can't be used in a function that returns a value.
    EXPECT_TRUE(QDir(to).removeRecursively());
    makeFolder(to);
    for (const QString& name : QDir(from).entryList(QDir::Files)) {
        QByteArray bytes = readFile(from + "/" + name);
        // The name is compared exactly. A name that isn't in the folder would leave the copy
        // unchanged, and the test would then report that the table was loaded.
        if (name == file)
            change(bytes);
        writeFile(to + "/" + name, bytes);
    }
    return to;
}

// Damages the memo file or the pointer to it, for several forms of memo file. The message names
// both the table and its memo file, even where the changed byte is in the table.
TEST(StructureUpdate, RefusesDamagedMemoFilesAndKeepsTheData)
{
    // FPT numbers are stored high byte first. At a block size of 0x40, 64, block 4 begins at byte
    // 256, inside the 512-byte header. The second memo, 8 + 1,202 bytes, takes ten blocks from
    // block 5, so the third begins at block 15. There 0x10 in byte 6 turns its length of 4 into
    // 4,096 + 4 = 4,100.
    const struct {
        const char* form;
        const char* what;
        const char* file;
        std::function<void(QByteArray&)> change;
        const char* fault;
    } damages[] = {
        // The memos stand on 128-byte blocks from the 512-byte header on: the first at block 4.
        {"fptf5", "a block size of half the blocks'", "goods.fpt", [](QByteArray& memo) { memo[7] = 0x40; },
         "第1筆記錄的欄位DESC1的備註位於第4區塊,在表頭之內"},
        {"fpt30", "a pointer into the header", "goods.dbf",
         [](QByteArray& table) {
             // This pointer is binary with its low byte first, so 4 becomes 1 by changing one
             // byte. Block 1 begins at byte 128, still within the header.
             table[layoutOf(table).headerLength + layoutOf(table).fields.at("DESC1")] = 1;
         },
         "第1筆記錄的欄位DESC1的備註位於第1區塊,在表頭之內"},
        {"dbt83", "a memo that lost its two end marks", "goods.dbt",
         [](QByteArray& memo) { memo.replace(memo.indexOf("\x1a\x1a", 512), 2, QByteArray(2, '\0')); },
         "第1筆記錄的欄位DESC1的備註沒有結尾記號"},
        // Read on, it would end at the next memo's mark with the next memo's text.
        {"dbt83", "a memo that lost its end marks and its padding", "goods.dbt",
         [](QByteArray& memo) {
             // The search begins after the 512-byte header, so it finds the end of the first memo.
             // Blanks then fill the rest up to byte 1,024, where the next memo begins.
             const qsizetype end = memo.indexOf("\x1a\x1a", 512);
             memo.replace(end, 1024 - end, QByteArray(1024 - end, ' '));
         },
         "第1筆記錄的欄位DESC1的備註沒有結尾記號"},
        {"dbt83", "a NUL inside a memo", "goods.dbt", [](QByteArray& memo) { memo[514] = 0; },
         "第1筆記錄的欄位DESC1的備註含有空字元"},
        {"fptf5", "a block size of 0", "goods.fpt", [](QByteArray& memo) { memo[7] = 0; },
         "表頭記載的區塊大小為0"},
        {"fptf5", "a type word of 2", "goods.fpt", [](QByteArray& memo) { memo[512 + 3] = 2; },
         "第1筆記錄的欄位DESC1的備註類型2無法讀取"},
        {"fptf5", "a length past the file's end", "goods.fpt",
         [](QByteArray& memo) { memo[15 * 128 + 6] = 0x10; },
         "第3筆記錄的欄位DESC1的備註長度4100超出備註檔的結尾"},
        {"dbt8b", "a memo past the blocks in use", "goods.dbt", [](QByteArray& memo) { memo[0] = 2; },
         "第2筆記錄的欄位DESC1的備註位於第2區塊,不在表頭記載的2個已用區塊之內"},
    };
    Installation here;
    here.store(Row(goods).set(goods.goodno, QString("G-KEPT")));
    for (const auto& damage : damages) {
        const QString folder = changedFolder(
            here.filePath("damaged"), writtenElsewhere + "memos/" + damage.form, damage.file, damage.change);
        // Worked out from the form and not from `file`, as the message names the memo file even
        // when goods.dbf was changed.
        const QString memo = QString("goods.") + (QString(damage.form).startsWith("dbt") ? "dbt" : "fpt");
        try {
            update(here, folder, false);
            ADD_FAILURE() << damage.what << " was loaded";
        } catch (const StorageError& failure) {
            EXPECT_EQ(failure.message().toStdString(),
                      ("資料表" + QDir::toNativeSeparators(folder + "/goods.dbf") + "的備註檔" +
                       QDir::toNativeSeparators(folder + "/" + memo) + "已損壞,無法讀取\n" + damage.fault)
                          .toStdString())
                << damage.what;
        }
        here.ws.endExclusiveUse();
        EXPECT_EQ(here.ws.db().count(Query{goods}), 1) << damage.what;
    }
}

// Loads tables whose columns have other types or lengths than the new fields. A value that can be
// converted is, a text that is too long is cut and reported, and a value that can't be converted,
// or a key that would have to be cut, stops the update.
TEST(StructureUpdate, TellsTheValuesThatTheNewFieldsCannotTake)
{
    Installation here;
    ASSERT_TRUE(here.ws.tryExclusiveUse());
    const QString sound = QDir::toNativeSeparators(writtenElsewhere + "retyped/sound/goods.dbf");
    // Called directly because the helper drops the list of warnings that is returned. Comparing
    // the whole list also shows that no other value was reported.
    EXPECT_EQ(admin::updateStructure(here.ws, writtenElsewhere + "retyped/sound", false, [](int, int) {}),
              QStringList{"資料表" + sound +
                          "第1筆記錄的欄位GOODNAME「不鏽鋼六角螺絲附華司墊圈與彈簧墊圈之組件二套」長於新欄位"
                          "的40位,已截斷"});
    here.ws.endExclusiveUse();
    const Rows loaded = here.ws.db().select(Query{goods});
    ASSERT_EQ(loaded.count(), 3);
    EXPECT_EQ(loaded[0][goods.cost], 12.5_dec);
    EXPECT_EQ(loaded[0][goods.lastin], Date(2024, 3, 5));
    // 44 bytes into 40: cut before the last two characters.
    EXPECT_EQ(loaded[0][goods.goodname], "不鏽鋼六角螺絲附華司墊圈與彈簧墊圈之組件");
    EXPECT_EQ(loaded[1][goods.cost], -0.25_dec);
    EXPECT_EQ(loaded[1][goods.lastin], Date(2024, 3, 6));
    // A blank number becomes 0 and a blank date the empty one, without a warning.
    EXPECT_EQ(loaded[2][goods.cost], 0_dec);
    EXPECT_EQ(loaded[2][goods.lastin], Date());

    // The key has 21 characters for a field of 20. Cutting it like the name above could make two
    // rows share one key, so it is refused instead.
    const struct {
        const char* folder;
        QString fault;
    } refusals[] = {
        {"number", "第2筆記錄的欄位COST「abc」無法轉為數字"},
        {"date", "第2筆記錄的欄位LASTIN「hello」無法轉為日期"},
        {"logical", "第2筆記錄的欄位BATCH「maybe」無法轉為邏輯值"},
        {"key", "第2筆記錄的欄位GOODNO「ABCDEFGHIJ-KLMNOPQRST」長於新欄位的20位,截斷後將與他筆混淆,無法載入"},
    };
    for (const auto& [folder, fault] : refusals) {
        const QString table = writtenElsewhere + "retyped/" + folder +
                              (QString(folder) == "logical" ? "/lc.dbf" : "/goods.dbf");
        // The helper runs inside the matcher, which catches the exception and compares its whole
        // text. These tables aren't damaged, so the message goes straight from the table's path to
        // the record and field.
        EXPECT_THAT([&] { update(here, writtenElsewhere + "retyped/" + folder, false); },
                    testing::ThrowsMessage<StorageError>(
                        testing::StrEq(("資料表" + QDir::toNativeSeparators(table) + fault).toStdString())))
            << folder;
        here.ws.endExclusiveUse();
        // The three goods of the sound table, loaded above, must still be there after each
        // refusal.
        EXPECT_EQ(here.ws.db().count(Query{goods}), 3) << folder;
    }
}

} // namespace
} // namespace tarvo::test
