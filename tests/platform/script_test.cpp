#include "platform/paper/row_scope.h"
#include "platform/script/script.h"
#include "platform/script/watchdog.h"
#include "platform/values/files.h"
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

TEST(Script, ArithmeticOverARowGivesWhatTheScriptGives)
{
    // Worked out without the engine where it can be, through it where it must: both must agree.
    const NumberField qty{"qty", 10, 3}, price{"price", 12, 4};
    const DateField day{"day"};
    Rows rows(Fields{qty, price, day});
    rows.add().set(qty, 2.5_dec).set(price, 3.3333_dec);
    rows.add().set(qty, 7).set(price, 0.145_dec).set(day, Date{2024, 2, 29});
    Script script;
    RowScope scope(script, rows);
    scope.define({{"places", QString("2")}, {"many", 12345678912345678.5_dec}});
    const struct {
        const char* expression;
        Value first, second;
    } cases[] = {
        {"mul(qty, price)", 8.33325_dec, 1.015_dec},
        {"round( mul(qty,price) , places)", 8.33_dec, 1.02_dec},
        {"add(qty, 1.5, many)", 12345678912345682.5_dec, 12345678912345687_dec},
        {"div(sub(qty, 0.5), 3, 4)", 0.6667_dec, 2.1667_dec},
        {"add(day, 1)", 1, Value{}}, // A date is the engine's: an empty one is null, and adds as 0.
        {"qty > 3 ? 1 : 0", 0, 1},
        {"qty == 7 ? 'seven' : places", QString("2"), QString("seven")},
        {"places != '2'", false, false},
        {"many == 12345678912345678.5", true, true}, // Beyond a plain number of the script: the engine's.
    };
    for (const auto& [expression, first, second] : cases) {
        scope.goTo(0);
        EXPECT_EQ(scope.evaluate(expression), first) << expression;
        scope.goTo(1);
        if (!second.isMissing()) {
            EXPECT_EQ(scope.evaluate(expression), second) << expression;
        }
    }
    // A field of the function's name hides the function, as it does in the script.
    const TextField hiding{"round", 5};
    Rows hidden(Fields{qty, hiding});
    hidden.add().set(qty, 1).set(hiding, "x");
    RowScope hides(script, hidden);
    EXPECT_THROW(hides.evaluate("round(qty, 1)"), ScriptError);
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

TEST(Script, RoutinesFailInTheProgramsWordsAndAFileNotWrittenBlamesNoLine)
{
    Script script;
    script.define("optional", ScriptFunction([](const Arguments&) -> ScriptValue {
                      return Value{std::optional<Decimal>().value()};
                  }));
    script.define("memory", ScriptFunction([](const Arguments&) -> ScriptValue { throw std::bad_alloc(); }));
    script.define("save", ScriptFunction([](const Arguments&) -> ScriptValue {
                      throw FileWriteError("out.xlsx", "裝置上已無空間");
                  }));
    EXPECT_THAT(
        [&] { script.run("\noptional()", "p.js"); },
        testing::ThrowsMessage<ScriptError>(testing::StrEq("p.js第2行:Error: 程式內部錯誤,作業未完成")));
    // Memory that ran out is no fault of the program: it goes on out, to be told with what was
    // being done.
    EXPECT_THAT([&] { script.run("memory()", "p.js"); }, testing::Throws<std::bad_alloc>());
    // A file that could not be written leaves the program as it was thrown, unless the program
    // caught it and went on.
    EXPECT_THAT(
        [&] { script.run("\n\nsave()", "p.js"); },
        testing::ThrowsMessage<FileWriteError>(testing::StrEq("無法寫入檔案out.xlsx:裝置上已無空間")));
    EXPECT_EQ(script.run("let said = ''; try { save() } catch (e) { said = 'caught' }; said", "p.js").value(),
              Value{QString("caught")});
    EXPECT_EQ(script.run("1 + 1", "after").value(), Value{Decimal(2)});
}

TEST(Script, ProgramThatRunsItselfAgainIsStoppedUnlessItCatchesThat)
{
    Script script;
    int runs = 0;
    script.define("again", ScriptFunction{[&](const Arguments&) {
                      ++runs;
                      return script.run("again()", "prg/again.js");
                  }});
    EXPECT_THAT([&] { script.run("again()", "prg/first.js"); },
                testing::ThrowsMessage<ScriptError>(testing::StrEq("prg/again.js:程式呼叫層數過多")));
    EXPECT_EQ(runs, 16);

    // Caught, it ends nothing more; the next program runs as any other.
    EXPECT_EQ(script.run("try { again() } catch (e) {} 'on'", "prg/first.js").text(), "on");
    EXPECT_EQ(script.run("add(1, 2)", "prg/next.js").text(), "3");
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
