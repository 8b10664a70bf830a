#pragma once

#include "platform/values/date.h"
#include "platform/values/decimal.h"

namespace tarvo {

/// The picture of a number with thousands separators: the rightmost `width` characters of
/// "9,999,...,999" (a "9" in front when that begins with ","), then "." and up to seven "9".
QString getpiccomma(int width, int decimals);

/// `value` rounded to `decimals`, with "," between groups of three digits, right-aligned in
/// width + (width − decimals − 2) / 3 characters.
QString getcomma(const Decimal& value, int width, int decimals);

/// The days of a month whose year is written in the calendar of `format`; 0 for no month.
int GetMmaxday(DateFormat format, const QString& year, const QString& month);

} // namespace tarvo
