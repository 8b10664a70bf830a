/*
 * Provokes storage faults under a running station and checks what its caller gets: a visible wait
 * while another process holds a lock, or a StorageError that names the file and the cause. The
 * fixture stores one supplier and one lc row before each test. Its destructor opens a second
 * station on the same folder and counts both again, so a test has to put damaged or missing files
 * back and delete the suppliers it added.
 */
#include "platform/tables/copies.h"
#include "schema/tables.h"
#include "support/full_disk.h"
#include "support/installation.h"
#include "support/lock_holder.h"

#include <gmock/gmock.h>

#include <QElapsedTimer>
#include <QProcess>

#include <filesystem>

namespace tarvo::test {
namespace {

struct StorageFaults : testing::Test, Installation {
    StorageFaults()
    {
        store(Row{st::sup}.set(st::sup.supno, "S1"));
        store(Row{ip::lc}.set(ip::lc.lcno, "L1"));
    }

    // Runs after a failed ASSERT as well, which leaves the test body early with the fault still in
    // place; hence the disk is mended before the second station opens.
    ~StorageFaults() override
    {
        mendDisk();
        // Nothing that was stored before the fault is lost, and no file is damaged.
        Station after(path());
        EXPECT_NO_THROW(checkSound(after.ws.folder().databases()));
        EXPECT_EQ(after.ws.db().count(Query{st::sup}), 1);
        EXPECT_EQ(after.ws.db().count(Query{ip::lc}), 1);
    }

    /// Another workstation's program, holding `lock` on a database for `seconds`.
    std::unique_ptr<QProcess> holdLock(const QString& database, const QString& lock, double seconds)
    {
        // Unqualified, the name would find this member itself and recurse without end.
        return test::holdLock(filePath(database), lock, seconds);
    }

    void insertSupplier(const QString& code)
    {
        Transaction tx(ws.db());
        tx.insert(Row{st::sup}.set(st::sup.supno, code));
        tx.commit();
    }

