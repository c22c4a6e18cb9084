// The module handle the framework holds (the editor finds its resources through it), checked on a module
// built from the VST 3 module's own entry points, loaded as hosts load it.
#include <gtest/gtest.h>

#if defined(_WIN32)
#include <windows.h>
#else
#include <dlfcn.h>
#endif

#ifndef QIM_PROBE_MODULE
#error "QIM_PROBE_MODULE must name the probe module"
#endif

namespace {

using ProbeFunction = void* (*)();
using EntryFunction = bool (*)();

#if defined(_WIN32)

TEST(Vst3ModuleHandle, TheFrameworkHoldsTheHandleOnceLoadedEvenWithoutInitDll)
{
    HMODULE module = LoadLibraryA(QIM_PROBE_MODULE);
    ASSERT_NE(module, nullptr) << "cannot load " << QIM_PROBE_MODULE;
    auto probe = reinterpret_cast<ProbeFunction>(reinterpret_cast<void*>(GetProcAddress(module, "ProbeModuleHandle")));
    auto initDll = reinterpret_cast<EntryFunction>(reinterpret_cast<void*>(GetProcAddress(module, "InitDll")));
    ASSERT_NE(probe, nullptr);
    ASSERT_NE(initDll, nullptr);
    EXPECT_EQ(probe(), static_cast<void*>(module));
    // InitDll hands over the same handle.
    EXPECT_TRUE(initDll());
    EXPECT_EQ(probe(), static_cast<void*>(module));
    FreeLibrary(module);
}

#else

TEST(Vst3ModuleHandle, ModuleEntryHandsTheSharedObjectsHandleOver)
{
    void* module = dlopen(QIM_PROBE_MODULE, RTLD_NOW | RTLD_LOCAL);
    ASSERT_NE(module, nullptr) << dlerror();
    auto probe = reinterpret_cast<ProbeFunction>(dlsym(module, "ProbeModuleHandle"));
    auto moduleEntry = reinterpret_cast<bool (*)(void*)>(dlsym(module, "ModuleEntry"));
    ASSERT_NE(probe, nullptr);
    ASSERT_NE(moduleEntry, nullptr);
    // Only the host's loader holds the handle of a shared object, and it hands it over in ModuleEntry.
    EXPECT_EQ(probe(), nullptr);
    EXPECT_TRUE(moduleEntry(module));
    EXPECT_EQ(probe(), module);
    dlclose(module);
}

#endif

} // namespace
