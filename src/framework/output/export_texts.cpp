/*
 * Cuts fixed-position export texts into structs, joins cells back into a row text, and turns the
 * style and line codes into cell styles. A column descriptor gives an ExportColumn with one cell
 * in it, a row text a list of cells. Fields are cut by character position, so the texts must keep
 * their widths and leading zeros.
 */
#include "framework/output/export_texts.h"

namespace tarvo {

CellStyle ExportCell::style() const
{
    const QStringList fonts{paper::kaiFace, paper::mingFace, "GRAMAN"};
    const int font = afstyle.left(1).toInt(), weight = afstyle.mid(1, 1).toInt();
    if (font < 1 || font > 3 || weight < 1 || weight > 3)
        return {};
    return {.font = fonts[font - 1], .size = afsize, .isBold = weight == 2, .isItalic = weight == 3};
}

std::optional<ExportColumn> ExportColumn::parse(const QString& descriptor)
{
    constexpr int captionStart = 18;
    if (descriptor.count(u',') < 7)
        return std::nullopt;
    // The value is whatever follows the seventh comma, so it may hold commas itself. In
    // "S,2,0012,21,11,00,金額,amount" it is "amount"; without it and its comma, the caption is the
    // rest from position 18.
    const QString value = descriptor.section(u',', 7);
    const Decimal width = Decimal::parse(descriptor.mid(4, 4)).value_or(0);
    return ExportColumn{descriptor.left(1).toUpper(),
                        descriptor.mid(2, 1).toInt(),
                        width.isZero() ? 8.38_dec : width,
                        descriptor.chopped(value.size() + 1).mid(captionStart),
                        {descriptor.mid(9, 2), descriptor.mid(12, 2).toInt(), value.trimmed()}};
}

std::vector<ExportCell> cellsOf(const QString& rowText)
{
    std::vector<ExportCell> cells;
    for (const QString& text : rowText.split(u'#').mid(1)) {
        if (text.isEmpty())
            break;
        cells.push_back({text.left(2), text.mid(3, 2).toInt(), text.mid(6), text == "@"});
    }
    return cells;
}

QString rowTextOf(const std::vector<ExportCell>& cells)
{
    QString text = "#";
    for (const ExportCell& cell : cells)
        text += cell.afstyle + u',' + QString::number(cell.afsize).rightJustified(2, u'0') + u',' +
                cell.value + u'#';
    return text;
}

void applyLineType(CellStyle& style, int lineType, bool isFirst, bool isLast)
{
    const auto edge = [](bool isDrawn) { return isDrawn ? CellStyle::Thin : CellStyle::None; };
    // Types -1 to -9 act as 1 to 9, and lower ones clear all four edges. Type 2 frames the row as
    // a whole, type 3 each cell.
    const int type = lineType < -9 ? 0 : std::abs(lineType);
    const bool hasSides = type == 1 || type == 3, isBand = type >= 2 && type <= 4;
    style.left = edge(hasSides || (type == 2 && isFirst));
    style.right = edge(hasSides || (type == 2 && isLast));
    style.top = edge(isBand || type == 7);
    style.bottom = edge(isBand || type == 8);
}

} // namespace tarvo
