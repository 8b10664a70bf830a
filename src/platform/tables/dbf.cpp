#include "platform/tables/dbf.h"

#include "platform/tables/storage_error.h"
#include "platform/values/files.h"
#include "platform/values/text.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>

namespace tarvo {
namespace {

constexpr int descriptorSize = 32;
constexpr char endOfDescriptors = 0x0d;
constexpr int dbaseBlockSize = 512;
constexpr char endOfDbaseMemo = 0x1a;
const QByteArray dbaseFourBlock("\xff\xff\x08\x00", 4);

QString damagedTable(const QString& path)
{
    return "資料表" + shownPath(path) + "已損壞,無法讀取";
}

[[noreturn]] void malformed(const QString& path)
{
    throw StorageError(damagedTable(path));
}

/// The bytes of a file, or nothing when it cannot be read, with the reason.
std::optional<QByteArray> readWhole(const QString& path, QString& reason)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        reason = file.errorString();
        return std::nullopt;
    }
    return file.readAll();
}

/// The bytes of a file. Each read is checked against the bytes there are, so that a damaged
/// header is refused with `refusal` and never leads to a read past the end.
class Bytes {
public:
    Bytes(QByteArray bytes, QString refusal) : bytes_(std::move(bytes)), refusal_(std::move(refusal)) {}

    qint64 size() const { return bytes_.size(); }

    QByteArrayView at(qint64 at, qint64 width) const
    {
        if (at < 0 || width < 0 || at + width > bytes_.size())
            refuse();
        return QByteArrayView(bytes_).sliced(at, width);
    }

    quint32 littleEndian(qint64 from, int width) const
    {
        const QByteArrayView part = at(from, width);
        quint32 value = 0;
        for (int index = width - 1; index >= 0; --index)
            value = value << 8 | quint8(part[index]);
        return value;
    }

    quint32 bigEndian(qint64 from, int width) const
    {
        const QByteArrayView part = at(from, width);
        quint32 value = 0;
        for (int index = 0; index < width; ++index)
            value = value << 8 | quint8(part[index]);
        return value;
    }

    [[noreturn]] void refuse() const { throw StorageError(refusal_); }

private:
    QByteArray bytes_;
    QString refusal_;
};

/// Table types whose memos stand in a .dbt file (dBASE III and IV); the others use .fpt.
bool hasDbtMemos(quint8 type)
{
    return type == 0x83 || type == 0x8b || type == 0xcb;
}

/// The memo file beside the table, in any letter case; the name it would have when there is none.
QString memoFileOf(const QString& path, quint8 type)
{
    const QFileInfo table(path);
    const QDir folder(table.path());
    const QString wanted = hasDbtMemos(type) ? "dbt" : "fpt";
    QString other;
    for (const QString& name : folder.entryList(QDir::Files)) {
        if (QFileInfo(name).completeBaseName().compare(table.completeBaseName(), Qt::CaseInsensitive) != 0)
            continue;
        const QString suffix = QFileInfo(name).suffix().toLower();
        if (suffix == wanted)
            return folder.filePath(name);
        if (suffix == "fpt" || suffix == "dbt")
            other = folder.filePath(name);
    }
    return other.isEmpty() ? folder.filePath(table.completeBaseName() + '.' + wanted) : other;
}

/// The memo file, read when the first memo is asked for: FoxPro's .fpt, whose blocks hold a
/// type and a length before the text, or dBASE's .dbt, whose texts end in an end-of-file mark
/// (dBASE III) or stand behind a length (dBASE IV).
class Memos {
public:
    Memos(QString table, QString path, quint8 type)
        : table_(std::move(table)), path_(std::move(path)), type_(type)
    {
    }

    QString at(quint32 block)
    {
        if (block == 0)
            return {};
        if (!bytes_)
            open();
        const qint64 at = qint64(block) * blockSize_;
        if (!isDbt_) {
            const qint64 length = bytes_->bigEndian(at + 4, 4);
            return decode(bytes_->at(at + 8, length));
        }
        const QByteArrayView rest = bytes_->at(at, bytes_->size() - at);
        if (rest.startsWith(dbaseFourBlock)) {
            const qint64 length = bytes_->littleEndian(at + 4, 4);
            if (length < 8)
                damaged();
            return decode(bytes_->at(at + 8, length - 8));
        }
        const qsizetype end = rest.indexOf(endOfDbaseMemo);
        if (end < 0)
            damaged();
        return decode(rest.first(end));
    }

private:
    void open()
    {
        QString reason;
        const auto bytes = readWhole(path_, reason);
        if (!bytes)
            throw StorageError("資料表" + shownPath(table_) + "的備註檔" + shownPath(path_) + "無法讀取\n" +
                               reason);
        isDbt_ = QFileInfo(path_).suffix().compare("dbt", Qt::CaseInsensitive) == 0;
        bytes_.emplace(*bytes, damagedMemos());
        if (isDbt_) {
            // dBASE IV keeps its block size in the header; dBASE III's is always 512.
            const int stored = type_ == 0x8b || type_ == 0xcb ? int(bytes_->littleEndian(20, 2)) : 0;
            blockSize_ = stored == 0 ? dbaseBlockSize : stored;
        } else {
            blockSize_ = int(bytes_->bigEndian(6, 2));
            if (blockSize_ == 0)
                damaged();
        }
    }

