// The effect's three parameters and the record rules behind them: definitions, normalised and plain
// mappings, display texts, and the safe forms for values hosts should not send.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <memory>
#include <string>

#include "NumberText.h"
#include "Parameters.h"
#include "Qim.h"

namespace {

// Checks a fresh plug-in instance's parameter records first, then bare records, then the two
// number formatters and the number parser. The fixture tests go through the plug-in to the record,
// feeding normalised values in and comparing the plain values and texts that come out. The record
// tests define their own ParamRecord, which allows steps, ranges and names that the three real
// parameters do not have. Expected values sit in small tables, and most loops add the failing
// row's input to the message.
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// GoogleTest builds a new fixture object for each TEST_F, so every test starts with a new plug-in
// at its default values and may change parameters without restoring them.
class QimParameters : public ::testing::Test {
protected:
    std::unique_ptr<Qim> plug = std::make_unique<Qim>(IPlugInstanceInfo{});
    // The result of GetParam is dereferenced unchecked, so idx must name an existing parameter.
    // The reference points into plug and must not outlive it.
    ParamRecord& Param(int idx) { return *plug->GetParam(idx); }

    // Formats the normalised value passed in, not the stored one, so a test can ask for a text
    // without first setting the parameter.
    std::string Text(int idx, double normalized)
    {
        char text[64];
        Param(idx).GetDisplayForHost(normalized, text, sizeof text);
        return text;
    }
};

TEST_F(QimParameters, Definitions)
{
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
    // ASSERT rather than EXPECT: with a different count the test stops here, before the loop looks
    // up records by index.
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
        // For the cutoff, 1000 Hz lies 980/19980 = 0.049049 of the way up the range, and that
        // raised to 1/4.3496 gives 0.4999975. The table holds seven decimals, hence the tolerance.
        EXPECT_NEAR(p.GetDefaultNormalized(), c.defaultNormalized, 5e-8);
        EXPECT_TRUE(p.GetCanAutomate());
        EXPECT_FALSE(p.GetNegateDisplay());
        EXPECT_EQ(p.NDisplayTexts(), 0);
    }
}

TEST_F(QimParameters, CutoffMapping)
{
    // Each frequency is 20 + 19980 * normalized^4.3496. For 0.5 the power is about 0.04905, which
    // adds 980.02 to the minimum and gives 1000.02.
    const struct {
        double normalized;
        double hz;
    } cases[] = {{0.0, 20.0}, {0.25, 68.07}, {0.5, 1000.02}, {0.75, 5736.92}, {1.0, 20000.0}};
    for (const auto& c : cases) {
        Param(kCutoff).SetNormalized(c.normalized);
        EXPECT_NEAR(Param(kCutoff).Value(), c.hz, 0.005) << c.normalized;
    }
    // Continuous parameters keep every digit: 0.5 is not quantised to the 0.01 step.
    Param(kCutoff).SetNormalized(0.5);
    EXPECT_NE(Param(kCutoff).Value(), std::round(Param(kCutoff).Value() * 100.0) / 100.0);

    EXPECT_NEAR(Param(kCutoff).GetNormalized(1000.0), 0.4999975, 5e-8);
    // Plain values outside 20 to 20000 are limited to the ends. Without that, 10 Hz would put a
    // negative base under a fractional power and give not-a-number.
    EXPECT_EQ(Param(kCutoff).GetNormalized(10.0), 0.0);
    EXPECT_EQ(Param(kCutoff).GetNormalized(30000.0), 1.0);
}

TEST_F(QimParameters, DisplayTexts)
{
    EXPECT_EQ(Text(kCutoff, Param(kCutoff).GetDefaultNormalized()), "1000.00");
    // The stored value is still the default 1000 here, so 1000.02 shows that the text comes from
    // the argument.
    EXPECT_EQ(Text(kCutoff, 0.5), "1000.02");
    Param(kResonance).SetNormalized(0.123456);
    EXPECT_NEAR(Param(kResonance).Value(), 12.3456, 1e-12);
    // The stored value keeps 12.3456; only the text is rounded to the two decimals that the 0.01
    // step implies.
    EXPECT_EQ(Text(kResonance, 0.123456), "12.35");
    EXPECT_EQ(Text(kType, 0.0), "0");
    EXPECT_EQ(Text(kType, 1.0), "1");
}

