// The year's receiving report, 125,000 lines, previewed and exported: the memory that each takes
// above what the process held just before must not grow with the year, nor its time a line.

#include "framework/output/page_view.h"
#include "platform/values/files.h"
#include "ratios.h"
#include "support/process_memory.h"
#include "years_receivings.h"

#include <QFile>
#include <benchmark/benchmark.h>

#include <malloc.h>

namespace tarvo::bench {
namespace {

constexpr auto caption = "期間進貨資料明細表";

/// The most memory that the process held while `work` ran, above what it held as it began.
double peakGrowth(const std::function<void()>& work)
{
    test::resetPeakMemory();
    malloc_trim(0); // Memory freed before is given back, so that the work cannot hide in it.
    const double before = test::statusMegabytes("VmRSS");
    work();
    return test::statusMegabytes("VmHWM") - before;
}

YearsReceivings& year()
{
    static YearsReceivings once;
    return once;
}

/// Runs `work` on the year's lines as they are read anew, keeping the medians of its peaks and
/// of its time a line.
void measure(benchmark::State& state, const std::function<void(Report)>& work)
{
    std::vector<double> peaks, times;
    year();
    for (auto _ : state) {
        double seconds = 0;
        peaks.push_back(
            peakGrowth([&] { seconds = elapsed([&] { work(year().report("rpdayi", year().select())); }); }));
        times.push_back(seconds);
    }
    state.counters["peak_MB"] = median(peaks);
    state.counters["us_per_line"] = median(times) * 1e6 / yearsLines;
}

/// Selected alone, for what the rows themselves take of the two below.
void yearsSelection(benchmark::State& state)
{
    measure(state, [](const Report& report) { benchmark::DoNotOptimize(report.rows.count()); });
}
BENCHMARK(yearsSelection)->Unit(benchmark::kMillisecond)->Iterations(3);

/// Selected, laid out, and shown at its first and its last page. The print-out keeps the selected
/// rows and where each page begins; what it holds beside the rows is told apart.
void yearsPreview(benchmark::State& state)
{
    std::vector<double> besideRows;
    measure(state, [&](Report report) {
        const double selected = test::statusMegabytes("VmRSS");
        PageView view(layOut(year().installation().ws, std::move(report), caption));
        view.resize(800, 600);
        QImage screen(view.size(), QImage::Format_RGB32);
        for (const int page : {0, view.pageCount() - 1}) {
            view.turnTo(page);
            view.viewport()->render(&screen);
        }
        state.counters["pages"] = view.pageCount();
        besideRows.push_back(test::statusMegabytes("VmHWM") - selected);
    });
    state.counters["beside_rows_MB"] = median(besideRows);
}
BENCHMARK(yearsPreview)->Unit(benchmark::kMillisecond)->Iterations(3);

/// Selected and written to a workbook by the program that the export template makes.
void yearsExport(benchmark::State& state)
{
    test::Installation& folder = year().installation();
    writeFile(folder.filePath("prg/ex_pdayi.js"), readFile(folder.filePath("prg/stdrptexport.js")));
    measure(state, [&](const Report& report) {
        xReport2(folder.ws, {OutputMode::Export, {}, "ex_pdayi", caption}, report);
        if (QFileInfo(folder.desktop.requests.last()).size() < yearsLines * 10)
            state.SkipWithError("the workbook does not hold the year's lines");
    });
}
BENCHMARK(yearsExport)->Unit(benchmark::kMillisecond)->Iterations(3);

[[maybe_unused]] const bool bounded =
    addBound(counterBound("the year's report previewed, memory above its start", "yearsPreview/iterations:3",
                          "peak_MB", 300, " MB")) &&
    addBound(counterBound("the year's report previewed, memory beside its selected rows",
                          "yearsPreview/iterations:3", "beside_rows_MB", 48, " MB")) &&
    addBound(counterBound("the year's report previewed, a line", "yearsPreview/iterations:3", "us_per_line",
                          42, " µs")) &&
    addBound(counterBound("the year's report exported, memory above its start", "yearsExport/iterations:3",
                          "peak_MB", 150, " MB")) &&
    addBound(counterBound("the year's report exported, a line", "yearsExport/iterations:3", "us_per_line",
                          132, " µs"));

} // namespace
} // namespace tarvo::bench
