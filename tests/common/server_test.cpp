/*
 * Runs one-line scripts against a SQLite file opened through ODBC and checks their results as
 * text, along with the message boxes they raise. SetUp names the driver, opens the connection and
 * creates the table sup; the tests then work on that connection without naming it, except where a
 * call takes its handle. Each call runs in a new script, so the connection and its transaction
 * mode have to outlive the script that set them. The driver must be registered under the name
 * SQLite3.
 */
#include "support/installation.h"

#include <QSqlDatabase>

#include <gmock/gmock.h>

namespace tarvo::test {
namespace {

/// A database server reached through a real ODBC driver: SQLite's, on a file of the folder.
struct Server : testing::Test, Installation {
    void SetUp() override
    {
        // Must come before getcnt, which connects with the driver named here.
        ws.overrideSettings([&](Settings& settings) { settings.setValue("_xodbcdriver", "SQLite3"); });
        handle = run(QString("getcnt('', '%1')").arg(filePath("server.db"))).toInt();
        // A failed assertion in SetUp keeps the test body from running, so a missing driver shows
        // up here and not as a series of wrong results.
        ASSERT_GT(handle, 0);
        ASSERT_TRUE(
            run("sqlrun('CREATE TABLE sup (supno TEXT, supname TEXT, credit INTEGER, opened DATE)')") == "1");
    }

    void TearDown() override
    {
        // Qt registers connections by name for the whole process, so those left open would still
        // be there in the next test.
        for (const QString& name : QSqlDatabase::connectionNames())
            QSqlDatabase::removeDatabase(name);
    }

    QString run(const QString& source) { return ws.newScript()->run(source, "test.js").text(); }

