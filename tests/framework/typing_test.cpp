#include "framework/fields/format.h"
#include "support/installation.h"

#include <gtest/gtest.h>

namespace tarvo::test {
namespace {

TEST(Typing, ControlCharactersAreDroppedAndOverlongInputIsCutWhole)
{
    struct Case {
        Format format;
        QString before, typed;
        int caret;
        QString admitted;
        int caretAfter;
        bool isCut;
    };
    const Format code{.width = 6};
    const Format memo{.type = FieldType::Memo, .isMemo = true};
    const Format positional{.width = 6, .isPositional = true};
    const QString accented = QString("abce") + QChar(0x301);
    const Case cases[] = {
        // A paste of a tab and line breaks into a code keeps the rest, and the caret behind it.
        {code, "", "A\tB\r\nC", 6, "ABC", 3, false},
        {code, "XY", QString("X") + QChar(0x2028) + "a" + QChar(7) + "Y", 4, "XaY", 2, false},
        // A memo keeps its line breaks and tabs, nothing else.
        {memo, "", QString("a\tb\nc\r") + QChar(1) + "d", 7, "a\tb\ncd", 5, false},
        // What was put in gives way, whole characters first, and an accent takes its letter along.
        {code, "abcde", "abcde中", 6, "abcde", 5, true},
        {Format{.width = 5}, "abce", accented, 5, "abc", 3, true},
        {code, "ab", "a中中中b", 4, "a中中b", 3, true},
        // In a positional text what is typed covers what stands behind it, byte for byte, and
        // what is removed, forward or back, leaves blanks.
        {positional, "a0中b", "aX0中b", 2, "aX中b", 2, false},
        {positional, "a0中b", "a0X中b", 3, "a0X b", 3, false},
        {positional, "a0中b", "a0甲中b", 3, "a0甲b", 3, false},
        {positional, "a0中b", "a中b", 1, "a 中b", 1, false},
        {positional, "a0中b", "a0b", 2, "a0  b", 2, false},
        {positional, "a0中b", "X", 1, "X    ", 1, false},
    };
    for (const Case& c : cases) {
        int caret = c.caret;
        bool wasCut = false;
        EXPECT_EQ(c.format.admit(c.typed, c.before, caret, &wasCut), c.admitted) << c.typed.toStdString();
        EXPECT_EQ(caret, c.caretAfter) << c.typed.toStdString();
        EXPECT_EQ(wasCut, c.isCut) << c.typed.toStdString();
    }
}

} // namespace
} // namespace tarvo::test
