// The state block and the default preset: writing, reading (short, out-of-range and broken data),
// comparing, and applying presets.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <memory>
#include <vector>

#include "ByteChunk.h"
#include "IPlugTestWrapper.h"
#include "Parameters.h"
#include "PluginConfig.h"
#include "Qim.h"

namespace {

// Feeds hand-built state blocks to the plug-in and checks the parameter values, the filter and the
// returned position. A block is three 8-byte doubles in parameter order, 24 bytes in all. Block
// and Bytes convert between values, chunks and comparable bytes. The QimState tests use the real
// effect, while the BaseState tests use RecordingPlug to see which handler calls the base makes.
constexpr unsigned char kDefaultBlock[24] = {
    0x00, 0x00, 0x00, 0x00, 0x00, 0x40, 0x8F, 0x40, // 1000
    0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x49, 0x40, // 50
    0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, // 0
};

// Appends the values as they are, without limiting, so a test can store out-of-range numbers, or
// more than three values.
ByteChunk Block(const std::vector<double>& values)
{
    ByteChunk chunk;
    for (double v : values)
        chunk.PutDouble(v);
    return chunk;
}

std::vector<unsigned char> Bytes(const ByteChunk& chunk)
{
    // Pointers do not convert to unsigned char, so these braces select the constructor that copies
    // a range, not a list of two elements.
    return {chunk.GetBytes(), chunk.GetBytes() + chunk.Size()};
}

// Three parameters like the effect's, recording every change handler call.
class RecordingPlug final : public IPlugTestWrapper {
public:
    // The same ranges and defaults as the effect's, so the limiting seen here matches it: a stored
    // Cutoff of 1 would become 20.
    RecordingPlug()
        : IPlugTestWrapper({}, 3, "1-1 2-2", 1, "Rec", "", "Harrowick", 0x00010001, 1, 2, 0, false, false, false, 0)
    {
        GetParam(0)->InitDouble("Cutoff", 1000, 20, 20000, 0.01, "Hz", "", 4.3496);
        GetParam(1)->InitDouble("Resonance", 50, 0, 100, 0.01, "%");
        GetParam(2)->InitInt("Type", 0, 0, 1);
    }

    // Notes the index and does nothing else, so the list shows order and repeats.
    void ApplyParamChange(int paramIdx) override { handled.push_back(paramIdx); }

