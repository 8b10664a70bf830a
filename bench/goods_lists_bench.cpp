// With 20,000 goods, the goods pick list and the goods browse list must show their first rows
// within twice the time of their bare query, read whole, plus the time of the same window empty.

#include "masterdata/goods/goods_lists.h"
#include "player/stage.h"

#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QTimer>
#include <SQLiteCpp/Column.h>
#include <SQLiteCpp/Statement.h>

#include <benchmark/benchmark.h>

namespace tarvo::test {
namespace {

using namespace st;

constexpr int goodsCount = 20'000;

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
    QElapsedTimer timer;
    timer.start();
    std::int64_t bytes = 0;
    ws.db().connection().run(query.sql(), [&](SQLite::Statement& row) {
        for (int column = 0; column < row.getColumnCount(); ++column)
            bytes += row.getColumn(column).getBytes();
    });
    benchmark::DoNotOptimize(bytes);
    return timer.nsecsElapsed() / 1e9;
}

/// From the request to the first rows painted in the list that it opens.
double shownSeconds(Stage& stage, const std::function<void()>& openList)
{
    QElapsedTimer timer;
    double seconds = 0;
    QTimer::singleShot(0, [&] {
        auto* list = dynamic_cast<FormWindow*>(stage.desk().front());
        if (!list)
            throw Error("no list was opened");
        list->repaint();
        seconds = timer.nsecsElapsed() / 1e9;
        list->finish(false);
    });
    timer.start();
    openList();
    return seconds;
}

double median(std::vector<double> times)
{
    std::ranges::sort(times);
    return times[times.size() / 2];
}

struct Measure {
    double bare, empty, full;

    bool holds() const { return full <= 2 * bare + empty; }
};

void GoodsLists(benchmark::State& state)
{
    QTemporaryDir folder;
    Stage stage(folder.path());
    stage.install();
    stage.start();
    Workstation& ws = *stage.main().workstation();
    fillGoods(ws);

    const auto pick = [&](const QString& from) {
        return [&ws, from] { ws.catalogue().pick(ws, seekgood, from); };
    };
    const auto browseFrom = [&](const QString& from) {
        return [&ws, from] {
            BrowseList list = masterdata::goodsBrowseList();
            list.rows.where(goods.goodno >= from);
            browse(ws, list);
        };
    };
    // Beyond every code, so that the same window opens empty.
    const QString beyond = "ZZZZZZ";
    const Query pickQuery{goods_sv, ""};
    const Query browseQuery =
        Query{goods}.lookUp(goods.supno, sup.supno, {sup.supname}).orderBy({goods.goodno});

    std::vector<double> times[6];
    for (auto _ : state) {
        times[0].push_back(bareQuerySeconds(ws, pickQuery));
        times[1].push_back(shownSeconds(stage, pick(beyond)));
        times[2].push_back(shownSeconds(stage, pick("")));
        times[3].push_back(bareQuerySeconds(ws, browseQuery));
        times[4].push_back(shownSeconds(stage, browseFrom(beyond)));
        times[5].push_back(shownSeconds(stage, browseFrom("")));
    }
    const Measure picking{median(times[0]), median(times[1]), median(times[2])};
    const Measure browsing{median(times[3]), median(times[4]), median(times[5])};
    state.counters["pick_query_ms"] = picking.bare * 1000;
    state.counters["pick_empty_ms"] = picking.empty * 1000;
    state.counters["pick_ms"] = picking.full * 1000;
    state.counters["pick_bound_ms"] = (2 * picking.bare + picking.empty) * 1000;
    state.counters["browse_query_ms"] = browsing.bare * 1000;
    state.counters["browse_empty_ms"] = browsing.empty * 1000;
    state.counters["browse_ms"] = browsing.full * 1000;
    state.counters["browse_bound_ms"] = (2 * browsing.bare + browsing.empty) * 1000;
    if (!picking.holds() || !browsing.holds())
        state.SkipWithError("a goods list shows its first rows too slowly");
    stage.closeDown();
}
BENCHMARK(GoodsLists)->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace
} // namespace tarvo::test
