// Reference filter for tests and benchmarks: the filter's arithmetic written out plainly, recomputing the
// coefficients on every sample on which a smoother is stepped, and stepping a smoother whenever its value
// differs from its target (which, once a target has changed, is every sample from then on). It shares the real
// filter's guard of lowering the cutoff at a drop of the sample rate, so that the two differ only in when they
// recompute. Self-contained on purpose: it reuses none of the filter's code.
#pragma once

#include "MultiFilterBase.h"

#include <cmath>
#include <cstdint>

namespace literal {

inline double Flush(double v)
{
    if ((v > 0.0 && v < 1.175494351e-38) || (v < 0.0 && v > -1.175494351e-38)) {
        return 0.0;
    }
    return v;
}

// One channel's history: the last two inputs and outputs, x1 and y1 the more recent.
struct History {
    double x1 = 0.0, x2 = 0.0, y1 = 0.0, y2 = 0.0;
};

// One direct form I step of one channel (coefficients already divided by a0); the history moves on by one.
inline double Section(double x, double b0, double b1, double b2, double a1, double a2, History& h)
{
    double y = (((b0 * x + b1 * h.x1) + b2 * h.x2) - a1 * h.y1) - a2 * h.y2;
    y = Flush(y);
    h.x2 = h.x1;
    h.x1 = x;
    h.y2 = h.y1;
    h.y1 = y;
    return y;
}

struct Smoother {
    double sampleRate = 44100.0;
    double time = 500.0;
    double coefficient = 0.0;
    double current = 0.0;
    double decayExponent = -5.0;

    void Update()
    {
        if (time == 0.0) {
            coefficient = 1.0;
            return;
        }
        const double m = (time * static_cast<double>(0.001f)) * sampleRate;
        coefficient = 1.0 - std::exp(decayExponent / m);
    }
    void SetTime(double t)
    {
        time = t;
        Update();
    }
    void SetSampleRate(double fs)
    {
        sampleRate = fs;
        Update();
    }
    void Step(double& v)
    {
        current = (v - current) * coefficient + current;
        current = Flush(current);
        v = current;
    }
};

class LiteralFilter {
public:
    LiteralFilter()
    {
        cutoffSmoother.current = 1000.0;
        qSmoother.current = qTarget;
        cutoffSmoother.SetTime(20.0);
        qSmoother.SetTime(20.0);
    }

    void SetSampleRate(double fs)
    {
        left = History{};
        right = History{};
        sampleRate = fs;
        const double maxCutoff = sampleRate * MultiFilterBase::kMaxCutoffRatio;
        if (cutoffTarget > maxCutoff) {
            cutoffTarget = maxCutoff;
        }
        if (cutoffCurrent > maxCutoff) {
            cutoffCurrent = maxCutoff;
            cutoffSmoother.current = cutoffCurrent;
        }
        CalcCoefficients();
        cutoffSmoother.SetSampleRate(fs);
        qSmoother.SetSampleRate(fs);
    }
    void SetCutoff(double f)
    {
        const double maxCutoff = sampleRate * MultiFilterBase::kMaxCutoffRatio;
        cutoffTarget = f > maxCutoff ? maxCutoff : f;
    }
    void SetQ(double q) { qTarget = q; }
    void SetMode(int32_t m)
    {
        mode = m;
        CalcCoefficients();
    }

    void CalcCoefficients()
    {
        ++calcCount;
        const double w0 = (cutoffCurrent * 6.283185307179586) / sampleRate;
        const double sn = std::sin(w0);
        const double l = static_cast<double>(std::log(2.0f));
        const double x = (l * 0.5) * (1.0 / qCurrent);
        const double sh = std::sinh(x);
        const double q = 1.0 / (sh * 2.0);
        const double alpha = sn / (q * 2.0);
        const double cs = std::cos(w0);
        if (mode == 1) {
            b0 = (1.0 - cs) * 0.5;
            b1 = 1.0 - cs;
        } else {
            b0 = (1.0 + cs) * 0.5;
            b1 = -(1.0 + cs);
        }
        b2 = b0;
        a0 = alpha + 1.0;
        a1 = cs * -2.0;
        a2 = 1.0 - alpha;
        b0 /= a0;
        b1 /= a0;
        b2 /= a0;
        a1 /= a0;
        a2 /= a0;
    }

    void ProcessStereoSample(double& xL, double& xR)
    {
        bool changed = false;
        if (cutoffCurrent != cutoffTarget) {
            cutoffCurrent = cutoffTarget;
            cutoffSmoother.Step(cutoffCurrent);
            changed = true;
        }
        if (qCurrent != qTarget) {
            qCurrent = qTarget;
            qSmoother.Step(qCurrent);
            changed = true;
        }
        if (changed) {
            CalcCoefficients();
        }
        const double yL = Section(xL, b0, b1, b2, a1, a2, left);
        const double yR = Section(xR, b0, b1, b2, a1, a2, right);
        xL = yL;
        xR = yR;
    }

    double sampleRate = 44100.0;
    double cutoffTarget = 1000.0;
    double qTarget = 2.75;
    double cutoffCurrent = 1000.0;
    double qCurrent = 2.75;
    double a0 = 0.0, a1 = 0.0, a2 = 0.0, b0 = 0.0, b1 = 0.0, b2 = 0.0;
    History left;
    History right;
    Smoother cutoffSmoother;
    Smoother qSmoother;
    int32_t mode = 0;
    int64_t calcCount = 0; // CalcCoefficients calls, for comparing the work done
};

} // namespace literal
