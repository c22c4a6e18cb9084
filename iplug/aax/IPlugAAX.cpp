/*
 * Joins the plug-in's parameters and audio processing to the AAX host. EffectInit creates the host
 * parameters and takes over the sample rate and channel counts, which the render calls then use.
 * Edits in the plug-in go out through the Inform methods under a decimal ID; values from the host
 * come in through UpdateParameterNormalizedValue, which turns the ID back into an index. The
 * instance lock keeps parameter updates and rendering apart, since RenderAudio holds it for a
 * whole block.
 */
#include "IPlugAAX.h"

#include <cmath>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "AAX_CBinaryDisplayDelegate.h"
#include "AAX_CBinaryTaperDelegate.h"
#include "AAX_CIPlugTaperDelegate.h"
#include "AAX_CLinearTaperDelegate.h"
#include "AAX_CNumberDisplayDelegate.h"
#include "AAX_CStringDisplayDelegate.h"
#include "AAX_CUnitDisplayDelegateDecorator.h"
#include "NumberText.h"

namespace {

// Number parameters get this step count whatever their range; list parameters count their texts
// instead.
constexpr int32_t kHostSteps = 128;

// Numbers, shaped by their taper, show two decimals and the parameter's unit.
template <typename T>
std::unique_ptr<AAX_IParameter> MakeNumberParameter(const char* id, const ParamRecord& param,
                                                    std::unique_ptr<AAX_ITaperDelegate<T>> taper)
{
    auto display = std::make_unique<AAX_CUnitDisplayDelegateDecorator<T>>(
        std::make_unique<AAX_CNumberDisplayDelegate<T, 2, 0>>(), param.GetLabelForHost());
    auto parameter = std::make_unique<AAX_CParameter<T>>(id, param.GetNameForHost(), static_cast<T>(param.GetDefault()),
                                                         std::move(taper), std::move(display), param.GetCanAutomate());
    parameter->SetNumberOfSteps(kHostSteps);
    parameter->SetType(AAX_eParameterType_Continuous);
    return parameter;
}

// Booleans and enumerations show their display texts, one step each.
std::unique_ptr<AAX_IParameter> MakeListParameter(const char* id, const ParamRecord& param)
{
    // Values without a display text are skipped, so the step count is the number of texts found: a
    // boolean with texts for 0 and 1 gets 2 steps.
    std::vector<std::pair<int, std::string>> texts;
    const int first = static_cast<int>(param.GetMin());
    for (int value = first; value <= static_cast<int>(param.GetMax()); ++value)
        if (const char* text = param.GetDisplayText(value))
            texts.emplace_back(value, text);
    // Read before the vector is moved into the display delegate below, which would leave nothing
    // reliable to count.
    const auto steps = static_cast<int32_t>(texts.size());
    auto parameter = std::make_unique<AAX_CParameter<int>>(
        id, param.GetNameForHost(), static_cast<int>(param.GetDefault()),
        std::make_unique<AAX_CLinearTaperDelegate<int, 0>>(first, static_cast<int>(param.GetMax())),
        std::make_unique<AAX_CStringDisplayDelegate<int>>(std::move(texts)), param.GetCanAutomate());
    parameter->SetNumberOfSteps(steps);
    parameter->SetType(AAX_eParameterType_Discrete);
    return parameter;
}

} // namespace

IPlugAAX::IPlugAAX(IPlugInstanceInfo, int nParams, const char* channelIOStr, int nPresets, const char* effectName,
                   const char* productName, const char* mfrName, int vendorVersion, int uniqueID, int mfrID,
                   int latency, bool plugDoesMidi, bool plugDoesChunks, bool plugIsInst, int)
    : IPlugBase(nParams, channelIOStr, nPresets, effectName, productName, mfrName, vendorVersion, uniqueID, mfrID,
                latency, plugDoesMidi, plugDoesChunks, plugIsInst, kAPI)
{
    SetInputChannelConnections(0, NInChannels(), true);
    SetOutputChannelConnections(0, NOutChannels(), true);
    // AAX hosts give no maximum block size: longer render calls run in slices of this size.
    SetBlockSize(kBlockSize);
}

