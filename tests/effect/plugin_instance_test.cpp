// Creating instances: one creation lock for concurrent first requests, constructions one after the other,
// and running out of memory at every allocation of a construction (nothing leaks, the lock is released).
// This program replaces the global allocator (CountingAllocator), so it counts and fails allocations on request.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <new>
#include <thread>

#include "NewPluginInstance.h"
#include "CountingAllocator.h"

namespace {

bool CreationLockIsFree()
{
    bool free = false;
    std::thread([&] {
        free = PluginCreationLock().TryEnter();
        if (free)
            PluginCreationLock().Leave();
    }).join();
    return free;
}

// Runs first: the two threads make the module's first requests.
TEST(NewPluginInstance, ConcurrentFirstRequestsShareOneLockAndConstructInTurn)
{
    IPlugTestWrapper::sConstructionDelayMs = 20;
    std::atomic<int> ready{0};
    Qim* instances[2] = {};
    auto create = [&](int i) {
        ++ready;
        while (ready < 2) {
        }
        instances[i] = NewPluginInstance();
    };
    std::thread a(create, 0);
    std::thread b(create, 1);
    a.join();
    b.join();
    IPlugTestWrapper::sConstructionDelayMs = 0;

    ASSERT_NE(instances[0], nullptr);
    ASSERT_NE(instances[1], nullptr);
    EXPECT_NE(instances[0], instances[1]);
    EXPECT_EQ(IPlugTestWrapper::sMaxConstructing, 1);
    EXPECT_TRUE(CreationLockIsFree()); // both creations released it
    delete instances[0];
    delete instances[1];
}

TEST(NewPluginInstance, WaitsWhileTheCreationLockIsHeld)
{
    std::atomic<bool> done{false};
    Qim* instance = nullptr;
    PluginCreationLock().Enter();
    std::thread creator([&] {
        instance = NewPluginInstance();
        done = true;
    });
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_FALSE(done);
    PluginCreationLock().Leave();
    creator.join();
    EXPECT_TRUE(done);
    delete instance;
}

TEST(NewPluginInstance, OutOfMemoryAtAnyStepLeaksNothingAndFreesTheLock)
{
    long failAt = 0;
    for (;; ++failAt) {
        const long before = countingallocator::Live();
        Qim* instance = nullptr;
        bool threw = false;
        {
            const countingallocator::FailAfter failing(failAt);
            try {
                instance = NewPluginInstance();
            } catch (const std::bad_alloc&) {
                threw = true;
            }
        }
        if (!threw) {
            ASSERT_NE(instance, nullptr);
            delete instance;
            EXPECT_EQ(countingallocator::Live(), before);
            break;
        }
        EXPECT_EQ(instance, nullptr);
        EXPECT_EQ(countingallocator::Live(), before) << "allocation " << failAt;
        EXPECT_TRUE(CreationLockIsFree()) << "allocation " << failAt;
    }
    EXPECT_GE(failAt, 3); // the object, the parameter records, the presets, ...
}

} // namespace
