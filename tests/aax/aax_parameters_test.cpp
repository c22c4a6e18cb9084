// The parameters of the built Qim.aaxplugin as an AAX host reads and sets them.
#include "QimAaxModule.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

using namespace qimtest;

TEST(AaxParameters, WhatHostsSee)
{
    struct Expected {
        const char* id;
        const char* name;
        double defaultNormalized;
        const char* defaultText;
        int32_t steps;
        AAX_EParameterType type;
    };
    // Listed in index order, with the bypass at index 0 ahead of the plug-in's own three. Type
    // reports 128 continuous steps although its text takes just the two values 0.00 and 1.00.
    const Expected expected[] = {
        {"Master Bypass", "Master Bypass", 0.0, "off", 2, AAX_eParameterType_Discrete},
        {"1", "Cutoff", 0.4999975, "1000.00Hz", 128, AAX_eParameterType_Continuous},
        {"2", "Resonance", 0.5, "50.00%", 128, AAX_eParameterType_Continuous},
        {"3", "Type", 0.0, "0.00", 128, AAX_eParameterType_Continuous},
    };
    auto instance = StartQimAax();
    ASSERT_NE(instance, nullptr);
    // The loop indexes four rows, so a different count has to end the test here.
    ASSERT_EQ(instance->parameterCount(), 4);
    for (int32_t i = 0; i < 4; ++i) {
        const Expected& e = expected[i];
        SCOPED_TRACE(e.id);
        EXPECT_EQ(instance->parameterID(i), e.id);
        EXPECT_EQ(instance->name(e.id), e.name);
        // Lies outside the normalized range, so a call that succeeds without writing the value is
        // noticed.
        double value = -1;
        ASSERT_EQ(instance->effect()->GetParameterDefaultNormalizedValue(e.id, &value), AAX_SUCCESS);
        // The expected cutoff default is written with seven decimals, so the tolerance is half a
        // unit of the last one.
        EXPECT_NEAR(value, e.defaultNormalized, 5e-8);
        EXPECT_NEAR(instance->normalized(e.id), e.defaultNormalized, 5e-8);
        // The text is made from the value just read, not from the table. The cutoff is sensitive
        // to this: 0.4999975 reads 1000.00Hz while 0.5 reads 1000.02Hz.
        EXPECT_EQ(instance->text(e.id, value), e.defaultText);
        int32_t steps = 0;
        AAX_EParameterType type{};
        bool automatable = false;
        EXPECT_EQ(instance->effect()->GetParameterNumberOfSteps(e.id, &steps), AAX_SUCCESS);
        EXPECT_EQ(instance->effect()->GetParameterType(e.id, &type), AAX_SUCCESS);
        EXPECT_EQ(instance->effect()->GetParameterIsAutomatable(e.id, &automatable), AAX_SUCCESS);
        EXPECT_EQ(steps, e.steps);
        EXPECT_EQ(type, e.type);
        EXPECT_TRUE(automatable);
    }
}

