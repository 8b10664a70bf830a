#include "platform/script/script.h"
#include "platform/script/watchdog.h"
#include "support/installation.h"

#include <gmock/gmock.h>

#include <atomic>

namespace tarvo::test {
namespace {

TEST(Script, FiguresStayExactOnTheirWayThrough)
{
    Script script;
    script.define("day", Value{Date{2024, 2, 29}});
    const std::pair<const char*, Value> cases[] = {
        {"round(mul(7, 0.145), 2)", 1.02_dec},
        {"0.1 + 0.2", 0.3_dec},
        {"sub(mul(123456789.1234, 100000000.0001), 0.00001234)", 12345678912352345.6789_dec},
        {"div(100, 30.5, 2) > 3.27", true},
        {"day", Date{2024, 2, 29}},
    };
    for (const auto& [source, expected] : cases)
        EXPECT_EQ(script.run(source, "test").value(), expected) << source;
}

TEST(Script, FailuresNameTheirLineAndCheckingRunsNothing)
{
    const auto lineOfFailure = [](const char* source) {
        try {
            Script().run(source, "test");
        } catch (const ScriptError& failure) {
            return failure.line;
        }
        return -1;
    };
    EXPECT_EQ(lineOfFailure("\n\nmissing()"), 3);
    EXPECT_EQ(lineOfFailure("\ndiv(1, 0, 2)"), 2);
    EXPECT_GE(lineOfFailure("throw 'text'"), 0);
    EXPECT_FALSE(Script::checkSyntax("while (true) missing()", "test"));
    EXPECT_EQ(Script::checkSyntax("a = 1;\nb = (;", "test").value().line, 2);
}

TEST(Watchdog, CountsOnlyTheScriptsOwnTimeAddedUpOverTheStretch)
{
    using namespace std::chrono_literals;
    std::atomic<int> interrupts = 0;
    Watchdog dog([&] { ++interrupts; }, 300ms);
    // Most of the time in the program's routines: never stopped, however long it takes.
    {
        const Watchdog::Running running(dog);
        for (int call = 0; call < 20; ++call) {
            std::this_thread::sleep_for(2ms);
            const Watchdog::Waiting waiting(dog);
            std::this_thread::sleep_for(40ms);
        }
    }
    EXPECT_EQ(interrupts, 0);
    // The script's own time adds up over the stretch, however often it waits in between; a nested
    // stretch has an allowance of its own and leaves the outer one's as it was.
    {
        const Watchdog::Running running(dog);
        for (int part = 0; part < 20 && interrupts == 0; ++part) {
            std::this_thread::sleep_for(60ms);
            const Watchdog::Waiting waiting(dog);
            {
                const Watchdog::Running nested(dog);
                std::this_thread::sleep_for(20ms);
            }
            std::this_thread::sleep_for(60ms);
        }
        EXPECT_GT(interrupts, 0);
    }
}

TEST(Script, ProgramThatWaitsForItsRoutinesRunsOnAndOneThatLoopsIsStopped)
{
    Script script;
    // Six seconds in the routines, past the five that the script itself may run.
    script.define("slow", ScriptFunction([](const Arguments&) {
                      std::this_thread::sleep_for(std::chrono::milliseconds(30));
                      return ScriptValue(Value{true});
                  }));
    EXPECT_EQ(script.run("let n = 0; for (let i = 0; i < 200; ++i) if (slow()) ++n; n", "walk").value(),
              Value{Decimal(200)});
    EXPECT_THAT([&] { script.run("for (;;) {}", "endless"); },
                testing::ThrowsMessage<ScriptError>(testing::HasSubstr("程式執行過久,已中斷")));
    // Stopped once, the engine runs the next program.
    EXPECT_EQ(script.run("1 + 1", "after").value(), Value{Decimal(2)});
}

} // namespace
} // namespace tarvo::test
