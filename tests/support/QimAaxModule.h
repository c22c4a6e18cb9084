// The built Qim.aaxplugin for tests: loaded once per test program the way an AAX host loads it, described
// into a recording collection, and instances created and initialised through the host sequence.
#pragma once

#include "QimAaxIds.h"
#include "StateValues.h"

#include "aaxhost/AaxModule.h"
#include "aaxhost/HostCollection.h"
#include "aaxhost/Instance.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#ifndef QIM_AAX_BUNDLE
#error "QIM_AAX_BUNDLE must name the built bundle"
#endif

namespace qimtest {

enum Component : size_t { kMono = 0, kStereo = 1 };

// The module, loaded on first use and unloaded when the program ends; null (and a failure) if it will not load.
inline aaxhost::AaxModule* QimAaxModule()
{
    static std::string error;
    static const std::unique_ptr<aaxhost::AaxModule> module = aaxhost::AaxModule::load(QIM_AAX_BUNDLE, error);
    EXPECT_NE(module, nullptr) << error;
    return module.get();
}

// The effect as registration describes it, kept for the program's life.
inline const aaxhost::EffectRecord* QimEffect()
{
    static aaxhost::HostCollection collection;
    static std::string error;
    static const aaxhost::EffectRecord* effect =
        QimAaxModule() != nullptr ? QimAaxModule()->describe(collection, kQimEffectID, error) : nullptr;
    EXPECT_NE(effect, nullptr) << error;
    return effect;
}

// A new instance of a component, initialised at a sample rate, or null with a failure.
inline std::unique_ptr<aaxhost::Instance> StartQimAax(Component component = kStereo, float sampleRate = 44100.0f)
{
    const aaxhost::EffectRecord* effect = QimEffect();
    if (effect == nullptr)
        return nullptr;
    std::string error;
    auto instance = aaxhost::Instance::create(*effect, component, error);
    EXPECT_NE(instance, nullptr) << error;
    if (instance == nullptr)
        return nullptr;
    EXPECT_EQ(instance->initialize(sampleRate), AAX_SUCCESS);
    return instance;
}

// The three plain values as the state block holds them.
inline std::vector<std::uint8_t> StateBlock(double cutoff, double resonance, double type)
{
    std::vector<std::uint8_t> bytes;
    for (const double value : {cutoff, resonance, type})
        AppendStateValue(bytes, value);
    return bytes;
}

// The plain values an instance's chunk holds (as many as it has).
inline std::vector<double> ChunkValues(aaxhost::Instance& instance)
{
    std::vector<std::uint8_t> bytes;
    EXPECT_EQ(instance.saveChunk(bytes), AAX_SUCCESS);
    std::vector<double> values;
    for (size_t at = 0; at + 8 <= bytes.size(); at += 8)
        values.push_back(StateValueAt(bytes.data() + at));
    return values;
}

} // namespace qimtest
