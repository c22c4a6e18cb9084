/*
 * Sets up the plug-in's identity, parameters and channels, supplies the default hooks, and moves
 * parameter values between editor, plug-in and host. A control's edit enters at
 * SetParameterFromGUI, is stored and applied under the instance lock, and then goes to the host;
 * values for display travel the other way through UpdateEditorParam. The constructor fixes the
 * number of channels, but their scratch buffers stay empty until SetBlockSize gives them a length.
 */
#include "IPlugBase.h"

#include <cmath>
#include <cstdio>
#include <cstring>

#include "BoundedCopy.h"
#include "IGraphics.h"
#include "LittleEndian.h"

IPlugBase::IPlugBase(int nParams, const char* channelIOStr, int nPresets, const char* effectName,
                     const char* productName, const char* mfrName, int vendorVersion, int uniqueID, int mfrID,
                     int latency, bool plugDoesMidi, bool plugDoesChunks, bool plugIsInst, int plugAPI)
    : mUniqueID(uniqueID), mMfrID(mfrID), mVersion(vendorVersion), mAPI(plugAPI), mStateChunks(plugDoesChunks),
      mIsInst(plugIsInst), mDoesMIDI(plugDoesMidi), mLatency(latency)
{
    // Counts of zero or less give no records. Names longer than 127 characters are cut to fit
    // their fields.
    mParams.resize(nParams > 0 ? static_cast<size_t>(nParams) : 0);
    mPresets.resize(nPresets > 0 ? static_cast<size_t>(nPresets) : 0);
    BoundedCopy(mEffectName, effectName);
    BoundedCopy(mProductName, productName);
    BoundedCopy(mMfrName, mfrName);
    ParseChannelIO(channelIOStr);
}

IPlugBase::~IPlugBase()
{
    // The editor goes first: its controls refer to this plug-in.
    mGraphics = nullptr;
    // GetGUI already answers null while the editor is being destroyed.
    mEditor.reset();
}

// Records the pairs in order and sizes the channels by the largest input and output counts, taken
// separately: "1-2 2-1" gives two inputs and two outputs, although 2-2 is not a legal pair. A null
// string gives no pairs and no channels.
void IPlugBase::ParseChannelIO(const char* channelIOStr)
{
    int maxIn = 0;
    int maxOut = 0;
    for (const char* pos = channelIOStr; pos != nullptr;) {
        // A count that does not read stays 0.
        int nIn = 0;
        int nOut = 0;
        // Reading stops at the first mismatch, so "2-x" is recorded as 2 inputs and 0 outputs.
        std::sscanf(pos, "%d-%d", &nIn, &nOut);
        maxIn = nIn > maxIn ? nIn : maxIn;
        maxOut = nOut > maxOut ? nOut : maxOut;
        mChannelIO.push_back({nIn, nOut});
        // Steps over exactly one blank. Since %d skips leading blanks, a double blank would record
        // the following pair twice.
        pos = std::strchr(pos, ' ');
        if (pos != nullptr)
            ++pos;
    }
    mInData.assign(static_cast<size_t>(maxIn), nullptr);
    mOutData.assign(static_cast<size_t>(maxOut), nullptr);
    mInChannels.resize(static_cast<size_t>(maxIn));
    mOutChannels.resize(static_cast<size_t>(maxOut));
    // Each record keeps the address of its entry in the pointer array, so these arrays must not be
    // resized after this point: a reallocation would leave the records pointing at freed memory.
    for (size_t i = 0; i < mInChannels.size(); ++i)
        mInChannels[i].data = &mInData[i];
    for (size_t i = 0; i < mOutChannels.size(); ++i)
        mOutChannels[i].data = &mOutData[i];
}

// ---- Hooks ----------------------------------------------------------------------------------------------

void IPlugBase::ApplyParamChange(int) { }

// Only indexes present on both sides are copied: with 1 input and 2 outputs, output 1 is left as
// it was, and RunBlock clears it when bypassed. A host that processes in place passes equal
// pointers, which need no copy; memmove also allows partly overlapping buffers.
void IPlugBase::ProcessBlock(double** inputs, double** outputs, int nFrames)
{
    if (nFrames < 1)
        return;
    const int nChans = NInChannels() < NOutChannels() ? NInChannels() : NOutChannels();
    for (int c = 0; c < nChans; ++c)
        if (inputs[c] != outputs[c])
            std::memmove(outputs[c], inputs[c], static_cast<size_t>(nFrames) * sizeof(double));
}

// Passes the plug-in's own channel counts as the host's, so both arrays need an entry for every
// channel record, null where the host has no data.
void IPlugBase::ProcessSingleBlock(float** inputs, float** outputs, int nFrames)
{
    ProcessBuffers(inputs, NInChannels(), outputs, NOutChannels(), nFrames);
}

void IPlugBase::OnActivate(bool) { }

bool IPlugBase::WriteStateChunk(ByteChunk& chunk)
{
    return SerializeParams(chunk);
}

// Positions are byte offsets, so an override can read data of its own from the position returned
// here.
int IPlugBase::ReadStateChunk(const ByteChunk& chunk, int startPos)
{
    return UnserializeParams(chunk, startPos);
}

bool IPlugBase::StateChunkMatches(const void* data, int size, int start)
{
    if (data == nullptr || start < 0)
        return false;
    const auto* bytes = static_cast<const unsigned char*>(data);
    bool matches = true;
    for (int i = 0; i < NParams(); ++i) {
        // start counts values, not bytes: with start 2, parameter 1 lies at byte 24 and needs a
        // size of at least 32. The 64-bit product cannot overflow.
        const long long offset = (static_cast<long long>(start) + i) * 8;
        if (offset + 8 > size)
            return false;
        const double stored = ReadDoubleLE(bytes + offset);
        // Subtracted in single precision, compared in double: a difference of exactly 1e-05f (a hair below
        // 1e-05) matches.
        const float difference = static_cast<float>(mParams[i].Value()) - static_cast<float>(stored);
        // Negated so that a NaN difference, for which every comparison is false, counts as a
        // mismatch.
        if (!(static_cast<double>(std::fabs(difference)) < 1e-05))
            matches = false;
    }
    return matches;
}

