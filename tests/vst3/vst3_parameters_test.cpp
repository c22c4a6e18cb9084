// Parameters, buses and units of the built Qim.vst3 as a host sees them.
#include "QimModule.h"

#include "vst3host/Text.h"

#include "pluginterfaces/vst/ivstunits.h"
#include "pluginterfaces/vst/vstspeaker.h"

#include <gtest/gtest.h>

#include <clocale>
#include <string>
#include <vector>

using namespace Steinberg;
using namespace Steinberg::Vst;
using namespace qimtest;

namespace {

// Checks what the built effect tells a host about its parameters, texts, units and buses, and that
// bypass in the controller agrees with the audio the processor puts out. Each fixture test gets a
// new instance from SetUp, so values set by one test don't reach the next. Most tests walk a table
// of cases and compare the controller's answer with fixed numbers, in both directions between
// normalised value, plain value and text. The bypass test builds its own running instance instead,
// because it has to process samples. A small guard class switches the process's numeric locale for
// one test and puts it back afterwards.
class Vst3Parameters : public ::testing::Test {
protected:
    void SetUp() override
    {
        instance = CreateQim();
        // A fatal failure here keeps googletest from running the test body, so the tests use
        // instance and controller without checking them again.
        ASSERT_NE(instance, nullptr);
        controller = instance->controller();
    }

    std::string text(ParamID id, ParamValue normalized) const { return instance->valueText(id, normalized); }

