/*
 * Answers the host's calls on one effect instance by looking up a parameter in the manager and
 * then asking or changing it. Initialize must come first, since it sets the controller and lets
 * EffectInit fill the list. Calls that fetch a single property go through ReadParameter and calls
 * that change a parameter go through ChangeParameter, which hold the shared checks. A host update
 * is stored directly, while the plug-in's own changes are posted to the controller as requests.
 * The chunk calls agree with each other in describing an effect without chunks.
 */
#include "AAX_CEffectParameters.h"

#include <cstring>

#include "AAX_Text.h"

AAX_CEffectParameters::~AAX_CEffectParameters() = default;

AAX_Result AAX_CEffectParameters::Initialize(AAX_IHostController* controller)
{
    if (controller == nullptr)
        return AAX_ERROR_NULL_OBJECT;
    // A host call: whatever the plug-in's initialisation throws stays on this side.
    try {
        mController = controller;
        // The manager gets the controller before EffectInit runs, because AddParameter passes it
        // on to each parameter created there. Clearing the list keeps a second Initialize from
        // adding the same parameters twice.
        mParameterManager.SetController(controller);
        mParameterManager.RemoveAll();
        return EffectInit();
    } catch (...) {
        return ACF_E_UNEXPECTED;
    }
}

AAX_Result AAX_CEffectParameters::Uninitialize()
{
    // The parameters stay in the list but lose their controller, so a later
    // SetParameterNormalizedValue stores the value directly instead of posting it.
    mParameterManager.SetController(nullptr);
    mController = nullptr;
    return AAX_SUCCESS;
}

AAX_Result AAX_CEffectParameters::ResetFieldData(AAX_CFieldIndex, void* data, uint32_t size)
{
    if (data == nullptr)
        return AAX_ERROR_NULL_OBJECT;
    std::memset(data, 0, size);
    return AAX_SUCCESS;
}

AAX_Result AAX_CEffectParameters::GetNumberOfParameters(int32_t* count)
{
    if (count == nullptr)
        return AAX_ERROR_NULL_OBJECT;
    *count = mParameterManager.NumParameters();
    return AAX_SUCCESS;
}

AAX_Result AAX_CEffectParameters::GetParameterIDFromIndex(int32_t index, char* id, int32_t size)
{
    if (id == nullptr)
        return AAX_ERROR_NULL_OBJECT;
    // The manager gives null for a negative index or one past the end, so with 3 parameters index
    // 3 ends in the error.
    const AAX_IParameter* parameter = mParameterManager.GetParameter(index);
    if (parameter == nullptr)
        return AAX_ERROR_INVALID_PARAMETER_ID;
    AAX_CopyText(id, size, parameter->Identifier());
    return AAX_SUCCESS;
}

AAX_Result AAX_CEffectParameters::GetParameterName(const char* id, char* name, int32_t size)
{
    if (name == nullptr)
        return AAX_ERROR_NULL_OBJECT;
    const AAX_IParameter* parameter = mParameterManager.GetParameterByID(id);
    if (parameter == nullptr)
        return AAX_ERROR_INVALID_PARAMETER_ID;
    AAX_CopyText(name, size, parameter->Name());
    return AAX_SUCCESS;
}

AAX_Result AAX_CEffectParameters::GetParameterNormalizedValue(const char* id, double* value)
{
    return ReadParameter(id, value, [](const AAX_IParameter& p) { return p.GetNormalizedValue(); });
}

AAX_Result AAX_CEffectParameters::GetParameterDefaultNormalizedValue(const char* id, double* value)
{
    return ReadParameter(id, value, [](const AAX_IParameter& p) { return p.GetNormalizedDefaultValue(); });
}

AAX_Result AAX_CEffectParameters::GetParameterNumberOfSteps(const char* id, int32_t* steps)
{
    return ReadParameter(id, steps, [](const AAX_IParameter& p) { return p.NumberOfSteps(); });
}

AAX_Result AAX_CEffectParameters::GetParameterType(const char* id, AAX_EParameterType* type)
{
    return ReadParameter(id, type, [](const AAX_IParameter& p) { return p.Type(); });
}

AAX_Result AAX_CEffectParameters::GetParameterIsAutomatable(const char* id, bool* automatable)
{
    return ReadParameter(id, automatable, [](const AAX_IParameter& p) { return p.Automatable(); });
}

