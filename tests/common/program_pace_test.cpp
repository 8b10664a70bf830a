#include "admin/maintenance/commands.h"
#include "framework/fields/adjustment.h"
#include "framework/output/report.h"
#include "platform/values/files.h"
#include "schema/tables.h"
#include "support/installation.h"

#include <QWidget>

#include <gmock/gmock.h>

namespace tarvo::test {
namespace {

using namespace std::chrono_literals;
using testing::HasSubstr;

constexpr auto lookUpLoop = "for (;;) getbfldname('S1', 'sup', 'supno', 'supno+supname', 'C', 3)";

struct ProgramPace : testing::Test, Installation {
    ProgramPace() { store(Row(st::sup).set(st::sup.supno, "S1").set(st::sup.supname, "台灣機械")); }

    /// How long `run` took, which must fail with the watchdog's words.
    std::chrono::steady_clock::duration stopped(const std::function<void()>& run)
    {
        const auto start = std::chrono::steady_clock::now();
        EXPECT_THAT(run, testing::ThrowsMessage<Error>(HasSubstr("程式執行過久,已中斷")));
        return std::chrono::steady_clock::now() - start;
    }
};

TEST_F(ProgramPace, LoopsOverLookUpsAreStoppedWhereverTheyRun)
{
    EXPECT_LT(stopped([&] { admin::runCommand(ws, lookUpLoop); }), 6s) << "console";
    EXPECT_LT(stopped([&] { admin::runCommand(ws, "for (;;) getmark(1, 2)"); }), 6s) << "settings";
    EXPECT_LT(stopped([&] {
                  admin::runCommand(ws, "for (;;) sql('SELECT supno FROM sup WHERE supno = ?', 'S9')");
              }),
              6s)
        << "a sql() that changes nothing";

    writeFile(filePath("prg/ex_test.js"), lookUpLoop);
    const Report report{"rptest", Rows(Fields{st::sup.supno}), {}};
    EXPECT_LT(stopped([&] {
                  xReport2(ws, {OutputMode::Export, {}, "ex_test", "廠商"}, report);
              }),
              6s)
        << "export";

    // A screen's program is reported, and the screen opens.
    writeFile(filePath("prg/Scr_page.js"), "for (;;) getname('S1', 'sup', 'supno', 'supname')");
    QWidget page;
    page.setObjectName("page");
    EXPECT_LT(stopped([&] {
                  runAdjustmentProgram(ws, page);
                  throw Error(boxes.shown.value(0));
              }),
              6s)
        << "screen";
    EXPECT_THAT(boxes.shown.value(0).toStdString(), HasSubstr("Scr_page.js有誤,請修正\n"));
}

TEST(ProgramsThatStore, RunOnHoweverLongTheyTake)
{
    // In memory, where a commit costs no wait for the disk, and so the watchdog is stopped on
    // progress alone: the 200,000 commits take longer than five seconds all the same.
    QTemporaryDir folder(QDir("/dev/shm").filePath("tarvo-XXXXXX"));
    Station station(folder.path());
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(admin::runCommand(
                  station.ws,
                  "let n = 0; for (; n < 200000; ++n) sql('INSERT INTO sup (supno) VALUES (?)', 'N' + n); n")
                  .value(),
              Value{Decimal(200'000)});
    EXPECT_GT(std::chrono::steady_clock::now() - start, 5s);
    EXPECT_EQ(station.ws.db().count(Query{st::sup}), 200'000);
}

TEST_F(ProgramPace, AProgramThatWaitsForTheUserRunsOn)
{
    // Ten seconds in a box, then reading on for two more.
    boxes.onShow = [] { std::this_thread::sleep_for(10s); };
    EXPECT_EQ(admin::runCommand(ws,
                                "msgbox('S請確認'); const end = Date.now() + 2000; while (Date.now() < end) "
                                "getmark(1, 2); 'done'")
                  .value(),
              Value{QString("done")});
}

} // namespace
} // namespace tarvo::test
