#include "admin/backup/copying.h"
#include "admin/maintenance/maintenance.h"
#include "platform/tables/replacement.h"
#include "platform/values/files.h"
#include "schema/ck.h"
#include "support/installation.h"
#include "support/kill_at_write.h"
#include "support/lock_holder.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

namespace tarvo::test {
namespace {

/// True when the process lived to the end.
bool restoreUntilKilled(const QString& folder, int writes)
{
    const pid_t child = fork();
    if (child == 0) {
        Station station(folder);
        const auto databases = station.ws.folder().databases();
        dieAtWrite(writes);
        admin::restoreDatabases(station.ws.folder().path("bak"), databases,
                                station.ws.folder().path("sysinit.ovl"));
        _exit(0);
    }
    int status = 0;
    waitpid(child, &status, 0);
    return WIFEXITED(status);
}

void copyFolder(const QString& from, const QString& to)
{
    QDir().mkpath(to);
    for (const QFileInfo& file : QDir(from).entryInfoList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot)) {
        if (file.isDir())
            copyFolder(file.filePath(), to + "/" + file.fileName());
        else
            QFile::copy(file.filePath(), to + "/" + file.fileName());
    }
}

TEST(Restore, KilledAtAnyWriteLeavesTheOldDataOrTheNew)
{
    const QTemporaryDir parent;
    const QString model = parent.filePath("model");
    {
        QDir().mkpath(model);
        Station station(model);
        station.store(Row{st::sup}.set(st::sup.supno, QString("S1")));
        station.store(Row{ip::lc});
        admin::backUpDatabases(station.ws.folder().databases(), station.ws.folder().path("bak"), {});
        Transaction tx(station.ws.db());
        tx.removeAll(ip::lc);
        tx.removeAll(st::sup);
        tx.commit();
    }

    int kills = 0;
    for (bool hasLived = false; !hasLived; kills += !hasLived) {
        const QString folder = parent.filePath(QString("run%1").arg(kills));
        copyFolder(model, folder);
        hasLived = restoreUntilKilled(folder, kills + 1);

        Station survivor(folder);
        const int suppliers = survivor.ws.db().count(Query{st::sup});
        const int letters = survivor.ws.db().count(Query{ip::lc});
        ASSERT_EQ(suppliers, letters) << "killed at write " << kills + 1;
        if (hasLived) {
            EXPECT_EQ(letters, 1);
        }
    }
    EXPECT_GT(kills, 5);
}

TEST(Restore, ReplacesADamagedDatabase)
{
    Installation here;
    here.store(Row{st::sup}.set(st::sup.supno, QString("S1")));
    admin::backUpDatabases(here.ws.folder().databases(), here.ws.folder().path("bak"), {});
    const auto databases = here.ws.folder().databases();
    here.ws.closeDatabases();
    writeFile(here.filePath("data/ip.dbc"), "no database");

    admin::restoreDatabases(here.ws.folder().path("bak"), databases, here.filePath("sysinit.ovl"));
    EXPECT_EQ(Station(here.path()).ws.db().count(Query{st::sup}), 1);
}

/// Renames as the system does, but the second move of a new copy into its place fails, as on a
/// shared folder where another program holds the file open; so does putting back the first
/// when `putsBack` is false.
Rename failingSecond(int& moved, bool putsBack = true)
{
    return [&moved, putsBack](const QString& from, const QString& to) {
        const bool isNewCopy = from.endsWith(".new");
        if ((isNewCopy && ++moved == 2) || (!putsBack && to.endsWith(".new")))
            return QString("Device or resource busy");
        return renameFile(from, to);
    };
}

/// How many suppliers, letters of credit and bank accounts the databases of a folder hold.
std::vector<int> generationIn(const QString& folder)
{
    const Database db(admin::databasesIn(folder));
    return {db.count(Query{st::sup}), db.count(Query{ip::lc}), db.count(Query{ck::account})};
}

QStringList copiesIn(const QString& folder)
{
    return QDir(folder).entryList({"*.new", "*.former"}, QDir::Files);
}

TEST(Replacement, ASecondRenameThatFailsLeavesEachFolderOfOneGeneration)
{
    Installation here;
    const QString data = here.filePath("data"), bak = here.filePath("bak");
    const auto databases = here.ws.folder().databases();
    here.store(Row{st::sup}.set(st::sup.supno, QString("S1")));
    here.store(Row{ip::lc}.set(ip::lc.lcno, QString("L1")));
    here.store(Row{ck::account}.set(ck::account.accno, QString("A1")));
    admin::backUpDatabases(databases, bak, {});
    here.store(Row{st::sup}.set(st::sup.supno, QString("S2")));
    here.store(Row{ip::lc}.set(ip::lc.lcno, QString("L2")));
    here.store(Row{ck::account}.set(ck::account.accno, QString("A2")));
    const std::vector<int> former{1, 1, 1};

    // The former backup stays whole when its second database cannot be replaced.
    int moved = 0;
    try {
        admin::backUpDatabases(databases, bak, {}, nullptr, failingSecond(moved));
        ADD_FAILURE() << "a failed rename was not reported";
    } catch (const StorageError& failure) {
        EXPECT_EQ(failure.message(),
                  "無法取代檔案" + shownPath(bak + "/ip.dbc") + "\nDevice or resource busy");
    }
    EXPECT_EQ(generationIn(bak), former);
    EXPECT_EQ(copiesIn(bak), QStringList());

    // A restore into damaged databases that fails so keeps the former ones, all three.
    here.ws.closeDatabases();
    writeFile(data + "/ck.dbc", "no database");
    moved = 0;
    EXPECT_THROW(admin::restoreDatabases(bak, databases, {}, nullptr, failingSecond(moved)), StorageError);
    EXPECT_EQ(readFile(data + "/ck.dbc"), "no database");
    EXPECT_EQ(copiesIn(data), QStringList());
    writeFile(data + "/ck.dbc", readFile(bak + "/ck.dbc"));
    here.ws.closeDatabases();
    EXPECT_EQ(generationIn(data), std::vector<int>({2, 2, 1}));

    // When putting back fails too, both generations stay on the disk, and the next backup puts
    // the former one back before it makes its own.
    moved = 0;
    try {
        admin::backUpDatabases(databases, bak, {}, nullptr, failingSecond(moved, false));
        ADD_FAILURE() << "a failed rename was not reported";
    } catch (const StorageError& failure) {
        EXPECT_EQ(failure.message(), "無法取代檔案" + shownPath(bak + "/ip.dbc") +
                                         "\nDevice or resource busy\n無法取代檔案" +
                                         shownPath(bak + "/st.dbc") + "\nDevice or resource busy");
    }
    EXPECT_EQ(copiesIn(bak),
              QStringList({"ck.dbc.former", "ck.dbc.new", "ip.dbc.former", "ip.dbc.new", "st.dbc.former"}));
    EXPECT_TRUE(QFile::exists(bak + "/st.dbc")); // The new one, which could not be moved back.
    admin::backUpDatabases(databases, bak, {});
    EXPECT_EQ(generationIn(bak), std::vector<int>({2, 2, 1}));
    EXPECT_EQ(copiesIn(bak), QStringList());
}

/// Renames as the system does until the power goes at the `killedAt`-th rename, which is not made.
Rename killedAtRename(int killedAt)
{
    return [killedAt, renames = 0](const QString& from, const QString& to) mutable {
        if (++renames == killedAt)
            throw std::runtime_error("power lost");
        return renameFile(from, to);
    };
}

TEST(Replacement, ABackupKilledAtAnyRenameIsPutBackBeforeTheFolderIsUsed)
{
    // What comes after the kill: the put-back alone, or the next restore, structure update or backup.
    enum class Next { PutBack, Restore, StructureUpdate, Backup };
    const std::vector<int> former{1, 1, 1}, latest{2, 2, 2};
    int kills = 0;
    for (bool hasLived = false; !hasLived; kills += !hasLived) {
        for (const Next next : {Next::PutBack, Next::Restore, Next::StructureUpdate, Next::Backup}) {
            Installation here;
            const QString bak = here.filePath("bak");
            const auto databases = here.ws.folder().databases();
            QStringList places;
            for (const DatabaseFile& file : admin::databasesIn(bak))
                places += file.path;
            for (const char* letter : {"1", "2"}) {
                here.store(Row{st::sup}.set(st::sup.supno, QString("S") + letter));
                here.store(Row{ip::lc}.set(ip::lc.lcno, QString("L") + letter));
                here.store(Row{ck::account}.set(ck::account.accno, QString("A") + letter));
                if (letter == QString("1"))
                    admin::backUpDatabases(databases, bak, {});
            }
            // The former backup's ip had been cut short in a write, and a user keeps a file of his own.
            writeFile(bak + "/ip.dbc-journal", "a hot journal");
            writeFile(bak + "/st.dbc.old", "the user's own");
            try {
                admin::backUpDatabases(databases, bak, {}, nullptr, killedAtRename(kills + 1));
                hasLived = true;
            } catch (const std::runtime_error&) {
            }
            const std::vector<int> backedUp = hasLived ? latest : former;
            const auto where = [&] { return testing::Message() << "killed at rename " << kills + 1; };
            here.ws.closeDatabases();
            switch (next) {
            case Next::PutBack:
                admin::putBackLeftCopies(places);
                EXPECT_EQ(copiesIn(bak), QStringList()) << where();
                // The journal is back with its database, or gone with it once it was replaced.
                EXPECT_EQ(QFile::exists(bak + "/ip.dbc-journal"), !hasLived) << where();
                if (!hasLived) {
                    EXPECT_EQ(readFile(bak + "/ip.dbc-journal"), "a hot journal") << where();
                }
                EXPECT_EQ(QDir(bak).entryList({"*-journal"}).size(), hasLived ? 0 : 1) << where();
                EXPECT_EQ(generationIn(bak), backedUp) << where();
                break;
            case Next::Restore:
                admin::restoreDatabases(bak, databases, {});
                EXPECT_EQ(generationIn(here.filePath("data")), backedUp) << where();
                break;
            case Next::StructureUpdate:
                ASSERT_TRUE(here.ws.tryExclusiveUse());
                admin::updateStructure(here.ws, "../bak/", false, [](int, int) {});
                here.ws.endExclusiveUse();
                here.ws.closeDatabases();
                EXPECT_EQ(generationIn(here.filePath("data")), backedUp) << where();
                break;
            case Next::Backup:
                admin::backUpDatabases(databases, bak, {});
                EXPECT_EQ(generationIn(bak), latest) << where();
                break;
            }
            EXPECT_EQ(copiesIn(bak), QStringList()) << where();
            EXPECT_EQ(readFile(bak + "/st.dbc.old"), "the user's own");
        }
    }
    // Three databases aside, one journal with them, three new ones in; the eighth rename is none.
    EXPECT_EQ(kills, 7);
}

TEST(Replacement, LeftCopiesAreClearedAtStartOnlyWhenNoOneElseIsIn)
{
    Installation here;
    Station(here.path()).store(Row{st::sup}.set(st::sup.supno, QString("S1")));
    const QString left = here.filePath("data/st.dbc.new");
    writeFile(left, "cut short");
    Station starting(here.path());
    {
        Station other(here.path());
        other.ws.db();
        starting.ws.doWorkAlone();
        EXPECT_TRUE(QFile::exists(left));
    }
    // Nor while the starting workstation has the files open, as it has after a start that found
    // another workstation in.
    starting.ws.db();
    starting.ws.doWorkAlone();
    EXPECT_TRUE(QFile::exists(left));
    starting.ws.closeDatabases();
    starting.ws.doWorkAlone();
    EXPECT_FALSE(QFile::exists(left));
    EXPECT_EQ(starting.ws.db().count(Query{st::sup}), 1);
}

TEST(Restore, BackupAndRestoreWaitForALockAsTheSavesDo)
{
    struct Case {
        const char* lock;
        bool restores;
    };
    // A copy waits while another program writes; the restore also while one is about to.
    const Case cases[] = {{"EXCLUSIVE", false}, {"EXCLUSIVE", true}, {"IMMEDIATE", true}};
    Installation here;
    here.store(Row{st::sup}.set(st::sup.supno, QString("S1")));
    const auto databases = here.ws.folder().databases();
    for (const Case& c : cases) {
        here.desktop.cursors.clear();
        here.boxes.notes.clear();
        const auto holder = holdLock(here.filePath("data/st.dbc"), c.lock, 2.6);
        QElapsedTimer waited;
        waited.start();
        if (c.restores)
            admin::restoreDatabases(here.ws.folder().path("bak"), databases, here.filePath("sysinit.ovl"),
                                    &here.ws.lockWait());
        else
            admin::backUpDatabases(databases, here.ws.folder().path("bak"), {}, &here.ws.lockWait());
        EXPECT_GE(waited.elapsed(), 2300) << c.lock;
        EXPECT_EQ(here.desktop.cursors, QStringList({"wait", "usual"})) << c.lock;
        EXPECT_EQ(here.boxes.notes, QStringList({"目前檔案被鎖定,請稍候…", "(cleared)"})) << c.lock;
        holder->waitForFinished();
    }
    EXPECT_EQ(Station(here.path()).ws.db().count(Query{st::sup}), 1);
}

} // namespace
} // namespace tarvo::test
