#pragma once

// A lock that the thread holding it may take again; each take is matched by one release.
// Windows: a KERNEL32 critical section; elsewhere std::recursive_mutex. Hold it through LockScope.
#if !defined(_WIN32)
#include <mutex>
#endif

class RecursiveLock {
public:
    RecursiveLock();
    ~RecursiveLock();
    RecursiveLock(const RecursiveLock&) = delete;
    RecursiveLock& operator=(const RecursiveLock&) = delete;

    void Enter();
    void Leave();
    // Takes the lock only if that needs no waiting.
    bool TryEnter();

private:
#if defined(_WIN32)
    // Storage for the CRITICAL_SECTION, kept opaque so that includers do not see <windows.h>.
    alignas(void*) unsigned char mSection[48];
#else
    std::recursive_mutex mMutex;
#endif
};

// Holds a RecursiveLock for the lifetime of the scope, so it is released on every path.
class LockScope {
public:
    explicit LockScope(RecursiveLock& lock) : mLock(lock) { mLock.Enter(); }
    ~LockScope() { mLock.Leave(); }
    LockScope(const LockScope&) = delete;
    LockScope& operator=(const LockScope&) = delete;

private:
    RecursiveLock& mLock;
};
