#include "platform/tables/dbf.h"

#include "platform/tables/storage_error.h"
#include "platform/values/files.h"
#include "platform/values/text.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>

#include <cmath>
#include <cstring>

namespace tarvo {
namespace {

constexpr int descriptorSize = 32;
constexpr char endOfDescriptors = 0x0d;
constexpr int dbaseBlockSize = 512;
constexpr char endOfDbaseMemo = 0x1a;
const QByteArray dbaseFourBlock("\xff\xff\x08\x00", 4);
constexpr char nullFlags = '0';           ///< The hidden column that says which values are null.
constexpr int visualFoxProBacklink = 263; ///< After the descriptors of Visual FoxPro tables.

QString damagedTable(const QString& path)
{
    return "資料表" + shownPath(path) + "已損壞,無法讀取";
}

[[noreturn]] void malformed(const QString& path)
{
    throw StorageError(damagedTable(path));
}

/// Refused, saying what is wrong.
[[noreturn]] void damaged(const QString& path, const QString& what)
{
    throw StorageError(damagedTable(path) + "\n" + what);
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

QByteArrayView withoutBlanks(QByteArrayView field)
{
    while (!field.isEmpty() && field.front() == ' ')
        field = field.sliced(1);
    while (!field.isEmpty() && field.back() == ' ')
        field.chop(1);
    return field;
}

/// The memo block that a memo column's `length` bytes at `at` point to: binary in 4 bytes, digits
/// and blanks in 10; nothing when they are no number.
std::optional<quint32> memoBlockOf(const Bytes& bytes, qint64 at, int length)
{
    if (length == 4)
        return bytes.littleEndian(at, 4);
    const QByteArrayView digits = withoutBlanks(bytes.at(at, length));
    if (digits.isEmpty())
        return 0;
    bool isNumber = std::ranges::all_of(digits, [](char c) { return c >= '0' && c <= '9'; });
    const quint32 block = isNumber ? digits.toByteArray().toUInt(&isNumber) : 0;
    return isNumber ? std::optional(block) : std::nullopt;
}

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
/// (dBASE III) or stand behind a length (dBASE IV). A memo is read only where the file's header
/// allows: past the header, before the next free block, and whole within the file.
class Memos {
public:
    Memos(QString table, QString path, quint8 type)
        : table_(std::move(table)), path_(std::move(path)), type_(type)
    {
    }

    /// The blocks at which the table's memos begin, so that a memo that lost its end mark is not
    /// read on into the next.
    void beginAt(std::vector<quint32> starts)
    {
        std::ranges::sort(starts);
        starts_ = std::move(starts);
    }

    /// The memo at `block`, of the value that `where` names for a message.
    QString at(quint32 block, const QString& where)
    {
        if (block == 0)
            return {};
        if (!bytes_)
            open();
        const qint64 at = qint64(block) * blockSize_;
        if (at < headerSize)
            damaged(QString("%1的備註位於第%2區塊,在表頭之內").arg(where).arg(block));
        if (block >= nextFree_)
            damaged(QString("%1的備註位於第%2區塊,不在表頭記載的%3個已用區塊之內")
                        .arg(where)
                        .arg(block)
                        .arg(nextFree_));
        // What the header says is in use, and no more than the file holds.
        const qint64 used = std::min(bytes_->size(), qint64(nextFree_) * blockSize_);
        const auto within = [&](qint64 from, qint64 length) {
            if (length < 0 || from + length > used)
                damaged(QString("%1的備註長度%2超出備註檔的結尾").arg(where).arg(length));
            return bytes_->at(from, length);
        };
        if (at >= used)
            damaged(QString("%1的備註位於第%2區塊,超出備註檔的結尾").arg(where).arg(block));
        if (!isDbt_) {
            const quint32 kind = bytes_->bigEndian(at, 4);
            if (kind > 1) // 0 a picture, 1 a text.
                damaged(QString("%1的備註類型%2無法讀取").arg(where).arg(kind));
            const QByteArrayView memo = within(at + 8, bytes_->bigEndian(at + 4, 4));
            return kind == 1 ? text(memo, where) : decode(memo);
        }
        const QByteArrayView rest = bytes_->at(at, used - at);
        if (rest.startsWith(dbaseFourBlock)) {
            const qint64 length = bytes_->littleEndian(at + 4, 4);
            if (length < 8)
                damaged(QString("%1的備註長度%2不合").arg(where).arg(length));
            return text(within(at + 8, length - 8), where);
        }
        const auto next = std::ranges::upper_bound(starts_, block);
        const qsizetype end =
            rest.first(next == starts_.end() ? rest.size()
                                             : std::min(rest.size(), (*next - block) * qint64(blockSize_)))
                .indexOf(endOfDbaseMemo);
        if (end < 0)
            damaged(where + "的備註沒有結尾記號");
        return text(rest.first(end), where);
    }

private:
    static constexpr int headerSize = 512;

    /// A text memo; a NUL in it is a memo read on past its end.
    QString text(QByteArrayView memo, const QString& where) const
    {
        if (memo.contains('\0'))
            damaged(where + "的備註含有空字元");
        return decode(memo);
    }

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
            nextFree_ = bytes_->littleEndian(0, 4);
        } else {
            blockSize_ = int(bytes_->bigEndian(6, 2));
            if (blockSize_ == 0)
                damaged("表頭記載的區塊大小為0");
            nextFree_ = bytes_->bigEndian(0, 4);
        }
    }