    /// A reader of every table, so that each file is read.
    void readAll()
    {
        for (const DatabaseDefinition* definition : databaseDefinitions)
            for (const Table* table : definition->tables)
                ws.db().count(Query{*table});
    }
};

TEST_F(StorageFaults, WaitForAnotherWorkstationShowsTheCursorAtOnceAndANoteOnceLong)
{
    struct Case {
        const char* lock;
        double seconds;
        bool isSave;
        QStringList notes;
    };
    // SQLite's IMMEDIATE lock still lets others read, so only a save has to wait for it; EXCLUSIVE
    // keeps readers out as well. The wait of 0.5 s changes the cursor but is too short for a note.
    const Case cases[] = {
        {"IMMEDIATE", 2.6, true, {"目前檔案被鎖定,請稍候…", "(cleared)"}},
        {"EXCLUSIVE", 2.6, false, {"目前檔案被鎖定,請稍候…", "(cleared)"}},
        {"EXCLUSIVE", 0.5, false, {}},
    };
    ws.openDatabases();
    int suppliersSeen = 0;
    boxes.onNote = [&] { suppliersSeen = ws.db().count(Query{st::sup}); };
    for (const Case& c : cases) {
        desktop.cursors.clear();
        boxes.notes.clear();
        const auto holder = holdLock("data/ip.dbc", c.lock, c.seconds);
        QElapsedTimer waited;
        waited.start();
        // The supplier goes to st.dbc and the lock is on ip.dbc, yet the save is expected to wait.
        if (c.isSave)
            insertSupplier("S2");
        else
            ws.db().count(Query{ip::lc});
        // The lock's time may begin before the timer does, hence the slack: at least 2300 ms for a
        // lock of 2.6 s and 200 ms for one of 0.5 s.
        EXPECT_GE(waited.elapsed(), c.seconds * 1000 - 300) << c.lock;
        EXPECT_EQ(desktop.cursors, QStringList({"wait", "usual"})) << c.lock;
        EXPECT_EQ(boxes.notes, c.notes) << c.lock << c.seconds;
        holder->waitForFinished();
    }
    EXPECT_GT(suppliersSeen, 0); // Read while the other file was still locked.
    EXPECT_TRUE(boxes.shown.isEmpty());
    EXPECT_EQ(ws.db().count(Query{st::sup}), 2);
    ws.db().connection().run({"DELETE FROM sup WHERE supno = 'S2'"});
}

TEST_F(StorageFaults, FullDiskOrReadOnlyFolderFailsTheSaveNamingTheFileAndCause)
{
    struct Case {
        void (*fault)();
        QString cause;
    };
    const Case cases[] = {{fillDisk, "裝置上已無空間"}, {lockFolder, "沒有存取權限,無法寫入"}};
    ws.openDatabases();
    for (const Case& c : cases) {
        c.fault();
        try {
            Transaction tx(ws.db());
            // The two rows belong to different database files, so one transaction spans both.
            tx.insert(Row{st::sup}.set(st::sup.supno, "S2"));
            tx.insert(Row{ip::lc}.set(ip::lc.lcno, "L2"));
            tx.commit();
            ADD_FAILURE() << "stored despite " << c.cause.toStdString();
        } catch (const StorageError& failure) {
            ASSERT_TRUE(failure.fault()) << failure.what();
            EXPECT_EQ(failure.fault()->file, QDir::toNativeSeparators(filePath("data/st.dbc")));
            EXPECT_EQ(failure.fault()->cause, c.cause);
        }
        // Mended within the loop, so that the second case meets its own cause and not a disk still
        // full.
        mendDisk();
    }
    insertSupplier("S3"); // The same connection goes on once the fault has gone.
    ws.db().connection().run({"DELETE FROM sup WHERE supno = 'S3'"});
}

TEST_F(StorageFaults, RemovedOrReplacedDatabaseIsSeenAtTheNextAccess)
{
    for (const char* name : {"data/ip.dbc", "data/st.dbc"}) {
        ws.openDatabases();
        readAll();
        const QString file = filePath(name), kept = file + ".kept";
        ASSERT_TRUE(QFile::copy(file, kept));
        const bool replaces = QString(name).contains("st");
        // The content stays equal, so only the identity of the file can tell the station that it
        // was replaced.
        if (replaces) // Another file of the same content now stands in the old one's place.
            std::filesystem::rename(kept.toStdString(), file.toStdString());
        else
            ASSERT_TRUE(QFile::remove(file));

        // Both accesses concern only sup in st.dbc, and must fail also in the round where ip.dbc
        // is the file that is gone.
        for (const auto& access : {std::function<void()>{[&] { ws.db().count(Query{st::sup}); }},
                                   std::function<void()>{[&] { insertSupplier("S2"); }}}) {
            try {
                access();
                ADD_FAILURE() << name << " not seen as gone";
            } catch (const StorageError& failure) {
                ASSERT_TRUE(failure.fault()) << failure.what();
                EXPECT_EQ(failure.fault()->file, QDir::toNativeSeparators(file));
                EXPECT_TRUE(failure.message().contains("已被移除或更換")) << failure.message().toStdString();
            }
        }
        ws.closeDatabases();
        if (!replaces) {
            // QFile::rename does not overwrite, so this also fails if an access has created a new
            // file under the old name.
            ASSERT_TRUE(QFile::rename(kept, file));
        }
    }
}

TEST_F(StorageFaults, DamagedDatabaseIsNamed)
{
    ws.openDatabases();
    readAll();
    {
        QFile file(filePath("data/ip.dbc"));
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        const QByteArray original = file.readAll();
        // Every page but the first spoilt, and the change counter moved as another writer would.
        QByteArray damaged = original;
        for (qsizetype at = 4096; at < damaged.size(); ++at)
            damaged[at] = char(0xa5);
        // Byte 27 is the lowest byte of SQLite's change counter. Without the change the connection
        // could answer from the pages it has cached and never read the spoilt ones.
        damaged[27] = char(damaged[27] + 1);
        // Reading left the position at the end, where the write would append instead of overwrite.
        file.seek(0);
        file.write(damaged);
        file.close();
        try {
            readAll();
            ADD_FAILURE() << "damage not seen";
        } catch (const StorageError& failure) {
            ASSERT_TRUE(failure.fault()) << failure.what();
            EXPECT_TRUE(failure.fault()->file.contains("ip.dbc")) << failure.fault()->file.toStdString();
            EXPECT_TRUE(failure.message().endsWith("存取失敗:檔案已損壞")) << failure.message().toStdString();
        }
        ws.closeDatabases();
        // Opening for writing only truncates the file, and the end of the block closes it, so the
        // original is complete before the destructor checks it.
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(original);
    }
}

TEST_F(StorageFaults, LeftoverJournalOfATwoFileCommitIsRemovedAtStart)
{
    const QString leftover = filePath("data/st.dbc-mj0A1B2C3D");
    // The temporary QFile closes at the end of the statement and leaves an empty file behind.
    QFile(leftover).open(QIODevice::WriteOnly);
    QFile(filePath("data/ip.dbc-mjFFFFFFFF")).open(QIODevice::WriteOnly); // Not of this database.
    ws.openDatabases();
    EXPECT_FALSE(QFile::exists(leftover));
    EXPECT_TRUE(QFile::exists(filePath("data/ip.dbc-mjFFFFFFFF")));
}

} // namespace
} // namespace tarvo::test
