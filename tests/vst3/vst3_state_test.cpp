// State of the built Qim.vst3 as hosts save and restore it: 24 bytes of parameter values, then the bypass flag.
#include "QimModule.h"

#include "vst3host/HostObject.h"
#include "vst3host/MemoryStream.h"

#include <gtest/gtest.h>

#include <bit>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <future>
#include <iterator>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

using namespace Steinberg;
using namespace Steinberg::Vst;
using namespace qimtest;

namespace {

using Bytes = std::vector<std::uint8_t>;

// The three plain values as little-endian doubles, then (if given) the first `flagBytes` bytes of the flag.
Bytes StateBytes(double cutoff, double resonance, double type, std::optional<std::uint32_t> flag = 0u,
                 size_t flagBytes = 4)
{
    // Built by shifting, so the bytes come out little-endian on any machine. 1000.0 has the bits
    // 0x408F400000000000 and becomes 00 00 00 00 00 40 8F 40.
    Bytes bytes;
    for (const double value : {cutoff, resonance, type}) {
        const auto bits = std::bit_cast<std::uint64_t>(value);
        for (int i = 0; i < 8; ++i)
            bytes.push_back(static_cast<std::uint8_t>(bits >> (8 * i)));
    }
    // No flag gives 24 bytes, the default 28, and a flagBytes of 3 cuts the flag short at 27. More
    // than 4 is not allowed, as the shift would exceed the flag's 32 bits.
    for (size_t i = 0; flag && i < flagBytes; ++i)
        bytes.push_back(static_cast<std::uint8_t>(*flag >> (8 * i)));
    return bytes;
}

struct Values {
    double cutoff;
    double resonance;
    double type;
    bool bypassed;
};

// What the instance holds, read back through the component's state.
Values ReadValues(vst3host::PluginInstance& instance)
{
    Bytes bytes;
    EXPECT_EQ(instance.getComponentState(bytes), kResultOk);
    // EXPECT, since ASSERT cannot be used in a function that returns a value; the resize then pads
    // a state that is too short, so the reads below stay in bounds.
    EXPECT_EQ(bytes.size(), 28u);
    bytes.resize(28);
    double values[3];
    for (int v = 0; v < 3; ++v) {
        std::uint64_t bits = 0;
        for (int i = 0; i < 8; ++i)
            bits |= static_cast<std::uint64_t>(bytes[static_cast<size_t>(8 * v + i)]) << (8 * i);
        values[v] = std::bit_cast<double>(bits);
    }
    // The lowest byte of the flag is enough, since the plug-in saves it as 0 or 1.
    return {values[0], values[1], values[2], bytes[24] != 0};
}

// The three ways a host hands a state to the plug-in; all follow the same rules.
struct Entry {
    const char* name;
    // The stream may be null, which MissingStreamsAreInvalidArgumentsAndChangeNothing passes on
    // purpose.
    std::function<tresult(vst3host::PluginInstance&, IBStream*)> call;
};
const Entry kEntries[] = {
    {"IComponent::setState", [](vst3host::PluginInstance& i, IBStream* s) { return i.component()->setState(s); }},
    {"IEditController::setState", [](vst3host::PluginInstance& i, IBStream* s) { return i.controller()->setState(s); }},
    {"IEditController::setComponentState",
     [](vst3host::PluginInstance& i, IBStream* s) { return i.controller()->setComponentState(s); }},
};

// The two ways a host asks for the state; both write the same bytes.
const Entry kSaves[] = {
    {"IComponent::getState", [](vst3host::PluginInstance& i, IBStream* s) { return i.component()->getState(s); }},
    {"IEditController::getState", [](vst3host::PluginInstance& i, IBStream* s) { return i.controller()->getState(s); }},
};

tresult Restore(vst3host::PluginInstance& instance, const Entry& entry, const Bytes& bytes,
                vst3host::MemoryStream::ShortRead shortRead = vst3host::MemoryStream::ShortRead::kOk)
{
    // The stream lives only for this call, so the plug-in must have read all it needs when it
    // returns.
    vst3host::MemoryStream stream(bytes);
    stream.setShortRead(shortRead);
    return entry.call(instance, &stream);
}

TEST(Vst3State, ANewInstanceWritesTheDefaultBlockAndNoBypass)
{
    auto instance = CreateQim();
    ASSERT_NE(instance, nullptr);
    // Spelled out byte by byte, so a mistake in StateBytes cannot hide one in the layout: 1000, 50
    // and 0 as doubles, then a flag of 0.
    const Bytes expected = {0x00, 0x00, 0x00, 0x00, 0x00, 0x40, 0x8F, 0x40, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,
                            0x49, 0x40, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00};
    Bytes component, controller;
    EXPECT_EQ(instance->getComponentState(component), kResultOk);
    EXPECT_EQ(instance->getControllerState(controller), kResultOk);
    EXPECT_EQ(component, expected);
    EXPECT_EQ(controller, expected);
}

TEST(Vst3State, BypassOnEndsTheStateWithOne)
{
    auto instance = CreateQim();
    ASSERT_NE(instance, nullptr);
    // The flush must work although the test has given this instance no processing setup; the other
    // three values stay at their defaults.
    ASSERT_EQ(FlushChange(*instance, kBypassId, 1.0), kResultOk);
    Bytes component, controller;
    ASSERT_EQ(instance->getComponentState(component), kResultOk);
    ASSERT_EQ(instance->getControllerState(controller), kResultOk);
    EXPECT_EQ(component, StateBytes(1000, 50, 0, 1u));
    EXPECT_EQ(controller, component);
}

TEST(Vst3State, EveryEntryRestoresValuesAndBypassAndTheControllerShowsThem)
{
    for (const Entry& entry : kEntries) {
        SCOPED_TRACE(entry.name);
        auto instance = CreateQim();
        ASSERT_NE(instance, nullptr);
        IEditController* controller = instance->controller();

        // Any non-zero flag turns the bypass on; a later state says 1.
        ASSERT_EQ(Restore(*instance, entry, StateBytes(1234.5, 25, 1, 7u)), kResultOk);
        Bytes bytes;
        ASSERT_EQ(instance->getComponentState(bytes), kResultOk);
        // The flag went in as 7 and comes out as 1. This is read from the component even when the
        // state came in through the controller, so both sides must share it.
        EXPECT_EQ(bytes, StateBytes(1234.5, 25, 1, 1u));
        EXPECT_DOUBLE_EQ(controller->getParamNormalized(kCutoffId), controller->plainParamToNormalized(kCutoffId, 1234.5));
        EXPECT_DOUBLE_EQ(controller->getParamNormalized(kResonanceId), 0.25);
        EXPECT_EQ(controller->getParamNormalized(kTypeId), 1.0);
        EXPECT_EQ(controller->getParamNormalized(kBypassId), 1.0);

        // Values are limited to their ranges, not rounded to their steps.
        ASSERT_EQ(Restore(*instance, entry, StateBytes(30000, -5, 0.5, 0u)), kResultOk);
        // 30000 becomes 20000, -5 becomes 0 and 0.5 stays as it is. The zero flag must also undo
        // the bypass left on by the first restore.
        const Values values = ReadValues(*instance);
        EXPECT_EQ(values.cutoff, 20000);
        EXPECT_EQ(values.resonance, 0);
        EXPECT_EQ(values.type, 0.5);
        EXPECT_FALSE(values.bypassed);
        EXPECT_EQ(controller->getParamNormalized(kCutoffId), 1.0);
        EXPECT_EQ(controller->getParamNormalized(kBypassId), 0.0);
    }
}

TEST(Vst3State, ShortStreamsRestoreWhatArrivedAndTheBypassOnlyFromAWholeFlag)
{
    using ShortRead = vst3host::MemoryStream::ShortRead;
    // The 24-byte block alone. With 16 bytes the type runs short and falls from 1 to 0; with 8 the
    // resonance falls from 75 to 0 and the type keeps its 1; with none the cutoff drops to 20 and
    // the other two stay.
    const Bytes full = StateBytes(2000, 10, 0, std::nullopt);
    struct Case {
        const char* name;
        Bytes bytes;
        ShortRead shortRead;
        // Follows what the stream reports, not how much arrived: missing data is kResultFalse only
        // where the read past the end fails. The last case is kResultOk with failing short reads
        // because its 28 bytes leave nothing to miss.
        tresult result;
        Values values;
    };
    // Every case starts from 500 Hz, 75 %, low-pass, bypassed. The value at which the data runs short
    // becomes its minimum, later ones keep theirs; the bypass changes only with all four flag bytes.
    const Case cases[] = {
        {"block only, reads past the end succeed", full, ShortRead::kOk, kResultOk, {2000, 10, 0, true}},
        {"block only, reads past the end fail", full, ShortRead::kFalse, kResultFalse, {2000, 10, 0, true}},
        {"16 bytes", Bytes(full.begin(), full.begin() + 16), ShortRead::kFalse, kResultFalse, {2000, 10, 0, true}},
        {"20 bytes", Bytes(full.begin(), full.begin() + 20), ShortRead::kOk, kResultOk, {2000, 10, 0, true}},
        {"8 bytes", Bytes(full.begin(), full.begin() + 8), ShortRead::kOk, kResultOk, {2000, 0, 1, true}},
        {"empty, reads fail", Bytes{}, ShortRead::kFalse, kResultFalse, {20, 75, 1, true}},
        {"empty, reads succeed", Bytes{}, ShortRead::kOk, kResultOk, {20, 75, 1, true}},
        {"3 flag bytes", StateBytes(2000, 10, 0, 0u, 3), ShortRead::kOk, kResultOk, {2000, 10, 0, true}},
        {"a whole zero flag", StateBytes(2000, 10, 0, 0u), ShortRead::kFalse, kResultOk, {2000, 10, 0, false}},
    };
    for (const Entry& entry : kEntries) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(entry.name) + ", " + c.name);
            auto instance = CreateQim();
            ASSERT_NE(instance, nullptr);
            // These values all differ from the defaults, so a kept value cannot be mistaken for
            // one that was reset.
            ASSERT_EQ(Restore(*instance, entry, StateBytes(500, 75, 1, 1u)), kResultOk);
            EXPECT_EQ(Restore(*instance, entry, c.bytes, c.shortRead), c.result);
            const Values values = ReadValues(*instance);
            EXPECT_EQ(values.cutoff, c.values.cutoff);
            EXPECT_EQ(values.resonance, c.values.resonance);
            EXPECT_EQ(values.type, c.values.type);
            EXPECT_EQ(values.bypassed, c.values.bypassed);
            EXPECT_EQ(instance->controller()->getParamNormalized(kBypassId), c.values.bypassed ? 1.0 : 0.0);
        }
    }
}

