/*
 * Defines a parameter and converts between its plain value, its normalised value and text.
 * SetNormalized, the host display and typed-in text all go through GetNormalized or
 * GetNonNormalized, which are inverses within the range and must be changed together.
 */
#include "ParamRecord.h"

#include <algorithm>
#include <cmath>

#include "BoundedCopy.h"
#include "NumberText.h"

namespace {

// Decimals needed to show a step: 0.01 gives 2, 1 gives 0, at most 6.
int PrecisionOfStep(double step)
{
    int count = 0;
    double x = step;
    // 0.25 goes to 2.5 and then 25, giving 2; a step like 1/3 stays fractional and stops at 6.
    while (std::floor(x) != x && count < 6) {
        ++count;
        x *= 10.0;
    }
    return count;
}

// Whether v truncates to a value an int can hold.
bool FitsInt(double v)
{
    // The bounds are exclusive because the cast drops the fraction: 2147483647.9 still fits. NaN
    // fails the test.
    return v > -2147483649.0 && v < 2147483648.0;
}

} // namespace

void ParamRecord::InitDouble(const char* name, double defaultVal, double minVal, double maxVal, double step,
                             const char* label, const char* group, double shape)
{
    // InitInt has already set its type when it calls this, so that type stays.
    if (mType == kTypeNone)
        mType = kTypeDouble;
    BoundedCopy(mName, name);
    BoundedCopy(mLabel, label);
    BoundedCopy(mParamGroup, group);
    mMin = minVal;
    mValue.Store(defaultVal);
    mDefault = defaultVal;
    mMax = std::max(maxVal, minVal + step);
    mStep = step;
    mDisplayPrecision = PrecisionOfStep(step);
    SetShape(shape);
}

void ParamRecord::InitInt(const char* name, int defaultVal, int minVal, int maxVal, const char* label,
                          const char* group)
{
    if (mType == kTypeNone)
        mType = kTypeInt;
    InitDouble(name, defaultVal, minVal, maxVal, 1.0, label, group, 1.0);
}

void ParamRecord::SetShape(double shape)
{
    // GetNormalized divides by mShape, so 0 must not get in.
    if (shape != 0.0)
        mShape = shape;
}

void ParamRecord::SetDisplayText(int value, const char* text)
{
    DisplayText entry{value, {}};
    BoundedCopy(entry.text, text);
    mDisplayTexts.push_back(entry);
}

void ParamRecord::SetNormalized(double normalized)
{
    if (std::isnan(normalized))
        return;
    double v = GetNonNormalized(normalized);
    if (mType != kTypeDouble)
        v = std::floor(v / mStep + 0.5) * mStep;
    // GetNonNormalized does not limit: with a range of 0 to 10 and shape 1, 1.2 gives 12 and is
    // stored as 10.
    mValue.Store(std::min(v, mMax));
}

double ParamRecord::GetNormalized(double value) const
{
    const double range = mMax - mMin;
    if (!(range > 0.0))
        return 0.0;
    const double v = std::max(mMin, std::min(value, mMax));
    // From 0 to 100 with shape 2, 25 gives 0.5, and GetNonNormalized turns 0.5 back into 25.
    return std::pow((v - mMin) / range, 1.0 / mShape);
}

double ParamRecord::GetNonNormalized(double normalized) const
{
    // pow of a negative base with a fractional shape is not a number: anything below 0 counts as 0.
    const double n = normalized < 0.0 ? 0.0 : normalized;
    return mMin + (mMax - mMin) * std::pow(n, mShape);
}

double ParamRecord::GetNormalizedFromText(const char* text) const
{
    return GetNormalized(ParseLeadingNumber(text));
}

void ParamRecord::GetDisplayForHost(double normalized, char* text, int size) const
{
    if (text == nullptr || size < 1)
        return;
    const auto bound = static_cast<size_t>(size);
    double v = GetNonNormalized(normalized);
    // Display texts are looked up by the truncated value before any negation, so 2.7 finds the
    // text for 2.
    if (FitsInt(v)) {
        if (const char* displayText = GetDisplayText(static_cast<int>(v))) {
            BoundedCopy(text, bound, displayText);
            return;
        }
    }
    if (mNegateDisplay)
        v = -v;
    // Without decimals the fraction is dropped, not rounded: 2.7 shows as 2.
    if (mDisplayPrecision > 0)
        FormatFixed(v, mDisplayPrecision, text, bound);
    else if (FitsInt(v))
        FormatInt(static_cast<int>(v), text, bound);
    else
        FormatFixed(std::trunc(v), 0, text, bound);
}

const char* ParamRecord::GetDisplayText(int value) const
{
    // The first entry for a value wins; adding another for it later changes nothing.
    for (const DisplayText& entry : mDisplayTexts)
        if (entry.value == value)
            return entry.text;
    return nullptr;
}
