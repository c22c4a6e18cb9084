#pragma once

#include <cmath>

#include "AAX_ITaperDelegate.h"

// The framework's parameter shape as an AAX taper: real = min + (max - min) * x ^ shape, so that AAX hosts
// and the framework map normalised values alike.
template <typename T> class AAX_CIPlugTaperDelegate final : public AAX_ITaperDelegate<T> {
public:
    AAX_CIPlugTaperDelegate(T minValue, T maxValue, T shape) : mMin(minValue), mMax(maxValue), mShape(shape) { }

    T NormalizedToReal(double normalizedValue) const override
    {
        // A negative base with a fractional shape is not a number: below 0, and not-a-number, count as 0.
        const double x = !(normalizedValue >= 0.0) ? 0.0 : normalizedValue;
        return ConstrainRealValue(static_cast<T>(mMin + (mMax - mMin) * std::pow(x, mShape)));
    }

    double RealToNormalized(T realValue) const override
    {
        const double range = mMax - mMin;
        if (!(range > 0.0))
            return 0.0;
        return std::pow((ConstrainRealValue(realValue) - mMin) / range, 1.0 / mShape);
    }

    T ConstrainRealValue(T realValue) const override
    {
        return !(realValue >= mMin) ? mMin : realValue > mMax ? mMax : realValue;
    }

private:
    T mMin;
    T mMax;
    T mShape;
};
