#pragma once

#include <functional>
#include <string>
#include <vector>

namespace tarvo::bench {

/// What a benchmark run gave: its real time in seconds by its name, and each of its counters by
/// "name:counter".
using Figures = std::function<double(const std::string& name)>;

/// A figure that must stay within a bound, checked after all benchmarks have run.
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

/// The real time of `measured` over that of `baseline`.
inline Bound timeRatio(std::string what, std::string measured, std::string baseline, double atMost)
{
    return {std::move(what), [=](const Figures& figure) { return figure(measured) / figure(baseline); },
            atMost};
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
