#pragma once

#include <cstddef>
#include <cstdint>

#include "AAX_HostInterface.h"

class AAX_CIPlugParameters;

// The render context of the kit's components: one pointer per field, in this order. The host fills the
// audio, length and node fields for every render call; the private-data field points to a block that
// holds the instance (written by AAX_CIPlugParameters::ResetFieldData).
struct AAX_SIPlugRenderInfo {
    float** mAudioInputs;
    float** mAudioOutputs;
    int32_t* mNumSamples;
    AAX_CIPlugParameters** mPlug;
    void* mTransportNode;
    void* mGlobalMIDINode;
    void* mInputMIDINode;
    void* mOutputMIDINode;
    void* mAdditionalInputMIDINodes[15];
};

// The field index of a member of the render context.
constexpr AAX_CFieldIndex AAX_IPlugFieldIndex(size_t offset)
{
    return static_cast<AAX_CFieldIndex>(offset / sizeof(void*));
}

#define AAX_IPLUG_FIELD(member) AAX_IPlugFieldIndex(offsetof(AAX_SIPlugRenderInfo, member))
