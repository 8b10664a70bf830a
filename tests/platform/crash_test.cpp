#include "schema/tables.h"
#include "support/installation.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <csignal>
#include <sys/wait.h>
#include <unistd.h>

namespace tarvo::test {
namespace {

int writesLeft = 0;

/// Makes SQLite's system call `name` kill the process when it is the one that `writesLeft` counts down to.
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
bool saveUntilKilled(const QString& folder, int writes)
{
    const pid_t child = fork();
    if (child == 0) {
        Station station(folder);
        Transaction tx(station.ws.db());
        writesLeft = writes;
        dieAt<0, ssize_t, int, const void*, size_t>("write");
        dieAt<1, ssize_t, int, const void*, size_t, off_t>("pwrite");
        dieAt<2, ssize_t, int, const void*, size_t, off_t>("pwrite64");
        dieAt<3, int, const char*>("unlink");
        tx.add(st::bkcredit.usepay, 1, {});
        tx.insert(Row{ip::lc});
        tx.commit();
        _exit(0);
    }
    int status = 0;
    waitpid(child, &status, 0);
    return WIFEXITED(status);
}

TEST(Crash, TwoFileSaveIsWholeOrAbsentAlsoUnderAnotherPath)
{
    const QTemporaryDir parent;
    const auto folder = [&](int number) { return parent.filePath(QString("share%1").arg(number)); };
    QDir().mkpath(folder(1));
    Station(folder(1)).store(Row{st::bkcredit});

    int kills = 0, saved = 0;
    for (bool hasLived = false; !hasLived; kills += !hasLived) {
        hasLived = saveUntilKilled(folder(kills + 1), kills + 1);
        ASSERT_TRUE(QDir().rename(folder(kills + 1), folder(kills + 2)));

        Station survivor(folder(kills + 2));
        const int letters = survivor.ws.db().count(Query{ip::lc});
        ASSERT_EQ(survivor.ws.db().sum(st::bkcredit.usepay), letters) << "killed at write " << kills + 1;
        ASSERT_GE(letters, saved + hasLived);
        saved = letters;
    }
    EXPECT_GT(kills, 20);
    RecordProperty("kills", kills);
}

} // namespace
} // namespace tarvo::test
