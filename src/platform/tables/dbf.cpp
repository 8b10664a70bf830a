#include "platform/tables/dbf.h"

#include "platform/tables/storage_error.h"
#include "platform/values/text.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace tarvo {
namespace {

constexpr int descriptorSize = 32;
constexpr char endOfDescriptors = 0x0d;

quint32 littleEndian(const QByteArray& bytes, int at, int size)
{
    quint32 value = 0;
    for (int index = size - 1; index >= 0; --index)
        value = value << 8 | quint8(bytes[at + index]);
    return value;
}

quint32 bigEndian(const QByteArray& bytes, int at, int size)
{
    quint32 value = 0;
    for (int index = 0; index < size; ++index)
        value = value << 8 | quint8(bytes[at + index]);
    return value;
}

[[noreturn]] void malformed(const QString& path)
{
    throw StorageError("資料表" + QDir::toNativeSeparators(path) + "已損壞,無法讀取");
}

QByteArray readWhole(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw StorageError("無法讀取檔案" + QDir::toNativeSeparators(path));
    return file.readAll();
}

/// The memo file: blocks, each a type, a length and the text.
class Memos {
public:
    explicit Memos(QString path) : path_(std::move(path)) {}

    QString at(quint32 block)
    {
        if (block == 0)
            return {};
        if (!bytes_) {
            bytes_ = readWhole(path_);
            if (bytes_->size() < 8)
                malformed(path_);
            blockSize_ = int(bigEndian(*bytes_, 6, 2));
            if (blockSize_ == 0)
                malformed(path_);
        }
        const qint64 at = qint64(block) * blockSize_;
        if (at + 8 > bytes_->size())
            malformed(path_);
        const qint64 length = bigEndian(*bytes_, int(at + 4), 4);
        if (at + 8 + length > bytes_->size())
            malformed(path_);
        return decode(QByteArrayView(*bytes_).sliced(at + 8, length));
    }

private:
    QString path_;
    std::optional<QByteArray> bytes_;
    int blockSize_ = 0;
};

QString memoFileOf(const QString& path)
{
    const QFileInfo table(path);
    for (const QString& name : QDir(table.path()).entryList(QDir::Files))
        if (QFileInfo(name).completeBaseName().compare(table.completeBaseName(), Qt::CaseInsensitive) == 0 &&
            QFileInfo(name).suffix().compare("fpt", Qt::CaseInsensitive) == 0)
            return QDir(table.path()).filePath(name);
    return {};
}

QString binaryNumber(const QByteArray& bytes, int at, char type, int decimals)
{
    if (type == 'I')
        return QString::number(qint32(littleEndian(bytes, at, 4)));
    qint64 units = qint64(littleEndian(bytes, at, 4)) | qint64(littleEndian(bytes, at + 4, 4)) << 32;
    if (type == 'Y')
        return Decimal::fromScaled(units, 4).toString();
    double real = 0;
    std::memcpy(&real, &units, sizeof real);
    return QString::number(real, 'f', decimals);
}

} // namespace

DbfTable readDbf(const QString& path)
{
    const QByteArray bytes = readWhole(path);
    if (bytes.size() < descriptorSize + 1)
        malformed(path);
    const quint32 rowCount = littleEndian(bytes, 4, 4);
    const int headerLength = int(littleEndian(bytes, 8, 2));
    const int rowLength = int(littleEndian(bytes, 10, 2));
    if (headerLength > bytes.size() || rowLength < 1 ||
        qint64(headerLength) + qint64(rowCount) * rowLength > bytes.size())
        malformed(path);

    DbfTable table;
    int offset = 1; // After the deletion mark.
    for (int at = descriptorSize; at + descriptorSize <= headerLength && bytes[at] != endOfDescriptors;
         at += descriptorSize) {
        const QByteArray name = bytes.mid(at, 11);
        DbfTable::Column column{
            QString::fromLatin1(name.left(name.indexOf('\0') < 0 ? 11 : name.indexOf('\0'))).toUpper(),
            bytes[at + 11], quint8(bytes[at + 16]), quint8(bytes[at + 17])};
        if (column.type == 'C')
            column.length |= quint8(bytes[at + 17]) << 8, column.decimals = 0; // Long texts use both bytes.
        table.columns.push_back(column);
        offset += column.length;
    }
    if (table.columns.empty() || offset > rowLength)
        malformed(path);

    Memos memos(memoFileOf(path));
    for (quint32 row = 0; row < rowCount; ++row) {
        const int start = headerLength + int(row) * rowLength;
        if (bytes[start] == '*')
            continue;
        std::vector<QString> values;
        int at = start + 1;
        for (const DbfTable::Column& column : table.columns) {
            const QByteArray field = bytes.mid(at, column.length);
            switch (column.type) {
            case 'M':
            case 'G':
                values.push_back(
                    memos.at(column.length == 4 ? littleEndian(field, 0, 4) : field.trimmed().toUInt()));
                break;
            case 'I':
            case 'Y':
            case 'B':
                values.push_back(binaryNumber(bytes, at, column.type, column.decimals));
                break;
            default:
                values.push_back(column.type == 'C' ? withoutTrailingBlanks(decode(field))
                                                    : decode(field).trimmed());
            }
            at += column.length;
        }
        table.rows.push_back(std::move(values));
    }
    return table;
}

QString findDbf(const QString& folder, const QString& name)
{
    for (const QString& file : QDir(folder).entryList(QDir::Files))
        if (file.compare(name + ".dbf", Qt::CaseInsensitive) == 0)
            return QDir(folder).filePath(file);
    return {};
}

} // namespace tarvo
