/*
 * Holds evaluateExpression to both sides of its contract: texts that must yield a number and texts
 * that must raise a Refusal.
 */
#include "masterdata/goods/gross_weight.h"

#include <gtest/gtest.h>

namespace tarvo::masterdata {
namespace {

TEST(GrossWeight, EvaluatesArithmeticWithPrecedenceAndSigns)
{
    // "8-2-1" and "8/2/2" pin grouping from the left: 5 and 2, where grouping from the right would
    // give 7 and 8.
    const std::pair<const char*, double> cases[] = {
        {"25.5/12", 2.125}, {"(0.35*24+1.2)/24", 0.4}, {"-3+5*2", 7}, {" 12.5 * 4 / 10 ", 5}, {"8-2-1", 5},
        {"8/2/2", 2},       {"-(2+3)*+2", -10},        {"--4", 4},    {".5+5.", 5.5},         {"((1))", 1},
    };
    for (const auto& [text, value] : cases)
        EXPECT_DOUBLE_EQ(evaluateExpression(QString::fromUtf8(text)), value) << text;
}

TEST(GrossWeight, RefusesWhatIsNoExpression)
{
    for (const char* text :
         {"", "2*(3", "2*x", "1 2", "3)", "2**3", "1,5", "abs(1)", "1e3", "５", "1/0", "1/(2-2)", "2;3"})
        EXPECT_THROW(evaluateExpression(QString::fromUtf8(text)), Refusal) << text;
}

} // namespace
} // namespace tarvo::masterdata
