// Watching a loaded module's allocations from the test program that loaded it.
#pragma once

// On Linux a module takes operator new from the process, so the test program's replacement (in
// ModuleAllocations.cpp) sees the module's allocations too: it counts them and can make them fail. A Windows
// module carries its own runtime, so there the replacement sees only the program's own.
#if !defined(_WIN32)
#define QIM_SEES_MODULE_ALLOCATIONS 1
#endif

namespace moduleallocations {

// Allocations made through operator new and not yet freed.
long Live();

// Makes every operator new fail while it lives.
class OutOfMemory {
public:
    OutOfMemory();
    ~OutOfMemory();
    OutOfMemory(const OutOfMemory&) = delete;
    OutOfMemory& operator=(const OutOfMemory&) = delete;
};

} // namespace moduleallocations
