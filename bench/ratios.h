#pragma once

#include <benchmark/benchmark.h>

#include <QElapsedTimer>

#include <algorithm>
#include <functional>
#include <limits>
#include <string>
#include <vector>

namespace tarvo::bench {

/// What a benchmark run gave: each of its counters by "name:counter".
using Figures = std::function<double(const std::string& name)>;

/// A figure that must stay within a bound, checked after all benchmarks have run. One whose bound
/// is infinite is only printed.
struct Bound {
    std::string what;
    std::function<double(const Figures& figure)> measure;
    double atMost;
    std::string unit = "×";
};

/// Bounds are added while the program starts, by the files that run the benchmarks.
std::vector<Bound>& bounds();

inline bool addBound(Bound bound)
{
    bounds().push_back(std::move(bound));
    return true;
}

/// The seconds that `work` takes.
inline double elapsed(const std::function<void()>& work)
{
    QElapsedTimer timer;
    timer.start();
    work();
    return timer.nsecsElapsed() / 1e9;
}

inline double median(std::vector<double> times)
{
    std::ranges::sort(times);
    return times[times.size() / 2];
}

/// The runs of a benchmark whose ratio is bounded; the bound takes the median of their ratios, so that
/// one run disturbed by other work on the machine does not decide it.
inline constexpr int runs = 5;

/// Times several steps on the two sides in turn: a round takes each side through every step, the
/// first side going second in every other round, so that whatever else the machine is doing weighs
/// on both alike. Each side returns the seconds of each step, in the order of `steps`; a step's medians and
/// ratio are kept as the counters
/// "<step>_measured_ms", "<step>_baseline_ms" and "<step>_ratio" (without "<step>_" for a step of no
/// name), so that a step that grows does not hide behind the others.
inline void timeStepsInTurn(benchmark::State& state, const std::vector<std::string>& steps,
                            const std::function<std::vector<double>()>& measured,
                            const std::function<std::vector<double>()>& baseline)
{
    std::vector<std::vector<double>> measuredTimes(steps.size()), baselineTimes(steps.size());
    const auto keep = [&](std::vector<std::vector<double>>& times, const std::vector<double>& seconds) {
        if (seconds.size() != steps.size())
            throw std::logic_error("a side timed another number of steps");
        for (std::size_t step = 0; step < steps.size(); ++step)
            times[step].push_back(seconds[step]);
    };
    bool isMeasuredFirst = true;
    for (auto _ : state) {
        if (isMeasuredFirst)
            keep(measuredTimes, measured());
        keep(baselineTimes, baseline());
        if (!isMeasuredFirst)
            keep(measuredTimes, measured());
        isMeasuredFirst = !isMeasuredFirst;
    }
    for (std::size_t step = 0; step < steps.size(); ++step) {
        const double measuredTime = median(measuredTimes[step]), baselineTime = median(baselineTimes[step]);
        const std::string prefix = steps[step].empty() ? "" : steps[step] + "_";
        state.counters[prefix + "measured_ms"] = measuredTime * 1000;
        state.counters[prefix + "baseline_ms"] = baselineTime * 1000;
        state.counters[prefix + "ratio"] = measuredTime / baselineTime;
    }
}

/// Times the two sides of a ratio in turn, as one step of no name: each side returns the seconds
/// that it took; their medians are kept, in milliseconds, as the counters "measured_ms" and
/// "baseline_ms", and the one over the other as "ratio".
inline void timeInTurn(benchmark::State& state, const std::function<double()>& measured,
                       const std::function<double()>& baseline)
{
    timeStepsInTurn(
        state, {""}, [&] { return std::vector{measured()}; }, [&] { return std::vector{baseline()}; });
}

/// The median over `runs` runs of a benchmark's counter `ratio`; `benchmark` is named as the library
/// names it, with its iterations and repetitions.
inline Bound medianRatio(std::string what, std::string benchmark, double atMost, std::string ratio = "ratio")
{
    return {std::move(what), [=](const Figures& figure) { return figure(benchmark + "_median:" + ratio); },
            atMost};
}

/// The same, printed with the bounds but bound by nothing.
inline Bound printedRatio(std::string what, std::string benchmark, std::string ratio = "ratio")
{
    return medianRatio(std::move(what), std::move(benchmark), std::numeric_limits<double>::infinity(),
                       std::move(ratio));
}

} // namespace tarvo::bench

namespace tarvo::bench {

/// A counter of one benchmark.
inline Bound counterBound(std::string what, std::string benchmark, std::string counter, double atMost,
                          std::string unit)
{
    return {std::move(what), [=](const Figures& figure) { return figure(benchmark + ':' + counter); }, atMost,
            std::move(unit)};
}

} // namespace tarvo::bench
