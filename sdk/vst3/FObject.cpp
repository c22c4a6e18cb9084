#include "FObject.h"

namespace Steinberg {

uint32 PLUGIN_API FObject::addRef()
{
    return static_cast<uint32>(refCount.fetch_add(1, std::memory_order_relaxed) + 1);
}

uint32 PLUGIN_API FObject::release()
{
    // acq_rel: the deleting thread must see every write made before the other threads' releases.
    const int32 left = refCount.fetch_sub(1, std::memory_order_acq_rel) - 1;
    if (left == 0) {
        delete this;
    }
    return static_cast<uint32>(left);
}

tresult PLUGIN_API FObject::queryInterface(const TUID queriedIid, void** obj)
{
    if (obj == nullptr) {
        return kInvalidArgument;
    }
    if (queriedIid != nullptr && FUnknownPrivate::iidEqual(queriedIid, FUnknown::iid)) {
        addRef();
        *obj = static_cast<FUnknown*>(this);
        return kResultOk;
    }
    *obj = nullptr;
    return kNoInterface;
}

} // namespace Steinberg
