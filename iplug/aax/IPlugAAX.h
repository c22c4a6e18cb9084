#pragma once

#include "AAX_CIPlugParameters.h"
#include "AAX_CParameter.h"
#include "AAX_SIPlugRenderInfo.h"
#include "CACFUnknown.h"
#include "IPlugBase.h"

// The AAX wrapper: the plug-in as the AAX effect-parameters object hosts hold. Hosts see "Master Bypass"
// and one parameter per plug-in parameter, identified by its index + 1 in decimal ("1", "2", ...). Audio
// comes through the framework's render procedure in 32-bit samples, in blocks of at most kBlockSize frames
// per slice; the state is one chunk identified by the plug-in's unique code.
class IPlugAAX : public IPlugBase, public AAX_CIPlugParameters, public CACFUnknown {
public:
    static constexpr int kAPI = 4;
    static constexpr int kBlockSize = 1024;
    static constexpr char kBypassParamID[] = "Master Bypass";

    IPlugAAX(IPlugInstanceInfo instanceInfo, int nParams, const char* channelIOStr, int nPresets,
             const char* effectName, const char* productName, const char* mfrName, int vendorVersion, int uniqueID,
             int mfrID, int latency, bool plugDoesMidi, bool plugDoesChunks, bool plugIsInst, int plugScChans);
    ~IPlugAAX() override;

    // ---- IPlugBase: edits towards the host's automation -------------------------------------------------

    void BeginInformHostOfParamChange(int paramIdx) override;
    void InformHostOfParamChange(int paramIdx, double normalizedValue) override;
    void EndInformHostOfParamChange(int paramIdx) override;
    // Asks the view container that shows the editor to resize it; nothing while no editor object shows it.
    void ResizeGraphics(int width, int height) override;

    // The editor object that shows the editor hands over its host's view container, and takes it back (null)
    // before the container goes.
    void SetEditorContainer(AAX_IHostViewContainer* container) { mEditorContainer = container; }

    // ---- AAX_IUnknown: the reference count is CACFUnknown's -------------------------------------------

    uint32_t AddRef() override { return InternalAddRef(); }
    uint32_t Release() override { return InternalRelease(); }

    // ---- AAX_CEffectParameters ------------------------------------------------------------------------

    // Sets the value, shows it in the editor and applies it, under the instance lock. "Master Bypass"
    // only sets the bypass the next render takes.
    AAX_Result UpdateParameterNormalizedValue(const char* id, double normalizedValue) override;

    AAX_Result GetNumberOfChunks(int32_t* count) override;
    AAX_Result GetChunkIDFromIndex(int32_t index, AAX_CTypeID* chunkID) override;
    AAX_Result GetChunkSize(AAX_CTypeID chunkID, uint32_t* size) override;
    AAX_Result GetChunk(AAX_CTypeID chunkID, AAX_SPlugInChunk* chunk) override;
    // Restores the state, then hands every parameter's new value to the host's automation.
    AAX_Result SetChunk(AAX_CTypeID chunkID, const AAX_SPlugInChunk* chunk) override;
    AAX_Result CompareActiveChunk(const AAX_SPlugInChunk* chunk, bool* isEqual) override;

    // ---- Render ---------------------------------------------------------------------------------------

    // The framework's native render procedure: each context's instance renders its block.
    static void RenderProc(void* const contextsBegin[], const void* contextsEnd);

    // The AAX identifier of a plug-in parameter ("1" for index 0); false for no parameter.
    static bool ParamIDFromIndex(int paramIdx, char (&id)[16]);
    // The plug-in parameter of an AAX identifier, or -1 (also for "Master Bypass").
    int ParamIndexFromID(const char* id) const;

protected:
    // Creates the host parameters, takes the host's sample rate and channel layout, and resets.
    AAX_Result EffectInit() override;

private:
    void AddHostParameters();
    // One render call on the audio thread; allocates nothing.
    void RenderAudio(const AAX_SIPlugRenderInfo& info);

    AAX_CParameter<bool>* mBypassParameter = nullptr;
    int mHostInputs = 0;
    int mHostOutputs = 0;
    AAX_IHostViewContainer* mEditorContainer = nullptr; // not owned: the host's
};
