// Cost of Qim::ProcessBlock (on the test wrapper) per stereo frame for blocks of 64, 512 and 4096 frames,
// as a ratio against the bare filter loop over the same frames, measured in the same run.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "MultiFilter.h"
#include "Qim.h"
#include "support/StereoBlock.h"
#include "support/SummaryMain.h"

namespace {

constexpr int kBlockSizes[] = {64, 512, 4096};

using Buffers = StereoBlock<std::vector<double>>;

// The reference: the filter's block entry over the block, nothing else.
void Bare(benchmark::State& state)
{
    const int frames = static_cast<int>(state.range(0));
    MultiFilter filter;
    filter.SetSampleRate(44100.0);
    Buffers b(static_cast<size_t>(frames));
    for (auto _ : state) {
        FilterBlock(filter, b);
        b.KeepOutput();
    }
    state.SetItemsProcessed(state.iterations() * frames);
}

void ProcessBlock(benchmark::State& state)
{
    const int frames = static_cast<int>(state.range(0));
    auto plug = std::make_unique<Qim>(IPlugInstanceInfo{});
    plug->SetBlockSize(frames);
    plug->Reset();
    Buffers b(static_cast<size_t>(frames));
    double* ins[] = {b.inL.data(), b.inR.data()};
    double* outs[] = {b.outL.data(), b.outR.data()};
    IPlugBase* base = plug.get(); // called as the wrappers call it: through the base
    for (auto _ : state) {
        base->ProcessBlock(ins, outs, frames);
        b.KeepOutput();
    }
    state.SetItemsProcessed(state.iterations() * frames);
}

void Sizes(benchmark::internal::Benchmark* b)
{
    for (int frames : kBlockSizes)
        b->Arg(frames);
}

BENCHMARK(Bare)->Apply(Sizes);
BENCHMARK(ProcessBlock)->Apply(Sizes);

// Keeps the fastest time per frame of each benchmark and size (over repetitions) for the summary.
class SummaryReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override
    {
        for (const Run& run : runs) {
            if (run.run_type != Run::RT_Iteration || run.iterations == 0)
                continue;
            const std::string& name = run.run_name.function_name;
            const int frames = std::stoi(run.run_name.args);
            const double nsPerFrame = run.GetAdjustedRealTime() / frames; // time unit: ns
            const auto key = std::make_pair(name, frames);
            const auto it = mNsPerFrame.find(key);
            mNsPerFrame[key] = it == mNsPerFrame.end() ? nsPerFrame : std::min(it->second, nsPerFrame);
        }
        ConsoleReporter::ReportRuns(runs);
    }

    void PrintSummary() const
    {
        std::printf("\nns per stereo frame; Qim::ProcessBlock against the bare filter loop:\n");
        for (int frames : kBlockSizes) {
            const double bare = Get("Bare", frames);
            const double ours = Get("ProcessBlock", frames);
            if (bare <= 0.0 || ours <= 0.0)
                continue;
            std::printf("%5d frames   bare %.3f ns   ProcessBlock %.3f ns   ratio %.3fx\n", frames, bare, ours,
                        ours / bare);
        }
    }

private:
    double Get(const std::string& name, int frames) const
    {
        const auto it = mNsPerFrame.find({name, frames});
        return it == mNsPerFrame.end() ? 0.0 : it->second;
    }

    std::map<std::pair<std::string, int>, double> mNsPerFrame;
};

} // namespace

int main(int argc, char** argv)
{
    return RunWithSummary<SummaryReporter>(argc, argv);
}
