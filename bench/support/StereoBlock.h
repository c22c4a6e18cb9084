// One block of stereo audio for the benchmarks, and the bare filter loop over it.
#pragma once

#include <benchmark/benchmark.h>

#include <cstddef>
#include <cstdint>

// The input and output channels of one block; the input is reproducible noise in [-1, 1). Channel is a
// fixed-size array (default constructor) or a vector sized at construction.
template <typename Channel>
struct StereoBlock {
    Channel inL{}, inR{}, outL{}, outR{};

    StereoBlock() { FillInput(); }
    explicit StereoBlock(std::size_t frames) : inL(frames), inR(frames), outL(frames), outR(frames) { FillInput(); }

    int Frames() const { return static_cast<int>(inL.size()); }

    // Keeps the compiler from dropping a block's output as unused.
    void KeepOutput()
    {
        benchmark::DoNotOptimize(outL.data());
        benchmark::DoNotOptimize(outR.data());
        benchmark::ClobberMemory();
    }

private:
    void FillInput()
    {
        std::uint32_t s = 1;
        for (int i = 0; i < Frames(); ++i) {
            s = s * 1664525u + 1013904223u;
            inL[i] = static_cast<double>(s >> 8) / 8388608.0 - 1.0;
            s = s * 1664525u + 1013904223u;
            inR[i] = static_cast<double>(s >> 8) / 8388608.0 - 1.0;
        }
    }
};

// The bare filter loop, as the plug-in runs it: the filter's block entry where it has one, else frame by frame
// with both inputs of a frame read, the frame filtered and both outputs written.
template <typename Filter, typename Channel>
inline void FilterBlock(Filter& filter, StereoBlock<Channel>& b)
{
    const int frames = b.Frames();
    if constexpr (requires { filter.ProcessStereoBlock(b.inL.data(), b.inR.data(), b.outL.data(), b.outR.data(), frames); }) {
        filter.ProcessStereoBlock(b.inL.data(), b.inR.data(), b.outL.data(), b.outR.data(), frames);
    } else {
        for (int i = 0; i < frames; ++i) {
            double l = b.inL[i];
            double r = b.inR[i];
            filter.ProcessStereoSample(l, r);
            b.outL[i] = l;
            b.outR[i] = r;
        }
    }
}
