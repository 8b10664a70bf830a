/*
 * Creates empty DBF files and appends records to existing ones. Both paths share one layout: a
 * 32-byte header, one 32-byte descriptor for each field, a carriage return, then fixed-length
 * records and an end marker. createDbf() builds this in memory and writes it in one call, while
 * appendDbf() reads the layout back from the file and so depends on no declaration by its caller.
 * Numbers in the header are little-endian.
 */
#include "platform/tables/dbf_writer.h"

#include "platform/values/error.h"
#include "platform/values/files.h"
#include "platform/values/text.h"

#include <QDate>
#include <QFile>
#include <QRegularExpression>

namespace tarvo {
namespace {

constexpr char endOfFile = 0x1A;
constexpr int headerStart = 32, fieldLength = 32;

void putWord(QByteArray& bytes, int at, int number)
{
    bytes[at] = char(number & 0xFF);
    bytes[at + 1] = char((number >> 8) & 0xFF);
}

void putCount(QByteArray& bytes, quint32 count)
{
    for (int at = 0; at < 4; ++at)
        bytes[4 + at] = char((count >> (8 * at)) & 0xFF);
}

void putToday(QByteArray& header)
{
    const QDate today = QDate::currentDate();
    header[1] = char(today.year() - 1900);
    header[2] = char(today.month());
    header[3] = char(today.day());
}

// The quint8 casts keep bytes above 0x7F from turning negative: E1 01 reads as 225 + 256 = 481.
int wordAt(const QByteArray& bytes, int at)
{
    return quint8(bytes[at]) | quint8(bytes[at + 1]) << 8;
}

Error failure(const QString& path)
{
    return Error("資料表" + shownPath(path) + "無法寫入");
}

/// A value as the field stores it, exactly its length.
QByteArray stored(const DbfField& field, const QString& text)
{
    QByteArray bytes;
    switch (field.type) {
    case 'N':
        bytes = text.trimmed().toLatin1().right(field.length).rightJustified(field.length, ' ');
        break;
    case 'D':
        // "2024-03-05" becomes "20240305"; a blank date ends as eight spaces through the padding
        // below.
        bytes = QString(text).remove(u'-').trimmed().toLatin1();
        break;
    case 'L':
        bytes = text == "1" || text.compare("T", Qt::CaseInsensitive) == 0 ? "T" : "F";
        break;
    default:
        // The text is cut before it is encoded, because cutting encoded bytes could split a
        // two-byte character.
        bytes = encode(cutTo(text, field.length));
    }
    return bytes.leftJustified(field.length, ' ', true);
}

} // namespace

DbfField DbfField::parse(const QString& declaration)
{
    // "nw N(8,3)" gives nw, N, 8 and 3. A width left out reads as 0, which the check below rejects
    // for C and N.
    static const QRegularExpression form(
        R"(^\s*([A-Za-z_][A-Za-z0-9_]{0,9})\s+([CcNnDdLl])\s*(?:\(\s*([0-9]+)\s*(?:,\s*([0-9]+)\s*)?\))?\s*$)");
    const auto match = form.match(declaration);
    if (!match.hasMatch())
        throw Error("欄位定義錯誤:" + declaration);
    DbfField field{match.captured(1), match.captured(2).toUpper()[0].toLatin1(), match.captured(3).toInt(),
                   match.captured(4).toInt()};
    if (field.type == 'D')
        field.length = 8;
    else if (field.type == 'L')
        field.length = 1;
    // The width must fit the descriptor's single byte. N(8,3) passes, as up to 6 decimals fit;
    // N(3,2) fails, as only 1 does.
    if (field.length < 1 || field.length > 254 || field.decimals > std::max(field.length - 2, 0))
        throw Error("欄位定義錯誤:" + declaration);
    return field;
}

void createDbf(const QString& path, const std::vector<DbfField>& fields)
{
    QByteArray bytes(headerStart, '\0');
    bytes[0] = 0x03;
    putToday(bytes);
    // Two fields give 32 + 64 + 1 = 97, which is also the offset of the first record.
    const int headerLength = headerStart + fieldLength * int(fields.size()) + 1;
    // Starts at 1 for the deletion mark that precedes the fields of each record.
    int recordLength = 1;
    for (const DbfField& field : fields) {
        QByteArray descriptor(fieldLength, '\0');
        // Ten characters at most leave the eleventh byte zero, which ends the name when
        // appendDbf() reads it.
        const QByteArray name = field.name.toUpper().toLatin1().left(10);
        descriptor.replace(0, name.size(), name);
        descriptor[11] = field.type;
        descriptor[16] = char(field.length);
        descriptor[17] = char(field.decimals);
        bytes += descriptor;
        recordLength += field.length;
    }
    putWord(bytes, 8, headerLength);
    putWord(bytes, 10, recordLength);
    bytes[29] = char(0x78); // code page 950
    bytes += '\r';
    bytes += endOfFile;
    writeFile(path, bytes);
}

void appendDbf(const QString& path, const std::vector<QString>& values)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadWrite))
        throw failure(path);
    QByteArray header = file.read(headerStart);
    if (header.size() < headerStart)
        throw failure(path);
    const int headerLength = wordAt(header, 8), recordLength = wordAt(header, 10);
    const QByteArray descriptors = file.read(headerLength - headerStart);
    std::vector<DbfField> fields;
    for (int at = 0; at + fieldLength <= descriptors.size() && descriptors[at] != '\r'; at += fieldLength)
        fields.push_back({QString::fromLatin1(descriptors.mid(at, 11).constData()), descriptors[at + 11],
                          quint8(descriptors[at + 16]), quint8(descriptors[at + 17])});

    QByteArray record(1, ' ');
    for (std::size_t at = 0; at < fields.size(); ++at)
        record += stored(fields[at], at < values.size() ? values[at] : QString());
    // Checked before anything is written, so a mismatch between descriptors and header leaves the
    // table as it was.
    if (record.size() != recordLength)
        throw failure(path);

    const quint32 count = quint8(header[4]) | quint8(header[5]) << 8 | quint8(header[6]) << 16 |
                          quint32(quint8(header[7])) << 24;
    putCount(header, count + 1);
    putToday(header);
    // The record overwrites the old end marker and brings a new one; with header 97, record length
    // 29 and 2 records it goes to 155. The header with the raised count comes last, so a failed
    // seek or record write stops before it.
    if (!file.seek(headerLength + qint64(count) * recordLength) || file.write(record + endOfFile) < 0 ||
        !file.seek(0) || file.write(header) != headerStart)
        throw failure(path);
}

} // namespace tarvo
