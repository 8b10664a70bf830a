#include "platform/paper/printout.h"

#include "platform/paper/typesetter.h"

#include <QPainter>
#include <QRegularExpression>

namespace tarvo::paper {

int storedSetting(const QString& printer, const QString& key)
{
    return QRegularExpression("(?:^|[\r\n])\\s*" + key + "=([0-9]+)").match(printer).captured(1).toInt();
}

std::vector<int> Printout::select(PageRange range) const
{
    const int count = int(pages.size());
    if (range.first == 0 || range.last == 0)
        range = {1, count};
    std::vector<int> selected;
    for (int page = std::max(range.first, 1); page <= std::min(range.last, count); ++page)
        selected.push_back(page - 1);
    return selected;
}

void paint(QPainter& painter, const Page& page)
{
    constexpr double ruleWidth = 0.15;
    painter.save();
    for (const Shape& shape : page.shapes) {
        painter.setPen(qAlpha(shape.stroke) ? QPen(QColor(shape.stroke), ruleWidth) : Qt::NoPen);
        painter.setBrush(QColor(shape.fill));
        if (qAlpha(shape.fill))
            painter.drawPolygon(shape.points);
        else
            painter.drawPolyline(shape.points);
    }

    painter.setPen(Qt::black);
    painter.scale(1 / Typesetter::unitsPerMillimetre, 1 / Typesetter::unitsPerMillimetre);
    Typesetter typesetter;
    const Font* font = nullptr;
    for (const Text& text : page.texts) {
        if (!font || *font != text.font)
            painter.setFont(typesetter.fontFor(*(font = &text.font)));
        const double spare =
            text.align == Align::Left ? 0 : text.box.width() - typesetter.widthOf(text.words, text.font);
        const QPointF start(text.box.left() + (text.align == Align::Centre ? spare / 2 : spare),
                            text.box.center().y() + 0.36 * text.font.size * millimetresPerPoint);
        painter.drawText(start * Typesetter::unitsPerMillimetre, text.words);
    }
    painter.restore();
}

std::vector<std::vector<const Text*>> linesOf(const Page& page)
{
    constexpr double sameLine = 1.5;
    const auto middle = [](const Text* text) { return text->box.center().y(); };
    std::vector<const Text*> texts;
    for (const Text& text : page.texts)
        texts.push_back(&text);
    std::ranges::stable_sort(texts, {}, middle);

    std::vector<std::vector<const Text*>> lines;
    for (const Text* text : texts) {
        if (lines.empty() || middle(text) - middle(lines.back().front()) > sameLine)
            lines.emplace_back();
        lines.back().push_back(text);
    }
    for (auto& line : lines)
        std::ranges::stable_sort(line, {}, [](const Text* text) { return text->box.left(); });
    return lines;
}

} // namespace tarvo::paper
