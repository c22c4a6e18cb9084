// The effect's three parameters and the record rules behind them: definitions, normalised and plain
// mappings, display texts, and the safe forms for values hosts should not send.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <string>

#include "Parameters.h"
#include "Qim.h"

namespace {

// Compares unequal to everything, itself included, so range checks by comparison do not catch it.
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// The test framework builds a new fixture for each test, so values set in one test never reach
// another.
class QimParameters : public ::testing::Test {
protected:
    std::unique_ptr<Qim> plug = std::make_unique<Qim>(IPlugInstanceInfo{});
    // Dereferences without a check, so the index has to be one of the effect's own parameters.
    ParamRecord& Param(int idx) { return *plug->GetParam(idx); }

    // Formats the value passed in, not the one stored: the parameter need not be set first and is
    // not changed.
    std::string Text(int idx, double normalized)
    {
        char text[64];
        Param(idx).GetDisplayForHost(normalized, text, sizeof text);
        return text;
    }
};

TEST_F(QimParameters, Definitions)
{
    // The default position inverts the shape curve. For the cutoff, (1000 - 20) / (20000 - 20)
    // raised to 1 / 4.3496 gives about 0.4999975, just short of the middle; with shape 1 the
    // resonance is linear and 50 of 100 gives 0.5.
    const struct {
        int idx;
        const char* name;
        const char* label;
        ParamRecord::EParamType type;
        double value, min, max, step, shape;
        int precision;
        double defaultNormalized;
    } cases[] = {
        {kCutoff, "Cutoff", "Hz", ParamRecord::kTypeDouble, 1000, 20, 20000, 0.01, 4.3496, 2, 0.4999975},
        {kResonance, "Resonance", "%", ParamRecord::kTypeDouble, 50, 0, 100, 0.01, 1, 2, 0.5},
        {kType, "Type", "", ParamRecord::kTypeInt, 0, 0, 1, 1, 1, 0, 0.0},
    };
    ASSERT_EQ(plug->NParams(), 3);
    for (const auto& c : cases) {
        const ParamRecord& p = Param(c.idx);
        SCOPED_TRACE(c.name);
        EXPECT_STREQ(p.GetNameForHost(), c.name);
        EXPECT_STREQ(p.GetLabelForHost(), c.label);
        EXPECT_STREQ(p.GetParamGroupForHost(), "");
        EXPECT_EQ(p.Type(), c.type);
        EXPECT_EQ(p.Value(), c.value);
        EXPECT_EQ(p.GetDefault(), c.value);
        EXPECT_EQ(p.GetMin(), c.min);
        EXPECT_EQ(p.GetMax(), c.max);
        EXPECT_EQ(p.GetStep(), c.step);
        EXPECT_EQ(p.GetShape(), c.shape);
        EXPECT_EQ(p.GetPrecision(), c.precision);
        EXPECT_NEAR(p.GetDefaultNormalized(), c.defaultNormalized, 5e-8);
        EXPECT_TRUE(p.GetCanAutomate());
        EXPECT_FALSE(p.GetNegateDisplay());
        EXPECT_EQ(p.NDisplayTexts(), 0);
    }
}

TEST_F(QimParameters, CutoffMapping)
{
    // The plain value is minimum + range * normalised ^ shape. At 0.5 that is 20 + 19980 *
    // 0.04905, about 1000.02; the shape gives the low frequencies most of the travel.
    const struct {
        double normalized;
        double hz;
    } cases[] = {{0.0, 20.0}, {0.25, 68.07}, {0.5, 1000.02}, {0.75, 5736.92}, {1.0, 20000.0}};
    for (const auto& c : cases) {
        Param(kCutoff).SetNormalized(c.normalized);
        // The tolerance is half of the last decimal in the table.
        EXPECT_NEAR(Param(kCutoff).Value(), c.hz, 0.005) << c.normalized;
    }
    // Continuous parameters keep every digit: 0.5 is not quantised to the 0.01 step.
    Param(kCutoff).SetNormalized(0.5);
    EXPECT_NE(Param(kCutoff).Value(), std::round(Param(kCutoff).Value() * 100.0) / 100.0);

    EXPECT_NEAR(Param(kCutoff).GetNormalized(1000.0), 0.4999975, 5e-8);
    // Plain values outside 20 to 20000 are held at the ends of the range, so the result stays
    // within 0 to 1.
    EXPECT_EQ(Param(kCutoff).GetNormalized(10.0), 0.0);
    EXPECT_EQ(Param(kCutoff).GetNormalized(30000.0), 1.0);
}

TEST_F(QimParameters, DisplayTexts)
{
    EXPECT_EQ(Text(kCutoff, Param(kCutoff).GetDefaultNormalized()), "1000.00");
    EXPECT_EQ(Text(kCutoff, 0.5), "1000.02");
    Param(kResonance).SetNormalized(0.123456);
    EXPECT_NEAR(Param(kResonance).Value(), 12.3456, 1e-12);
    // Only the text is rounded to two decimals; the stored value keeps 12.3456, as checked just
    // above.
    EXPECT_EQ(Text(kResonance, 0.123456), "12.35");
    EXPECT_EQ(Text(kType, 0.0), "0");
    EXPECT_EQ(Text(kType, 1.0), "1");
}

TEST_F(QimParameters, TypeRoundsToTheNearestStep)
{
    // With a range of 0 to 1 and a step of 1 the switch point is the middle: 0.49 goes down to 0
    // and 0.5 up to 1. Rounding alone would make 7.0 a 7, so the maximum must also be applied.
    const struct {
        double normalized;
        double value;
    } cases[] = {{0.0, 0}, {0.49, 0}, {0.5, 1}, {1.0, 1}, {7.0, 1}};
    for (const auto& c : cases) {
        Param(kType).SetNormalized(c.normalized);
        EXPECT_EQ(Param(kType).Value(), c.value) << c.normalized;
    }
}

TEST_F(QimParameters, NormalisedValuesOutsideTheRange)
{
    // Above 1 gives the maximum; below 0 counts as 0 (a fractional shape would otherwise give not-a-number);
    // not-a-number changes nothing.
    const struct {
        int idx;
        double normalized;
        double value;
    } cases[] = {
        {kCutoff, 1.5, 20000},
        {kCutoff, -0.25, 20},
        {kResonance, -1, 0},
        {kType, -0.75, 0},
        {kCutoff, std::numeric_limits<double>::infinity(), 20000},
        {kCutoff, -std::numeric_limits<double>::infinity(), 20},
    };
    // The cases share one plug-in and run in order, so the cutoff swings from 20000 to 20 and
    // back, and a call that did nothing would be noticed.
    for (const auto& c : cases) {
        Param(c.idx).SetNormalized(c.normalized);
        EXPECT_EQ(Param(c.idx).Value(), c.value) << c.idx << " " << c.normalized;
    }
    // A mid-range value is set first, so that turning not-a-number into either end of the range
    // would show.
    Param(kCutoff).SetNormalized(0.5);
    const double before = Param(kCutoff).Value();
    Param(kCutoff).SetNormalized(kNaN);
    EXPECT_EQ(Param(kCutoff).Value(), before);
}

TEST_F(QimParameters, TextToNormalised)
{
    // The leading number is read and the unit after it ignored. The result is a normalised
    // position, not 1000.
    EXPECT_NEAR(Param(kCutoff).GetNormalizedFromText("1000.00 Hz"), 0.4999975, 5e-8);
    EXPECT_EQ(Param(kCutoff).GetNormalizedFromText("50000"), 1.0);
    // Text without a usable number counts as plain 0, which is the bottom of the resonance range.
    EXPECT_EQ(Param(kResonance).GetNormalizedFromText("abc"), 0.0);
    EXPECT_EQ(Param(kResonance).GetNormalizedFromText(nullptr), 0.0);
    EXPECT_EQ(Param(kResonance).GetNormalizedFromText("nan"), 0.0);
}

// ---- Record rules beyond the three definitions ---------------------------------------------------------

TEST(ParamRecordRules, DisplayPrecisionFollowsTheStep)
{
    // Precision is the number of decimals needed to write the step: 0.5 needs one, 0.001 three. It
    // stops at 6, so a step of 1e-9 does not give nine.
    const struct {
        double step;
        int precision;
    } cases[] = {{0.01, 2}, {1.0, 0}, {0.001, 3}, {0.5, 1}, {1e-9, 6}};
    for (const auto& c : cases) {
        ParamRecord p;
        p.InitDouble("p", 0, 0, 10, c.step);
        EXPECT_EQ(p.GetPrecision(), c.precision) << c.step;
    }
}

TEST(ParamRecordRules, DefinitionDetails)
{
    ParamRecord p;
    p.InitDouble("p", 5, 10, 10, 0.5, "u", "g", 0.0); // maximum raised to minimum + step; shape 0 ignored
    EXPECT_EQ(p.GetMax(), 10.5);
    EXPECT_EQ(p.GetShape(), 1.0);
    p.SetShape(0.0);
    EXPECT_EQ(p.GetShape(), 1.0);
    // A second Init call of another kind does not turn the record into an integer parameter.
    p.InitInt("q", 1, 0, 3); // the kind sticks once set
    EXPECT_EQ(p.Type(), ParamRecord::kTypeDouble);

    const std::string longText(100, 'x');
    ParamRecord named;
    named.InitDouble(longText.c_str(), 0, 0, 1, 0.1, longText.c_str(), longText.c_str());
    // The text length includes the terminator, so the name, label and group each keep one
    // character fewer.
    const std::string truncated(ParamRecord::kMaxTextLen - 1, 'x');
    EXPECT_EQ(named.GetNameForHost(), truncated);
    EXPECT_EQ(named.GetLabelForHost(), truncated);
    EXPECT_EQ(named.GetParamGroupForHost(), truncated);
    // Defining the record again with null texts must clear the long name set before, not keep it.
    named.InitDouble(nullptr, 0, 0, 1, 0.1, nullptr, nullptr);
    EXPECT_STREQ(named.GetNameForHost(), "");
}

TEST(ParamRecordRules, DisplayTextsAndNegation)
{
    ParamRecord p;
    p.InitInt("mode", 0, 0, 2);
    p.SetDisplayText(1, std::string(60, 'b').c_str());
    char text[64];
    // Position 0.5 on a range of 0 to 2 is value 1, the one with a text. Value 2 has none, so its
    // number is shown instead.
    p.GetDisplayForHost(0.5, text, sizeof text);
    EXPECT_EQ(std::string(text), std::string(ParamRecord::kMaxTextLen - 1, 'b'));
    p.GetDisplayForHost(1.0, text, sizeof text);
    EXPECT_STREQ(text, "2");
    // A buffer of one byte has room for the terminator only.
    p.GetDisplayForHost(1.0, text, 1);
    EXPECT_STREQ(text, "");

    ParamRecord gain;
    gain.InitDouble("gain", 0, 0, 10, 0.1);
    gain.SetNegateDisplay(true);
    // 0.25 of 10 is 2.5; the sign is flipped for display alone, and the step of 0.1 gives one
    // decimal.
    gain.GetDisplayForHost(0.25, text, sizeof text);
    EXPECT_STREQ(text, "-2.5");
    // The position is not limited for display, so the value is 1e13. Only the sign is checked,
    // leaving the form of the digits open.
    gain.GetDisplayForHost(1e12, text, sizeof text); // unlimited and far beyond an int: still a text
    EXPECT_EQ(text[0], '-');
}

} // namespace
