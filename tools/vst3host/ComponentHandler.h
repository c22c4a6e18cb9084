#pragma once
// The host's side of parameter edits made in the plug-in (its editor, its own automation writes).

#include "HostObject.h"

#include "pluginterfaces/vst/ivsteditcontroller.h"

#include <mutex>
#include <vector>

namespace vst3host {

/// One call the plug-in made on the component handler.
struct EditEvent {
    enum class Kind { kBegin, kPerform, kEnd, kRestart };
    Kind kind;
    Steinberg::Vst::ParamID id = 0;        // begin, perform, end
    Steinberg::Vst::ParamValue value = 0;  // perform: the normalised value
    Steinberg::int32 flags = 0;            // restart: the restart flags
    bool operator==(const EditEvent&) const = default;
};

/// IComponentHandler that records every call, in order, from any thread, and answers ok.
class ComponentHandler : public HostObject<Steinberg::Vst::IComponentHandler> {
public:
    Steinberg::tresult PLUGIN_API beginEdit(Steinberg::Vst::ParamID id) override;
    Steinberg::tresult PLUGIN_API performEdit(Steinberg::Vst::ParamID id, Steinberg::Vst::ParamValue valueNormalized) override;
    Steinberg::tresult PLUGIN_API endEdit(Steinberg::Vst::ParamID id) override;
    Steinberg::tresult PLUGIN_API restartComponent(Steinberg::int32 flags) override;

    /// The calls recorded so far.
    std::vector<EditEvent> events() const;
    /// Forgets the recorded calls.
    void clear();

private:
    void record(const EditEvent& event);

    mutable std::mutex mutex_;
    std::vector<EditEvent> events_;
};

} // namespace vst3host
