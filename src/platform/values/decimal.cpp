/*
 * Holds a number as whole units of any size and a count of decimal places, so 12.5 is 125 with 1
 * place. Sums and comparisons bring both sides to a common scale through unitsAt(), which
 * multiplies exactly when places are added and rounds through roundedQuotient() when they are
 * taken away. Trailing zeros may stay in the units; comparison and the plain toString() hide them.
 */
#include "platform/values/decimal.h"

#include "platform/values/error.h"

#include <algorithm>
#include <array>
#include <limits>

namespace tarvo {
namespace {

using boost::multiprecision::cpp_int;

/// Beyond the range of any double, and small enough that a stray exponent cannot fill the memory.
constexpr int largestExponent = 400;

cpp_int powerOfTen(int exponent)
{
    // The exponent must not be negative: the cast would turn it into a huge power.
    return boost::multiprecision::pow(cpp_int(10), static_cast<unsigned>(exponent));
}

cpp_int roundedQuotient(const cpp_int& dividend, const cpp_int& divisor)
{
    cpp_int quotient, remainder;
    divide_qr(dividend, divisor, quotient, remainder);
    // Division truncates toward zero, so a remainder of half the divisor or more moves the
    // quotient one step outward: −25 / 10 gives −2 remainder −5, then −3. The step takes its sign
    // from the operands, because a quotient of 0 has none.
    if (abs(remainder) * 2 >= abs(divisor))
        quotient += dividend.sign() * divisor.sign();
    return quotient;
}

} // namespace

Decimal Decimal::fromScaled(std::int64_t units, int places)
{
    return {units, places};
}

std::optional<Decimal> Decimal::parse(QStringView text)
{
    text = text.trimmed();
    int exponent = 0;
    if (const auto at = text.indexOf(u'e', 0, Qt::CaseInsensitive); at >= 0) {
        bool isNumber = false;
        exponent = text.mid(at + 1).toInt(&isNumber);
        if (!isNumber || exponent < -largestExponent || exponent > largestExponent)
            return std::nullopt;
        text = text.left(at);
    }
    const bool isNegative = text.startsWith(u'-');
    if (isNegative || text.startsWith(u'+'))
        text = text.mid(1);

    Integer units;
    int places = 0;
    bool hasDigit = false, hasPoint = false;
    for (const QChar c : text) {
        if (c >= u'0' && c <= u'9') {
            units = units * 10 + (c.unicode() - u'0');
            places += hasPoint;
            hasDigit = true;
        } else if (c == u'.' && !hasPoint) {
            hasPoint = true;
        } else {
            return std::nullopt;
        }
    }
    if (!hasDigit)
        return std::nullopt;
    if (isNegative)
        units = -units;
    // 1e-7 becomes 1 unit with 7 places; 1.5e3 would have 1 − 3 = −2 places, so its 15 units are
    // multiplied by 100 and the places stay at 0.
    places -= exponent;
    return places >= 0 ? Decimal{units, places} : Decimal{units * powerOfTen(-places), 0};
}

Decimal::Integer Decimal::unitsAt(int places) const
{
    if (places == places_ || isZero())
        return units_;
    if (places > places_)
        return units_ * powerOfTen(places - places_);
    return roundedQuotient(units_, powerOfTen(places_ - places));
}

std::optional<std::int64_t> Decimal::toScaled(int places) const
{
    using Limits = std::numeric_limits<std::int64_t>;
    const Integer units = unitsAt(places);
    if (units < Limits::min() || units > Limits::max())
        return std::nullopt;
    return units.convert_to<std::int64_t>();
}

std::optional<std::pair<std::int64_t, int>> Decimal::held() const
{
    using Limits = std::numeric_limits<std::int64_t>;
    if (units_ < Limits::min() || units_ > Limits::max())
        return std::nullopt;
    return std::pair{units_.convert_to<std::int64_t>(), places_};
}

int Decimal::toInt() const
{
    using Limits = std::numeric_limits<int>;
    return std::clamp<Integer>(unitsAt(0), Limits::min(), Limits::max()).convert_to<int>();
}

std::optional<double> Decimal::toShortDouble() const
{
    static constexpr std::array<double, 23> powers{1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                                   1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15,
                                                   1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
    // 10^15 lies below 2^53, up to which every whole number is an exact double; 10^22 is the last
    // power of ten that is one.
    static const Integer mostUnits = 1'000'000'000'000'000;
    if (places_ >= int(powers.size()) || abs(units_) >= mostUnits)
        return std::nullopt;
    // Both are exact doubles, and a quotient of two is rounded to the nearest.
    return units_.convert_to<double>() / powers[places_];
}

double Decimal::toDouble() const
{
    // Going through the exact digits leaves a single rounding, in the conversion from text.
    return toString(places_).toDouble();
}

QString Decimal::toString() const
{
    QString text = toString(places_);
    // Only decimals are trimmed; without this check 100 would shrink to 1.
    if (places_ > 0) {
        while (text.endsWith(u'0'))
            text.chop(1);
        if (text.endsWith(u'.'))
            text.chop(1);
    }
    return text;
}

QString Decimal::toString(int places) const
{
    const Integer units = unitsAt(places);
    // Filling to places + 1 digits leaves one before the point: 5 units at 2 places become 005,
    // then 0.05.
    QString text = QString::fromStdString(Integer(abs(units)).str()).rightJustified(places + 1, u'0');
    if (places > 0)
        text.insert(text.size() - places, u'.');
    // The sign is that of the rounded units, so −0.004 at 2 places shows 0.00.
    return units < 0 ? u'-' + text : text;
}

Decimal Decimal::rounded(int places) const
{
    return places >= places_ ? *this : Decimal{unitsAt(places), places};
}

Decimal Decimal::dividedBy(const Decimal& divisor, int places) const
{
    if (divisor.isZero())
        throw Error("除數不可為零");
    // Scaling both sides clears their places: 1 / 8 to 2 places divides 100 by 8, giving 12
    // remainder 4, which rounds to 13 units, 0.13.
    return {
        roundedQuotient(units_ * powerOfTen(places + divisor.places_), divisor.units_ * powerOfTen(places_)),
        places};
}

Decimal Decimal::operator-() const
{
    return {-units_, places_};
}

Decimal& Decimal::operator+=(const Decimal& other)
{
    const int places = std::max(places_, other.places_);
    return *this = {unitsAt(places) + other.unitsAt(places), places};
}

Decimal operator*(const Decimal& a, const Decimal& b)
{
    return {a.units_ * b.units_, a.places_ + b.places_};
}

std::strong_ordering operator<=>(const Decimal& a, const Decimal& b)
{
    // Taking the larger count of places means that neither side is rounded: 1.50 and 1.5 both
    // compare as 150.
    const int places = std::max(a.places_, b.places_);
    return a.unitsAt(places).compare(b.unitsAt(places)) <=> 0;
}

Decimal operator""_dec(const char* digits)
{
    return Decimal::parse(QString::fromLatin1(digits).remove(u'\'')).value();
}

} // namespace tarvo
