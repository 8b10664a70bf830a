// What a month's receiving report costs, drawn from that month alone and from 100,000
// receivings. The selection reads the month by its date index, so the two should cost about
// the same. And the year's receiving report, grouped by receiving, laid out at 125,000 lines
// within three times the time of a plain list of as many rows; and the same from its selection to
// its pages, against bare SQLite reading its rows, printed with no bound.

#include "framework/output/report.h"
#include "platform/values/files.h"
#include "ratios.h"
#include "reports/receivings/receiving_reports.h"
#include "support/installation.h"
#include "years_receivings.h"

#include <SQLiteCpp/Database.h>
#include <SQLiteCpp/Statement.h>
#include <benchmark/benchmark.h>

namespace tarvo::bench {
namespace {

using namespace st;

constexpr int receivingsInMonth = 1000;
constexpr int linesPerReceiving = 2;
constexpr int receivingsInAll = 100'000;

const Date monthStart{2024, 3, 1};
const Date monthEnd{2024, 3, 31};

/// `count` receivings of `lines` lines each, the receiving `i` dated `dayOf(i)`, from three
/// suppliers, of four goods, in two currencies.
void storeReceivings(test::Station& station, int count, int lines, const std::function<Date(int i)>& dayOf)
{
    Transaction tx(station.ws.db());
    for (const char* code : {"S1", "S2", "S3"})
        tx.insert(Row(sup).set(sup.supno, code).set(sup.supname, QString("廠商") + code));
    for (const char* code : {"A", "B", "C", "D"})
        tx.insert(Row(goods)
                      .set(goods.goodno, code)
                      .set(goods.goodname, QString("貨品") + code)
                      .set(goods.unit, "PCS"));
    for (int i = 0; i < count; ++i) {
        const Date day = dayOf(i);
        const QString tradeno = QString("R%1").arg(i + 1, 9, 10, QChar('0'));
        const QString supno = QString("S%1").arg(i % 3 + 1);
        tx.insert(Row(inp)
                      .set(inp.tradeno, tradeno)
                      .set(inp.supno, supno)
                      .set(inp.tradedate, day)
                      .set(inp.invono, QString("INV-%1").arg(i))
                      .set(inp.curtype, i % 2 ? "USD" : "JPY")
                      .set(inp.tax, Decimal(5)));
        for (int line = 1; line <= lines; ++line)
            tx.insert(Row(ipitem)
                          .set(ipitem.tradeno, tradeno)
                          .set(ipitem.line_no, Decimal(line))
                          .set(ipitem.supno, supno)
                          .set(ipitem.tradedate, day)
                          .set(ipitem.goodno, QString(QChar('A' + (i + line) % 4)))
                          .set(ipitem.sgateno, QString("SG%1").arg(i % 40))
                          .set(ipitem.tradeqty, Decimal(line))
                          .set(ipitem.saleprice, 12.5_dec));
    }
    tx.commit();
}

/// Receivings spread over the months before and after March 2024, and `receivingsInMonth` in it.
void storeReceivings(test::Station& station, int count)
{
    const int others = count - receivingsInMonth;
    storeReceivings(station, count, linesPerReceiving, [&](int i) {
        if (i < receivingsInMonth)
            return monthStart + i % 31;
        // The others fall on days from four years before the month to four years after it.
        const int spread = (i - receivingsInMonth) * 8 * 365 / std::max(others, 1) - 4 * 365;
        return spread < 0 ? monthStart + (spread - 1) : monthEnd + (spread + 1);
    });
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
BENCHMARK(receivingReport)->Unit(benchmark::kMillisecond)->Iterations(9)->Repetitions(runs);

/// The receiving report's columns, each a plain field, with no groups, sums or totals.
constexpr auto plainList = R"j({
  "paper": "A4 landscape", "title": "期間進貨資料明細表",
  "columns": [
    {"heading": "進貨單號", "value": "tradeno", "width": 22},
    {"heading": "貨品代號", "value": "goodno", "width": 24},
    {"heading": "品名", "value": "goodname", "width": 40},
    {"heading": "小提單號", "value": "sgateno", "width": 20},
    {"heading": "數量", "value": "tradeqty", "width": 17, "mask": "quantity"},
    {"heading": "單位", "value": "unit", "width": 8},
    {"heading": "單價", "value": "saleprice", "width": 17, "mask": "price"},
    {"heading": "稅額", "value": "tax", "width": 15, "mask": "9,999,999,999"}]})j";

} // namespace

YearsReceivings::YearsReceivings()
{
    storeReceivings(installation_, yearsLines / linesPerYearsReceiving, linesPerYearsReceiving, [](int i) {
        return Date{2024, 1, 1} + i % 366;
    });
    writeFile(installation_.filePath("rpt/rpplain.json"), plainList);
    lines_ = select();
    if (lines_.count() != yearsLines)
        throw Error("the year's lines were not all selected");
}

