#pragma once
// Base of the objects a host hands to a plug-in (streams, queues, host context, component handler).

#include "pluginterfaces/base/funknown.h"

#include <atomic>

namespace vst3host {

/// Implements FUnknown for a host object with one interface. The host owns the object; the count only
/// records the references the plug-in holds, so a test can check that the plug-in gives back what it took.
template <class Interface>
class HostObject : public Interface {
public:
    HostObject() = default;
    HostObject(const HostObject&) = delete;
    HostObject& operator=(const HostObject&) = delete;
    virtual ~HostObject() = default;

    Steinberg::tresult PLUGIN_API queryInterface(const Steinberg::TUID requested, void** obj) override
    {
        if (obj == nullptr)
            return Steinberg::kInvalidArgument;
        if (Steinberg::FUnknownPrivate::iidEqual(requested, Steinberg::FUnknown::iid) ||
            Steinberg::FUnknownPrivate::iidEqual(requested, Interface::iid)) {
            addRef();
            *obj = static_cast<Interface*>(this);
            return Steinberg::kResultOk;
        }
        *obj = nullptr;
        return Steinberg::kNoInterface;
    }
    Steinberg::uint32 PLUGIN_API addRef() override { return ++references_; }
    Steinberg::uint32 PLUGIN_API release() override { return --references_; }

    /// References the plug-in currently holds (0 once it has released all it took).
    Steinberg::uint32 pluginReferences() const { return references_; }

private:
    std::atomic<Steinberg::uint32> references_{0};
};

} // namespace vst3host