AAX_Result AAX_CEffectParameters::GetParameterStringFromValue(const char* id, double normalizedValue, char* text,
                                                              int32_t size)
{
    if (text == nullptr)
        return AAX_ERROR_NULL_OBJECT;
    const AAX_IParameter* parameter = mParameterManager.GetParameterByID(id);
    if (parameter == nullptr)
        return AAX_ERROR_INVALID_PARAMETER_ID;
    // Converts the value the caller supplies; the parameter's current value is neither used nor
    // changed.
    parameter->GetStringFromNormalized(normalizedValue, text, size);
    return AAX_SUCCESS;
}

AAX_Result AAX_CEffectParameters::GetParameterValueFromString(const char* id, const char* text,
                                                              double* normalizedValue)
{
    if (text == nullptr || normalizedValue == nullptr)
        return AAX_ERROR_NULL_OBJECT;
    const AAX_IParameter* parameter = mParameterManager.GetParameterByID(id);
    if (parameter == nullptr)
        return AAX_ERROR_INVALID_PARAMETER_ID;
    // Text that the display cannot read gives the same result as an unknown identifier.
    return parameter->GetNormalizedFromString(text, normalizedValue) ? AAX_SUCCESS : AAX_ERROR_INVALID_PARAMETER_ID;
}

AAX_Result AAX_CEffectParameters::UpdateParameterNormalizedValue(const char* id, double normalizedValue)
{
    // Goes straight into the parameter without a request to the controller. AAX_CParameter ignores
    // a NaN, and the call still succeeds.
    return ChangeParameter(id, [&](AAX_IParameter& p) { p.UpdateNormalizedValue(normalizedValue); });
}

AAX_Result AAX_CEffectParameters::GetNumberOfChanges(int32_t* changes)
{
    // The count moves only through IncrementChanges, which is left to derived classes; storing a
    // value here does not move it.
    if (changes == nullptr)
        return AAX_ERROR_NULL_OBJECT;
    *changes = mNumChanges.load(std::memory_order_relaxed);
    return AAX_SUCCESS;
}

AAX_Result AAX_CEffectParameters::GetNumberOfChunks(int32_t* count)
{
    if (count == nullptr)
        return AAX_ERROR_NULL_OBJECT;
    *count = 0;
    return AAX_SUCCESS;
}

// No index is valid when the count is 0. The identifier is still cleared, so a caller that misses
// the error reads 0 and not a stale value.
AAX_Result AAX_CEffectParameters::GetChunkIDFromIndex(int32_t, AAX_CTypeID* chunkID)
{
    if (chunkID == nullptr)
        return AAX_ERROR_NULL_OBJECT;
    *chunkID = 0;
    return AAX_ERROR_INVALID_CHUNK_INDEX;
}

AAX_Result AAX_CEffectParameters::GetChunkSize(AAX_CTypeID, uint32_t* size)
{
    if (size == nullptr)
        return AAX_ERROR_NULL_OBJECT;
    *size = 0;
    return AAX_ERROR_INVALID_CHUNK_ID;
}

AAX_Result AAX_CEffectParameters::GetChunk(AAX_CTypeID, AAX_SPlugInChunk*)
{
    return AAX_ERROR_INVALID_CHUNK_ID;
}

AAX_Result AAX_CEffectParameters::SetChunk(AAX_CTypeID, const AAX_SPlugInChunk*)
{
    return AAX_ERROR_INVALID_CHUNK_ID;
}

// Without chunks there is nothing that could differ, so the answer is equal without looking at the
// chunk.
AAX_Result AAX_CEffectParameters::CompareActiveChunk(const AAX_SPlugInChunk*, bool* isEqual)
{
    if (isEqual == nullptr)
        return AAX_ERROR_NULL_OBJECT;
    *isEqual = true;
    return AAX_SUCCESS;
}

AAX_Result AAX_CEffectParameters::SetParameterNormalizedValue(const char* id, double normalizedValue)
{
    // With a controller set, this only posts a request, and the parameter keeps its old value
    // until UpdateParameterNormalizedValue stores the new one.
    return ChangeParameter(id, [&](AAX_IParameter& p) { p.SetNormalizedValue(normalizedValue); });
}

AAX_Result AAX_CEffectParameters::TouchParameter(const char* id)
{
    return ChangeParameter(id, [](AAX_IParameter& p) { p.Touch(); });
}

AAX_Result AAX_CEffectParameters::ReleaseParameter(const char* id)
{
    return ChangeParameter(id, [](AAX_IParameter& p) { p.Release(); });
}
