// Creating an instance and driving it through the call sequence hosts use.
#include "PluginInstance.h"

#include "MemoryStream.h"

#include "pluginterfaces/vst/vstspeaker.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

using namespace Steinberg;
using namespace Steinberg::Vst;

namespace vst3host {

namespace {

// The result's 32-bit pattern as hex: "0x", eight digits and the terminator take 11 of the 16
// characters.
std::string resultText(tresult result)
{
    char text[16];
    std::snprintf(text, sizeof text, "0x%08X", static_cast<unsigned>(result));
    return text;
}

} // namespace

// Takes the first matching class in factory order and leaves the rest to the overload below. If
// that class cannot be created, later ones are not tried.
std::unique_ptr<PluginInstance> PluginInstance::create(IPluginFactory* factory, std::string& error)
{
    if (factory == nullptr) {
        error = "no factory";
        return nullptr;
    }
    for (int32 i = 0; i < factory->countClasses(); ++i) {
        PClassInfo info{};
        if (factory->getClassInfo(i, &info) == kResultOk && std::strcmp(info.category, kVstAudioEffectClass) == 0)
            return create(factory, info.cid, error);
    }
    error = "the factory offers no class of category \"" + std::string(kVstAudioEffectClass) + "\"";
    return nullptr;
}

std::unique_ptr<PluginInstance> PluginInstance::create(IPluginFactory* factory, const TUID classId, std::string& error)
{
    if (factory == nullptr) {
        error = "no factory";
        return nullptr;
    }
    // Owned from here on, so each early return below runs destroy(), which undoes just the steps
    // already recorded. Plain new is used because std::make_unique cannot reach the private
    // constructor.
    std::unique_ptr<PluginInstance> instance(new PluginInstance);
    IComponent* component = nullptr;
    const tresult created = factory->createInstance(reinterpret_cast<FIDString>(classId), IComponent::iid,
                                                    reinterpret_cast<void**>(&component));
    if (created != kResultOk || component == nullptr) {
        error = "the factory created no component (" + resultText(created) + ")";
        return nullptr;
    }
    // createInstance hands over a reference; owned() adopts it without adding another, which would
    // never be released.
    instance->component_ = owned(component);
    const tresult initialized = component->initialize(&instance->host_);
    if (initialized != kResultOk) {
        error = "the component's initialize failed (" + resultText(initialized) + ")";
        return nullptr;
    }
    // Set only after success, so that destroy() does not call terminate on a component whose
    // initialize failed.
    instance->initialized_ = true;

    instance->processor_ = FUnknownPtr<IAudioProcessor>(component);
    if (!instance->processor_) {
        error = "the component offers no audio processor";
        return nullptr;
    }
    // Only effects that are their own edit controller are supported: no second object, no connection.
    instance->controller_ = FUnknownPtr<IEditController>(component);
    if (!instance->controller_) {
        error = "the component is not its own edit controller";
        return nullptr;
    }
    instance->controller_->setComponentHandler(&instance->handler_);

    // Hosts bring the controller in line with the component's state right after creation.
    std::vector<std::uint8_t> state;
    // Neither a refused getState nor the controller's answer to the state makes the creation fail.
    if (instance->getComponentState(state) == kResultOk) {
        MemoryStream stream(std::move(state));
        instance->controller_->setComponentState(&stream);
    }
    return instance;
}

PluginInstance::~PluginInstance()
{
    destroy();
}

// Each step returns at its first failure without undoing the earlier ones; active_ and processing_
// record how far it came, and the next stop(), start() or destroy() winds that back.
tresult PluginInstance::start(const ProcessingSetup& setup, std::string& error)
{
    if (!processor_) {
        error = "the instance has been destroyed";
        return kInvalidArgument;
    }
    // Bus arrangements and setupProcessing belong to the inactive state, so a running instance is
    // stopped first.
    stop();
    // Stored before the checks, so setup() also shows a refused setup. processBlock clamps the
    // channel count for this reason: 6 would become 2 there.
    setup_ = setup;
    if (setup.channels != 1 && setup.channels != 2) {
        error = "only mono and stereo are supported";
        return kInvalidArgument;
    }
    const bool wide = setup.sampleSize == kSample64;
    const tresult canProcess = processor_->canProcessSampleSize(setup.sampleSize);
    if (canProcess != kResultOk) {
        error = std::string("the plug-in cannot process ") + (wide ? "64" : "32") + "-bit samples (" +
                resultText(canProcess) + ")";
        return canProcess;
    }
    // Input and output always get the same arrangement. They are separate variables because the
    // call takes non-const pointers to each.
    SpeakerArrangement input = setup.channels == 1 ? SpeakerArr::kMono : SpeakerArr::kStereo;
    SpeakerArrangement output = input;
    const tresult arranged = processor_->setBusArrangements(&input, 1, &output, 1);
    if (arranged != kResultOk) {
        error = std::string("the plug-in refuses the ") + (setup.channels == 1 ? "mono" : "stereo") +
                " arrangement (" + resultText(arranged) + ")";
        return arranged;
    }
    component_->activateBus(kAudio, kInput, 0, true);
    component_->activateBus(kAudio, kOutput, 0, true);

    ProcessSetup processSetup{setup.processMode, setup.sampleSize, setup.maxBlockSize, setup.sampleRate};
    const tresult prepared = processor_->setupProcessing(processSetup);
    if (prepared != kResultOk) {
        error = "setupProcessing failed (" + resultText(prepared) + ")";
        return prepared;
    }
    const tresult activated = component_->setActive(true);
    if (activated != kResultOk) {
        error = "setActive failed (" + resultText(activated) + ")";
        return activated;
    }
    // Set before setProcessing is tried, so that a failure there still leaves stop() to deactivate
    // the component.
    active_ = true;
    // Many plug-ins leave setProcessing unimplemented; hosts go on regardless.
    const tresult processing = processor_->setProcessing(true);
    // A plug-in that answers kNotImplemented counts as processing, so stop() calls
    // setProcessing(false) on it as well.
    if (processing != kResultOk && processing != kNotImplemented) {
        error = "setProcessing failed (" + resultText(processing) + ")";
        return processing;
    }
    processing_ = true;

    // A fresh context puts the transport back at sample 0 for each successful start; processBlock
    // moves it on from there.
    context_ = ProcessContext{};
    context_.state = ProcessContext::kPlaying | ProcessContext::kTempoValid | ProcessContext::kTimeSigValid;
    context_.sampleRate = setup.sampleRate;
    context_.tempo = 120;
    context_.timeSigNumerator = 4;
    context_.timeSigDenominator = 4;
    return kResultOk;
}

// Undoes start() in reverse, processing before activation. The flags make a repeated call, or one
// after a start() that failed halfway, skip what was not reached. The plug-in's answers are
// ignored.
void PluginInstance::stop()
{
    if (processing_)
        processor_->setProcessing(false);
    processing_ = false;
    if (active_)
        component_->setActive(false);
    active_ = false;
}

// An empty component_ marks a destroyed instance, so the destructor does nothing after an explicit
// destroy(). When the destructor does the work, host_ and handler_ still exist, because members
// are destroyed only after its body has run; the plug-in may therefore use them during terminate.
void PluginInstance::destroy()
{
    if (!component_)
        return;
    stop();
    if (initialized_)
        component_->terminate();
    initialized_ = false;
    // terminate must come before these releases, as the three pointers hold references to the
    // plug-in and the last one may delete it.
    controller_ = nullptr;
    processor_ = nullptr;
    component_ = nullptr;
}

// Builds the process data on the stack for one call, so the plug-in may use the bus structures and
// pointer arrays only until process returns. A null `in` or `out` leaves that bus out, which is
// how flush() sends no audio. The format announced follows the Sample type.
template <typename Sample>
tresult PluginInstance::processBlock(Sample* const* in, Sample* const* out, int32 frames, IParameterChanges* changes)
{
    if (!processor_)
        return kInvalidArgument;
    // Channel arrays exactly as long as the bus, as hosts hand them: a read past one shows under a sanitizer.
    const int32 channels = std::clamp(setup_.channels, 1, 2);
    const auto inputs = std::make_unique<Sample*[]>(static_cast<std::size_t>(channels));
    const auto outputs = std::make_unique<Sample*[]>(static_cast<std::size_t>(channels));
    for (int32 c = 0; c < channels; ++c) {
        inputs[c] = in != nullptr ? in[c] : nullptr;
        outputs[c] = out != nullptr ? out[c] : nullptr;
    }
    AudioBusBuffers inputBus;
    AudioBusBuffers outputBus;
    inputBus.numChannels = channels;
    outputBus.numChannels = channels;
    inputBus.silenceFlags = inputSilenceFlags_;
    // Hosts leave whatever the last block said; the plug-in must set or clear it.
    outputBus.silenceFlags = ~uint64{0};
    // The 32- and 64-bit pointers share a union in AudioBusBuffers, so only the one matching the
    // sample type is set.
    if constexpr (sizeof(Sample) == sizeof(Sample32)) {
        inputBus.channelBuffers32 = inputs.get();
        outputBus.channelBuffers32 = outputs.get();
    } else {
        inputBus.channelBuffers64 = inputs.get();
        outputBus.channelBuffers64 = outputs.get();
    }
    // Drops the points the plug-in wrote in the previous block, so they do not mix with this
    // block's.
    outputChanges_.clear();

    ProcessData data;
    data.processMode = setup_.processMode;
    data.symbolicSampleSize = sizeof(Sample) == sizeof(Sample32) ? kSample32 : kSample64;
    data.numSamples = frames;
    data.numInputs = in != nullptr ? 1 : 0;
    data.numOutputs = out != nullptr ? 1 : 0;
    data.inputs = in != nullptr ? &inputBus : nullptr;
    data.outputs = out != nullptr ? &outputBus : nullptr;
    data.inputParameterChanges = changes;
    data.outputParameterChanges = &outputChanges_;
    data.processContext = &context_;
    const tresult result = processor_->process(data);
    // If the plug-in leaves the flags alone, all 64 bits stay set. The same holds after a call
    // without an output bus, such as flush().
    outputSilenceFlags_ = outputBus.silenceFlags;
    // The transport advances whatever process answered: after two blocks of 512 frames the next
    // one starts at 1024. A flush has 0 frames and leaves it in place.
    if (frames > 0) {
        context_.projectTimeSamples += frames;
        context_.continousTimeSamples += frames;
    }
    return result;
}

tresult PluginInstance::process(float* const* in, float* const* out, int32 frames, IParameterChanges* changes)
{
    return processBlock(in, out, frames, changes);
}

tresult PluginInstance::process(double* const* in, double* const* out, int32 frames, IParameterChanges* changes)
{
    return processBlock(in, out, frames, changes);
}

// Follows the configured sample size, so the plug-in sees the format it was set up for. The
// template argument is spelled out because it cannot be deduced from nullptr.
tresult PluginInstance::flush(IParameterChanges* changes)
{
    if (setup_.sampleSize == kSample64)
        return processBlock<double>(nullptr, nullptr, 0, changes);
    return processBlock<float>(nullptr, nullptr, 0, changes);
}

} // namespace vst3host
