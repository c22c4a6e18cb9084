// What an AAX host and a plug-in module exchange, in this project's own form.
//
// This header stands in for the vendor's host-side AAX interface, which is not available here: a host
// built on it loads modules built on it, and no other AAX host can. It is shared by the module's kit
// (sdk/aax) and our host (tools/aaxhost): the seven ACF exports, the host objects a module describes
// itself to, the host objects an instance talks to, and the plug-in objects a host drives.
// All calls are plain virtual functions; texts are NUL-terminated 8-bit strings.
#pragma once

#include <cstdint>

// ---- Basic types and results ------------------------------------------------------------------------

using AAX_Result = int32_t;
using AAX_CTypeID = uint32_t;      // a four-character code, packed big-endian
using AAX_CFieldIndex = int32_t;   // a slot of a render context (one pointer each)
using AAX_CSampleRate = float;

inline constexpr AAX_Result AAX_SUCCESS = 0;
inline constexpr AAX_Result AAX_ERROR_INVALID_PARAMETER_ID = -20001;
inline constexpr AAX_Result AAX_ERROR_NULL_OBJECT = -20004;
inline constexpr AAX_Result AAX_ERROR_INVALID_CHUNK_INDEX = -20006;
inline constexpr AAX_Result AAX_ERROR_INVALID_CHUNK_ID = -20007;
inline constexpr AAX_Result AAX_ERROR_INCORRECT_CHUNK_SIZE = -20008;

// Results of the ACF exports.
inline constexpr int32_t ACF_OK = 0;
inline constexpr int32_t ACF_FALSE = 1;
inline constexpr int32_t ACF_E_NOTIMPL = static_cast<int32_t>(0x80004001u);
inline constexpr int32_t ACF_E_POINTER = static_cast<int32_t>(0x80004003u);
inline constexpr int32_t ACF_E_UNEXPECTED = static_cast<int32_t>(0x8000FFFFu); // an exception escaped

// The version of this interface, as ACFGetSDKVersion reports it.
inline constexpr uint64_t AAX_HOST_INTERFACE_VERSION = 0x0001000000000000ull;

// ---- Stem formats -----------------------------------------------------------------------------------

// A channel layout: layout index in the upper 16 bits, channel count in the lower 16.
using AAX_EStemFormat = uint32_t;

constexpr AAX_EStemFormat AAX_StemFormat(int32_t layoutIndex, uint32_t channels)
{
    return (static_cast<uint32_t>(layoutIndex) << 16) | (channels & 0xFFFFu);
}
constexpr int AAX_StemFormatChannelCount(AAX_EStemFormat format)
{
    return static_cast<int>(format & 0xFFFFu);
}

inline constexpr AAX_EStemFormat AAX_eStemFormat_Mono = AAX_StemFormat(0, 1);
inline constexpr AAX_EStemFormat AAX_eStemFormat_Stereo = AAX_StemFormat(1, 2);
inline constexpr AAX_EStemFormat AAX_eStemFormat_None = AAX_StemFormat(-100, 0);

// ---- Description ------------------------------------------------------------------------------------

// Properties of a processing component, by number.
enum AAX_EProperty : int32_t {
    AAX_eProperty_ManufacturerID = 11,
    AAX_eProperty_ProductID = 12,
    AAX_eProperty_PlugInID_Native = 13,
    AAX_eProperty_PlugInID_AudioSuite = 14,
    AAX_eProperty_InputStemFormat = 51,
    AAX_eProperty_OutputStemFormat = 52,
    AAX_eProperty_LatencyContribution = 56,
    AAX_eProperty_CanBypass = 60,
    AAX_eProperty_ExtraStemFormat2 = 90,
    AAX_eProperty_ExtraStemFormat1 = 91,
    AAX_eProperty_Flag151 = 151,
    AAX_eProperty_Flag300 = 300,
    AAX_eProperty_Flag304 = 304,
};

// Kinds of node a component may ask the host for.
enum AAX_ENodeType : int32_t {
    AAX_eNodeType_InputMIDI = 0,
    AAX_eNodeType_OutputMIDI = 1,
    AAX_eNodeType_GlobalMIDI = 2,
    AAX_eNodeType_Transport = 3,
};

// Procedures an effect registers; the host calls each through the form given below.
enum AAX_EProcPtrID : int32_t {
    AAX_eProcPtrID_CreateEffectParameters = 0,
    AAX_eProcPtrID_CreateEffectGUI = 1,
};

class AAX_IEffectParameters;
class AAX_IEffectGUI;

// A procedure as registered; cast back to its form by procedure ID before calling.
using AAX_CProcPtr = void (*)();
using AAX_CreateEffectParametersProc = AAX_IEffectParameters* (*)();
using AAX_CreateEffectGUIProc = AAX_IEffectGUI* (*)();

// The native render procedure: one context per instance to render, from begin up to (not including) end.
// A context is an array of pointers, one per field the component declared.
using AAX_CRenderProc = void (*)(void* const contextsBegin[], const void* contextsEnd);

