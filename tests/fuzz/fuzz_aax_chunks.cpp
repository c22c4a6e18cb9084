// The AAX chunk calls with fuzzed records: identifiers, size fields that disagree with the data present, and
// the bytes themselves. A record holds at least the data its size field promises up to the 24 bytes of the
// block, and no more, so a read past the block shows. After any call the chunk is whole, in range and
// restores to itself; a refused record changes nothing; an accepted one restores what it holds.
#include "FuzzAaxModule.h"

#include <fuzzer/FuzzedDataProvider.h>

#include <algorithm>
#include <cstring>

using namespace qimfuzz;

namespace {

// A chunk record allocated to exactly its header and data bytes.
class Record {
public:
    Record(AAX_CTypeID id, std::int32_t sizeField, std::vector<std::uint8_t> data)
    {
        const size_t promised = static_cast<size_t>(std::clamp(sizeField, 0, 24));
        data.resize(std::max(data.size(), promised), 0);
        bytes_ = std::make_unique<unsigned char[]>(AAX_kChunkHeaderSize + data.size());
        std::memset(bytes_.get(), 0, AAX_kChunkHeaderSize);
        if (!data.empty())
            std::memcpy(bytes_.get() + AAX_kChunkHeaderSize, data.data(), data.size());
        get()->mSize = sizeField;
        get()->mChunkID = id;
    }
    AAX_SPlugInChunk* get() { return reinterpret_cast<AAX_SPlugInChunk*>(bytes_.get()); }
    const std::uint8_t* data() { return bytes_.get() + AAX_kChunkHeaderSize; }

private:
    std::unique_ptr<unsigned char[]> bytes_;
};

std::int32_t SizeField(FuzzedDataProvider& input)
{
    const std::int32_t special[] = {0, 8, 16, 23, 24, 25, 32, -1, -24, INT32_MIN, INT32_MAX, 1 << 20};
    return input.ConsumeBool() ? input.PickValueInArray(special) : input.ConsumeIntegralInRange<std::int32_t>(-4, 40);
}

AAX_CTypeID ChunkID(FuzzedDataProvider& input)
{
    return input.ConsumeIntegralInRange(0, 3) != 0 ? kQimChunkID : input.ConsumeIntegral<AAX_CTypeID>();
}

// What the state holds after a restore from these bytes: whole values clamped (not a number gives the default),
// the value the data runs short in gives the bottom of its range, later ones keep theirs.
Values Restored(const Values& before, const std::uint8_t* bytes, std::int32_t size)
{
    Values values = before;
    for (int v = 0; v < kValues; ++v) {
        const double* range = kRanges[v];
        double value = 0.0;
        const bool whole = 8 * (v + 1) <= size;
        if (whole)
            value = StateValueAt(bytes + 8 * v);
        if (std::isnan(value))
            value = range[2];
        values[static_cast<size_t>(v)] = std::clamp(value, range[0], range[1]);
        if (!whole)
            break;
    }
    return values;
}

std::int32_t Changes(aaxhost::Instance& instance)
{
    std::int32_t changes = -1;
    QIM_FUZZ_CHECK(instance.effect()->GetNumberOfChanges(&changes) == AAX_SUCCESS);
    return changes;
}

void SetChunk(FuzzedDataProvider& input, aaxhost::Instance& instance)
{
    const AAX_CTypeID id = ChunkID(input);
    const std::int32_t sizeField = SizeField(input);
    Record record(ChunkID(input), sizeField, input.ConsumeBytes<std::uint8_t>(input.ConsumeIntegralInRange(0, 40)));
    const Values before = ChunkValues(CheckedChunk(instance));
    const std::int32_t changes = Changes(instance);
    const size_t requests = instance.controller().requests.size();

    const AAX_Result result = instance.effect()->SetChunk(id, record.get());
    const AAX_Result expected = id != kQimChunkID  ? AAX_ERROR_INVALID_CHUNK_ID
                                : sizeField < 0 ? AAX_ERROR_INCORRECT_CHUNK_SIZE
                                                : AAX_SUCCESS;
    QIM_FUZZ_CHECK(result == expected);
    const Values after = ChunkValues(CheckedChunk(instance));
    if (result != AAX_SUCCESS) {
        QIM_FUZZ_CHECK(after == before);
        QIM_FUZZ_CHECK(Changes(instance) == changes);
        QIM_FUZZ_CHECK(instance.controller().requests.size() == requests);
        return;
    }
    QIM_FUZZ_CHECK(after == Restored(before, record.data(), sizeField));
    QIM_FUZZ_CHECK(Changes(instance) == changes + 1);
    QIM_FUZZ_CHECK(instance.controller().requests.size() == requests + kValues);
    // A host answers the restore's automation requests with updates, or not at all.
    if (input.ConsumeBool())
        instance.deliverRequests();
}

void Compare(FuzzedDataProvider& input, aaxhost::Instance& instance)
{
    const std::vector<std::uint8_t> current = CheckedChunk(instance);
    const AAX_CTypeID id = ChunkID(input);
    const std::int32_t sizeField = SizeField(input);
    const bool same = input.ConsumeBool();
    Record record(id, sizeField, same ? current : input.ConsumeBytes<std::uint8_t>(input.ConsumeIntegralInRange(0, 40)));
    bool equal = input.ConsumeBool();
    QIM_FUZZ_CHECK(instance.effect()->CompareActiveChunk(record.get(), &equal) == AAX_SUCCESS);
    if (id != kQimChunkID)
        QIM_FUZZ_CHECK(equal);
    else if (sizeField < 24)
        QIM_FUZZ_CHECK(!equal);
    else if (same)
        QIM_FUZZ_CHECK(equal);
    QIM_FUZZ_CHECK(CheckedChunk(instance) == current);
}

void OtherCalls(FuzzedDataProvider& input, aaxhost::Instance& instance)
{
    AAX_IEffectParameters& effect = *instance.effect();
    const std::int32_t index = input.ConsumeIntegralInRange(-2, 2);
    AAX_CTypeID id = 1;
    QIM_FUZZ_CHECK(effect.GetChunkIDFromIndex(index, &id) ==
                   (index == 0 ? AAX_SUCCESS : AAX_ERROR_INVALID_CHUNK_INDEX));
    QIM_FUZZ_CHECK(id == (index == 0 ? kQimChunkID : 0));
    const AAX_CTypeID other = input.ConsumeIntegral<AAX_CTypeID>();
    if (other != kQimChunkID) {
        Record record(other, 24, std::vector<std::uint8_t>(24, 0xA5));
        QIM_FUZZ_CHECK(effect.GetChunk(other, record.get()) == AAX_ERROR_INVALID_CHUNK_ID);
        QIM_FUZZ_CHECK(record.get()->mSize == 24 && record.data()[0] == 0xA5 && record.data()[23] == 0xA5);
        std::uint32_t size = 9;
        QIM_FUZZ_CHECK(effect.GetChunkSize(other, &size) == AAX_ERROR_INVALID_CHUNK_ID && size == 0);
    }
    // A host's own edit moves the state elsewhere.
    const char* ids[] = {"1", "2", "3"};
    instance.update(ids[input.ConsumeIntegralInRange(0, 2)], input.ConsumeProbability<double>());
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size)
{
    FuzzedDataProvider input(data, size);
    auto instance = CreateQimAax(input.ConsumeIntegralInRange<size_t>(0, 1));
    for (int call = 0; call < 6 && input.remaining_bytes() > 0; ++call) {
        switch (input.ConsumeIntegralInRange(0, 3)) {
        case 0:
        case 1:
            SetChunk(input, *instance);
            break;
        case 2:
            Compare(input, *instance);
            break;
        default:
            OtherCalls(input, *instance);
            break;
        }
        // Whatever came before, the chunk restores to itself, here and on a fresh instance, and compares equal.
        const std::vector<std::uint8_t> chunk = CheckedChunk(*instance);
        Record record(kQimChunkID, 24, chunk);
        QIM_FUZZ_CHECK(instance->effect()->SetChunk(kQimChunkID, record.get()) == AAX_SUCCESS);
        QIM_FUZZ_CHECK(CheckedChunk(*instance) == chunk);
        bool equal = false;
        QIM_FUZZ_CHECK(instance->effect()->CompareActiveChunk(record.get(), &equal) == AAX_SUCCESS && equal);
        auto fresh = CreateQimAax();
        QIM_FUZZ_CHECK(fresh->effect()->SetChunk(kQimChunkID, record.get()) == AAX_SUCCESS);
        QIM_FUZZ_CHECK(CheckedChunk(*fresh) == chunk);
    }
    return 0;
}
