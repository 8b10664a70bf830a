#pragma once

#include "platform/paper/printout.h"

#include <QFontMetricsF>

#include <list>

namespace tarvo::paper {

/// Measures text in millimetres, the same for every device.
class Typesetter {
public:
    /// Fonts are made this much larger than a millimetre grid would have them, so that nothing is
    /// rounded to pixels; a painter scales them down again.
    static constexpr double unitsPerMillimetre = 10 / millimetresPerPoint;

    const QFont& fontFor(const Font& font) { return faceFor(font).made; }
    double widthOf(const QString& words, const Font& font);

    /// The lines of `words`, broken at its line ends and wherever it would pass `width`.
    QStringList wrap(const QString& words, const Font& font, double width);

    /// `font`, made smaller if `words` would pass `width` in it.
    Font fitted(const QString& words, Font font, double width);

    static double lineHeight(const Font& font) { return 1.25 * font.size * millimetresPerPoint; }

private:
    struct Face {
        Font font;
        QFont made;
        QFontMetricsF metrics;
    };

    const Face& faceFor(const Font& font);
    bool fits(const QString& words, const Font& font, double width);

    std::list<Face> faces_;
};

} // namespace tarvo::paper
