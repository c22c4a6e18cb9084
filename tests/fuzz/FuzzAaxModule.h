// The built Qim.aaxplugin for a fuzz target: loaded and described once, the way an AAX host does it; instances
// created and initialised through the host sequence; the chunk read and checked.
#pragma once

#include "FuzzCheck.h"
#include "QimAaxIds.h"
#include "StateValues.h"

#include "aaxhost/AaxModule.h"
#include "aaxhost/HostCollection.h"
#include "aaxhost/Instance.h"

#include <array>
#include <cmath>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#ifndef QIM_AAX_BUNDLE
#error "QIM_AAX_BUNDLE must name the built bundle"
#endif

namespace qimfuzz {

using namespace qimtest;

inline constexpr int kValues = 3;
// Range and default of each value, in state order.
inline constexpr double kRanges[kValues][3] = {{20.0, 20000.0, 1000.0}, {0.0, 100.0, 50.0}, {0.0, 1.0, 0.0}};

using Values = std::array<double, kValues>;

inline const aaxhost::EffectRecord& Effect()
{
    static aaxhost::HostCollection collection;
    static const std::unique_ptr<aaxhost::AaxModule> module = [] {
        std::string error;
        auto loaded = aaxhost::AaxModule::load(QIM_AAX_BUNDLE, error);
        if (loaded == nullptr)
            Stop("cannot load " QIM_AAX_BUNDLE, error);
        return loaded;
    }();
    static const aaxhost::EffectRecord* effect = [] {
        std::string error;
        const aaxhost::EffectRecord* described = module->describe(collection, kQimEffectID, error);
        if (described == nullptr)
            Stop("no effect", error);
        return described;
    }();
    return *effect;
}

// A new instance of component 0 (mono) or 1 (stereo), initialised at a rate.
inline std::unique_ptr<aaxhost::Instance> CreateQimAax(size_t component = 1, float sampleRate = 44100.0f)
{
    std::string error;
    auto instance = aaxhost::Instance::create(Effect(), component, error);
    if (instance == nullptr)
        Stop("no instance", error);
    QIM_FUZZ_CHECK(instance->initialize(sampleRate) == AAX_SUCCESS);
    return instance;
}

// The chunk an instance gives now: 24 bytes of finite values inside their ranges, as the size call promised.
inline std::vector<std::uint8_t> CheckedChunk(aaxhost::Instance& instance)
{
    std::uint32_t size = 0;
    QIM_FUZZ_CHECK(instance.effect()->GetChunkSize(kQimChunkID, &size) == AAX_SUCCESS);
    QIM_FUZZ_CHECK(size == 24);
    std::vector<std::uint8_t> chunk;
    QIM_FUZZ_CHECK(instance.saveChunk(chunk) == AAX_SUCCESS);
    QIM_FUZZ_CHECK(chunk.size() == 24);
    for (int v = 0; v < kValues; ++v) {
        const double value = StateValueAt(chunk.data() + 8 * v);
        QIM_FUZZ_CHECK(std::isfinite(value));
        QIM_FUZZ_CHECK(value >= kRanges[v][0] && value <= kRanges[v][1]);
    }
    return chunk;
}

inline Values ChunkValues(const std::vector<std::uint8_t>& chunk)
{
    Values values{};
    for (int v = 0; v < kValues; ++v)
        values[static_cast<size_t>(v)] = StateValueAt(chunk.data() + 8 * v);
    return values;
}

} // namespace qimfuzz
