// The plug-in class: its configuration, the mapping of parameter changes onto the filter, reset, and block
// processing, checked against the bare filter driven the same way.
#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "MultiFilter.h"
#include "Noise.h"
#include "Parameters.h"
#include "PluginConfig.h"
#include "Qim.h"

namespace {

using qimtest::Noise;

// Drives a Qim through parameter changes, resets and blocks, and compares its output bit by bit
// with a MultiFilter given the matching calls, or with a second Qim set up alike. The fixture's
// Change and Run feed the plug-in, RunReference feeds the filter, and SameBits decides. Processing
// advances the filter's state, so two runs can match only if both sides start equal and see the
// same calls in the same order. Comparing bit patterns tells 0.0 from -0.0 and lets identical
// not-a-number results match, which == would not.
bool SameBits(const std::vector<double>& a, const std::vector<double>& b)
{
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (std::bit_cast<uint64_t>(a[i]) != std::bit_cast<uint64_t>(b[i]))
            return false;
    return true;
}

// GoogleTest builds a new fixture for each test, so plug starts at the parameter defaults with a
// filter that has processed nothing.
class QimPlug : public ::testing::Test {
protected:
    std::unique_ptr<Qim> plug = std::make_unique<Qim>(IPlugInstanceInfo{});

    // Sets a plain value the way the framework does: store, then the handler.
    void Change(int idx, double value)
    {
        // The handler takes no value and reads the parameter, so the store has to come first; the
        // other way round the filter would get the previous value.
        plug->GetParam(idx)->Set(value);
        plug->ApplyParamChange(idx);
    }

    // Runs a stereo block through Qim::ProcessBlock in separate output buffers.
    void Run(std::vector<double>& left, std::vector<double>& right)
    {
        // Both vectors must have the same length: the frame count comes from left alone.
        std::vector<double> outL(left.size()), outR(right.size());
        double* ins[] = {left.data(), right.data()};
        double* outs[] = {outL.data(), outR.data()};
        plug->ProcessBlock(ins, outs, static_cast<int>(left.size()));
        // The outputs replace the inputs, so a caller that needs the input again has to keep a
        // copy.
        left = outL;
        right = outR;
    }

