// State of the built Qim.vst3 as hosts save and restore it: 24 bytes of parameter values, then the bypass flag.
#include "QimModule.h"

#include "vst3host/MemoryStream.h"
#include "vst3host/ParameterChanges.h"

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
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
    // Shifting the bits out gives the same bytes on a machine of any byte order. For example,
    // 1000.0 has the bits 0x408F400000000000 and is written as five zero bytes, then 40 8F 40.
    Bytes bytes;
    for (const double value : {cutoff, resonance, type}) {
        const auto bits = std::bit_cast<std::uint64_t>(value);
        for (int i = 0; i < 8; ++i)
            bytes.push_back(static_cast<std::uint8_t>(bits >> (8 * i)));
    }
    // Without a flag nothing is added and the block stays at 24 bytes. A flag of 7 cut to three
    // bytes gives 07 00 00. flagBytes must not exceed 4, the width of the flag.
    for (size_t i = 0; flag && i < flagBytes; ++i)
        bytes.push_back(static_cast<std::uint8_t>(*flag >> (8 * i)));
    return bytes;
}

// Plain values: cutoff in Hz, resonance in percent, and Type with 0 for high-pass and 1 for
// low-pass.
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
    EXPECT_EQ(bytes.size(), 28u);
    // A wrong size has been reported by now but does not stop the function. Resizing keeps the
    // indexing below within bounds.
    bytes.resize(28);
    double values[3];
    for (int v = 0; v < 3; ++v) {
        std::uint64_t bits = 0;
        for (int i = 0; i < 8; ++i)
            bits |= static_cast<std::uint64_t>(bytes[static_cast<size_t>(8 * v + i)]) << (8 * i);
        values[v] = std::bit_cast<double>(bits);
    }
    // The low byte of the flag is enough, because the plug-in writes 0 or 1 there whatever
    // non-zero number it was given.
    return {values[0], values[1], values[2], bytes[24] != 0};
}

// The three ways a host hands a state to the plug-in; all follow the same rules.
struct Entry {
    const char* name;
    // Takes the stream as a bare pointer so that a test can also pass null.
    std::function<tresult(vst3host::PluginInstance&, IBStream*)> call;
};
const Entry kEntries[] = {
    {"IComponent::setState", [](vst3host::PluginInstance& i, IBStream* s) { return i.component()->setState(s); }},
    {"IEditController::setState", [](vst3host::PluginInstance& i, IBStream* s) { return i.controller()->setState(s); }},
    {"IEditController::setComponentState",
     [](vst3host::PluginInstance& i, IBStream* s) { return i.controller()->setComponentState(s); }},
};

// The stream lives for the length of this call. shortRead chooses what a read past its end
// reports, since hosts differ there.
tresult Restore(vst3host::PluginInstance& instance, const Entry& entry, const Bytes& bytes,
                vst3host::MemoryStream::ShortRead shortRead = vst3host::MemoryStream::ShortRead::kOk)
{
    vst3host::MemoryStream stream(bytes);
    stream.setShortRead(shortRead);
    return entry.call(instance, &stream);
}

TEST(Vst3State, ANewInstanceWritesTheDefaultBlockAndNoBypass)
{
    auto instance = CreateQim();
    ASSERT_NE(instance, nullptr);
    // Written out by hand instead of through StateBytes, so that an error in the helper cannot
    // hide one in the format. The doubles are 1000, 50 and 0, followed by four flag bytes of zero.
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
    ASSERT_EQ(FlushChange(*instance, kBypassId, 1.0), kResultOk);
    Bytes component, controller;
    ASSERT_EQ(instance->getComponentState(component), kResultOk);
    ASSERT_EQ(instance->getControllerState(controller), kResultOk);
    EXPECT_EQ(component, StateBytes(1000, 50, 0, 1u));
    // Component and controller must write the same bytes, so that it makes no difference which of
    // them a host asks.
    EXPECT_EQ(controller, component);
}

// Whichever entry receives the state, the values are read back from both the component and the
// controller, so an entry that updated one side alone would fail.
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
        EXPECT_EQ(bytes, StateBytes(1234.5, 25, 1, 1u));
        // Cutoff is not proportional to its normalised value, so the controller's own conversion
        // supplies the expected number. Resonance is: 25 % is 0.25.
        EXPECT_DOUBLE_EQ(controller->getParamNormalized(kCutoffId), controller->plainParamToNormalized(kCutoffId, 1234.5));
        EXPECT_DOUBLE_EQ(controller->getParamNormalized(kResonanceId), 0.25);
        EXPECT_EQ(controller->getParamNormalized(kTypeId), 1.0);
        EXPECT_EQ(controller->getParamNormalized(kBypassId), 1.0);

        // Values are limited to their ranges, not rounded to their steps.
        ASSERT_EQ(Restore(*instance, entry, StateBytes(30000, -5, 0.5, 0u)), kResultOk);
        // 30000 Hz comes back as 20000 and -5 % as 0, while a Type of 0.5 stays as it is.
        const Values values = ReadValues(*instance);
        EXPECT_EQ(values.cutoff, 20000);
        EXPECT_EQ(values.resonance, 0);
        EXPECT_EQ(values.type, 0.5);
        EXPECT_FALSE(values.bypassed);
        EXPECT_EQ(controller->getParamNormalized(kCutoffId), 1.0);
        EXPECT_EQ(controller->getParamNormalized(kBypassId), 0.0);
    }
}

