// A 50-line receiving saves within twice the time of the same statements on bare SQLite, with the
// same files and durability, and so does a two-field edit of it. Opening the receiving screen, Next, its pick
// list and a save cost at most 1.5 times as much with 100,000 receivings (a million lines) as with 1,000.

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

/// An insert of every column of `table`, blank but for `given`.
void insertRow(SQLite::Database& db, const Table& table, const std::map<QString, Sql::Parameter>& given)
{
    QStringList columns, marks;
    for (const Field& field : table.fields()) {
        columns += field.name;
        marks += "?";
    }
    SQLite::Statement insert(db, QString("INSERT INTO %1(%2) VALUES(%3)")
                                     .arg(table.tableName(), columns.join(','), marks.join(','))
                                     .toStdString());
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

/// The statements that a new receiving's save makes, on bare SQLite.
void saveBare(Workstation& ws, const QString& number)
{
    SQLite::Database& db = ws.db().connection().sqlite();
    db.exec("BEGIN IMMEDIATE");
    insertRow(db, inp, {{"tradeno", number}, {"supno", "S1"}, {"stno", "W1"}});
    SQLite::Statement addStock(db, "UPDATE goods SET quantity = quantity + ? WHERE goodno = ?");
    SQLite::Statement addReceived(
        db, "UPDATE pitem SET shipqty = shipqty + ? WHERE pono = ? AND goodno = ? AND shipdate = ''");
    SQLite::Statement addWarehouse(db,
                                   "UPDATE dgoods SET quantity = quantity + ? WHERE stno = ? AND goodno = ?");
    for (int n = 0; n < savedLines; ++n) {
        const std::string code = goodsCode(n).toStdString();
        insertRow(db, ipitem,
                  {{"tradeno", number},
                   {"line_no", std::int64_t(n + 1)},
                   {"goodno", goodsCode(n)},
                   {"pono", "P00001"},
                   {"tradeqty", std::int64_t(2000)}});
        for (SQLite::Statement* update : {&addStock, &addWarehouse}) {
            update->reset();
            update->bind(1, 2000);
            update->bind(2, update == &addStock ? code : std::string("W1"));
            if (update == &addWarehouse)
                update->bind(3, code);
            update->exec();
        }
        addReceived.reset();
        addReceived.bind(1, 2000);
        addReceived.bind(2, "P00001");
        addReceived.bind(3, code);
        addReceived.exec();
    }
    db.exec("COMMIT");
}

/// A started program on a new folder, with typed receiving numbers and `receivings` stored.
class Installation {
public:
    explicit Installation(int receivings)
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
    test::Stage stage_{folder_.path()};
};

/// The program's save and the bare statements, on the same folder.
void receivingSave(benchmark::State& state)
{
    Installation installation(0);
    const DocumentRules rules = purchasing::receivingRules();
    int n = 0, bare = 0;
    timeInTurn(
        state,
        [&] {
            return elapsed([&] {
                saveDocument(installation.ws(), rules, receivingOf(savedLines, QString("N%1").arg(++n)));
            });
        },
        [&] { return elapsed([&] { saveBare(installation.ws(), QString("B%1").arg(++bare)); }); });
}
BENCHMARK(receivingSave)->Unit(benchmark::kMillisecond)->Iterations(21);

/// The statements that a two-field edit of a stored receiving makes, on bare SQLite: reading it,
/// taking back and booking again what its lines moved (the last receipt date only forward),
/// writing the two fields and reading it back as stored.
void editBare(Workstation& ws, RowId id, const QString& number, int n)
{
    SQLite::Database& db = ws.db().connection().sqlite();
    std::vector<std::pair<std::string, std::int64_t>> lines;
    const auto readReceiving = [&] {
        SQLite::Statement header(db, "SELECT * FROM inp WHERE _id = ?");
        header.bind(1, static_cast<int64_t>(id));
        while (header.executeStep()) {
        }
        lines.clear();
        SQLite::Statement read(db, "SELECT * FROM ipitem WHERE tradeno = ? ORDER BY _id");
        read.bind(1, number.toStdString());
        while (read.executeStep()) {
            for (int column = 0; column < read.getColumnCount(); ++column)
                benchmark::DoNotOptimize(read.getColumn(column).getText());
            lines.emplace_back(read.getColumn("goodno").getString(), read.getColumn("tradeqty").getInt64());
        }
    };
    db.exec("BEGIN IMMEDIATE");
    readReceiving();
    SQLite::Statement addStock(db, "UPDATE goods SET quantity = quantity + ? WHERE goodno = ?");
    // The order lines under the key are read, and what they received is set anew.
    SQLite::Statement ordered(
        db, "SELECT _id, shipqty FROM pitem WHERE pono = ? AND goodno = ? AND shipdate = '' "
            "ORDER BY _id");
    SQLite::Statement received(db, "UPDATE pitem SET shipqty = ? WHERE _id = ?");
    SQLite::Statement addWarehouse(db,
                                   "UPDATE dgoods SET quantity = quantity + ? WHERE stno = ? AND goodno = ?");
    SQLite::Statement lastIn(db, "UPDATE goods SET lastin = '' WHERE goodno = ? AND lastin < ''");
    for (const int sign : {-1, 1})
        for (const auto& [code, quantity] : lines) {
            for (SQLite::Statement* update : {&addStock, &addWarehouse}) {
                update->reset();
                update->bind(1, static_cast<int64_t>(sign * quantity));
                update->bind(2, update == &addStock ? code : std::string("W1"));
                if (update == &addWarehouse)
                    update->bind(3, code);
                update->exec();
            }
            ordered.reset();
            ordered.bind(1, "P00001");
            ordered.bind(2, code);
            std::vector<std::pair<std::int64_t, std::int64_t>> orderLines;
            while (ordered.executeStep())
                orderLines.emplace_back(ordered.getColumn(0).getInt64(), ordered.getColumn(1).getInt64());
            for (const auto& [line, shipped] : orderLines) {
                received.reset();
                received.bind(1, static_cast<int64_t>(shipped + sign * quantity));
                received.bind(2, static_cast<int64_t>(line));
                received.exec();
            }
            if (sign > 0) {
                lastIn.reset();
                lastIn.bind(1, code);
                lastIn.exec();
            }
        }
    SQLite::Statement write(db, "UPDATE inp SET invono = ?, orderno = ? WHERE _id = ?");
    write.bind(1, QString("INV-%1").arg(n).toStdString());
    write.bind(2, QString("REF-%1").arg(n).toStdString());
    write.bind(3, static_cast<int64_t>(id));
    write.exec();
    readReceiving();
    db.exec("COMMIT");
}

/// A stored 50-line receiving whose invoice number and reference are changed and saved, taking
/// turns with the same statements on bare SQLite, so that both sides meet the same load.
void receivingTwoFieldEdit(benchmark::State& state)
{
    Installation installation(0);
    Workstation& ws = installation.ws();
    const DocumentRules rules = purchasing::receivingRules();
    const Document saved = saveDocument(ws, rules, receivingOf(savedLines, "E1"));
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
        [&] { return elapsed([&] { editBare(ws, saved.header.id(), "E1", ++n); }); });
}
BENCHMARK(receivingTwoFieldEdit)->Unit(benchmark::kMillisecond)->Iterations(21);