TEST(Vst3State, AStreamThatDeliversInPiecesRestoresAsAWholeOne)
{
    const Bytes saved = StateBytes(2000, 10, 0, 0u);
    // Pieces of 3 and 5 bytes split the 8-byte values, 20 ends inside the type and 27 is one byte
    // short of the whole state. A short read is not the end of the data here, so the plug-in must
    // keep reading.
    for (const size_t piece : {1u, 3u, 5u, 20u, 27u}) {
        for (const Entry& entry : kEntries) {
            SCOPED_TRACE(std::string(entry.name) + ", pieces of " + std::to_string(piece));
            auto instance = CreateQim();
            ASSERT_NE(instance, nullptr);
            // Every value and the flag differ from the saved state, so anything not restored
            // shows.
            ASSERT_EQ(Restore(*instance, entry, StateBytes(500, 75, 1, 1u)), kResultOk);
            vst3host::MemoryStream stream(saved);
            stream.setReadPiece(piece);
            EXPECT_EQ(entry.call(*instance, &stream), kResultOk);
            Bytes bytes;
            ASSERT_EQ(instance->getComponentState(bytes), kResultOk);
            EXPECT_EQ(bytes, saved);
        }
    }
}

TEST(Vst3State, MissingStreamsAreInvalidArgumentsAndChangeNothing)
{
    auto instance = CreateQim();
    ASSERT_NE(instance, nullptr);
    ASSERT_EQ(Restore(*instance, kEntries[0], StateBytes(500, 75, 1, 1u)), kResultOk);
    for (const Entry& entry : kEntries)
        EXPECT_EQ(entry.call(*instance, nullptr), kInvalidArgument) << entry.name;
    EXPECT_EQ(instance->component()->getState(nullptr), kInvalidArgument);
    EXPECT_EQ(instance->controller()->getState(nullptr), kInvalidArgument);
    Bytes bytes;
    ASSERT_EQ(instance->getComponentState(bytes), kResultOk);
    EXPECT_EQ(bytes, StateBytes(500, 75, 1, 1u));
}

