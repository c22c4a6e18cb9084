// Cost per stereo frame of MultiFilter::ProcessStereoBlock at rest, during a glide and long after one,
// against references measured in the same run: the plain algorithm (recomputing the coefficients on every
// stepped sample), a constant-coefficient direct form I loop with the same arithmetic (the floor), the latter
// once with its history in registers and once as an object stepped frame by frame ("Floor/Object": the history
// makes a round trip through memory on every frame), and, for the glides, a state-variable filter whose cutoff
// (and Q) the same smoothers move and which recomputes its coefficients on every sample: what a glide costs in a
// filter built to be retuned per sample. The library call each of the two needs per frame of a glide is
// measured alone too (sincos of the biquad's w0, tan of the state-variable filter's argument): the part of a
// glide's cost that neither can go below.
#include "MultiFilter.h"
#include "support/LiteralFilter.h"
#include "support/StereoBlock.h"
#include "support/SummaryMain.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <map>
#include <string>

namespace {

constexpr int kFrames = 256;       // one block
constexpr int kBlocksPerGlide = 8; // a new target every 2048 frames keeps a glide moving

// Fixed coefficients with the filter's products, sums and flush (the plain section), as an object stepped frame
// by frame.
class FloorFilter {
public:
    explicit FloorFilter(const MultiFilterBase& from)
        : mB0(from.B0()), mB1(from.B1()), mB2(from.B2()), mA1(from.A1()), mA2(from.A2())
    {
    }

    void ProcessStereoSample(double& left, double& right)
    {
        const double xL = left;
        const double xR = right;
        left = literal::Section(xL, mB0, mB1, mB2, mA1, mA2, mLeft);
        right = literal::Section(xR, mB0, mB1, mB2, mA1, mA2, mRight);
    }

private:
    double mB0, mB1, mB2, mA1, mA2;
    literal::History mLeft;
    literal::History mRight;
};

// A trapezoidal state-variable low-pass whose cutoff and Q glide through the filter's smoothers. Every frame
// steps the cutoff and recomputes g = tan(pi fc / fs) and the three gains; 1 / Q is recomputed whenever Q moved.
class SvfReference {
public:
    SvfReference()
    {
        for (ParamSmoother* smoother : {&mCutoffSmoother, &mQSmoother}) {
            smoother->SetTime(20.0);
        }
        mCutoffSmoother.Init(mCutoff);
        mQSmoother.Init(mQ);
    }

    void SetSampleRate(double sampleRate)
    {
        mSampleRate = sampleRate;
        mCutoffSmoother.SetSampleRate(sampleRate);
        mQSmoother.SetSampleRate(sampleRate);
    }
    void SetCutoff(double cutoffHz) { mCutoffTarget = cutoffHz; }
    void SetQ(double q) { mQTarget = q; }

    void ProcessStereoBlock(const double* inL, const double* inR, double* outL, double* outR, int nFrames)
    {
        const double* in[2] = {inL, inR};
        double* out[2] = {outL, outR};
        double ic1[2] = {mIc1[0], mIc1[1]};
        double ic2[2] = {mIc2[0], mIc2[1]};
        for (int i = 0; i < nFrames; ++i) {
            mCutoff = mCutoffTarget;
            mCutoffSmoother.Step(mCutoff);
            if (mQ != mQTarget) {
                mQ = mQTarget;
                mQSmoother.Step(mQ);
                mK = 1.0 / mQ;
            }
            const double g = std::tan((mCutoff * 3.141592653589793) / mSampleRate);
            const double a1 = 1.0 / (1.0 + g * (g + mK));
            const double a2 = g * a1;
            const double a3 = g * a2;
            for (int c = 0; c < 2; ++c) {
                const double v3 = in[c][i] - ic2[c];
                const double v1 = a1 * ic1[c] + a2 * v3;
                const double v2 = ic2[c] + a2 * ic1[c] + a3 * v3;
                ic1[c] = 2.0 * v1 - ic1[c];
                ic2[c] = 2.0 * v2 - ic2[c];
                out[c][i] = v2;
            }
        }
        for (int c = 0; c < 2; ++c) {
            mIc1[c] = ic1[c];
            mIc2[c] = ic2[c];
        }
    }

private:
    double mSampleRate = 44100.0;
    double mCutoffTarget = 1000.0;
    double mQTarget = 2.75;
    double mCutoff = 1000.0;
    double mQ = 2.75;
    double mK = 1.0 / 2.75;
    double mIc1[2] = {0.0, 0.0};
    double mIc2[2] = {0.0, 0.0};
    ParamSmoother mCutoffSmoother;
    ParamSmoother mQSmoother;
};

using Block = StereoBlock<std::array<double, kFrames>>;

// The cutoff of a glide as the filters see it: a new target every kBlocksPerGlide blocks, one step per frame.
class GlidingCutoff {
public:
    GlidingCutoff()
    {
        mSmoother.SetTime(20.0);
        mSmoother.SetSampleRate(44100.0);
        mSmoother.Init(1000.0);
    }

