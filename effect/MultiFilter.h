// The high-pass / low-pass response of the stereo biquad.
#pragma once

#include "FilterMode.h"
#include "MultiFilterBase.h"

#include <bit>
#include <cmath>
#include <math.h>
#include <cstdint>

// Resonant second-order high-pass or low-pass; starts as high-pass and computes nothing until first asked.
class MultiFilter final : public MultiFilterBase {
public:
    MultiFilter();

    // Switches the response at once, from the current (not the target) cutoff and Q.
    void SetMode(int32_t mode);
    // Computes the section's coefficients for the mode from the sample rate and the smoothed cutoff and Q.
    // Inline, so that the per-sample step of a glide compiles into one piece.
    void CalcCoefficients() override;

    int32_t Mode() const { return mMode; }

private:
    // Terms that depend on Q alone, kept from the last calculation: while the cutoff glides and Q rests they
    // would be recomputed from the same input to the same result.
    struct WidthTerms {
        bool valid = false;
        double q = 0.0;
        double twoQuality = 0.0; // the section's quality factor times 2, the divisor of alpha
    };

    int32_t mMode = kHighPass;
    WidthTerms mWidth;
};

// Sets sn and cs to sin(x) and cos(x). Where the C library's sincos gives exactly what its sin and cos give (glibc,
// mingw-w64; the tests check it on both), one call shares the argument reduction; elsewhere both are called.
inline void SinCos(double x, double& sn, double& cs)
{
#if defined(__GLIBC__) || defined(__MINGW32__)
    ::sincos(x, &sn, &cs);
#else
    sn = std::sin(x);
    cs = std::cos(x);
#endif
}

// Every product, quotient and sum is kept in this grouping: simpler equivalent forms (alpha as sn * sh, x as
// l / (2 * Q)) differ in the last bits.
inline void MultiFilter::CalcCoefficients()
{
    // The terms of Q first: while Q glides too, their longer chain (a quotient, sinh, a quotient) then starts
    // ahead of the sine's instead of after it.
    const double q = Q();
    double twoQuality = mWidth.twoQuality;
    // Exact identity (bits, telling +0.0 from -0.0): the kept terms are reused only for the very same Q.
    if (!mWidth.valid || std::bit_cast<uint64_t>(mWidth.q) != std::bit_cast<uint64_t>(q)) {
        // ln 2 as a float widened to double (0.693147182464599609375), not the double ln 2: the last bits
        // depend on it.
        const double ln2 = static_cast<double>(std::log(2.0f));
        const double x = (ln2 * 0.5) * (1.0 / q);
        const double sh = std::sinh(x);
        const double quality = 1.0 / (sh * 2.0);
        twoQuality = quality * 2.0;
        mWidth = {true, q, twoQuality};
    }
    const double w0 = (Cutoff() * 6.283185307179586) / SampleRate();
    double sn = 0.0;
    double cs = 0.0;
    SinCos(w0, sn, cs);
    const double alpha = sn / twoQuality;

    double b0 = 0.0;
    double b1 = 0.0;
    if (mMode == kLowPass) {
        b0 = (1.0 - cs) * 0.5;
        b1 = 1.0 - cs;
    } else {
        b0 = (1.0 + cs) * 0.5;
        b1 = -(1.0 + cs);
    }
    const double a0 = alpha + 1.0;
    const double a1 = cs * -2.0;
    const double a2 = 1.0 - alpha;

    // The quotients in pairs of lanes: the same correctly rounded divisions in half the instructions. b2 is b0,
    // so its quotient is b0's.
    using Pair = double __attribute__((vector_size(16)));
    const Pair a = Pair{a1, a2} / a0;
    const Pair b = Pair{b0, b1} / a0;
    SetCoefficients(a0, a[0], a[1], b[0], b[1], b[0]);
}
