/*
 * Measures, wraps and shrinks text to widths given in millimetres. Measuring and wrapping get
 * their fonts from `faceFor`, which makes each one once and keeps it. `wrap` and `fitted` both ask
 * `fits` first and do the costlier work only when the text is too wide.
 */
#include "platform/paper/typesetter.h"

#include "platform/values/text.h"

#include <QFontDatabase>
#include <QTextLayout>

#include <cmath>

namespace tarvo::paper {
namespace {

constexpr double smallestSize = 3;

QString firstInstalled(const QStringList& families)
{
    const auto installed = std::ranges::find_if(families, &QFontDatabase::hasFamily);
    return installed == families.end() ? families.front() : *installed;
}

/// Chinese never falls back to the screen's font, whose text cannot be found again in a PDF.
QStringList familiesFor(const QString& face)
{
    static const QString ming = firstInstalled({mingFace, "PMingLiU", "AR PL UMing TW"});
    static const QString kai = firstInstalled({kaiFace, "DFKai-SB", "AR PL UKai TW"});
    return face == mingFace ? QStringList{ming} : QStringList{face == kaiFace ? kai : face, ming};
}

} // namespace

// References stay valid as more fonts are added, because a list does not move its elements.
const Typesetter::Face& Typesetter::faceFor(const Font& font)
{
    if (const auto known = std::ranges::find(faces_, font, &Face::font); known != faces_.end())
        return *known;
    QFont made(familiesFor(font.face));
    // Comes to ten pixels a point, so 12 points make 120; `setPixelSize` takes nothing below 1.
    made.setPixelSize(std::max(1, qRound(font.size * millimetresPerPoint * unitsPerMillimetre)));
    made.setBold(font.isBold);
    made.setItalic(font.isItalic);
    made.setHintingPreference(QFont::PreferNoHinting);
    made.setStyleStrategy(QFont::PreferNoShaping); // A ligature would hide its letters from a search.
    return faces_.emplace_back(Face{font, made, QFontMetricsF(made)});
}

double Typesetter::widthOf(const QString& words, const Font& font)
{
    return faceFor(font).metrics.horizontalAdvance(words) / unitsPerMillimetre;
}

bool Typesetter::fits(const QString& words, const Font& font, double width)
{
    // No character is wider than the font is high, which settles most texts without measuring.
    return words.size() * font.size * millimetresPerPoint <= width || widthOf(words, font) <= width;
}

QStringList Typesetter::wrap(const QString& words, const Font& font, double width)
{
    QStringList lines;
    // "\r\n" goes first, or it would turn into two line ends; an empty paragraph stays as an empty
    // line.
    for (const QString& paragraph : QString(words).replace("\r\n", "\n").replace(u'\r', u'\n').split(u'\n')) {
        if (fits(paragraph, font, width)) {
            lines += paragraph;
            continue;
        }
        QTextLayout layout(paragraph, fontFor(font));
        QTextOption option;
        option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
        layout.setTextOption(option);
        layout.beginLayout();
        for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
            // The width decides how much text the line takes, so it is set before the length is
            // read.
            line.setLineWidth(width * unitsPerMillimetre);
            lines += withoutTrailingBlanks(paragraph.mid(line.textStart(), line.textLength()));
        }
        layout.endLayout();
    }
    return lines;
}

Font Typesetter::fitted(const QString& words, Font font, double width)
{
    // Width grows about in step with size: 12 points that run 70 mm in a room of 50 give 17.14
    // half points, floored to 17, so 8.5 points.
    if (!fits(words, font, width))
        font.size = std::max(smallestSize, std::floor(2 * font.size * width / widthOf(words, font)) / 2);
    return font;
}

} // namespace tarvo::paper
