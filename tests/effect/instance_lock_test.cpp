// The instance lock around the plug-in's own handlers and the framework calls that change or read the
// parameters: another thread waits while it is held, and the holding thread may take it again.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <memory>
#include <thread>

#include "ByteChunk.h"
#include "Parameters.h"
#include "Qim.h"

namespace {

struct LockedCall {
    const char* name;
    std::function<void(Qim&)> call;
    // What the call changes first, seen from outside; checked while the call should still be waiting, so that a
    // call whose own hold is missing shows even when a later step of it takes the lock.
    std::function<bool(const Qim&)> untouched;
};

bool Untouched(const Qim&)
{
    return true;
}

// Runs call on another thread while this thread holds the instance lock: it must neither finish nor change
// anything until the lock is released, and then it must finish.
void ExpectWaitsForTheLock(Qim& plug, const LockedCall& c)
{
    SCOPED_TRACE(c.name);
    std::atomic<bool> started{false};
    std::atomic<bool> done{false};
    std::thread caller;
    {
        LockScope hold(plug.GetInstanceLock());
        caller = std::thread([&] {
            started = true;
            c.call(plug);
            done = true;
        });
        while (!started)
            std::this_thread::yield();
        // Long enough for an unlocked call of a few microseconds to finish; a waiting call never does.
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
        EXPECT_FALSE(done);
        EXPECT_TRUE(c.untouched(plug));
    }
    caller.join();
    EXPECT_TRUE(done);
}

TEST(InstanceLock, CallsWaitWhileAnotherThreadHoldsIt)
{
    ByteChunk state;
    for (double v : {440.0, 80.0, 1.0})
        state.PutDouble(v);
    const LockedCall cases[] = {
        {"Qim::ApplyParamChange", [](Qim& p) { p.ApplyParamChange(kCutoff); }, Untouched},
        {"Qim::Reset", [](Qim& p) { p.Reset(); }, Untouched},
        {"IPlugBase::SetParameterFromGUI", [](Qim& p) { p.SetParameterFromGUI(kResonance, 0.25); },
         [](const Qim& p) { return p.GetParam(kResonance)->Value() == 50.0; }},
        {"IPlugBase::SerializeParams",
         [](Qim& p) {
             ByteChunk chunk;
             p.SerializeParams(chunk);
         },
         Untouched},
        {"IPlugBase::UnserializeParams", [&state](Qim& p) { p.UnserializeParams(state, 0); },
         [](const Qim& p) { return p.GetParam(kCutoff)->Value() == 1000.0; }},
    };
    for (const LockedCall& c : cases) {
        std::unique_ptr<Qim> plug = std::make_unique<Qim>(IPlugInstanceInfo{});
        ExpectWaitsForTheLock(*plug, c);
    }
}

TEST(InstanceLock, TheHoldingThreadMayTakeItAgain)
{
    std::unique_ptr<Qim> plug = std::make_unique<Qim>(IPlugInstanceInfo{});
    {
        LockScope hold(plug->GetInstanceLock());
        // Three holds deep: this one, the editor call's and the change handler's.
        plug->SetParameterFromGUI(kType, 1.0);
        EXPECT_EQ(plug->Filter().Mode(), kLowPass);
    }
    // Every hold was released again.
    bool otherGotIt = false;
    std::thread([&] {
        otherGotIt = plug->GetInstanceLock().TryEnter();
        if (otherGotIt)
            plug->GetInstanceLock().Leave();
    }).join();
    EXPECT_TRUE(otherGotIt);
}

} // namespace
