// The channel counts and sample sizes a host may process Qim.vst3 in, for tests run once in each.
#pragma once

#include "pluginterfaces/vst/ivstaudioprocessor.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace qimtest {

struct Format {
    Steinberg::int32 channels;
    Steinberg::int32 sampleSize; // kSample32 or kSample64
};

inline void PrintTo(const Format& format, std::ostream* os)
{
    *os << format.channels << " channel(s), " << (format.sampleSize == Steinberg::Vst::kSample32 ? 32 : 64) << " bit";
}

// Test names such as "Mono32" and "Stereo64".
inline std::string FormatName(const ::testing::TestParamInfo<Format>& info)
{
    return std::string(info.param.channels == 1 ? "Mono" : "Stereo") +
           (info.param.sampleSize == Steinberg::Vst::kSample32 ? "32" : "64");
}

// Mono and stereo, each in 32 and 64 bits.
inline auto EveryFormat()
{
    using Steinberg::Vst::kSample32;
    using Steinberg::Vst::kSample64;
    return ::testing::Values(Format{1, kSample32}, Format{2, kSample32}, Format{1, kSample64}, Format{2, kSample64});
}

} // namespace qimtest
