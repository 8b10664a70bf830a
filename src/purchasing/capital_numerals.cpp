/*
 * Spells amounts and dates for printed documents. An amount is rounded to whole units, split into
 * groups of four digits that spelled() writes one by one, and each group that is not all zeros is
 * followed by its group unit.
 */
#include "purchasing/capital_numerals.h"

namespace tarvo::purchasing {
namespace {

const QString glyphs = "零壹貳參肆伍陸柒捌玖";
const QString units[] = {"仟", "佰", "拾", ""};

/// A group of four digits, thousands first.
QString spelled(const QString& four)
{
    QString text;
    for (int position = 0; position < 4; ++position)
        if (const int digit = four[position].digitValue(); digit > 0)
            text += glyphs[digit] + units[position];
    return text;
}

} // namespace

QString capprice(const Decimal& amount)
{
    const bool isNegative = amount < Decimal{0};
    const QString digits = (isNegative ? -amount : amount).rounded(0).toString();
    // Zeros in front fill the first group: "10500" becomes "00010500", whose groups give "壹" with
    // "萬" and then "伍佰".
    const QString padded = digits.rightJustified(((digits.size() + 3) / 4) * 4, u'0');
    const QString groupUnits[] = {"", "萬", "億", "兆"};
    QString text;
    const int groups = int(padded.size() / 4);
    for (int group = 0; group < groups; ++group) {
        const QString part = spelled(padded.mid(group * 4, 4));
        // The last group has index 0 and no unit. A group of zeros drops its unit as well, so
        // 100000000 is "壹億圓整".
        if (!part.isEmpty())
            text += part + groupUnits[std::min(groups - 1 - group, 3)];
    }
    return (isNegative ? "＜負＞" : "") + text + "圓整";
}

QString englishDate(const Date& day)
{
    static const char* months[] = {"JAN.", "FEB.", "MAR.", "APR.", "MAY.", "JUN.",
                                   "JUL.", "AUG.", "SEP.", "OCT.", "NOV.", "DEC."};
    if (day.isEmpty())
        return "   ,     ";
    return QString("%1%2, %3").arg(months[day.month() - 1]).arg(day.day(), 2, 10, QChar('0')).arg(day.year());
}

} // namespace tarvo::purchasing
