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

/// Whether a number's text, as the reader gives it, is one that the column may hold.
bool isNumberOf(const QString& text, const DeclaredColumn& column)
{
    static const QRegularExpression fixed(R"(^[+-]?\d*(?:\.(\d*))?$)"),
        floating(R"(^[+-]?\d*(?:\.(\d*))?(?:[eE][+-]?\d+)?$)");
    const QRegularExpressionMatch match = (column.type == 'F' ? floating : fixed).match(text);
    const QString mantissa = text.section(QRegularExpression("[eE]"), 0, 0);
    return match.hasMatch() && match.captured(1).size() <= column.decimals &&
           std::ranges::any_of(mantissa, [](QChar c) { return c.isDigit(); });
}

/// Whether a value, as the reader gives it, is one that the column may hold.
bool isValueOf(const QString& value, const DeclaredColumn& column)
{
    switch (column.type) {
    case 'N':
    case 'F':
        return value.isEmpty() || isNumberOf(value, column);
    case 'D':
    case 'T':
        return value.isEmpty() || (value.size() == 8 && QDate::fromString(value, "yyyyMMdd").isValid());
    case 'L':
        return value.isEmpty() || value == "T" || value == "F";
    case 'C':
        return std::ranges::none_of(
            value, [](QChar c) { return c.unicode() < 0x20 && c != '\t' && c != '\n' && c != '\r'; });
    default:
        return true;
    }
}

/// Whether the type and the length of a column go together.
bool isSound(const DeclaredColumn& column)
{
    switch (column.type) {
    case 'D':
    case 'T':
    case 'Y':
    case 'B':
        return column.length == 8;
    case 'L':
        return column.length == 1;
    case 'I':
        return column.length == 4;
    case 'M':
    case 'G':
    case 'P':
        return column.length == 4 || column.length == 10;
    case 'N':
    case 'F':
        return column.length >= 1 && column.length <= 20 && column.decimals < column.length;
    case 'C':
    case '0':
        return column.length >= 1;
    default:
        return false;
    }
}

/// Reads a table as the DBF loader does, and holds what it read against the file's own header:
/// the sizes agree with each other and with the file, every record is counted and marked, and
/// every value is one that its column may hold.
std::optional<std::string> readTable(const QString& path)
{
    const DbfTable table = readDbf(path);
    const QByteArray bytes = readFile(path);
    const auto number = [&](qsizetype at, int width) {
        qint64 value = 0;
        for (int index = width - 1; index >= 0; --index)
            value = value << 8 | quint8(bytes[at + index]);
        return value;
    };
    const qint64 count = number(4, 4), headerLength = number(8, 2), rowLength = number(10, 2);
    std::vector<DeclaredColumn> columns;
    qsizetype at = 32;
    qint64 filled = 1;
    for (; bytes[at] != '\r'; at += 32) {
        DeclaredColumn column{bytes[at + 11], quint8(bytes[at + 16]), quint8(bytes[at + 17])};
        if (column.type == 'C')
            column.length += column.decimals << 8, column.decimals = 0;
        if (!isSound(column))
            return "a column whose type and length do not go together";
        filled += column.length;
        if (column.type != '0')
            columns.push_back(column);
    }
    if (filled != rowLength)
        return "a record length that the columns do not fill";
    const qint64 end = at + 1 + (quint8(bytes[0]) >= 0x30 && quint8(bytes[0]) <= 0x32 ? 263 : 0);
    if (headerLength < end || bytes.mid(end, headerLength - end).count('\0') != headerLength - end)
        return "a header length where the descriptors do not end";
    if ((bytes.size() - headerLength) / rowLength != count)
        return "whole records that the header does not count";
    if (columns.size() != table.columns.size())
        return "columns other than the header's";
    std::size_t live = 0;
    for (qint64 record = 0; record < count; ++record) {
        const char mark = bytes[headerLength + record * rowLength];
        if (mark != ' ' && mark != '*')
            return "a record marked neither live nor deleted";
        if (mark == '*')
            continue;
        if (live >= table.rows.size() || table.rows[live].size() != columns.size())
            return "a row without a value for each column";
        for (std::size_t column = 0; column < columns.size(); ++column)
            if (!isValueOf(table.rows[live][column], columns[column]))
                return std::string("a value that its column ") + columns[column].type +
                       " cannot hold: " + table.rows[live][column].toStdString();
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