class AAX_IHostPropertyMap {
public:
    virtual AAX_Result AddProperty(AAX_EProperty property, int32_t value) = 0;

protected:
    ~AAX_IHostPropertyMap() = default;
};

class AAX_IHostComponentDescriptor {
public:
    virtual AAX_Result AddAudioIn(AAX_CFieldIndex field) = 0;
    virtual AAX_Result AddAudioOut(AAX_CFieldIndex field) = 0;
    virtual AAX_Result AddAudioBufferLength(AAX_CFieldIndex field) = 0;
    // A block of `size` bytes per instance, initialised through AAX_IEffectParameters::ResetFieldData.
    virtual AAX_Result AddPrivateData(AAX_CFieldIndex field, int32_t size) = 0;
    virtual AAX_Result AddNode(AAX_CFieldIndex field, AAX_ENodeType type, const char* name, uint32_t mask) = 0;
    virtual AAX_Result AddCodeList(const AAX_CTypeID* codes, int32_t count) = 0;
    virtual AAX_Result AddStem(const char* name, AAX_EStemFormat format) = 0;
    virtual AAX_Result AddRenderProc(AAX_CRenderProc proc, AAX_IHostPropertyMap* properties) = 0;

protected:
    ~AAX_IHostComponentDescriptor() = default;
};

class AAX_IHostEffectDescriptor {
public:
    // Null when the host has none to give.
    virtual AAX_IHostComponentDescriptor* NewComponentDescriptor() = 0;
    virtual AAX_IHostPropertyMap* NewPropertyMap() = 0;
    virtual AAX_Result AddComponent(AAX_IHostComponentDescriptor* component) = 0;
    virtual AAX_Result AddName(const char* name) = 0;
    virtual AAX_Result AddCategory(uint32_t category) = 0;
    virtual AAX_Result AddProcPtr(AAX_CProcPtr proc, AAX_EProcPtrID procID) = 0;

protected:
    ~AAX_IHostEffectDescriptor() = default;
};

// What the host hands back from a successful registration; its content is the host's.
class AAX_IPluginDefinition {
protected:
    ~AAX_IPluginDefinition() = default;
};

// The host's side of ACFRegisterPlugin: the module describes its effects to it.
class AAX_IHostCollection {
public:
    virtual AAX_IHostEffectDescriptor* NewDescriptor() = 0;
    virtual AAX_Result AddEffect(const char* effectID, AAX_IHostEffectDescriptor* descriptor) = 0;
    virtual AAX_Result AddPackageName(const char* name) = 0;
    virtual AAX_Result SetManufacturerName(const char* name) = 0;
    virtual AAX_Result SetPackageVersion(uint32_t version) = 0;
    // The definition of what has been described; null when the host cannot give one.
    virtual AAX_IPluginDefinition* GetPluginDefinition() = 0;

protected:
    ~AAX_IHostCollection() = default;
};

// ---- Instances --------------------------------------------------------------------------------------

// The host's side of one instance: its set-up and the automation requests the instance sends.
class AAX_IHostController {
public:
    virtual AAX_Result GetSampleRate(AAX_CSampleRate* rate) = 0;
    virtual AAX_Result GetInputStemFormat(AAX_EStemFormat* format) = 0;
    virtual AAX_Result GetOutputStemFormat(AAX_EStemFormat* format) = 0;
    // A gesture on a parameter begins (touch), asks for a new normalised value, ends (release). The host
    // answers a value request with AAX_IEffectParameters::UpdateParameterNormalizedValue, later.
    virtual AAX_Result PostTouchRequest(const char* paramID) = 0;
    virtual AAX_Result PostSetValueRequest(const char* paramID, double normalizedValue) = 0;
    virtual AAX_Result PostReleaseRequest(const char* paramID) = 0;

protected:
    ~AAX_IHostController() = default;
};

// The host's window for an effect's editor.
class AAX_IHostViewContainer {
public:
    // The native parent window (an HWND on Windows), or null.
    virtual void* GetPtr() = 0;
    // A press on a parameter's control, offered to the host first; true when the host takes it.
    virtual bool HandleParameterMouseDown(const char* paramID, uint32_t modifiers) = 0;
    // Asks the host to give the editor's window width x height pixels; AAX_SUCCESS when it does.
    virtual AAX_Result SetViewSize(int32_t width, int32_t height) = 0;

protected:
    ~AAX_IHostViewContainer() = default;
};

// Modifier keys of a press.
enum AAX_EModifiers : uint32_t {
    AAX_eModifiers_Shift = 1u << 0,
    AAX_eModifiers_Control = 1u << 1,
    AAX_eModifiers_Alt = 1u << 2,
    AAX_eModifiers_SecondaryButton = 1u << 3,
};

// Reference counting of the plug-in objects a host holds.
class AAX_IUnknown {
public:
    virtual uint32_t AddRef() = 0;
    // Gives up one reference; the object is destroyed with its last one.
    virtual uint32_t Release() = 0;

protected:
    ~AAX_IUnknown() = default;
};

