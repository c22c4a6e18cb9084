// The built Qim.vst3 for a fuzz target: loaded once, the way a host loads it; a failed property stops the run.
#pragma once

#include "FuzzCheck.h"
#include "QimParamIds.h"

#include "vst3host/PluginInstance.h"
#include "vst3host/Vst3Module.h"

#include <memory>
#include <string>

#ifndef QIM_VST3_BUNDLE
#error "QIM_VST3_BUNDLE must name the built bundle"
#endif

namespace qimfuzz {

using namespace qimtest;

inline vst3host::Vst3Module& Module()
{
    static const std::unique_ptr<vst3host::Vst3Module> module = [] {
        std::string error;
        auto loaded = vst3host::Vst3Module::load(QIM_VST3_BUNDLE, error);
        if (loaded == nullptr)
            Stop("cannot load " QIM_VST3_BUNDLE, error);
        return loaded;
    }();
    return *module;
}

// A new, initialised instance.
inline std::unique_ptr<vst3host::PluginInstance> CreateQim()
{
    std::string error;
    auto instance = vst3host::PluginInstance::create(Module().factory(), error);
    if (instance == nullptr)
        Stop("no instance", error);
    return instance;
}

} // namespace qimfuzz
