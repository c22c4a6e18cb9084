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
    void CalcCoefficients() override;
    // Filters a block, frame by frame exactly as ProcessStereoSample does, with less work while a value glides.
    // Both inputs of a frame are read before its outputs are written, so an output may be the memory of either
    // input. A count below 1 does nothing.
    void ProcessStereoBlock(const double* inL, const double* inR, double* outL, double* outR, int nFrames);

    int32_t Mode() const { return mMode; }

private:
    // The first stage of a calculation: what the library functions give for one frame's settings. The second
    // stage turns it into coefficients.
    struct Terms {
        double sn, cs;     // sin and cos of w0
        double twoQuality; // the section's quality factor times 2, the divisor of alpha
    };

    // Terms that depend on Q alone, kept from the last calculation: while the cutoff glides and Q rests they
    // would be recomputed from the same input to the same result.
    struct WidthTerms {
        bool valid = false;
        double q = 0.0;
        double twoQuality = 0.0; // the section's quality factor times 2, the divisor of alpha
    };

    // The two stages of a calculation. The library's results are written straight into `t`, where the second
    // stage reads them back one by one (a wider read of values stored apart would wait for the stores).
    void CalcTerms(const Setting& setting, Terms& t);
    Coefficients Finish(const Terms& t) const;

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
inline void MultiFilter::CalcTerms(const Setting& setting, Terms& t)
{
    // Exact identity (bits, telling +0.0 from -0.0): the kept terms of Q are reused only for the very same Q.
    const double q = setting.q;
    if (!mWidth.valid || std::bit_cast<uint64_t>(mWidth.q) != std::bit_cast<uint64_t>(q)) {
        // ln 2 as a float widened to double (0.693147182464599609375), not the double ln 2: the last bits
        // depend on it.
        const double ln2 = static_cast<double>(std::log(2.0f));
        const double x = (ln2 * 0.5) * (1.0 / q);
        const double sh = std::sinh(x);
        const double quality = 1.0 / (sh * 2.0);
        mWidth = {true, q, quality * 2.0};
    }
    t.twoQuality = mWidth.twoQuality;
    const double w0 = (setting.cutoff * 6.283185307179586) / SampleRate();
    SinCos(w0, t.sn, t.cs);
}

inline MultiFilterBase::Coefficients MultiFilter::Finish(const Terms& t) const
{
    const double alpha = t.sn / t.twoQuality;
    const double cs = t.cs;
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
    return {a0, a[0], a[1], b[0], b[1], b[0]};
}

inline void MultiFilter::CalcCoefficients()
{
    Terms t;
    CalcTerms({Cutoff(), Q()}, t);
    SetCoefficients(Finish(t));
}

inline void MultiFilter::ProcessStereoBlock(const double* inL, const double* inR, double* outL, double* outR,
                                            int nFrames)
{
    FilterBlock<Terms>(
        inL, inR, outL, outR, nFrames, [this](const Setting& s, Terms& t) { CalcTerms(s, t); },
        [this](const Terms& t) { return Finish(t); });
}
