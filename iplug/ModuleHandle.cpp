/*
 * Keeps one handle in an atomic; the release store pairs with the acquire load across threads.
 */
#include "ModuleHandle.h"

#include <atomic>

namespace {

std::atomic<void*> moduleHandle{nullptr};

} // namespace

void SetPluginModuleHandle(void* handle)
{
    moduleHandle.store(handle, std::memory_order_release);
}

void* GetPluginModuleHandle()
{
    return moduleHandle.load(std::memory_order_acquire);
}
