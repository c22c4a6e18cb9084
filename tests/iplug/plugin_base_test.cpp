// The plug-in base on the test wrapper: construction, channel configurations, the instance lock, the byte
// chunk, and running host blocks through the channel records.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include "ByteChunk.h"
#include "IPlugTestWrapper.h"
#include "RecursiveLock.h"
#include "VersionText.h"

namespace {

// A plug-in that doubles channel 0 and negates channel 1, so the routing of every channel shows.
class RoutingPlug final : public IPlugTestWrapper {
public:
    // With the default pairs the widest configuration is two in and two out, which ProcessBlock
    // depends on since it indexes both channels without checking. A channel string whose widest
    // input or output count is 1 must not be combined with running blocks.
    explicit RoutingPlug(const char* channelIO = "1-1 2-2")
        : IPlugTestWrapper({}, 3, channelIO, 1, "Qim", "", "Harrowick", 0x00010001, 0x78617838, 0x48723077, 0, false,
                           false, false, 0)
    {
    }

    // The base calls this once for each slice of a host block, with channels the host did not
    // supply already pointed at scratch memory. Doubling on the left and negating on the right
    // means swapped channels, a skipped block or a plain copy each give different numbers: inputs
    // 3 and 5 become 6 and -5.
    void ProcessBlock(double** inputs, double** outputs, int nFrames) override
    {
        ++calls;
        largestBlock = nFrames > largestBlock ? nFrames : largestBlock;
        for (int i = 0; i < nFrames; ++i) {
            // Both inputs are read before either output is written, so a frame comes out right
            // even when input and output buffers are the same memory.
            const double left = inputs[0][i];
            const double right = inputs[1][i];
            outputs[0][i] = 2.0 * left;
            outputs[1][i] = -right;
        }
    }