/// The screen, Next, the pick list and a save, with that many receivings stored.
class ReceivingScreen {
public:
    explicit ReceivingScreen(int receivings)
        : installation_(receivings),
          middle_(*rules_.find(installation_.ws().db(), receivingNumber(receivings / 2)))
    {
    }

    double seconds()
    {
        test::Stage& stage = installation_.stage();
        Workstation& ws = installation_.ws();
        return shownSeconds(
                   stage, [&] { ws.catalogue().open(ws, "input"); }, false) +
               elapsed([&] {
                   benchmark::DoNotOptimize(rules_.first(ws.db(), Query{inp_v}.after(middle_.header)));
               }) +
               shownSeconds(
                   stage, [&] { ws.catalogue().pick(ws, seekinp, receivingNumber(1)); }, true) +
               elapsed([&] {
                   saveDocument(ws, rules_, receivingOf(linesPerReceiving, QString("N%1").arg(++saved_)));
               });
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
    timeInTurn(
        state, [&] { return many.seconds(); }, [&] { return few.seconds(); });
}
BENCHMARK(receivingScreen)->Unit(benchmark::kMillisecond)->Iterations(9);

const bool added =
    addBound(medianRatio("50-line receiving save / the same statements on bare SQLite",
                         "receivingSave/iterations:21", 2)) &&
    addBound(medianRatio("two-field edit of a 50-line receiving / the same statements on bare SQLite",
                         "receivingTwoFieldEdit/iterations:21", 2)) &&
    addBound(medianRatio("receiving screen, Next, pick list and save: 100,000 / 1,000 receivings",
                         "receivingScreen/iterations:9", 1.5));

} // namespace
} // namespace tarvo::bench
