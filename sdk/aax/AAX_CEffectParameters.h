#pragma once

#include <atomic>

#include "AAX_CParameterManager.h"
#include "AAX_HostInterface.h"

// The kit's effect-parameters object: the host's calls on one instance over a parameter manager. A
// plug-in derives from it, creates its parameters in EffectInit and overrides what it handles itself
// (parameter updates, chunks, field data); reference counting is the derived object's.
class AAX_CEffectParameters : public AAX_IEffectParameters {
public:
    AAX_CEffectParameters() = default;
    virtual ~AAX_CEffectParameters();
    AAX_CEffectParameters(const AAX_CEffectParameters&) = delete;
    AAX_CEffectParameters& operator=(const AAX_CEffectParameters&) = delete;

    // Stores the host side, starts a fresh parameter list and runs EffectInit.
    AAX_Result Initialize(AAX_IHostController* controller) override;
    AAX_Result Uninitialize() override;
    // Zero-fills the block.
    AAX_Result ResetFieldData(AAX_CFieldIndex field, void* data, uint32_t size) override;

    AAX_Result GetNumberOfParameters(int32_t* count) override;
    AAX_Result GetParameterIDFromIndex(int32_t index, char* id, int32_t size) override;
    AAX_Result GetParameterName(const char* id, char* name, int32_t size) override;
    AAX_Result GetParameterNormalizedValue(const char* id, double* value) override;
    AAX_Result GetParameterDefaultNormalizedValue(const char* id, double* value) override;
    AAX_Result GetParameterNumberOfSteps(const char* id, int32_t* steps) override;
    AAX_Result GetParameterType(const char* id, AAX_EParameterType* type) override;
    AAX_Result GetParameterIsAutomatable(const char* id, bool* automatable) override;
    AAX_Result GetParameterStringFromValue(const char* id, double normalizedValue, char* text, int32_t size) override;
    AAX_Result GetParameterValueFromString(const char* id, const char* text, double* normalizedValue) override;
    // Stores the value in the parameter.
    AAX_Result UpdateParameterNormalizedValue(const char* id, double normalizedValue) override;
    AAX_Result GetNumberOfChanges(int32_t* changes) override;

    // No chunks unless a plug-in has some.
    AAX_Result GetNumberOfChunks(int32_t* count) override;
    AAX_Result GetChunkIDFromIndex(int32_t index, AAX_CTypeID* chunkID) override;
    AAX_Result GetChunkSize(AAX_CTypeID chunkID, uint32_t* size) override;
    AAX_Result GetChunk(AAX_CTypeID chunkID, AAX_SPlugInChunk* chunk) override;
    AAX_Result SetChunk(AAX_CTypeID chunkID, const AAX_SPlugInChunk* chunk) override;
    AAX_Result CompareActiveChunk(const AAX_SPlugInChunk* chunk, bool* isEqual) override;

    // The plug-in's own changes of a parameter, handed to the host's automation.
    AAX_Result SetParameterNormalizedValue(const char* id, double normalizedValue);
    AAX_Result TouchParameter(const char* id);
    AAX_Result ReleaseParameter(const char* id);

protected:
    // Creates the parameters; called by Initialize.
    virtual AAX_Result EffectInit() { return AAX_SUCCESS; }
    AAX_IHostController* Controller() const { return mController; }
    AAX_CParameterManager& Parameters() { return mParameterManager; }
    void IncrementChanges() { mNumChanges.fetch_add(1, std::memory_order_relaxed); }

private:
    // *out := read(parameter id): null out gives AAX_ERROR_NULL_OBJECT, an unknown id the invalid-ID result.
    template <typename Out, typename Read> AAX_Result ReadParameter(const char* id, Out* out, Read read) const
    {
        if (out == nullptr)
            return AAX_ERROR_NULL_OBJECT;
        const AAX_IParameter* parameter = mParameterManager.GetParameterByID(id);
        if (parameter == nullptr)
            return AAX_ERROR_INVALID_PARAMETER_ID;
        *out = read(*parameter);
        return AAX_SUCCESS;
    }
    template <typename Change> AAX_Result ChangeParameter(const char* id, Change change)
    {
        AAX_IParameter* parameter = mParameterManager.GetParameterByID(id);
        if (parameter == nullptr)
            return AAX_ERROR_INVALID_PARAMETER_ID;
        change(*parameter);
        return AAX_SUCCESS;
    }

    AAX_CParameterManager mParameterManager;
    AAX_IHostController* mController = nullptr;
    std::atomic<int32_t> mNumChanges{0};
};
