// The goods pick list and the goods browse list show their first rows with 20,000 goods in at most
// 1.5 times the time that they take with 200: they read a page, never the whole table.

#include "masterdata/goods/goods_lists.h"
#include "player/stage.h"
#include "ratios.h"
#include "shown.h"

#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace tarvo::bench {
namespace {

using namespace st;

constexpr int manyGoods = 20'000;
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

const bool added = addBound(medianRatio("goods pick list, first rows: 20,000 / 200 goods",
                                        "goodsPickList/iterations:7/repeats:5", 1.5)) &&
                   addBound(medianRatio("goods browse list, first rows: 20,000 / 200 goods",
                                        "goodsBrowseList/iterations:7/repeats:5", 1.5));

} // namespace
} // namespace tarvo::bench
