/*
 * Reads and repairs the headers of table files and memo files byte by byte. A table header holds
 * its numbers least significant byte first and a memo header most significant first, hence two
 * pairs of helpers. Each repair makes its tests before it writes, and returns an error number with
 * the file untouched when one fails.
 */
#include "common/file_repair.h"

#include <QFile>
#include <QFileInfo>

namespace tarvo {
namespace {

/// Opens a file to repair it, or gives the error number of the open.
int openForRepair(QFile& file)
{
    // ReadWrite creates a missing file, so without this test a wrong path would leave an empty
    // file behind.
    if (!file.exists())
        return -2;
    return file.open(QIODevice::ReadWrite) ? 0 : -5;
}

bool isTableFileType(unsigned char type)
{
    constexpr unsigned char known[] = {0x02, 0x03, 0x30, 0x31, 0x32, 0x43,
                                       0x63, 0x83, 0x8B, 0xCB, 0xF5, 0xFB};
    return std::ranges::find(known, type) != std::end(known);
}

constexpr qint64 memoHeaderLength = 512;

} // namespace

QByteArray Dec2Word(int number)
{
    QByteArray bytes(2, '\0');
    // 1000 becomes the bytes 232 and 3, since 3 * 256 + 232 = 1000.
    bytes[0] = char(number % 256);
    bytes[1] = char(number / 256 % 256);
    return bytes;
}

int Word2Dec(QByteArrayView bytes)
{
    // A missing byte counts as 0, and quint8 keeps bytes above 127 from turning negative.
    const auto byte = [&](int at) { return at < bytes.size() ? int(quint8(bytes[at])) : 0; };
    return byte(0) + 256 * byte(1);
}

qint64 UnMSBLSB(QByteArrayView bytes)
{
    qint64 number = 0;
    for (const char byte : bytes)
        number = number * 256 + quint8(byte);
    return number;
}

QByteArray ToMSBLSB(qint64 number, int count)
{
    QByteArray bytes(std::max(count, 0), '\0');
    for (qsizetype at = bytes.size() - 1; at >= 0; --at, number /= 256)
        bytes[at] = char(number % 256);
    return bytes;
}

bool isFreeTable(const QString& path)
{
    constexpr int firstField = 32, fieldLength = 32;
    constexpr char containerFlag = 0x04;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const QByteArray header = file.read(firstField);
    if (header.size() < firstField || !isTableFileType(quint8(header[0])) || (header[28] & containerFlag))
        return false;
    const int headerLength = Word2Dec(header.mid(8, 2));
    return headerLength > firstField + fieldLength && headerLength <= file.size() &&
           Word2Dec(header.mid(10, 2)) > 0;
}

int UFIXDBF(const QString& path)
{
    QFile file(path);
    if (const int failure = openForRepair(file))
        return failure;
    const qint64 size = file.size();
    if (size <= 64)
        return -11;
    const QByteArray header = file.read(32);
    const auto type = quint8(header[0]);
    if (!isTableFileType(type))
        return -12;
    const int headerLength = Word2Dec(header.mid(8, 2));
    const int recordLength = Word2Dec(header.mid(10, 2));
    if (size < headerLength || headerLength <= 64 || recordLength == 0)
        return -13;
    // The test above has ruled out a division by zero. This one rounds down, so a partial record
    // is left out: 1297 bytes with a header of 296 and records of 50 give 1001 / 50 = 20.
    const qint64 records = (size - headerLength) / recordLength;
    const qint64 stored = Word2Dec(header.mid(4, 2)) + 65536 * qint64(Word2Dec(header.mid(6, 2)));
    if (records == stored)
        return 0;
    file.seek(4);
    // The low word comes first: 70000 records are written as 4464 and 1.
    file.write(Dec2Word(int(records % 65536)) + Dec2Word(int(records / 65536)));
    return type;
}

int UFIXFPT(const QString& path)
{
    // Only a memo file: its header would overwrite the start of anything else.
    if (QFileInfo(path).suffix().compare("fpt", Qt::CaseInsensitive) != 0)
        return QFile::exists(path) ? -12 : -2;
    QFile file(path);
    if (const int failure = openForRepair(file))
        return failure;
    const qint64 size = file.size();
    if (size < memoHeaderLength)
        return -11;
    const QByteArray header = file.read(8);
    // A stored block size of 0 counts as 1 to keep the division possible. With 64, a file of 1000
    // bytes gives 1063 / 64 = 16, and block 16 begins at 1024.
    const qint64 blockSize = std::max<qint64>(UnMSBLSB(header.mid(6, 2)), 1);
    // The next free block is the first that begins at or past the end, never one inside the data.
    const qint64 nextFree = (size + blockSize - 1) / blockSize;
    file.seek(0);
    file.write(ToMSBLSB(nextFree, 4) + QByteArray(2, '\0') + header.mid(6, 2));
    return 0;
}

} // namespace tarvo
