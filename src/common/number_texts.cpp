#include "common/number_texts.h"

namespace tarvo {

QString getpiccomma(int width, int decimals)
{
    const QString digits = "9,999,999,999,999,999,999";
    QString picture = digits.right(std::max(width, 0));
    if (picture.startsWith(u','))
        picture.prepend(u'9');
    if (decimals > 0)
        picture += "." + QString(std::min(decimals, 7), u'9');
    return picture;
}

QString getcomma(const Decimal& value, int width, int decimals)
{
    const Decimal rounded = value.rounded(decimals);
    QString plain = rounded.toString(decimals);
    const bool isNegative = plain.startsWith(u'-');
    if (isNegative)
        plain.remove(0, 1);
    const qsizetype point = plain.indexOf(u'.');
    QString whole = point < 0 ? plain : plain.left(point);
    const QString fraction = point < 0 ? QString() : plain.mid(point);
    for (qsizetype at = whole.size() - 3; at > 0; at -= 3)
        whole.insert(at, u',');
    const QString text = (isNegative ? "-" : "") + whole + fraction;
    return text.rightJustified(width + (width - decimals - 2) / 3);
}

int GetMmaxday(DateFormat format, const QString& year, const QString& month)
{
    bool isYear = false, isMonth = false;
    int gregorian = year.trimmed().toInt(&isYear);
    const int monthNumber = month.trimmed().toInt(&isMonth);
    if (!isYear || !isMonth || monthNumber < 1 || monthNumber > 12)
        return 0;
    if (format == DateFormat::Taiwan)
        gregorian += Date::taiwanEpoch;
    return QDate(gregorian, monthNumber, 1).daysInMonth();
}

} // namespace tarvo
