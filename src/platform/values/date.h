#pragma once

#include <QDate>
#include <QString>

#include <compare>
#include <optional>

namespace tarvo {

/// How dates are shown and typed. Years always have four digits.
enum class DateFormat {
    Taiwan,       ///< 0113.02.29, in the Republic-of-China calendar.
    MonthDayYear, ///< 02/29/2024
    YearMonthDay, ///< 2024/02/29
    DayMonthYear, ///< 29/02/2024
};

/// A day, or the empty date, which is a value: equal to itself and before every day.
class Date {
public:
    static constexpr int taiwanEpoch = 1911; ///< The Gregorian year before Republic-of-China year 1.

    Date() = default;
    explicit Date(QDate day) : day_(day) {}

    /// A Gregorian day; the empty date when there is no such day.
    Date(int year, int month, int day);

    /// Reads "2024-03-05"; any other text gives the empty date.
    static Date fromIso(QStringView text);

    /// Reads what a user types, with any separators or none. A text without digits is the empty
    /// date; one that names no day gives nothing.
    static std::optional<Date> parse(const QString& text, DateFormat format);

    bool isEmpty() const { return !day_.isValid(); }
    int year() const { return day_.year(); }
    int month() const { return day_.month(); }
    int day() const { return day_.day(); }
    QDate toQDate() const { return day_; }

    /// Both give "" for the empty date.
    QString toIso() const { return day_.toString(Qt::ISODate); }
    QString toString(DateFormat format) const;

    /// The days from `earlier` to `later`; 0 while either is empty.
    friend int operator-(Date later, Date earlier) { return int(earlier.day_.daysTo(later.day_)); }
    friend Date operator+(Date date, int days) { return Date{date.day_.addDays(days)}; }

    friend bool operator==(Date, Date) = default;
    friend auto operator<=>(Date a, Date b) { return a.day_.toJulianDay() <=> b.day_.toJulianDay(); }

private:
    QDate day_;
};

} // namespace tarvo
