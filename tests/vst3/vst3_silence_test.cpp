// Silence flags of the built Qim.vst3: silent input to a filter at rest is answered with flagged silence,
// and the output stays exactly the filter's own in every block.
#include "QimModule.h"

#include "ReferenceFilter.h"
#include "SampleFormat.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <vector>

using namespace Steinberg;
using namespace Steinberg::Vst;
using namespace qimtest;

namespace {

// What the host hands over in one block.
enum class Input {
    kSilence,      // +0.0, flagged silent
    kUnflagged,    // +0.0, not flagged
    kNoise,        // noise, not flagged
    kFlaggedNoise, // noise under a silent flag (a host whose flag is wrong)
    kNegativeZero, // -0.0, flagged silent
};

struct Step {
    const char* what;
    Input input;
    std::vector<std::pair<ParamID, double>> changes;
    int blocks;           // this many blocks alike
    bool silentFlagLast;  // whether the output of the last of them is flagged silent
};

constexpr int32 kFrames = 256;

std::uint32_t Bits(float sample)
{
    return std::bit_cast<std::uint32_t>(sample);
}

std::uint64_t Bits(double sample)
{
    return std::bit_cast<std::uint64_t>(sample);
}

constexpr double kSampleRate = 48000;

template <typename Sample>
void RunSteps(const Format& format, const std::vector<Step>& steps)
{
    vst3host::ProcessingSetup setup;
    setup.channels = format.channels;
    setup.sampleSize = format.sampleSize;
    setup.sampleRate = kSampleRate;
    setup.maxBlockSize = kFrames;
    auto instance = StartQim(setup);
    ASSERT_NE(instance, nullptr);
    Reference reference(kSampleRate, instance->controller());
    const auto channels = static_cast<size_t>(format.channels);
    const uint64 allSilent = (uint64{1} << format.channels) - 1;
    std::uint32_t seed = 1;
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        for (int b = 0; b < step.blocks; ++b) {
            // The step's changes come with its first block.
            const Block block{b == 0 ? step.changes : std::vector<std::pair<ParamID, double>>{}, kFrames};
            vst3host::ParameterChanges changes;
            for (const auto& [id, normalized] : block.changes)
                changes.add(id, normalized);
            std::vector<std::vector<Sample>> in(channels), out(channels, std::vector<Sample>(kFrames, Sample(7)));
            std::vector<std::vector<double>> expected(channels);
            for (size_t c = 0; c < channels; ++c) {
                const bool noise = step.input == Input::kNoise || step.input == Input::kFlaggedNoise;
                const std::vector<double> samples =
                    noise ? Noise(kFrames, ++seed)
                          : std::vector<double>(kFrames, step.input == Input::kNegativeZero ? -0.0 : 0.0);
                in[c].assign(samples.begin(), samples.end());
                expected[c].assign(in[c].begin(), in[c].end());
            }
            std::vector<Sample*> inputs, outputs;
            for (size_t c = 0; c < channels; ++c) {
                inputs.push_back(in[c].data());
                outputs.push_back(out[c].data());
            }
            const bool flagged = step.input != Input::kNoise && step.input != Input::kUnflagged;
            instance->setInputSilenceFlags(flagged ? allSilent : 0);
            ASSERT_EQ(instance->process(inputs.data(), outputs.data(), kFrames, &changes), kResultOk);
            reference.run(block, expected, 0);
            // Bit for bit: a zero's sign counts.
            for (size_t c = 0; c < channels; ++c) {
                for (size_t i = 0; i < static_cast<size_t>(kFrames); ++i) {
                    ASSERT_EQ(Bits(out[c][i]), Bits(static_cast<Sample>(expected[c][i])))
                        << "block " << b << ", channel " << c << ", frame " << i;
                }
            }
            if (b == step.blocks - 1) {
                EXPECT_EQ(instance->outputSilenceFlags(), step.silentFlagLast ? allSilent : 0) << "after block " << b;
            }
        }
    }
}

class Vst3Silence : public ::testing::TestWithParam<Format> {
protected:
    void run(const std::vector<Step>& steps)
    {
        if (GetParam().sampleSize == kSample32)
            RunSteps<float>(GetParam(), steps);
        else
            RunSteps<double>(GetParam(), steps);
    }
};

TEST_P(Vst3Silence, FlaggedOnlyWhereTheFilterRestsAndBitForBitTheFiltersOwn)
{
    run({
        // Right after set-up the smoothers are still checked once; from the next block the filter rests.
        {"fresh", Input::kSilence, {}, 1, false},
        {"at rest", Input::kSilence, {}, 2, true},
        {"not flagged", Input::kUnflagged, {}, 1, false},
        {"noise", Input::kNoise, {}, 1, false},
        // The ring goes on under silent input until the history has decayed to exactly zero.
        {"ringing", Input::kSilence, {}, 1, false},
        {"rung out", Input::kSilence, {}, 60, true},
        // A glide under silence must not lose a step: the noise afterwards shows it.
        {"gliding", Input::kSilence, {{kCutoffId, 0.7}, {kResonanceId, 0.3}}, 1, false},
        {"glided", Input::kSilence, {}, 60, true},
        {"noise after the glide", Input::kNoise, {}, 1, false},
        {"rung out again", Input::kSilence, {}, 80, true},
        {"a flag the samples contradict", Input::kFlaggedNoise, {}, 1, false},
        {"rung out once more", Input::kSilence, {}, 80, true},
        // -0.0 is kept in the history, and a zero's sign is part of the output: the filter runs until it is gone.
        {"negative zeros", Input::kNegativeZero, {}, 1, false},
        {"after negative zeros", Input::kSilence, {}, 1, false},
        {"a mode change", Input::kSilence, {{kTypeId, 1.0}}, 1, true},
    });
}

TEST_P(Vst3Silence, BypassedSilenceIsFlaggedAndTheFilterKeepsItsState)
{
    run({
        {"noise", Input::kNoise, {{kResonanceId, 1.0}}, 1, false},
        {"bypassed silence", Input::kSilence, {{kBypassId, 1.0}}, 2, true},
        {"bypassed noise under a flag", Input::kFlaggedNoise, {}, 1, false},
        // Back from bypass, the filter rings on from where it stood.
        {"back", Input::kSilence, {{kBypassId, 0.0}}, 1, false},
    });
}

INSTANTIATE_TEST_SUITE_P(Formats, Vst3Silence, EveryFormat(), FormatName);

} // namespace