TEST_F(QimParameters, TypeRoundsToTheNearestStep)
{
    // With a range of 0 to 1 and a step of 1, the switch happens at exactly 0.5, which rounds up.
    // 7.0 is limited to the maximum.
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
    for (const auto& c : cases) {
        Param(c.idx).SetNormalized(c.normalized);
        EXPECT_EQ(Param(c.idx).Value(), c.value) << c.idx << " " << c.normalized;
    }
    // A mid-range value is set first, because the loop left the cutoff at its minimum, where an
    // ignored not-a-number would look the same as one turned into 20.
    Param(kCutoff).SetNormalized(0.5);
    const double before = Param(kCutoff).Value();
    Param(kCutoff).SetNormalized(kNaN);
    EXPECT_EQ(Param(kCutoff).Value(), before);

    // The plain mapping and the texts follow the same rule below 0; above 1 they stay unlimited.
    EXPECT_EQ(Param(kCutoff).GetNonNormalized(-0.5), 20.0);
    EXPECT_EQ(Text(kCutoff, -0.25), "20.00");
    EXPECT_EQ(Text(kResonance, -1.0), "0.00");
    EXPECT_EQ(Text(kType, -0.75), "0");
    EXPECT_EQ(Text(kCutoff, -std::numeric_limits<double>::infinity()), "20.00");
    // The display path does not limit the top end: 1.5 * 100 gives 150.00, although SetNormalized
    // would stop at 100.
    EXPECT_EQ(Text(kResonance, 1.5), "150.00");
}

TEST_F(QimParameters, TextToNormalised)
{
    EXPECT_NEAR(Param(kCutoff).GetNormalizedFromText("1000.00 Hz"), 0.4999975, 5e-8);
    EXPECT_EQ(Param(kCutoff).GetNormalizedFromText("50000"), 1.0);
    EXPECT_EQ(Param(kResonance).GetNormalizedFromText("abc"), 0.0);
    EXPECT_EQ(Param(kResonance).GetNormalizedFromText(nullptr), 0.0);
    // The parser itself returns not-a-number for this text, as the last test shows, so the record
    // has to turn it into 0 before a host sees it.
    EXPECT_EQ(Param(kResonance).GetNormalizedFromText("nan"), 0.0);
    EXPECT_EQ(Param(kResonance).GetNormalizedFromText(" +12.5abc"), Param(kResonance).GetNormalized(12.5));
    // Only a point separates decimals; reading stops at the comma and leaves 12, whatever the
    // locale.
    EXPECT_EQ(Param(kResonance).GetNormalizedFromText("12,5"), Param(kResonance).GetNormalized(12.0));
}

// ---- Record rules beyond the three definitions ---------------------------------------------------------

TEST(ParamRecordRules, DisplayPrecisionFollowsTheStep)
{
    // The precision is the number of decimals needed to write the step, limited to 6, so 1e-9
    // gives 6 and not 9.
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
    p.InitInt("q", 1, 0, 3); // the kind sticks once set
    EXPECT_EQ(p.Type(), ParamRecord::kTypeDouble);

    const std::string longText(100, 'x');
    ParamRecord named;
    named.InitDouble(longText.c_str(), 0, 0, 1, 0.1, longText.c_str(), longText.c_str());
    // One character of kMaxTextLen is kept for the terminator, so 100 characters are cut to
    // kMaxTextLen - 1.
    const std::string truncated(ParamRecord::kMaxTextLen - 1, 'x');
    EXPECT_EQ(named.GetNameForHost(), truncated);
    EXPECT_EQ(named.GetLabelForHost(), truncated);
    EXPECT_EQ(named.GetParamGroupForHost(), truncated);
    // Defining the record again with a null name replaces the long one with an empty string.
    named.InitDouble(nullptr, 0, 0, 1, 0.1, nullptr, nullptr);
    EXPECT_STREQ(named.GetNameForHost(), "");
}

TEST(ParamRecordRules, DisplayTextsAndNegation)
{
    ParamRecord p;
    p.InitInt("mode", 0, 0, 2);
    p.SetDisplayText(1, std::string(60, 'b').c_str());
    char text[64];
    // 0.5 on the range 0 to 2 is the value 1, which has a display text. The value 2 below has none
    // and falls back to its number.
    p.GetDisplayForHost(0.5, text, sizeof text);
    EXPECT_EQ(std::string(text), std::string(ParamRecord::kMaxTextLen - 1, 'b'));
    p.GetDisplayForHost(1.0, text, sizeof text);
    EXPECT_STREQ(text, "2");
    // A size of 1 leaves room only for the terminator, so the text must come out empty and not
    // keep the earlier "2".
    p.GetDisplayForHost(1.0, text, 1);
    EXPECT_STREQ(text, "");

    ParamRecord gain;
    gain.InitDouble("gain", 0, 0, 10, 0.1);
    gain.SetNegateDisplay(true);
    gain.GetDisplayForHost(0.25, text, sizeof text);
    EXPECT_STREQ(text, "-2.5");
    gain.GetDisplayForHost(1e12, text, sizeof text); // unlimited and far beyond an int: still a text
    EXPECT_EQ(text[0], '-');
}

