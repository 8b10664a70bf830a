#include "platform/tables/dbf_writer.h"

#include "platform/tables/storage_error.h"
#include "platform/values/files.h"
#include "platform/values/text.h"

#include <QDate>
#include <QFile>
#include <QtEndian>

namespace tarvo {
namespace {

constexpr int headerSize = 32;
constexpr int descriptorSize = 32;
constexpr char endOfHeader = 0x0D;
constexpr char endOfFile = 0x1A;
constexpr char codePage950 = 0x78;

StorageError unwritable(const QString& path)
{
    return StorageError("無法寫入檔案" + shownPath(path));
}

void stamp(QByteArray& header)
{
    const QDate today = QDate::currentDate();
    header[1] = char(today.year() - 1900);
    header[2] = char(today.month());
    header[3] = char(today.day());
}

QByteArray fieldText(const Value& value, char type, int length)
{
    if (type == 'D') {
        const Date day = value.as<Date>();
        return day.isEmpty()
                   ? QByteArray(length, ' ')
                   : QString::asprintf("%04d%02d%02d", day.year(), day.month(), day.day()).toLatin1();
    }
    return encode(paddedTo(value.toString(), length));
}

} // namespace

void createDbf(const QString& path, const std::vector<DbfField>& fields)
{
    QByteArray header(headerSize, '\0');
    header[0] = 0x03;
    stamp(header);
    int recordLength = 1;
    QByteArray descriptors;
    for (const DbfField& field : fields) {
        QByteArray descriptor(descriptorSize, '\0');
        descriptor.replace(0, int(field.name.size()), field.name.toUpper().toLatin1().left(10));
        descriptor[11] = field.type;
        descriptor[16] = char(field.length);
        descriptors += descriptor.left(descriptorSize);
        recordLength += field.length;
    }
    qToLittleEndian<quint16>(quint16(headerSize + descriptors.size() + 1), header.data() + 8);
    qToLittleEndian<quint16>(quint16(recordLength), header.data() + 10);
    header[29] = codePage950;
    try {
        writeFile(path, header + descriptors + endOfHeader + endOfFile);
    } catch (const Error&) {
        throw unwritable(path);
    }
}

void appendDbf(const QString& path, const std::vector<Value>& values)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadWrite))
        throw unwritable(path);
    QByteArray header = file.read(headerSize);
    const int headerLength = header.size() == headerSize ? qFromLittleEndian<quint16>(header.data() + 8) : 0;
    const QByteArray descriptors = file.read(std::max(headerLength - headerSize - 1, 0));
    const auto fieldCount = std::size_t(descriptors.size() / descriptorSize);
    if (headerLength <= headerSize || fieldCount != values.size())
        throw StorageError("資料表" + shownPath(path) + "的結構不符");

    QByteArray record(1, ' ');
    for (std::size_t field = 0; field < fieldCount; ++field) {
        const char* descriptor = descriptors.constData() + field * descriptorSize;
        record += fieldText(values[field], descriptor[11], quint8(descriptor[16]));
    }
    const quint32 count = qFromLittleEndian<quint32>(header.constData() + 4);
    const qint64 at = headerLength + qint64(count) * qFromLittleEndian<quint16>(header.constData() + 10);
    qToLittleEndian<quint32>(count + 1, header.data() + 4);
    stamp(header);
    // The row first, then the count that takes it in.
    if (!file.seek(at) || file.write(record + endOfFile) != record.size() + 1 || !file.flush() ||
        !file.seek(0) || file.write(header) != headerSize || !file.flush())
        throw unwritable(path);
}

} // namespace tarvo
