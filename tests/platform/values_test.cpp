/*
 * Pins down the value types that the rest builds on: exact decimals, values of mixed kinds, dates,
 * code page text and file paths. The cases sit at the edges, where a double, a 64-bit integer or
 * Unicode order would give another answer.
 */
#include "platform/values/files.h"
#include "platform/values/text.h"
#include "support/installation.h"

#include <gtest/gtest.h>

namespace tarvo::test {
namespace {

TEST(Decimal, RoundsHalvesAwayFromZeroWhereDoublesWouldNot)
{
    EXPECT_EQ((7 * 0.145_dec).rounded(2), 1.02_dec);
    // The product is exactly 258561.5, a half that goes up.
    EXPECT_EQ((8005 * 32.3_dec).rounded(0), 258'562);
    EXPECT_EQ((-2.5_dec).rounded(0), -3);
    EXPECT_EQ(Decimal(100).dividedBy(30.5_dec, 2), 3.28_dec);
    EXPECT_EQ(Decimal(1).dividedBy(-8, 2), -0.13_dec);
    // What rounds to zero loses its minus sign.
    EXPECT_EQ((-0.004_dec).toString(2), "0.00");
    EXPECT_THROW((void)Decimal(1).dividedBy(0, 2), Error);
}

TEST(Decimal, StaysExactBeyond128Bits)
{
    const Decimal widest = 999999999.9999_dec, fourth = widest * widest * widest * widest;
    EXPECT_EQ(fourth.toString(), "999999999999600000000000059999999999.9960000000000001");
    // The product has 52 digits, more than 128 bits can hold, and dividing it back must give the
    // first factor without loss.
    EXPECT_EQ(fourth.dividedBy(widest * widest * widest, 4), widest);
    EXPECT_FALSE(fourth.toScaled(0));
}

TEST(Value, NumbersCompareByValueHoweverTheyAreHeld)
{
    // About 1e27, while a 64-bit integer ends near 9.2e18.
    const Decimal beyond = Decimal(1'000'000'007) * 1'000'000'007 * 1'000'000'007;
    // Equal numbers of other places, and a number too large for 64 bits against one that is not.
    EXPECT_EQ(Value(1.50_dec), Value(1.5_dec));
    EXPECT_EQ(Value(Decimal(3)), Value(3));
    EXPECT_EQ(Value(beyond).as<Decimal>(), beyond);
    EXPECT_EQ(Value(beyond), Value(beyond * 1));
    EXPECT_NE(Value(beyond), Value(beyond + 1));
    EXPECT_GT(Value(beyond), Value(Decimal(INT64_MAX)));
    EXPECT_LT(Value(-beyond), Value(Decimal(INT64_MIN)));
    EXPECT_EQ(Value(beyond).toString(), "1000000021000000147000000343");
    // Kinds sort as before: missing, texts, numbers, dates, logicals; a number is never a text.
    EXPECT_LT(Value("9"), Value(1));
    EXPECT_LT(Value(beyond), Value(Date{2024, 1, 1}));
    EXPECT_NE(Value("1"), Value(1));
    EXPECT_TRUE(Value(0.00_dec).isEmpty());
    EXPECT_FALSE(Value(beyond).isEmpty());
    EXPECT_TRUE(Value(beyond).is<Decimal>());
    EXPECT_FALSE(Value(beyond).is<QString>());
}

TEST(Decimal, ParsesOnlyNumbers)
{
    // A leading zero does not mean octal: 010 is ten.
    for (const auto& [text, number] :
         {std::pair{" -12.50 ", -12.5_dec}, {".5", 0.5_dec}, {"1e-7", 0.0000001_dec}, {"010", 10}})
        EXPECT_EQ(Decimal::parse(QString(text)), number) << text;
    // 1e999999 is well formed but refused for its size.
    for (const char* text : {"", "-", "1.2.3", "1,000", "1e999999", "nan"})
        EXPECT_FALSE(Decimal::parse(QString(text))) << text;
}

TEST(Date, IsShownAndReadInFourFormats)
{
    using enum DateFormat;
    const Date leapDay{2024, 2, 29};
    // The Taiwan year is the common year less 1911, so 2024 is written 0113.
    for (const auto& [format, text] : {std::pair{Taiwan, "0113.02.29"},
                                       {MonthDayYear, "02/29/2024"},
                                       {YearMonthDay, "2024/02/29"},
                                       {DayMonthYear, "29/02/2024"}}) {
        EXPECT_EQ(leapDay.toString(format), text);
        EXPECT_EQ(Date::parse(text, format), leapDay);
    }
    EXPECT_EQ(Date::parse("1130229", Taiwan), leapDay);
    // An empty input mask is a valid empty date, not a failure.
    EXPECT_EQ(Date::parse("    .  .  ", Taiwan), Date{});
    // The year 0112 is 2023, which has no 29 February.
    EXPECT_FALSE(Date::parse("0112.02.29", Taiwan));
    EXPECT_FALSE(Date::parse("24/02/29", YearMonthDay));
    EXPECT_LT(Date{}, Date(1, 1, 1));
}

TEST(Text, IsMeasuredCutAndOrderedByCodePage)
{
    // One column for a and two for each of the others; the last is a surrogate pair but counts as
    // one character.
    EXPECT_EQ(widthOf(u"a中简𠀀"), 7);
    EXPECT_EQ(cutTo("a中𠀀", 4), "a中");
    // A cut never parts a character from its marks, nor the parts of a joined sequence.
    EXPECT_EQ(cutTo(QString::fromUtf8("Qe\u0301"), 2), "Q");
    // Width 5 has room for a and the first figure, but that would split the joined pair, so only a
    // is left.
    EXPECT_EQ(cutTo(QString::fromUtf8("a\U0001F468\u200D\U0001F469"), 5), "a");
    EXPECT_EQ(bytesOf("a中文b", 2, 2), "中");
    // Positions count from 1, so byte 3 is the second half of 中 and becomes a blank; the length
    // may reach past the end.
    EXPECT_EQ(bytesOf("a中文b", 3, 9), " 文b");
    // A character outside the code page becomes a question mark and a blank, which keeps its two
    // columns.
    EXPECT_EQ(encode(u"中简"), QByteArray("\xa4\xa4? "));

    // 简 comes last although the question mark it is encoded to would sort before A.
    const QStringList ordered{" z", "A", "a", "三", "大", "中", "简"};
    EXPECT_TRUE(std::ranges::is_sorted(
        ordered, [](const QString& a, const QString& b) { return std::is_lt(compareText(a, b)); }));
}

TEST(Files, AreFoundByEitherSeparatorInAnyCase)
{
    const QTemporaryDir folder;
    makeFolder(folder.filePath("Data"));
    writeFile(folder.filePath("Data/St.DBC"), "");
    EXPECT_EQ(resolvePath(folder.path(), "data\\st.dbc"), folder.filePath("Data/St.DBC"));
    // The part that exists takes its spelling from the disk, and the name not found stays as
    // given.
    EXPECT_EQ(resolvePath(folder.path(), "DATA/New"), folder.filePath("Data/New"));
}

} // namespace
} // namespace tarvo::test