    QString damagedMemos() const
    {
        return "資料表" + shownPath(table_) + "的備註檔" + shownPath(path_) + "已損壞,無法讀取";
    }

    [[noreturn]] void damaged() const { throw StorageError(damagedMemos()); }

    QString table_;
    QString path_;
    quint8 type_;
    std::optional<Bytes> bytes_;
    bool isDbt_ = false;
    int blockSize_ = 0;
};

/// The width at which a binary column is read; 0 for the others.
int binaryWidth(char type)
{
    return type == 'I' ? 4 : type == 'Y' || type == 'B' ? 8 : 0;
}

QString binaryNumber(const Bytes& bytes, qint64 at, char type)
{
    if (type == 'I')
        return QString::number(qint32(bytes.littleEndian(at, 4)));
    const quint64 units = quint64(bytes.littleEndian(at, 4)) | quint64(bytes.littleEndian(at + 4, 4)) << 32;
    if (type == 'Y')
        return Decimal::fromScaled(qint64(units), 4).toString();
    // A double's declared decimals only say how it is shown: the value keeps its fraction.
    double real = 0;
    std::memcpy(&real, &units, sizeof real);
    return QString::number(real, 'f', QLocale::FloatingPointShortest);
}

} // namespace

DbfTable readDbf(const QString& path)
{
    QString reason;
    const auto read = readWhole(path, reason);
    if (!read)
        throw StorageError("無法讀取檔案" + shownPath(path) + "\n" + reason);
    const Bytes bytes(*read, damagedTable(path));
    if (bytes.size() < descriptorSize + 1)
        malformed(path);
    const quint8 type = quint8(bytes.at(0, 1)[0]);
    const quint32 rowCount = bytes.littleEndian(4, 4);
    const int headerLength = int(bytes.littleEndian(8, 2));
    const int rowLength = int(bytes.littleEndian(10, 2));
    if (headerLength > bytes.size() || rowLength < 1 ||
        qint64(headerLength) + qint64(rowCount) * rowLength > bytes.size())
        malformed(path);

    DbfTable table;
    int offset = 1; // After the deletion mark.
    for (qint64 at = descriptorSize;
         at + descriptorSize <= headerLength && bytes.at(at, 1)[0] != endOfDescriptors;
         at += descriptorSize) {
        const QByteArrayView name = bytes.at(at, 11);
        const QByteArrayView shortName = name.first(name.indexOf('\0') < 0 ? 11 : name.indexOf('\0'));
        const QByteArrayView sizes = bytes.at(at + 16, 2);
        DbfTable::Column column{QString::fromLatin1(shortName).toUpper(), bytes.at(at + 11, 1)[0],
                                quint8(sizes[0]), quint8(sizes[1])};
        if (column.type == 'C')
            column.length |= quint8(sizes[1]) << 8, column.decimals = 0; // Long texts use both bytes.
        // A binary number read at another width than its column's would take its neighbour's bytes.
        if (binaryWidth(column.type) != 0 && column.length != binaryWidth(column.type))
            malformed(path);
        table.columns.push_back(column);
        offset += column.length;
    }
    // Every column lies within the row, so that no row ends before its columns do.
    if (table.columns.empty() || offset > rowLength)
        malformed(path);

    Memos memos(path, memoFileOf(path, type), type);
    for (quint32 row = 0; row < rowCount; ++row) {
        const qint64 start = headerLength + qint64(row) * rowLength;
        if (bytes.at(start, 1)[0] == '*')
            continue;
        std::vector<QString> values;
        qint64 at = start + 1;
        for (const DbfTable::Column& column : table.columns) {
            const QByteArrayView field = bytes.at(at, column.length);
            switch (column.type) {
            case 'M':
            case 'G': {
                quint32 block = 0;
                if (column.length == 4) {
                    block = bytes.littleEndian(at, 4);
                } else if (const QByteArray digits = field.toByteArray().trimmed(); !digits.isEmpty()) {
                    bool isNumber = false;
                    block = digits.toUInt(&isNumber);
                    if (!isNumber)
                        malformed(path);
                }
                values.push_back(memos.at(block));
                break;
            }
            case 'I':
            case 'Y':
            case 'B':
                values.push_back(binaryNumber(bytes, at, column.type));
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
