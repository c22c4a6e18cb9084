#pragma once

#include "AAX_CEffectParameters.h"

// The framework's effect-parameters object: the kit's, with the instance written into the private-data
// field of the render context, so that the render procedure finds it.
class AAX_CIPlugParameters : public AAX_CEffectParameters {
public:
    AAX_Result ResetFieldData(AAX_CFieldIndex field, void* data, uint32_t size) override;
};
