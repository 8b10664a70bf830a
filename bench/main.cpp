#include "ratios.h"
#include "support/off_screen.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>

namespace tarvo::bench {

std::vector<Bound>& bounds()
{
    static std::vector<Bound> all;
    return all;
}

namespace {

/// Shows the usual table, and keeps each benchmark's counters.
class Recorder : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            const std::string name = run.benchmark_name();
            for (const auto& [counter, value] : run.counters)
                figures[name + ':' + counter] = value;
        }
    }

    std::map<std::string, double> figures;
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

    int failed = 0;
    std::printf("\n%-60s %10s %10s\n", "bound", "measured", "at most");
    for (const Bound& bound : bounds()) {
        bool isMissing = false;
        const double figure = bound.measure([&](const std::string& name) {
            const auto found = recorder.figures.find(name);
            isMissing |= found == recorder.figures.end();
            return isMissing ? 1.0 : found->second;
        });
        if (isMissing)
            continue; // Its benchmarks were filtered out.
        const bool holds = figure <= bound.atMost;
        failed += !holds;
        std::printf("%-60s %9.2f%s %9.2f%s %s\n", bound.what.c_str(), figure, bound.unit.c_str(),
                    bound.atMost, bound.unit.c_str(), holds ? "" : "  EXCEEDED");
    }
    benchmark::Shutdown();
    return failed == 0 ? 0 : 1;
}