    // Moves on to the next block.
    void NextBlock()
    {
        if (mBlock++ % kBlocksPerGlide == 0) {
            mTarget = (mBlock / kBlocksPerGlide) % 2 != 0 ? 15000.0 : 500.0;
        }
    }

    double Step()
    {
        double cutoff = mTarget;
        mSmoother.Step(cutoff);
        return cutoff;
    }

private:
    ParamSmoother mSmoother;
    double mTarget = 1000.0;
    int mBlock = 0;
};

// The library call of each glide frame, alone, on the gliding cutoff.
template <bool biquad>
void LibraryCall(benchmark::State& state)
{
    GlidingCutoff cutoff;
    for (auto _ : state) {
        cutoff.NextBlock();
        for (int i = 0; i < kFrames; ++i) {
            const double fc = cutoff.Step();
            if constexpr (biquad) {
                double sn = 0.0, cs = 0.0;
                SinCos((fc * 6.283185307179586) / 44100.0, sn, cs);
                benchmark::DoNotOptimize(sn);
                benchmark::DoNotOptimize(cs);
            } else {
                double g = std::tan((fc * 3.141592653589793) / 44100.0);
                benchmark::DoNotOptimize(g);
            }
        }
    }
    state.SetItemsProcessed(state.iterations() * kFrames);
}

// The block loop of the plug-in, kept out of line, so that the filter is reached through a reference as the
// plug-in reaches its member.
template <typename Filter>
[[gnu::noinline]] void ProcessBlock(Filter& filter, Block& b)
{
    FilterBlock(filter, b);
    b.KeepOutput();
}

template <typename Filter>
void Prepare(Filter& filter)
{
    filter.SetSampleRate(44100.0);
}

template <typename Filter>
void Rest(benchmark::State& state)
{
    Filter filter;
    Prepare(filter);
    Block b;
    for (auto _ : state) {
        ProcessBlock(filter, b);
    }
    state.SetItemsProcessed(state.iterations() * kFrames);
}

// The cutoff glides; with `withQ`, Q glides too, so that no term of the calculation can be kept.
template <typename Filter, bool withQ>
void Glide(benchmark::State& state)
{
    Filter filter;
    Prepare(filter);
    Block b;
    int block = 0;
    for (auto _ : state) {
        if (block++ % kBlocksPerGlide == 0) {
            const bool up = (block / kBlocksPerGlide) % 2 != 0;
            filter.SetCutoff(up ? 15000.0 : 500.0);
            if constexpr (withQ) {
                filter.SetQ(up ? 4.0 : 1.0);
            }
        }
        ProcessBlock(filter, b);
    }
    state.SetItemsProcessed(state.iterations() * kFrames);
}

template <typename Filter>
void Settled(benchmark::State& state)
{
    Filter filter;
    Prepare(filter);
    filter.SetCutoff(5000.0);
    filter.SetQ(1.0);
    Block b;
    for (int i = 0; i < 400; ++i) { // 100,000 frames: far past the end of both glides
        ProcessBlock(filter, b);
    }
    for (auto _ : state) {
        ProcessBlock(filter, b);
    }
    state.SetItemsProcessed(state.iterations() * kFrames);
}

// The floor: the constant-coefficient loop with its history in locals.
void Floor(benchmark::State& state)
{
    MultiFilter source;
    source.SetSampleRate(44100.0);
    const double b0 = source.B0(), b1 = source.B1(), b2 = source.B2(), a1 = source.A1(), a2 = source.A2();
    literal::History left, right;
    Block b;
    for (auto _ : state) {
        for (int i = 0; i < kFrames; ++i) {
            const double xL = b.inL[i];
            const double xR = b.inR[i];
            b.outL[i] = literal::Section(xL, b0, b1, b2, a1, a2, left);
            b.outR[i] = literal::Section(xR, b0, b1, b2, a1, a2, right);
        }
        b.KeepOutput();
    }
    state.SetItemsProcessed(state.iterations() * kFrames);
}

// The same section as an object stepped per frame through the plug-in's loop.
void FloorObject(benchmark::State& state)
{
    MultiFilter source;
    source.SetSampleRate(44100.0);
    FloorFilter filter(source);
    Block b;
    for (auto _ : state) {
        ProcessBlock(filter, b);
    }
    state.SetItemsProcessed(state.iterations() * kFrames);
}

using Literal = literal::LiteralFilter;

BENCHMARK(Floor);
BENCHMARK(FloorObject)->Name("Floor/Object");
BENCHMARK(Rest<MultiFilter>)->Name("Rest/MultiFilter");
BENCHMARK(Rest<Literal>)->Name("Rest/Literal");
BENCHMARK(Glide<MultiFilter, false>)->Name("Glide/MultiFilter");
BENCHMARK(Glide<Literal, false>)->Name("Glide/Literal");
BENCHMARK(Glide<SvfReference, false>)->Name("Glide/Svf");
BENCHMARK(Glide<MultiFilter, true>)->Name("GlideBoth/MultiFilter");
BENCHMARK(Glide<Literal, true>)->Name("GlideBoth/Literal");
BENCHMARK(Glide<SvfReference, true>)->Name("GlideBoth/Svf");
BENCHMARK(LibraryCall<true>)->Name("Call/sincos");
BENCHMARK(LibraryCall<false>)->Name("Call/tan");
BENCHMARK(Settled<MultiFilter>)->Name("Settled/MultiFilter");
BENCHMARK(Settled<Literal>)->Name("Settled/Literal");

// Keeps the fastest time per frame of each benchmark (over repetitions) for the summary.
class SummaryReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override
    {
        for (const Run& run : runs) {
            if (run.run_type != Run::RT_Iteration || run.iterations == 0) {
                continue;
            }
            const double nsPerFrame = run.GetAdjustedRealTime() / kFrames; // time unit: ns
            const std::string name = run.run_name.function_name;
            const auto it = mNsPerFrame.find(name);
            mNsPerFrame[name] = it == mNsPerFrame.end() ? nsPerFrame : std::min(it->second, nsPerFrame);
        }
        ConsoleReporter::ReportRuns(runs);
    }

