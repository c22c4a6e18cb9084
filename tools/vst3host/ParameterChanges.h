#pragma once
// The set of parameter queues for one block.

#include "ParamValueQueue.h"

#include <memory>
#include <vector>

namespace vst3host {

/// IParameterChanges: one queue per parameter ID. Queues are reused across blocks, so a host that
/// clears and refills the changes each block allocates only while the set grows.
class ParameterChanges : public HostObject<Steinberg::Vst::IParameterChanges> {
public:
    ParameterChanges() = default;

    Steinberg::int32 PLUGIN_API getParameterCount() override { return used_; }
    Steinberg::Vst::IParamValueQueue* PLUGIN_API getParameterData(Steinberg::int32 index) override;
    Steinberg::Vst::IParamValueQueue* PLUGIN_API addParameterData(const Steinberg::Vst::ParamID& id,
                                                                   Steinberg::int32& index) override;

    /// Adds a point for a parameter (host side): its queue is created on first use.
    void add(Steinberg::Vst::ParamID id, Steinberg::Vst::ParamValue normalized, Steinberg::int32 sampleOffset = 0);
    /// Removes every queue, ready for the next block.
    void clear() { used_ = 0; }

private:
    std::vector<std::unique_ptr<ParamValueQueue>> queues_;
    Steinberg::int32 used_ = 0;
};

} // namespace vst3host