IPlugAAX::~IPlugAAX() = default;

// Numbering from 1 means that no ID starts with '0', which ParamIndexFromID relies on. Only
// negative indices are refused here: the method is static and knows no parameter count.
bool IPlugAAX::ParamIDFromIndex(int paramIdx, char (&id)[16])
{
    if (paramIdx < 0)
        return false;
    FormatInt(paramIdx + 1, id, sizeof id);
    return true;
}

// The inverse of ParamIDFromIndex: "12" gives index 11. A leading zero is refused, so each
// parameter has exactly one spelling, and "Master Bypass" fails at its first letter.
int IPlugAAX::ParamIndexFromID(const char* id) const
{
    if (id == nullptr || *id == '\0' || *id == '0')
        return -1;
    long long number = 0;
    for (const char* c = id; *c != '\0'; ++c) {
        // Testing the number before it grows keeps a long digit string from overflowing. With 20
        // parameters, "999" reaches 99 after two digits and is refused at the third.
        if (*c < '0' || *c > '9' || number > NParams())
            return -1;
        number = number * 10 + (*c - '0');
    }
    // The loop does not test the number after its last digit: with 20 parameters, "25" gets
    // through and is refused here.
    return number >= 1 && number <= NParams() ? static_cast<int>(number - 1) : -1;
}

// ---- Edits towards the host -------------------------------------------------------------------------

void IPlugAAX::BeginInformHostOfParamChange(int paramIdx)
{
    // Touch and release bracket an edit for the host's automation; the values sent by
    // InformHostOfParamChange belong between them.
    char id[16];
    if (ParamIDFromIndex(paramIdx, id))
        TouchParameter(id);
}

void IPlugAAX::InformHostOfParamChange(int paramIdx, double normalizedValue)
{
    char id[16];
    if (ParamIDFromIndex(paramIdx, id))
        SetParameterNormalizedValue(id, normalizedValue);
}

void IPlugAAX::EndInformHostOfParamChange(int paramIdx)
{
    char id[16];
    if (ParamIDFromIndex(paramIdx, id))
        ReleaseParameter(id);
}

void IPlugAAX::ResizeGraphics(int width, int height)
{
    if (mEditorContainer != nullptr && width > 0 && height > 0)
        mEditorContainer->SetViewSize(width, height);
}

// ---- Effect initialisation and host parameters ----------------------------------------------------

AAX_Result IPlugAAX::EffectInit()
{
    AddHostParameters();
    AAX_CSampleRate rate = 0.0f;
    AAX_EStemFormat input = AAX_eStemFormat_None;
    AAX_EStemFormat output = AAX_eStemFormat_None;
    {
        // RenderAudio reads the channel counts under this same lock, so a render call cannot see
        // one new count and one old.
        LockScope lock(GetInstanceLock());
        // A rate that is not a usable number keeps the one in force.
        if (Controller()->GetSampleRate(&rate) == AAX_SUCCESS && std::isfinite(rate) && rate > 0.0f)
            SetSampleRate(static_cast<double>(rate));
        // A layout the host does not report counts as 0 channels.
        mHostInputs = Controller()->GetInputStemFormat(&input) == AAX_SUCCESS ? AAX_StemFormatChannelCount(input) : 0;
        mHostOutputs =
            Controller()->GetOutputStemFormat(&output) == AAX_SUCCESS ? AAX_StemFormatChannelCount(output) : 0;
    }
    // Runs after the rate has been set, so that a reset already finds the host's rate in force.
    Reset();
    return AAX_SUCCESS;
}

