#pragma once

#include <QColor>
#include <QIcon>

/// The one look that every window shares.
namespace tarvo::look {

inline constexpr int fieldHeight = 22;
inline constexpr int byteWidth = 7; ///< Pixels for one code page byte of text.
inline constexpr int gap = 2;       ///< Between lines of a form.

inline constexpr QRgb accent = 0x2f4b6e;
inline constexpr QRgb inactiveTitle = 0x8896a8;
inline constexpr QRgb rule = 0xb4b2a8;
inline constexpr QRgb displayOnly = 0xf3f2ec; ///< Behind a value that cannot be typed just now.
inline constexpr QRgb entered = 0xfffbdc;     ///< Behind the field that is being typed.
inline constexpr QRgb currentRow = 0x80ffff;  ///< Of a list.
inline constexpr QRgb currentLine = 0xe4edf8; ///< Of a grid.

/// One of assets/icons, by its name.
QIcon icon(const QString& name);

/// A colour of the settings, which have red in the lowest byte.
QColor fromSetting(int colour);

/// Sets the application's style, font and language.
void apply();

} // namespace tarvo::look
