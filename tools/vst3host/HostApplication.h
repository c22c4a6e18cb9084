#pragma once
// The host context handed to a plug-in's initialize.

#include "HostObject.h"

#include "pluginterfaces/vst/ivsthostapplication.h"

#include <string>

namespace vst3host {

/// IHostApplication: names the host; creates no host classes (messages and attribute lists are for
/// plug-ins split into two components, which this host does not connect).
class HostApplication : public HostObject<Steinberg::Vst::IHostApplication> {
public:
    explicit HostApplication(std::string name = "vst3host");

    Steinberg::tresult PLUGIN_API getName(Steinberg::Vst::String128 name) override;
    Steinberg::tresult PLUGIN_API createInstance(Steinberg::TUID cid, Steinberg::TUID iid, void** obj) override;

private:
    std::string name_;
};

} // namespace vst3host
