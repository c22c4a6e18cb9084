#pragma once
// One parameter's automation points for a block, as the host hands them to process.

#include "HostObject.h"

#include "pluginterfaces/vst/ivstparameterchanges.h"

#include <utility>
#include <vector>

namespace vst3host {

/// IParamValueQueue: points kept in ascending sample-offset order; a second point at the same offset
/// replaces the first.
class ParamValueQueue : public HostObject<Steinberg::Vst::IParamValueQueue> {
public:
    explicit ParamValueQueue(Steinberg::Vst::ParamID id = 0);

    Steinberg::Vst::ParamID PLUGIN_API getParameterId() override { return id_; }
    Steinberg::int32 PLUGIN_API getPointCount() override;
    Steinberg::tresult PLUGIN_API getPoint(Steinberg::int32 index, Steinberg::int32& sampleOffset,
                                           Steinberg::Vst::ParamValue& value) override;
    Steinberg::tresult PLUGIN_API addPoint(Steinberg::int32 sampleOffset, Steinberg::Vst::ParamValue value,
                                           Steinberg::int32& index) override;

    /// Empties the queue and gives it to another parameter, keeping its storage.
    void reset(Steinberg::Vst::ParamID id);

private:
    Steinberg::Vst::ParamID id_;
    std::vector<std::pair<Steinberg::int32, Steinberg::Vst::ParamValue>> points_;
};

} // namespace vst3host
