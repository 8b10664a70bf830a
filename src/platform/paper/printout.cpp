/*
 * Keeps laid-out pages as packed bytes, draws them and puts their texts in reading order. A store
 * unpacks a page afresh at each access, or asks its source for it, so drawing and line grouping
 * see an ordinary Page either way. The bytes carry no marks of what they hold: packed() and
 * operator[] must go through the same fields in the same order and types.
 */
#include "platform/paper/printout.h"

#include "platform/paper/typesetter.h"

#include <QPainter>
#include <QRegularExpression>

#include <cstring>

namespace tarvo::paper {

int storedSetting(const QString& printer, const QString& key)
{
    // The key must begin a line, apart from blanks, and the first match counts. No match captures
    // nothing, which toInt() turns into 0, as it does a number too big for an int.
    return QRegularExpression("(?:^|[\r\n])\\s*" + key + "=([0-9]+)").match(printer).captured(1).toInt();
}

namespace {

/// Packs plain values one after another, as the machine holds them.
class Packer {
public:
    explicit Packer(QByteArray& bytes) : bytes_(bytes) {}

    // Only for types that can be copied byte by byte. A QString goes to the overload below, so its
    // inner pointer is never packed.
    template <class Plain>
    void put(const Plain& value)
    {
        bytes_.append(reinterpret_cast<const char*>(&value), sizeof value);
    }
    void put(const QString& text)
    {
        put(quint32(text.size()));
        bytes_.append(reinterpret_cast<const char*>(text.constData()),
                      text.size() * qsizetype(sizeof(QChar)));
    }

private:
    QByteArray& bytes_;
};

/// Reads what a Packer packed, in the same order.
class Unpacker {
public:
    explicit Unpacker(const QByteArray& bytes) : at_(bytes.constData()) {}

    template <class Plain>
    Plain take()
    {
        Plain value;
        // Values are packed without padding, so one may start at any address; copying the bytes
        // avoids a misaligned read.
        std::memcpy(&value, at_, sizeof value);
        at_ += sizeof value;
        return value;
    }
    QString text()
    {
        const auto length = take<quint32>();
        QString text(reinterpret_cast<const QChar*>(at_), qsizetype(length));
        at_ += length * sizeof(QChar);
        return text;
    }

private:
    const char* at_;
};

} // namespace

QByteArray PageStore::packed(const Page& page)
{
    QByteArray bytes;
    Packer pack(bytes);
    pack.put(quint32(page.shapes.size()));
    for (const Shape& shape : page.shapes) {
        pack.put(shape.stroke);
        pack.put(shape.fill);
        pack.put(quint32(shape.points.size()));
        for (const QPointF& point : shape.points) {
            pack.put(point.x());
            pack.put(point.y());
        }
    }
    pack.put(quint32(page.texts.size()));
    for (const Text& text : page.texts) {
        // A new font goes in at the end, so the places that earlier pages have packed stay right.
        // Inserting may move the vector, hence the new iterator.
        auto font = std::ranges::find(fonts_, text.font);
        if (font == fonts_.end())
            font = fonts_.insert(font, text.font);
        for (const double edge : {text.box.x(), text.box.y(), text.box.width(), text.box.height()})
            pack.put(edge);
        pack.put(quint32(font - fonts_.begin()));
        // Alignment takes the low two bits and the number mark the third: a right-aligned number
        // packs as 2 | 4 = 6.
        pack.put(quint8(int(text.align) | (text.isNumber ? 4 : 0)));
        pack.put(text.words);
    }
    bytes.squeeze();
    return bytes;
}

Page PageStore::operator[](std::size_t at) const
{
    if (source_)
        return source_->page(at);
    Unpacker unpack(packed_.at(at));
    Page page;
    page.shapes.resize(unpack.take<quint32>());
    for (Shape& shape : page.shapes) {
        shape.stroke = unpack.take<QRgb>();
        shape.fill = unpack.take<QRgb>();
        shape.points.resize(unpack.take<quint32>());
        for (QPointF& point : shape.points) {
            const auto x = unpack.take<double>();
            point = {x, unpack.take<double>()};
        }
    }
    page.texts.resize(unpack.take<quint32>());
    for (Text& text : page.texts) {
        double edges[4];
        for (double& edge : edges)
            edge = unpack.take<double>();
        text.box = {edges[0], edges[1], edges[2], edges[3]};
        text.font = fonts_[unpack.take<quint32>()];
        const auto flags = unpack.take<quint8>();
        text.align = Align(flags & 3);
        text.isNumber = flags & 4;
        text.words = unpack.text();
    }
    return page;
}

void PageStore::push_back(const Page& page)
{
    // With a source, size() and operator[] never look at packed_, so a page added here would not
    // be seen.
    Q_ASSERT(!source_);
    packed_.push_back(packed(page));
}

void PageStore::replace(std::size_t at, const Page& page)
{
    Q_ASSERT(!source_);
    // Fonts that only the old page used stay in fonts_; taking one out would shift the places
    // other pages name.
    packed_.at(at) = packed(page);
}

std::vector<int> Printout::select(PageRange range) const
{
    const int count = int(pages.size());
    // Of 5 pages, 3 to 9 gives positions 2, 3 and 4, while 7 to 9 or 4 to 2 gives none. From 3 to
    // 0 means all pages, not the third onwards.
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
        // Alpha only decides whether a colour is drawn: QColor drops it from a QRgb, so a
        // half-transparent one comes out solid.
        painter.setPen(qAlpha(shape.stroke) ? QPen(QColor(shape.stroke), ruleWidth) : Qt::NoPen);
        painter.setBrush(QColor(shape.fill));
        if (qAlpha(shape.fill))
            painter.drawPolygon(shape.points);
        else
            painter.drawPolyline(shape.points);
    }

    painter.setPen(Qt::black);
    // Shapes are done in millimetres by now; text is drawn in the typesetter's finer units, so
    // each start is multiplied back below.
    painter.scale(1 / Typesetter::unitsPerMillimetre, 1 / Typesetter::unitsPerMillimetre);
    Typesetter typesetter;
    const Font* font = nullptr;
    for (const Text& text : page.texts) {
        if (!font || *font != text.font)
            painter.setFont(typesetter.fontFor(*(font = &text.font)));
        // In a box at 10, 40 wide, words 30 wide leave 10 spare: centred they start at 15,
        // right-aligned at 20. Words too wide make it negative and hang over both sides or the
        // left.
        const double spare =
            text.align == Align::Left ? 0 : text.box.width() - typesetter.widthOf(text.words, text.font);
        const QPointF start(text.box.left() + (text.align == Align::Centre ? spare / 2 : spare),
                            text.box.center().y() + 0.36 * text.font.size * millimetresPerPoint);
        painter.drawText(start * Typesetter::unitsPerMillimetre, text.words);
    }
    // Undoes the text scale as well, since paintPages draws its next page with the same painter.
    painter.restore();
}

// The pointers lead into the page, so it must outlive the result; a page fetched from a PageStore
// has to be kept in a variable first.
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
        // Measured from the line's first text, not its latest, so that small steps cannot chain:
        // middles at 10, 11 and 12 mm make one line of 10 and 11 and another of 12. This relies on
        // the sort by height above.
        if (lines.empty() || middle(text) - middle(lines.back().front()) > sameLine)
            lines.emplace_back();
        lines.back().push_back(text);
    }
    for (auto& line : lines)
        std::ranges::stable_sort(line, {}, [](const Text* text) { return text->box.left(); });
    return lines;
}

} // namespace tarvo::paper
