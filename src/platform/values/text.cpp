/*
 * Measures, cuts, orders and converts UTF-16 text by the bytes it takes in Chinese code pages.
 * Widths come from unitWidth() alone, without a converter, and cutTo() is the one cut on which
 * padding, byte ranges and character lookup rest. Ordering goes through rankOf(), whose table both
 * compareText() and orderKeyOf() read, so that direct comparison and stored keys agree. encode()
 * and decode() open an ICU converter for each call, and the last two functions run the text
 * through an ICU transliterator.
 */
#include "platform/values/text.h"

#include "platform/values/error.h"

#include <QTextBoundaryFinder>

#include <unicode/translit.h>
#include <unicode/ucnv.h>
#include <unicode/unistr.h>

#include <algorithm>
#include <vector>

namespace tarvo {
namespace {

icu::LocalUConverterPointer openConverter(CodePage page)
{
    UErrorCode status = U_ZERO_ERROR;
    icu::LocalUConverterPointer converter(
        ucnv_open(page == CodePage::Traditional ? "windows-950-2000" : "windows-936-2000", &status));
    if (U_FAILURE(status))
        throw Error(QString("無法載入字碼頁%1").arg(int(page)));
    return converter;
}

/// The bytes of one UTF-16 unit; none when the code page lacks it.
QByteArray encodeUnit(UConverter* converter, char16_t unit)
{
    char bytes[8];
    UErrorCode status = U_ZERO_ERROR;
    // ICU would otherwise put a substitute for a character that the code page lacks and report
    // success. Stopping makes the status fail, so that callers can tell a missing character by the
    // empty result.
    ucnv_setFromUCallBack(converter, UCNV_FROM_U_CALLBACK_STOP, nullptr, nullptr, nullptr, &status);
    const int length = ucnv_fromUChars(converter, bytes, sizeof bytes, &unit, 1, &status);
    return U_SUCCESS(status) ? QByteArray(bytes, length) : QByteArray();
}

/// Where a UTF-16 unit sorts.
int rankOf(char16_t unit)
{
    if (unit < 0x80)
        return unit;
    // Built at the first unit beyond ASCII and kept for the life of the program. If the converter
    // cannot be opened, the exception leaves the table unbuilt and the next call tries again.
    static const std::vector<int> ranks = [] {
        const auto converter = openConverter(CodePage::Traditional);
        std::vector<int> all(0x10000);
        for (int code = 0x80; code < 0x10000; ++code) {
            const QByteArray bytes = encodeUnit(converter.getAlias(), char16_t(code));
            // Bytes 0xA4 0x40 give rank 0xA440. A unit without two bytes ranks by its code above
            // all of those: U+0E01 gives 0x10E01. The quint8 casts keep a byte above 0x7F from
            // turning negative.
            all[code] = bytes.size() == 2 ? quint8(bytes[0]) << 8 | quint8(bytes[1]) : 0x10000 + code;
        }
        return all;
    }();
    return ranks[unit];
}

/// The first half of a surrogate pair carries the whole character's width.
int unitWidth(QChar unit)
{
    return unit.unicode() < 0x80 ? 1 : unit.isLowSurrogate() ? 0 : 2;
}

/// A printable ASCII character or a CJK ideograph: one that never joins a neighbour in a character.
bool standsAlone(QChar unit)
{
    // False is the cautious answer: it only sends cutTo() to the boundary finder.
    const char16_t code = unit.unicode();
    return (code >= 0x20 && code < 0x7f) || (code >= 0x4e00 && code <= 0x9fff);
}

} // namespace

int widthOf(QStringView text)
{
    int width = 0;
    for (const QChar unit : text)
        width += unitWidth(unit);
    return width;
}

QString cutTo(const QString& text, int width)
{
    for (qsizetype i = 0; i < text.size(); ++i) {
        // `width` runs down as the room left. In "a中b" with width 2, "a" leaves 1 and "中" would
        // leave -1, so the cut falls after "a" and the result is one narrower than asked. A width
        // of 0 or less ends at the first character.
        if ((width -= unitWidth(text[i])) >= 0)
            continue;
        // What does not fit takes along the rest of the character that it belongs to: its base
        // before a mark, the sequence that a joiner binds. Between two characters that stand
        // alone there is a boundary, which spares the finder's reading of the whole text.
        if (i > 0 && standsAlone(text[i - 1]) && standsAlone(text[i]))
            return text.left(i);
        QTextBoundaryFinder characters(QTextBoundaryFinder::Grapheme, text);
        characters.setPosition(i);
        if (!characters.isAtBoundary())
            i = std::max<qsizetype>(characters.toPreviousBoundary(), 0);
        return text.left(i);
    }
    return text;
}

QString paddedTo(const QString& text, int width)
{
    // The blanks make up for the width and not the number of characters, since a cut may fall one
    // short: "中文" to width 3 becomes "中" and one blank.
    const QString cut = cutTo(text, width);
    return cut + QString(width - widthOf(cut), u' ');
}

QString bytesOf(const QString& text, int position, int width)
{
    const int available = std::min(width, widthOf(text) - (position - 1));
    if (position < 1 || available <= 0)
        return {};
    const QString before = cutTo(text, position - 1);
    // Equal widths mean that a character begins at `position`. Otherwise the position is a second
    // byte: bytes 2 to 3 of "中文" are a blank for the half of "中" and another for the half of "文".
    if (widthOf(before) == position - 1)
        return paddedTo(text.mid(before.size()), available);
    return u' ' + paddedTo(text.mid(cutTo(text, position).size()), available - 1);
}

int characterStart(const QString& text, int position)
{
    return widthOf(cutTo(text, position - 1)) + 1;
}

QString characterAt(const QString& text, int position)
{
    const QString rest = text.mid(cutTo(text, characterStart(text, position) - 1).size());
    // An ASCII character fits in width 1; a Chinese one leaves that cut empty and is taken with
    // width 2.
    const QString single = cutTo(rest, 1);
    return single.isEmpty() ? cutTo(rest, 2) : single;
}

QString withoutTrailingBlanks(QString text)
{
    while (text.endsWith(u' '))
        text.chop(1);
    return text;
}

QString withoutBlanks(QString text)
{
    return text.remove(u' ');
}

bool isBlank(QStringView text)
{
    // trimmed() drops tabs and line breaks too, while withoutBlanks() and withoutTrailingBlanks()
    // take away the space character alone.
    return text.trimmed().isEmpty();
}

std::strong_ordering compareText(QStringView a, QStringView b)
{
    const auto [inA, inB] = std::mismatch(a.begin(), a.end(), b.begin(), b.end());
    // One text is the start of the other, so the shorter comes first; the keys of orderKeyOf()
    // sort the same way.
    if (inA == a.end() || inB == b.end())
        return a.size() <=> b.size();
    return rankOf(inA->unicode()) <=> rankOf(inB->unicode());
}

QByteArray orderKeyOf(QStringView text)
{
    QByteArray key(1, '\x01');
    key.reserve(1 + 2 * text.size());
    for (const QChar unit : text) {
        const int rank = rankOf(unit.unicode());
        if (rank < 0x80) {
            key += char(rank);
        } else if (rank < 0x10000) {
            key += char(rank >> 8);
            key += char(rank & 0xff);
        } else {
            // Code page lead bytes stop below 0xFF, so these come after every character in it.
            key += '\xff';
            // The marker 0x10000 is dropped, as 0xFF stands for it: rank 0x10E01 becomes FF 0E 01.
            key += char((rank >> 8) & 0xff);
            key += char(rank & 0xff);
        }
    }
    return key;
}

QByteArray encode(QStringView text, CodePage page)
{
    const auto converter = openConverter(page);
    QByteArray bytes;
    for (const QChar unit : text) {
        const QByteArray encoded = encodeUnit(converter.getAlias(), unit.unicode());
        // Each unit adds exactly its width, so the result has widthOf(text) bytes and fixed
        // columns stay aligned. A surrogate pair becomes one "? ", because its second half has
        // width 0 and adds nothing.
        bytes += encoded.size() == unitWidth(unit) ? encoded : QByteArray("? ", unitWidth(unit));
    }
    return bytes;
}

QString decode(QByteArrayView bytes, CodePage page)
{
    const auto converter = openConverter(page);
    // No byte yields more than one UTF-16 unit, and the extra place holds the terminator that ICU
    // writes.
    QString text(bytes.size() + 1, Qt::Uninitialized);
    UErrorCode status = U_ZERO_ERROR;
    const int length = ucnv_toUChars(converter.getAlias(), reinterpret_cast<UChar*>(text.data()),
                                     int(text.size()), bytes.data(), int(bytes.size()), &status);
    return text.left(U_SUCCESS(status) ? length : 0);
}

namespace {

QString transliterated(const QString& text, const char* rule)
{
    UErrorCode status = U_ZERO_ERROR;
    const std::unique_ptr<icu::Transliterator> transliterator(
        icu::Transliterator::createInstance(rule, UTRANS_FORWARD, status));
    if (U_FAILURE(status))
        throw Error(QString("無法載入繁簡轉換"));
    icu::UnicodeString converted(reinterpret_cast<const char16_t*>(text.utf16()), int32_t(text.size()));
    transliterator->transliterate(converted);
    // The length is passed because the ICU buffer need not end in a null, and the QString copies
    // it before `converted` goes.
    return QString(reinterpret_cast<const QChar*>(converted.getBuffer()), converted.length());
}

} // namespace

QString toSimplified(const QString& text)
{
    return transliterated(text, "Hant-Hans");
}

QString toTraditional(const QString& text)
{
    return transliterated(text, "Hans-Hant");
}

} // namespace tarvo
