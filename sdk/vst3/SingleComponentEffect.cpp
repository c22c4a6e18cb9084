// SingleComponentEffect: life cycle, component, audio processor and interfaces.
#include "SingleComponentEffect.h"

namespace Steinberg::Vst {

SingleComponentEffect::SingleComponentEffect() = default;

// The derived part is already destroyed here, so the call reaches this class's terminate and not
// an override. After an earlier terminate it finds nothing left to release.
SingleComponentEffect::~SingleComponentEffect()
{
    // A host that releases without terminating still gets its references back.
    terminate();
}

tresult PLUGIN_API SingleComponentEffect::initialize(FUnknown* context)
{
    // A second call without a terminate in between is refused; going on would overwrite
    // hostContext and lose the reference held on it.
    if (initialized) {
        return kResultFalse;
    }
    initialized = true;
    hostContext = context;
    if (hostContext != nullptr) {
        hostContext->addRef();
    }
    return kResultOk;
}

tresult PLUGIN_API SingleComponentEffect::terminate()
{
    // This destroys the parameters and buses, so pointers kept from addParameter, addAudioInput or
    // addAudioOutput dangle from here on.
    parameters.removeAll();
    removeAudioBusses();
    // Passing null releases the held handler and clears the member, which makes a repeated
    // terminate harmless.
    setComponentHandler(nullptr);
    if (hostContext != nullptr) {
        hostContext->release();
        hostContext = nullptr;
    }
    // Lets the same object be initialized again.
    initialized = false;
    return kResultOk;
}

// IComponent

tresult PLUGIN_API SingleComponentEffect::getControllerClassId(TUID /*classId*/)
{
    // The controller is this object; hosts reach it through queryInterface.
    return kNotImplemented;
}

tresult PLUGIN_API SingleComponentEffect::setIoMode(IoMode /*mode*/)
{
    return kNotImplemented;
}

int32 PLUGIN_API SingleComponentEffect::getBusCount(MediaType type, BusDirection dir)
{
    // The direction is checked first because busList takes whatever is not kInput as output. Event
    // buses count as 0.
    if (type != kAudio || (dir != kInput && dir != kOutput)) {
        return 0;
    }
    return static_cast<int32>(busList(dir).size());
}

tresult PLUGIN_API SingleComponentEffect::getBusInfo(MediaType type, BusDirection dir, int32 index, BusInfo& bus)
{
    const AudioBus* audioBus = type == kAudio ? getAudioBus(dir, index) : nullptr;
    if (audioBus == nullptr) {
        return kInvalidArgument;
    }
    audioBus->getInfo(bus);
    return kResultOk;
}

tresult PLUGIN_API SingleComponentEffect::getRoutingInfo(RoutingInfo& /*inInfo*/, RoutingInfo& /*outInfo*/)
{
    return kNotImplemented;
}

tresult PLUGIN_API SingleComponentEffect::activateBus(MediaType type, BusDirection dir, int32 index,
                                                      TBool /*state*/)
{
    // The requested state is not stored; the answer only tells whether the bus exists.
    return type == kAudio && getAudioBus(dir, index) != nullptr ? kResultOk : kInvalidArgument;
}

tresult PLUGIN_API SingleComponentEffect::setActive(TBool /*state*/)
{
    return kResultOk;
}

// IAudioProcessor

tresult PLUGIN_API SingleComponentEffect::setBusArrangements(SpeakerArrangement* inputs, int32 numIns,
                                                             SpeakerArrangement* outputs, int32 numOuts)
{
    // A null array is accepted when its count is 0, as for an effect without inputs.
    if ((numIns > 0 && inputs == nullptr) || (numOuts > 0 && outputs == nullptr)) {
        return kInvalidArgument;
    }
    // Both counts are compared before the first bus changes, so a refusal leaves every arrangement
    // as it was. The match also keeps the indices of both loops inside the lists.
    if (numIns != static_cast<int32>(audioInputs.size()) || numOuts != static_cast<int32>(audioOutputs.size())) {
        return kResultFalse;
    }
    for (int32 i = 0; i < numIns; ++i) {
        audioInputs[static_cast<size_t>(i)]->setArrangement(inputs[i]);
    }
    for (int32 i = 0; i < numOuts; ++i) {
        audioOutputs[static_cast<size_t>(i)]->setArrangement(outputs[i]);
    }
    return kResultOk;
}

tresult PLUGIN_API SingleComponentEffect::getBusArrangement(BusDirection dir, int32 index, SpeakerArrangement& arr)
{
    const AudioBus* audioBus = getAudioBus(dir, index);
    if (audioBus == nullptr) {
        return kInvalidArgument;
    }
    arr = audioBus->getArrangement();
    return kResultOk;
}

tresult PLUGIN_API SingleComponentEffect::canProcessSampleSize(int32 symbolicSampleSize)
{
    return symbolicSampleSize == kSample32 ? kResultOk : kResultFalse;
}

uint32 PLUGIN_API SingleComponentEffect::getLatencySamples()
{
    return 0;
}

tresult PLUGIN_API SingleComponentEffect::setupProcessing(ProcessSetup& /*setup*/)
{
    // The sample rate and block size are not kept here; a derived class that needs them has to
    // override this.
    return kResultOk;
}

tresult PLUGIN_API SingleComponentEffect::setProcessing(TBool /*state*/)
{
    return kResultOk;
}

tresult PLUGIN_API SingleComponentEffect::process(ProcessData& /*data*/)
{
    return kNotImplemented;
}

uint32 PLUGIN_API SingleComponentEffect::getTailSamples()
{
    return kNoTail;
}

// FUnknown

tresult PLUGIN_API SingleComponentEffect::queryInterface(const TUID queriedIid, void** obj)
{
    if (obj == nullptr) {
        return kInvalidArgument;
    }
    if (queriedIid != nullptr) {
        void* found = nullptr;
        // Each interface base has its own address inside the object, so the pointer is cast to the
        // exact interface before it becomes a void pointer. Returning plain this would give the
        // host the wrong method table.
        if (FUnknownPrivate::iidEqual(queriedIid, IEditController::iid)) {
            found = static_cast<IEditController*>(this);
        } else if (FUnknownPrivate::iidEqual(queriedIid, IComponent::iid) ||
                   FUnknownPrivate::iidEqual(queriedIid, IPluginBase::iid)) {
            // IPluginBase is inherited through both IEditController and IComponent, which makes a
            // direct cast ambiguous. The IComponent path is chosen for it.
            found = static_cast<IComponent*>(this);
        } else if (FUnknownPrivate::iidEqual(queriedIid, IAudioProcessor::iid)) {
            found = static_cast<IAudioProcessor*>(this);
        }
        if (found != nullptr) {
            // The caller receives its own reference and must release it.
            addRef();
            *obj = found;
            return kResultOk;
        }
    }
    // FUnknown is answered by the FObject base alone, so asking for it through different
    // interfaces yields the same pointer. For an unknown ID the base sets *obj to null.
    return FObject::queryInterface(queriedIid, obj);
}

// Helpers for the derived class

AudioBus* SingleComponentEffect::addAudioInput(const char* name, SpeakerArrangement arrangement, BusType busType)
{
    // The bus lives on the heap, so the returned pointer stays valid when later additions make the
    // vector move its elements. The order of the calls sets the bus indices that hosts use.
    audioInputs.push_back(std::make_unique<AudioBus>(name, kInput, busType, arrangement));
    return audioInputs.back().get();
}

AudioBus* SingleComponentEffect::addAudioOutput(const char* name, SpeakerArrangement arrangement, BusType busType)
{
    audioOutputs.push_back(std::make_unique<AudioBus>(name, kOutput, busType, arrangement));
    return audioOutputs.back().get();
}

AudioBus* SingleComponentEffect::getAudioBus(BusDirection dir, int32 index) const
{
    if (dir != kInput && dir != kOutput) {
        return nullptr;
    }
    const auto& list = busList(dir);
    // With two buses, indices 0 and 1 pass, while -1 and 2 give null.
    if (index < 0 || index >= static_cast<int32>(list.size())) {
        return nullptr;
    }
    return list[static_cast<size_t>(index)].get();
}

void SingleComponentEffect::removeAudioBusses()
{
    audioInputs.clear();
    audioOutputs.clear();
}

std::vector<std::unique_ptr<AudioBus>>& SingleComponentEffect::busList(BusDirection dir)
{
    return dir == kInput ? audioInputs : audioOutputs;
}

const std::vector<std::unique_ptr<AudioBus>>& SingleComponentEffect::busList(BusDirection dir) const
{
    return dir == kInput ? audioInputs : audioOutputs;
}

} // namespace Steinberg::Vst
