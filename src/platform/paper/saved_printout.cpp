/*
 * Saves chosen pages of a printout as XML, or as that XML compressed behind a signature, and reads
 * both forms back. Reading runs from `fromXff` through `fromXml` to `Parser::read`, and a failure
 * comes out as an empty optional. The parser keeps failures in the stream reader's own error
 * state, which decides the result at the end. Both directions share names and number formats, so a
 * change to one needs the other.
 */
#include "platform/paper/documents.h"

#include <QXmlStreamReader>
#include <QtEndian>

namespace tarvo::paper {
namespace {

const QByteArray xffSignature = "tarvo XFF 1\n";
constexpr quint32 largestUnpacked = 512 << 20;
constexpr double farthest = 10'000;
constexpr double largestPaper = 2000;
constexpr double largestFont = 200;

QString listOf(std::initializer_list<double> numbers)
{
    QStringList texts;
    // Six significant digits, so 1234.567 is saved as 1234.57.
    for (const double number : numbers)
        texts += QString::number(number);
    return texts.join(u' ');
}

/// XML cannot hold control characters.
QString printable(QString words)
{
    std::ranges::replace_if(
        words, [](QChar c) { return c.unicode() < 0x20 || c.unicode() >= 0xfffe; }, u' ');
    return words;
}

class Parser : public QXmlStreamReader {
public:
    using QXmlStreamReader::QXmlStreamReader;

    std::optional<Printout> read()
    {
        Printout printout;
        require(readNextStartElement() && name() == u"printout");
        const auto paper = numbers("paper", 2);
        printout.paper = {paper[0], paper[1]};
        printout.isLabels = attributes().hasAttribute("labels");
        require(std::min(paper[0], paper[1]) >= 1 && std::max(paper[0], paper[1]) <= largestPaper);
        while (readNextStartElement()) {
            require(name() == u"page");
            Page page;
            while (readNextStartElement()) {
                if (name() == u"text")
                    page.texts.push_back(readText());
                else
                    page.shapes.push_back(readShape());
            }
            printout.pages.push_back(page);
        }
        return hasError() || printout.pages.empty() ? std::nullopt : std::optional{std::move(printout)};
    }

private:
    // Marks the stream as failed but returns to the caller, so the code after a failed check still
    // runs and must cope with it.
    void require(bool holds)
    {
        if (!holds)
            raiseError();
    }

    /// Exactly `count` of them, when that is given.
    std::vector<double> numbers(const char* attribute, std::size_t count = 0)
    {
        std::vector<double> list;
        for (const QString& word : attributes().value(attribute).toString().split(u' ')) {
            bool isNumber = false;
            const double number = word.toDouble(&isNumber);
            // NaN compares false and so is refused, as infinities are; a missing attribute yields
            // one empty word and fails here too.
            require(isNumber && std::abs(number) <= farthest);
            list.push_back(hasError() ? 0 : number);
        }
        require(count == 0 || list.size() == count);
        // Callers index the list without looking at its size, so it gets its full length even
        // after a failure.
        list.resize(count == 0 ? list.size() : count);
        return list;
    }

    Text readText()
    {
        const auto box = numbers("box", 4);
        const double size = numbers("size", 1)[0], align = numbers("align", 1)[0];
        require(size >= 0 && size <= largestFont && align >= 0 && align <= int(Align::Right));
        // Copied now, because `readElementText` moves on to the end tag, where the reader has no
        // attributes; the braces below evaluate from left to right.
        const QXmlStreamAttributes all = attributes();
        return {{box[0], box[1], box[2], box[3]},
                hasError() ? QString() : readElementText(),
                {all.value("face").toString(), size, all.hasAttribute("bold"), all.hasAttribute("italic")},
                hasError() ? Align::Left : Align(int(align)),
                all.hasAttribute("number")};
    }

    Shape readShape()
    {
        require(name() == u"shape");
        Shape shape{{},
                    attributes().value("stroke").toUInt(nullptr, 16),
                    attributes().value("fill").toUInt(nullptr, 16)};
        const auto points = numbers("points");
        // Numbers pair up as x and y: "0 0 10 5" gives (0, 0) and (10, 5), and a last one without
        // a partner is left out.
        for (std::size_t i = 0; i + 1 < points.size(); i += 2)
            shape.points << QPointF(points[i], points[i + 1]);
        // Without this the page's loop would take the shape's own end tag for the end of the page.
        skipCurrentElement();
        return shape;
    }
};

} // namespace

QByteArray toXml(const Printout& printout, const PageList& pages)
{
    QByteArray bytes;
    QXmlStreamWriter xml(&bytes);
    // Left out when not set, since the parser looks only at whether the attribute is there; even a
    // "0" would read as set.
    const auto flag = [&](const char* name, bool isSet) {
        if (isSet)
            xml.writeAttribute(name, "1");
    };
    xml.setAutoFormatting(true);
    xml.writeStartDocument();
    xml.writeStartElement("printout");
    xml.writeAttribute("paper", listOf({printout.paper.width(), printout.paper.height()}));
    flag("labels", printout.isLabels);
    for (const int number : pages) {
        const Page page = printout.pages[number];
        xml.writeStartElement("page");
        for (const Shape& shape : page.shapes) {
            QStringList points;
            for (const QPointF& point : shape.points)
                points += listOf({point.x(), point.y()});
            xml.writeEmptyElement("shape");
            xml.writeAttribute("points", points.join(u' '));
            xml.writeAttribute("stroke", QString::number(shape.stroke, 16));
            xml.writeAttribute("fill", QString::number(shape.fill, 16));
        }
        for (const Text& text : page.texts) {
            xml.writeStartElement("text");
            xml.writeAttribute("box",
                               listOf({text.box.x(), text.box.y(), text.box.width(), text.box.height()}));
            xml.writeAttribute("face", printable(text.font.face));
            xml.writeAttribute("size", listOf({text.font.size}));
            // The enum's numeric values are part of the saved format, so renumbering them would
            // change how saved texts are aligned.
            xml.writeAttribute("align", QString::number(int(text.align)));
            flag("bold", text.font.isBold);
            flag("italic", text.font.isItalic);
            flag("number", text.isNumber);
            xml.writeCharacters(printable(text.words));
            xml.writeEndElement();
        }
        xml.writeEndElement();
    }
    xml.writeEndDocument();
    return bytes;
}

QByteArray toXff(const Printout& printout, const PageList& pages)
{
    return xffSignature + qCompress(toXml(printout, pages));
}

std::optional<Printout> fromXml(const QByteArray& xml)
{
    return Parser(xml).read();
}

std::optional<Printout> fromXff(const QByteArray& xff)
{
    const QByteArray packed = xff.mid(xffSignature.size());
    // The size is tested first, as the next test reads four bytes: the big-endian unpacked length
    // that `qCompress` puts in front. Too large a length is refused before unpacking starts.
    if (!xff.startsWith(xffSignature) || packed.size() < 4 ||
        qFromBigEndian<quint32>(packed.constData()) > largestUnpacked)
        return std::nullopt;
    // `qUncompress` gives an empty array for damaged data, which the parser then refuses as a
    // document without a root.
    return fromXml(qUncompress(packed));
}

} // namespace tarvo::paper