    int handle = 0;
};

TEST_F(Server, BindsValuesAndChecksNames)
{
    EXPECT_EQ(run("_xconnectionid"), QString::number(handle)) << "a later script reaches the connection";
    // For sqlrun the bound values start at the third argument. The quote and the semicolon in the
    // name must come back unchanged, which shows that the text is bound and not pasted into the
    // statement.
    EXPECT_EQ(run("sqlrun('INSERT INTO sup VALUES (?, ?, ?, ?)', '', 'S1', \"O'Neil; DROP TABLE sup\", 12, "
                  "null)"),
              "1");
    EXPECT_EQ(run("getsqlname('S1', 'sup', 'supno', 'supno, supname', 'supname')"), "O'Neil; DROP TABLE sup");
    EXPECT_EQ(run("getsqlname('S1', 'sup', 'supno', '*', 'credit')"), "12");
    EXPECT_EQ(run("get2sqlname('S1', 12, 'sup', 'supno', 'credit', 'supname+credit', 'credit')"), "12");
    // No matching row gives an empty text, whereas a null key or a field outside the selection
    // gives a single space.
    EXPECT_EQ(run("getsqlname(\"S1' OR '1'='1\", 'sup', 'supno', 'supname', 'supname')"), "");
    EXPECT_EQ(run("getsqlname(null, 'sup', 'supno', 'supname', 'supname')"), " ");
    EXPECT_EQ(run("getsqlname('S1', 'sup', 'supno', 'supname', 'opened')"), " ") << "not among the selected";
    // Table and field names cannot be bound like values, so anything that is more than a name is
    // refused with an Error.
    EXPECT_THROW(run("getsqlname('S1', 'sup; DELETE FROM sup', 'supno', 'supname', 'supname')"), Error);
    EXPECT_THROW(run("getsqlname('S1', 'sup', 'supno', 'supname FROM sup --', 'supname')"), Error);

    // sqlrows takes its bound values directly after the statement, unlike sqlrun.
    EXPECT_EQ(run("sqlrows('SELECT supno, credit FROM sup WHERE credit > ?', 10)[0].credit"), "12");
    // A statement that fails returns 0 and shows a box; it does not throw.
    EXPECT_EQ(run("sqlrun('SELECT nothing FROM nowhere')"), "0");
    EXPECT_EQ(boxes.shown.back(), "通道無法建立,請重新進入");
}

TEST_F(Server, CommitsAManualTransaction)
{
    // Mode 2 holds the insert back until sqlsetcomi, and mode 1 returns to committing by itself.
    EXPECT_EQ(run(QString("sqlsettrans(%1, 2)").arg(handle)), "1");
    run("sqlrun('INSERT INTO sup (supno) VALUES (?)', '', 'S2')");
    EXPECT_EQ(run(QString("sqlsetcomi(%1)").arg(handle)), "1");
    EXPECT_EQ(run(QString("sqlsettrans(%1, 1)").arg(handle)), "1");
    EXPECT_EQ(run(QString("sqlsettrans(%1, 3)").arg(handle)), "-1") << "no such mode";

    // Another connection sees what was committed.
    const int other = run(QString("getcnt('', '%1')").arg(filePath("server.db"))).toInt();
    // The connection opened last becomes the current one, so the look-up below goes through it.
    EXPECT_EQ(run("_xconnectionid"), QString::number(other));
    EXPECT_EQ(run("getsqlname('S2', 'sup', 'supno', 'supno', 'supno')"), "S2");
}

TEST_F(Server, TriesAsOftenAsTheSettingsSay)
{
    set(option::serverCommitTries, "3");
    // No connection has the handle 99. Three tries are allowed, yet the user sees one box for the
    // whole call.
    EXPECT_EQ(run("sqlsettrans(99, 2)"), "-1");
    EXPECT_EQ(boxes.shown, QStringList{"通道連結不成功(Set Trans. Error),請重存"});
    EXPECT_EQ(run("sqlsetcomi(99)"), "-1");
    EXPECT_EQ(boxes.shown.back(), "存檔通道連結不成功(Set Commit. Error),請重存");

    ws.overrideSettings([&](Settings& settings) { settings.setValue("_xodbcdriver", "no such driver"); });
    EXPECT_LT(run("getcnt('', 'x')").toInt(), 0);
}

TEST_F(Server, LogsOperations)
{
    run("sqlrun('CREATE TABLE sysqvlog_po (datadate TEXT, sysname TEXT, tradeno TEXT, starttime TEXT, "
        "cmdname TEXT, hostid TEXT, osuser TEXT, dbuser TEXT, okmark TEXT, transnote TEXT)')");
    run("insertlog('po', 'P001', 'DELBTN', 'OK', '', 'po', 'SQL')");
    EXPECT_EQ(run("sqlrows('SELECT * FROM sysqvlog_po')[0].cmdname"), "刪除");
    EXPECT_EQ(run("sqlrows('SELECT * FROM sysqvlog_po')[0].datadate"), ws.today().toIso().remove(u'-'));
    // A log that cannot be written is shown in a box and does not throw, here because the suffix
    // is not a plain name.
    run("insertlog('po', 'P001', 'DELBTN', 'OK', '', 'x; DROP TABLE sup', 'SQL')");
    EXPECT_EQ(boxes.shown.back(), "LOG通道無法建立!");
    run("insertlog('po', 'P001', 'DELBTN', 'OK', '', '', 'SQL')");
    EXPECT_EQ(boxes.shown.size(), 2) << "there is no table sysqvlog";
}

TEST_F(Server, KeepsTheSettingsStringsOnTheServer)
{
    // One row for each program name and one column for each settings string; columns an insert
    // leaves out become empty texts, not nulls.
    QStringList columns{"prgname TEXT"};
    for (const char* name : {"sysmark", "sysmark1", "sysmark2", "sysmark3", "sysmark4", "sysmark5",
                             "sysmark6", "sysmark7", "sysmark8", "sysmark9", "sysmark0"})
        columns += QString(name) + " TEXT DEFAULT ''";
    ASSERT_EQ(run("sqlrun(\"CREATE TABLE sysinit (" + columns.join(", ") + ")\")"), "1");

    set(option::dateFormat, "2");
    EXPECT_EQ(run("savesqlmark('tarvo', 'SYSMARK')"), "1");
    EXPECT_EQ(run("savesqlmark('tarvo', 'sysmark')"), "1") << "the row is updated";
    EXPECT_EQ(run("savesqlmark('tarvo', 'xsysmark')"), "-4");
    // Still one row after two successful saves under the same name.
    EXPECT_EQ(run("sqlrows('SELECT COUNT(*) AS n FROM sysinit')[0].n"), "1");

    set(option::dateFormat, "0");
    // The local date format was changed after the save, so the value read back below can only come
    // from the server.
    EXPECT_EQ(run("getsqlmark('other')"), "-2");
    EXPECT_EQ(run("getsqlmark('tarvo')"), "1");
    EXPECT_EQ(ws.settings().dateFormat(), DateFormat::YearMonthDay);
    // The string must keep its full length, since settings are addressed by position.
    EXPECT_EQ(ws.settings().getmark(1, 500).size(), 500);
}

} // namespace
} // namespace tarvo::test
