// A 50-line receiving saves within twice the time of the same statements on bare SQLite, prepared
// once, with the same files and durability, and so does a two-field edit of it: with the data
// folder on the disk and with it in memory (tmpfs), where no write waits for the disk to hide the
// program's own time. Opening the receiving screen, Next, its pick list and a save each cost at
// most 1.5 times as much with 100,000 receivings (a million lines) as with 1,000.

#include "player/stage.h"
#include "purchasing/receiving/posting.h"
#include "ratios.h"
#include "shown.h"

#include <QTemporaryDir>
#include <SQLiteCpp/Database.h>
#include <SQLiteCpp/Statement.h>
#include <benchmark/benchmark.h>

namespace tarvo::bench {
namespace {

using namespace st;

constexpr int linesPerReceiving = 10;
constexpr int savedLines = 50;
constexpr int goodsCount = 500;

QString goodsCode(int n)
{
    return QString("G%1").arg(n % goodsCount, 5, 10, QChar(u'0'));
}

QString receivingNumber(int n)
{
    return QString("R%1").arg(n, 6, 10, QChar(u'0'));
}

/// An insert of every column of `table`.
SQLite::Statement insertOf(SQLite::Database& db, const Table& table)
{
    QStringList columns, marks;
    for (const Field& field : table.fields()) {
        columns += field.name;
        marks += "?";
    }
    return {db, QString("INSERT INTO %1(%2) VALUES(%3)")
                    .arg(table.tableName(), columns.join(','), marks.join(','))
                    .toStdString()};
}

/// Runs `insert`, made by `insertOf`, with every column blank but for `given`.
void insertRow(SQLite::Statement& insert, const Table& table, const std::map<QString, Sql::Parameter>& given)
{
    insert.reset();
    int position = 0;
    for (const Field& field : table.fields()) {
        ++position;
        const auto value = given.find(field.name);
        const Sql::Parameter parameter =
            value != given.end() ? value->second : storedForm(field, field.blank());
        if (const auto* number = std::get_if<std::int64_t>(&parameter))
            insert.bind(position, static_cast<int64_t>(*number));
        else
            insert.bind(position, std::get<QString>(parameter).toStdString());
    }
    insert.exec();
}

void insertRow(SQLite::Database& db, const Table& table, const std::map<QString, Sql::Parameter>& given)
{
    SQLite::Statement insert = insertOf(db, table);
    insertRow(insert, table, given);
}

/// Goods, warehouse stock and order lines for every goods code, and `receivings` stored
/// receivings of ten lines each, written as plainly as SQLite allows.
void fill(Workstation& ws, int receivings)
{
    SQLite::Database& db = ws.db().connection().sqlite();
    db.exec("BEGIN");
    for (int n = 0; n < goodsCount; ++n) {
        insertRow(db, goods, {{"goodno", goodsCode(n)}});
        insertRow(db, dgoods, {{"stno", "W1"}, {"goodno", goodsCode(n)}});
        insertRow(db, pitem, {{"pono", "P00001"}, {"goodno", goodsCode(n)}, {"supno", "S1"}});
    }
    for (int n = 1; n <= receivings; ++n) {
        insertRow(db, inp, {{"tradeno", receivingNumber(n)}, {"supno", "S1"}, {"stno", "W1"}});
        for (int line = 1; line <= linesPerReceiving; ++line)
            insertRow(db, ipitem,
                      {{"tradeno", receivingNumber(n)},
                       {"line_no", std::int64_t(line)},
                       {"goodno", goodsCode(n * linesPerReceiving + line)},
                       {"pono", "P00001"},
                       {"tradeqty", std::int64_t(1000)}});
    }
    db.exec("COMMIT");
}

Document receivingOf(int lines, const QString& number)
{
    Document receiving{Row{inp}, Rows{ipitem}};
    receiving.header.set(inp.tradeno, number).set(inp.supno, "S1").set(inp.stno, "W1");
    for (int n = 0; n < lines; ++n)
        receiving.lines.add()
            .set(ipitem.goodno, goodsCode(n))
            .set(ipitem.pono, "P00001")
            .set(ipitem.tradeqty, 2)
            .set(ipitem.saleprice, 3);
    return receiving;
}

/// Reads every column of every row that `query` gives, after binding `key` to it.
template <typename Key>
void readAll(SQLite::Statement& query, const Key& key)
{
    query.reset();
    query.bind(1, key);
    while (query.executeStep())
        for (int column = 0; column < query.getColumnCount(); ++column)
            benchmark::DoNotOptimize(query.getColumn(column).getText());
}

/// The statements that the program's save of a receiving makes, on bare SQLite, prepared once and
/// kept as the program keeps its own.
class BareReceiving {
public:
    explicit BareReceiving(SQLite::Database& db) : db_(db) {}

