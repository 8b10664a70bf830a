/*
 * Converts between text and calendar days. Typed text is cut into three parts, reordered to year,
 * month, day and, for the Taiwan format, moved by taiwanEpoch; output goes the other way. QDate
 * decides whether a day exists.
 */
#include "platform/values/date.h"

#include <QRegularExpression>

namespace tarvo {
namespace {

QString digits(int number, int width)
{
    return QString("%1").arg(number, width, 10, QChar(u'0'));
}

bool beginsWithYear(DateFormat format)
{
    return format == DateFormat::Taiwan || format == DateFormat::YearMonthDay;
}

/// Splits "1130229" into its parts: month and day have two digits, the year takes the rest.
QStringList splitRun(const QString& run, DateFormat format)
{
    // Six digits are the least that leave a year beside the four for month and day.
    if (run.size() < 6)
        return {};
    if (beginsWithYear(format))
        return {run.chopped(4), run.right(4).left(2), run.right(2)};
    // With the year last, 02292024 gives 02, 29, 2024.
    return {run.left(2), run.mid(2, 2), run.mid(4)};
}

} // namespace

Date::Date(int year, int month, int day)
{
    if (year >= 1 && year <= 9999)
        day_ = QDate(year, month, day);
}

Date Date::fromIso(QStringView text)
{
    if (text.size() != 10 || text[4] != u'-' || text[7] != u'-')
        return {};
    // Parts that are not numbers read as 0, which no date accepts, so they end as the empty date.
    return {text.left(4).toInt(), text.mid(5, 2).toInt(), text.right(2).toInt()};
}

std::optional<Date> Date::parse(const QString& text, DateFormat format)
{
    static const QRegularExpression separators("[ ./-]+");
    QStringList parts = text.split(separators, Qt::SkipEmptyParts);
    if (parts.isEmpty())
        return Date{};
    if (parts.size() == 1)
        parts = splitRun(parts[0], format);
    if (parts.size() != 3)
        return std::nullopt;

    if (format == DateFormat::MonthDayYear)
        parts = {parts[2], parts[0], parts[1]};
    else if (format == DateFormat::DayMonthYear)
        parts = {parts[2], parts[1], parts[0]};

    // A short Gregorian year is refused rather than guessed at.
    const bool isTaiwan = format == DateFormat::Taiwan;
    // toInt() gives 0 for text that is no number, so the lower bound below refuses that too.
    const int year = parts[0].toInt();
    if (year < 1 || parts[0].size() > 4 || (!isTaiwan && parts[0].size() < 4))
        return std::nullopt;
    const Date date{isTaiwan ? year + taiwanEpoch : year, parts[1].toInt(), parts[2].toInt()};
    // Typed 113.2.30 becomes 30 February 2024, which QDate rejects: the result is nothing, not the
    // empty date that blank input gives.
    return date.isEmpty() ? std::nullopt : std::optional{date};
}

QString Date::toString(DateFormat format) const
{
    if (isEmpty())
        return {};
    const QString m = digits(month(), 2), d = digits(day(), 2);
    switch (format) {
    case DateFormat::MonthDayYear:
        return m + u'/' + d + u'/' + digits(year(), 4);
    case DateFormat::YearMonthDay:
        return digits(year(), 4) + u'/' + m + u'/' + d;
    case DateFormat::DayMonthYear:
        return d + u'/' + m + u'/' + digits(year(), 4);
    case DateFormat::Taiwan:
        break;
    }
    // 2024 − 1911 is 113, filled to 0113.
    return digits(year() - taiwanEpoch, 4) + u'.' + m + u'.' + d;
}

} // namespace tarvo
