/*
 * Runs the benchmarks, then checks the bounds that other files added during static initialization.
 * Recorder prints the usual table while collecting counters and errors; main gives each bound a
 * look-up into those figures and prints the result. The exit code is 1 when a benchmark reported
 * an error or a bound was exceeded.
 */
#include "ratios.h"
#include "support/off_screen.h"

#include <QString>

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <map>

namespace tarvo::bench {

std::vector<Bound>& bounds()
{
    // Built on the first call, so initializers in other files can add bounds in whatever order
    // they run.
    static std::vector<Bound> all;
    return all;
}

namespace {

/// Shows the usual table, and keeps each benchmark's counters and the failures.
class Recorder : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            const std::string name = run.benchmark_name();
            if (run.error_occurred)
                failures.push_back(name + ": " + run.error_message);
            // Aggregates arrive as runs too, giving keys such as
            // listExport/iterations:3/repeats:5_median:ratio, the form medianRatio asks for.
            for (const auto& [counter, value] : run.counters)
                figures[name + ':' + counter] = value;
        }
    }

    std::map<std::string, double> figures;
    std::vector<std::string> failures;
};

} // namespace
} // namespace tarvo::bench

int main(int argc, char** argv)
{
    using namespace tarvo::bench;
    benchmark::Initialize(&argc, argv);
    const tarvo::test::OffScreenApplication application;
    Recorder recorder;
    benchmark::RunSpecifiedBenchmarks(&recorder);

    // A benchmark that failed has no figures, so its bounds would pass unseen.
    int failed = int(recorder.failures.size());
    for (const std::string& failure : recorder.failures)
        std::printf("FAILED %s\n", failure.c_str());
    std::printf("\n%-60s %10s %10s\n", "bound", "measured", "at most");
    for (const Bound& bound : bounds()) {
        bool isMissing = false;
        const double figure = bound.measure([&](const std::string& name) {
            const auto found = recorder.figures.find(name);
            // Stays true after one miss, so a bound over several figures is skipped whole; the 1.0
            // merely avoids dereferencing the end iterator.
            isMissing |= found == recorder.figures.end();
            return isMissing ? 1.0 : found->second;
        });
        if (isMissing)
            continue; // Its benchmarks were filtered out.
        // An infinite bound holds for every number, but a NaN figure compares false and counts as
        // exceeded.
        const bool holds = figure <= bound.atMost;
        failed += !holds;
        const std::string atMost = std::isinf(bound.atMost)
                                       ? std::string("(none)")
                                       : QString::number(bound.atMost, 'f', 2).toStdString() + bound.unit;
        std::printf("%-60s %9.2f%s %10s %s\n", bound.what.c_str(), figure, bound.unit.c_str(), atMost.c_str(),
                    holds ? "" : "  EXCEEDED");
    }
    benchmark::Shutdown();
    return failed == 0 ? 0 : 1;
}