    /// A new receiving: the look-up of its number, the rows, what each line moves (the stock, the
    /// warehouse, the order line and the last receipt date), and the read-back of what was stored.
    void save(const QString& number)
    {
        db_.exec("BEGIN IMMEDIATE");
        numberTaken_.reset();
        numberTaken_.bind(1, number.toStdString());
        if (numberTaken_.executeStep())
            throw Error("taken");
        insertRow(addReceiving_, inp, {{"tradeno", number}, {"supno", "S1"}, {"stno", "W1"}});
        const std::int64_t id = db_.getLastInsertRowid();
        for (int n = 0; n < savedLines; ++n) {
            insertRow(addLine_, ipitem,
                      {{"tradeno", number},
                       {"line_no", std::int64_t(n + 1)},
                       {"goodno", goodsCode(n)},
                       {"pono", "P00001"},
                       {"tradeqty", std::int64_t(2000)}});
            book(goodsCode(n).toStdString(), 2000);
        }
        readBack(id, number);
        db_.exec("COMMIT");
    }

    /// A two-field edit of a stored receiving: reading it, taking back and booking again what its
    /// lines moved, writing the two fields and reading it back as stored.
    void edit(std::int64_t id, const QString& number, int n)
    {
        db_.exec("BEGIN IMMEDIATE");
        readAll(readHeader_, id);
        std::vector<std::pair<std::string, std::int64_t>> lines;
        readLines_.reset();
        readLines_.bind(1, number.toStdString());
        while (readLines_.executeStep()) {
            for (int column = 0; column < readLines_.getColumnCount(); ++column)
                benchmark::DoNotOptimize(readLines_.getColumn(column).getText());
            lines.emplace_back(readLines_.getColumn("goodno").getString(),
                               readLines_.getColumn("tradeqty").getInt64());
        }
        for (const auto& [code, quantity] : lines)
            move(code, -quantity);
        for (const auto& [code, quantity] : lines)
            book(code, quantity);
        writeTwo_.reset();
        writeTwo_.bind(1, QString("INV-%1").arg(n).toStdString());
        writeTwo_.bind(2, QString("REF-%1").arg(n).toStdString());
        writeTwo_.bind(3, static_cast<int64_t>(id));
        writeTwo_.exec();
        readBack(id, number);
        db_.exec("COMMIT");
    }

private:
    /// What a line moves, and its goods' last receipt date, only ever forward.
    void book(const std::string& code, std::int64_t quantity)
    {
        move(code, quantity);
        lastIn_.reset();
        lastIn_.bind(1, code);
        lastIn_.exec();
    }

    void move(const std::string& code, std::int64_t quantity)
    {
        addStock_.reset();
        addStock_.bind(1, static_cast<int64_t>(quantity));
        addStock_.bind(2, code);
        addStock_.exec();
        // The order lines under the key are read, and what they received is set anew.
        ordered_.reset();
        ordered_.bind(1, "P00001");
        ordered_.bind(2, code);
        std::vector<std::pair<std::int64_t, std::int64_t>> orderLines;
        while (ordered_.executeStep()) {
            for (int column = 0; column < ordered_.getColumnCount(); ++column)
                benchmark::DoNotOptimize(ordered_.getColumn(column).getText());
            orderLines.emplace_back(ordered_.getColumn("_id").getInt64(),
                                    ordered_.getColumn("shipqty").getInt64());
        }
        for (const auto& [line, shipped] : orderLines) {
            received_.reset();
            received_.bind(1, static_cast<int64_t>(shipped + quantity));
            received_.bind(2, static_cast<int64_t>(line));
            received_.exec();
        }
        addWarehouse_.reset();
        addWarehouse_.bind(1, static_cast<int64_t>(quantity));
        addWarehouse_.bind(2, "W1");
        addWarehouse_.bind(3, code);
        addWarehouse_.exec();
    }

