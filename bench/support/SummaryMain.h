// The main of a benchmark program that prints a summary after its runs.
#pragma once

#include <benchmark/benchmark.h>

// Runs the benchmarks the command line selects through a Reporter, then has it print its summary; 1 for an
// argument the library does not know.
template <typename Reporter>
int RunWithSummary(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 1;
    }
    Reporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.PrintSummary();
    benchmark::Shutdown();
    return 0;
}