TEST(AaxParameters, TapersBothWays)
{
    auto instance = StartQimAax();
    ASSERT_NE(instance, nullptr);
    struct Case {
        const char* id;
        double normalized;
        const char* text;
    };
    // The cutoff follows 20 + 19980 * x^4.3496. At 0.25 the power is about 0.002406, which gives
    // 48.07 and with the offset 68.07Hz. Type stays at 0.00 up to 0.999 and changes at 1.0.
    const Case toText[] = {
        {"1", 0.0, "20.00Hz"},   {"1", 0.25, "68.07Hz"}, {"1", 0.5, "1000.02Hz"}, {"1", 0.75, "5736.92Hz"},
        {"1", 1.0, "20000.00Hz"}, {"2", 0.123456, "12.35%"}, {"3", 0.5, "0.00"},   {"3", 0.999, "0.00"},
        {"3", 1.0, "1.00"},       {"Master Bypass", 1.0, "on"},
        // Values outside [0, 1] and not-a-number show a value of the range.
        {"1", -0.5, "20.00Hz"},   {"1", 2.0, "20000.00Hz"}, {"1", std::nan(""), "20.00Hz"},
        {"3", -3e9, "0.00"},      {"3", 3e9, "1.00"},       {"3", std::nan(""), "0.00"},
    };
    for (const Case& c : toText)
        EXPECT_EQ(instance->text(c.id, c.normalized), c.text) << c.id << " at " << c.normalized;
    // Here the text is the input and the normalized value the expected result. The unit may be
    // left out, and numbers beyond the range end at its edge: 30000Hz gives 1.0 and 10 gives 0.0.
    const Case fromText[] = {
        {"1", 0.4999975, "1000.00Hz"}, {"1", 0.4999975, "1000"}, {"1", 1.0, "30000Hz"}, {"1", 0.0, "10"},
        {"2", 0.25, "25%"},            {"3", 1.0, "1.00"},        {"Master Bypass", 1.0, "ON"},
        {"3", 1.0, "1e300"},           {"3", 0.0, "-1e300"},      {"3", 1.0, "inf"},
    };
    for (const Case& c : fromText) {
        const auto normalized = instance->fromText(c.id, c.text);
        // Ends the test on an empty result, since the next line dereferences it.
        ASSERT_TRUE(normalized.has_value()) << c.text;
        EXPECT_NEAR(*normalized, c.normalized, 5e-8) << c.id << " from " << c.text;
    }
    // Text that holds no number must give an empty result instead of a default, for the tapered
    // and for the switch-like parameter.
    for (const char* id : {"1", "3"})
        for (const char* text : {"loud", "nan", "-nan"})
            EXPECT_FALSE(instance->fromText(id, text)) << id << " from " << text;
}

TEST(AaxParameters, HostUpdatesReachThePlugInParameterOfTheIdentifier)
{
    auto instance = StartQimAax();
    ASSERT_NE(instance, nullptr);
    EXPECT_EQ(instance->update("1", 0.5), AAX_SUCCESS);
    EXPECT_EQ(instance->update("2", 0.123456), AAX_SUCCESS);
    EXPECT_EQ(instance->update("3", 1.0), AAX_SUCCESS);
    // Read from the saved state, in the order cutoff, resonance, type, so this checks what the
    // plug-in holds and not what the host reads back.
    const std::vector<double> values = ChunkValues(*instance);
    ASSERT_EQ(values.size(), 3u);
    // Exact equality: the plug-in must compute this same expression in double precision. Resonance
    // is compared less strictly because scaling 0.123456 by 100 may round differently from the
    // literal 12.3456.
    EXPECT_EQ(values[0], 20.0 + 19980.0 * std::pow(0.5, 4.3496));
    EXPECT_DOUBLE_EQ(values[1], 12.3456);
    EXPECT_EQ(values[2], 1.0);

    // "Master Bypass" is no plug-in parameter: the values stay.
    EXPECT_EQ(instance->update("Master Bypass", 1.0), AAX_SUCCESS);
    // Compares all three values with the earlier snapshot, while the next line shows that the
    // bypass itself was taken.
    EXPECT_EQ(ChunkValues(*instance), values);
    EXPECT_EQ(instance->normalized("Master Bypass"), 1.0);
}

TEST(AaxParameters, TypeBetweenHalfAndOneIsLowPassWhileTheHostShowsZero)
{
    auto instance = StartQimAax();
    ASSERT_NE(instance, nullptr);
    // One update leaves two readings. The host side drops 0.7 to 0.0, while the state holds 1.0,
    // as rounding to the nearest whole number would give. The displayed text follows the host's
    // side.
    ASSERT_EQ(instance->update("3", 0.7), AAX_SUCCESS);
    EXPECT_EQ(instance->normalized("3"), 0.0);
    EXPECT_EQ(instance->text("3", instance->normalized("3")), "0.00");
    EXPECT_EQ(ChunkValues(*instance).at(2), 1.0);
    // Far above 1 both read the maximum.
    ASSERT_EQ(instance->update("3", 3e9), AAX_SUCCESS);
    EXPECT_EQ(instance->normalized("3"), 1.0);
    EXPECT_EQ(ChunkValues(*instance).at(2), 1.0);
}

