// One-pole smoothing of a setting, stepped once per sample.
#pragma once

#include <cmath>

// Magnitudes below this become +0.0 wherever the filter flushes: a hair above the smallest normal float, so
// that no smoothed value or output is ever subnormal and slows the arithmetic down.
inline constexpr double kFlushThreshold = 1.175494351e-38;

// Returns +0.0 for a nonzero magnitude below kFlushThreshold, else the value unchanged (zeros keep their sign,
// NaN passes).
inline double FlushToZero(double value)
{
    if ((value > 0.0 && value < kFlushThreshold) || (value < 0.0 && value > -kFlushThreshold)) {
        return 0.0;
    }
    return value;
}

// Moves a value towards a target by a fixed fraction of the remaining distance per step, so that after the set
// time all but e^-5 (about 0.67 %) of a change is covered.
class ParamSmoother {
public:
    ParamSmoother() = default;

    // Sets the smoothing time; 0 makes every step land on its target.
    void SetTime(double timeMs)
    {
        mTimeMs = timeMs;
        UpdateCoefficient();
    }

    // Sets the rate at which Step is called; the current value stays where it is.
    void SetSampleRate(double sampleRate)
    {
        mSampleRate = sampleRate;
        UpdateCoefficient();
    }

    // Places the smoothed value without a glide.
    void Init(double value) { mCurrent = value; }

    // One step: `value` holds the target on entry and the new smoothed value on return.
    void Step(double& value)
    {
        mCurrent = (value - mCurrent) * mCoefficient + mCurrent;
        mCurrent = FlushToZero(mCurrent);
        value = mCurrent;
    }

    double Current() const { return mCurrent; }
    double Coefficient() const { return mCoefficient; }
    double TimeMs() const { return mTimeMs; }
    double SampleRate() const { return mSampleRate; }

private:
    void UpdateCoefficient()
    {
        if (mTimeMs == 0.0) {
            mCoefficient = 1.0;
            return;
        }
        // The factor is the float 0.001 widened to double, not the double 0.001: the last bits depend on it.
        constexpr float kSecondsPerMs = 0.001f;
        const double steps = (mTimeMs * static_cast<double>(kSecondsPerMs)) * mSampleRate;
        mCoefficient = 1.0 - std::exp(mDecayExponent / steps);
    }

    double mSampleRate = 44100.0;
    double mTimeMs = 500.0;
    double mCoefficient = 0.0;
    double mCurrent = 0.0;
    double mDecayExponent = -5.0;
};
