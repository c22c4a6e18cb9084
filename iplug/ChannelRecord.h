#pragma once

#include <vector>

// One input or output channel: whether the host connects it, the entry of the plug-in's channel pointer
// array it feeds, and a scratch buffer of one block size for calls in which the host supplies no 64-bit
// data for it.
struct ChannelRecord {
    bool connected = false;
    double** data = nullptr;
    std::vector<double> scratch;
    // Input channels: the scratch buffer holds host samples from an earlier call, so a call that supplies
    // none for the channel must clear it first.
    bool scratchHoldsInput = false;
};
