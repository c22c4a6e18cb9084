// A VST 3 plug-in in one object: component, audio processor and edit controller share one reference count.
#pragma once

#include "AudioBus.h"
#include "FObject.h"
#include "ParameterContainer.h"

#include "pluginterfaces/vst/ivstaudioprocessor.h"
#include "pluginterfaces/vst/ivstcomponent.h"
#include "pluginterfaces/vst/ivsteditcontroller.h"

#include <memory>
#include <vector>

namespace Steinberg::Vst {

// The kit's base for a single-object effect. It keeps the buses, the parameters, the host context and the
// component handler, and answers the interfaces' bookkeeping calls; the audio, the state
// and the bus arrangement rules belong to the derived class. Note that IComponent and IEditController share
// the signatures of getState and setState, so one override serves both.
class SingleComponentEffect : public FObject, public IEditController, public IComponent, public IAudioProcessor {
public:
    SingleComponentEffect();
    ~SingleComponentEffect() override;

    // IPluginBase
    tresult PLUGIN_API initialize(FUnknown* context) override;
    tresult PLUGIN_API terminate() override;

    // IEditController
    tresult PLUGIN_API setComponentState(IBStream* state) override;
    tresult PLUGIN_API setState(IBStream* state) override;
    tresult PLUGIN_API getState(IBStream* state) override;
    int32 PLUGIN_API getParameterCount() override;
    tresult PLUGIN_API getParameterInfo(int32 paramIndex, ParameterInfo& info) override;
    tresult PLUGIN_API getParamStringByValue(ParamID id, ParamValue valueNormalized, String128 string) override;
    tresult PLUGIN_API getParamValueByString(ParamID id, TChar* string, ParamValue& valueNormalized) override;
    ParamValue PLUGIN_API normalizedParamToPlain(ParamID id, ParamValue valueNormalized) override;
    ParamValue PLUGIN_API plainParamToNormalized(ParamID id, ParamValue plainValue) override;
    ParamValue PLUGIN_API getParamNormalized(ParamID id) override;
    tresult PLUGIN_API setParamNormalized(ParamID id, ParamValue value) override;
    tresult PLUGIN_API setComponentHandler(IComponentHandler* handler) override;
    IPlugView* PLUGIN_API createView(FIDString name) override;

    // IComponent
    tresult PLUGIN_API getControllerClassId(TUID classId) override;
    tresult PLUGIN_API setIoMode(IoMode mode) override;
    int32 PLUGIN_API getBusCount(MediaType type, BusDirection dir) override;
    tresult PLUGIN_API getBusInfo(MediaType type, BusDirection dir, int32 index, BusInfo& bus) override;
    tresult PLUGIN_API getRoutingInfo(RoutingInfo& inInfo, RoutingInfo& outInfo) override;
    tresult PLUGIN_API activateBus(MediaType type, BusDirection dir, int32 index, TBool state) override;
    tresult PLUGIN_API setActive(TBool state) override;

    // IAudioProcessor
    tresult PLUGIN_API setBusArrangements(SpeakerArrangement* inputs, int32 numIns, SpeakerArrangement* outputs,
                                          int32 numOuts) override;
    tresult PLUGIN_API getBusArrangement(BusDirection dir, int32 index, SpeakerArrangement& arr) override;
    tresult PLUGIN_API canProcessSampleSize(int32 symbolicSampleSize) override;
    uint32 PLUGIN_API getLatencySamples() override;
    tresult PLUGIN_API setupProcessing(ProcessSetup& setup) override;
    tresult PLUGIN_API setProcessing(TBool state) override;
    tresult PLUGIN_API process(ProcessData& data) override;
    uint32 PLUGIN_API getTailSamples() override;

    // FUnknown: one count for every interface.
    REFCOUNT_METHODS(FObject)
    tresult PLUGIN_API queryInterface(const TUID queriedIid, void** obj) override;

protected:
    // Edit notices towards the host's component handler; false when the host gave none.
    tresult beginEdit(ParamID id);
    tresult performEdit(ParamID id, ParamValue valueNormalized);
    tresult endEdit(ParamID id);
    // The host's component handler, or null; the kit holds its reference.
    IComponentHandler* getComponentHandler() const { return componentHandler; }

    AudioBus* addAudioInput(const char* name, SpeakerArrangement arrangement, BusType busType = kMain);
    AudioBus* addAudioOutput(const char* name, SpeakerArrangement arrangement, BusType busType = kMain);
    // The audio bus at an index, or null.
    AudioBus* getAudioBus(BusDirection dir, int32 index) const;
    void removeAudioBusses();

    ParameterContainer parameters;

private:
    std::vector<std::unique_ptr<AudioBus>>& busList(BusDirection dir);
    const std::vector<std::unique_ptr<AudioBus>>& busList(BusDirection dir) const;

    std::vector<std::unique_ptr<AudioBus>> audioInputs;
    std::vector<std::unique_ptr<AudioBus>> audioOutputs;
    FUnknown* hostContext = nullptr;
    IComponentHandler* componentHandler = nullptr;
    bool initialized = false;
};

} // namespace Steinberg::Vst
