// The module's load and unload entry points, as VST 3 hosts call them on each platform.
#include "ModuleHandle.h"

#include "pluginterfaces/base/fplatform.h"

#if SMTG_OS_WINDOWS
#include <windows.h>
#endif

namespace {

// The module's own handle: recorded by DllMain on Windows, handed in by ModuleEntry on Linux.
void* moduleHandle = nullptr;

} // namespace

extern "C" {

// Called by hosts after loading the module: gives the framework the module handle.
SMTG_EXPORT_SYMBOL bool InitDll()
{
    SetPluginModuleHandle(moduleHandle);
    return true;
}

// Called by hosts before unloading the module; everything stays as it is.
SMTG_EXPORT_SYMBOL bool ExitDll()
{
    return true;
}

#if SMTG_OS_WINDOWS

BOOL WINAPI DllMain(HINSTANCE instance, DWORD reason, LPVOID /*reserved*/)
{
    if (reason == DLL_PROCESS_ATTACH) {
        moduleHandle = instance;
        // Hosts need not call InitDll, and the editor finds its resources through the handle. The hand-over
        // is an atomic store, which is safe under the loader lock.
        SetPluginModuleHandle(instance);
    }
    return TRUE;
}

#else

// The Linux host entry points: InitDll and ExitDll with the shared object's handle.
SMTG_EXPORT_SYMBOL bool ModuleEntry(void* sharedLibraryHandle)
{
    moduleHandle = sharedLibraryHandle;
    return InitDll();
}

SMTG_EXPORT_SYMBOL bool ModuleExit()
{
    return ExitDll();
}

#endif

} // extern "C"
