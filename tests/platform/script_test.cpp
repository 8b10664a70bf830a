#include "platform/script/script.h"
#include "support/installation.h"

#include <gtest/gtest.h>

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

} // namespace
} // namespace tarvo::test
