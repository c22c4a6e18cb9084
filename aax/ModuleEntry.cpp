// The module's load entry: records the module's handle, through which the editor finds its resources.
#include "ModuleHandle.h"

#if defined(_WIN32)

#include <windows.h>

BOOL WINAPI DllMain(HINSTANCE instance, DWORD reason, LPVOID /*reserved*/)
{
    // An atomic store: safe under the loader lock.
    if (reason == DLL_PROCESS_ATTACH)
        SetPluginModuleHandle(instance);
    return TRUE;
}

#else

#include <dlfcn.h>

namespace {

// The shared object's own handle, taken when the loader runs its initialisers (AAX exports no module
// entry that could hand it over).
__attribute__((constructor)) void RecordModuleHandle()
{
    Dl_info info{};
    if (dladdr(reinterpret_cast<void*>(&RecordModuleHandle), &info) == 0 || info.dli_fname == nullptr)
        return;
    // Already loaded, so this only looks the module up; the extra reference is given back at once and
    // the handle stays valid while the module is loaded.
    void* handle = dlopen(info.dli_fname, RTLD_NOW | RTLD_NOLOAD);
    if (handle != nullptr) {
        SetPluginModuleHandle(handle);
        dlclose(handle);
    }
}

} // namespace

#endif
