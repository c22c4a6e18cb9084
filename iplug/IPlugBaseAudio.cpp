// IPlugBase: running host blocks through the channel pointer arrays and scratch buffers.
#include "IPlugBase.h"

#include <cmath>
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

// The scratch buffer of an input channel the host does not supply: silent, cleared only when an earlier call
// left host samples in it (a channel that stays unsupplied costs nothing).
double* SilentInput(ChannelRecord& channel)
{
    if (channel.scratchHoldsInput) {
        std::memset(channel.scratch.data(), 0, channel.scratch.size() * sizeof(double));
        channel.scratchHoldsInput = false;
    }
    return channel.scratch.data();
}

// Where the plug-in reads input channel c of a slice: 64-bit host data where it stands, else the scratch buffer.
double* InputSlice(ChannelRecord& channel, int c, int nHost, double** host, int offset, int)
{
    return HostSupplies(channel, c, nHost, host) ? host[c] + offset : SilentInput(channel);
}

// Where the plug-in reads input channel c of a slice: the scratch buffer, holding the 32-bit host data if any.
double* InputSlice(ChannelRecord& channel, int c, int nHost, float** host, int offset, int n)
{
    if (!HostSupplies(channel, c, nHost, host))
        return SilentInput(channel);
    double* scratch = channel.scratch.data();
    for (int i = 0; i < n; ++i)
        scratch[i] = host[c][offset + i];
    channel.scratchHoldsInput = true;
    return scratch;
}

// Where the plug-in writes output channel c of a slice: 64-bit host memory where it stands, else the scratch buffer.
double* OutputSlice(ChannelRecord& channel, int c, int nHost, double** host, int offset)
{
    return HostSupplies(channel, c, nHost, host) ? host[c] + offset : channel.scratch.data();
}

// 32-bit output goes to the scratch buffer first, converted by ReturnOutput.
double* OutputSlice(ChannelRecord& channel, int, int, float**, int)
{
    return channel.scratch.data();
}

// 64-bit output is already in the host's memory.
void ReturnOutput(const ChannelRecord&, int, int, double**, int, int)
{
}

// Half an ulp above the largest float: doubles of smaller magnitude round to a finite float, the rest to infinity.
constexpr double kFloatOverflow = 0x1.ffffffp+127;

// A plug-in's finite result converted to 32 bits. One too large for a float becomes 0, as the filter treats a
// result that is not finite: the host must never receive an infinity it did not send. Values that are not
// finite pass unchanged (only a bypassed copy of the host's own samples holds them).
float ToFloat(double value)
{
    return std::fabs(value) < kFloatOverflow || !std::isfinite(value) ? static_cast<float>(value) : 0.0f;
}

// Converts a slice's output from the scratch buffer into the 32-bit host channel, if there is one.
void ReturnOutput(const ChannelRecord& channel, int c, int nHost, float** host, int offset, int n)
{
    const double* scratch = channel.scratch.data();
    if (HostSupplies(channel, c, nHost, host))
        for (int i = 0; i < n; ++i)
            host[c][offset + i] = ToFloat(scratch[i]);
}

} // namespace

void IPlugBase::RunBlock(int nFrames)
{
    if (!mIsBypassed) {
        ProcessBlock(mInData.data(), mOutData.data(), nFrames);
        return;
    }
    // Bypassed: the base form's copy, whatever the plug-in's own ProcessBlock does; outputs without an
    // input of the same index are cleared.
    IPlugBase::ProcessBlock(mInData.data(), mOutData.data(), nFrames);
    for (int c = NInChannels(); c < NOutChannels(); ++c)
        std::memset(mOutData[c], 0, static_cast<size_t>(nFrames) * sizeof(double));
}

template <typename Sample>
void IPlugBase::ProcessSlices(Sample** inputs, int nInputs, Sample** outputs, int nOutputs, int nFrames)
{
    if (nFrames < 1)
        return;
    if (mScratchFrames < 1) {
        ClearHostOutputs(mOutChannels, outputs, nOutputs, nFrames);
        return;
    }
    for (int offset = 0; offset < nFrames; offset += mScratchFrames) {
        const int n = Slice(nFrames - offset, mScratchFrames);
        for (int c = 0; c < NInChannels(); ++c)
            *mInChannels[c].data = InputSlice(mInChannels[c], c, nInputs, inputs, offset, n);
        for (int c = 0; c < NOutChannels(); ++c)
            *mOutChannels[c].data = OutputSlice(mOutChannels[c], c, nOutputs, outputs, offset);
        RunBlock(n);
        for (int c = 0; c < NOutChannels(); ++c)
            ReturnOutput(mOutChannels[c], c, nOutputs, outputs, offset, n);
    }
}

void IPlugBase::ProcessBuffers(double** inputs, int nInputs, double** outputs, int nOutputs, int nFrames)
{
    ProcessSlices(inputs, nInputs, outputs, nOutputs, nFrames);
}

void IPlugBase::ProcessBuffers(float** inputs, int nInputs, float** outputs, int nOutputs, int nFrames)
{
    ProcessSlices(inputs, nInputs, outputs, nOutputs, nFrames);
}