    QString damagedMemos() const
    {
        return "資料表" + shownPath(table_) + "的備註檔" + shownPath(path_) + "已損壞,無法讀取";
    }

    [[noreturn]] void damaged(const QString& what) const { throw StorageError(damagedMemos() + "\n" + what); }

    QString table_;
    QString path_;
    quint8 type_;
    std::optional<Bytes> bytes_;
    bool isDbt_ = false;
    int blockSize_ = 0;
    quint32 nextFree_ = 0; ///< The header's count of the blocks in use, its own included.
    std::vector<quint32> starts_;
};

/// Bytes as a message shows them: ASCII as it is, the others as "\\x" and two hexadecimal digits.
QString shownBytes(QByteArrayView bytes)
{
    QString shown;
    for (const char c : bytes)
        shown += quint8(c) >= 0x20 && quint8(c) < 0x7f ? QString(QChar::fromLatin1(c))
                                                       : QString("\\x%1").arg(quint8(c), 2, 16, QChar('0'));
    return shown;
}

/// Why a column's type and length do not go together; empty when they do.
QString columnFault(const DbfTable::Column& column)
{
    const QString field = "欄位" + column.name;
    const auto lengthIs = [&](std::initializer_list<int> lengths) {
        return std::ranges::find(lengths, column.length) != lengths.end();
    };
    bool fits = false;
    switch (column.type) {
    case 'D':
    case 'T':
    case 'Y':
    case 'B':
        fits = lengthIs({8});
        break;
    case 'L':
        fits = lengthIs({1});
        break;
    case 'I':
        fits = lengthIs({4});
        break;
    case 'M':
    case 'G':
    case 'P':
        fits = lengthIs({4, 10});
        break;
    case 'C':
        fits = column.length >= 1;
        break;
    case 'N':
    case 'F':
        if (column.length >= 1 && column.length <= 20 && column.decimals < column.length)
            return {};
        return QString("%1的型態%2長度%3、小數%4不合")
            .arg(field, QChar(column.type))
            .arg(column.length)
            .arg(column.decimals);
    case nullFlags:
        fits = column.length >= 1;
        break;
    default:
        return QString("%1的型態%2無法讀取").arg(field, shownBytes(QByteArrayView(&column.type, 1)));
    }
    return fits ? QString()
                : QString("%1的型態%2不能長%3位").arg(field, QChar(column.type)).arg(column.length);
}

/// Whether `text`, blanks aside, is a number as a column with `decimals` holds it: a sign, digits
/// and a point followed by no more than `decimals` digits, at least one digit in all, and for a
/// floating column an exponent.
bool isNumberText(QByteArrayView text, int decimals, bool mayHaveExponent)
{
    qsizetype at = 0;
    const auto digits = [&] {
        const qsizetype from = at;
        while (at < text.size() && text[at] >= '0' && text[at] <= '9')
            ++at;
        return at - from;
    };
    if (at < text.size() && (text[at] == '-' || text[at] == '+'))
        ++at;
    qsizetype count = digits();
    if (at < text.size() && text[at] == '.') {
        ++at;
        const qsizetype fraction = digits();
        if (fraction > decimals)
            return false;
        count += fraction;
    }
    if (count == 0)
        return false;
    if (mayHaveExponent && at < text.size() && (text[at] == 'e' || text[at] == 'E')) {
        ++at;
        if (at < text.size() && (text[at] == '-' || text[at] == '+'))
            ++at;
        if (digits() == 0)
            return false;
    }
    return at == text.size() && Decimal::parse(QString::fromLatin1(text));
}

/// A day as YYYYMMDD; empty when there is no such day between the years 1 and 9999.
QString dayText(QDate day)
{
    if (!day.isValid() || day.year() < 1 || day.year() > 9999)
        return {};
    return day.toString("yyyyMMdd");
}

/// Reads one record's values, or says what is wrong with them.
class RecordReader {
public:
    RecordReader(const QString& path, const Bytes& bytes, Memos& memos)
        : path_(path), bytes_(bytes), memos_(memos)
    {
    }

