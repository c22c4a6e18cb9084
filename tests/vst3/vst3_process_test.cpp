// Audio processing of the built Qim.vst3 as a host drives it, compared with the filter run on its own.
#include "QimModule.h"

#include "ReferenceFilter.h"
#include "SampleFormat.h"

#include "vst3host/ParameterChanges.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

using namespace Steinberg;
using namespace Steinberg::Vst;
using namespace qimtest;

namespace {

// Feeds noise and parameter changes to a running plug-in instance and demands the very samples
// that a reference filter computes in double from the same input. SetUp starts an instance in the
// format under test; check picks the sample type, checkBoth runs the block list twice, with
// separate buffers and then in place on a new instance, and checkBlocks does the comparing.
// Plug-in and reference must see the same blocks in the same order, since both carry state from
// one block to the next. Later tests cover flushes, restarts, odd host values and extreme rates,
// sizes and levels.
class Vst3Process : public ::testing::TestWithParam<Format> {
protected:
    static constexpr double kSampleRate = 48000;

    // Besides the framework's call before each test, checkBoth calls this again in the middle of
    // one; the assignment then destroys the old instance.
    void SetUp() override
    {
        vst3host::ProcessingSetup setup;
        setup.channels = GetParam().channels;
        setup.sampleSize = GetParam().sampleSize;
        setup.sampleRate = kSampleRate;
        setup.maxBlockSize = 512;
        instance = StartQim(setup);
        ASSERT_NE(instance, nullptr);
    }

    // Runs the blocks through the plug-in, in place or from separate buffers, and checks the result
    // against the reference sample for sample.
    template <typename Sample>
    void checkBlocks(const std::vector<Block>& blocks, bool inPlace)
    {
        const size_t channels = static_cast<size_t>(GetParam().channels);
        size_t total = 0;
        for (const Block& block : blocks)
            total += static_cast<size_t>(block.frames);
        // Separate outputs start at 7, so a frame the plug-in leaves unwritten shows up in the
        // comparison.
        std::vector<std::vector<Sample>> in(channels), out(channels, std::vector<Sample>(total, Sample(7)));
        std::vector<std::vector<double>> expected(channels);
        for (size_t c = 0; c < channels; ++c) {
            for (double sample : Noise(total, 17u + static_cast<std::uint32_t>(c)))
                in[c].push_back(static_cast<Sample>(sample));
            // Taken after the cast to Sample, so with float the reference starts from the same
            // rounded values as the plug-in, and before processing, which overwrites the input
            // when run in place.
            expected[c].assign(in[c].begin(), in[c].end());
        }

        Reference reference(kSampleRate, instance->controller());
        vst3host::ParameterChanges changes;
        size_t offset = 0;
        for (const Block& block : blocks) {
            changes.clear();
            for (const auto& [id, normalized] : block.changes)
                changes.add(id, normalized);
            // Room for two channels at most; with one, the second pointer stays null.
            Sample* inputs[2] = {};
            Sample* outputs[2] = {};
            for (size_t c = 0; c < channels; ++c) {
                inputs[c] = in[c].data() + offset;
                outputs[c] = inPlace ? inputs[c] : out[c].data() + offset;
            }
            ASSERT_EQ(instance->process(inputs, outputs, block.frames, &changes), kResultOk);
            // Replaces the frames from offset on in expected, so it must get the same block and
            // offset as the plug-in.
            reference.run(block, expected, offset);
            offset += static_cast<size_t>(block.frames);
        }
        for (size_t c = 0; c < channels; ++c) {
            const std::vector<Sample>& result = inPlace ? in[c] : out[c];
            // Exact equality without a tolerance: the reference's double is rounded to Sample only
            // here, as the last step. Zeros of either sign compare equal.
            for (size_t i = 0; i < total; ++i)
                ASSERT_EQ(result[i], static_cast<Sample>(expected[c][i])) << "channel " << c << ", frame " << i;
        }
    }

    template <typename Sample>
    void checkBoth(const std::vector<Block>& blocks)
    {
        {
            SCOPED_TRACE("separate buffers");
            checkBlocks<Sample>(blocks, false);
        }
        // A fresh instance, so both runs start from the same state.
        SetUp();
        SCOPED_TRACE("in place");
        checkBlocks<Sample>(blocks, true);
    }

    void check(const std::vector<Block>& blocks)
    {
        if (GetParam().sampleSize == kSample32)
            checkBoth<float>(blocks);
        else
            checkBoth<double>(blocks);
    }

