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
        enum Kind { kBegin, kValue, kEnd } kind;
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
        mNotices.push_back({HostNotice::kValue, paramIdx, normalizedValue});
    }
    void EndInformHostOfParamChange(int paramIdx) override { mNotices.push_back({HostNotice::kEnd, paramIdx, 0.0}); }

    int SideChainChannels() const { return mSideChainChannels; }
    const std::vector<HostNotice>& Notices() const { return mNotices; }

    static inline std::atomic<int> sConstructing{0};
    static inline std::atomic<int> sMaxConstructing{0};
    static inline std::atomic<int> sConstructionDelayMs{0};

private:
    int mSideChainChannels;
    std::vector<HostNotice> mNotices;
};
