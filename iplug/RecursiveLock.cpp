/*
 * Maps the lock onto a critical section on Windows and onto std::recursive_mutex elsewhere. On
 * Windows the constructor builds the section inside the class's byte storage, where the other
 * methods reach it through Section.
 */
#include "RecursiveLock.h"

#if defined(_WIN32)
#define WIN32_LEAN_AND_MEAN
#include <windows.h>

#include <new>

namespace {
CRITICAL_SECTION* Section(unsigned char* storage)
{
    return std::launder(reinterpret_cast<CRITICAL_SECTION*>(storage));
}
} // namespace

RecursiveLock::RecursiveLock()
{
    // The header sizes the storage without seeing the real type, so the fit is checked here.
    static_assert(sizeof(CRITICAL_SECTION) <= sizeof(mSection), "critical section storage too small");
    static_assert(alignof(CRITICAL_SECTION) <= alignof(void*), "critical section storage misaligned");
    InitializeCriticalSection(new (mSection) CRITICAL_SECTION);
}

RecursiveLock::~RecursiveLock()
{
    DeleteCriticalSection(Section(mSection));
}

void RecursiveLock::Enter()
{
    EnterCriticalSection(Section(mSection));
}

void RecursiveLock::Leave()
{
    LeaveCriticalSection(Section(mSection));
}

// Also succeeds when the calling thread already holds the lock, and then needs its own Leave.
bool RecursiveLock::TryEnter()
{
    return TryEnterCriticalSection(Section(mSection)) != FALSE;
}

#else

RecursiveLock::RecursiveLock() = default;
RecursiveLock::~RecursiveLock() = default;

void RecursiveLock::Enter()
{
    mMutex.lock();
}

void RecursiveLock::Leave()
{
    mMutex.unlock();
}

bool RecursiveLock::TryEnter()
{
    return mMutex.try_lock();
}

#endif