    // Works in place, one frame per call, and leaves its result where Run leaves its own, so the
    // two can be compared directly.
    static void RunReference(MultiFilter& filter, std::vector<double>& left, std::vector<double>& right)
    {
        for (size_t i = 0; i < left.size(); ++i)
            filter.ProcessStereoSample(left[i], right[i]);
    }
};

TEST_F(QimPlug, ConfigurationReachesTheBase)
{
    EXPECT_STREQ(plug->GetEffectName(), "Qim");
    EXPECT_STREQ(plug->GetProductName(), "");
    EXPECT_STREQ(plug->GetMfrName(), "Harrowick");
    EXPECT_EQ(plug->GetUniqueID(), 0x78617838);
    EXPECT_EQ(plug->GetMfrID(), 0x48723077);
    EXPECT_EQ(plug->GetEffectVersion(), 0x00010001);
    EXPECT_EQ(plug->GetLatency(), 0);
    EXPECT_EQ(plug->SideChainChannels(), 0);
    EXPECT_TRUE(plug->LegalIO(1, 1));
    EXPECT_TRUE(plug->LegalIO(2, 2));
    EXPECT_FALSE(plug->LegalIO(1, 2));
    EXPECT_EQ(plug->NInChannels(), 2);
    EXPECT_EQ(plug->NOutChannels(), 2);
    EXPECT_EQ(plug->GetSampleRate(), 44100.0);
    // The filter starts where the parameter defaults put it, so applying them glides nothing.
    EXPECT_EQ(plug->Filter().CutoffTarget(), 1000.0);
    // Resonance 50 gives 50 / 100 * 4.5 + 0.5 = 2.75.
    EXPECT_EQ(plug->Filter().QTarget(), 2.75);
    EXPECT_EQ(plug->Filter().Mode(), kHighPass);
    for (int i = 0; i < kParamCount; ++i)
        plug->ApplyParamChange(i);
    // Equal target and current value mean that no glide is pending after the defaults were applied
    // again.
    EXPECT_EQ(plug->Filter().CutoffTarget(), plug->Filter().Cutoff());
    EXPECT_EQ(plug->Filter().QTarget(), plug->Filter().Q());
}

TEST_F(QimPlug, ParameterChangesDriveTheFilter)
{
    // The rows run in order on one instance, so each expects what earlier rows left behind: after
    // Resonance 100 the Q target stays 5.0 while Cutoff and Type change. The last row stores
    // 0.999, which truncates to 0 and so selects high-pass.
    const struct {
        int idx;
        double value;
        double cutoffTarget;
        double qTarget;
        int32_t mode;
    } cases[] = {
        // 7 pins the order of the mapping: 7 * 4.5 / 100 + 0.5 and the like give 0.81499999999999995.
        {kResonance, 7, 1000, 0.81500000000000006, kHighPass},
        {kResonance, 0, 1000, 0.5, kHighPass},   {kResonance, 50, 1000, 2.75, kHighPass},
        {kResonance, 100, 1000, 5.0, kHighPass}, {kCutoff, 440, 440, 5.0, kHighPass},
        {kCutoff, 20000, 20000, 5.0, kHighPass}, {kType, 1, 20000, 5.0, kLowPass},
        {kType, 0.999, 20000, 5.0, kHighPass},
    };
    for (const auto& c : cases) {
        Change(c.idx, c.value);
        EXPECT_EQ(plug->Filter().CutoffTarget(), c.cutoffTarget) << c.idx << " " << c.value;
        EXPECT_EQ(plug->Filter().QTarget(), c.qTarget) << c.idx << " " << c.value;
        EXPECT_EQ(plug->Filter().Mode(), c.mode) << c.idx << " " << c.value;
    }
}

TEST_F(QimPlug, OtherIndicesChangeNothing)
{
    // 300 differs from the default 1000, so a handler that fell back to the default on an unknown
    // index would show. Index 3 is the first one past the parameters 0 to 2.
    Change(kCutoff, 300);
    for (int idx : {3, -1, 1000}) {
        plug->ApplyParamChange(idx);
        EXPECT_EQ(plug->Filter().CutoffTarget(), 300.0);
        EXPECT_EQ(plug->Filter().QTarget(), 2.75);
        EXPECT_EQ(plug->Filter().Mode(), kHighPass);
    }
}

TEST_F(QimPlug, CutoffAboveTheSampleRateLimit)
{
    // The limit belongs to the filter and not to the parameter: Cutoff goes on holding 20000 while
    // the filter's target is cut to the limit for 22050 Hz.
    const double limit = MultiFilterBase::MaxCutoff(22050.0);
    plug->SetSampleRate(22050.0);
    plug->Reset();
    Change(kCutoff, 20000);
    EXPECT_EQ(plug->Filter().CutoffTarget(), limit);
    plug->SetSampleRate(96000.0);
    plug->Reset();
    EXPECT_EQ(plug->Filter().CutoffTarget(), limit); // not raised by a reset
    // No new value is stored here. The handler reads the 20000 still held by the parameter, which
    // now fits below the limit for 96000 Hz.
    plug->ApplyParamChange(kCutoff);
    EXPECT_EQ(plug->Filter().CutoffTarget(), 20000.0);
}

// The glide makes a stray step visible: if one of the empty calls advanced the filter, the
// following 256 frames would no longer match the reference, which never saw those calls.
TEST_F(QimPlug, BlocksBelowOneFrameTouchNothing)
{
    MultiFilter reference;
    Change(kCutoff, 5000); // a glide under way
    reference.SetCutoff(5000);
    for (int frames : {0, -1, -1000})
        plug->ProcessBlock(nullptr, nullptr, frames); // neither array is read
    std::vector<double> left = Noise(256, 1), right = Noise(256, 2);
    std::vector<double> refL = left, refR = right;
    Run(left, right);
    RunReference(reference, refL, refR);
    EXPECT_TRUE(SameBits(left, refL));
    EXPECT_TRUE(SameBits(right, refR));
}

TEST_F(QimPlug, InPlaceEqualsSeparateBuffers)
{
    // A second instance is needed because a second run on the same one would start from the filter
    // state and glide position the first run left.
    std::unique_ptr<Qim> other = std::make_unique<Qim>(IPlugInstanceInfo{});
    for (Qim* p : {plug.get(), other.get()}) {
        p->GetParam(kCutoff)->Set(3000);
        p->ApplyParamChange(kCutoff);
    }
    std::vector<double> left = Noise(512, 3), right = Noise(512, 4);
    std::vector<double> inPlaceL = left, inPlaceR = right;
    Run(left, right);
    double* chans[] = {inPlaceL.data(), inPlaceR.data()};
    // The same array serves as input and output, so each sample is overwritten by its own result.
    other->ProcessBlock(chans, chans, 512);
    EXPECT_TRUE(SameBits(left, inPlaceL));
    EXPECT_TRUE(SameBits(right, inPlaceR));
}

// An output written over the other channel's input: both inputs of a frame must be read before either output
// is written.
TEST_F(QimPlug, OutputOverTheOtherInputEqualsSeparateBuffers)
{
    // Buffers 0 and 1 hold the left and right input, 2 and 3 are spare; each layout names the output buffers.
    const struct {
        // {1, 3} puts the left output over the right input, {2, 0} the right output over the left
        // input, and {1, 0} swaps both. With {1, 3}, writing the left result before reading the
        // right input would feed the left output into the right channel.
        int left, right;
    } layouts[] = {{1, 3}, {2, 0}, {1, 0}};
    const std::vector<double> inL = Noise(512, 11), inR = Noise(512, 12);
    std::vector<double> refL = inL, refR = inR;
    Change(kCutoff, 3000);
    Change(kResonance, 80);
    Run(refL, refR);
    for (const auto& layout : layouts) {
        SCOPED_TRACE(testing::Message() << layout.left << " " << layout.right);
        // plug has already processed the reference block, so each layout gets a fresh instance
        // with the same two values copied over.
        std::unique_ptr<Qim> other = std::make_unique<Qim>(IPlugInstanceInfo{});
        for (int idx : {kCutoff, kResonance}) {
            other->GetParam(idx)->Set(plug->GetParam(idx)->Value());
            other->ApplyParamChange(idx);
        }
        // Rebuilt for each layout, since processing overwrites the inputs.
        std::vector<double> buffers[4] = {inL, inR, std::vector<double>(512), std::vector<double>(512)};
        double* ins[] = {buffers[0].data(), buffers[1].data()};
        double* outs[] = {buffers[layout.left].data(), buffers[layout.right].data()};
        other->ProcessBlock(ins, outs, 512);
        EXPECT_TRUE(SameBits(buffers[layout.left], refL));
        EXPECT_TRUE(SameBits(buffers[layout.right], refR));
    }
}

TEST_F(QimPlug, MonoLeftDoesNotDependOnChannelOne)
{
    std::unique_ptr<Qim> other = std::make_unique<Qim>(IPlugInstanceInfo{});
    // Both instances get the same block size, reset and changes, which leaves the content of
    // channel 1 as the only difference between the runs.
    for (Qim* p : {plug.get(), other.get()}) {
        p->SetBlockSize(128);
        p->Reset();
        for (const auto& [idx, value] : {std::pair{kCutoff, 2500.0}, std::pair{kResonance, 90.0}}) {
            p->GetParam(idx)->Set(value);
            p->ApplyParamChange(idx);
        }
    }
    std::vector<double> left = Noise(128, 5);
    std::vector<double> outA(128), outB(128);
    std::vector<double> junk = Noise(128, 6);
    // Mono through the base: channel 1 reads scratch.
    double* monoIn[] = {left.data()};
    double* monoOut[] = {outA.data()};
    plug->ProcessBuffers(monoIn, 1, monoOut, 1, 128);
    // Two silent outputs would match whatever channel 1 held, so the comparison below needs a
    // signal.
    ASSERT_TRUE(std::any_of(outA.begin(), outA.end(), [](double v) { return v != 0.0; }));
    // Directly with rubbish on channel 1.
    std::vector<double> junkOut(128);
    // ProcessBlock is handed two channels here, so the right output needs a buffer of its own
    // although its content is not checked.
    double* ins[] = {left.data(), junk.data()};
    double* outs[] = {outB.data(), junkOut.data()};
    other->ProcessBlock(ins, outs, 128);
    EXPECT_TRUE(SameBits(outA, outB));
}

TEST_F(QimPlug, FollowsTheBareFilterThroughChangesAndResets)
{
    // Type change and reset during glides: Qim must do exactly what the filter does under the same calls.
    MultiFilter reference;
    std::vector<double> left = Noise(4096, 7), right = Noise(4096, 8);
    std::vector<double> refL = left, refR = right;
    // Cuts out [from, to), runs it through both sides and writes the results back. Plug-in and
    // filter keep their state between calls, so the segments must follow each other without gaps
    // or overlap to form one stream.
    auto segment = [&](size_t from, size_t to) {
        std::vector<double> l(left.begin() + from, left.begin() + to), r(right.begin() + from, right.begin() + to);
        std::vector<double> rl(refL.begin() + from, refL.begin() + to), rr(refR.begin() + from, refR.begin() + to);
        Run(l, r);
        RunReference(reference, rl, rr);
        std::copy(l.begin(), l.end(), left.begin() + from);
        std::copy(r.begin(), r.end(), right.begin() + from);
        std::copy(rl.begin(), rl.end(), refL.begin() + from);
        std::copy(rr.begin(), rr.end(), refR.begin() + from);
    };

    Change(kCutoff, 8000);
    Change(kResonance, 90);
    reference.SetCutoff(8000);
    // Written in the same order of operations as the plug-in's mapping, because a last-bit
    // difference in Q would spoil the bit comparison. The result is about 4.55.
    reference.SetQ(90.0 / 100.0 * 4.5 + 0.5);
    segment(0, 300);
    const double cutoffBefore = plug->Filter().Cutoff();
    Change(kType, 1);
    reference.SetMode(kLowPass);
    // A single frame is enough to see whether the cutoff still moves.
    segment(300, 301);
    EXPECT_NE(plug->Filter().Cutoff(), cutoffBefore); // the glide goes on after the type change
    segment(301, 1000);
    plug->SetSampleRate(48000.0);
    plug->Reset();
    // The reference gets only the new rate. The match over the remaining frames therefore requires
    // SetSampleRate and Reset on the plug-in to have the same effect on the filter as this one
    // call.
    reference.SetSampleRate(48000.0);
    EXPECT_EQ(plug->Filter().SampleRate(), 48000.0);
    segment(1000, 4096);
    EXPECT_TRUE(SameBits(left, refL));
    EXPECT_TRUE(SameBits(right, refR));
}

} // namespace