    void PrintSummary() const
    {
        const double floor = Get("Floor");
        const double floorObject = Get("Floor/Object");
        const double literalSettled = Get("Settled/Literal");
        if (floor <= 0.0 || floorObject <= 0.0 || literalSettled <= 0.0) {
            return;
        }
        std::printf("\nns per stereo frame: floor %.2f, floor as object %.2f\n", floor, floorObject);
        for (const char* scenario : {"Rest", "Glide", "GlideBoth", "Settled"}) {
            const double ours = Get(std::string(scenario) + "/MultiFilter");
            const double plain = Get(std::string(scenario) + "/Literal");
            if (ours <= 0.0 || plain <= 0.0) {
                continue;
            }
            std::printf("%-9s %6.2f ns  %s/floor = %.2fx  %s/floor-object = %.2fx  %s/literal = %.3fx\n", scenario,
                        ours, scenario, ours / floor, scenario, ours / floorObject, scenario, ours / plain);
        }
        std::printf("literal-settled/Settled = %.1fx\n", literalSettled / Get("Settled/MultiFilter"));
        for (const char* scenario : {"Glide", "GlideBoth"}) {
            const double ours = Get(std::string(scenario) + "/MultiFilter");
            const double svf = Get(std::string(scenario) + "/Svf");
            if (ours > 0.0 && svf > 0.0) {
                std::printf("%-9s svf %6.2f ns  %s/svf = %.2fx\n", scenario, svf, scenario, ours / svf);
            }
        }
        const double sincos = Get("Call/sincos");
        const double tan = Get("Call/tan");
        if (sincos > 0.0 && tan > 0.0) {
            std::printf("calls alone: sincos %.2f ns, tan %.2f ns, sincos/tan = %.2fx\n", sincos, tan, sincos / tan);
        }
    }

private:
    double Get(const std::string& name) const
    {
        const auto it = mNsPerFrame.find(name);
        return it == mNsPerFrame.end() ? 0.0 : it->second;
    }

    std::map<std::string, double> mNsPerFrame;
};

} // namespace

int main(int argc, char** argv)
{
    return RunWithSummary<SummaryReporter>(argc, argv);
}
