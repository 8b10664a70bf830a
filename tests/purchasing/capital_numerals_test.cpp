/*
 * Compares capprice() and englishDate() with fixed texts, chosen around rounding, skipped places,
 * signs and the empty date.
 */
#include "purchasing/capital_numerals.h"
#include "support/installation.h"

#include <gtest/gtest.h>

namespace tarvo::test {
namespace {

using purchasing::capprice;
using purchasing::englishDate;

TEST(CapitalNumerals, SpellTheWholeUnits)
{
    // Halves round away from zero: 1234.5 reads as 1235 and -1234.5 as minus 1235. Skipped places
    // get no zero sign, as in 1005, and an amount that rounds to zero leaves only the closing
    // words.
    const std::pair<const char*, const char*> cases[] = {
        {"0", "圓整"},
        {"1005", "壹仟伍圓整"},
        {"10500", "壹萬伍佰圓整"},
        {"100000", "壹拾萬圓整"},
        {"1100000", "壹佰壹拾萬圓整"},
        {"1234.5", "壹仟貳佰參拾伍圓整"},
        {"0.4", "圓整"},
        {"12345678", "壹仟貳佰參拾肆萬伍仟陸佰柒拾捌圓整"},
        {"-1500", "＜負＞壹仟伍佰圓整"},
        {"-1234.5", "＜負＞壹仟貳佰參拾伍圓整"},
        {"123456789", "壹億貳仟參佰肆拾伍萬陸仟柒佰捌拾玖圓整"},
        {"100000000", "壹億圓整"},
        {"100000001", "壹億壹圓整"},
    };
    for (const auto& [amount, text] : cases)
        EXPECT_EQ(capprice(Decimal::parse(QString(amount)).value()), QString(text)) << amount;
}

TEST(CapitalNumerals, EnglishDatesInTheGregorianCalendar)
{
    EXPECT_EQ(englishDate({2015, 3, 5}), "MAR.05, 2015");
    EXPECT_EQ(englishDate({2015, 12, 31}), "DEC.31, 2015");
    // An empty date keeps its comma between blanks.
    EXPECT_EQ(englishDate({}), "   ,     ");
}

} // namespace
} // namespace tarvo::test
