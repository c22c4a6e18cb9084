// A replacement for the test program's global operator new and delete that counts allocations and fails them
// on request. Link CountingAllocator.cpp into a test program to put it in place.
#pragma once

// On Linux a loaded module takes operator new from the process, so the replacement sees the module's
// allocations too: it counts them and can make them fail. A Windows module carries its own runtime, so there
// the replacement sees only the program's own.
#if !defined(_WIN32)
#define QIM_SEES_MODULE_ALLOCATIONS 1
#endif

namespace countingallocator {

// Allocations made through operator new and not yet freed.
long Live();

// Makes every operator new fail while it lives, on any thread.
class OutOfMemory {
public:
    OutOfMemory();
    ~OutOfMemory();
    OutOfMemory(const OutOfMemory&) = delete;
    OutOfMemory& operator=(const OutOfMemory&) = delete;
};

// While it lives, lets the creating thread make `allocations` more allocations and fails every one after them.
class FailAfter {
public:
    explicit FailAfter(long allocations);
    ~FailAfter();
    FailAfter(const FailAfter&) = delete;
    FailAfter& operator=(const FailAfter&) = delete;
};

} // namespace countingallocator
