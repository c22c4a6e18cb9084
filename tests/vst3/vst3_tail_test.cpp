// The tail the built Qim.vst3 announces, against the measured ring-out of its own section.
#include "QimModule.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

using namespace Steinberg;
using namespace Steinberg::Vst;
using namespace qimtest;

namespace {

constexpr size_t kBlock = 4096;

// Runs the mono samples through the instance in place, kBlock frames at a time.
void ProcessInPlace(vst3host::PluginInstance& instance, std::vector<double>& samples)
{
    for (size_t offset = 0; offset < samples.size(); offset += kBlock) {
        double* channel[] = {samples.data() + offset};
        EXPECT_EQ(instance.process(channel, channel, static_cast<int32>(std::min(kBlock, samples.size() - offset))),
                  kResultOk);
    }
}

// Samples from the peak of the module's impulse response until it stays 120 dB below that peak, at the
// slowest-decaying setting (lowest cutoff, full resonance) in one mode.
int32 MeasuredDecay(double sampleRate, double type, int32 length)
{
    vst3host::ProcessingSetup setup;
    setup.channels = 1;
    setup.sampleSize = kSample64;
    setup.sampleRate = sampleRate;
    setup.maxBlockSize = static_cast<int32>(kBlock);
    auto instance = StartQim(setup);
    if (instance == nullptr)
        return -1;
    EXPECT_EQ(FlushChanges(*instance, {{kCutoffId, 0.0}, {kResonanceId, 1.0}, {kTypeId, type}}), kResultOk);
    // Silence while the settings glide there, then the impulse.
    std::vector<double> response(static_cast<size_t>(sampleRate), 0.0);
    ProcessInPlace(*instance, response);
    response.assign(static_cast<size_t>(length), 0.0);
    response[0] = 1.0;
    ProcessInPlace(*instance, response);
    const auto peak = std::max_element(response.begin(), response.end(),
                                       [](double a, double b) { return std::fabs(a) < std::fabs(b); });
    const double floor = std::fabs(*peak) * 1e-6;
    const auto last = std::find_if(response.rbegin(), response.rend(), [floor](double y) { return std::fabs(y) >= floor; });
    EXPECT_NE(last.base(), response.end()) << "the response must have decayed within the samples recorded";
    return static_cast<int32>((last.base() - 1) - peak);
}

TEST(Vst3Tail, CoversTheSlowestRingOutAtEveryRate)
{
    for (const double sampleRate : {44100.0, 48000.0, 96000.0}) {
        SCOPED_TRACE(sampleRate);
        vst3host::ProcessingSetup setup;
        setup.sampleRate = sampleRate;
        auto instance = StartQim(setup);
        ASSERT_NE(instance, nullptr);
        const uint32 tail = instance->processor()->getTailSamples();
        const int32 length = static_cast<int32>(tail) * 2;
        const int32 slowest = std::max(MeasuredDecay(sampleRate, 0.0, length), MeasuredDecay(sampleRate, 1.0, length));
        EXPECT_LE(slowest, static_cast<int32>(tail));
        // No more than the ring needs: a host keeps a silent track running for all of it.
        EXPECT_GE(slowest, static_cast<int32>(tail * 0.98));
    }
}

TEST(Vst3Tail, FollowsTheSampleRateAndStartsAtTheAssumedOne)
{
    auto instance = CreateQim();
    ASSERT_NE(instance, nullptr);
    const uint32 before = instance->processor()->getTailSamples();
    std::string error;
    vst3host::ProcessingSetup setup;
    setup.sampleRate = 96000;
    ASSERT_EQ(instance->start(setup, error), kResultOk) << error;
    const uint32 at96k = instance->processor()->getTailSamples();
    setup.sampleRate = 44100;
    ASSERT_EQ(instance->start(setup, error), kResultOk) << error;
    EXPECT_EQ(instance->processor()->getTailSamples(), before);
    // The same decay in time: the samples scale with the rate.
    EXPECT_NEAR(at96k, before * 96000.0 / 44100.0, 2.0);
}

} // namespace
