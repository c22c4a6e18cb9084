#pragma once

#include <cstddef>

// Where a module has no resource section of its own (a shared object), the build turns the module's resource
// list into this table and links it into each module. The lookup reads it; it is constant data, in place
// before any code of the module runs.
struct ModuleResourceEntry {
    const char* type;
    int id;
    const unsigned char* data;
    size_t size;
};

struct ModuleResourceTable {
    const ModuleResourceEntry* entries;
    size_t count;
};

// Defined by the generated table that the module links.
extern const ModuleResourceTable gModuleResourceTable;
