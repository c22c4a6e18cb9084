// Rendering through the built Qim.aaxplugin, held against the built Qim.vst3 on its 32-bit path.
#include "QimAaxModule.h"
#include "QimModule.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <vector>

using namespace qimtest;

namespace {

using Channels = std::vector<std::vector<float>>;

// Deterministic noise in [-1, 1).
Channels Noise(int channels, size_t frames)
{
    Channels noise(static_cast<size_t>(channels), std::vector<float>(frames));
    // A fixed seed makes every run use the same input. It runs on from one channel to the next, so
    // left and right differ and a swap of the channels would be noticed.
    std::uint32_t seed = 12345;
    for (auto& channel : noise)
        for (float& sample : channel) {
            // Unsigned arithmetic wraps modulo 2^32, so the overflow is well defined and the same
            // on each platform.
            seed = seed * 1664525u + 1013904223u;
            // Dropping the low 8 bits leaves 24, which a float holds exactly. Dividing by 2^23
            // gives 0 up to just under 2: a shifted value of 0 becomes -1, and 16777215 becomes
            // about 0.9999999.
            sample = static_cast<float>(seed >> 8) / 8388608.0f - 1.0f;
        }
    return noise;
}

// Each channel from frame `at` on.
std::vector<float*> Pointers(Channels& channels, size_t at = 0)
{
    // The pointers refer into the caller's vectors, so they hold as long as those are neither
    // resized nor destroyed. The start frame must not lie past the end of a channel.
    std::vector<float*> pointers;
    for (auto& channel : channels)
        pointers.push_back(channel.data() + at);
    return pointers;
}

// One setting under both of its identifiers, so the two modules are given the same normalized
// value.
struct Setting {
    Steinberg::Vst::ParamID vst3;
    const char* aax;
    double normalized;
};
const Setting kSettings[] = {{kCutoffId, "1", 0.3}, {kResonanceId, "2", 0.8}, {kTypeId, "3", 1.0}};

// The input through the AAX module: the settings, then one render call of `block` frames at a time.
Channels RenderAax(Component component, float rate, const Channels& input, size_t block, bool bypass = false)
{
    auto instance = StartQimAax(component, rate);
    // An empty result means that the instance didn't start.
    if (instance == nullptr)
        return {};
    for (const Setting& setting : kSettings)
        EXPECT_EQ(instance->update(setting.aax, setting.normalized), AAX_SUCCESS);
    if (bypass) {
        EXPECT_EQ(instance->update("Master Bypass", 1.0), AAX_SUCCESS);
    }
    // A copy, because render takes non-const pointers and the tests still compare against the
    // caller's input afterwards.
    Channels in = input;
    // Filled with 7, which the noise never reaches, so a frame that render leaves unwritten can't
    // pass for copied input in the bypass test.
    Channels out(in.size(), std::vector<float>(in[0].size(), 7.0f));
    for (size_t at = 0; at < in[0].size(); at += block) {
        // The last block may be short: 5000 frames in blocks of 256 are 19 full ones and one of
        // 136.
        const auto frames = static_cast<int32_t>(std::min(block, in[0].size() - at));
        std::vector<float*> inputs = Pointers(in, at);
        std::vector<float*> outputs = Pointers(out, at);
        instance->render(inputs.data(), outputs.data(), frames);
    }
    return out;
}

// The same through the VST 3 module in 32-bit blocks of 512.
Channels RenderVst3(int channels, double rate, const Channels& input)
{
    vst3host::ProcessingSetup setup;
    setup.channels = channels;
    setup.sampleRate = rate;
    // Has to be at least the block length used in the loop below, which is also 512.
    setup.maxBlockSize = 512;
    auto instance = StartQim(setup);
    if (instance == nullptr)
        return {};
    vst3host::ParameterChanges changes;
    for (const Setting& setting : kSettings)
        changes.add(setting.vst3, setting.normalized);
    // The settings go in before the first block, so they are in force from frame 0, as they are in
    // the AAX run.
    EXPECT_EQ(instance->flush(&changes), Steinberg::kResultOk);
    Channels in = input;
    Channels out(in.size(), std::vector<float>(in[0].size()));
    for (size_t at = 0; at < in[0].size(); at += 512) {
        const auto frames = static_cast<Steinberg::int32>(std::min<size_t>(512, in[0].size() - at));
        std::vector<float*> inputs = Pointers(in, at);
        std::vector<float*> outputs = Pointers(out, at);
        EXPECT_EQ(instance->process(inputs.data(), outputs.data(), frames), Steinberg::kResultOk);
    }
    return out;
}

} // namespace

