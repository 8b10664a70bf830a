#pragma once

#include <QByteArray>
#include <QString>

#include <compare>

/// Text is Unicode, but it is measured and ordered as code page 950 has it: a Chinese character
/// is two bytes wide, and so is any character outside the code page.
namespace tarvo {

int widthOf(QStringView text);

/// The longest start of `text` that fits in `width`; a character is never split, nor parted from
/// its combining marks.
QString cutTo(const QString& text, int width);

/// `text` cut, or filled with blanks, to exactly `width`.
QString paddedTo(const QString& text, int width);

/// The `width` bytes from byte `position` on, counted from 1, as far as the text goes. Half a
/// character at either end becomes a blank.
QString bytesOf(const QString& text, int position, int width);

/// The first byte, counted from 1, of the character that covers byte `position` of `text`: the
/// position itself, or the one before it when it is a character's second byte.
int characterStart(const QString& text, int position);

/// The character that covers byte `position` of `text`, counted from 1; empty past its end.
QString characterAt(const QString& text, int position);

QString withoutTrailingBlanks(QString text);
QString withoutBlanks(QString text);
bool isBlank(QStringView text);

/// The order of the code page's bytes (三 大 中); characters outside it come last.
std::strong_ordering compareText(QStringView a, QStringView b);

/// Bytes whose plain binary order is compareText()'s order, for a column that an index orders:
/// a character's code page bytes, one byte for ASCII, and three beginning 0xFF for a character
/// outside the code page, all after one leading byte 0x01, so that no key is empty.
QByteArray orderKeyOf(QStringView text);

enum class CodePage { Traditional = 950, Simplified = 936 };

/// A character that the code page lacks becomes "?" filled to its width.
QByteArray encode(QStringView text, CodePage page = CodePage::Traditional);
QString decode(QByteArrayView bytes, CodePage page = CodePage::Traditional);

/// The same text in Simplified characters, or in Traditional ones. A character with several
/// Traditional forms takes the commonest.
QString toSimplified(const QString& text);
QString toTraditional(const QString& text);

} // namespace tarvo