    QString value(const DbfTable::Column& column, qint64 at, quint32 record)
    {
        record_ = record;
        column_ = &column;
        const QByteArrayView field = bytes_.at(at, column.length);
        switch (column.type) {
        case 'M':
        case 'G':
        case 'P': {
            const std::optional<quint32> block = memoBlockOf(bytes_, at, column.length);
            if (!block)
                refuseAs("備註位置", field);
            return memos_.at(*block, QString("第%1筆記錄的欄位%2").arg(record_).arg(column.name));
        }
        case 'I':
            return QString::number(qint32(bytes_.littleEndian(at, 4)));
        case 'Y':
        case 'B':
            return binaryNumber(at, column.type);
        case 'T': {
            // The day, then the milliseconds since midnight; a day of 0 is no date.
            const qint32 julianDay = qint32(bytes_.littleEndian(at, 4));
            if (julianDay == 0)
                return {};
            const QString day = dayText(QDate::fromJulianDay(julianDay));
            if (day.isEmpty())
                refuseAs("日期", field);
            return day;
        }
        case 'N':
        case 'F': {
            const QByteArrayView number = withoutBlanks(field);
            if (number.isEmpty())
                return {};
            if (!isNumberText(number, column.decimals, column.type == 'F'))
                refuseAs("數字", field);
            return QString::fromLatin1(number);
        }
        case 'D': {
            if (std::ranges::all_of(field, [](char c) { return c == ' ' || c == '\0'; }) ||
                field == "00000000")
                return {};
            const bool isDigits = std::ranges::all_of(field, [](char c) { return c >= '0' && c <= '9'; });
            const QString day =
                isDigits ? dayText(QDate::fromString(QString::fromLatin1(field), "yyyyMMdd")) : QString();
            if (day.isEmpty())
                refuseAs("日期", field);
            return day;
        }
        case 'L':
            return logical(field[0]);
        default: {
            // Some writers fill a text with NUL bytes where others put blanks.
            QByteArrayView text = field;
            while (!text.isEmpty() && (text.back() == ' ' || text.back() == '\0'))
                text.chop(1);
            if (text.contains('\0'))
                refuse(field, "含有空字元");
            if (std::ranges::any_of(
                    text, [](char c) { return quint8(c) < 0x20 && c != '\t' && c != '\n' && c != '\r'; }))
                refuse(field, "含有控制字元");
            return withoutTrailingBlanks(decode(text));
        }
        }
    }

private:
    QString logical(char mark) const
    {
        switch (mark) {
        case 'T':
        case 't':
        case 'Y':
        case 'y':
            return "T";
        case 'F':
        case 'f':
        case 'N':
        case 'n':
            return "F";
        case '?':
        case ' ':
            return {};
        default:
            refuseAs("邏輯值", QByteArrayView(&mark, 1));
        }
    }

    QString binaryNumber(qint64 at, char type) const
    {
        const quint64 units = quint64(bytes_.littleEndian(at, 4)) | quint64(bytes_.littleEndian(at + 4, 4))
                                                                        << 32;
        if (type == 'Y')
            return Decimal::fromScaled(qint64(units), 4).toString();
        // A double's declared decimals only say how it is shown: the value keeps its fraction.
        double real = 0;
        std::memcpy(&real, &units, sizeof real);
        if (!std::isfinite(real))
            refuseAs("數字", bytes_.at(at, 8));
        return QString::number(real, 'f', QLocale::FloatingPointShortest);
    }

