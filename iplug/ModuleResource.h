#pragma once

#include <cstddef>

// The framework's resource lookup: the bytes a plug-in module carries under (type, numeric ID). On Windows
// these are the module's own resources (language 1033); elsewhere the build links the same files into the
// shared object as a table. The bytes belong to the module and stay valid while it is loaded.
struct ModuleResource {
    const void* data = nullptr;
    size_t size = 0;
};

// The resource (type, id) of the module with handle `module`; empty when the module has none by that name
// or the handle is null.
ModuleResource FindModuleResource(void* module, const char* type, int id);
