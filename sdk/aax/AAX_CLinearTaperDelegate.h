#pragma once

#include <cmath>

#include "AAX_ITaperDelegate.h"

// A straight line from minimum to maximum. RealPrecision > 0 rounds real values to 1 / RealPrecision;
// 0 leaves them as the conversion to T gives them (an integer T truncates toward zero).
template <typename T, int RealPrecision = 0> class AAX_CLinearTaperDelegate final : public AAX_ITaperDelegate<T> {
public:
    AAX_CLinearTaperDelegate(T minValue, T maxValue) : mMin(minValue), mMax(maxValue) { }

    T NormalizedToReal(double normalizedValue) const override
    {
        double real = (static_cast<double>(mMax) - static_cast<double>(mMin)) * normalizedValue
                      + static_cast<double>(mMin);
        if constexpr (RealPrecision > 0)
            real = std::round(real * RealPrecision) / RealPrecision;
        // Limited before the conversion: a host's value far outside 0 ... 1 (or not a number) must not
        // overflow T.
        if (!(real > static_cast<double>(mMin)))
            return mMin;
        if (real > static_cast<double>(mMax))
            return mMax;
        return ConstrainRealValue(static_cast<T>(real));
    }

    double RealToNormalized(T realValue) const override
    {
        const double range = static_cast<double>(mMax) - static_cast<double>(mMin);
        if (!(range > 0.0))
            return 0.0;
        return (static_cast<double>(ConstrainRealValue(realValue)) - static_cast<double>(mMin)) / range;
    }

    T ConstrainRealValue(T realValue) const override
    {
        return realValue < mMin ? mMin : realValue > mMax ? mMax : realValue;
    }

private:
    T mMin;
    T mMax;
};
