#pragma once

#include <QString>

namespace tarvo {

/// Whether a Taiwan identification number carries a valid check digit: kind "C" an eight-digit
/// unified business number, kind "P" a personal identity number of a letter and nine digits.
/// Blanks around the number do not count; any other kind gives false.
bool chkid(const QString& kind, const QString& number);

} // namespace tarvo
