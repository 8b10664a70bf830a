// The goods screen's moves, the goods pick list's and the goods browse list's first rows take with
// 200,000 goods at most 1.5 times what they take with 200: they read a page through an index, never
// the whole table. A sort of the whole table would cost some 40 ms at that size, far beyond the
// bound; and each walk is refused outright when the engine's plan sorts.

#include "masterdata/goods/goods_lists.h"
#include "player/hands.h"
#include "player/stage.h"
#include "ratios.h"
#include "shown.h"

#include <QTemporaryDir>
#include <SQLiteCpp/SQLiteCpp.h>
#include <benchmark/benchmark.h>

namespace tarvo::bench {
namespace {

using namespace st;

constexpr int manyGoods = 200'000;
constexpr int fewGoods = 200;

void fillGoods(Workstation& ws, int count)
{
    Transaction tx(ws.db());
    for (int n = 1; n <= count; ++n) {
        Row item{goods};
        item.set(goods.goodno, QString("G%1").arg(n, 6, 10, QChar(u'0')))
            .set(goods.goodname, QString("測試貨品%1號").arg(n))
            .set(goods.spec, QString("SPEC-%1").arg(n % 97))
            .set(goods.unit, "PCS")
            .set(goods.supno, QString("S%1").arg(n % 50))
            .set(goods.quantity, Decimal(n % 1000))
            .set(goods.desc1, QString("An English description of goods number %1").arg(n));
        tx.insert(item);
    }
    tx.commit();
}

using Opening = std::function<void(Workstation&)>;

/// A program folder with `count` goods, and the time from the request to the list's first rows.
class Goods {
public:
    explicit Goods(int count) : stage_(folder_.path())
    {
        stage_.install();
        stage_.start();
        fillGoods(*stage_.main().workstation(), count);
    }
    ~Goods() { stage_.closeDown(); }

    double shownSeconds(const Opening& open)
    {
        return bench::shownSeconds(
            stage_, [&] { open(*stage_.main().workstation()); }, true);
    }

    /// Twenty moves on to the next goods on the goods screen and twenty back.
    double movesSeconds()
    {
        Workstation& ws = *stage_.main().workstation();
        ws.catalogue().open(ws, "goods");
        const auto close = qScopeGuard([&] { stage_.form().finish(false); });
        const test::Target next = test::targetNamed(stage_, "nextbtn"),
                           back = test::targetNamed(stage_, "backbtn");
        const auto shownCode = [&] { return stage_.form().entry().document().header[goods.goodno]; };
        const QString start = shownCode();
        QString turn;
        const double seconds = elapsed([&] {
            for (int move = 0; move < 20; ++move)
                test::click(next, Qt::LeftButton);
            turn = shownCode();
            for (int move = 0; move < 20; ++move)
                test::click(back, Qt::LeftButton);
        });
        // Every click moved, and the way back ends where the way on began.
        if (turn != QString("G%1").arg(21, 6, 10, QChar(u'0')) || shownCode() != start)
            throw Error("the goods screen did not move as asked: " + start + ", " + turn + ", " +
                        shownCode());
        return seconds;
    }

    /// The engine's plan for reading the query's first rows and the rows after one, when it sorts.
    std::optional<QString> sortingPlan(const Query& query)
    {
        Reader& db = stage_.main().workstation()->db();
        const Row first = *db.first(query);
        for (const Query& walk : {Query(query).limit(60), Query(query).after(first).limit(1),
                                  Query(query).reversed().after(first).limit(1)}) {
            const Sql sql = walk.sql();
            QString plan;
            db.connection().run(
                {"EXPLAIN QUERY PLAN " + sql.text, sql.parameters},
                [&](SQLite::Statement& step) { plan += QString(step.getColumn(3).getText()) + '\n'; });
            if (plan.contains("TEMP B-TREE"))
                return plan;
        }
        return std::nullopt;
    }

private:
    QTemporaryDir folder_;
    test::Stage stage_;
};

/// The same list with many goods and with few, in turn.
void measureList(benchmark::State& state, const Opening& open)
{
    Goods many(manyGoods), few(fewGoods);
    timeInTurn(
        state, [&] { return many.shownSeconds(open); }, [&] { return few.shownSeconds(open); });
}

/// The walks that the measured steps make, which must read a page through an index.
bool walksThroughIndexes(benchmark::State& state)
{
    Goods few(fewGoods);
    for (const Query& walk :
         {Query{goods_uv}, Query{goods_sv, ""},
          sortedBy(masterdata::goodsBrowseList(), masterdata::goodsBrowseList().sorts.front(),
                   DateFormat::YearMonthDay)})
        if (const auto plan = few.sortingPlan(walk)) {
            state.SkipWithError(("the goods are sorted whole: " + *plan).toStdString().c_str());
            return false;
        }
    return true;
}

void goodsScreenMoves(benchmark::State& state)
{
    if (!walksThroughIndexes(state))
        return;
    Goods many(manyGoods), few(fewGoods);
    timeInTurn(
        state, [&] { return many.movesSeconds(); }, [&] { return few.movesSeconds(); });
}
BENCHMARK(goodsScreenMoves)->Unit(benchmark::kMillisecond)->Iterations(7)->Repetitions(runs);

void goodsPickList(benchmark::State& state)
{
    measureList(state, [](Workstation& ws) { ws.catalogue().pick(ws, seekgood, ""); });
}
BENCHMARK(goodsPickList)->Unit(benchmark::kMillisecond)->Iterations(7)->Repetitions(runs);

void goodsBrowseList(benchmark::State& state)
{
    measureList(state, [](Workstation& ws) { browse(ws, masterdata::goodsBrowseList()); });
}
BENCHMARK(goodsBrowseList)->Unit(benchmark::kMillisecond)->Iterations(7)->Repetitions(runs);

const bool added = addBound(medianRatio("goods screen, 40 moves: 200,000 / 200 goods",
                                        "goodsScreenMoves/iterations:7/repeats:5", 1.5)) &&
                   addBound(medianRatio("goods pick list, first rows: 200,000 / 200 goods",
                                        "goodsPickList/iterations:7/repeats:5", 1.5)) &&
                   addBound(medianRatio("goods browse list, first rows: 200,000 / 200 goods",
                                        "goodsBrowseList/iterations:7/repeats:5", 1.5));

} // namespace
} // namespace tarvo::bench
