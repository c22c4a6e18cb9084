// IPlugBase: running host blocks through the channel pointer arrays and scratch buffers.
#include "IPlugBase.h"

#include <cstring>

namespace {

int Slice(int remaining, int limit)
{
    return remaining < limit ? remaining : limit;
}

// Whether the host gives data for channel chIdx in this call.
template <typename Sample> bool HostSupplies(const ChannelRecord& channel, int chIdx, int nHost, Sample* const* host)
{
    return channel.connected && host != nullptr && chIdx < nHost && host[chIdx] != nullptr;
}

template <typename Sample>
void ClearHostOutputs(const std::vector<ChannelRecord>& channels, Sample** outputs, int nOutputs, int nFrames)
{
    for (int c = 0; c < static_cast<int>(channels.size()); ++c)
        if (HostSupplies(channels[c], c, nOutputs, outputs))
            std::memset(outputs[c], 0, static_cast<size_t>(nFrames) * sizeof(Sample));
}

} // namespace

void IPlugBase::RunBlock(int nFrames)
{
    if (!mIsBypassed) {
        ProcessBlock(mInData.data(), mOutData.data(), nFrames);
        return;
    }
    const auto bytes = static_cast<size_t>(nFrames) * sizeof(double);
    for (int c = 0; c < NOutChannels(); ++c) {
        if (c < NInChannels()) {
            if (mOutData[c] != mInData[c])
                std::memmove(mOutData[c], mInData[c], bytes);
        } else {
            std::memset(mOutData[c], 0, bytes);
        }
    }
}

void IPlugBase::ProcessBuffers(double** inputs, int nInputs, double** outputs, int nOutputs, int nFrames)
{
    if (nFrames < 1)
        return;
    if (mScratchFrames < 1) {
        ClearHostOutputs(mOutChannels, outputs, nOutputs, nFrames);
        return;
    }
    for (int offset = 0; offset < nFrames; offset += mScratchFrames) {
        const int n = Slice(nFrames - offset, mScratchFrames);
        for (int c = 0; c < NInChannels(); ++c) {
            ChannelRecord& channel = mInChannels[c];
            *channel.data = HostSupplies(channel, c, nInputs, inputs) ? inputs[c] + offset : channel.scratch.data();
        }
        for (int c = 0; c < NOutChannels(); ++c) {
            ChannelRecord& channel = mOutChannels[c];
            *channel.data = HostSupplies(channel, c, nOutputs, outputs) ? outputs[c] + offset : channel.scratch.data();
        }
        RunBlock(n);
    }
}

void IPlugBase::ProcessBuffers(float** inputs, int nInputs, float** outputs, int nOutputs, int nFrames)
{
    if (nFrames < 1)
        return;
    if (mScratchFrames < 1) {
        ClearHostOutputs(mOutChannels, outputs, nOutputs, nFrames);
        return;
    }
    for (int offset = 0; offset < nFrames; offset += mScratchFrames) {
        const int n = Slice(nFrames - offset, mScratchFrames);
        for (int c = 0; c < NInChannels(); ++c) {
            ChannelRecord& channel = mInChannels[c];
            double* scratch = channel.scratch.data();
            if (HostSupplies(channel, c, nInputs, inputs))
                for (int i = 0; i < n; ++i)
                    scratch[i] = inputs[c][offset + i];
            *channel.data = scratch;
        }
        for (int c = 0; c < NOutChannels(); ++c)
            *mOutChannels[c].data = mOutChannels[c].scratch.data();
        RunBlock(n);
        for (int c = 0; c < NOutChannels(); ++c) {
            const double* scratch = mOutChannels[c].scratch.data();
            if (HostSupplies(mOutChannels[c], c, nOutputs, outputs))
                for (int i = 0; i < n; ++i)
                    outputs[c][offset + i] = static_cast<float>(scratch[i]);
        }
    }
}
