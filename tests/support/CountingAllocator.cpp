// Replaces the program's operator new and delete with counting ones that can be made to fail.
#include "CountingAllocator.h"

#include <atomic>
#include <cstdlib>
#include <new>

namespace {

// The operators below all end in allocate() or deallocate(), which use malloc and free and keep
// the live count. The two guard classes only set the failure state that allocate() reads: one for
// the whole program, one for the current thread. Their destructors reset it without restoring an
// earlier value, so guards of one kind must not be nested.
std::atomic<bool> failing{false};
std::atomic<long> live{0};
thread_local long allocationsUntilFailure = -1; // -1: this thread's allocations never run out

void* allocate(std::size_t size) noexcept
{
    // With FailAfter(2) the counter goes 2, 1, 0, and the third request is refused, as are later
    // ones until the guard ends.
    if (failing.load() || allocationsUntilFailure == 0) {
        return nullptr;
    }
    if (allocationsUntilFailure > 0) {
        --allocationsUntilFailure;
    }
    // malloc(0) may return null, which would pass for a failure.
    void* memory = std::malloc(size == 0 ? 1 : size);
    if (memory != nullptr) {
        ++live;
    }
    return memory;
}

void deallocate(void* memory) noexcept
{
    if (memory != nullptr) {
        --live;
        std::free(memory);
    }
}

} // namespace

namespace countingallocator {

long Live()
{
    return live.load();
}

OutOfMemory::OutOfMemory()
{
    failing = true;
}

OutOfMemory::~OutOfMemory()
{
    failing = false;
}

FailAfter::FailAfter(long allocations)
{
    allocationsUntilFailure = allocations;
}

FailAfter::~FailAfter()
{
    allocationsUntilFailure = -1;
}

} // namespace countingallocator

void* operator new(std::size_t size)
{
    if (void* memory = allocate(size)) {
        return memory;
    }
    throw std::bad_alloc();
}
void* operator new[](std::size_t size)
{
    return operator new(size);
}
void* operator new(std::size_t size, const std::nothrow_t&) noexcept
{
    return allocate(size);
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept
{
    return allocate(size);
}
void operator delete(void* memory) noexcept
{
    deallocate(memory);
}
void operator delete[](void* memory) noexcept
{
    deallocate(memory);
}
void operator delete(void* memory, std::size_t) noexcept
{
    deallocate(memory);
}
void operator delete[](void* memory, std::size_t) noexcept
{
    deallocate(memory);
}
