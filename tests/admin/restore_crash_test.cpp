#include "admin/backup/copying.h"
#include "platform/values/files.h"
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