TEST(Vst3State, AStateTheStreamDoesNotTakeWhollyIsNotReportedAsSaved)
{
    struct Case {
        const char* name;
        // A limit of 10 bytes ends inside the resonance, 24 takes the block and nothing of the
        // flag, and 26 takes half the flag. In each case some bytes are lost, so kResultFalse is
        // the only right answer.
        std::function<void(vst3host::MemoryStream&)> limit;
    };
    // The plug-in writes the 24-byte block, then the 4-byte flag.
    const Case cases[] = {
        {"every write refused", [](vst3host::MemoryStream& s) { s.setFailWrites(true); }},
        {"the flag's write refused", [](vst3host::MemoryStream& s) { s.setFailWrites(true, 2); }},
        {"the block cut short", [](vst3host::MemoryStream& s) { s.setWriteLimit(10); }},
        {"no room for the flag", [](vst3host::MemoryStream& s) { s.setWriteLimit(24); }},
        {"the flag cut short", [](vst3host::MemoryStream& s) { s.setWriteLimit(26); }},
    };
    auto instance = CreateQim();
    ASSERT_NE(instance, nullptr);
    for (const Entry& entry : kSaves) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(entry.name) + ", " + c.name);
            vst3host::MemoryStream stream;
            c.limit(stream);
            EXPECT_EQ(entry.call(*instance, &stream), kResultFalse);
        }
    }
}

