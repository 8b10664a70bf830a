/*
 * Runs the registered benchmarks under an off-screen application; an unrecognized argument ends it
 * early with exit code 1.
 */
#include "support/off_screen.h"

#include <benchmark/benchmark.h>

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    const tarvo::test::OffScreenApplication application;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
