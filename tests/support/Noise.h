// Deterministic noise in [-1, 1): the same seed gives the same samples on every platform.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace qimtest {

class NoiseSource {
public:
    explicit NoiseSource(std::uint32_t seed) : mState(seed) {}
    double Next()
    {
        mState = mState * 1664525u + 1013904223u;
        return static_cast<double>(mState >> 8) / 8388608.0 - 1.0;
    }

private:
    std::uint32_t mState;
};

inline std::vector<double> Noise(std::size_t frames, std::uint32_t seed)
{
    NoiseSource source(seed);
    std::vector<double> samples(frames);
    for (double& sample : samples)
        sample = source.Next();
    return samples;
}

} // namespace qimtest
