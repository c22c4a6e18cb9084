// The built Qim.vst3 for tests: loaded once per test program the way a host loads it, and instances
// created and started through the host sequence.
#pragma once

#include "QimParamIds.h"

#include "vst3host/ParameterChanges.h"
#include "vst3host/PluginInstance.h"
#include "vst3host/Vst3Module.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>
#include <string>
#include <utility>

#ifndef QIM_VST3_BUNDLE
#error "QIM_VST3_BUNDLE must name the built bundle"
#endif

namespace qimtest {

// The module, loaded on first use and unloaded when the program ends; null (and a failure) if it will not load.
inline vst3host::Vst3Module* QimModule()
{
    static std::string error;
    static const std::unique_ptr<vst3host::Vst3Module> module = vst3host::Vst3Module::load(QIM_VST3_BUNDLE, error);
    EXPECT_NE(module, nullptr) << error;
    return module.get();
}

// A new, initialised instance (not yet set up for processing), or null with a failure.
inline std::unique_ptr<vst3host::PluginInstance> CreateQim()
{
    vst3host::Vst3Module* module = QimModule();
    if (module == nullptr)
        return nullptr;
    std::string error;
    auto instance = vst3host::PluginInstance::create(module->factory(), error);
    EXPECT_NE(instance, nullptr) << error;
    return instance;
}

// A new instance set up and started for processing, or null with a failure.
inline std::unique_ptr<vst3host::PluginInstance> StartQim(const vst3host::ProcessingSetup& setup)
{
    auto instance = CreateQim();
    if (instance == nullptr)
        return nullptr;
    std::string error;
    const Steinberg::tresult started = instance->start(setup, error);
    EXPECT_EQ(started, Steinberg::kResultOk) << error;
    return started == Steinberg::kResultOk ? std::move(instance) : nullptr;
}

// Hands the instance one parameter change in a flush (a process call without audio); the call's result.
inline Steinberg::tresult FlushChange(vst3host::PluginInstance& instance, Steinberg::Vst::ParamID id, double normalized)
{
    vst3host::ParameterChanges changes;
    changes.add(id, normalized);
    return instance.flush(&changes);
}

// Hands the instance several parameter changes in one flush; the call's result.
inline Steinberg::tresult FlushChanges(vst3host::PluginInstance& instance,
                                       std::initializer_list<std::pair<Steinberg::Vst::ParamID, double>> points)
{
    vst3host::ParameterChanges changes;
    for (const auto& [id, normalized] : points)
        changes.add(id, normalized);
    return instance.flush(&changes);
}

} // namespace qimtest
