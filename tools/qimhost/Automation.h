#pragma once
// Parameter values and ramps from the command line, turned into each block's parameter changes.

#include "CommandLine.h"

#include "vst3host/ParameterChanges.h"
#include "vst3host/PluginInstance.h"

#include <cstdint>
#include <string>
#include <vector>

namespace qimhost {

/// The command line's parameter options, resolved against an instance's parameters.
class Automation {
public:
    /// Finds each parameter and converts plain values to normalised ones; false and `error` for a
    /// parameter the instance does not have.
    bool resolve(const std::vector<ParameterOption>& options, vst3host::PluginInstance& instance, std::string& error);

    /// Adds the points of the block of `frames` frames at `frame` in a file of `totalFrames`: fixed
    /// values in the first block, ramp points at the block's first and last frame. The controller is
    /// told the same values, as hosts keep it in line with the automation they send.
    void fill(vst3host::ParameterChanges& changes, Steinberg::Vst::IEditController* controller, std::int64_t frame,
              std::int64_t frames, std::int64_t totalFrames) const;

private:
    struct Entry {
        Steinberg::Vst::ParamID id;
        Steinberg::Vst::ParamValue from;
        Steinberg::Vst::ParamValue to;
        bool ramp;
    };
    std::vector<Entry> entries_;
};

} // namespace qimhost