    std::vector<int> handled;
};

class QimState : public ::testing::Test {
protected:
    std::unique_ptr<Qim> plug = std::make_unique<Qim>(IPlugInstanceInfo{});
    std::vector<double> Values() const
    {
        return {plug->GetParam(0)->Value(), plug->GetParam(1)->Value(), plug->GetParam(2)->Value()};
    }
};

TEST_F(QimState, DefaultPresetHoldsTheDefaultBlock)
{
    ASSERT_EQ(plug->NPresets(), kPresetCount);
    const PresetRecord* preset = plug->GetPreset(0);
    EXPECT_TRUE(preset->initialized);
    EXPECT_STREQ(preset->name, "Default");
    // Comparing with fixed bytes pins the stored format itself; a round trip alone would also pass
    // if writing and reading changed together.
    EXPECT_EQ(Bytes(preset->chunk), std::vector<unsigned char>(kDefaultBlock, kDefaultBlock + 24));

    ByteChunk written;
    ASSERT_TRUE(plug->WriteStateChunk(written));
    EXPECT_EQ(Bytes(written), Bytes(preset->chunk));
}

TEST_F(QimState, WholeBlockRoundTrips)
{
    // None of the three values is a default, so a parameter that was not restored would show.
    const ByteChunk saved = Block({440.5, 12.25, 1.0});
    EXPECT_EQ(plug->ReadStateChunk(saved, 0), 24);
    EXPECT_EQ(Values(), (std::vector<double>{440.5, 12.25, 1.0}));
    EXPECT_EQ(plug->Filter().CutoffTarget(), 440.5);
    // Resonance 12.25 gives a Q of about 1.05125, so the restore has to reach the filter and not
    // just the parameters.
    EXPECT_EQ(plug->Filter().QTarget(), 12.25 / 100.0 * 4.5 + 0.5);
    EXPECT_EQ(plug->Filter().Mode(), kLowPass);
    ByteChunk again;
    plug->SerializeParams(again);
    EXPECT_EQ(Bytes(again), Bytes(saved));
}

TEST_F(QimState, ShortAndLongData)
{
    const ByteChunk full = Block({440, 10, 1});
    const struct {
        int size;
        int position;
        std::vector<double> values;
    } cases[] = {
        {32, 24, {440, 10, 1}}, // bytes beyond the block are ignored
        {16, -1, {440, 10, 0}}, // runs short at Type: 0
        {8, -1, {440, 0, 1}},   // runs short at Resonance: 0, Type keeps its value
        {0, -1, {20, 10, 1}},   // runs short at Cutoff: 0 limited to 20, the rest keep theirs
    };
    for (const auto& c : cases) {
        // Each case starts from 440, 10, 1, so a value that is kept can be told from one that was
        // set. With 8 bytes, Cutoff is read, Resonance becomes 0 and reading stops, which leaves
        // Type at 1.
        plug->ReadStateChunk(full, 0);
        ByteChunk data;
        // The source holds 24 bytes, so the copy stops there and the 32-byte case grows the chunk
        // afterwards.
        data.PutBytes(full.GetBytes(), c.size < 24 ? c.size : 24);
        if (c.size > 24)
            data.Resize(c.size);
        EXPECT_EQ(plug->ReadStateChunk(data, 0), c.position) << c.size;
        EXPECT_EQ(Values(), c.values) << c.size;
    }
}

TEST_F(QimState, ValuesAreLimitedAndNotANumberGivesTheDefault)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    const struct {
        std::vector<double> stored;
        std::vector<double> restored;
    } cases[] = {
        {{25000, -3, 0.5}, {20000, 0, 0.5}}, // no rounding to the step
        {{nan, nan, nan}, {1000, 50, 0}},
        {{-inf, inf, -nan}, {20, 100, 0}},
    };
    for (const auto& c : cases) {
        // Odd values do not make the read fail: it still consumes the block and returns 24. Not a
        // number never equals itself, so one left in a parameter would fail the next comparison.
        EXPECT_EQ(plug->ReadStateChunk(Block(c.stored), 0), 24);
        EXPECT_EQ(Values(), c.restored);
    }
    plug->ReadStateChunk(Block({25000, -3, 0.5}), 0);
    EXPECT_EQ(plug->Filter().Mode(), kHighPass); // Type 0.5 truncates to high-pass
}

TEST_F(QimState, CompareWithinSinglePrecision)
{
    // Neighbouring floats near 1000 lie about 0.00006 apart, so 1000 + 1e-05 rounds to 1000 and
    // matches. Near 50 they are much closer, and a difference of 0.001 remains. The size is passed
    // separately from the data, which lets a row claim 16 bytes of a 24-byte block.
    const struct {
        std::vector<double> stored;
        int size;
        int start;
        bool matches;
    } cases[] = {
        {{1000, 50, 0}, 24, 0, true},      {{1000 + 1e-05, 50, 0}, 24, 0, true},
        {{1000, 50.001, 0}, 24, 0, false}, {{1000, 50, std::numeric_limits<double>::quiet_NaN()}, 24, 0, false},
        {{1000, 50, 0}, 16, 0, false},   // too little data never matches
        {{7, 1000, 50, 0}, 32, 1, true}, // start counts 8-byte values
        {{1000, 50, 0}, 24, -1, false},
        // Type is 0: a difference of exactly 1e-05f lies below 1e-05 as a double, the next float above it not.
        {{1000, 50, -static_cast<double>(1e-05f)}, 24, 0, true},
        {{1000, 50, -static_cast<double>(std::nextafter(1e-05f, 1.0f))}, 24, 0, false},
    };
    for (const auto& c : cases) {
        const ByteChunk chunk = Block(c.stored);
        EXPECT_EQ(plug->StateChunkMatches(chunk.GetBytes(), c.size, c.start), c.matches)
            << c.stored[0] << " " << c.stored[1] << " " << c.stored[2] << " size " << c.size << " start " << c.start;
    }
    EXPECT_FALSE(plug->StateChunkMatches(nullptr, 24, 0));
}