// A host stream that stops in its first read or write until the test lets it go, as a slow disk or
// network share keeps a host's thread waiting inside a state call.
class StallingStream : public vst3host::HostObject<IBStream> {
public:
    explicit StallingStream(Bytes bytes) : inner_(std::move(bytes)) {}

    tresult PLUGIN_API read(void* buffer, int32 numBytes, int32* numBytesRead) override
    {
        // Stops before any byte moves, so the plug-in is held inside its state call; once
        // released, this returns at once.
        stall();
        return inner_.read(buffer, numBytes, numBytesRead);
    }
    tresult PLUGIN_API write(void* buffer, int32 numBytes, int32* numBytesWritten) override
    {
        stall();
        return inner_.write(buffer, numBytes, numBytesWritten);
    }
    tresult PLUGIN_API seek(int64 pos, int32 mode, int64* result) override { return inner_.seek(pos, mode, result); }
    tresult PLUGIN_API tell(int64* pos) override { return inner_.tell(pos); }

    // Whether the plug-in entered a stream call within a few seconds.
    bool waitUntilStalled()
    {
        std::unique_lock<std::mutex> lock(mutex_);
        // The predicate covers a stall that happened before the wait began as well as spurious
        // wake-ups; on timeout the result is false.
        return changed_.wait_for(lock, std::chrono::seconds(5), [this] { return stalled_; });
    }
    void letGo()
    {
        const std::lock_guard<std::mutex> lock(mutex_);
        // Stays true, so every later read or write of the same call passes straight through.
        released_ = true;
        changed_.notify_all();
    }

private:
    void stall()
    {
        std::unique_lock<std::mutex> lock(mutex_);
        // Tells the test first, then waits. The wait gives up mutex_, without which letGo could
        // not set released_.
        stalled_ = true;
        changed_.notify_all();
        changed_.wait(lock, [this] { return released_; });
    }

