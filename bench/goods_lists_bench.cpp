// With 20,000 goods, the goods pick list and the goods browse list show their first rows within
// twice the time of their bare query, read whole, plus the time of the same window empty.

#include "masterdata/goods/goods_lists.h"
#include "player/stage.h"
#include "ratios.h"
#include "shown.h"

#include <QTemporaryDir>
#include <SQLiteCpp/Column.h>
#include <SQLiteCpp/Statement.h>
#include <benchmark/benchmark.h>

namespace tarvo::bench {
namespace {

using namespace st;

constexpr int goodsCount = 20'000;

/// Beyond every code, so that a list from it opens empty.
constexpr auto beyondEveryCode = "ZZZZZZ";

void fillGoods(Workstation& ws)
{
    Transaction tx(ws.db());
    for (int n = 1; n <= goodsCount; ++n) {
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

/// Reads every row of the query and every column of each, as plainly as SQLite allows.
double bareQuerySeconds(Workstation& ws, const Query& query)
{
    return elapsed([&] {
        std::int64_t bytes = 0;
        ws.db().connection().run(query.sql(), [&](SQLite::Statement& row) {
            for (int column = 0; column < row.getColumnCount(); ++column)
                bytes += row.getColumn(column).getBytes();
        });
        benchmark::DoNotOptimize(bytes);
    });
}

/// Times the bare query, the empty window and the full one, in milliseconds, as counters.
void measureList(benchmark::State& state, const Query& bare,
                 const std::function<void(Workstation&, const QString& from)>& open)
{
    QTemporaryDir folder;
    test::Stage stage(folder.path());
    stage.install();
    stage.start();
    Workstation& ws = *stage.main().workstation();
    fillGoods(ws);
    const auto openList = [&](const QString& from) { open(ws, from); };

    std::vector<double> query, empty, shown;
    for (auto _ : state) {
        query.push_back(bareQuerySeconds(ws, bare));
        empty.push_back(shownSeconds(
            stage, [&] { openList(beyondEveryCode); }, true));
        shown.push_back(shownSeconds(
            stage, [&] { openList(""); }, true));
    }
    state.counters["query_ms"] = median(query) * 1000;
    state.counters["empty_ms"] = median(empty) * 1000;
    state.counters["shown_ms"] = median(shown) * 1000;
    stage.closeDown();
}

void goodsPickList(benchmark::State& state)
{
    measureList(state, Query{goods_sv, ""},
                [](Workstation& ws, const QString& from) { ws.catalogue().pick(ws, seekgood, from); });
}
BENCHMARK(goodsPickList)->Unit(benchmark::kMillisecond)->Iterations(5);

void goodsBrowseList(benchmark::State& state)
{
    const Query bare = Query{goods}.lookUp(goods.supno, sup.supno, {sup.supname}).orderBy({goods.goodno});
    measureList(state, bare, [](Workstation& ws, const QString& from) {
        BrowseList list = masterdata::goodsBrowseList();
        list.rows.where(goods.goodno >= from);
        browse(ws, list);
    });
}
BENCHMARK(goodsBrowseList)->Unit(benchmark::kMillisecond)->Iterations(5);

/// The time to the first rows over the time that the bound allows.
Bound firstRowsBound(std::string what, std::string benchmark)
{
    return {std::move(what),
            [=](const Figures& figure) {
                return figure(benchmark + ":shown_ms") /
                       (2 * figure(benchmark + ":query_ms") + figure(benchmark + ":empty_ms"));
            },
            1};
}

const bool added = addBound(firstRowsBound("goods pick list, first rows / (2 × query + empty window)",
                                           "goodsPickList/iterations:5")) &&
                   addBound(firstRowsBound("goods browse list, first rows / (2 × query + empty window)",
                                           "goodsBrowseList/iterations:5"));

} // namespace
} // namespace tarvo::bench
