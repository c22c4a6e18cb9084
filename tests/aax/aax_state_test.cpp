// The state chunk of the built Qim.aaxplugin as AAX hosts save, restore and compare it.
#include "QimAaxModule.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <vector>

using namespace qimtest;
using aaxhost::ChunkRecord;
using aaxhost::HostController;

namespace {

// The count starts at -1, which no valid counter holds, so a call that leaves it unwritten cannot
// pass for 0 changes. A failed call is recorded here without ending the test that asked.
int32_t Changes(aaxhost::Instance& instance)
{
    int32_t changes = -1;
    EXPECT_EQ(instance.effect()->GetNumberOfChanges(&changes), AAX_SUCCESS);
    return changes;
}

} // namespace

TEST(AaxState, OneChunkOfTheDefaultBlock)
{
    auto instance = StartQimAax();
    ASSERT_NE(instance, nullptr);
    AAX_IEffectParameters& effect = *instance->effect();
    int32_t count = 0;
    EXPECT_EQ(effect.GetNumberOfChunks(&count), AAX_SUCCESS);
    EXPECT_EQ(count, 1);
    AAX_CTypeID id = 1;
    EXPECT_EQ(effect.GetChunkIDFromIndex(0, &id), AAX_SUCCESS);
    EXPECT_EQ(id, kQimChunkID);
    EXPECT_EQ(effect.GetChunkIDFromIndex(1, &id), AAX_ERROR_INVALID_CHUNK_INDEX);
    // The failed lookup must overwrite the ID: id still held kQimChunkID from the call before, so
    // 0 proves a write.
    EXPECT_EQ(id, 0u);
    uint32_t size = 7;
    EXPECT_EQ(effect.GetChunkSize(kQimChunkID, &size), AAX_SUCCESS);
    // Three doubles of 8 bytes each: cutoff, resonance and type, in the order StateBlock takes
    // them.
    EXPECT_EQ(size, 24u);
    EXPECT_EQ(effect.GetChunkSize(0x61626364, &size), AAX_ERROR_INVALID_CHUNK_ID);
    EXPECT_EQ(size, 0u);

    std::vector<std::uint8_t> data;
    ASSERT_EQ(instance->saveChunk(data), AAX_SUCCESS);
    EXPECT_EQ(data, StateBlock(1000, 50, 0));
    ChunkRecord record(24);
    EXPECT_EQ(effect.GetChunk(0x61626364, record.get()), AAX_ERROR_INVALID_CHUNK_ID);
    EXPECT_EQ(effect.GetChunk(kQimChunkID, nullptr), AAX_ERROR_NULL_OBJECT);
}

TEST(AaxState, SetChunkRestoresWhatTheRecordHolds)
{
    // The first value that the size cuts off comes out as 20, 0 or 0, by its position, and those
    // behind it keep the earlier block's. At size 8 the cutoff reads 500, the resonance becomes 0
    // and the type stays 0.5; at size 0 the cutoff becomes 20 while 25 and 0.5 stay.
    struct Case {
        int32_t size;
        std::vector<double> expected;
    };
    // The record carries 32 bytes: 500, 10, 1, then 7000.
    const Case cases[] = {
        {32, {500, 10, 1}}, {24, {500, 10, 1}}, {16, {500, 10, 0}}, {8, {500, 0, 0.5}}, {0, {20, 25, 0.5}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.size);
        auto instance = StartQimAax();
        ASSERT_NE(instance, nullptr);
        // A type of 0.5 kept from an earlier block shows that later values keep what they had.
        // (Set directly: the host's answers to the restore's requests would round the type to its step.)
        ChunkRecord earlier(kQimChunkID, StateBlock(1000, 25, 0.5));
        ASSERT_EQ(instance->effect()->SetChunk(kQimChunkID, earlier.get()), AAX_SUCCESS);

        std::vector<std::uint8_t> bytes = StateBlock(500, 10, 1);
        const auto extra = StateBlock(7000, 0, 0);
        // Only the first 8 bytes of the extra block are added, the double 7000, which makes 24 + 8
        // = 32 bytes.
        bytes.insert(bytes.end(), extra.begin(), extra.begin() + 8);
        ChunkRecord record(kQimChunkID, bytes);
        // Only the size field shrinks and the bytes behind it stay in the record, so a read past
        // mSize would show up as a restored 10 or 1.
        record.get()->mSize = c.size;
        const int32_t before = Changes(*instance);
        EXPECT_EQ(instance->effect()->SetChunk(kQimChunkID, record.get()), AAX_SUCCESS);
        EXPECT_EQ(ChunkValues(*instance), c.expected);
        // The earlier block already raised the counter, hence the comparison with before. A
        // restore counts as one change however many values it carries, even at size 0.
        EXPECT_EQ(Changes(*instance), before + 1);
    }
}

TEST(AaxState, RefusedRecordsChangeNothing)
{
    auto instance = StartQimAax();
    ASSERT_NE(instance, nullptr);
    ChunkRecord record(kQimChunkID, StateBlock(500, 10, 1));
    EXPECT_EQ(instance->effect()->SetChunk(0x61626364, record.get()), AAX_ERROR_INVALID_CHUNK_ID);
    // The ID is right this time, so the size alone is the reason for the refusal.
    record.get()->mSize = -8;
    EXPECT_EQ(instance->effect()->SetChunk(kQimChunkID, record.get()), AAX_ERROR_INCORRECT_CHUNK_SIZE);
    EXPECT_EQ(instance->effect()->SetChunk(kQimChunkID, nullptr), AAX_ERROR_NULL_OBJECT);
    // Checked once after all three refusals: the values are still the defaults, not the 500, 10
    // and 1 of the record.
    EXPECT_EQ(ChunkValues(*instance), (std::vector<double>{1000, 50, 0}));
    EXPECT_EQ(Changes(*instance), 0);
    EXPECT_TRUE(instance->controller().requests.empty());
}

