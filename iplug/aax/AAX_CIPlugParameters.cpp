/*
 * Hands out this object's own address through one field and leaves other fields to the base class.
 */
#include "AAX_CIPlugParameters.h"

#include <cstring>

#include "AAX_SIPlugRenderInfo.h"

AAX_Result AAX_CIPlugParameters::ResetFieldData(AAX_CFieldIndex field, void* data, uint32_t size)
{
    if (data == nullptr)
        return AAX_ERROR_NULL_OBJECT;
    if (field != AAX_IPLUG_FIELD(mPlug))
        return AAX_CEffectParameters::ResetFieldData(field, data, size);
    AAX_CIPlugParameters* self = this;
    if (size < sizeof self)
        return AAX_ERROR_NULL_OBJECT;
    // Clears the bytes beyond the pointer when the field is larger than it.
    std::memset(data, 0, size);
    std::memcpy(data, &self, sizeof self);
    return AAX_SUCCESS;
}
