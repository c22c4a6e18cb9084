// The test program as the module that carries the editor's resources: on Windows its own resources (the
// resource script is compiled into it), elsewhere the resource table linked into it.
#pragma once

#if defined(_WIN32)
#include <windows.h>
#endif

#include "ModuleHandle.h"

namespace qimtest {

inline void* ProgramModule()
{
#if defined(_WIN32)
    return GetModuleHandleW(nullptr);
#else
    // The table needs no handle of its own, only one that is set.
    static int self;
    return &self;
#endif
}

// Makes plug-in instances built in this program find their resources, as the module entry does for a
// loaded module.
inline void UseProgramModule()
{
    SetPluginModuleHandle(ProgramModule());
}

} // namespace qimtest