TEST(Vst3State, ShortStreamsKeepWhatTheyDoNotDeliver)
{
    using ShortRead = vst3host::MemoryStream::ShortRead;
    // The block without its flag, 24 bytes long; the shorter cases are cut from it.
    const Bytes full = StateBytes(2000, 10, 0, std::nullopt);
    // A value that is not delivered keeps its old setting, so 8 bytes change the cutoff alone. The
    // flag depends on the stream as well: if reads past the end succeed, the missing bytes count
    // as zero and bypass goes off; if they fail, bypass stays on and the failure is returned.
    // Three flag bytes of 07 00 00 are enough to turn it on.
    struct Case {
        const char* name;
        Bytes bytes;
        ShortRead shortRead;
        tresult result;
        Values values;
    };
    // Every case starts from 500 Hz, 75 %, low-pass, bypassed.
    const Case cases[] = {
        {"block only, reads past the end succeed", full, ShortRead::kOk, kResultOk, {2000, 10, 0, false}},
        {"block only, reads past the end fail", full, ShortRead::kFalse, kResultFalse, {2000, 10, 0, true}},
        {"16 bytes", Bytes(full.begin(), full.begin() + 16), ShortRead::kFalse, kResultFalse, {2000, 10, 1, true}},
        {"8 bytes", Bytes(full.begin(), full.begin() + 8), ShortRead::kOk, kResultOk, {2000, 75, 1, false}},
        {"empty", Bytes{}, ShortRead::kFalse, kResultFalse, {500, 75, 1, true}},
        {"3 flag bytes", StateBytes(2000, 10, 0, 7u, 3), ShortRead::kOk, kResultOk, {2000, 10, 0, true}},
    };
    for (const Entry& entry : kEntries) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(entry.name) + ", " + c.name);
            auto instance = CreateQim();
            ASSERT_NE(instance, nullptr);
            // The starting values differ from the delivered ones, so a kept value can be told from
            // a restored one. A new instance per case stops one case from affecting the next.
            ASSERT_EQ(Restore(*instance, entry, StateBytes(500, 75, 1, 1u)), kResultOk);
            EXPECT_EQ(Restore(*instance, entry, c.bytes, c.shortRead), c.result);
            const Values values = ReadValues(*instance);
            EXPECT_EQ(values.cutoff, c.values.cutoff);
            EXPECT_EQ(values.resonance, c.values.resonance);
            EXPECT_EQ(values.type, c.values.type);
            EXPECT_EQ(values.bypassed, c.values.bypassed);
            // The controller has to agree with the component even when the restore reported a
            // failure.
            EXPECT_EQ(instance->controller()->getParamNormalized(kBypassId), c.values.bypassed ? 1.0 : 0.0);
        }
    }
}

TEST(Vst3State, MissingStreamsAreInvalidArgumentsAndChangeNothing)
{
    auto instance = CreateQim();
    ASSERT_NE(instance, nullptr);
    // None of these values is a default, so a call that reset the instance instead of leaving it
    // alone would show at the end.
    ASSERT_EQ(Restore(*instance, kEntries[0], StateBytes(500, 75, 1, 1u)), kResultOk);
    for (const Entry& entry : kEntries)
        EXPECT_EQ(entry.call(*instance, nullptr), kInvalidArgument) << entry.name;
    EXPECT_EQ(instance->component()->getState(nullptr), kInvalidArgument);
    EXPECT_EQ(instance->controller()->getState(nullptr), kInvalidArgument);
    Bytes bytes;
    ASSERT_EQ(instance->getComponentState(bytes), kResultOk);
    EXPECT_EQ(bytes, StateBytes(500, 75, 1, 1u));
}

TEST(Vst3State, ARoundTripThroughTheComponentRestoresTheInstance)
{
    vst3host::ProcessingSetup setup;
    setup.sampleSize = kSample64;
    auto original = StartQim(setup);
    auto restored = StartQim(setup);
    ASSERT_NE(original, nullptr);
    ASSERT_NE(restored, nullptr);
    // Bypass is not among the changes, so the round trip covers it at its default, off.
    vst3host::ParameterChanges changes;
    changes.add(kCutoffId, 0.3);
    changes.add(kResonanceId, 0.8);
    changes.add(kTypeId, 1.0);
    ASSERT_EQ(original->flush(&changes), kResultOk);

    // As a host saves a project and loads it into a new instance.
    Bytes saved, reloaded;
    ASSERT_EQ(original->getComponentState(saved), kResultOk);
    ASSERT_EQ(restored->setComponentState(saved), kResultOk);
    ASSERT_EQ(restored->getComponentState(reloaded), kResultOk);
    // Comparing the saved bytes catches a loss of precision that a tolerance would let through.
    EXPECT_EQ(reloaded, saved);
    for (const ParamID id : {kCutoffId, kResonanceId, kTypeId, kBypassId}) {
        EXPECT_EQ(restored->controller()->getParamNormalized(id), original->controller()->getParamNormalized(id))
            << "ID " << id;
    }

    // Both now filter alike.
    std::vector<std::vector<double>> outputs;
    for (vst3host::PluginInstance* instance : {original.get(), restored.get()}) {
        std::vector<double> left(256, 0.0), right(256, 0.0);
        // The impulses sit at different places in the two channels, so an output with left and
        // right exchanged would differ.
        left[0] = right[3] = 1.0;
        double* buffers[] = {left.data(), right.data()};
        ASSERT_EQ(instance->process(buffers, buffers, 256, nullptr), kResultOk);
        // Joins both channels so that one comparison covers them. This must come after the process
        // call, because growing the vector may move the memory that buffers points to.
        left.insert(left.end(), right.begin(), right.end());
        outputs.push_back(left);
    }
    // Both instances run the same code on the same input, so the outputs must match exactly,
    // without a tolerance.
    EXPECT_EQ(outputs[0], outputs[1]);
}

} // namespace
