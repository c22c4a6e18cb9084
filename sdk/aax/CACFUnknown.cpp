/*
 * Keeps two atomic counts: references per object, whose fall to zero deletes it, and living
 * objects per module, which constructor and destructor keep in step.
 */
#include "CACFUnknown.h"

namespace {

std::atomic<int32_t> liveObjects{0};

} // namespace

CACFUnknown::CACFUnknown()
{
    liveObjects.fetch_add(1, std::memory_order_relaxed);
}

CACFUnknown::~CACFUnknown()
{
    liveObjects.fetch_sub(1, std::memory_order_relaxed);
}

uint32_t CACFUnknown::InternalAddRef()
{
    return mRefCount.fetch_add(1, std::memory_order_relaxed) + 1;
}

uint32_t CACFUnknown::InternalRelease()
{
    const uint32_t left = mRefCount.fetch_sub(1, std::memory_order_acq_rel) - 1;
    if (left == 0)
        delete this;
    // Taken from the local, since the object may be gone by now.
    return left;
}

int32_t CACFUnknown::LiveObjects()
{
    return liveObjects.load(std::memory_order_relaxed);
}
