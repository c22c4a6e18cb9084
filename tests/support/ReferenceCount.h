// Reference counts as a host can see them, for tests that check who holds what.
#pragma once

#include "pluginterfaces/base/funknown.h"

namespace qimtest {

// The object's current reference count, as its own addRef and release report it; leaves the count as it was.
inline Steinberg::uint32 ReferencesOf(Steinberg::FUnknown* object)
{
    object->addRef();
    return object->release();
}

} // namespace qimtest
