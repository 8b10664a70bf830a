// What a month's receiving report costs, drawn from that month alone and from 100,000
// receivings. The selection reads the month by its date index, so the two should cost about
// the same.

#include "ratios.h"
#include "reports/receivings/receiving_reports.h"
#include "support/installation.h"

#include <benchmark/benchmark.h>

namespace tarvo::bench {
namespace {

using namespace st;

constexpr int receivingsInMonth = 1000;
constexpr int linesPerReceiving = 2;
constexpr int receivingsInAll = 100'000;

const Date monthStart{2024, 3, 1};
const Date monthEnd{2024, 3, 31};

/// Receivings spread over the months before and after March 2024, and `receivingsInMonth` in it.
void storeReceivings(test::Station& station, int count)
{
    Transaction tx(station.ws.db());
    for (const char* code : {"S1", "S2", "S3"})
        tx.insert(Row(sup).set(sup.supno, code).set(sup.supname, QString("廠商") + code));
    for (const char* code : {"A", "B", "C", "D"})
        tx.insert(Row(goods)
                      .set(goods.goodno, code)
                      .set(goods.goodname, QString("貨品") + code)
                      .set(goods.unit, "PCS"));
    const int others = count - receivingsInMonth;
    for (int i = 0; i < count; ++i) {
        const bool inMonth = i < receivingsInMonth;
        // The others fall on days from four years before the month to four years after it.
        const int spread = inMonth ? 0 : (i - receivingsInMonth) * 8 * 365 / std::max(others, 1) - 4 * 365;
        const Date day = inMonth      ? monthStart + i % 31
                         : spread < 0 ? monthStart + (spread - 1)
                                      : monthEnd + (spread + 1);
        const QString tradeno = QString("R%1").arg(i + 1, 9, 10, QChar('0'));
        const QString supno = QString("S%1").arg(i % 3 + 1);
        tx.insert(Row(inp)
                      .set(inp.tradeno, tradeno)
                      .set(inp.supno, supno)
                      .set(inp.tradedate, day)
                      .set(inp.curtype, i % 2 ? "USD" : "JPY")
                      .set(inp.tax, Decimal(5)));
        for (int line = 1; line <= linesPerReceiving; ++line)
            tx.insert(Row(ipitem)
                          .set(ipitem.tradeno, tradeno)
                          .set(ipitem.line_no, Decimal(line))
                          .set(ipitem.supno, supno)
                          .set(ipitem.tradedate, day)
                          .set(ipitem.goodno, QString(QChar('A' + (i + line) % 4)))
                          .set(ipitem.tradeqty, Decimal(line))
                          .set(ipitem.saleprice, Decimal(12)));
    }
    tx.commit();
}

/// A program folder with `receivings` stored, and the time of one month's report on it.
class Receivings {
public:
    explicit Receivings(int receivings) { storeReceivings(installation_, receivings); }

    double reportSeconds(benchmark::State& state)
    {
        const reports::ReceivingSelection month{.fromSupplier = "S1",
                                                .toSupplier = "S3",
                                                .fromGoods = "A",
                                                .toGoods = "D",
                                                .from = monthStart,
                                                .to = monthEnd};
        return elapsed([&] {
            const Rows rows = reports::receivingLines(installation_.ws.db(), month);
            if (rows.count() != receivingsInMonth * linesPerReceiving)
                state.SkipWithError("the month's lines were not all selected");
            benchmark::DoNotOptimize(rows.data());
        });
    }

private:
    test::Installation installation_;
};

/// The month among 100,000 receivings, and the month alone.
void receivingReport(benchmark::State& state)
{
    Receivings among(receivingsInAll), alone(receivingsInMonth);
    timeInTurn(
        state, [&] { return among.reportSeconds(state); }, [&] { return alone.reportSeconds(state); });
}
BENCHMARK(receivingReport)->Unit(benchmark::kMillisecond)->Iterations(21);

const bool bounded = addBound(medianRatio("a month's receiving report, among 100,000 receivings over alone",
                                          "receivingReport/iterations:21", 1.5));

} // namespace
} // namespace tarvo::bench
