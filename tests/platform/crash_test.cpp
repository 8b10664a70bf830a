/*
 * Kills a saving process at its first write, the next at its second and so on until one lives to
 * commit. After each run the folder is renamed and opened afresh, and the credit use must equal
 * the number of letters. Data carries over between runs.
 */
#include "schema/tables.h"
#include "support/installation.h"
#include "support/kill_at_write.h"

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

namespace tarvo::test {
namespace {

/// True when the process lived to the end.
bool saveUntilKilled(const QString& folder, int writes)
{
    const pid_t child = fork();
    if (child == 0) {
        Station station(folder);
        Transaction tx(station.ws.db());
        // Armed after the station and the transaction are open, so their own writes do not count.
        dieAtWrite(writes);
        tx.add(st::bkcredit.usepay, 1, {});
        tx.insert(Row{ip::lc});
        tx.commit();
        // Skips the exit handlers inherited through fork and never returns into the test.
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
        // A killed save may or may not have landed; one that lived must have added its letter.
        ASSERT_GE(letters, saved + hasLived);
        ASSERT_EQ(QDir(folder(kills + 2) + "/data").entryList({"*-mj*"}), QStringList())
            << "killed at write " << kills + 1;
        saved = letters;
    }
    EXPECT_GT(kills, 20);
    RecordProperty("kills", kills);
}

} // namespace
} // namespace tarvo::test
