// A minimal host wrapper over IPlugBase for tests: it records what the plug-in tells the host.
#pragma once

#include <atomic>
#include <chrono>
#include <thread>
#include <vector>

#include "IPlugBase.h"

class IPlugTestWrapper : public IPlugBase {
public:
    static constexpr int kTestAPI = 0;

    struct HostNotice {
        enum Kind { kBegin, kValue, kEnd, kMenu } kind;
        int paramIdx;
        double normalizedValue;
    };

    IPlugTestWrapper(IPlugInstanceInfo, int nParams, const char* channelIOStr, int nPresets, const char* effectName,
                     const char* productName, const char* mfrName, int vendorVersion, int uniqueID, int mfrID,
                     int latency, bool plugDoesMidi, bool plugDoesChunks, bool plugIsInst, int plugScChans)
        : IPlugBase(nParams, channelIOStr, nPresets, effectName, productName, mfrName, vendorVersion, uniqueID, mfrID,
                    latency, plugDoesMidi, plugDoesChunks, plugIsInst, kTestAPI),
          mSideChainChannels(plugScChans)
    {
        // Lets a test see whether two constructions ever overlap.
        const int constructing = ++sConstructing;
        for (int seen = sMaxConstructing;
             seen < constructing && !sMaxConstructing.compare_exchange_weak(seen, constructing);) {
        }
        if (const int delayMs = sConstructionDelayMs; delayMs > 0)
            std::this_thread::sleep_for(std::chrono::milliseconds(delayMs));
        --sConstructing;
        SetInputChannelConnections(0, NInChannels(), true);
        SetOutputChannelConnections(0, NOutChannels(), true);
    }

    void BeginInformHostOfParamChange(int paramIdx) override
    {
        mNotices.push_back({HostNotice::kBegin, paramIdx, 0.0});
    }
    void InformHostOfParamChange(int paramIdx, double normalizedValue) override
    {
        if (mCheckLockOnNotices) {
            // Another thread can take the instance lock only if this one does not hold it.
            bool free = false;
            std::thread([&] {
                free = GetInstanceLock().TryEnter();
                if (free)
                    GetInstanceLock().Leave();
            }).join();
            mToldWhileLocked = mToldWhileLocked || !free;
        }
        mNotices.push_back({HostNotice::kValue, paramIdx, normalizedValue});
    }
    void EndInformHostOfParamChange(int paramIdx) override { mNotices.push_back({HostNotice::kEnd, paramIdx, 0.0}); }
    // Records the request; this host has no menu to show.
    bool PopupHostContextMenuForParam(int paramIdx, int, int) override
    {
        mNotices.push_back({HostNotice::kMenu, paramIdx, 0.0});
        return false;
    }

    int SideChainChannels() const { return mSideChainChannels; }
    const std::vector<HostNotice>& Notices() const { return mNotices; }
    // Whether a new value was told to the host while the instance lock was held, once checking is on.
    void CheckLockOnNotices() { mCheckLockOnNotices = true; }
    bool HostToldWhileLocked() const { return mToldWhileLocked; }

    static inline std::atomic<int> sConstructing{0};
    static inline std::atomic<int> sMaxConstructing{0};
    static inline std::atomic<int> sConstructionDelayMs{0};

private:
    int mSideChainChannels;
    std::vector<HostNotice> mNotices;
    bool mCheckLockOnNotices = false;
    bool mToldWhileLocked = false;
};
