#include "framework/output/report.h"
#include "platform/paper/documents.h"
#include "platform/tables/dbf.h"
#include "platform/values/files.h"
#include "support/installation.h"

#include <QDirIterator>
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

/// Reads a table as the DBF loader does: every row has a value for every column, and a column
/// says no more than its bytes.
std::optional<std::string> readTable(const QString& path)
{
    const DbfTable table = readDbf(path);
    for (const auto& column : table.columns) {
        if (column.length < 0 || column.decimals < 0)
            return "a column of negative size";
        // A binary number is read at its type's width, which its column must have.
        const int width = column.type == 'I'                         ? 4
                          : column.type == 'Y' || column.type == 'B' ? 8
                                                                     : column.length;
        if (column.length != width)
            return "a binary column read at another width than its own";
    }
    for (const auto& row : table.rows)
        if (row.size() != table.columns.size())
            return "a row without a value for each column";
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