TEST_F(QimState, ApplyPresetIndexRules)
{
    // Moves the state off the defaults first; otherwise a refused preset and an applied one would
    // look the same.
    plug->ReadStateChunk(Block({440, 10, 1}), 0);
    EXPECT_FALSE(plug->ApplyPreset(1));
    EXPECT_FALSE(plug->ApplyPreset(-1));
    EXPECT_EQ(Values(), (std::vector<double>{440, 10, 1}));
    EXPECT_TRUE(plug->ApplyPreset(0));
    EXPECT_EQ(Values(), (std::vector<double>{1000, 50, 0}));
    EXPECT_EQ(plug->GetCurrentPresetIdx(), 0);
}

TEST(BaseState, HandlerRunsForEveryIndexInOrderOnEveryRestore)
{
    RecordingPlug plug;
    const ByteChunk full = Block({1, 2, 3});
    const ByteChunk empty;
    plug.ReadStateChunk(full, 0);
    // From offset 16 only one value is left, the empty chunk has none, and -4 is no valid start.
    // The handlers still run for 0, 1 and 2 each time, so four restores give twelve entries.
    plug.ReadStateChunk(full, 16);
    plug.ReadStateChunk(empty, 0);
    plug.ReadStateChunk(full, -4);
    EXPECT_EQ(plug.handled, (std::vector<int>{0, 1, 2, 0, 1, 2, 0, 1, 2, 0, 1, 2}));
}

TEST(BaseState, PresetsNeedStoringFirst)
{
    RecordingPlug plug;
    EXPECT_FALSE(plug.ApplyPreset(0)); // still "empty", not initialised
    plug.StoreDefaultPreset("A preset name far longer than any field would ever need to hold, repeated to be sure "
                            "it overflows: a preset name far longer than any field would ever need to hold, again",
                            3);
    // The name is cut to one character less than kMaxNameLen, which leaves room for the
    // terminating zero.
    EXPECT_EQ(std::strlen(plug.GetPresetName(0)), static_cast<size_t>(PresetRecord::kMaxNameLen - 1));
    plug.GetParam(0)->Set(50);
    // Drops whatever was recorded before, so the list below holds just the calls made by
    // ApplyPreset.
    plug.handled.clear();
    EXPECT_TRUE(plug.ApplyPreset(0));
    EXPECT_EQ(plug.GetParam(0)->Value(), 1000.0);
    EXPECT_EQ(plug.handled, (std::vector<int>{0, 1, 2}));
}

TEST(BaseState, EditorChangesAreStoredToldAndApplied)
{
    RecordingPlug plug;
    // The editor passes normalized values. Type runs from 0 to 1, so 1.0 is also its plain value.
    plug.SetParameterFromGUI(2, 1.0);
    plug.SetParameterFromGUI(1, std::numeric_limits<double>::quiet_NaN()); // changes nothing
    plug.SetParameterFromGUI(5, 0.5);                                      // no such parameter
    EXPECT_EQ(plug.GetParam(2)->Value(), 1.0);
    EXPECT_EQ(plug.GetParam(1)->Value(), 50.0);
    EXPECT_EQ(plug.handled, std::vector<int>{2});
    // One notice for three calls shows that the two ignored changes are not reported to the host
    // either. The check must stop the test on failure, since the next lines read element 0.
    ASSERT_EQ(plug.Notices().size(), 1u);
    EXPECT_EQ(plug.Notices()[0].kind, IPlugTestWrapper::HostNotice::kValue);
    EXPECT_EQ(plug.Notices()[0].paramIdx, 2);
    EXPECT_EQ(plug.Notices()[0].normalizedValue, 1.0);
}

} // namespace
