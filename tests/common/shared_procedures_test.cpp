/*
 * Calls the shared procedures from one-line scripts and compares their results as text, and the
 * files they write byte by byte. What one call must leave for a later one, such as the settings
 * snapshot or a table's character set, is kept outside the script, because every call runs in a
 * new one. Procedures that write files are also tried with paths they must refuse, and the files
 * and folders concerned are checked afterwards. The tests cover check digits, settings changes,
 * number conversion, file repair, look-ups, free tables and the operation log.
 */
#include "common/file_repair.h"
#include "common/settings_changes.h"
#include "platform/values/files.h"
#include "platform/values/text.h"
#include "schema/st.h"
#include "support/installation.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gmock/gmock.h>

namespace tarvo::test {
namespace {

using testing::HasSubstr;

/// A workstation on a new folder whose scripts call the shared procedures.
struct SharedProcedures : testing::Test, Installation {
    QString run(const QString& source) { return ws.newScript()->run(source, "test.js").text(); }

    QByteArray bytesOf(const QString& file) { return readFile(filePath(file)); }
};

TEST_F(SharedProcedures, CheckTaxIdentificationNumbers)
{
    // For kind C the digits are weighted 1, 2, 1, 2, 1, 2, 4, 1 and the digits of the products
    // added up: 22099131 gives 2+4+0+9+9+2+3+1 = 30 and passes, while a final 0 gives 29 and
    // fails. For kind P the letter A counts as 10, and A123456789 adds up to 130. The kind must be
    // in upper case, but the letter of the number need not be.
    const struct {
        const char *kind, *number;
        bool isValid;
    } cases[] = {
        {"C", "04595257", true},     {"C", " 22099131 ", true},
        {"C", "10458574", true}, // 7th digit 7, one short
        {"C", "22099130", false},    {"C", "2209913", false},
        {"C", "ABCDEFGH", false},    {"C", "2209913A", false},
        {"c", "04595257", false},    {"P", "A123456789", true},
        {"P", "a123456789", true},   {"P", "A123456788", false},
        {"P", "1123456789", false},  {"P", "A1", false},
        {"P", "A1234567890", false}, {"p", "A123456789", false},
    };
    for (const auto& each : cases)
        EXPECT_EQ(run(QString("chkid('%1', '%2')").arg(each.kind, each.number)), each.isValid ? "1" : "0")
            << each.kind << " " << each.number;
}

TEST_F(SharedProcedures, DescribeWhatChangedInTheSettings)
{
    // Without a snapshot every byte of every string differs, except where a "^" stands.
    const QString unsnapped = run("chksysMark('COMP')");
    EXPECT_TRUE(unsnapped.startsWith("<參 >原長:0新長:500,   1:^/"));
    EXPECT_THAT(unsnapped.toStdString(), HasSubstr("<參0>原長:0新長:500,"));

    EXPECT_EQ(run("chksysMark('init')"), "INIT") << "another mode does nothing";
    // Both calls share one script; the comparison adds nothing to "INIT" because nothing has
    // changed since.
    EXPECT_EQ(run("chksysMark('INIT') + chksysMark('COMP')"), "INIT");
    set(option::dateFormat, "1");
    // 400 zeros and one two-byte character make 402 bytes; the rest of the string is filled up
    // again. The character is reported at both of its positions, 401 and 402.
    ws.saveSettings([](Settings& settings) { settings.setValue("_xsysmark2", QString(400, u'0') + "甲"); });
    EXPECT_EQ(run("chksysMark('COMP')").toStdString(), "<參 >  31:0/1,<參2> 401: /甲, 402: /甲,")
        << "the strings stay 500 bytes long";

    set(option::showChangeList, "!");
    // A new snapshot, so that the option just set is not itself listed as a change. With this
    // option, "no change" is returned as a text and also shown in a box, where the comparison
    // above returned nothing.
    run("chksysMark('INIT')");
    EXPECT_EQ(run("chksysMark('COMP')"), "參數無異動");
    EXPECT_EQ(boxes.shown.back().toStdString(), "參數無異動");
}

TEST(SettingsChanges, TellLengthsAndPositionsPastTheEnd)
{
    // Index 1 is reported as string 2.
    std::array<QString, 10> before, now;
    before[1] = QString(400, u'0');
    now[1] = QString(400, u'0') + QString(100, u' ');
    // Must come before the replacement below: here every character is one byte, so index 9 is byte
    // 10. Afterwards the same index would be byte 11.
    now[1][9] = u'1';
    now[1].replace(2, 2, "甲"); // two bytes for two
    QString expected = "<參2>原長:400新長:500,   3:0/甲,   4:0/甲,  10:0/1,";
    // Bytes 401 to 500 exist only in the new string, so each is listed with "^" for the missing
    // old one.
    for (int position = 401; position <= 500; ++position)
        expected += QString("%1:^/ ,").arg(position, 4);
    EXPECT_EQ(describeChanges(before, now).toStdString(), expected.toStdString());
    EXPECT_EQ(describeChanges(now, now), "");
}

TEST_F(SharedProcedures, ConvertBytesAndNumbers)
{
    // 258 is 1 * 256 + 2, and the low byte comes first.
    EXPECT_EQ(run("escape(Dec2Word(258))"), "%02%01");
    EXPECT_EQ(run("Word2Dec('0')"), "48");
    // Here the high byte comes first: the third of the four bytes is 2, which makes 2 * 256 = 512.
    EXPECT_EQ(run("UnMSBLSB('\\x00\\x00\\x02\\x00')"), "512");
    EXPECT_EQ(run("UnMSBLSB('')"), "0");
    EXPECT_EQ(run("escape(ToMSBLSB(512, 4))"), "%00%00%02%00");
    // Without a length one byte is made: 300 - 256 = 44, which is hexadecimal 2C.
    EXPECT_EQ(run("escape(ToMSBLSB(300))"), "%2C");
    // The width does not count the commas: 12 plus two commas gives 14 characters. Below, 999.5 is
    // rounded first and so gains a comma, 6 + 1 = 7 characters.
    EXPECT_EQ(run("getcomma(-1234567.891, 12, 2)"), " -1,234,567.89");
    EXPECT_EQ(run("getcomma(999.5, 6, 0)"), "  1,000");
    EXPECT_EQ(run("getpiccomma(8, 2)"), "9,999,999.99");
    EXPECT_EQ(run("getpiccomma(5, 0)"), "9,999");
    // Year 113 is 2024, a leap year, so the sum is 29 + 28, plus 0 for the month 13 that does not
    // exist.
    EXPECT_EQ(
        run("GetMmaxday('0', '113', '02') + GetMmaxday('1', '2023', '2') + GetMmaxday('2', '2024', '13')"),
        "57");
}

TEST_F(SharedProcedures, RefuseNumbersBeyondWhatTheirPlaceHolds)
{
    // A million digits, to show that an overlong number is refused by its length.
    const QString digits = "'" + QString(1'000'000, u'7') + "'";
    const struct {
        QString call;
        const char* refusal;
    } cases[] = {
        {"getimk(-2147483649, 2)", "getimk的第1個參數超出範圍(0至40)"},
        {"getimk(14, 19)", "getimk的第2個參數超出範圍(0至18)"},
        {"getcomma(1.5, 10, 10000000)", "getcomma的第3個參數超出範圍"},
        {"getcomma(1, 10, -2147483649)", "getcomma的第3個參數超出範圍"},
        {"getcomma(1.5, 1000000000, 2)", "getcomma的第2個參數超出範圍"},
        {"getcomma(" + digits + ", 10, 2)", "getcomma的第1個參數數字過長"},
        {"add(1, " + digits + ")", "add的第2個參數數字過長"},
        {"getpiccomma(41, 2)", "getpiccomma的第1個參數超出範圍"},
        {"getmark(2147483648, 1)", "getmark的第1個參數超出範圍(1至500)"},
        {"get2mark(1, -1)", "get2mark的第2個參數超出範圍"},
        {"getNmark(1, 501, 1)", "getNmark的第2個參數超出範圍"},
        {"GetMmaxday('0', '2147483647', '2')", "GetMmaxday的第2個參數超出範圍(0至9999)"},
        {"Dec2Word(65536)", "Dec2Word的第1個參數超出範圍"},
        {"ToMSBLSB(1, 9)", "ToMSBLSB的第2個參數超出範圍(0至8)"},
        {"UnMSBLSB('12345678901234567')", "UnMSBLSB:位元組過多"},
    };
    // The message is cut to 60 characters because some of the calls contain the million digits.
    for (const auto& each : cases)
        EXPECT_THAT([&] { run(each.call); }, testing::ThrowsMessage<Error>(HasSubstr(each.refusal)))
            << each.call.left(60).toStdString();

    // The ends of each range are taken, a number in a text too, and nothing is refused when missing.
    EXPECT_EQ(run("getimk(40, 18)"), QString(21, u'9') + "." + QString(18, u'9'));
    EXPECT_EQ(run("getcomma('1234.5', '8', 1)"), "  1,234.5");
    // A length of 0 gives an empty text, so the script's plus sign joins texts and leaves the 500
    // of the second call.
    EXPECT_EQ(run("getmark(500, 0) + getNmark(10, 1, 500).length"), "500");
    EXPECT_EQ(run("getimk()"), "");
    // Nine bytes go beyond 64 bits, so the result must be an exact decimal; a script's own number
    // would already round above 2^53.
    EXPECT_EQ(run("UnMSBLSB('123456789')"), "907507751940624169017");
    EXPECT_EQ(run("UnMSBLSB('\\xff\\xff\\xff\\xff\\xff\\xff\\xff\\xff')"), "18446744073709551615");
}

TEST_F(SharedProcedures, RepairTheRecordCountOfATableFile)
{
    // The record count in bytes 4 to 7 is left at zero, which is the damage to repair.
    QByteArray table(296, '\0');
    table[0] = 0x30;
    table[8] = char(0x28), table[9] = 0x01;    // header of 296 bytes
    table[10] = 10;                            // records of 10 bytes
    table += QByteArray(700000, ' ') + '\x1a'; // 70,000 records and the end-of-file byte
    writeFile(filePath("data/x.dbf"), table);

    // A repaired file returns its first byte, 0x30 = 48; a file whose count is already right
    // returns 0.
    EXPECT_EQ(run("UFIXDBF('data/x.dbf')"), "48");
    // (700,297 - 296) / 10 gives 70,000 whole records, the odd byte being the end mark. 70,000 is
    // hexadecimal 11170, stored with the low byte first.
    EXPECT_EQ(bytesOf("data/x.dbf").mid(4, 4), QByteArray::fromHex("70110100"));
    EXPECT_EQ(run("UFIXDBF('data/x.dbf')"), "0");
    EXPECT_EQ(bytesOf("data/x.dbf").size(), table.size());

    // Writes a copy with one byte changed, so each fault is tested alone and the original stays as
    // it was.
    const auto faulty = [&](int at, char byte) {
        QByteArray changed = table;
        changed[at] = byte;
        writeFile(filePath("data/y.dbf"), changed);
        return run("UFIXDBF('data/y.dbf')");
    };
    EXPECT_EQ(faulty(0, 0x04), "-12");
    EXPECT_EQ(faulty(9, 0x00), "-13");  // header of 40 bytes
    EXPECT_EQ(faulty(10, 0x00), "-13"); // records of no length
    // Too short a file, a wrong first byte, impossible lengths and a missing file each have their
    // own code: -11, -12, -13 and -2.
    writeFile(filePath("data/y.dbf"), table.left(64));
    EXPECT_EQ(run("UFIXDBF('data/y.dbf')"), "-11");
    EXPECT_EQ(run("UFIXDBF('data/none.dbf')"), "-2");
}

TEST_F(SharedProcedures, RepairOnlyMemoFilesAndRoundTheNextBlockUp)
{
    QByteArray memo(10000, 'm');
    // The first four bytes hold the next free block and the last two the block size, 64, all with
    // the high byte first.
    memo.replace(0, 8, QByteArray::fromHex("0000000100000040"));
    writeFile(filePath("data/x.fpt"), memo);
    EXPECT_EQ(run("UFIXFPT('data/x.fpt')"), "0");
    const QByteArray repaired = bytesOf("data/x.fpt");
    // 10,000 / 64 = 156.25 is rounded up to 157, hexadecimal 9d; rounding down would point into
    // the last memo.
    EXPECT_EQ(repaired.left(8), QByteArray::fromHex("0000009d00000040")); // 157 blocks of 64 hold 10,000
    EXPECT_EQ(repaired.mid(8), memo.mid(8));

    memo.replace(6, 2, QByteArray(2, '\0'));
    writeFile(filePath("data/x.fpt"), memo);
    run("UFIXFPT('data/x.fpt')");
    // A block size of zero counts as one byte, so the next block is 10,000, hexadecimal 2710.
    EXPECT_EQ(bytesOf("data/x.fpt").left(8), QByteArray::fromHex("0000271000000000"));

    // A database, its journal and the settings are refused; anything else is left as it is.
    ws.db();
    const QByteArray database = bytesOf("data/st.dbc");
    ASSERT_FALSE(database.isEmpty());
    // The spellings differ in case or take a detour through "..", so the path has to be resolved
    // and compared without regard to case.
    for (const char* books : {"data/st.dbc", "DATA/ST.DBC-journal", "sysinit.ovl", "prg/../data/ip.dbc"}) {
        EXPECT_THAT([&] { run(QString("UFIXFPT('%1')").arg(books)); },
                    testing::ThrowsMessage<Error>(HasSubstr("為系統的資料檔")))
            << books;
        EXPECT_THAT([&] { run(QString("UFIXDBF('%1')").arg(books)); },
                    testing::ThrowsMessage<Error>(HasSubstr("為系統的資料檔")))
            << books;
    }
    EXPECT_EQ(bytesOf("data/st.dbc"), database);
    EXPECT_THAT([&] { run("UFIXDBF('../elsewhere.dbf')"); },
                testing::ThrowsMessage<Error>(HasSubstr("不在程式目錄或暫存目錄內")));
    writeFile(filePath("prg/notes.txt"), "x");
    // One byte long, yet refused as the wrong kind (-12) and not as too short (-11): the kind is
    // checked first.
    EXPECT_EQ(run("UFIXFPT('prg/notes.txt')"), "-12");
    writeFile(filePath("data/short.fpt"), QByteArray(100, '\0'));
    EXPECT_EQ(run("UFIXFPT('data/short.fpt')"), "-11");
    EXPECT_EQ(run("UFIXFPT('data/none.fpt')"), "-2");
}

TEST_F(SharedProcedures, ConvertTraditionalAndSimplifiedCharacters)
{
    EXPECT_EQ(run("big2gb('機械電腦', true)"), "机械电脑");
    EXPECT_EQ(run("big2gb('機械電腦', false)"), "機械電腦");
    EXPECT_EQ(run("gb2big(big2gb('機械電腦', true))"), "機械電腦");

    store(Row(st::sup).set(st::sup.supno, "S1").set(st::sup.supname, "機械電腦").set(st::sup.credit, 500));
    // The stored row stays as it is and its text is converted when read, which is why 'BIG' brings
    // the original back below. Numbers pass through unchanged.
    run("setdb_code('SUP', 'gb')");
    EXPECT_EQ(run("getname('S1', 'sup', 'supno', 'supname')"), "机械电脑");
    EXPECT_EQ(run("getname('S1', 'sup', 'supno', 'credit')"), "500");
    run("setdb_code('sup', 'GB2')");
    EXPECT_EQ(run("getname('S1', 'sup', 'supno', 'supname')"), "机械电脑");
    run("setdb_code('sup', 'BIG')");
    EXPECT_EQ(run("getname('S1', 'sup', 'supno', 'supname')"), "機械電腦");
    EXPECT_THROW(run("setdb_code('nothing', 'BIG')"), Error);
}

TEST_F(SharedProcedures, LookUpByOneKeyTwoKeysOrManyRows)
{
    store(Row(st::sup).set(st::sup.supno, "S1").set(st::sup.supname, "甲").set(st::sup.credit, 5));
    // Two rows share the key S12, so the look-ups below show whether the first match, a second key
    // or all matches decide.
    store(Row(st::sup).set(st::sup.supno, "S12").set(st::sup.supname, "乙").set(st::sup.shortname, "乙乙"));
    store(Row(st::sup).set(st::sup.supno, "S12").set(st::sup.supname, "丙"));
    EXPECT_EQ(run("getname('S', 'sup', 'supno', 'supname')"), "") << "a key's start finds nothing";
    EXPECT_EQ(run("getname('S9', 'sup', 'supno', 'credit')"), "");
    // getname returns an empty text when no row is found, while getfldname returns the empty value
    // of the result's type, here 0.
    EXPECT_EQ(run("getfldname('S9', 'sup', 'supno', 'credit')"), "0");
    EXPECT_EQ(run("getfldname('S12', 'sup', 'supno', 'supname')"), "乙");
    EXPECT_EQ(run("get2fldname('S12', '丙', 'sup', 'supno', 'supname', 'shortname')"), "");
    EXPECT_EQ(run("get2fldname('S12', '乙', 'sup', 'supno', 'supname', 'shortname')"), "乙乙");
    // Both rows are joined, each followed by a comma; the second has no shortname and adds only
    // its name.
    EXPECT_EQ(run("getbfldname('S12', 'sup', 'supno', 'supname+shortname', 'C', 5)"), "乙乙乙,丙,");
    EXPECT_EQ(run("getbfldname('S12', 'sup', 'supno', 'supname', 'C', 1)"), "乙");
    EXPECT_THROW(run("getname('S1', 'sup', 'supno', 'nothing')"), Error);

    // The result may be an expression over the row found, as well as one of its fields.
    EXPECT_EQ(run("getname('S12', 'sup', 'supno', 'supname+shortname')"), "乙乙乙");
    EXPECT_EQ(run("getname('S1', 'sup', 'supno', 'credit * 2')"), "10");
    EXPECT_EQ(run("getname('S9', 'sup', 'supno', 'credit * 2')"), "");
    // With no row to evaluate, an expression still has a type: a product gives 0, joined texts
    // give an empty text.
    EXPECT_EQ(run("getfldname('S9', 'sup', 'supno', 'credit * 2')"), "0");
    EXPECT_EQ(run("getfldname('S9', 'sup', 'supno', 'supname+shortname')"), "");
    EXPECT_EQ(run("get2fldname('S12', '乙', 'sup', 'supno', 'supname', 'shortname+supno')"), "乙乙S12");
}

TEST_F(SharedProcedures, WriteFreeTablesOnlyInTheProgramsFolders)
{
    const QTemporaryDir elsewhere;
    // A link inside the program folder that leads out of it, so comparing the path as written
    // would not be enough.
    ASSERT_TRUE(QFile::link(elsewhere.path(), filePath("linked")));
    for (const QString& outside : {QString("linked/x"), QString("prg/../../x"), elsewhere.path() + "/x"})
        EXPECT_THAT([&] { run("createdbf('" + outside + "', 'a C(1)')"); },
                    testing::ThrowsMessage<Error>(HasSubstr("不在程式目錄或暫存目錄內")))
            << outside.toStdString();
    // The refusal must come before anything is written.
    EXPECT_TRUE(QDir(elsewhere.path()).isEmpty());

    // Opens the databases, so that the file named below exists.
    ws.db();
    EXPECT_THAT([&] { run("createdbf('DATA/St.Dbc', 'a C(1)')"); },
                testing::ThrowsMessage<Error>(HasSubstr("無法建立資料表DATA/St.Dbc:為系統的資料檔")));
    run("createdbf(_xtemppath + 'kept', 'a C(1)')");
    EXPECT_TRUE(QFileInfo::exists(ws.folder().temporaryFolder() + "/kept.dbf"));

    // The console may name any folder.
    const auto anywhere = ws.anyPath();
    // The folder refused above is accepted now that anyPath() has been called.
    run("createdbf('" + elsewhere.path() + "/x', 'a C(1)')");
    EXPECT_TRUE(QFileInfo::exists(elsewhere.path() + "/x.dbf"));
}

/// The records of a free table, each as its bytes without the deletion mark.
QList<QByteArray> recordsOf(const QByteArray& table)
{
    // Lengths are stored with the low byte first. The casts keep bytes above 127 from turning
    // negative.
    const int headerLength = quint8(table[8]) | quint8(table[9]) << 8;
    const int recordLength = quint8(table[10]) | quint8(table[11]) << 8;
    QList<QByteArray> records;
    // Only the lowest byte of the count is read, which is enough for tables of up to 255 records.
    // The 1 added to the position skips the deletion mark.
    for (int at = 0; at < quint8(table[4]); ++at)
        records += table.mid(headerLength + at * recordLength + 1, recordLength - 1);
    return records;
}

TEST_F(SharedProcedures, CreateFreeTablesAndLogOperations)
{
    run("createdbf('labels', 'goodno C(20)', ['nw N(8,3)', 'sent L', 'day D'])");
    const QByteArray labels = bytesOf("labels.dbf");
    // A header of 32 bytes, four field descriptions of 32 bytes, the closing "\r" and the
    // end-of-file byte; there are no records yet.
    ASSERT_EQ(labels.size(), 32 + 4 * 32 + 1 + 1);
    EXPECT_EQ(labels.mid(32, 6), QByteArray("GOODNO"));
    // The second field's description starts at byte 64, with its type at offset 11, its length at
    // 16 and its decimals at 17.
    EXPECT_EQ(labels.mid(64 + 11, 1) + char('0' + labels[64 + 16]) + char('0' + labels[64 + 17]), "N83");
    EXPECT_EQ(labels.right(2), "\r\x1a");
    EXPECT_THROW(run("createdbf('bad', 'goodno X(3)')"), Error);

    // The log is made when the first entry comes.
    ws.saveSettings([](Settings& settings) { settings.setValue("_xnowuser", "王"); });
    // The button name is trimmed and matched in any case, then logged as its Chinese word; an
    // unknown one such as MYBTN is logged as it stands.
    run("insertlog('po', 'P001', ' savebtn ', 'OK', '備註')");
    run("insertlog('po', 'P002', 'MYBTN', '', '')");
    QList<QByteArray> records = recordsOf(bytesOf("sysqvlog.dbf"));
    ASSERT_EQ(records.size(), 2);
    // Eight bytes of date, 20 for the name and then the number, 8 + 20 + 4 = 32.
    EXPECT_EQ(records[0].left(32),
              ws.today().toIso().remove(u'-').toLatin1() + "po" + QByteArray(18, ' ') + "P001");
    // Widths count code page bytes, so the text is encoded before it is padded.
    EXPECT_EQ(records[0].mid(63, 15), encode(u"存檔").leftJustified(15, ' '));
    EXPECT_EQ(records[0].mid(118, 2), encode(u"王"));
    EXPECT_EQ(records[0].right(20), encode(u"備註").leftJustified(20, ' '));
    EXPECT_EQ(records[1].mid(63, 5), "MYBTN");

    set(option::operationLog, "0");
    run("insertlog('po', 'P003', 'NEWBTN', '', '')");
    // Still two records, as the log was switched off before the third entry.
    EXPECT_EQ(recordsOf(bytesOf("sysqvlog.dbf")).size(), 2);

    run("Crtsysop()");
    // The header takes the first 32 bytes, so the fourth description starts at 32 * 4.
    EXPECT_EQ(bytesOf("sysop.dbf").mid(32 * 4 + 11, 1), "C") << "addrem, the fourth field";
}

} // namespace
} // namespace tarvo::test