    /// The field holds no `kind`.
    [[noreturn]] void refuseAs(const char* kind, QByteArrayView field) const
    {
        refuse(field, QString("不是") + kind);
    }

    [[noreturn]] void refuse(QByteArrayView field, const QString& what) const
    {
        damaged(path_, QString("第%1筆記錄的欄位%2「%3」%4")
                           .arg(record_)
                           .arg(column_->name, shownBytes(withoutBlanks(field)), what));
    }

    const QString& path_;
    const Bytes& bytes_;
    Memos& memos_;
    quint32 record_ = 0;
    const DbfTable::Column* column_ = nullptr;
};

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

    DbfTable table;
    std::vector<int> starts; // Where each listed column begins in a record.
    qint64 at = descriptorSize;
    int offset = 1; // After the deletion mark.
    for (; bytes.at(at, 1)[0] != endOfDescriptors; at += descriptorSize) {
        const QByteArrayView name = bytes.at(at, 11);
        const QByteArrayView shortName = name.first(name.indexOf('\0') < 0 ? 11 : name.indexOf('\0'));
        const QByteArrayView sizes = bytes.at(at + 16, 2);
        DbfTable::Column column{QString::fromLatin1(shortName).toUpper(), bytes.at(at + 11, 1)[0],
                                quint8(sizes[0]), quint8(sizes[1])};
        if (column.type == 'C')
            column.length |= quint8(sizes[1]) << 8, column.decimals = 0; // Long texts use both bytes.
        if (const QString fault = columnFault(column); !fault.isEmpty())
            damaged(path, fault);
        // The flags of the columns that may be null are no value of their own, but take their
        // place in the record wherever they stand.
        if (column.type != nullFlags) {
            table.columns.push_back(column);
            starts.push_back(offset);
        }
        offset += column.length;
    }
    // Visual FoxPro keeps the path of its database container after the descriptors.
    const qint64 descriptorsEnd = at + 1 + (type >= 0x30 && type <= 0x32 ? visualFoxProBacklink : 0);
    if (headerLength < descriptorsEnd || headerLength > bytes.size())
        damaged(path, QString("表頭長度%1與欄位說明的結尾%2不符").arg(headerLength).arg(descriptorsEnd));
    if (bytes.at(descriptorsEnd, headerLength - descriptorsEnd).count('\0') != headerLength - descriptorsEnd)
        damaged(path,
                QString("欄位說明的結尾%1與表頭長度%2之間有資料").arg(descriptorsEnd).arg(headerLength));
    if (table.columns.empty())
        malformed(path);
    // A column read at another place than its own would take its neighbour's bytes.
    if (offset != rowLength)
        damaged(path, QString("記錄長度%1與欄位長度合計加刪除記號%2不符").arg(rowLength).arg(offset));
    if (const qint64 held = (bytes.size() - headerLength) / rowLength; held != rowCount)
        damaged(path, QString("表頭記載%1筆記錄,檔案內有%2筆,可用UFIXDBF修復表頭").arg(rowCount).arg(held));

    Memos memos(path, memoFileOf(path, type), type);
    std::vector<quint32> memoStarts;
    for (std::size_t column = 0; column < table.columns.size(); ++column)
        if (QByteArrayView("MGP").contains(table.columns[column].type))
            for (quint32 row = 0; row < rowCount; ++row)
                if (const auto block =
                        memoBlockOf(bytes, headerLength + qint64(row) * rowLength + starts[column],
                                    table.columns[column].length);
                    block && *block > 0)
                    memoStarts.push_back(*block);
    memos.beginAt(std::move(memoStarts));
    RecordReader reader(path, bytes, memos);
    for (quint32 row = 0; row < rowCount; ++row) {
        const qint64 start = headerLength + qint64(row) * rowLength;
        const char mark = bytes.at(start, 1)[0];
        if (mark == '*')
            continue;
        if (mark != ' ')
            damaged(path, QString("第%1筆記錄的開頭不是空白或*").arg(row + 1));
        std::vector<QString> values;
        for (std::size_t column = 0; column < table.columns.size(); ++column)
            values.push_back(reader.value(table.columns[column], start + starts[column], row + 1));
        table.rows.push_back(std::move(values));
        table.records.push_back(row + 1);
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
