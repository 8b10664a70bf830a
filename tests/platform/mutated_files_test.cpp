#include "framework/output/report.h"
#include "platform/paper/documents.h"
#include "platform/tables/dbf.h"
#include "platform/values/files.h"
#include "support/installation.h"

#include <QDirIterator>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstring>
#include <random>

namespace tarvo::test {
namespace {

using Random = std::mt19937_64;

/// What a reader does with bytes: nothing when it read them, or what was wrong with how it
/// did. Throwing Error is a fair refusal; anything else is a fault.
using Reader = std::function<std::optional<std::string>(const QByteArray&)>;

/// The damage that files suffer: bits flipped, bytes lost, doubled or replaced by ones that mean
/// something to a parser, cut short, or pieced together from two files.
QByteArray mutated(QByteArray bytes, const std::vector<QByteArray>& seeds, Random& random)
{
    static const QByteArray telling = QByteArray("{}[]<>\"\\:,0-9eE.&;/ \x00\xff\x80\xe4", 23);
    const auto at = [&] { return bytes.isEmpty() ? 0 : qsizetype(random() % quint64(bytes.size())); };
    for (int n = int(random() % 4) + 1; n > 0; --n) {
        switch (random() % 7) {
        case 0:
            if (!bytes.isEmpty())
                bytes[at()] ^= char(1 << (random() % 8));
            break;
        case 1:
            bytes.insert(at(), telling[qsizetype(random() % quint64(telling.size()))]);
            break;
        case 2:
            bytes.remove(at(), qsizetype(random() % 16));
            break;
        case 3: {
            const qsizetype from = at();
            bytes.insert(at(), bytes.mid(from, qsizetype(random() % 64)));
            break;
        }
        case 4:
            bytes.truncate(at());
            break;
        case 5: {
            const QByteArray& other = seeds[random() % seeds.size()];
            bytes = bytes.left(at()) +
                    other.mid(qsizetype(random() % quint64(std::max<qsizetype>(other.size(), 1))));
            break;
        }
        default:
            bytes.insert(at(), QByteArray(qsizetype(random() % 8) + 1, char(random())));
        }
    }
    return bytes;
}

/// Feeds the reader first the kept cases that once found a fault, then its seeds mutated, for
/// a while. A case that finds a fault is kept beside the kept ones, to be named in the failure.
void feed(const QString& name, const std::vector<QByteArray>& seeds, const Reader& read)
{
    ASSERT_FALSE(seeds.empty());
    const QString kept = QStringLiteral(QT_TESTCASE_SOURCEDIR "/platform/mutated/");
    const auto tryCase = [&](const QByteArray& bytes, const QString& where) {
        const auto started = std::chrono::steady_clock::now();
        std::optional<std::string> fault;
        try {
            fault = read(bytes);
        } catch (const Error&) {
        } catch (const std::exception& failure) {
            fault = std::string("threw ") + failure.what();
        }
        if (std::chrono::steady_clock::now() - started > std::chrono::seconds(2))
            fault = "took over two seconds";
        if (!fault)
            return true;
        const QString file = where.isEmpty() ? QDir::tempPath() + "/" + name + "-fault.bin" : where;
        writeFile(file, bytes);
        ADD_FAILURE() << name.toStdString() << ": " << *fault << " (the case is in " << file.toStdString()
                      << ')';
        return false;
    };
    for (QDirIterator file(kept, {name + "-*"}, QDir::Files); file.hasNext();)
        if (const QString path = file.next(); !tryCase(readFile(path), path))
            return;

    Random random(qHash(name));
    const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(1500);
    for (int n = 0; n < 20'000 && std::chrono::steady_clock::now() < until; ++n)
        if (!tryCase(mutated(seeds[random() % seeds.size()], seeds, random), {}))
            return;
}

std::vector<QByteArray> layouts()
{
    std::vector<QByteArray> seeds;
    for (QDirIterator file(":/rpt", {"*.json"}, QDir::Files); file.hasNext();)
        seeds.push_back(readFile(file.next()));
    return seeds;
}

TEST(MutatedFiles, SettingsFileIsReadOrRefusedAndNeverLosesWhatItRead)
{
    Installation folder;
    const QString path = folder.filePath("probe.cfg");
    folder.set(option::orderPrefix, "PO");
    const std::vector<QByteArray> seeds{
        readFile(folder.filePath("sysinit.ovl")),
        R"({"_xsysmark1": "1", "_xtitle": "大同", "n": 1.5, "d": "2024-03-05"})"};
    feed("settings", seeds, [&](const QByteArray& bytes) -> std::optional<std::string> {
        writeFile(path, bytes);
        const Settings settings = Settings::read(path);
        // What was read is what a save writes back, and reads again the same.
        Settings::update(path, [](Settings&) {});
        const Settings again = Settings::read(path);
        for (const QString& name : settings.names())
            if (settings.value(name) != again.value(name))
                return "a save changed " + name.toStdString();
        return std::nullopt;
    });
}

TEST(MutatedFiles, LayoutIsReadOrRefusedAndReadsBackAsItWasRead)
{
    feed("layout", layouts(), [](const QByteArray& bytes) -> std::optional<std::string> {
        const auto layout = paper::Layout::fromJson(bytes);
        if (paper::Layout::fromJson(layout.toJson()) != layout)
            return "its saved form reads back otherwise";
        return std::nullopt;
    });
}

/// A column as the header of a table file declares it, read apart from the reader.
struct DeclaredColumn {
    char type;
    int length;
    int decimals;
};

/// What the format lets a column of each type be long: the types of one width, and the least and
/// the most for the others. A type that is not here is none of the format's.
struct Width {
    QByteArray types;
    std::vector<int> widths; ///< Empty where any between `least` and `most` will do.
    int least = 0;
    int most = 0;
};
const Width formatWidths[] = {
    {"DTYB", {8}},    {"L", {1}},        {"I", {4}},
    {"MGP", {4, 10}}, {"NF", {}, 1, 20}, {"C0", {}, 1, 65535}, // A text's length takes both of its bytes.
};

bool hasFormatWidth(const DeclaredColumn& column)
{
    for (const Width& width : formatWidths) {
        if (!width.types.contains(column.type))
            continue;
        if (!width.widths.empty())
            return std::ranges::find(width.widths, column.length) != width.widths.end();
        // A number keeps a place before its point for every decimal it declares.
        return column.length >= width.least && column.length <= width.most &&
               (!QByteArray("NF").contains(column.type) || column.decimals < column.length);
    }
    return false;
}

/// What a field's bytes hold as a reader must give them: the text of the value, "" for a blank,
/// nothing when the bytes hold no value of the type; memos are not looked into, so any value will
/// do for them (`isAny`).
struct Expected {
    std::optional<QString> value;
    bool isAny = false;
};

qint64 littleEndian(QByteArrayView bytes, qsizetype at, int width)
{
    qint64 value = 0;
    for (int index = width - 1; index >= 0; --index)
        value = value << 8 | quint8(bytes[at + index]);
    return value;
}

Expected expectedOf(QByteArrayView field, const DeclaredColumn& column)
{
    static const QRegularExpression fixed(R"(^[+-]?(\d+)?(?:\.(\d*))?$)"),
        floating(R"(^[+-]?(\d+)?(?:\.(\d*))?(?:[eE][+-]?\d+)?$)"), digits(R"(^\d+$)");
    const QString text = QString::fromLatin1(field);
    const QString blankless = text.trimmed();
    const auto isBlank = [&] {
        return std::ranges::all_of(field, [](char c) { return c == ' ' || c == '\0'; });
    };
    switch (column.type) {
    case 'N':
    case 'F': {
        if (QString(text).remove(u' ').isEmpty())
            return {QString()};
        const QRegularExpressionMatch match = (column.type == 'F' ? floating : fixed).match(blankless);
        const bool hasDigit =
            match.hasMatch() && (match.capturedLength(1) > 0 || match.capturedLength(2) > 0);
        if (!hasDigit || match.capturedLength(2) > column.decimals)
            return {};
        return {blankless};
    }
    case 'D': {
        if (isBlank() || text == "00000000")
            return {QString()};
        const QDate day = QDate::fromString(text, "yyyyMMdd");
        if (!digits.match(text).hasMatch() || !day.isValid() || day.year() < 1)
            return {};
        return {text};
    }
    case 'T': {
        const qint64 julianDay = qint32(littleEndian(field, 0, 4));
        if (julianDay == 0)
            return {QString()};
        const QDate day = QDate::fromJulianDay(julianDay);
        if (!day.isValid() || day.year() < 1 || day.year() > 9999)
            return {};
        return {day.toString("yyyyMMdd")};
    }
    case 'L': {
        const QString mark = text.toUpper();
        if (mark == " " || mark == "?")
            return {QString()};
        if (mark == "T" || mark == "Y")
            return {QString("T")};
        if (mark == "F" || mark == "N")
            return {QString("F")};
        return {};
    }
    case 'I':
        return {QString::number(qint32(littleEndian(field, 0, 4)))};
    case 'Y': {
        // Currency: a whole number of ten-thousandths.
        const qint64 units =
            qint64(quint64(littleEndian(field, 4, 4)) << 32 | quint64(littleEndian(field, 0, 4)));
        const quint64 size = units < 0 ? 0 - quint64(units) : quint64(units);
        QString value = QString("%1%2.%3")
                            .arg(units < 0 ? "-" : "")
                            .arg(size / 10000)
                            .arg(size % 10000, 4, 10, QChar(u'0'));
        return {value};
    }
    case 'B': {
        const quint64 bits = quint64(littleEndian(field, 4, 4)) << 32 | quint64(littleEndian(field, 0, 4));
        double real = 0;
        std::memcpy(&real, &bits, sizeof real);
        if (!std::isfinite(real))
            return {};
        return {QString::number(real, 'g', 17)};
    }
    case 'M':
    case 'G':
    case 'P':
        if (column.length == 10 && !blankless.isEmpty() && !digits.match(blankless).hasMatch())
            return {};
        return {QString(), true};
    default: {
        // A text ends in blanks or NULs, and holds no other control character than a tab or a line end.
        QByteArrayView kept = field;
        while (!kept.isEmpty() && (kept.back() == ' ' || kept.back() == '\0'))
            kept.chop(1);
        if (std::ranges::any_of(kept,
                                [](char c) { return quint8(c) < 0x20 && !QByteArray("\t\n\r").contains(c); }))
            return {};
        const bool isAscii = std::ranges::all_of(kept, [](char c) { return quint8(c) < 0x80; });
        return {isAscii ? QString::fromLatin1(kept).remove(QRegularExpression(" +$")) : QString(), !isAscii};
    }
    }
}

/// Whether the reader gave what the field's bytes hold: the same text, and for a number in
/// binary the same number.
bool gives(const QString& read, const Expected& expected, const DeclaredColumn& column)
{
    if (expected.isAny)
        return column.type == 'C' ? !read.isEmpty() : true;
    bool isNumber = false;
    if (column.type == 'B')
        return read.toDouble(&isNumber) == expected.value->toDouble() && isNumber;
    if (column.type == 'Y')
        return Decimal::parse(read) && Decimal::parse(read) == Decimal::parse(*expected.value);
    return read == *expected.value;
}

/// Reads a table as the DBF loader does, and holds what it read against the file's own bytes,
/// judged by the format and not by the reader: the sizes in the header agree with each other and
/// with the file, every column has a width its type may have, every record is counted and
/// marked, and every value read is the one that its field's bytes hold, none being read from
/// bytes that hold no value of its type.
std::optional<std::string> readTable(const QString& path)
{
    const DbfTable table = readDbf(path);
    const QByteArray bytes = readFile(path);
    const qint64 count = littleEndian(bytes, 4, 4), headerLength = littleEndian(bytes, 8, 2),
                 rowLength = littleEndian(bytes, 10, 2);
    std::vector<DeclaredColumn> columns;
    std::vector<qint64> starts;
    qsizetype at = 32;
    qint64 filled = 1; // The mark of a deleted record comes first.
    for (; bytes[at] != '\r'; at += 32) {
        DeclaredColumn column{bytes[at + 11], quint8(bytes[at + 16]), quint8(bytes[at + 17])};
        if (column.type == 'C')
            column.length += column.decimals << 8, column.decimals = 0;
        if (!hasFormatWidth(column))
            return std::string("a column of type ") + column.type + " that is " +
                   std::to_string(column.length) + " long";
        if (column.type != '0') {
            columns.push_back(column);
            starts.push_back(filled);
        }
        filled += column.length;
    }
    if (filled != rowLength)
        return "a record length that the columns do not fill";
    // Visual FoxPro keeps 263 bytes for the path of its database after the descriptors.
    const qint64 end = at + 1 + (quint8(bytes[0]) >= 0x30 && quint8(bytes[0]) <= 0x32 ? 263 : 0);
    if (headerLength < end || bytes.mid(end, headerLength - end).count('\0') != headerLength - end)
        return "a header length where the descriptors do not end";
    if ((bytes.size() - headerLength) / rowLength != count)
        return "whole records that the header does not count";
    if (columns.size() != table.columns.size())
        return "columns other than the header's";
    std::size_t live = 0;
    for (qint64 record = 0; record < count; ++record) {
        const qint64 start = headerLength + record * rowLength;
        const char mark = bytes[start];
        if (mark != ' ' && mark != '*')
            return "a record marked neither live nor deleted";
        if (mark == '*')
            continue;
        if (live >= table.rows.size() || table.rows[live].size() != columns.size())
            return "a row without a value for each column";
        for (std::size_t column = 0; column < columns.size(); ++column) {
            const DeclaredColumn& declared = columns[column];
            const QByteArrayView field(bytes.constData() + start + starts[column], declared.length);
            const Expected expected = expectedOf(field, declared);
            const QString& read = table.rows[live][column];
            if (!expected.value && !expected.isAny)
                return std::string("a value read from bytes that no column ") + declared.type +
                       " holds: " + read.toStdString();
            if (!gives(read, expected, declared))
                return std::string("a column ") + declared.type + " read as " + read.toStdString() +
                       " where its bytes hold " + expected.value->toStdString();
        }
        ++live;
    }
    if (live != table.rows.size())
        return "rows other than the live records";
    return std::nullopt;
}

TEST(MutatedFiles, DbfTableAndItsMemosAreReadOrRefused)
{
    const QString fixtures = QStringLiteral(QT_TESTCASE_SOURCEDIR "/admin/dbf/");
    QTemporaryDir folder;
    const QString table = folder.filePath("probe.dbf");
    const QString memos = folder.filePath("probe.fpt");
    std::vector<QByteArray> tables;
    for (const char* name : {"HelpQv.dbf", "SUP.dbf", "inp.dbf", "usermark.dbf", "numbers.dbf"})
        tables.push_back(readFile(fixtures + name));
    // Dates, logicals, a date and time, and numbers with decimals too.
    tables.push_back(readFile(fixtures + "visualfoxpro/goods.dbf"));
    const QByteArray memoSeed = readFile(fixtures + "HelpQv.fpt");
    feed("dbf", tables, [&](const QByteArray& bytes) {
        writeFile(table, bytes);
        writeFile(memos, memoSeed);
        return readTable(table);
    });
    feed("memo", {memoSeed}, [&](const QByteArray& bytes) {
        writeFile(table, tables.front());
        writeFile(memos, bytes);
        return readTable(table);
    });
    // dBASE's memos, in a .dbt file.
    const QString dbaseTable = folder.filePath("dbase.dbf");
    const QByteArray dbaseSeed = readFile(fixtures + "helpdb3.dbf");
    feed("dbt", {readFile(fixtures + "helpdb3.dbt")}, [&](const QByteArray& bytes) {
        writeFile(dbaseTable, dbaseSeed);
        writeFile(folder.filePath("dbase.dbt"), bytes);
        return readTable(dbaseTable);
    });
}

/// Print-outs of the sample report, as the previewer keeps them.
struct Printouts : testing::Test, Installation {
    Printouts()
    {
        const TextField goods{"goods", 30};
        const NumberField price{"price", 14, 4};
        Report report{"rptest", Rows{Fields{goods, price}}};
        for (int n = 0; n < 150; ++n)
            report.rows.add().set(goods, QString("螺絲 & <墊片> %1").arg(n)).set(price, Decimal(n) * 3);
        writeFile(filePath("rpt/rptest.json"),
                  R"({"title": "進貨表", "columns": [{"heading": "品名", "value": "goods", "width": 60},
                      {"heading": "金額", "value": "price", "width": 25, "sum": true}]})");
        printout = layOut(ws, report);
        EXPECT_GE(printout.pages.size(), 2u);
    }

    paper::Printout printout;
};

TEST_F(Printouts, XmlAndXffAreReadOrRefusedAndReadBackAsTheyWereRead)
{
    const auto readBack = [](const std::optional<paper::Printout>& read) -> std::optional<std::string> {
        if (!read)
            return std::nullopt;
        std::vector<int> pages(read->pages.size());
        std::iota(pages.begin(), pages.end(), 0);
        const QByteArray xml = paper::toXml(*read, pages);
        const auto again = paper::fromXml(xml);
        if (!again || paper::toXml(*again, pages) != xml)
            return "its saved form reads back otherwise";
        return std::nullopt;
    };
    feed("xml", {paper::toXml(printout, {0}), paper::toXml(printout, {0, 1})},
         [&](const QByteArray& bytes) { return readBack(paper::fromXml(bytes)); });
    feed("xff", {paper::toXff(printout, {0}), paper::toXff(printout, {0, 1})},
         [&](const QByteArray& bytes) { return readBack(paper::fromXff(bytes)); });
}

} // namespace
} // namespace tarvo::test
