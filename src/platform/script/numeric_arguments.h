#pragma once

#include "platform/script/script.h"

#include <cstdint>
#include <limits>
#include <span>

namespace tarvo {

/// A numeric argument of a routine open to scripts, by its place from 0. A whole one is held to
/// its range after rounding; any other only to its size.
struct NumericArgument {
    std::size_t at;
    std::int64_t least = std::numeric_limits<int>::min();
    std::int64_t most = std::numeric_limits<int>::max();
    bool isWhole = true;
};

/// A whole number from `least` to `most`.
constexpr NumericArgument whole(std::size_t at, std::int64_t least, std::int64_t most)
{
    return {at, least, most};
}

/// Any exact number, given as a number or a text of no more than the digits that the program keeps.
constexpr NumericArgument exact(std::size_t at)
{
    return {.at = at, .isWhole = false};
}

/// The longest text that is read as a number: the digits of four fields' product and a sign and
/// a point. A longer one would take a time that grows with the square of its length.
inline constexpr int longestNumberText = 42;

/// Throws Error, naming the routine and the argument, unless each numeric argument that is given
/// lies within its range and size. A missing or empty one, or a text that is no number, passes:
/// the routine reads it as 0, as scripts expect.
void checkNumbers(const QString& routine, std::span<const NumericArgument> numbers, const Arguments& given);

} // namespace tarvo