TEST(AaxParameters, BadHostCallsAreAnswered)
{
    auto instance = StartQimAax();
    ASSERT_NE(instance, nullptr);
    // The calls go straight to the effect's interface, so bad arguments reach it and the raw
    // result codes can be compared.
    AAX_IEffectParameters& effect = *instance->effect();
    // Identifiers must match exactly: the neighbours of 1 to 3, the empty string and a display
    // name are refused, and so are "01" and "1x", which a lenient number parser would read as 1.
    for (const char* id : {"0", "4", "", "Cutoff", "01", "1x"})
        EXPECT_EQ(effect.UpdateParameterNormalizedValue(id, 0.5), AAX_ERROR_INVALID_PARAMETER_ID) << id;
    EXPECT_EQ(effect.UpdateParameterNormalizedValue(nullptr, 0.5), AAX_ERROR_INVALID_PARAMETER_ID);
    // Not-a-number is answered with success but changes nothing: the cutoff is still its default
    // of 1000 Hz.
    EXPECT_EQ(effect.UpdateParameterNormalizedValue("1", std::nan("")), AAX_SUCCESS);
    EXPECT_EQ(ChunkValues(*instance).at(0), 1000.0);

    char text[8];
    EXPECT_EQ(effect.GetParameterNormalizedValue("1", nullptr), AAX_ERROR_NULL_OBJECT);
    EXPECT_EQ(effect.GetParameterName("1", nullptr, 8), AAX_ERROR_NULL_OBJECT);
    // With four parameters the valid indices are 0 to 3.
    EXPECT_EQ(effect.GetParameterIDFromIndex(9, text, 8), AAX_ERROR_INVALID_PARAMETER_ID);
    // The full text is "20000.00Hz". A capacity of 5 leaves room for four characters and the
    // terminator.
    EXPECT_EQ(effect.GetParameterStringFromValue("1", 1.0, text, 5), AAX_SUCCESS);
    EXPECT_STREQ(text, "2000"); // cut to fit, terminated
    EXPECT_EQ(effect.GetNumberOfParameters(nullptr), AAX_ERROR_NULL_OBJECT);
    EXPECT_EQ(effect.Initialize(nullptr), AAX_ERROR_NULL_OBJECT);
    EXPECT_EQ(effect.GetNumberOfChanges(nullptr), AAX_ERROR_NULL_OBJECT);
}

TEST(AaxParameters, HostValuesFarOutsideTheRangeEndAtItsEdges)
{
    struct Case {
        const char* id;
        double normalized;
        double hostNormalized; // what the host reads back
        double plain;          // what the state holds
    };
    const double inf = INFINITY;
    // 3e9 is included because it is finite yet beyond a 32-bit int, where a plain conversion is
    // undefined; the value has to be limited before any such cast.
    const Case cases[] = {
        {"3", 1e300, 1.0, 1.0}, {"3", -1e300, 0.0, 0.0}, {"3", inf, 1.0, 1.0}, {"3", 3e9, 1.0, 1.0},
        {"1", 1e300, 1.0, 20000.0}, {"1", -inf, 0.0, 20.0}, {"2", inf, 1.0, 100.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.id << " at " << c.normalized);
        // A new instance for each case, so a value left by the previous one can't pass for this
        // one's result.
        auto instance = StartQimAax();
        ASSERT_NE(instance, nullptr);
        ASSERT_EQ(instance->update(c.id, c.normalized), AAX_SUCCESS);
        EXPECT_EQ(instance->normalized(c.id), c.hostNormalized);
        // Turns the identifier into an index into the state: '3' - '1' is 2, the type. This works
        // for the identifiers 1 to 3; a "Master Bypass" row would give 28 and make at() throw.
        EXPECT_EQ(ChunkValues(*instance).at(static_cast<size_t>(c.id[0] - '1')), c.plain);
        // The text for the raw value must equal the text for the edge it ends at.
        EXPECT_EQ(instance->text(c.id, c.normalized), instance->text(c.id, c.hostNormalized));
    }
    // Typed-in numbers beyond any value read as the edge; "nan" names none.
    auto instance = StartQimAax();
    ASSERT_NE(instance, nullptr);
    // Comparing an optional with a number fails when it is empty, so no separate has_value check
    // is needed.
    EXPECT_EQ(instance->fromText("3", "1e300"), 1.0);
    EXPECT_EQ(instance->fromText("3", "-1e300"), 0.0);
    EXPECT_EQ(instance->fromText("1", "inf"), 1.0);
    for (const char* id : {"1", "2", "3"})
        EXPECT_FALSE(instance->fromText(id, "nan")) << id;
}
