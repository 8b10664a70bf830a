// A workstation's start alone, with copies that a killed backup left in the data folder and without.

#include "platform/tables/replacement.h"
#include "platform/values/files.h"
#include "ratios.h"
#include "schema/tables.h"
#include "support/installation.h"

#include <benchmark/benchmark.h>

namespace tarvo::bench {
namespace {

/// The start as the program makes it, up to the open databases.
double start(const QString& folder)
{
    return elapsed([&] {
        test::Station station(folder);
        station.ws.doWorkAlone();
        station.ws.openDatabases();
    });
}

void startAlone(benchmark::State& state)
{
    const QTemporaryDir folder;
    test::Station(folder.path()).store(Row{st::sup});
    const QString left = folder.filePath("data/ck.dbc.new");
    timeInTurn(
        state,
        [&] {
            writeFile(left, "cut short");
            return start(folder.path());
        },
        [&] { return start(folder.path()); });
    // What looking for left copies costs a start that has none.
    QStringList places;
    for (const char* name : {"st.dbc", "ip.dbc", "ck.dbc"})
        places += folder.filePath(QString("data/") + name);
    std::vector<double> listings;
    for (int n = 0; n < 50; ++n)
        listings.push_back(elapsed([&] { benchmark::DoNotOptimize(hasLeftCopies(places)); }));
    state.counters["listing_ms"] = median(listings) * 1000;
}
BENCHMARK(startAlone)->Unit(benchmark::kMillisecond)->Iterations(20)->Repetitions(runs);

const bool bounded =
    addBound(medianRatio("a start clearing left copies / one with none", "startAlone/iterations:20/repeats:5",
                         2.5)) &&
    addBound(counterBound("looking for left copies at a start", "startAlone/iterations:20/repeats:5_median",
                          "listing_ms", 1, "ms"));

} // namespace
} // namespace tarvo::bench
