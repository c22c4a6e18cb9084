// A processing sequence with fuzzed set-up (rates, block sizes, sample sizes), bus arrangements, buffers
// (missing, null, 0 to 3 channels), parameter queues (unknown IDs, NaN, offsets out of order or outside the
// block) and audio (NaN, infinities, subnormals, huge values). Finite input gives finite output, a bypassed
// block copies its input, and an output flagged silent is silent.
#include "FuzzModule.h"

#include "vst3host/HostObject.h"

#include "pluginterfaces/vst/ivstparameterchanges.h"
#include "pluginterfaces/vst/vstspeaker.h"

#include <fuzzer/FuzzedDataProvider.h>

#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <memory>
#include <vector>

using namespace Steinberg;
using namespace Steinberg::Vst;
using namespace qimfuzz;

namespace {

// A queue that hands its points over exactly as the input gave them, in any order.
class FuzzQueue : public vst3host::HostObject<IParamValueQueue> {
public:
    explicit FuzzQueue(ParamID id) : id_(id) {}
    ParamID PLUGIN_API getParameterId() override { return id_; }
    int32 PLUGIN_API getPointCount() override { return static_cast<int32>(points_.size()); }
    tresult PLUGIN_API getPoint(int32 index, int32& offset, ParamValue& value) override
    {
        // An index outside the points answers kResultFalse and leaves offset and value as the
        // caller had them.
        if (index < 0 || index >= getPointCount())
            return kResultFalse;
        offset = points_[static_cast<size_t>(index)].first;
        value = points_[static_cast<size_t>(index)].second;
        return kResultOk;
    }
    // The queue is read-only to the module: RunBlock fills points_ directly before the block is
    // processed.
    tresult PLUGIN_API addPoint(int32, ParamValue, int32&) override { return kResultFalse; }

    std::vector<std::pair<int32, ParamValue>> points_;

private:
    ParamID id_;
};

// Owns its queues and lends them out as raw pointers, so a pointer from getParameterData is good
// only until RunBlock returns. Two queues may carry the same ID.
class FuzzChanges : public vst3host::HostObject<IParameterChanges> {
public:
    int32 PLUGIN_API getParameterCount() override { return static_cast<int32>(queues_.size()); }
    IParamValueQueue* PLUGIN_API getParameterData(int32 index) override
    {
        return index >= 0 && index < getParameterCount() ? queues_[static_cast<size_t>(index)].get() : nullptr;
    }
    IParamValueQueue* PLUGIN_API addParameterData(const ParamID&, int32&) override { return nullptr; }

