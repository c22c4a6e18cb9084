// IPlugBase: presets and the state block (the plain parameter values as little-endian doubles in order).
#include "IPlugBase.h"

#include <cmath>

#include "BoundedCopy.h"

const char* IPlugBase::GetPresetName(int idx) const
{
    const PresetRecord* preset = GetPreset(idx);
    return preset != nullptr ? preset->name : "";
}

// The range check covers negative indices too, so callers get null instead of an access outside
// mPresets.
const PresetRecord* IPlugBase::GetPreset(int idx) const
{
    return idx >= 0 && idx < NPresets() ? &mPresets[idx] : nullptr;
}

bool IPlugBase::ApplyPreset(int idx)
{
    LockScope lock(mMutex);
    if (idx < 0 || idx >= NPresets() || !mPresets[idx].initialized)
        return false;
    // The index moves only after the state was read, so a failed read leaves the current preset
    // number as it was.
    if (ReadStateChunk(mPresets[idx].chunk, 0) <= 0)
        return false;
    mCurrentPresetIdx = idx;
    OnPresetRestored();
    SyncControlsToParams();
    return true;
}

// Each pass fills the first uninitialised slot with the current state: with slots 0 and 1 taken,
// nPresets = 2 fills slots 2 and 3. Once no slot is free, further passes change nothing.
void IPlugBase::StoreDefaultPreset(const char* name, int nPresets)
{
    for (int pass = 0; pass < nPresets; ++pass) {
        for (PresetRecord& preset : mPresets) {
            if (preset.initialized)
                continue;
            preset.initialized = true;
            BoundedCopy(preset.name, name);
            WriteStateChunk(preset.chunk);
            break;
        }
    }
}

// No count or ID is written here, so a value belongs to its parameter by position alone;
// reordering mParams would load stored states into the wrong parameters.
bool IPlugBase::SerializeParams(ByteChunk& chunk)
{
    LockScope lock(mMutex);
    for (const ParamRecord& param : mParams)
        if (!chunk.PutDouble(param.Value()))
            return false;
    return true;
}

int IPlugBase::UnserializeParams(const ByteChunk& chunk, int startPos)
{
    LockScope lock(mMutex);
    int pos = startPos;
    for (int i = 0; i < NParams() && pos >= 0; ++i) {
        ParamRecord& param = mParams[i];
        // Data running short gives 0 (limited to the range) for this parameter; the later ones keep theirs.
        double value = 0.0;
        pos = chunk.GetDouble(&value, pos);
        // NaN compares false with both limits and would slip past them, so it is replaced first.
        if (std::isnan(value))
            value = param.GetDefault();
        if (value < param.GetMin())
            value = param.GetMin();
        else if (value > param.GetMax())
            value = param.GetMax();
        param.Set(value);
    }
    // Runs after the loop so that all values are in place, and includes parameters that kept
    // theirs.
    for (int i = 0; i < NParams(); ++i)
        ApplyParamChange(i);
    return pos;
}
