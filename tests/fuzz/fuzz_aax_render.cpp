// Rendering through the AAX module with a fuzzed initialisation rate, component, host updates, frame counts
// (none, negative, beyond the 1024-frame slices), buffers (missing arrays, null channels, in place) and audio
// (NaN, infinities, subnormals, values at the float limit). Finite input gives finite output and a bypassed
// render copies its input.
#include "FuzzAaxModule.h"

#include <fuzzer/FuzzedDataProvider.h>

#include <cfloat>
#include <cstring>

using namespace qimfuzz;

namespace {

float Sample(FuzzedDataProvider& input)
{
    const float special[] = {0.0f,     -0.0f,    1.0f,      -1.0f,  NAN,     INFINITY, -INFINITY,
                             1e-40f,   -1e-45f,  FLT_MAX,   -FLT_MAX, 3.4e38f, -3.4e38f, FLT_MIN};
    return input.ConsumeBool() ? input.PickValueInArray(special) : input.ConsumeFloatingPointInRange(-2.0f, 2.0f);
}

double Value(FuzzedDataProvider& input)
{
    const double special[] = {0.0, 0.5, 0.4999999, 1.0, -0.5, 1.5, NAN, INFINITY, -INFINITY, 1e300};
    return input.ConsumeBool() ? input.PickValueInArray(special) : input.ConsumeProbability<double>();
}

// Bits of a sample; NaNs count as one value (a NaN widened and narrowed again may come back quiet).
std::uint32_t Bits(float sample)
{
    return std::isnan(sample) ? 1u : std::bit_cast<std::uint32_t>(sample);
}

// A channel array exactly as long as the component's channel count, each channel null or a buffer.
struct Bus {
    std::vector<std::vector<float>> buffers;
    std::unique_ptr<float*[]> channels;
};

void Render(FuzzedDataProvider& input, aaxhost::Instance& instance)
{
    const int updates = input.ConsumeIntegralInRange(0, 3);
    for (int u = 0; u < updates; ++u) {
        const char* ids[] = {"Master Bypass", "1", "2", "3"};
        instance.update(ids[input.ConsumeIntegralInRange(0, 3)], Value(input));
    }
    // What the render reads the bypass from.
    const bool bypassed = instance.normalized("Master Bypass") >= 0.5;

    const std::int32_t frames = input.ConsumeBool() ? input.ConsumeIntegralInRange(-2, 300)
                                                    : input.ConsumeIntegralInRange(-2, 3000);
    const size_t length = static_cast<size_t>(std::max(frames, 0));
    const bool inPlace = input.ConsumeBool();
    const bool noInputs = input.ConsumeIntegralInRange(0, 15) == 0;
    const bool noOutputs = input.ConsumeIntegralInRange(0, 15) == 0;
    Bus in, out;
    const int nIn = instance.channelsIn();
    const int nOut = instance.channelsOut();
    for (Bus* bus : {&in, &out}) {
        const int count = bus == &in ? nIn : nOut;
        bus->channels = std::make_unique<float*[]>(static_cast<size_t>(count));
        bus->buffers.resize(static_cast<size_t>(count));
        for (int c = 0; c < count; ++c) {
            if (input.ConsumeIntegralInRange(0, 7) == 0) {
                bus->channels[c] = nullptr;
                continue;
            }
            if (bus == &out && inPlace && c < nIn && in.channels[c] != nullptr) {
                bus->channels[c] = in.channels[c];
                continue;
            }
            std::vector<float>& buffer = bus->buffers[static_cast<size_t>(c)];
            buffer.resize(length);
            const float fill = bus == &in ? Sample(input) : 7.0f;
            const bool varied = bus == &in && input.ConsumeBool();
            for (float& sample : buffer)
                sample = varied ? Sample(input) : fill;
            bus->channels[c] = buffer.data();
        }
    }
    std::vector<std::vector<float>> before(static_cast<size_t>(nIn));
    bool finiteInput = true;
    for (int c = 0; c < nIn; ++c)
        if (in.channels[c] != nullptr && !noInputs) {
            before[static_cast<size_t>(c)].assign(in.channels[c], in.channels[c] + length);
            for (const float sample : before[static_cast<size_t>(c)])
                finiteInput = finiteInput && std::isfinite(sample);
        }

    instance.render(noInputs ? nullptr : in.channels.get(), noOutputs ? nullptr : out.channels.get(), frames);
    if (noOutputs)
        return;
    for (int c = 0; c < nOut; ++c) {
        const float* output = out.channels[c];
        if (output == nullptr)
            continue;
        const bool supplied = !noInputs && c < nIn && in.channels[c] != nullptr;
        for (size_t i = 0; i < length; ++i) {
            if (bypassed)
                QIM_FUZZ_CHECK(Bits(output[i]) == (supplied ? Bits(before[static_cast<size_t>(c)][i]) : 0u));
            else if (finiteInput)
                QIM_FUZZ_CHECK(std::isfinite(output[i]));
        }
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size)
{
    FuzzedDataProvider input(data, size);
    const float rates[] = {44100.0f, 48000.0f, 96000.0f, 192000.0f, 8000.0f, 1.0f, 0.0f, -44100.0f, NAN, INFINITY,
                           1e9f,     FLT_MAX,  FLT_MIN};
    const size_t component = input.ConsumeIntegralInRange<size_t>(0, 1);
    const float rate =
        input.ConsumeBool() ? input.PickValueInArray(rates) : input.ConsumeFloatingPointInRange(1.0f, 400000.0f);
    auto instance = CreateQimAax(component, rate);
    for (int call = 0; call < 8 && input.remaining_bytes() > 0; ++call)
        Render(input, *instance);
    return 0;
}
