#include "platform/values/files.h"
#include "schema/tables.h"
#include "support/installation.h"
#include "support/lock_holder.h"

#include <QElapsedTimer>
#include <QProcess>
#include <QThread>

#include <SQLiteCpp/SQLiteCpp.h>

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

namespace tarvo::test {
namespace {

/// A start as the program makes it: the settings, the work alone, the databases. Gives 0 when it
/// got in, 1 when it was refused; `whileIn` runs while it is in.
int startWorkstation(const QString& folder, const std::function<void()>& whileIn = {})
{
    try {
        Station station(folder);
        station.ws.doWorkAlone();
        station.ws.openDatabases();
        if (station.ws.db().count(Query{st::sup}) != 1)
            return 3;
        if (whileIn)
            whileIn();
        return 0;
    } catch (const StorageError&) {
        return 1;
    } catch (...) {
        return 2;
    }
}

/// One pipe, closed at the end of its life.
struct Pipe {
    Pipe() { EXPECT_EQ(pipe(ends), 0); }
    ~Pipe()
    {
        closeEnd(0);
        closeEnd(1);
    }
    void closeEnd(int end)
    {
        if (ends[end] >= 0)
            close(std::exchange(ends[end], -1));
    }
    int ends[2] = {-1, -1};
};

/// A workstation in a process of its own, which starts `delay` after the parent closes its end of
/// `release`.
pid_t startInChild(const QString& folder, Pipe& release, const std::function<void()>& whileIn,
                   std::chrono::milliseconds delay = {})
{
    const pid_t child = fork();
    if (child != 0)
        return child;
    release.closeEnd(1);
    char byte = 0;
    (void)!read(release.ends[0], &byte, 1); // Returns at the parent's close.
    QThread::msleep(delay.count());
    _exit(startWorkstation(folder, whileIn));
}

/// Gives how many of the children were refused.
int refusedOf(const std::vector<pid_t>& children)
{
    int refused = 0;
    for (const pid_t child : children) {
        int status = 0;
        waitpid(child, &status, 0);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) <= 1) << "a start failed otherwise: " << status;
        refused += WIFEXITED(status) && WEXITSTATUS(status) == 1;
    }
    return refused;
}

/// Starts `count` workstations as processes released at one moment, or spread over half a second,
/// each staying in for a moment as one at work would, and gives how many were refused.
int refusedOfStartedTogether(const QString& folder, int count, bool isSpread)
{
    Pipe release;
    std::vector<pid_t> children;
    for (int n = 0; n < count; ++n)
        children.push_back(startInChild(
            folder, release, [] { QThread::msleep(200); },
            std::chrono::milliseconds(isSpread ? n * 500 / (count - 1) : 0)));
    release.closeEnd(1);
    return refusedOf(children);
}

TEST(Start, WorkstationsStartedTogetherAreAllLetIn)
{
    struct Case {
        int together;
        bool oneIsIn;  ///< An idle workstation is in already.
        bool isSpread; ///< Their starts spread over 0–500 ms.
    };
    const Case cases[] = {{3, false, false}, {8, false, false}, {5, true, false}, {5, false, true}};
    for (const Case& c : cases) {
        const QTemporaryDir here;
        Station(here.path()).store(Row{st::sup}.set(st::sup.supno, QString("S1")));
        Pipe release, idleIn, idleStays;
        std::vector<pid_t> idle;
        if (c.oneIsIn) {
            idle.push_back(startInChild(here.path(), release, [&] {
                idleStays.closeEnd(1);
                char byte = 0;
                (void)!write(idleIn.ends[1], &byte, 1);
                (void)!read(idleStays.ends[0], &byte, 1);
            }));
            release.closeEnd(1);
            char byte = 0;
            ASSERT_EQ(read(idleIn.ends[0], &byte, 1), 1);
        }
        int refused = 0;
        for (int round = 0; round < 20; ++round) {
            // Left copies make every start try for exclusive use, as after a killed backup.
            writeFile(here.filePath("data/ck.dbc.new"), "cut short");
            refused += refusedOfStartedTogether(here.path(), c.together, c.isSpread);
        }
        EXPECT_EQ(refused, 0) << c.together << " together, one in: " << c.oneIsIn
                              << ", spread: " << c.isSpread;
        idleStays.closeEnd(1);
        EXPECT_EQ(refusedOf(idle), 0);
        EXPECT_EQ(startWorkstation(here.path()), 0);
        EXPECT_FALSE(QFile::exists(here.filePath("data/ck.dbc.new")));
    }
}

/// How another program finds the use lock beside `database`: "shared", "exclusive" or "free".
QString useLockState(const QString& database)
{
    SQLite::Database probe((database + ".use").toStdString(), SQLite::OPEN_READWRITE);
    if (probe.tryExec("BEGIN; SELECT 1 FROM sqlite_schema") != SQLite::OK)
        return "exclusive";
    probe.tryExec("ROLLBACK");
    const bool isFree = probe.tryExec("BEGIN EXCLUSIVE") == SQLite::OK;
    probe.tryExec("ROLLBACK");
    return isFree ? "free" : "shared";
}

TEST(Start, AFailedTryForExclusiveUseSharesEveryLockAgain)
{
    // The try takes st, ip and ck in turn and fails at ck: held shared by another program, or
    // taken exclusive by another the moment this one lets it go, for a moment or for long.
    enum class Other { Shares, TakesBriefly, TakesLong };
    for (const Other other : {Other::Shares, Other::TakesBriefly, Other::TakesLong}) {
        Installation here;
        here.store(Row{st::sup}.set(st::sup.supno, QString("S1")));
        const QString ck = here.filePath("data/ck.dbc");
        std::unique_ptr<QProcess> holder;
        if (other == Other::Shares) {
            holder = holdLock(ck + ".use", "DEFERRED", 10);
        } else {
            holder = startLockHolder(ck + ".use", "EXCLUSIVE", other == Other::TakesBriefly ? 0.8 : 4);
            QThread::msleep(500); // It now waits for this workstation's shared lock.
        }
        QElapsedTimer waited;
        waited.start();
        if (other == Other::TakesLong) {
            EXPECT_THROW((void)here.ws.tryExclusiveUse(), StorageError);
            EXPECT_EQ(useLockState(ck), "exclusive");
        } else {
            EXPECT_FALSE(here.ws.tryExclusiveUse());
            EXPECT_EQ(useLockState(ck), "shared");
        }
        EXPECT_EQ(useLockState(here.filePath("data/st.dbc")), "shared");
        EXPECT_EQ(useLockState(here.filePath("data/ip.dbc")), "shared");
        EXPECT_LT(waited.elapsed(), 3000);
        if (other == Other::Shares)
            holder->kill();
        holder->waitForFinished();

        // Whatever happened, the workstation is in again, and the others with it.
        EXPECT_NO_THROW(here.ws.openDatabases());
        EXPECT_EQ(useLockState(ck), "shared");
        EXPECT_EQ(startWorkstation(here.path()), 0);
        here.ws.endExclusiveUse();
    }
}

} // namespace
} // namespace tarvo::test