// ---- Number texts: the C locale's forms, whatever locale the host runs in ---------------------------------

TEST(NumberText, FixedAndIntegerTexts)
{
    const struct {
        double value;
        int decimals;
        size_t size;
        const char* text;
    } fixed[] = {
        {1000.0, 2, 64, "1000.00"},
        {0.125, 2, 64, "0.12"}, // an exact half rounds to even
        {0.375, 2, 64, "0.38"},
        {2.675, 2, 64, "2.67"}, // 2.67499999...
        {-0.001, 2, 64, "-0.00"},
        {1e12, 0, 64, "1000000000000"},
        {0.1, 20, 64, "0.10000000000000000555"},
        {1e300, 6, 8, "1000000"}, // truncated to the field
        {1.5, 1, 1, ""},
        {std::numeric_limits<double>::infinity(), 2, 64, "inf"},
        {-std::numeric_limits<double>::infinity(), 0, 64, "-inf"},
        {kNaN, 2, 64, "nan"},
    };
    for (const auto& c : fixed) {
        // Filled beforehand so that a call that writes nothing fails the comparison, even in the
        // row that expects an empty text.
        char text[64] = "unchanged";
        FormatFixed(c.value, c.decimals, text, c.size);
        EXPECT_STREQ(text, c.text) << c.value;
    }
    char text[400];
    FormatFixed(-std::numeric_limits<double>::max(), 1, text, sizeof text);
    EXPECT_EQ(std::strlen(text), 312u); // sign, 309 digits, point, decimal
    EXPECT_EQ(std::string(text).substr(0, 20), "-1797693134862315708");
    // Index 0 is the sign and 1 to 309 are the digits, so the tail from 309 is the last digit, the
    // point and one decimal.
    EXPECT_EQ(std::string(text).substr(309), "8.0");

    // The smallest int has no positive counterpart in int, so negating it before printing would
    // overflow. Size 4 holds three digits and the terminator.
    const struct {
        int value;
        size_t size;
        const char* text;
    } ints[] = {{0, 16, "0"}, {-3, 16, "-3"}, {std::numeric_limits<int>::min(), 16, "-2147483648"},
                {2147483647, 4, "214"}};
    for (const auto& c : ints) {
        FormatInt(c.value, text, c.size);
        EXPECT_STREQ(text, c.text) << c.value;
    }
}

TEST(NumberText, LeadingNumberReadsAsStrtodDoes)
{
    constexpr double kInf = std::numeric_limits<double>::infinity();
    // These strings must stay alive as long as the table, which keeps only their c_str pointers.
    // They are 1e-401 and 1e400 written without an exponent, so the digits alone carry them past
    // the range of a double.
    const std::string tiny = "0." + std::string(400, '0') + "1";
    const std::string huge = "1" + std::string(400, '0');
    // A prefix that does not complete is dropped, not rejected: "1e" reads as 1 and "0xg" as the 0
    // before the x. Range is judged on the whole number, so "0.001e400" is 1e397 and still
    // infinite, while 1e-310 survives as a subnormal. The last exponent has too many digits for a
    // 64-bit integer, so it must not wrap while being read.
    const struct {
        const char* text;
        double value;
    } cases[] = {
        {" +12.5abc", 12.5},  {"\t\n\v\f\r -3e2x", -300}, {"1000.00 Hz", 1000}, {"12,5", 12},
        {".5", 0.5},          {"5.", 5},                   {"1e+3", 1000},       {"1e", 1},
        {"1E-2", 0.01},       {"0x1.8p1", 3},              {"0X10", 16},         {"-0x.8", -0.5},
        {"0xg", 0},           {"0x-1", 0},                 {"0xinf", 0},         {"+-5", 0},
        {"--5", 0},           {"++5", 0},                  {"+ 5", 0},           {"abc", 0},
        {"", 0},              {"1e400", kInf},             {"-1e400", -kInf},    {"1e-400", 0},
        {"1e-310", 1e-310},   {tiny.c_str(), 0},           {huge.c_str(), kInf}, {"0.001e400", kInf},
        {"1000e-400", 0},     {"0x1p2000", kInf},          {"0x1p-1100", 0},     {"1e99999999999999999999", kInf},
        {"INF", kInf},        {"-Infinity", -kInf},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ParseLeadingNumber(c.text), c.value) << c.text;
    // Not-a-number never compares equal, even to itself, so these texts cannot be rows in the
    // table.
    EXPECT_TRUE(std::isnan(ParseLeadingNumber("nan")));
    EXPECT_TRUE(std::isnan(ParseLeadingNumber(" -nan(1)")));
    EXPECT_EQ(ParseLeadingNumber(nullptr), 0.0);
}

} // namespace
