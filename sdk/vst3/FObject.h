// Base class of the kit's reference-counted objects.
#pragma once

#include "pluginterfaces/base/funknown.h"

#include <atomic>

namespace Steinberg {

// An object owned through FUnknown reference counting: the count starts at 1 (the creator's reference), is
// changed atomically, and the release that brings it to 0 deletes the object.
class FObject : public FUnknown {
public:
    FObject() = default;
    FObject(const FObject&) = delete;
    FObject& operator=(const FObject&) = delete;
    virtual ~FObject() = default;

    uint32 PLUGIN_API addRef() override;
    uint32 PLUGIN_API release() override;
    // Answers FUnknown only; derived classes add their interfaces and fall back on this.
    tresult PLUGIN_API queryInterface(const TUID queriedIid, void** obj) override;

    // The current count, for diagnostics and tests.
    int32 getRefCount() const { return refCount.load(std::memory_order_relaxed); }

private:
    std::atomic<int32> refCount{1};
};

} // namespace Steinberg

// For a class deriving from FObject and from further interfaces: routes the interfaces' reference counting to
// the FObject base so that the object has one count.
#define REFCOUNT_METHODS(BaseClass)                                                                    \
    ::Steinberg::uint32 PLUGIN_API addRef() override { return BaseClass::addRef(); }                    \
    ::Steinberg::uint32 PLUGIN_API release() override { return BaseClass::release(); }