    void readBack(std::int64_t id, const QString& number)
    {
        readAll(readHeader_, id);
        readAll(readLines_, number.toStdString());
    }

    SQLite::Database& db_;
    SQLite::Statement numberTaken_{db_, "SELECT _id FROM inp WHERE tradeno = ? ORDER BY _id LIMIT 1"};
    SQLite::Statement addReceiving_ = insertOf(db_, inp);
    SQLite::Statement addLine_ = insertOf(db_, ipitem);
    SQLite::Statement addStock_{db_, "UPDATE goods SET quantity = quantity + ? WHERE goodno = ?"};
    SQLite::Statement ordered_{db_,
                               "SELECT _id, * FROM pitem WHERE pono = ? AND goodno = ? AND shipdate = '' "
                               "ORDER BY _id"};
    SQLite::Statement received_{db_, "UPDATE pitem SET shipqty = ? WHERE _id = ?"};
    SQLite::Statement addWarehouse_{
        db_, "UPDATE dgoods SET quantity = quantity + ? WHERE stno = ? AND goodno = ?"};
    SQLite::Statement lastIn_{db_, "UPDATE goods SET lastin = '' WHERE goodno = ? AND lastin < ''"};
    SQLite::Statement readHeader_{db_, "SELECT _id, * FROM inp WHERE _id = ?"};
    SQLite::Statement readLines_{
        db_, "SELECT _id, * FROM ipitem WHERE tradeno = ? ORDER BY tradeno, line_no, _id"};
    SQLite::Statement writeTwo_{db_, "UPDATE inp SET invono = ?, orderno = ? WHERE _id = ?"};
};

/// Where the data folder lies: on the disk, or in memory (tmpfs), where no write waits for the disk.
enum class Storage { Disk, Memory };

/// A started program on a new folder, with typed receiving numbers and `receivings` stored.
class Installation {
public:
    explicit Installation(int receivings, Storage storage = Storage::Disk)
        : folder_(storage == Storage::Memory ? QDir("/dev/shm").filePath("tarvo-bench-XXXXXX")
                                             : QDir::temp().filePath("tarvo-bench-XXXXXX")),
          stage_(folder_.path())
    {
        stage_.install();
        stage_.start();
        ws().saveSettings([](Settings& settings) { settings.set(option::receivingNumbering, "1"); });
        fill(ws(), receivings);
    }
    ~Installation() { stage_.closeDown(); }

    test::Stage& stage() { return stage_; }
    Workstation& ws() { return *stage_.main().workstation(); }

private:
    QTemporaryDir folder_;
    test::Stage stage_;
};

/// The program's save and the bare statements, on the same folder.
void receivingSave(benchmark::State& state, Storage storage)
{
    Installation installation(0, storage);
    const DocumentRules rules = purchasing::receivingRules();
    BareReceiving bare(installation.ws().db().connection().sqlite());
    int n = 0, bareSaves = 0;
    timeInTurn(
        state,
        [&] {
            return elapsed([&] {
                saveDocument(installation.ws(), rules, receivingOf(savedLines, QString("N%1").arg(++n)));
            });
        },
        [&] { return elapsed([&] { bare.save(QString("B%1").arg(++bareSaves)); }); });
}
BENCHMARK_CAPTURE(receivingSave, disk, Storage::Disk)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(15)
    ->Repetitions(runs);
BENCHMARK_CAPTURE(receivingSave, memory, Storage::Memory)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(15)
    ->Repetitions(runs);

/// A stored 50-line receiving whose invoice number and reference are changed and saved, taking
/// turns with the same statements on bare SQLite, so that both sides meet the same load.
void receivingTwoFieldEdit(benchmark::State& state, Storage storage)
{
    Installation installation(0, storage);
    Workstation& ws = installation.ws();
    const DocumentRules rules = purchasing::receivingRules();
    const Document saved = saveDocument(ws, rules, receivingOf(savedLines, "E1"));
    BareReceiving bare(ws.db().connection().sqlite());
    int n = 0;
    timeInTurn(
        state,
        [&] {
            const Document opened = *rules.read(ws.db(), saved.header.id());
            Document input = opened;
            ++n;
            input.header.set(inp.invono, QString("INV-%1").arg(n)).set(inp.orderno, QString("REF-%1").arg(n));
            return elapsed([&] { saveDocument(ws, rules, std::move(input), &opened); });
        },
        [&] { return elapsed([&] { bare.edit(saved.header.id(), "E1", ++n); }); });
}
BENCHMARK_CAPTURE(receivingTwoFieldEdit, disk, Storage::Disk)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(15)
    ->Repetitions(runs);
BENCHMARK_CAPTURE(receivingTwoFieldEdit, memory, Storage::Memory)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(15)
    ->Repetitions(runs);

/// The steps of the receiving screen that are timed, each on its own.
const std::vector<std::string> screenSteps{"open", "next", "pick_list", "save"};

/// The screen opened, Next from the middle receiving, the pick list and a save, with that many
/// receivings stored.
class ReceivingScreen {
public:
    explicit ReceivingScreen(int receivings)
        : installation_(receivings),
          middle_(*rules_.find(installation_.ws().db(), receivingNumber(receivings / 2)))
    {
    }

