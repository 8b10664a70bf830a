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
        {"0.1 + 0.2", 0.30000000000000004_dec}, // Every digit of the script's number, and no more.
        {"add(1234567890123456, 0)", 1234567890123456_dec},
        {"1e21 + 1", 1000000000000000000000_dec},
        {"2 ** 64", 18446744073709552000_dec}, // Its shortest digits, and the zeros after them.
        {"-(2 ** 64) / 1e25", -0.000001844674407370955_dec},
        {"sub(mul(123456789.1234, 100000000.0001), 0.00001234)", 12345678912352345.6789_dec},
        {"div(100, 30.5, 2) > 3.27", true},
        {"day", Date{2024, 2, 29}},
    };
    for (const auto& [source, expected] : cases)
        EXPECT_EQ(script.run(source, "test").value(), expected) << source;
}

TEST(Script, AnExpressionOverARowMeansWhatTheSameTextMeansInTheScript)
{
    const NumberField qty{"qty", 10, 3}, price{"price", 20, 4};
    const DateField day{"day"};
    const TextField name{"name", 10};
    Rows rows(Fields{qty, price, day, name});
    rows.add().set(qty, 2.5_dec).set(price, 3.3333_dec).set(name, "甲");
    rows.add().set(qty, 7).set(price, 1234567890123456_dec).set(day, Date{2024, 2, 29}).set(name, "乙");
    const NamedValues named{{"places", QString("2")}, {"many", 12345678912345678.5_dec}};
    const struct {
        const char* expression;
        Value first, second; // Worked out by hand.
    } cases[] = {
        {"round( mul(qty,price) , places)", 8.33_dec, 8641975230864192_dec},
        {"add(price, 0)", 3.3333_dec, 1234567890123456_dec},
        {"add(qty, 1.5, many)", 12345678912345682.5_dec, 12345678912345687_dec},
        {"div(sub(qty, 0.5), 3, 4)", 0.6667_dec, 2.1667_dec},
        {"qty > 3 ? 1 : 0", 0, 1},
        {"qty == 7 ? 'seven' : places", QString("2"), QString("seven")},
        {"name + '!'", QString("甲!"), QString("乙!")},
        {"many == 12345678912345678.5", true, true},
        {"day", Value{}, Date{2024, 2, 29}},
        {"day ? add(day.getDate(), qty) : 'none'", QString("none"), 36},
        {"qty * 0.1", 0.25_dec, 0.7000000000000001_dec},
    };
    // Through the layout's path, and through the engine alone with the row's values as globals.
    Script script;
    RowScope scope(script, rows);
    scope.define(named);
    for (int row = 0; row < 2; ++row) {
        Script alone;
        for (const Field& field : rows.fields())
            alone.define(field.name, rows[row].values()[rows.columns()->find(field.name)]);
        for (const auto& [variable, value] : named)
            alone.define(variable, value);
        scope.goTo(row);
        for (const auto& [expression, first, second] : cases) {
            const Value expected = row == 0 ? first : second;
            EXPECT_EQ(scope.evaluate(expression), expected) << expression;
            EXPECT_EQ(alone.run(expression, "alone").value(), expected) << expression;
        }
    }
    // A failure names its expression, and a field of a function's name hides the function.
    EXPECT_THAT([&] { scope.evaluate("div(qty, 0, 2)"); },
                testing::ThrowsMessage<ScriptError>(testing::StartsWith("div(qty, 0, 2):")));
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
    EXPECT_THAT([&] { script.run("\noptional()", "p.js"); },
                testing::ThrowsMessage<ScriptError>(testing::StrEq("p.js第2行:程式內部錯誤,作業未完成")));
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

TEST(Watchdog, StopsAProgramWithoutProgressOnlyBetweenItsRoutines)
{
    using namespace std::chrono_literals;
    const auto pace = std::make_shared<Pace>();
    std::atomic<int> interrupts = 0, inRoutine = 0, amidRoutine = 0;
    Watchdog dog(
        [&] {
            ++interrupts;
            amidRoutine += inRoutine.load();
        },
        pace, 300ms);
    const auto call = [&](std::chrono::milliseconds lasting) {
        const Watchdog::InRoutine routine(dog);
        ++inRoutine;
        std::this_thread::sleep_for(lasting);
        --inRoutine;
    };
    // Work that goes forward runs on however long it takes.
    {
        const Watchdog::Running running(dog);
        for (int row = 0; row < 40; ++row) {
            call(20ms);
            pace->progressed();
        }
    }
    EXPECT_EQ(interrupts, 0);
    // Waiting for the user or another workstation is none of the program's time, and one long call
    // alone stops nothing.
    {
        const Watchdog::Running running(dog);
        {
            const Watchdog::InRoutine routine(dog);
            const Pace::Waiting box(*pace);
            std::this_thread::sleep_for(500ms);
        }
        call(450ms);
        std::this_thread::sleep_for(100ms);
    }
    EXPECT_EQ(interrupts, 0);
    // Calls that only read, without progress, are stopped once back in the script.
    {
        const Watchdog::Running running(dog);
        for (int n = 0; n < 100 && interrupts == 0; ++n)
            call(10ms);
    }
    EXPECT_GT(interrupts, 0);
    EXPECT_EQ(amidRoutine, 0);
}

TEST(Script, ProgramThatGoesForwardRunsOnAndOneThatLoopsIsStopped)
{
    using namespace std::chrono_literals;
    Script script;
    // Six seconds in a routine that moves on each time, past the five without progress.
    script.define("slow", ScriptFunction([&](const Arguments&) {
                      std::this_thread::sleep_for(30ms);
                      script.pace().progressed();
                      return ScriptValue(Value{true});
                  }));
    script.define("look", ScriptFunction([](const Arguments&) {
                      std::this_thread::sleep_for(1ms);
                      return ScriptValue(Value{QString("x")});
                  }));
    EXPECT_EQ(script.run("let n = 0; for (let i = 0; i < 200; ++i) if (slow()) ++n; n", "walk").value(),
              Value{Decimal(200)});
    for (const char* endless : {"for (;;) {}", "for (;;) look()"}) {
        const auto start = std::chrono::steady_clock::now();
        EXPECT_THAT([&] { script.run(endless, "endless"); },
                    testing::ThrowsMessage<ScriptError>(testing::HasSubstr("程式執行過久,已中斷")));
        EXPECT_LT(std::chrono::steady_clock::now() - start, 6s) << endless;
    }
    // Stopped once, the engine runs the next program.
    EXPECT_EQ(script.run("1 + 1", "after").value(), Value{Decimal(2)});
}

} // namespace
} // namespace tarvo::test