TEST(AaxState, RestoreHandsEveryValueToTheHostsAutomation)
{
    auto instance = StartQimAax();
    ASSERT_NE(instance, nullptr);
    // Each value is the one whose normalized form is 1.0, so the three requests can be checked
    // against the same number.
    ChunkRecord record(kQimChunkID, StateBlock(20000, 100, 1));
    ASSERT_EQ(instance->effect()->SetChunk(kQimChunkID, record.get()), AAX_SUCCESS);
    const auto& requests = instance->controller().requests;
    // One request per parameter, in the order of the block. They are examined before
    // deliverRequests answers them.
    ASSERT_EQ(requests.size(), 3u);
    const char* ids[] = {"1", "2", "3"};
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(requests[i].kind, HostController::Request::kSetValue);
        EXPECT_EQ(requests[i].id, ids[i]);
        EXPECT_EQ(requests[i].value, 1.0);
    }
    // Answered as hosts answer, the host's parameters follow and the state stays.
    instance->deliverRequests();
    EXPECT_EQ(instance->normalized("1"), 1.0);
    EXPECT_EQ(instance->normalized("3"), 1.0);
    EXPECT_EQ(ChunkValues(*instance), (std::vector<double>{20000, 100, 1}));
}

TEST(AaxState, SavedChunkRestoresIntoANewInstance)
{
    auto first = StartQimAax();
    ASSERT_NE(first, nullptr);
    first->update("1", 0.3);
    first->update("2", 0.9);
    first->update("3", 1.0);
    std::vector<std::uint8_t> saved;
    ASSERT_EQ(first->saveChunk(saved), AAX_SUCCESS);
    auto second = StartQimAax(kMono);
    ASSERT_NE(second, nullptr);
    ASSERT_EQ(second->restoreChunk(saved), AAX_SUCCESS);
    // The two instances are compared with each other, so the test needs no plain values for the
    // normalized 0.3 and 0.9.
    EXPECT_EQ(ChunkValues(*second), ChunkValues(*first));
}

TEST(AaxState, CompareActiveChunk)
{
    auto instance = StartQimAax();
    ASSERT_NE(instance, nullptr);
    struct Case {
        const char* what;
        AAX_CTypeID id;
        std::vector<std::uint8_t> data;
        int32_t size; // -1: the data's
        bool equal;
    };
    // Values compare as floats. Near 1000 neighbouring floats lie about 6e-5 apart, so 1000 + 1e-5
    // rounds back to 1000 and counts as equal; near 50 the spacing is about 4e-6, so 50.001
    // differs. A chunk with a foreign ID counts as equal whatever it holds, and a short or
    // negative size as unequal, all with a success code.
    const Case cases[] = {
        {"the same state", kQimChunkID, StateBlock(1000, 50, 0), -1, true},
        {"within single precision", kQimChunkID, StateBlock(1000 + 1e-5, 50, 0), -1, true},
        {"a resonance apart", kQimChunkID, StateBlock(1000, 50.001, 0), -1, false},
        {"another chunk", 0x61626364, StateBlock(1, 2, 3), -1, true},
        {"too short a record", kQimChunkID, StateBlock(1000, 50, 0), 16, false},
        {"a negative size", kQimChunkID, StateBlock(1000, 50, 0), -8, false},
    };
    for (const Case& c : cases) {
        ChunkRecord record(c.id, c.data);
        if (c.size != -1)
            record.get()->mSize = c.size;
        // Starts as the opposite of the expected answer, so a call that never writes the flag
        // fails the check.
        bool equal = !c.equal;
        EXPECT_EQ(instance->effect()->CompareActiveChunk(record.get(), &equal), AAX_SUCCESS) << c.what;
        EXPECT_EQ(equal, c.equal) << c.what;
    }
    bool equal = false;
    EXPECT_EQ(instance->effect()->CompareActiveChunk(nullptr, &equal), AAX_ERROR_NULL_OBJECT);
}

TEST(AaxState, SetChunkReadsNoFurtherThanTheBlock)
{
    // The size field promises far more than the record the host allocated: the 24 bytes of the block are
    // all that is read, and no copy of the rest is made.
    for (const int32_t size : {25, 4096, INT32_MAX}) {
        SCOPED_TRACE(size);
        auto instance = StartQimAax();
        ASSERT_NE(instance, nullptr);
        ChunkRecord record(kQimChunkID, StateBlock(500, 10, 1));
        // 25 is one byte more than the block, the smallest size that is too large, and INT32_MAX
        // the largest the field can hold.
        record.get()->mSize = size;
        EXPECT_EQ(instance->effect()->SetChunk(kQimChunkID, record.get()), AAX_SUCCESS);
        EXPECT_EQ(ChunkValues(*instance), (std::vector<double>{500, 10, 1}));
        EXPECT_EQ(Changes(*instance), 1);
        bool equal = false;
        // The comparison gets the same oversized record and must also stop after 24 bytes. It
        // finds equality because the restore above has just made these values current.
        EXPECT_EQ(instance->effect()->CompareActiveChunk(record.get(), &equal), AAX_SUCCESS);
        EXPECT_TRUE(equal);
    }
}