    /// The seconds of each step, in the order of `screenSteps`.
    std::vector<double> seconds()
    {
        test::Stage& stage = installation_.stage();
        Workstation& ws = installation_.ws();
        return {shownSeconds(
                    stage, [&] { ws.catalogue().open(ws, "input"); }, false),
                elapsed([&] {
                    benchmark::DoNotOptimize(rules_.first(ws.db(), Query{inp_v}.after(middle_.header)));
                }),
                shownSeconds(
                    stage, [&] { ws.catalogue().pick(ws, seekinp, receivingNumber(1)); }, true),
                elapsed([&] {
                    saveDocument(ws, rules_, receivingOf(linesPerReceiving, QString("N%1").arg(++saved_)));
                })};
    }

private:
    Installation installation_;
    const DocumentRules rules_ = purchasing::receivingRules();
    const Document middle_;
    int saved_ = 0;
};

/// With 100,000 receivings, and with 1,000.
void receivingScreen(benchmark::State& state)
{
    ReceivingScreen many(100'000), few(1'000);
    timeStepsInTurn(
        state, screenSteps, [&] { return many.seconds(); }, [&] { return few.seconds(); });
}
BENCHMARK(receivingScreen)->Unit(benchmark::kMillisecond)->Iterations(9)->Repetitions(runs);

const bool added =
    addBound(medianRatio("50-line receiving save / the same statements on bare SQLite, on disk",
                         "receivingSave/disk/iterations:15/repeats:5", 2)) &&
    addBound(medianRatio("50-line receiving save / the same statements on bare SQLite, in memory",
                         "receivingSave/memory/iterations:15/repeats:5", 2)) &&
    addBound(medianRatio("two-field edit of a 50-line receiving / the same on bare SQLite, on disk",
                         "receivingTwoFieldEdit/disk/iterations:15/repeats:5", 2)) &&
    addBound(medianRatio("two-field edit of a 50-line receiving / the same on bare SQLite, in memory",
                         "receivingTwoFieldEdit/memory/iterations:15/repeats:5", 2)) &&
    addBound(medianRatio("receiving screen opened: 100,000 / 1,000 receivings",
                         "receivingScreen/iterations:9/repeats:5", 1.5, "open_ratio")) &&
    addBound(medianRatio("its Next: 100,000 / 1,000 receivings", "receivingScreen/iterations:9/repeats:5",
                         1.5, "next_ratio")) &&
    addBound(medianRatio("its pick list: 100,000 / 1,000 receivings",
                         "receivingScreen/iterations:9/repeats:5", 1.5, "pick_list_ratio")) &&
    addBound(medianRatio("a save of 10 lines: 100,000 / 1,000 receivings",
                         "receivingScreen/iterations:9/repeats:5", 1.5, "save_ratio"));

} // namespace
} // namespace tarvo::bench