void IPlugAAX::AddHostParameters()
{
    LockScope lock(GetInstanceLock());
    auto bypass = std::make_unique<AAX_CParameter<bool>>(
        kBypassParamID, "Master Bypass", false, std::make_unique<AAX_CBinaryTaperDelegate<bool>>(),
        std::make_unique<AAX_CBinaryDisplayDelegate<bool>>("off", "on"), true);
    bypass->SetNumberOfSteps(2);
    bypass->SetType(AAX_eParameterType_Discrete);
    // Taken before the move empties the unique_ptr. The pointer does not own the parameter; it
    // lets RenderAudio read the bypass without a search by ID.
    mBypassParameter = bypass.get();
    Parameters().AddParameter(std::move(bypass));

    for (int i = 0; i < NParams(); ++i) {
        const ParamRecord& param = *GetParam(i);
        char id[16];
        ParamIDFromIndex(i, id);
        switch (param.Type()) {
        case ParamRecord::kTypeDouble:
            // The shape bends the range: with 0 to 100 and shape 2, a normalised 0.5 gives 100 *
            // 0.5 ^ 2 = 25. Integers below use a linear taper and ignore the shape.
            Parameters().AddParameter(MakeNumberParameter<double>(
                id, param,
                std::make_unique<AAX_CIPlugTaperDelegate<double>>(param.GetMin(), param.GetMax(), param.GetShape())));
            break;
        case ParamRecord::kTypeInt:
            Parameters().AddParameter(MakeNumberParameter<int>(
                id, param,
                std::make_unique<AAX_CLinearTaperDelegate<int, 0>>(static_cast<int>(param.GetMin()),
                                                                    static_cast<int>(param.GetMax()))));
            break;
        case ParamRecord::kTypeBool:
        case ParamRecord::kTypeEnum:
            Parameters().AddParameter(MakeListParameter(id, param));
            break;
        // Gets no host parameter but still uses up its number: if index 1 has this type, the IDs
        // run "1", "3".
        case ParamRecord::kTypeNone:
            break;
        }
    }
}

AAX_Result IPlugAAX::UpdateParameterNormalizedValue(const char* id, double normalizedValue)
{
    try {
        LockScope lock(GetInstanceLock());
        // The host parameter is updated first, and a failure there leaves the plug-in's parameter
        // untouched. For "Master Bypass" the index is -1 and the work ends here.
        const AAX_Result result = AAX_CIPlugParameters::UpdateParameterNormalizedValue(id, normalizedValue);
        const int paramIdx = ParamIndexFromID(id);
        if (result != AAX_SUCCESS || paramIdx < 0)
            return result;
        // Stored before the two calls below, which are given only the index and not the value.
        GetParam(paramIdx)->SetNormalized(normalizedValue);
        UpdateEditorParam(paramIdx);
        ApplyParamChange(paramIdx);
        return AAX_SUCCESS;
    } catch (...) {
        return ACF_E_UNEXPECTED;
    }
}

// ---- Render ---------------------------------------------------------------------------------------

void IPlugAAX::RenderProc(void* const contextsBegin[], const void* contextsEnd)
{
    if (contextsBegin == nullptr)
        return;
    for (void* const* context = contextsBegin; context != contextsEnd; ++context) {
        const auto* info = static_cast<const AAX_SIPlugRenderInfo*>(*context);
        // mPlug points to the private block, and the block holds the instance pointer, so both
        // levels are tested. A context without an instance is skipped and the others still render.
        if (info == nullptr || info->mPlug == nullptr || *info->mPlug == nullptr)
            continue;
        // The cast must be a static_cast from AAX_CIPlugParameters: it is not the first base of
        // IPlugAAX, so the address may need adjusting.
        static_cast<IPlugAAX*>(*info->mPlug)->RenderAudio(*info);
    }
}

void IPlugAAX::RenderAudio(const AAX_SIPlugRenderInfo& info)
{
    // The audio thread is the host's: nothing the plug-in throws may reach it.
    try {
        // A missing length field counts as a block of 0 frames.
        const int nFrames = info.mNumSamples != nullptr ? *info.mNumSamples : 0;
        LockScope lock(GetInstanceLock());
        // Read once per render call, so a bypass change takes effect at a block's start and not
        // within it.
        SetBypassed(mBypassParameter != nullptr && mBypassParameter->GetValue());
        ProcessBuffers(info.mAudioInputs, mHostInputs, info.mAudioOutputs, mHostOutputs, nFrames);
    } catch (...) {
    }
}
