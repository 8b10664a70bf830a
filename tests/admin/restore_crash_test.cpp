#include "admin/backup/copying.h"
#include "platform/values/files.h"
#include "support/installation.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <csignal>
#include <sys/wait.h>
#include <unistd.h>

namespace tarvo::test {
namespace {

int writesLeft = 0;

template <int tag, class Result, class... Parameters>
void dieAt(const char* name)
{
    static sqlite3_syscall_ptr real;
    sqlite3_vfs* vfs = sqlite3_vfs_find(nullptr);
    if (!(real = vfs->xGetSystemCall(vfs, name)))
        return;
    const auto counted = +[](Parameters... parameters) -> Result {
        if (--writesLeft == 0)
            raise(SIGKILL);
        return reinterpret_cast<Result (*)(Parameters...)>(real)(parameters...);
    };
    vfs->xSetSystemCall(vfs, name, reinterpret_cast<sqlite3_syscall_ptr>(counted));
}

/// True when the process lived to the end.
bool restoreUntilKilled(const QString& folder, int writes)
{
    const pid_t child = fork();
    if (child == 0) {
        Station station(folder);
        const auto databases = station.ws.folder().databases();
        writesLeft = writes;
        dieAt<0, ssize_t, int, const void*, size_t>("write");
        dieAt<1, ssize_t, int, const void*, size_t, off_t>("pwrite");
        dieAt<2, ssize_t, int, const void*, size_t, off_t>("pwrite64");
        dieAt<3, int, const char*>("unlink");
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

} // namespace
} // namespace tarvo::test
