#pragma once

#include <QString>

#include <boost/multiprecision/cpp_int.hpp>

#include <compare>
#include <concepts>
#include <cstdint>
#include <optional>

namespace tarvo {

/// An exact decimal number of any size.
///
/// Sums, differences and products are exact. Nothing rounds unless asked to: rounded() and
/// dividedBy() name their places and take halves away from zero. There is no conversion from
/// floating point; write 0.05_dec. Numbers compare by value, so 1.50 equals 1.5.
class Decimal {
public:
    Decimal() = default;

    template <std::integral Whole>
    requires(!std::same_as<Whole, bool> && !std::same_as<Whole, char>) Decimal(Whole whole) : units_(whole) {}

    /// The number `units` × 10^−`places`.
    static Decimal fromScaled(std::int64_t units, int places);

    /// Reads "-12.5", ".5" or "1e-7", with blanks around it; nothing for any other text.
    static std::optional<Decimal> parse(QStringView text);

    /// The number × 10^`places`, rounded; nothing when that passes 64 bits.
    std::optional<std::int64_t> toScaled(int places) const;

    /// Its units and places as they are held, when the units fit in 64 bits; fromScaled() makes
    /// the same number of them.
    std::optional<std::pair<std::int64_t, int>> held() const;

    /// The nearest whole number, held within the range of int. For counts, days and choices.
    int toInt() const;

    /// The nearest double. For drawing and for other programs' files, never for figures.
    double toDouble() const;

    /// The nearest double when the number has no more than 15 significant digits, which that
    /// double then gives back exactly; nothing otherwise. Quick, for handing numbers on.
    std::optional<double> toShortDouble() const;

    /// Plain digits without needless zeros: "12.5", "-3".
    QString toString() const;

    /// Plain digits, rounded or filled to exactly `places` decimals.
    QString toString(int places) const;

    [[nodiscard]] Decimal rounded(int places) const;

    /// The quotient, rounded to `places`. Throws Error when `divisor` is 0.
    [[nodiscard]] Decimal dividedBy(const Decimal& divisor, int places) const;

    /// This many hundredths, exactly: 5 gives 0.05.
    [[nodiscard]] Decimal percent() const { return {units_, places_ + 2}; }

    bool isZero() const { return units_.is_zero(); }

    Decimal operator-() const;
    Decimal& operator+=(const Decimal& other);
    Decimal& operator-=(const Decimal& other) { return *this += -other; }

    friend Decimal operator+(Decimal a, const Decimal& b) { return a += b; }
    friend Decimal operator-(Decimal a, const Decimal& b) { return a -= b; }
    friend Decimal operator*(const Decimal& a, const Decimal& b);
    friend std::strong_ordering operator<=>(const Decimal& a, const Decimal& b);
    friend bool operator==(const Decimal& a, const Decimal& b) { return std::is_eq(a <=> b); }

private:
    using Integer = boost::multiprecision::cpp_int;

    Decimal(Integer units, int places) : units_(std::move(units)), places_(places) {}

    /// The number × 10^`places`, rounded to a whole.
    Integer unitsAt(int places) const;

    Integer units_;
    int places_ = 0; ///< Never negative.
};

/// An exact literal: 1.05_dec.
Decimal operator""_dec(const char* digits);

} // namespace tarvo
