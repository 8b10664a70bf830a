/*
 * Draws purchase and receiving numbers from counters kept in the database and checks both the
 * numbers and the state left behind. Each helper runs its draw in a transaction of its own and
 * commits, so the next draw continues from the stored counter. Serials come from the single
 * counter seqno.poseqno, while day and month numbers come from rows of iseqno. The last test forks
 * processes that share one folder, to show that transactions keep their draws apart.
 */
#include "common/numbering.h"
#include "support/installation.h"

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

namespace tarvo::test {
namespace {

using namespace st;

struct Numbers : testing::Test, Installation {
    // If `take` throws, the commit is skipped and the exception reaches the caller.
    QString taken(const std::function<QString(Transaction&)>& take)
    {
        Transaction tx(ws.db());
        const QString number = take(tx);
        tx.commit();
        return number;
    }

    QString takenAfter(const QString& counter, const QString& prefix)
    {
        return taken([&](Transaction& tx) {
            setCounter(tx, seqno.poseqno, counter);
            return getbotno(tx, seqno.poseqno, prefix);
        });
    }

    QString takenOn(Date day)
    {
        // The series is worked out from the settings at each call, so a test must set its options
        // before drawing.
        return taken([&](Transaction& tx) {
            return getbotn(tx, PeriodSeries::ofReceiving(ws.settings(), day).value());
        });
    }
};

TEST_F(Numbers, SerialContinuesTheCounterUnderThePrefixInForce)
{
    // Asked twice, since a preview must not use the number up.
    EXPECT_EQ(previewSerial(ws.db(), seqno.poseqno, "P"), "P00001");
    EXPECT_EQ(previewSerial(ws.db(), seqno.poseqno, "P"), "P00001");
    EXPECT_EQ(takenAfter("P00041", "Q"), "Q00042");
    // The first character counts as the old prefix whatever it is: "123" leaves 23, and the next
    // number is 24, padded to five digits.
    EXPECT_EQ(takenAfter("123", " "), " 00024");
    EXPECT_THROW(takenAfter("P99999", "P"), Refusal);

    // A used-up series refuses and leaves its counter.
    taken([](Transaction& tx) {
        // Committed on its own, because the refused draw that follows never reaches its commit.
        setCounter(tx, seqno.poseqno, "P99999");
        return QString();
    });
    EXPECT_THROW(taken([](Transaction& tx) { return getbotno(tx, seqno.poseqno, "P"); }), Refusal);
    EXPECT_EQ((*ws.db().first(Query{seqno}))[seqno.poseqno], "P99999");
    EXPECT_EQ(previewSerial(ws.db(), seqno.poseqno, "P"), "");
}

TEST_F(Numbers, PeriodsStartAgainAndNeverCarry)
{
    set(option::receivingNumbering, "2");
    // 2006 is year 95 of the calendar that starts after 1911: 0095, month 01, day 05, then a
    // two-digit count.
    EXPECT_EQ(takenOn({2006, 1, 5}), "0095010501");
    EXPECT_EQ(takenOn({2006, 1, 5}), "0095010502");
    EXPECT_EQ(takenOn({2006, 1, 6}), "0095010601");
    store(Row{iseqno}.set(iseqno.seqno, "0095010799"));
    // Carrying on from 0095010799 would give 0095010800, which reads as the 8th.
    EXPECT_THROW(takenOn({2006, 1, 7}), Refusal);
    EXPECT_EQ(ws.db().count(Query{iseqno}.where(iseqno.seqno == "0095010799")), 1);

    set(option::receivingNumbering, "3");
    set(option::dateFormat, "2");
    // The day is not part of a monthly number, so March 31 continues from March 9 and April starts
    // again.
    EXPECT_EQ(takenOn({2005, 3, 9}), "B05030001");
    EXPECT_EQ(takenOn({2005, 3, 31}), "B05030002");
    EXPECT_EQ(takenOn({2005, 4, 1}), "B05040001");

    // A used-up period refuses and leaves its counter, by day and by month alike.
    store(Row{iseqno}.set(iseqno.seqno, "05059999"));
    EXPECT_THROW(takenOn({2005, 5, 2}), Refusal);
    EXPECT_EQ(ws.db().count(Query{iseqno}.where(like(iseqno.seqno, "0505%"))), 1);
    EXPECT_EQ(previewInPeriod(ws.db(), *PeriodSeries::ofReceiving(ws.settings(), {2005, 5, 2})), "");
}

TEST_F(Numbers, SeveralProcessesNeverGetTheSameOne)
{
    constexpr int processes = 6, each = 25;
    for (int process = 0; process < processes; ++process) {
        // The parent goes on forking; a child falls through and leaves at _exit below.
        if (fork() != 0)
            continue;
        // They all start in the new folder at once, too.
        Station station(path());
        for (int i = 0; i < each; ++i) {
            Transaction tx(station.ws.db());
            const QString number = getbotno(tx, seqno.poseqno, "P");
            tx.commit();
            station.store(Row{po}.set(po.pono, number));
        }
        // Leaves without unwinding, so the fixture's destructor and the remaining tests run in the
        // parent only.
        _exit(0);
    }
    while (wait(nullptr) > 0) {
    }

    // The set drops duplicates, so a number drawn twice, or never stored, leaves fewer than 6 * 25
    // = 150.
    QSet<QString> numbers;
    for (const Row& order : ws.db().select(Query{po}))
        numbers += order[po.pono];
    EXPECT_EQ(numbers.size(), processes * each);
}

} // namespace
} // namespace tarvo::test