    std::unique_ptr<vst3host::PluginInstance> instance;
};

TEST_P(Vst3Process, OutputIsTheFiltersOwn)
{
    // The blocks start at frames 0, 300, 812, 912, 1424 and 1425. The block of a single frame
    // brings a change of its own, and the last brings none, so any glide still under way must
    // carry on across the border.
    check({
        {{}, 300},
        {{{kCutoffId, 0.3}, {kResonanceId, 0.9}}, 512},
        {{{kTypeId, 1.0}}, 100},
        {{{kCutoffId, 0.8}, {kResonanceId, 0.1}, {kTypeId, 0.2}}, 512},
        {{{kCutoffId, 0.6}}, 1},
        {{}, 400},
    });
}

TEST_P(Vst3Process, BypassCopiesInputsAndLeavesTheFilterAlone)
{
    // The cutoff changes while bypassed, and 0.5 and 0.51 lie on and just above the middle of the
    // switch, so plug-in and reference must agree on which side each falls. The last block shows
    // whether the filter resumes from the right state.
    check({
        {{{kCutoffId, 0.3}, {kTypeId, 1.0}}, 256},
        {{{kBypassId, 1.0}, {kCutoffId, 0.9}}, 256},
        {{{kBypassId, 0.5}}, 256},
        {{{kBypassId, 0.51}}, 64},
        {{{kBypassId, 0.0}}, 256},
    });
}

// With at most 512 frames a slice, 1500 frames end in a partial slice (2 x 512 + 476), 1025 leave
// a single frame over, and 2048 make four full slices. The second block covers bypass past the
// limit too.
TEST_P(Vst3Process, BlocksLongerThanTheMaximumRunInSlices)
{
    // Set up for 512 frames; a host that passes more must not run the plug-in past its scratch buffers.
    check({
        {{{kCutoffId, 0.2}, {kResonanceId, 1.0}}, 1500},
        {{{kBypassId, 1.0}}, 1025},
        {{{kBypassId, 0.0}, {kTypeId, 1.0}}, 2048},
    });
}

INSTANTIATE_TEST_SUITE_P(Formats, Vst3Process, EveryFormat(), FormatName);

// A started stereo 64-bit instance at 48 kHz.
std::unique_ptr<vst3host::PluginInstance> StartStereo(double sampleRate = 48000, int32 maxBlockSize = 512)
{
    vst3host::ProcessingSetup setup;
    setup.sampleSize = kSample64;
    setup.sampleRate = sampleRate;
    setup.maxBlockSize = maxBlockSize;
    return StartQim(setup);
}

// Runs one 64-frame stereo block of noise and expects it back unchanged, as while bypassed.
void ExpectABlockPassesUnchanged(vst3host::PluginInstance& instance)
{
    std::vector<double> left = Noise(64, 1), right = Noise(64, 2), outLeft(64), outRight(64);
    double* in[] = {left.data(), right.data()};
    double* out[] = {outLeft.data(), outRight.data()};
    ASSERT_EQ(instance.process(in, out, 64, nullptr), kResultOk);
    EXPECT_EQ(outLeft, left);
    EXPECT_EQ(outRight, right);
}

TEST(Vst3ProcessCalls, OnlyTheLastPointOfAQueueCounts)
{
    auto instance = StartStereo();
    ASSERT_NE(instance, nullptr);
    vst3host::ParameterChanges changes;
    changes.add(kCutoffId, 0.1, 0);
    changes.add(kCutoffId, 0.9, 100);
    changes.add(kResonanceId, 0.2, 10);
    changes.add(kResonanceId, 0.7, 20);
    ASSERT_EQ(instance->flush(&changes), kResultOk);
    EXPECT_DOUBLE_EQ(instance->controller()->getParamNormalized(kCutoffId), 0.9);
    EXPECT_DOUBLE_EQ(instance->controller()->getParamNormalized(kResonanceId), 0.7);
}

TEST(Vst3ProcessCalls, AParameterFlushAppliesChangesWithoutAudio)
{
    auto instance = StartStereo();
    ASSERT_NE(instance, nullptr);
    ASSERT_EQ(FlushChanges(*instance, {{kTypeId, 1.0}, {kBypassId, 1.0}}), kResultOk);
    EXPECT_EQ(instance->controller()->getParamNormalized(kTypeId), 1.0);

    // The flushed bypass is in force for the next block.
    ExpectABlockPassesUnchanged(*instance);
}

TEST(Vst3ProcessCalls, BypassSurvivesANewProcessingSetup)
{
    auto instance = StartStereo();
    ASSERT_NE(instance, nullptr);
    ASSERT_EQ(FlushChange(*instance, kBypassId, 1.0), kResultOk);
    // Only the rate differs from the running setup. The bypass is not sent again, so the unchanged
    // block below can come only from the flag having outlived the restart.
    vst3host::ProcessingSetup setup = instance->setup();
    setup.sampleRate = 96000;
    std::string error;
    ASSERT_EQ(instance->start(setup, error), kResultOk) << error;

    ExpectABlockPassesUnchanged(*instance);
}

TEST(Vst3ProcessCalls, PresetChangeAppliesTheDefaultBelowOne)
{
    struct Case {
        double preset;
        double resonanceAfter;
    };
    // Resonance is first set to 0.9. Presets 0.0, 0.999 and -0.5 bring it back to its default of
    // 0.5, while 1.0 leaves the 0.9 alone.
    const Case cases[] = {{0.0, 0.5}, {0.999, 0.5}, {1.0, 0.9}, {-0.5, 0.5}};
    for (const Case& c : cases) {
        auto instance = StartStereo();
        ASSERT_NE(instance, nullptr);
        vst3host::ParameterChanges changes;
        changes.add(kResonanceId, 0.9);
        ASSERT_EQ(instance->flush(&changes), kResultOk);
        changes.clear();
        changes.add(kPresetId, c.preset);
        ASSERT_EQ(instance->flush(&changes), kResultOk);
        EXPECT_DOUBLE_EQ(instance->controller()->getParamNormalized(kResonanceId), c.resonanceAfter)
            << "Preset " << c.preset;
    }
}

TEST(Vst3ProcessCalls, BadHostValuesGiveDefinedResults)
{
    auto instance = StartStereo();
    ASSERT_NE(instance, nullptr);
    vst3host::ParameterChanges changes;
    changes.add(kCutoffId, std::nan(""));
    changes.add(kPresetId, std::nan(""));
    changes.add(kBypassId, std::nan(""));
    changes.add(12345, 0.5);
    // Three values that are not numbers and a stray ID must not turn the call into an error; the
    // cutoff then has to hold a finite value, as EXPECT_NEAR fails on NaN.
    ASSERT_EQ(instance->flush(&changes), kResultOk);
    EXPECT_NEAR(instance->controller()->getParamNormalized(kCutoffId), 0.4999975, 5e-8);

    // No input bus: the outputs are silent.
    std::vector<double> outLeft(64, 1.0), outRight(64, 1.0);
    double* out[] = {outLeft.data(), outRight.data()};
    ASSERT_EQ(instance->process(static_cast<double* const*>(nullptr), out, 64, nullptr), kResultOk);
    EXPECT_EQ(outLeft, std::vector<double>(64, 0.0));
    EXPECT_EQ(outRight, std::vector<double>(64, 0.0));
}

TEST(Vst3ProcessCalls, AHugeMaximumBlockSizeIsServedInSlices)
{
    // The largest int32. Buffers of that many doubles would take about 16 GiB for each channel, so
    // set-up has to get by with less.
    auto instance = StartStereo(48000, 0x7FFFFFFF);
    ASSERT_NE(instance, nullptr);
    std::vector<double> left = Noise(40000, 7), right = Noise(40000, 8);
    const std::vector<double> input = left;
    double* buffers[] = {left.data(), right.data()};
    ASSERT_EQ(instance->process(buffers, buffers, 40000, nullptr), kResultOk);
    EXPECT_NE(left, input);
    EXPECT_TRUE(std::all_of(left.begin(), left.end(), [](double x) { return std::fabs(x) < 10.0; }));
}

TEST(Vst3ProcessCalls, ThirtyTwoBitOutputNearTheFloatLimitStaysFinite)
{
    // Full-scale float square waves through the resonant low-pass overshoot the float range in 64 bits.
    vst3host::ProcessingSetup setup;
    setup.sampleRate = 48000;
    auto instance = StartQim(setup);
    ASSERT_NE(instance, nullptr);
    ASSERT_EQ(FlushChanges(*instance, {{kCutoffId, 0.3}, {kResonanceId, 1.0}, {kTypeId, 1.0}}), kResultOk);
    Reference reference(48000, instance->controller());
    std::vector<std::vector<double>> none(2);
    // A block of 0 frames gives the reference the changes the plug-in got by flush, so both start
    // from the same parameters.
    reference.run({{{kCutoffId, 0.3}, {kResonanceId, 1.0}, {kTypeId, 1.0}}, 0}, none, 0);

    constexpr int32 kFrames = 4800;
    const float top = std::numeric_limits<float>::max();
    std::vector<float> left(kFrames), right(kFrames);
    for (int32 i = 0; i < kFrames; ++i) {
        // Left changes sign every 400 frames, a 60 Hz square wave (48000 / 800); right changes at
        // every frame, which is half the sample rate.
        left[i] = (i / 400) % 2 == 0 ? top : -top;
        right[i] = i % 2 == 0 ? top : -top;
    }
    std::vector<std::vector<double>> expected = {std::vector<double>(left.begin(), left.end()),
                                                 std::vector<double>(right.begin(), right.end())};
    float* buffers[] = {left.data(), right.data()};
    ASSERT_EQ(instance->process(buffers, buffers, kFrames, nullptr), kResultOk);
    reference.run({{}, kFrames}, expected, 0);

    int beyond = 0;
    for (size_t c = 0; c < 2; ++c) {
        const std::vector<float>& out = c == 0 ? left : right;
        for (int32 i = 0; i < kFrames; ++i) {
            const double wide = expected[c][static_cast<size_t>(i)];
            // Within the float range the result is the filter's, rounded; beyond it, 0 as for a result that is
            // not finite.
            const bool fits = std::isfinite(static_cast<float>(wide));
            // Decided on the rounded float, so a double slightly above the limit that still rounds
            // to it counts as fitting. The count shows that the loop met the other case as well.
            beyond += fits ? 0 : 1;
            ASSERT_EQ(out[static_cast<size_t>(i)], fits ? static_cast<float>(wide) : 0.0f)
                << "channel " << c << ", frame " << i << ": " << wide;
        }
    }
    EXPECT_GT(beyond, 0) << "the input should overshoot the float range";
}

TEST(Vst3ProcessCalls, ALowSampleRateStaysStable)
{
    // A cutoff far above half the rate, where the section would have a pole outside the unit circle: set at
    // 22.05 kHz directly, and set at 96 kHz before the host drops the rate to 22.05 kHz.
    constexpr int32 kFrames = 22050;
    for (const bool dropRate : {false, true}) {
        SCOPED_TRACE(dropRate ? "96 kHz, then 22.05 kHz" : "22.05 kHz");
        auto instance = StartStereo(dropRate ? 96000 : 22050);
        ASSERT_NE(instance, nullptr);
        // A normalized cutoff of 1.0 is 20000 Hz, against 11025 Hz for half of 22.05 kHz.
        ASSERT_EQ(FlushChanges(*instance, {{kCutoffId, 1.0}, {kResonanceId, 1.0}, {kTypeId, 1.0}}), kResultOk);
        std::vector<double> left = Noise(kFrames, 3), right = Noise(kFrames, 4);
        if (dropRate) {
            // Let the cutoff glide well above 11 kHz first.
            double* in[] = {left.data(), right.data()};
            ASSERT_EQ(instance->process(in, in, 4000, nullptr), kResultOk);
            vst3host::ProcessingSetup setup = instance->setup();
            setup.sampleRate = 22050;
            std::string error;
            ASSERT_EQ(instance->start(setup, error), kResultOk) << error;
            left = Noise(kFrames, 5);
            right = Noise(kFrames, 6);
        }
        // 45 blocks of 490 frames make up the 22050 exactly, each within the maximum of 512;
        // std::min matters only for a length that 490 does not divide.
        for (int32 offset = 0; offset < kFrames; offset += 490) {
            double* block[] = {left.data() + offset, right.data() + offset};
            ASSERT_EQ(instance->process(block, block, std::min(490, kFrames - offset), nullptr), kResultOk);
        }
        for (size_t i = 0; i < left.size(); ++i) {
            // A loose bound is enough, as an unstable filter grows without limit; NaN fails it
            // too, since comparing it with < gives false.
            ASSERT_TRUE(std::fabs(left[i]) < 100.0 && std::fabs(right[i]) < 100.0)
                << "frame " << i << ": " << left[i] << ", " << right[i];
        }
    }
}

} // namespace