    vst3host::MemoryStream inner_;
    std::mutex mutex_;
    // Serves both directions, stalled_ to the test and released_ to the plug-in's thread, so each
    // change notifies all waiters.
    std::condition_variable changed_;
    // Guarded by mutex_ like released_, and not reset, so each state call needs its own stream.
    bool stalled_ = false;
    bool released_ = false;
};

TEST(Vst3State, ProcessingGoesOnWhileAStateCallWaitsForTheHostsStream)
{
    vst3host::ProcessingSetup setup;
    setup.channels = 1;
    auto instance = StartQim(setup);
    ASSERT_NE(instance, nullptr);
    std::vector<Entry> calls(std::begin(kEntries), std::end(kEntries));
    calls.insert(calls.end(), std::begin(kSaves), std::end(kSaves));
    for (const Entry& entry : calls) {
        SCOPED_TRACE(entry.name);
        StallingStream stream(StateBytes(2000, 10, 0, 0u));
        // Starts as an error, so success has to come from the call; read only after join, when the
        // thread has finished writing it.
        tresult stateResult = kInternalError;
        std::thread host([&] { stateResult = entry.call(*instance, &stream); });
        // Kept for later instead of asserted, because leaving the function with the thread still
        // joinable would end the program.
        const bool stalled = stream.waitUntilStalled();

        // The audio thread's block must not wait for the stream.
        std::vector<float> samples(64, 0.5f);
        float* channels[] = {samples.data()};
        // On a thread of its own, so that a block that does wait can be noticed after five seconds
        // instead of hanging the test.
        auto block = std::async(std::launch::async, [&] { return instance->process(channels, channels, 64); });
        const bool processed = block.wait_for(std::chrono::seconds(5)) == std::future_status::ready;
        // Must come before join, which would otherwise wait for good; it also frees a block held
        // up by the state call, so block.get() returns.
        stream.letGo();
        host.join();
        EXPECT_TRUE(stalled);
        EXPECT_TRUE(processed);
        EXPECT_EQ(block.get(), kResultOk);
        EXPECT_EQ(stateResult, kResultOk);
    }
}

TEST(Vst3State, ARoundTripThroughTheComponentRestoresTheInstance)
{
    vst3host::ProcessingSetup setup;
    setup.sampleSize = kSample64;
    auto original = StartQim(setup);
    auto restored = StartQim(setup);
    ASSERT_NE(original, nullptr);
    ASSERT_NE(restored, nullptr);
    ASSERT_EQ(FlushChanges(*original, {{kCutoffId, 0.3}, {kResonanceId, 0.8}, {kTypeId, 1.0}}), kResultOk);

    // As a host saves a project and loads it into a new instance.
    Bytes saved, reloaded;
    ASSERT_EQ(original->getComponentState(saved), kResultOk);
    ASSERT_EQ(restored->setComponentState(saved), kResultOk);
    ASSERT_EQ(restored->getComponentState(reloaded), kResultOk);
    EXPECT_EQ(reloaded, saved);
    for (const ParamID id : {kCutoffId, kResonanceId, kTypeId, kBypassId}) {
        EXPECT_EQ(restored->controller()->getParamNormalized(id), original->controller()->getParamNormalized(id))
            << "ID " << id;
    }

    // Both now filter alike.
    std::vector<std::vector<double>> outputs;
    for (vst3host::PluginInstance* instance : {original.get(), restored.get()}) {
        std::vector<double> left(256, 0.0), right(256, 0.0);
        // An impulse at frame 0 on the left and at frame 3 on the right, so the two channels give
        // different outputs.
        left[0] = right[3] = 1.0;
        double* buffers[] = {left.data(), right.data()};
        ASSERT_EQ(instance->process(buffers, buffers, 256, nullptr), kResultOk);
        // Joins both channels into one vector of 512 samples, so the final comparison covers both
        // at once.
        left.insert(left.end(), right.begin(), right.end());
        outputs.push_back(left);
    }
    // Exact, so the original, set by flush, and the other, set from bytes, must also start the
    // filter from the same point of any glide.
    EXPECT_EQ(outputs[0], outputs[1]);
}

} // namespace
