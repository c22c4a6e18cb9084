#pragma once

// How a parameter maps normalised values [0, 1] to its real values and back.
template <typename T> class AAX_ITaperDelegate {
public:
    virtual ~AAX_ITaperDelegate() = default;
    virtual T NormalizedToReal(double normalizedValue) const = 0;
    virtual double RealToNormalized(T realValue) const = 0;
    // The real value limited to the parameter's range.
    virtual T ConstrainRealValue(T realValue) const = 0;
};
