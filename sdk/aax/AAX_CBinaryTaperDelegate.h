/*
 * Maps a normalised position to one of two states and back, taking a real value other than zero as
 * true.
 */
#pragma once

#include "AAX_ITaperDelegate.h"

// Two real values: false below normalised 0.5, true from 0.5.
template <typename T> class AAX_CBinaryTaperDelegate final : public AAX_ITaperDelegate<T> {
public:
    // A NaN fails the comparison and so gives false.
    T NormalizedToReal(double normalizedValue) const override { return static_cast<T>(normalizedValue >= 0.5); }
    double RealToNormalized(T realValue) const override { return realValue ? 1.0 : 0.0; }
    T ConstrainRealValue(T realValue) const override { return static_cast<T>(realValue != T()); }
};