    // Tests read this to tell a block that ran from one the base answered by itself with silence
    // or a bypass copy, where it stays 0.
    int calls = 0;
    // Longest slice seen so far; it must not exceed the size given to SetBlockSize.
    int largestBlock = 0;
};

TEST(PluginBase, ConstructionHoldsIdentityAndBlankRecords)
{
    // Nothing is called on the plug-in after construction, so these are the values a host sees
    // before it has set a sample rate or block size.
    RoutingPlug plug;
    EXPECT_STREQ(plug.GetEffectName(), "Qim");
    EXPECT_STREQ(plug.GetProductName(), "");
    EXPECT_STREQ(plug.GetMfrName(), "Harrowick");
    EXPECT_EQ(plug.GetUniqueID(), 0x78617838);
    EXPECT_EQ(plug.GetMfrID(), 0x48723077);
    EXPECT_EQ(plug.GetEffectVersion(), 0x00010001);
    EXPECT_EQ(plug.GetAPI(), IPlugTestWrapper::kTestAPI);
    EXPECT_EQ(plug.GetSampleRate(), 44100.0);
    EXPECT_EQ(plug.GetBlockSize(), 0);
    EXPECT_EQ(plug.GetLatency(), 0);
    EXPECT_FALSE(plug.IsBypassed());
    EXPECT_FALSE(plug.DoesMIDI() || plug.IsInst() || plug.DoesStateChunks());

    // Fatal on failure, because the loop dereferences each record without a null check.
    ASSERT_EQ(plug.NParams(), 3);
    for (int i = 0; i < 3; ++i) {
        const ParamRecord* param = plug.GetParam(i);
        EXPECT_EQ(param->Type(), ParamRecord::kTypeNone);
        EXPECT_EQ(param->Value(), 0.0);
        EXPECT_EQ(param->GetMin(), 0.0);
        EXPECT_EQ(param->GetMax(), 1.0);
        EXPECT_TRUE(param->GetCanAutomate());
    }
    // Three records mean valid indices 0 to 2; the first index past the end and a negative one
    // both give null.
    EXPECT_EQ(plug.GetParam(3), nullptr);
    EXPECT_EQ(plug.GetParam(-1), nullptr);

    ASSERT_EQ(plug.NPresets(), 1);
    EXPECT_STREQ(plug.GetPresetName(0), "empty");
    EXPECT_FALSE(plug.GetPreset(0)->initialized);
    EXPECT_EQ(plug.GetPreset(0)->chunk.Size(), 0);
    EXPECT_EQ(plug.GetCurrentPresetIdx(), 0);
    // An index past the single preset gives an empty string, not null, so the result can be used
    // as text directly.
    EXPECT_STREQ(plug.GetPresetName(1), "");
}

TEST(PluginBase, NamesAreTruncatedToTheirFields)
{
    const std::string longName(300, 'n');
    IPlugTestWrapper plug({}, 1, "1-1", 1, longName.c_str(), longName.c_str(), nullptr, 0, 0, 0, 0, false, false, false,
                          0);
    // The field length counts the terminator, so one character fewer than kMaxNameLen survives.
    // The null maker name passed above reads back as an empty string.
    EXPECT_EQ(std::string(plug.GetEffectName()), longName.substr(0, IPlugBase::kMaxNameLen - 1));
    EXPECT_EQ(std::string(plug.GetProductName()), longName.substr(0, IPlugBase::kMaxNameLen - 1));
    EXPECT_STREQ(plug.GetMfrName(), "");
}

TEST(PluginBase, ChannelIOPairsAndRecords)
{
    RoutingPlug plug;
    ASSERT_EQ(plug.NChannelIO(), 2);
    // Starting at -1, which no parsed pair yields here, shows that the call wrote both counts.
    int nIn = -1;
    int nOut = -1;
    ASSERT_TRUE(plug.GetChannelIO(0, nIn, nOut));
    EXPECT_EQ(nIn, 1);
    EXPECT_EQ(nOut, 1);
    ASSERT_TRUE(plug.GetChannelIO(1, nIn, nOut));
    EXPECT_EQ(nIn, 2);
    EXPECT_EQ(nOut, 2);
    EXPECT_FALSE(plug.GetChannelIO(2, nIn, nOut));
    // The totals are the largest counts over all pairs: inputs are the larger of 1 and 2, outputs
    // likewise.
    EXPECT_EQ(plug.NInChannels(), 2);
    EXPECT_EQ(plug.NOutChannels(), 2);
}

TEST(PluginBase, LegalIO)
{
    // A count of -1 matches any number, so -1 in with 2 out is met by the pair 2-2. Counts must
    // otherwise come from the same pair: 1 in with 2 out fails although both numbers occur in the
    // list.
    const RoutingPlug plug;
    const struct {
        int nIn;
        int nOut;
        bool legal;
    } cases[] = {
        {1, 1, true},  {2, 2, true},  {-1, 2, true}, {2, -1, true}, {-1, -1, true},
        {1, 2, false}, {2, 1, false}, {0, 0, false}, {0, 2, false}, {3, 3, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(plug.LegalIO(c.nIn, c.nOut), c.legal) << c.nIn << "-" << c.nOut;
}

TEST(PluginBase, ChannelIOParseKeepsUnreadCountsAtZero)
{
    // The middle entry has no numbers, yet it still takes a place in the list, as pair 1 with 0 in
    // and 0 out. The largest counts come from different pairs: 2 inputs from the first, 6 outputs
    // from the last.
    const RoutingPlug plug("2-4 x 1-6");
    ASSERT_EQ(plug.NChannelIO(), 3);
    int nIn = -1;
    int nOut = -1;
    plug.GetChannelIO(1, nIn, nOut);
    EXPECT_EQ(nIn, 0);
    EXPECT_EQ(nOut, 0);
    EXPECT_EQ(plug.NInChannels(), 2);
    EXPECT_EQ(plug.NOutChannels(), 6);
}

TEST(PluginBase, VersionText)
{
    const VersionParts parts = SplitVersion(0x00010001);
    EXPECT_EQ(parts.major, 1);
    EXPECT_EQ(parts.minor, 0);
    EXPECT_EQ(parts.patch, 1);
    char text[16];
    FormatVersion(0x00010001, text, sizeof text);
    EXPECT_STREQ(text, "1.0.1");
    // The bytes 0x0A, 0x0B and 0x0C read as 10, 11 and 12, so the full text would be 10.11.12. A
    // buffer of 5 holds four characters and the terminator, leaving 10.1.
    FormatVersion(0x000A0B0C, text, 5);
    EXPECT_STREQ(text, "10.1");
}

TEST(RecursiveLock, SameThreadMayRetakeOtherThreadWaits)
{
    RecursiveLock lock;
    {
        LockScope outer(lock);
        LockScope inner(lock);
        // Starts as true so that only a refused TryEnter can make it false. The attempt needs a
        // second thread, since this one already owns the lock and would get it again. The join
        // finishes the write before the value is read.
        bool otherGotIt = true;
        std::thread([&] { otherGotIt = lock.TryEnter(); }).join();
        EXPECT_FALSE(otherGotIt);
    }
    // Both scopes have ended by now. Had the nested entry been released only once, the lock would
    // still be held and this attempt would fail.
    bool otherGotIt = false;
    std::thread([&] {
        // The thread that got the lock also has to leave it, before the thread ends and the lock
        // is destroyed.
        otherGotIt = lock.TryEnter();
        if (otherGotIt)
            lock.Leave();
    }).join();
    EXPECT_TRUE(otherGotIt);
}

TEST(ByteChunk, DoublesAreLittleEndianAndShortReadsFail)
{
    ByteChunk chunk;
    ASSERT_TRUE(chunk.PutDouble(1000.0));
    ASSERT_TRUE(chunk.PutBytes("abc", 3));
    ASSERT_EQ(chunk.Size(), 11);
    // 1000.0 is 0x408F400000000000 as an IEEE double, stored lowest byte first. Eight bytes of
    // number and three of text make the size 11.
    const unsigned char expected[] = {0x00, 0x00, 0x00, 0x00, 0x00, 0x40, 0x8F, 0x40, 'a', 'b', 'c'};
    EXPECT_EQ(std::memcmp(chunk.GetBytes(), expected, sizeof expected), 0);

    double value = 0.0;
    // A successful read returns the position after the value, 0 + 8, ready to be passed to the
    // next read.
    EXPECT_EQ(chunk.GetDouble(&value, 0), 8);
    EXPECT_EQ(value, 1000.0);
    // Eight bytes from position 4 would end at 12, one past the 11 held, so the read fails.
    EXPECT_EQ(chunk.GetDouble(&value, 4), -1);
    EXPECT_EQ(chunk.GetDouble(&value, -1), -1);
    EXPECT_EQ(chunk.GetDouble(nullptr, 0), -1);
    EXPECT_FALSE(chunk.PutBytes(nullptr, 4));
    EXPECT_FALSE(chunk.Resize(-1));
    // The refused append and resize above must leave the contents as they were.
    EXPECT_EQ(chunk.Size(), 11);

    ByteChunk moved(std::move(chunk));
    EXPECT_EQ(moved.Size(), 11);
    // The moved-from chunk is read on purpose: being empty after a move is part of what the class
    // promises.
    EXPECT_EQ(chunk.Size(), 0);
}

// Appending from the chunk's own bytes, also when the append moves them to a larger block.
TEST(ByteChunk, AppendsFromItsOwnBytes)
{
    ByteChunk chunk;
    ASSERT_TRUE(chunk.PutBytes("0123456789", 10));
    std::string expected = "0123456789";
    // Six doublings take 10 bytes to 640, so the storage has to grow while the source pointer
    // still refers to the old block.
    for (int i = 0; i < 6; ++i) {
        ASSERT_TRUE(chunk.PutBytes(chunk.GetBytes(), chunk.Size()));
        expected += expected;
    }
    ASSERT_TRUE(chunk.PutBytes(chunk.GetBytes() + 3, 4));
    expected += "3456";
    EXPECT_EQ(std::string(chunk.GetBytes(), chunk.GetBytes() + chunk.Size()), expected);
}

// ---- Host blocks ------------------------------------------------------------------------------------------

TEST(PluginBaseAudio, ScratchBuffersAreZeroFilledAtEveryBlockSize)
{
    RoutingPlug plug;
    // Shrinking and then growing past the first size covers both reused and newly needed memory.
    for (int size : {64, 16, 128}) {
        plug.SetBlockSize(size);
        EXPECT_EQ(plug.GetBlockSize(), size);
        for (int c = 0; c < 2; ++c)
            for (int i = 0; i < size; ++i)
                ASSERT_EQ(plug.GetInputScratch(c)[i] + plug.GetOutputScratch(c)[i], 0.0);
        // Leave output scratch dirty for the next size.
        std::vector<double> in(static_cast<size_t>(size), 1.0);
        // One input channel and no outputs are supplied, so both results go to output scratch; the
        // left one is filled with 2.0, which the next SetBlockSize must clear.
        double* ins[] = {in.data(), nullptr};
        double* outs[] = {nullptr, nullptr};
        plug.ProcessBuffers(ins, 1, outs, 0, size);
    }
    plug.SetBlockSize(-5);
    EXPECT_EQ(plug.GetBlockSize(), 0);
}

TEST(PluginBaseAudio, DoubleBlocksUseHostMemoryAndScratchForTheRest)
{
    RoutingPlug plug;
    plug.SetBlockSize(8);
    std::vector<double> in{1, 2, 3, 4, 5, 6, 7, 8};
    std::vector<double> out(8, 99.0);
    double* ins[] = {in.data()};
    double* outs[] = {out.data()};
    plug.ProcessBuffers(ins, 1, outs, 1, 8); // mono: channel 1 on scratch
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(out[i], 2.0 * in[i]);
    // Channel 1 reads silence from input scratch and negates it. Since -0.0 equals 0.0, this
    // accepts either zero.
    EXPECT_EQ(plug.GetOutputScratch(1)[0], -0.0);
}

TEST(PluginBaseAudio, LongBlocksRunInSlicesOfTheBlockSize)
{
    for (bool single : {false, true}) {
        RoutingPlug plug;
        plug.SetBlockSize(16);
        // 53 frames split into slices of 16, 16, 16 and 5, hence the four calls expected below.
        // The short last slice shows that the remainder is neither dropped nor padded.
        const int frames = 16 * 3 + 5;
        std::vector<double> left(frames), right(frames), outLeft(frames), outRight(frames);
        std::vector<float> fLeft(frames), fRight(frames), fOutLeft(frames), fOutRight(frames);
        for (int i = 0; i < frames; ++i) {
            // All values are small whole numbers, which float holds exactly, so one expected
            // result serves both sample widths.
            left[i] = fLeft[i] = static_cast<float>(i);
            right[i] = fRight[i] = static_cast<float>(i + 100);
        }
        if (single) {
            float* ins[] = {fLeft.data(), fRight.data()};
            float* outs[] = {fOutLeft.data(), fOutRight.data()};
            plug.ProcessBuffers(ins, 2, outs, 2, frames);
        } else {
            double* ins[] = {left.data(), right.data()};
            double* outs[] = {outLeft.data(), outRight.data()};
            plug.ProcessBuffers(ins, 2, outs, 2, frames);
        }
        EXPECT_EQ(plug.calls, 4);
        EXPECT_EQ(plug.largestBlock, 16);
        for (int i = 0; i < frames; ++i) {
            EXPECT_EQ(single ? fOutLeft[i] : outLeft[i], 2.0 * i);
            EXPECT_EQ(single ? fOutRight[i] : outRight[i], -(i + 100.0));
        }
    }
}

TEST(PluginBaseAudio, SingleBlocksInPlaceConvertThroughScratch)
{
    RoutingPlug plug;
    plug.SetBlockSize(4);
    std::vector<float> left{1, 2, 3, 4};
    std::vector<float> right{5, 6, 7, 8};
    float* chans[] = {left.data(), right.data()};
    // The same channel array is input and output, so results overwrite the samples they were made
    // from.
    plug.ProcessSingleBlock(chans, chans, 4);
    EXPECT_EQ(left, (std::vector<float>{2, 4, 6, 8}));
    EXPECT_EQ(right, (std::vector<float>{-5, -6, -7, -8}));
}

TEST(PluginBaseAudio, AChannelNoLongerSuppliedReadsSilence)
{
    // Stereo, then mono: channel 1's scratch still holds the stereo call's samples unless it is cleared.
    for (bool single : {true, false}) {
        RoutingPlug plug;
        plug.SetBlockSize(4);
        std::vector<float> fLeft{1, 2, 3, 4}, fRight{5, 6, 7, 8}, fOutLeft(4), fOutRight(4);
        float* stereoIns[] = {fLeft.data(), fRight.data()};
        float* stereoOuts[] = {fOutLeft.data(), fOutRight.data()};
        // The first call is 32-bit in both rounds because those samples are converted through
        // scratch, leaving 5 to 8 behind; 64-bit channels use host memory.
        plug.ProcessBuffers(stereoIns, 2, stereoOuts, 2, 4);
        ASSERT_EQ(fOutRight, (std::vector<float>{-5, -6, -7, -8}));

        if (single) {
            float* monoIns[] = {fLeft.data()};
            float* monoOuts[] = {fOutLeft.data()};
            plug.ProcessBuffers(monoIns, 1, monoOuts, 1, 4);
        } else {
            std::vector<double> left{1, 2, 3, 4}, outLeft(4);
            double* monoIns[] = {left.data()};
            double* monoOuts[] = {outLeft.data()};
            plug.ProcessBuffers(monoIns, 1, monoOuts, 1, 4);
        }
        // The right output is the negated right input, so stale samples would appear here as -5 to
        // -8 while silence gives zero.
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(plug.GetOutputScratch(1)[i], 0.0) << (single ? "32-bit" : "64-bit") << " frame " << i;
    }
}

TEST(PluginBaseAudio, BypassCopiesInputsAndSkipsTheBlock)
{
    RoutingPlug plug;
    plug.SetBlockSize(4);
    // Without bypass the output would be 2, 4, 6, 8, so an exact copy also shows that the doubling
    // did not happen.
    plug.SetBypassed(true);
    std::vector<double> in{1, 2, 3, 4};
    std::vector<double> out(4, 99.0);
    std::vector<float> fIn{1, 2, 3, 4};
    std::vector<float> fOut(4, 99.0f);
    double* ins[] = {in.data()};
    double* outs[] = {out.data()};
    plug.ProcessBuffers(ins, 1, outs, 1, 4);
    float* fIns[] = {fIn.data()};
    float* fOuts[] = {fOut.data()};
    plug.ProcessBuffers(fIns, 1, fOuts, 1, 4);
    EXPECT_EQ(out, in);
    EXPECT_EQ(fOut, fIn);
    EXPECT_EQ(plug.calls, 0);
}

TEST(PluginBaseAudio, UnusableCallsGiveDefinedResults)
{
    RoutingPlug plug;
    std::vector<double> out(4, 99.0);
    double* outs[] = {out.data(), nullptr};
    double* ins[] = {nullptr, nullptr};
    plug.ProcessBuffers(ins, 2, outs, 2, 4); // no block size yet: silence
    EXPECT_EQ(out, std::vector<double>(4, 0.0));
    EXPECT_EQ(plug.calls, 0);

    plug.SetBlockSize(4);
    // Refilled with a marker value, because calls with zero or negative frame counts must leave
    // the buffers alone instead of silencing them.
    out.assign(4, 99.0);
    plug.ProcessBuffers(ins, 2, outs, 2, 0);
    plug.ProcessBuffers(ins, 2, outs, 2, -3);
    EXPECT_EQ(out, std::vector<double>(4, 99.0));
    // The casts choose the 64-bit overload, which a bare nullptr could not do.
    plug.ProcessBuffers(static_cast<double**>(nullptr), 2, static_cast<double**>(nullptr), 2, 4); // all on scratch
    // A count of exactly 1 also shows that the zero and negative frame calls before it never ran
    // the block.
    EXPECT_EQ(plug.calls, 1);

    // The buffer still holds 99 from above. If output 0 were connected, the silent input would
    // turn it into 0.
    plug.SetOutputChannelConnections(0, 1, false); // a disconnected output is never written
    plug.ProcessBuffers(ins, 2, outs, 2, 4);
    EXPECT_EQ(out, std::vector<double>(4, 99.0));
}

} // namespace