// Parameter types as hosts see them.
enum AAX_EParameterType : int32_t {
    AAX_eParameterType_Discrete = 0,
    AAX_eParameterType_Continuous = 1,
};

// A state chunk as hosts pass it: a 56-byte header, then the data. The plug-in reads and writes only the
// size (data bytes) and the chunk identifier; the host fills the rest of the header.
struct AAX_SPlugInChunk {
    int32_t mSize;
    unsigned char mHostHeader[16];
    AAX_CTypeID mChunkID;
    unsigned char mName[32];
    unsigned char mData[1];
};
inline constexpr int32_t AAX_kChunkHeaderSize = 56;

// One effect instance as the host drives it. Every call answers an AAX result; out-pointers may not be
// null (AAX_ERROR_NULL_OBJECT).
class AAX_IEffectParameters : public AAX_IUnknown {
public:
    // Effect initialisation: the instance learns its host side, creates its parameters and resets.
    virtual AAX_Result Initialize(AAX_IHostController* controller) = 0;
    virtual AAX_Result Uninitialize() = 0;
    // Fills the private-data block of a render context field.
    virtual AAX_Result ResetFieldData(AAX_CFieldIndex field, void* data, uint32_t size) = 0;

    virtual AAX_Result GetNumberOfParameters(int32_t* count) = 0;
    virtual AAX_Result GetParameterIDFromIndex(int32_t index, char* id, int32_t size) = 0;
    virtual AAX_Result GetParameterName(const char* id, char* name, int32_t size) = 0;
    virtual AAX_Result GetParameterNormalizedValue(const char* id, double* value) = 0;
    virtual AAX_Result GetParameterDefaultNormalizedValue(const char* id, double* value) = 0;
    virtual AAX_Result GetParameterNumberOfSteps(const char* id, int32_t* steps) = 0;
    virtual AAX_Result GetParameterType(const char* id, AAX_EParameterType* type) = 0;
    virtual AAX_Result GetParameterIsAutomatable(const char* id, bool* automatable) = 0;
    // The text the parameter shows for a normalised value.
    virtual AAX_Result GetParameterStringFromValue(const char* id, double normalizedValue, char* text,
                                                   int32_t size) = 0;
    // The normalised value of a typed-in text.
    virtual AAX_Result GetParameterValueFromString(const char* id, const char* text, double* normalizedValue) = 0;
    // The host sets a parameter (automation, its own controls, the answer to a set-value request).
    virtual AAX_Result UpdateParameterNormalizedValue(const char* id, double normalizedValue) = 0;
    // How many changes the instance has made to its state by itself.
    virtual AAX_Result GetNumberOfChanges(int32_t* changes) = 0;

    virtual AAX_Result GetNumberOfChunks(int32_t* count) = 0;
    virtual AAX_Result GetChunkIDFromIndex(int32_t index, AAX_CTypeID* chunkID) = 0;
    // The data size of the chunk (the host allocates AAX_kChunkHeaderSize more).
    virtual AAX_Result GetChunkSize(AAX_CTypeID chunkID, uint32_t* size) = 0;
    virtual AAX_Result GetChunk(AAX_CTypeID chunkID, AAX_SPlugInChunk* chunk) = 0;
    virtual AAX_Result SetChunk(AAX_CTypeID chunkID, const AAX_SPlugInChunk* chunk) = 0;
    // Whether the chunk equals the instance's state; chunks the instance does not know count as equal.
    virtual AAX_Result CompareActiveChunk(const AAX_SPlugInChunk* chunk, bool* isEqual) = 0;

protected:
    ~AAX_IEffectParameters() = default;
};

// One editor object as the host drives it.
class AAX_IEffectGUI : public AAX_IUnknown {
public:
    // Connects the editor object to its instance.
    virtual AAX_Result Initialize(AAX_IEffectParameters* effect) = 0;
    // The host's window: opens the editor in it, or closes the editor when null.
    virtual AAX_Result SetViewContainer(AAX_IHostViewContainer* container) = 0;
    // The editor's size in pixels; 0 x 0 without an editor.
    virtual AAX_Result GetViewSize(int32_t* width, int32_t* height) = 0;
    // A parameter's value changed on the host's side.
    virtual AAX_Result ParameterUpdated(const char* id) = 0;

protected:
    ~AAX_IEffectGUI() = default;
};

// ---- The module's exports ---------------------------------------------------------------------------

extern "C" {
using ACFRegisterPluginProc = int32_t (*)(AAX_IHostCollection* host, AAX_IPluginDefinition** definition);
using ACFRegisterComponentProc = int32_t (*)(AAX_IHostCollection* host, uint32_t index, void** definition);
using ACFGetClassFactoryProc = int32_t (*)(AAX_IHostCollection* host, const void* classID, const void* interfaceID,
                                           void** factory);
using ACFCanUnloadNowProc = int32_t (*)(AAX_IHostCollection* host);
using ACFStartupProc = int32_t (*)(AAX_IHostCollection* host);
using ACFShutdownProc = int32_t (*)(AAX_IHostCollection* host);
using ACFGetSDKVersionProc = int32_t (*)(uint64_t* version);
}