Rows YearsReceivings::select()
{
    const reports::ReceivingSelection year{.fromSupplier = "S1",
                                           .toSupplier = "S3",
                                           .fromGoods = "A",
                                           .toGoods = "D",
                                           .from = Date{2024, 1, 1},
                                           .to = Date{2024, 12, 31}};
    return reports::receivingLines(installation_.ws.db(), year);
}

Report YearsReceivings::report(const QString& layout, Rows rows) const
{
    return {.layout = layout,
            .rows = std::move(rows),
            .values = {{"lcBsupno", QString("S1")},
                       {"lcEsupno", QString("S3")},
                       {"lcBtrano", QString("A")},
                       {"lcEtrano", QString("D")},
                       {"lcBdayno", Date{2024, 1, 1}},
                       {"lcEdayno", Date{2024, 12, 31}},
                       {"lnOpkey1", Decimal(1)},
                       {"lcCurtype", QString()},
                       {"lcSgateno", QString(20, u' ')}}};
}

namespace {

/// Every page of the print-out, as printing it lays each out.
void layEveryPage(const paper::Printout& printout)
{
    for (const paper::Page& page : printout.pages)
        benchmark::DoNotOptimize(page.texts.size());
}

} // namespace

double YearsReceivings::seconds(const QString& layout)
{
    // The print-out takes the report's rows over, as the print screen hands them.
    Report laidOut = report(layout, lines_);
    return elapsed([&] { layEveryPage(layOut(installation_.ws, std::move(laidOut))); });
}

double YearsReceivings::selectedAndLaidOut(const QString& layout)
{
    return elapsed([&] { layEveryPage(layOut(installation_.ws, report(layout, select()))); });
}

double YearsReceivings::bareSeconds()
{
    int count = 0;
    const double took = elapsed([&] {
        SQLite::Statement query(
            installation_.ws.db().connection().sqlite(),
            "SELECT ipitem.*, sup.supname, goods.goodname, goods.unit, inp.tax, inp.invdate, inp.invono, "
            "inp.curtype FROM ipitem LEFT JOIN sup ON sup.supno = ipitem.supno "
            "LEFT JOIN goods ON goods.goodno = ipitem.goodno LEFT JOIN inp ON inp.tradeno = "
            "ipitem.tradeno "
            "WHERE ipitem.supno BETWEEN 'S1' AND 'S3' AND ipitem.goodno BETWEEN 'A' AND 'D' "
            "AND ipitem.tradedate BETWEEN '2024-01-01' AND '2024-12-31' "
            "ORDER BY ipitem.tradedate, ipitem.tradeno");
        while (query.executeStep()) {
            ++count;
            for (int column = 0; column < query.getColumnCount(); ++column)
                benchmark::DoNotOptimize(query.getColumn(column).getText());
        }
    });
    if (count != yearsLines)
        throw Error("bare SQLite did not read the year's lines");
    return took;
}

namespace {

/// The grouped report, and the plain list of the same rows.
void yearsReceivingReport(benchmark::State& state)
{
    YearsReceivings year;
    timeInTurn(
        state, [&] { return year.seconds("rpdayi"); }, [&] { return year.seconds("rpplain"); });
    state.counters["us_per_line"] = state.counters["measured_ms"] * 1000 / yearsLines;
    state.counters["us_per_plain_row"] = state.counters["baseline_ms"] * 1000 / yearsLines;
}
BENCHMARK(yearsReceivingReport)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(runs);

/// The grouped report from its selection to its pages, and bare SQLite reading the same rows.
void yearsReportAgainstBare(benchmark::State& state)
{
    YearsReceivings year;
    timeInTurn(
        state, [&] { return year.selectedAndLaidOut("rpdayi"); }, [&] { return year.bareSeconds(); });
    state.counters["us_per_line"] = state.counters["measured_ms"] * 1000 / yearsLines;
    state.counters["us_per_bare_row"] = state.counters["baseline_ms"] * 1000 / yearsLines;
}
BENCHMARK(yearsReportAgainstBare)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(runs);

const bool bounded =
    addBound(medianRatio("a month's receiving report, among 100,000 receivings over alone",
                         "receivingReport/iterations:9/repeats:5", 1.5)) &&
    addBound(medianRatio("the year's receiving report by receiving, a line / a plain list's row, 125,000",
                         "yearsReceivingReport/iterations:1/repeats:5", 3)) &&
    addBound(printedRatio("the year's receiving report, selected and laid out / bare SQLite reading its rows",
                          "yearsReportAgainstBare/iterations:1/repeats:5"));

} // namespace
} // namespace tarvo::bench