TEST(AaxRender, BitForBitTheVst3ModulesOutput)
{
    for (const Component component : {kMono, kStereo}) {
        SCOPED_TRACE(component == kMono ? "mono" : "stereo");
        const int channels = component == kMono ? 1 : 2;
        const Channels input = Noise(channels, 5000);
        // Rendered once per component and used as the reference for both AAX block sizes. Its own
        // blocks of 512 match neither of them.
        const Channels vst3 = RenderVst3(channels, 48000, input);
        // Blocks longer than the wrapper's 1024 run in slices; the result does not depend on them.
        for (const size_t block : {size_t{256}, size_t{5000}}) {
            SCOPED_TRACE(block);
            // Compares the samples exactly, without a tolerance.
            EXPECT_EQ(RenderAax(component, 48000.0f, input, block), vst3);
        }
        // Rules out that the two agree merely because both pass the input through.
        EXPECT_NE(vst3, input);
    }
}

TEST(AaxRender, BypassCopiesTheInput)
{
    for (const Component component : {kMono, kStereo}) {
        const Channels input = Noise(component == kMono ? 1 : 2, 3000);
        // The filter settings are applied here too, so matching input shows that bypass overrides
        // them. One call of 3000 frames is longer than 1024, so the copy has to hold across slices
        // as well.
        EXPECT_EQ(RenderAax(component, 44100.0f, input, 3000, true), input);
    }
}

TEST(AaxRender, AnUnusableSampleRateKeepsTheOneInForce)
{
    const Channels input = Noise(2, 2000);
    const Channels at44100 = RenderAax(kStereo, 44100.0f, input, 512);
    // Shows first that the rate changes the output. Without this, the equalities below would prove
    // nothing about which rate is in force.
    EXPECT_NE(RenderAax(kStereo, 96000.0f, input, 512), at44100);
    for (const float rate : {std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity(), 0.0f,
                             -48000.0f})
        EXPECT_EQ(RenderAax(kStereo, rate, input, 512), at44100) << rate;
}

TEST(AaxRender, MissingBuffersGiveSilenceAndNoCrash)
{
    auto instance = StartQimAax();
    ASSERT_NE(instance, nullptr);
    // Non-zero contents show that the silence was really written.
    std::vector<float> left(64, 5.0f);
    std::vector<float> right(64, 5.0f);
    float* outputs[] = {left.data(), right.data()};
    instance->render(nullptr, outputs, 64);
    EXPECT_EQ(left, std::vector<float>(64, 0.0f));
    EXPECT_EQ(right, std::vector<float>(64, 0.0f));
    // These last three calls have no result to compare; returning is the whole check. They cover
    // missing outputs, zero frames and a negative count.
    instance->render(outputs, nullptr, 64);
    instance->render(outputs, outputs, 0);
    instance->render(outputs, outputs, -5);
}

TEST(AaxRender, FiniteInputNearTheFloatLimitGivesFiniteOutput)
{
    // A full-scale square wave at the float limit through the resonant peak overflows the 32-bit range.
    const float huge = std::numeric_limits<float>::max();
    Channels input(2, std::vector<float>(4096));
    for (size_t i = 0; i < input[0].size(); ++i) {
        // The left channel flips sign after 20 frames, a period of 40 or 1102.5 Hz at 44100. The
        // right one flips at each frame, which is half the sample rate, the highest frequency
        // there is.
        input[0][i] = (i / 20) % 2 == 0 ? huge : -huge;
        input[1][i] = i % 2 == 0 ? 3.4e38f : -3.4e38f;
    }
    for (const double type : {0.0, 1.0}) {
        SCOPED_TRACE(type);
        // A fresh instance for each type, so the second pass doesn't start from filter state left
        // by the first.
        auto instance = StartQimAax(kStereo, 44100.0f);
        ASSERT_NE(instance, nullptr);
        // By the cutoff's taper 0.6 is about 2186 Hz, and the resonance on the next line is at its
        // maximum.
        ASSERT_EQ(instance->update("1", 0.6), AAX_SUCCESS);
        ASSERT_EQ(instance->update("2", 1.0), AAX_SUCCESS);
        ASSERT_EQ(instance->update("3", type), AAX_SUCCESS);
        Channels in = input;
        Channels out(2, std::vector<float>(input[0].size()));
        std::vector<float*> inputs = Pointers(in);
        std::vector<float*> outputs = Pointers(out);
        instance->render(inputs.data(), outputs.data(), static_cast<int32_t>(input[0].size()));
        // The ASSERT stops at the first bad sample instead of reporting up to 8192 of them.
        for (const auto& channel : out)
            for (const float sample : channel)
                ASSERT_TRUE(std::isfinite(sample));
    }
}
