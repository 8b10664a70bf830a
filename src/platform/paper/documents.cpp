/*
 * Turns laid-out pages into plain text, RTF, HTML and JPEG. The first two write only the words, in
 * the lines that linesOf() finds, while the other two draw the shapes as well. Boxes come in
 * millimetres and font sizes in points, and each writer turns them into its own unit: letters,
 * twips, SVG units of one millimetre, or pixels. Page numbers index the print-out directly, so the
 * caller must pass positions that exist.
 */
#include "platform/paper/documents.h"

#include "platform/values/error.h"
#include "platform/values/text.h"

#include <QBuffer>
#include <QColor>
#include <QImage>
#include <QPainter>

namespace tarvo::paper {
namespace {

// The x that stays put however wide the words turn out: the left edge, the centre or the right
// edge of the box. Fonts of another width than the laid-out one therefore keep the alignment.
double anchorOf(const Text& text)
{
    return text.align == Align::Left    ? text.box.left()
           : text.align == Align::Right ? text.box.right()
                                        : text.box.center().x();
}

QString rtfEscaped(const QString& words)
{
    QString escaped;
    for (const QChar c : words) {
        if (c.unicode() >= 0x80)
            escaped += QString("\\u%1?").arg(qint16(c.unicode()));
        else
            escaped += c == u'\\' || c == u'{' || c == u'}' ? QString("\\") + c : QString(c);
    }
    return escaped;
}

// A twip is a twentieth of a point, so 12 points come to 240.
int twips(double millimetres)
{
    return qRound(millimetres / millimetresPerPoint * 20);
}

// A fully transparent colour means no paint; otherwise the alpha is dropped, since name() gives
// #rrggbb.
QString svgColour(QRgb colour)
{
    return qAlpha(colour) ? QColor(colour).name() : "none";
}

} // namespace

QByteArray toPlainText(const Printout& printout, const PageList& pages)
{
    constexpr double letterWidth = 4.2 * millimetresPerPoint;
    QStringList sheets;
    for (const int page : pages) {
        QString sheet;
        const Page shown = printout.pages[page];
        for (const auto& texts : linesOf(shown)) {
            QString line;
            for (const Text* text : texts) {
                // The alignment counts 0, 1 or 2, so none, half or all of the width is taken off:
                // with the anchor at letter 40, six letters start at 40, 37 or 34.
                const int start =
                    qRound(anchorOf(*text) / letterWidth) - widthOf(text->words) * int(text->align) / 2;
                // When the line already reaches past the start, one blank still keeps two texts
                // apart; the first text needs none.
                line += QString(std::max(start - widthOf(line), int(!line.isEmpty())), u' ') + text->words;
            }
            sheet += line + "\r\n";
        }
        sheets += sheet;
    }
    // A byte order mark opens the file, and a form feed stands between pages.
    return "\xef\xbb\xbf" + sheets.join("\f").toUtf8();
}

QByteArray toRtf(const Printout& printout, const PageList& pages)
{
    constexpr const char* tabKinds[] = {"", "\\tqc", "\\tqr"};
    QString rtf = QString("{\\rtf1\\ansi\\ansicpg950\\uc1{\\fonttbl{\\f0\\fcharset136 "
                          "PMingLiU;}{\\f1\\fcharset136 DFKai-SB;}}"
                          "\\paperw%1\\paperh%2\\margl0\\margr0\\margt0\\margb0%3\n")
                      .arg(twips(printout.paper.width()))
                      .arg(twips(printout.paper.height()))
                      .arg(printout.paper.width() > printout.paper.height() ? "\\landscape" : "");
    for (const int page : pages) {
        double y = 0;
        const Page shown = printout.pages[page];
        for (const auto& texts : linesOf(shown)) {
            // Each line is exactly as high as the way down to it, so that it lands where it was laid out.
            const double bottom =
                texts.front()->box.center().y() + texts.front()->font.size * millimetresPerPoint * 0.6;
            // For 10 points centred 100 points down, the line is 12 points high and ends at 106,
            // which leaves 94 to skip from the top of the page.
            const double height = texts.front()->font.size * millimetresPerPoint * 1.2;
            rtf += QString("\\pard%1\\sb%2\\sl-%3")
                       .arg(y == 0 && page != pages.front() ? "\\pagebb" : "")
                       .arg(twips(std::max(bottom - height - y, 0.0)))
                       .arg(twips(height));
            // Where lines crowd each other, the next one is pushed down, so y follows where the
            // RTF stands and not where the layout wanted it. It is 0 only before a page's first
            // line, which is how the page break above finds its place.
            y = std::max(bottom, y + height);
            // Tab stops belong to the paragraph, so they are set before the first words. With
            // margins of 0 they count from the paper's edge.
            for (const Text* text : texts)
                rtf +=
                    tabKinds[int(text->align)] + QString("\\tx%1").arg(std::max(twips(anchorOf(*text)), 1));
            // \fs counts half points. The words are appended after the last arg(), so a %1 in them
            // stays as it is.
            for (const Text* text : texts)
                rtf += QString("\\tab{\\f%1\\fs%2%3%4 ")
                           .arg(int(text->font.face == kaiFace))
                           .arg(qRound(2 * text->font.size))
                           .arg(text->font.isBold ? "\\b" : "", text->font.isItalic ? "\\i" : "") +
                       rtfEscaped(text->words) + u'}';
            rtf += "\\par\n";
        }
    }
    return (rtf + u'}').toLatin1();
}

QByteArray toHtml(const Printout& printout, const PageList& pages)
{
    constexpr const char* anchors[] = {"start", "middle", "end"};
    QString html =
        "<!DOCTYPE html>\n<html lang=\"zh-Hant\"><head><meta charset=\"utf-8\"><title>報表</title><style>\n"
        "body { background: #888; margin: 0 }\n"
        "svg { background: white; display: block; margin: 4mm auto; break-after: page; stroke-width: 0.15 }\n"
        "text { white-space: pre; dominant-baseline: central }\n"
        "@media print { body { background: none } svg { margin: 0 } }\n</style></head><body>\n";
    for (const int page : pages) {
        html += QString("<svg width=\"%1mm\" height=\"%2mm\" viewBox=\"0 0 %1 %2\">\n")
                    .arg(printout.paper.width())
                    .arg(printout.paper.height());
        const Page shown = printout.pages[page];
        for (const Shape& shape : shown.shapes) {
            QStringList points;
            for (const QPointF& point : shape.points)
                points += QString("%1,%2").arg(point.x()).arg(point.y());
            // Only a filled shape is closed; the others stay open lines.
            html += QString("<%1 points=\"%2\" stroke=\"%3\" fill=\"%4\"/>\n")
                        .arg(qAlpha(shape.fill) ? "polygon" : "polyline", points.join(u' '),
                             svgColour(shape.stroke), svgColour(shape.fill));
        }
        // Texts come after the shapes and so lie on top. A single arg() call fills every place at
        // once, so a %1 in the words is not taken for a place.
        for (const Text& text : shown.texts)
            html += QString("<text x=\"%1\" y=\"%2\" font-size=\"%3\" text-anchor=\"%4\"%5%6 "
                            "font-family=\"%7, AR PL UMing TW, serif\">%8</text>\n")
                        .arg(QString::number(anchorOf(text)), QString::number(text.box.center().y()),
                             QString::number(text.font.size * millimetresPerPoint), anchors[int(text.align)],
                             text.font.isBold ? " font-weight=\"bold\"" : "",
                             text.font.isItalic ? " font-style=\"italic\"" : "",
                             text.font.face.toHtmlEscaped(), text.words.toHtmlEscaped());
        html += "</svg>\n";
    }
    return (html + "</body></html>\n").toUtf8();
}

QByteArray toJpeg(const Printout& printout, int page)
{
    constexpr int dotsPerInch = 150;
    constexpr double pixelsPerMillimetre = dotsPerInch / 25.4;
    constexpr int quality = 80;
    // A4 gives 1240 by 1754 pixels.
    QImage picture((printout.paper * pixelsPerMillimetre).toSize(), QImage::Format_RGB32);
    // The file states the resolution, so that another program shows the page at its own size.
    picture.setDotsPerMeterX(qRound(pixelsPerMillimetre * 1000));
    picture.setDotsPerMeterY(qRound(pixelsPerMillimetre * 1000));
    picture.fill(Qt::white);
    {
        // The block ends the painter before the picture is saved.
        QPainter painter(&picture);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.scale(pixelsPerMillimetre, pixelsPerMillimetre);
        paint(painter, printout.pages[page]);
    }
    QBuffer jpeg;
    if (!jpeg.open(QIODevice::WriteOnly) || !picture.save(&jpeg, "JPEG", quality))
        throw Error("無法產生圖形檔");
    return jpeg.data();
}

} // namespace tarvo::paper
