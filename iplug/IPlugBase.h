#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <vector>

#include "ByteChunk.h"
#include "ChannelRecord.h"
#include "EditorLink.h"
#include "IPlugInstanceInfo.h"
#include "ParamRecord.h"
#include "PresetRecord.h"
#include "RecursiveLock.h"

class IGraphics;

// The plug-in base: identity, parameters, presets, state, channels and the instance lock, shared by every
// host wrapper. A plug-in derives from a wrapper, which derives from this class and tells the host.
//
// Every wrapper's constructor takes (IPlugInstanceInfo instanceInfo, int nParams, const char* channelIOStr,
// int nPresets, const char* effectName, const char* productName, const char* mfrName, int vendorVersion,
// int uniqueID, int mfrID, int latency, bool plugDoesMidi, bool plugDoesChunks, bool plugIsInst,
// int plugScChans) and passes all but the first and last on, with its own API code.
class IPlugBase {
public:
    static constexpr int kMaxNameLen = 128; // bytes of each name field, terminator included

    // channelIOStr lists the legal "inputs-outputs" pairs, separated by single blanks, e.g. "1-1 2-2".
    IPlugBase(int nParams, const char* channelIOStr, int nPresets, const char* effectName, const char* productName,
              const char* mfrName, int vendorVersion, int uniqueID, int mfrID, int latency, bool plugDoesMidi,
              bool plugDoesChunks, bool plugIsInst, int plugAPI);
    IPlugBase(const IPlugBase&) = delete;
    IPlugBase& operator=(const IPlugBase&) = delete;

    // ---- Hooks, in table order -------------------------------------------------------------------------

    virtual ~IPlugBase();
    // The sample rate (or block size) changed; called without the instance lock held.
    virtual void Reset() { }
    // The parameter's plain value has just been stored; called with the instance lock held.
    virtual void ApplyParamChange(int paramIdx);
    // Processes one block of 64-bit samples: one pointer per channel record in each array. Called with the
    // instance lock held, never while bypassed, never with more frames than the block size. The base form
    // copies each input to the output of the same index.
    virtual void ProcessBlock(double** inputs, double** outputs, int nFrames);
    // Processes one block of 32-bit samples, one pointer per channel record (null: no host data for that
    // channel). The base form runs ProcessBuffers on them.
    virtual void ProcessSingleBlock(float** inputs, float** outputs, int nFrames);
    // The editor's window has just opened, and is about to close; on the window's thread. A plug-in that
    // shows something only while its editor is visible starts and stops it here.
    virtual void OnGUIOpen() { }
    virtual void OnGUIClose() { }
    // The host switched processing on or off.
    virtual void OnActivate(bool active);
    // Appends the state block to chunk; false when memory ran out. Base form: SerializeParams.
    virtual bool WriteStateChunk(ByteChunk& chunk);
    // Restores the state block at startPos; the position after it, or -1. Base form: UnserializeParams.
    virtual int ReadStateChunk(const ByteChunk& chunk, int startPos);
    // Whether the stored little-endian doubles in data (size bytes), starting at value index start, equal
    // the current values within single-precision tolerance. Too little data never matches.
    virtual bool StateChunkMatches(const void* data, int size, int start);
    // Opens the host's context menu for a parameter at editor position (x, y); false when there is none.
    virtual bool PopupHostContextMenuForParam(int paramIdx, int x, int y);
    // An editor control set a normalised value: stores and applies it under the instance lock, then tells
    // the host outside it (a host may wait on its audio thread, which waits for the lock).
    virtual void SetParameterFromGUI(int paramIdx, double normalizedValue);
    // The wrapper tells the host that an edit begins, that a value changed, and that the edit ends.
    virtual void BeginInformHostOfParamChange(int paramIdx) = 0;
    virtual void InformHostOfParamChange(int paramIdx, double normalizedValue) = 0;
    virtual void EndInformHostOfParamChange(int paramIdx) = 0;
    // Asks the host to give the editor's view width x height pixels; the wrapper knows how its host is asked.
    // The base form has no host to ask.
    virtual void ResizeGraphics(int width, int height);
    // Takes the editor, which the plug-in owns from now on, and gives every control its parameter's value.
    virtual void AttachGraphics(IGraphics* graphics);
    virtual void SetLatency(int samples);
    // Gives every editor control its parameter's normalised value; nothing without an editor. Any thread;
    // the editor shows the values on its own thread.
    virtual void SyncControlsToParams();
    // Has every control bound to a parameter repainted at the editor's next timer tick, with the value it
    // holds; nothing without an editor. Any thread, the audio thread included: no allocation, lock or system
    // call.
    virtual void RedrawParamControls();
    // A preset has just been applied.
    virtual void OnPresetRestored();
    // Stores the block size and resizes every scratch buffer to it, zero-filled. Allocates: never call it
    // from the audio thread. Negative sizes count as 0.
    virtual void SetBlockSize(int blockSize);
    // Whether a block whose every input sample is +0.0 would leave the plug-in as it is and give +0.0 on
    // every output, so that a wrapper may write the silence itself and skip the block. Called with the
    // instance lock held. The base form knows nothing of the plug-in and answers false.
    virtual bool CanSkipSilentBlock() const { return false; }

    // ---- Identity and configuration --------------------------------------------------------------------