    std::unique_ptr<vst3host::PluginInstance> instance;
    // Obtained from instance and not released here; use it only while instance lives.
    IEditController* controller = nullptr;
};

TEST_F(Vst3Parameters, HostsSeeFiveParametersInOrder)
{
    struct Expected {
        const char* title;
        const char* units;
        int32 stepCount;
        double defaultNormalized;
        int32 flags;
    };
    // Rows stand in the order of the host's parameter index and pair up with ids below, so a new
    // parameter needs a row in both. A step count of 1 means two states, 0 means continuous.
    const Expected expected[] = {
        {"Preset", "", 1, 0.0, ParameterInfo::kIsProgramChange},
        {"Bypass", "", 1, 0.0, ParameterInfo::kCanAutomate | ParameterInfo::kIsBypass},
        {"Cutoff", "Hz", 0, 0.4999975, ParameterInfo::kCanAutomate},
        {"Resonance", "%", 0, 0.5, ParameterInfo::kCanAutomate},
        {"Type", "", 1, 0.0, ParameterInfo::kCanAutomate},
    };
    const ParamID ids[] = {kPresetId, kBypassId, kCutoffId, kResonanceId, kTypeId};
    ASSERT_EQ(controller->getParameterCount(), 5);
    for (int32 i = 0; i < 5; ++i) {
        SCOPED_TRACE(expected[i].title);
        const auto info = instance->parameterInfo(i);
        // Must be fatal: the lines below dereference info.
        ASSERT_TRUE(info.has_value());
        EXPECT_EQ(info->id, ids[i]);
        EXPECT_EQ(vst3host::toUtf8(info->title), expected[i].title);
        EXPECT_EQ(vst3host::toUtf8(info->shortTitle), "");
        EXPECT_EQ(vst3host::toUtf8(info->units), expected[i].units);
        EXPECT_EQ(info->stepCount, expected[i].stepCount);
        // The table gives the default to seven decimals, so 5e-8, half of the last place, is the
        // rounding it may be off by.
        EXPECT_NEAR(info->defaultNormalizedValue, expected[i].defaultNormalized, 5e-8);
        EXPECT_EQ(info->unitId, kRootUnitId);
        EXPECT_EQ(info->flags, expected[i].flags);
        // A new instance holds the defaults.
        EXPECT_NEAR(controller->getParamNormalized(ids[i]), expected[i].defaultNormalized, 5e-8);
    }
    ParameterInfo info{};
    // Five parameters have indices 0 to 4, so 5 is the first index past the end.
    EXPECT_EQ(controller->getParameterInfo(5, info), kInvalidArgument);
    EXPECT_EQ(controller->getParameterInfo(-1, info), kInvalidArgument);
}

TEST_F(Vst3Parameters, ValueTexts)
{
    // Index 2 is Cutoff. The reported default is used rather than 0.5, since the two differ in the
    // text: 1000.00 against 1000.02.
    const double cutoffDefault = instance->parameterInfo(2)->defaultNormalizedValue;
    struct Case {
        ParamID id;
        double normalized;
        const char* text;
    };
    // Cutoff and Resonance show two decimals, rounded: 0.123456 is 12.3456 %, shown as 12.35. The
    // unit isn't part of the text. Type shows its step as a bare number.
    const Case cases[] = {
        {kCutoffId, cutoffDefault, "1000.00"}, {kCutoffId, 0.5, "1000.02"}, {kCutoffId, 0.0, "20.00"},
        {kCutoffId, 1.0, "20000.00"},          {kResonanceId, 0.123456, "12.35"}, {kResonanceId, 1.0, "100.00"},
        {kTypeId, 0.0, "0"},                   {kTypeId, 1.0, "1"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(text(c.id, c.normalized), c.text) << "ID " << c.id << " at " << c.normalized;
    }
}

TEST_F(Vst3Parameters, TextsAndPlainValuesConvertToNormalised)
{
    struct Case {
        ParamID id;
        const char* text;
        double normalized;
    };
    // Numbers outside 20 to 20000 Hz are held at the nearer end instead of refused, and a unit
    // after the number is ignored. Text without a number still returns kResultOk and gives the
    // bottom of the range.
    const Case cases[] = {
        {kCutoffId, "1000", 0.4999975}, {kCutoffId, "30000", 1.0}, {kCutoffId, "10", 0.0},
        {kCutoffId, "no number", 0.0},  {kResonanceId, "25 %", 0.25}, {kTypeId, "1", 1.0},
    };
    for (const Case& c : cases) {
        TChar text[128] = {};
        vst3host::toUtf16(c.text, text);
        // Lies outside 0 to 1, so a call that returns kResultOk without writing a result fails the
        // comparison.
        ParamValue normalized = -1;
        EXPECT_EQ(controller->getParamValueByString(c.id, text, normalized), kResultOk) << c.text;
        EXPECT_NEAR(normalized, c.normalized, 5e-8) << c.text;
    }

    // Fixes the shape of the curve between its ends. The part above 20 Hz shrinks by the same
    // factor, about 20.39, each time the normalised value halves: 19980 at 1.0, 980.02 at 0.5,
    // 48.07 at 0.25.
    EXPECT_NEAR(controller->normalizedParamToPlain(kCutoffId, 0.25), 68.07, 0.005);
    EXPECT_NEAR(controller->normalizedParamToPlain(kCutoffId, 0.75), 5736.92, 0.005);
    // The plain value is not quantised to the step.
    EXPECT_NEAR(controller->normalizedParamToPlain(kResonanceId, 0.123456), 12.3456, 1e-9);
    EXPECT_NEAR(controller->plainParamToNormalized(kCutoffId, 1000.0), 0.4999975, 5e-8);
    EXPECT_EQ(controller->plainParamToNormalized(kCutoffId, 30000.0), 1.0);
    EXPECT_EQ(controller->plainParamToNormalized(kCutoffId, 10.0), 0.0);
}

TEST_F(Vst3Parameters, PresetTextsNameThePresetTheProcessorApplies)
{
    // The processor applies preset trunc(v x 1): "Default" below 1.0, none at 1.0.
    struct Case {
        double normalized;
        const char* text;
        double plain;
    };
    const Case cases[] = {{0.0, "Default", 0}, {0.5, "Default", 0}, {0.999, "Default", 0}, {1.0, "", 1}};
    for (const Case& c : cases) {
        EXPECT_EQ(text(kPresetId, c.normalized), c.text) << c.normalized;
        EXPECT_EQ(controller->normalizedParamToPlain(kPresetId, c.normalized), c.plain) << c.normalized;
    }
    EXPECT_EQ(controller->plainParamToNormalized(kPresetId, 0), 0.0);
    // Plain 1 converts although it names no preset; it is the same end of the range that gives an
    // empty text above.
    EXPECT_EQ(controller->plainParamToNormalized(kPresetId, 1), 1.0);

    // A preset's name reads back as the value that selects it; other texts name no preset.
    struct Parse {
        const char* text;
        tresult result;
    };
    for (const Parse p : {Parse{"Default", kResultOk}, Parse{"1", kResultFalse}, Parse{"", kResultFalse}}) {
        TChar string[128] = {};
        vst3host::toUtf16(p.text, string);
        // A value no case produces: "Default" must overwrite it with 0.0, and a refused text must
        // leave it as it was.
        ParamValue normalized = 0.25;
        EXPECT_EQ(controller->getParamValueByString(kPresetId, string, normalized), p.result) << p.text;
        EXPECT_EQ(normalized, p.result == kResultOk ? 0.0 : 0.25) << p.text;
    }
}

// While it lives, the program's numbers follow a locale with a decimal comma, if the system has one; the
// module shares the C runtime's locale with the host that loads it.
class CommaLocale {
public:
    CommaLocale()
    {
        const char* current = std::setlocale(LC_NUMERIC, nullptr);
        // Copied at once, because later setlocale calls may overwrite the string it returned.
        saved_ = current != nullptr ? current : "C";
        for (const char* name : {"de_DE.UTF-8", "de_DE.utf8", "de_DE", "German_Germany.1252"}) {
            // A refused name leaves the locale unchanged, but one that is accepted without a
            // decimal comma stays set while the search goes on. That is why the line after the
            // loop restores the saved locale.
            if (std::setlocale(LC_NUMERIC, name) != nullptr && std::localeconv()->decimal_point[0] == ',') {
                active_ = true;
                return;
            }
        }
        std::setlocale(LC_NUMERIC, saved_.c_str());
    }
    ~CommaLocale() { std::setlocale(LC_NUMERIC, saved_.c_str()); }
    // A copy would restore the locale when it is destroyed, while the original still counts on the
    // comma.
    CommaLocale(const CommaLocale&) = delete;
    CommaLocale& operator=(const CommaLocale&) = delete;

    bool active() const { return active_; }

private:
    std::string saved_;
    bool active_ = false;
};

TEST_F(Vst3Parameters, TextsAreTheSameInALocaleWithADecimalComma)
{
    // Named so that it lasts to the end of the test. SetUp has already run, so the instance was
    // created under the previous locale. The skip below returns normally and the destructor still
    // restores.
    const CommaLocale comma;
    if (!comma.active()) {
        GTEST_SKIP() << "no locale with a decimal comma is installed";
    }
    EXPECT_EQ(text(kCutoffId, 0.5), "1000.02");
    EXPECT_EQ(text(kResonanceId, 0.123456), "12.35");
    struct Case {
        ParamID id;
        const char* text;
        double normalized;
    };
    // Each text has a fraction, which a parser following the locale would cut at the point: "25.5"
    // would read as 25 and give 0.25, not 0.255. Bypass and Type give 0.75 back as it is, without
    // moving it to a step.
    const Case cases[] = {{kResonanceId, "25.5", 0.255}, {kBypassId, "0.75", 0.75}, {kTypeId, "0.75", 0.75}};
    for (const Case& c : cases) {
        TChar string[128] = {};
        vst3host::toUtf16(c.text, string);
        ParamValue normalized = -1;
        EXPECT_EQ(controller->getParamValueByString(c.id, string, normalized), kResultOk) << c.text;
        EXPECT_NEAR(normalized, c.normalized, 1e-12) << "ID " << c.id << ", " << c.text;
    }
}

TEST_F(Vst3Parameters, SetNormalisedStoresThroughTheParameterRules)
{
    struct Case {
        ParamID id;
        double set;
        double reads;
    };
    // Type snaps to one of its two steps, with the halfway value going up: 0.49 reads 0.0 and 0.5
    // reads 1.0. Values outside 0 to 1 are stored as the nearer end.
    const Case cases[] = {
        {kResonanceId, 0.25, 0.25}, {kTypeId, 0.49, 0.0}, {kTypeId, 0.5, 1.0},
        {kCutoffId, 1.5, 1.0},      {kCutoffId, -0.5, 0.0}, {kBypassId, 1.0, 1.0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(controller->setParamNormalized(c.id, c.set), kResultOk);
        EXPECT_DOUBLE_EQ(controller->getParamNormalized(c.id), c.reads) << "ID " << c.id << " set to " << c.set;
    }
}

TEST(Vst3Bypass, TheControllerShowsWhatTheProcessorDoes)
{
    vst3host::ProcessingSetup setup;
    setup.channels = 1;
    // The blocks below are one channel of double, so both the channel count and the sample size
    // have to match them.
    setup.sampleSize = kSample64;
    auto instance = StartQim(setup);
    ASSERT_NE(instance, nullptr);
    IEditController* controller = instance->controller();
    struct Case {
        double normalized;
        bool bypassed;
    };
    // Bypass starts strictly above 0.5, unlike Type, where 0.5 already counts as 1. One instance
    // runs through all the cases, so each change acts on the state the previous one left.
    const Case cases[] = {{0.0, false}, {0.25, false}, {0.5, false}, {0.5000001, true}, {0.75, true}, {1.0, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.normalized);
        ASSERT_EQ(FlushChange(*instance, kBypassId, c.normalized), kResultOk);
        // The input is copied before processing because the block is processed in place: the same
        // channel array serves as input and output.
        std::vector<double> samples = {1.0, 0.5, -0.25, 0.125}, in = samples;
        double* channel[] = {samples.data()};
        ASSERT_EQ(instance->process(channel, channel, 4), kResultOk);
        EXPECT_EQ(samples == in, c.bypassed) << "a bypassed block is a copy";
        EXPECT_EQ(instance->valueText(kBypassId, c.normalized), c.bypassed ? "1" : "0");
        const double plain = controller->normalizedParamToPlain(kBypassId, c.normalized);
        EXPECT_EQ(plain, c.bypassed ? 1.0 : 0.0);
        // And back: the plain value's normalised value does what the plain value says.
        EXPECT_EQ(controller->plainParamToNormalized(kBypassId, plain) > 0.5, c.bypassed);
    }
}

TEST_F(Vst3Parameters, MissingPointersAndUnknownIdsAreInvalidArguments)
{
    TChar text[128] = {};
    ParamValue normalized = 0.25;
    EXPECT_EQ(controller->getParamStringByValue(kCutoffId, 0.5, nullptr), kInvalidArgument);
    EXPECT_EQ(controller->getParamValueByString(kCutoffId, nullptr, normalized), kInvalidArgument);
    // A refused call leaves the caller's value alone.
    EXPECT_EQ(normalized, 0.25);
    EXPECT_EQ(controller->getParamStringByValue(3, 0.5, text), kInvalidArgument);
    EXPECT_EQ(controller->setParamNormalized(3, 0.5), kInvalidArgument);
}

TEST_F(Vst3Parameters, UnitInfoDescribesTheFactoryPresets)
{
    // Queries the component for the interface and holds a reference that is released at the end of
    // the test, before the fixture lets go of the instance.
    FUnknownPtr<IUnitInfo> units(instance->component());
    ASSERT_TRUE(units);
    ASSERT_EQ(units->getUnitCount(), 1);
    UnitInfo unit{};
    ASSERT_EQ(units->getUnitInfo(0, unit), kResultOk);
    EXPECT_EQ(unit.id, kRootUnitId);
    EXPECT_EQ(unit.parentUnitId, kNoParentUnitId);
    EXPECT_EQ(unit.programListId, kNoProgramListId);
    EXPECT_EQ(units->getUnitInfo(1, unit), kInvalidArgument);

    // No list is announced, yet list 0 describes the one preset.
    EXPECT_EQ(units->getProgramListCount(), 0);
    ProgramListInfo list{};
    ASSERT_EQ(units->getProgramListInfo(0, list), kResultOk);
    // The list carries the ID of the preset parameter, and getProgramName below takes this ID,
    // whereas getProgramListInfo takes an index.
    EXPECT_EQ(list.id, static_cast<ProgramListID>(kPresetId));
    EXPECT_EQ(vst3host::toUtf8(list.name), "Factory Presets");
    EXPECT_EQ(list.programCount, 1);
    EXPECT_EQ(units->getProgramListInfo(1, list), kInvalidArgument);

    String128 name{};
    ASSERT_EQ(units->getProgramName(list.id, 0, name), kResultOk);
    EXPECT_EQ(vst3host::toUtf8(name), "Default");
    EXPECT_EQ(units->getProgramName(list.id, 1, name), kInvalidArgument);
    EXPECT_EQ(units->getProgramName(list.id, 0, nullptr), kInvalidArgument);
}

TEST_F(Vst3Parameters, BusesAndArrangements)
{
    IComponent* component = instance->component();
    IAudioProcessor* processor = instance->processor();
    ASSERT_EQ(component->getBusCount(kAudio, kInput), 1);
    ASSERT_EQ(component->getBusCount(kAudio, kOutput), 1);
    EXPECT_EQ(component->getBusCount(kEvent, kInput), 0);
    BusInfo bus{};
    ASSERT_EQ(component->getBusInfo(kAudio, kInput, 0, bus), kResultOk);
    EXPECT_EQ(vst3host::toUtf8(bus.name), "Main Input");
    EXPECT_EQ(bus.busType, kMain);
    // Stereo before any host has asked for an arrangement.
    EXPECT_EQ(bus.channelCount, 2);
    ASSERT_EQ(component->getBusInfo(kAudio, kOutput, 0, bus), kResultOk);
    EXPECT_EQ(vst3host::toUtf8(bus.name), "Output");
    EXPECT_EQ(component->getBusInfo(kAudio, kOutput, 1, bus), kInvalidArgument);

    struct Case {
        SpeakerArrangement in;
        SpeakerArrangement out;
        tresult result;
    };
    // Input and output must match and be mono or stereo; a matching pair of three channels is
    // refused too. The accepted stereo pair comes before all the refused ones, so the check after
    // the loop also shows that a refusal changes nothing.
    const Case cases[] = {
        {SpeakerArr::kMono, SpeakerArr::kMono, kResultOk},     {SpeakerArr::kStereo, SpeakerArr::kStereo, kResultOk},
        {SpeakerArr::kMono, SpeakerArr::kStereo, kResultFalse}, {SpeakerArr::kStereo, SpeakerArr::kMono, kResultFalse},
        {SpeakerArr::kEmpty, SpeakerArr::kEmpty, kResultFalse}, {SpeakerArr::k30Cine, SpeakerArr::k30Cine, kResultFalse},
    };
    // Taken by value because setBusArrangements wants pointers to non-const arrangements.
    for (Case c : cases) {
        EXPECT_EQ(processor->setBusArrangements(&c.in, 1, &c.out, 1), c.result) << c.in << " -> " << c.out;
    }
    // The last accepted arrangement stays.
    SpeakerArrangement arrangement = 0;
    ASSERT_EQ(processor->getBusArrangement(kOutput, 0, arrangement), kResultOk);
    EXPECT_EQ(arrangement, SpeakerArr::kStereo);
    EXPECT_EQ(processor->setBusArrangements(nullptr, 1, nullptr, 1), kInvalidArgument);

    EXPECT_EQ(processor->canProcessSampleSize(kSample32), kResultOk);
    EXPECT_EQ(processor->canProcessSampleSize(kSample64), kResultOk);
    EXPECT_EQ(processor->canProcessSampleSize(2), kResultFalse);
    // The second field is the sample size; 2 is neither kSample32 nor kSample64, so the setup is
    // refused as canProcessSampleSize refuses it above.
    ProcessSetup setup{kRealtime, 2, 512, 44100};
    EXPECT_EQ(processor->setupProcessing(setup), kResultFalse);
    EXPECT_EQ(processor->getLatencySamples(), 0u);
}

} // namespace