    std::vector<std::unique_ptr<FuzzQueue>> queues_;
};

double Sample(FuzzedDataProvider& input)
{
    const double special[] = {0.0,      -0.0,     1.0,      -1.0,    NAN,      INFINITY, -INFINITY, 1e-310,
                              -4.9e-324, FLT_MAX, -FLT_MAX, 3.4e38f, 1e300,    -1e300,   DBL_MAX,   1e-40};
    return input.ConsumeBool() ? input.PickValueInArray(special) : input.ConsumeFloatingPointInRange(-2.0, 2.0);
}

// The values 0.5 and 0.5000001 sit on either side of the bypass threshold: RunBlock expects the
// first to leave bypass off and the second to switch it on.
ParamValue Value(FuzzedDataProvider& input)
{
    const double special[] = {0.0, 0.5, 0.5000001, 1.0, -0.5, 1.5, NAN, INFINITY};
    return input.ConsumeBool() ? input.PickValueInArray(special) : input.ConsumeProbability<double>();
}

SpeakerArrangement Arrangement(int channels)
{
    return channels == 0 ? SpeakerArr::kEmpty : channels == 1 ? SpeakerArr::kMono : channels == 2 ? SpeakerArr::kStereo
                                                                                    : SpeakerArr::k30Cine;
}

// Bits of a sample; NaNs count as one value, since a 32-bit NaN widened and narrowed again may come back quiet.
template <typename T> std::uint64_t Bits(T sample)
{
    if (std::isnan(sample))
        return 1;
    if constexpr (sizeof(T) == 4)
        return std::bit_cast<std::uint32_t>(sample);
    else
        return std::bit_cast<std::uint64_t>(sample);
}

// One bus of a block: a channel array exactly as long as its channel count, each channel null or a buffer.
template <typename T> struct Bus {
    std::vector<std::vector<T>> buffers;
    std::unique_ptr<T*[]> channels;
    int32 count = 0;
};

template <typename T> struct Block {
    Bus<T> in;
    Bus<T> out;
};

// Builds one block, runs it and checks the output against a small model of the processor. bypassed
// is that model's state: it is updated from the queues before the call and carries over to the
// next block, whatever its sample type, even when this block is refused or has no frames. set
// tells whether setupProcessing succeeded; without it the output must be silent.
template <typename T>
void RunBlock(FuzzedDataProvider& input, IAudioProcessor& processor, bool& bypassed, bool set)
{
    FuzzChanges changes;
    const int nQueues = input.ConsumeIntegralInRange(0, 4);
    for (int q = 0; q < nQueues; ++q) {
        const ParamID ids[] = {kCutoffId, kResonanceId, kTypeId, kBypassId, kPresetId, 3, 0xFFFFFFFF};
        auto queue = std::make_unique<FuzzQueue>(input.PickValueInArray(ids));
        const int nPoints = input.ConsumeIntegralInRange(0, 3);
        // Offsets run from -10 to 5000 while a block has at most 3000 frames, so points can fall
        // before or after it.
        for (int p = 0; p < nPoints; ++p)
            queue->points_.emplace_back(input.ConsumeIntegralInRange(-10, 5000), Value(input));
        // The processor takes a queue's last point; a value that is not a number changes nothing.
        if (queue->getParameterId() == kBypassId && !queue->points_.empty() && !std::isnan(queue->points_.back().second))
            bypassed = queue->points_.back().second > 0.5;
        // The move empties the local pointer, so the bypass value has to be read before this. With
        // several bypass queues, the last one holding a usable value decides.
        changes.queues_.push_back(std::move(queue));
    }

    // Drawn independently of maxSamplesPerBlock, so a block may be longer than the set-up
    // announced, empty or negative.
    const int32 frames = input.ConsumeIntegralInRange(-2, 3000);
    const bool inPlace = input.ConsumeBool();
    Bus<T> in, out;
    // The input bus is built first because an in-place output borrows its channel pointers.
    for (Bus<T>* bus : {&in, &out}) {
        bus->count = input.ConsumeIntegralInRange(0, 3);
        // A bus without channels still gets one element, which make_unique sets to null.
        bus->channels = std::make_unique<T*[]>(static_cast<size_t>(std::max(bus->count, 1)));
        // Sized once, before any data pointer is taken; growing it later could leave the pointers
        // in channels dangling.
        bus->buffers.resize(static_cast<size_t>(bus->count));
        for (int32 c = 0; c < bus->count; ++c) {
            if (input.ConsumeIntegralInRange(0, 7) == 0) {
                bus->channels[c] = nullptr;
                continue;
            }
            // Only a channel whose input exists can share it; otherwise the output falls through
            // to a buffer of its own, so one block can mix both kinds.
            if (bus == &out && inPlace && c < in.count && in.channels[c] != nullptr) {
                bus->channels[c] = in.channels[c];
                continue;
            }
            std::vector<T>& buffer = bus->buffers[static_cast<size_t>(c)];
            buffer.resize(static_cast<size_t>(std::max(frames, 0)));
            // Input from the fuzzer, a constant run or one value; output prefilled with a marker.
            const T fill = static_cast<T>(bus == &in ? Sample(input) : 7.0);
            // Output channels draw nothing here and keep the marker 7.0. If the processor leaves
            // such a sample untouched where silence is due, Bits(7.0) is not 0 and the check
            // fails.
            const bool varied = bus == &in && input.ConsumeBool();
            for (T& sample : buffer)
                sample = varied ? static_cast<T>(Sample(input)) : fill;
            bus->channels[c] = buffer.data();
        }
    }
    // The input as it was, for in-place blocks.
    std::vector<std::vector<T>> before(static_cast<size_t>(in.count));
    for (int32 c = 0; c < in.count; ++c)
        if (in.channels[c] != nullptr)
            before[static_cast<size_t>(c)].assign(in.channels[c], in.channels[c] + std::max(frames, 0));

    const bool hasInput = input.ConsumeIntegralInRange(0, 7) != 0;
    const bool hasOutput = input.ConsumeIntegralInRange(0, 7) != 0;
    AudioBusBuffers inBus, outBus;
    inBus.numChannels = in.count;
    outBus.numChannels = out.count;
    // Random flags may call a channel silent that carries sound. The bypass check below ignores
    // them and expects the samples themselves.
    inBus.silenceFlags = input.ConsumeIntegral<std::uint64_t>();
    // Cleared first, so that a bit found set after the call was set by the processor.
    outBus.silenceFlags = 0;
    if constexpr (sizeof(T) == 4) {
        inBus.channelBuffers32 = in.channels.get();
        outBus.channelBuffers32 = out.channels.get();
    } else {
        inBus.channelBuffers64 = in.channels.get();
        outBus.channelBuffers64 = out.channels.get();
    }
    ProcessData data;
    data.processMode = kRealtime;
    data.symbolicSampleSize = sizeof(T) == 4 ? kSample32 : kSample64;
    data.numSamples = frames;
    data.numInputs = hasInput ? 1 : 0;
    data.numOutputs = hasOutput ? 1 : 0;
    data.inputs = hasInput ? &inBus : nullptr;
    data.outputs = hasOutput ? &outBus : nullptr;
    data.inputParameterChanges = &changes;
    const tresult result = processor.process(data);
    // A refused block promises nothing about its buffers, so only accepted blocks with frames and
    // an output are checked.
    if (result != kResultOk || frames < 1 || !hasOutput)
        return;

    // The plug-in's two channels; channels past them are the host's business.
    for (int32 c = 0; c < out.count && c < 2; ++c) {
        const T* output = out.channels[c];
        if (output == nullptr)
            continue;
        const bool supplied = hasInput && c < in.count && in.channels[c] != nullptr;
        // Judged on this block alone and over the first two input channels together: a NaN in
        // channel 0 also excuses output 1, but one from an earlier block excuses nothing, so it
        // must not linger in the processor's state.
        bool finiteInput = true;
        for (int32 i = 0; i < in.count && hasInput && i < 2; ++i)
            for (const T sample : before[static_cast<size_t>(i)])
                finiteInput = finiteInput && std::isfinite(sample);
        for (int32 i = 0; i < frames; ++i) {
            const T sample = output[i];
            if (c < 64 && (outBus.silenceFlags & (std::uint64_t{1} << c)) != 0)
                QIM_FUZZ_CHECK(Bits(sample) == 0);
            // The order of the cases matters: a missing set-up or input demands exact zeros even
            // while bypassed, and the copy is checked only after that.
            if (!set || !hasInput)
                QIM_FUZZ_CHECK(Bits(sample) == 0);
            else if (bypassed)
                QIM_FUZZ_CHECK(Bits(sample) == (supplied ? Bits(before[static_cast<size_t>(c)][static_cast<size_t>(i)]) : 0));
            else if (finiteInput)
                QIM_FUZZ_CHECK(std::isfinite(sample));
        }
    }
}

} // namespace

