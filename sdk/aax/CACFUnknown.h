#pragma once

#include <atomic>
#include <cstdint>

// Reference counting for the plug-in objects a host holds. An object starts with the one reference its
// creator hands to the host; the last release destroys it through its virtual destructor, whichever base
// the host held. The module counts its living objects, so that it can tell whether it may be unloaded.
class CACFUnknown {
public:
    CACFUnknown();
    virtual ~CACFUnknown();
    CACFUnknown(const CACFUnknown&) = delete;
    CACFUnknown& operator=(const CACFUnknown&) = delete;

    uint32_t InternalAddRef();
    // Destroys the object when the count reaches 0; the count left.
    uint32_t InternalRelease();

    // Objects of this module still alive.
    static int32_t LiveObjects();

private:
    std::atomic<uint32_t> mRefCount{1};
};