bool IPlugBase::PopupHostContextMenuForParam(int, int, int)
{
    return false;
}

// An unknown index or a NaN is dropped without telling the host. Otherwise the host receives the
// value read back from the record, not the one requested. The inner scope ends before the host
// call so that the lock is released by then.
void IPlugBase::SetParameterFromGUI(int paramIdx, double normalizedValue)
{
    double stored = 0.0;
    {
        LockScope lock(mMutex);
        ParamRecord* param = GetParam(paramIdx);
        if (param == nullptr || std::isnan(normalizedValue))
            return;
        param->SetNormalized(normalizedValue);
        stored = param->GetNormalized();
        ApplyParamChange(paramIdx);
    }
    InformHostOfParamChange(paramIdx, stored);
}

void IPlugBase::ResizeGraphics(int, int) { }

void IPlugBase::AttachGraphics(IGraphics* graphics)
{
    // Held for the whole exchange, so code that takes the instance lock does not see a
    // half-attached editor. A null argument just removes the current editor.
    LockScope lock(mMutex);
    mGraphics = nullptr;
    // Only the editor's interface is used from here on, never its own class.
    mEditor.reset(graphics);
    if (mEditor == nullptr)
        return;
    mGraphics = graphics;
    // Must come before OnAttached, which promises the editor that it already has every parameter's
    // value.
    SyncControlsToParams();
    mEditor->OnAttached();
}

void IPlugBase::SetLatency(int samples)
{
    mLatency = samples;
}

void IPlugBase::SyncControlsToParams()
{
    for (int i = 0; i < NParams(); ++i)
        UpdateEditorParam(i);
}

void IPlugBase::RedrawParamControls()
{
    if (mEditor != nullptr)
        mEditor->RedrawParamControls();
}

void IPlugBase::UpdateEditorParam(int paramIdx)
{
    // The index is checked here because the parameter array is accessed directly, without
    // GetParam.
    if (mEditor != nullptr && paramIdx >= 0 && paramIdx < NParams())
        mEditor->SetParameterFromPlug(paramIdx, mParams[paramIdx].GetNormalized());
}

void IPlugBase::OnPresetRestored() { }

// While mScratchFrames is 0, ProcessSlices only clears the host outputs. If an allocation throws,
// it stays 0, so buffers of unequal length are never used.
void IPlugBase::SetBlockSize(int blockSize)
{
    const int size = blockSize > 0 ? blockSize : 0;
    // Until every buffer has its new length, processing may rely on none of them.
    mScratchFrames = 0;
    for (ChannelRecord& channel : mInChannels) {
        channel.scratch.assign(static_cast<size_t>(size), 0.0);
        channel.scratchHoldsInput = false;
    }
    for (ChannelRecord& channel : mOutChannels)
        channel.scratch.assign(static_cast<size_t>(size), 0.0);
    mBlockSize = size;
    // Set last, once every buffer has this length; it is also the longest slice that ProcessSlices
    // runs.
    mScratchFrames = size;
}

// ---- Channels -------------------------------------------------------------------------------------------

bool IPlugBase::LegalIO(int nIn, int nOut) const
{
    // Both counts must match the same pair: with "1-1 2-2", (2, -1) is legal but (1, 2) is not.
    for (const ChannelIOPair& pair : mChannelIO)
        if ((nIn < 0 || nIn == pair.nIn) && (nOut < 0 || nOut == pair.nOut))
            return true;
    return false;
}

bool IPlugBase::GetChannelIO(int idx, int& nIn, int& nOut) const
{
    nIn = 0;
    nOut = 0;
    if (idx < 0 || idx >= NChannelIO())
        return false;
    nIn = mChannelIO[idx].nIn;
    nOut = mChannelIO[idx].nOut;
    return true;
}

void IPlugBase::SetInputChannelConnections(int idx, int n, bool connected)
{
    // A negative idx still counts towards the range: idx -1 with n 3 sets channels 0 and 1.
    // Channels past the last are ignored.
    for (int i = idx < 0 ? 0 : idx; i < idx + n && i < NInChannels(); ++i)
        mInChannels[i].connected = connected;
}

void IPlugBase::SetOutputChannelConnections(int idx, int n, bool connected)
{
    for (int i = idx < 0 ? 0 : idx; i < idx + n && i < NOutChannels(); ++i)
        mOutChannels[i].connected = connected;
}

const double* IPlugBase::GetInputScratch(int chIdx) const
{
    // The pointer holds only until the next SetBlockSize, which may reallocate the buffer.
    return chIdx >= 0 && chIdx < NInChannels() ? mInChannels[chIdx].scratch.data() : nullptr;
}

const double* IPlugBase::GetOutputScratch(int chIdx) const
{
    return chIdx >= 0 && chIdx < NOutChannels() ? mOutChannels[chIdx].scratch.data() : nullptr;
}

// ---- Parameters -----------------------------------------------------------------------------------------

ParamRecord* IPlugBase::GetParam(int paramIdx)
{
    // The null result for a bad index is what lets SetParameterFromGUI ignore such edits.
    return paramIdx >= 0 && paramIdx < NParams() ? &mParams[paramIdx] : nullptr;
}

const ParamRecord* IPlugBase::GetParam(int paramIdx) const
{
    return paramIdx >= 0 && paramIdx < NParams() ? &mParams[paramIdx] : nullptr;
}