    const char* GetEffectName() const { return mEffectName; }
    const char* GetProductName() const { return mProductName; }
    const char* GetMfrName() const { return mMfrName; }
    int GetUniqueID() const { return mUniqueID; }
    int GetMfrID() const { return mMfrID; }
    int GetEffectVersion() const { return mVersion; }
    int GetAPI() const { return mAPI; }
    bool DoesStateChunks() const { return mStateChunks; }
    bool IsInst() const { return mIsInst; }
    bool DoesMIDI() const { return mDoesMIDI; }
    int GetLatency() const { return mLatency; }
    // Samples the output may go on sounding after the input falls silent; hosts keep processing that long.
    // Read on any thread.
    int GetTailSize() const { return mTailSize.load(std::memory_order_relaxed); }
    void SetTailSize(int samples) { mTailSize.store(samples > 0 ? samples : 0, std::memory_order_relaxed); }

    double GetSampleRate() const { return mSampleRate; }
    void SetSampleRate(double sampleRate) { mSampleRate = sampleRate; }
    int GetBlockSize() const { return mBlockSize; }
    bool IsBypassed() const { return mIsBypassed; }
    void SetBypassed(bool bypassed) { mIsBypassed = bypassed; }

    // The attached editor, or null.
    IGraphics* GetGUI() { return mGraphics; }
    // Gives the editor's controls of paramIdx the parameter's current normalised value. Any thread, the
    // audio thread included: allocates nothing, locks nothing, makes no system call.
    void UpdateEditorParam(int paramIdx);

    // The recursive instance lock, held around audio, parameter changes, editor edits and state.
    RecursiveLock& GetInstanceLock() { return mMutex; }

    // ---- Channels ----------------------------------------------------------------------------------------

    // Whether (nIn, nOut) is a legal channel configuration; a negative count matches any.
    bool LegalIO(int nIn, int nOut) const;
    int NChannelIO() const { return static_cast<int>(mChannelIO.size()); }
    // The pair at idx; false (and both 0) when there is none.
    bool GetChannelIO(int idx, int& nIn, int& nOut) const;
    int NInChannels() const { return static_cast<int>(mInChannels.size()); }
    int NOutChannels() const { return static_cast<int>(mOutChannels.size()); }
    void SetInputChannelConnections(int idx, int n, bool connected);
    void SetOutputChannelConnections(int idx, int n, bool connected);
    // The scratch buffers (GetBlockSize() samples each), or null for an index out of range.
    const double* GetInputScratch(int chIdx) const;
    const double* GetOutputScratch(int chIdx) const;

    // Runs one host block (audio thread, instance lock held by the caller). Host channel i is used when it
    // is connected, below the count given and not null; any other channel reads silence from, or writes
    // to, its scratch buffer. 64-bit host buffers are processed in place of the host's memory; 32-bit ones are converted
    // through the scratch buffers. Blocks longer than the block size run in slices of at most the block
    // size. While bypassed each input is copied to the output of the same index and other outputs are
    // cleared. Before a block size is set the host outputs are cleared. Allocates nothing.
    void ProcessBuffers(double** inputs, int nInputs, double** outputs, int nOutputs, int nFrames);
    void ProcessBuffers(float** inputs, int nInputs, float** outputs, int nOutputs, int nFrames);

    // ---- Parameters --------------------------------------------------------------------------------------

    int NParams() const { return static_cast<int>(mParams.size()); }
    // The record at paramIdx, or null when there is none.
    ParamRecord* GetParam(int paramIdx);
    const ParamRecord* GetParam(int paramIdx) const;

    // ---- Presets and state -------------------------------------------------------------------------------

    int NPresets() const { return static_cast<int>(mPresets.size()); }
    int GetCurrentPresetIdx() const { return mCurrentPresetIdx; }
    // The preset's name, or "" when there is none.
    const char* GetPresetName(int idx) const;
    const PresetRecord* GetPreset(int idx) const;
    // Restores an initialised preset; false (and nothing changed) for any other index.
    bool ApplyPreset(int idx);
    // Fills the first nPresets uninitialised preset records with the current state under name.
    void StoreDefaultPreset(const char* name, int nPresets);
    // Appends the plain values as little-endian doubles in index order; false when memory ran out.
    bool SerializeParams(ByteChunk& chunk);
    // Reads the plain values from startPos: each limited to its range (not a number: the default), then
    // ApplyParamChange for every index in order, also when the data ran short. The position after the
    // block, or -1 when the data ran short.
    int UnserializeParams(const ByteChunk& chunk, int startPos);

private:
    struct ChannelIOPair {
        int nIn;
        int nOut;
    };

    void ParseChannelIO(const char* channelIOStr);
    // Bypass copy or ProcessBlock over the channel pointer arrays as attached.
    void RunBlock(int nFrames);
    // ProcessBuffers for either sample size: attaches the channels slice by slice and runs each slice.
    template <typename Sample>
    void ProcessSlices(Sample** inputs, int nInputs, Sample** outputs, int nOutputs, int nFrames);

    std::vector<ChannelIOPair> mChannelIO;
    RecursiveLock mMutex;
    char mEffectName[kMaxNameLen] = {};
    char mProductName[kMaxNameLen] = {};
    char mMfrName[kMaxNameLen] = {};
    int mUniqueID;
    int mMfrID;
    int mVersion;
    int mAPI;
    bool mStateChunks;
    bool mIsInst;
    bool mDoesMIDI;
    bool mIsBypassed = false;
    int mCurrentPresetIdx = 0;
    double mSampleRate = 44100.0;
    int mBlockSize = 0;
    int mScratchFrames = 0; // length every scratch buffer is known to have
    int mLatency;
    std::atomic<int> mTailSize{0};
    std::vector<ParamRecord> mParams;
    std::vector<PresetRecord> mPresets;
    std::vector<double*> mInData;
    std::vector<double*> mOutData;
    std::vector<ChannelRecord> mInChannels;
    std::vector<ChannelRecord> mOutChannels;
    std::unique_ptr<EditorLink> mEditor; // the attached editor, owned
    IGraphics* mGraphics = nullptr;      // the same editor as the plug-in's callers see it
};