// Takes a new instance through the host's sequence: arrangements, bus activation, set-up, active,
// processing, then the blocks, and the last two steps undone in reverse. Results other than that
// of setupProcessing are ignored, so blocks are sent even after a refusal.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size)
{
    FuzzedDataProvider input(data, size);
    auto instance = CreateQim();
    IAudioProcessor& processor = *instance->processor();
    IComponent& component = *instance->component();

    // The arrangements are only proposals: RunBlock draws its own channel counts, which need not
    // match them.
    SpeakerArrangement inArrangement = Arrangement(input.ConsumeIntegralInRange(0, 3));
    SpeakerArrangement outArrangement = Arrangement(input.ConsumeIntegralInRange(0, 3));
    processor.setBusArrangements(&inArrangement, 1, &outArrangement, 1);
    component.activateBus(kAudio, kInput, 0, input.ConsumeBool());
    component.activateBus(kAudio, kOutput, 0, true);
    const double rates[] = {44100.0, 48000.0, 96000.0, 192000.0, 8000.0, 22050.0, 1.0, 0.0, -44100.0, NAN, 1e9};
    ProcessSetup setup{};
    setup.processMode = kRealtime;
    // 0 and 1 are the 32-bit and 64-bit sizes and 2 is neither. Each block later states its own
    // size, which may differ from this one.
    setup.symbolicSampleSize = input.ConsumeIntegralInRange(0, 2);
    setup.sampleRate =
        input.ConsumeBool() ? input.PickValueInArray(rates) : input.ConsumeFloatingPointInRange(1.0, 400000.0);
    setup.maxSamplesPerBlock = input.ConsumeIntegralInRange(-1, 4096);
    const bool set = processor.setupProcessing(setup) == kResultOk;
    component.setActive(true);
    processor.setProcessing(true);

    // Starts false to match a new instance and lives outside the loop because bypass persists
    // between blocks.
    bool bypassed = false;
    // Each pass uses up at least one byte, so the loop ends. If the data run out inside a block,
    // the remaining draws return fixed defaults and the block still completes.
    while (input.remaining_bytes() > 0) {
        if (input.ConsumeBool())
            RunBlock<float>(input, processor, bypassed, set);
        else
            RunBlock<double>(input, processor, bypassed, set);
    }
    processor.setProcessing(false);
    component.setActive(false);
    return 0;
}
