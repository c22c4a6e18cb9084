#include "MultiFilterBase.h"

namespace {
// Both settings glide over this time.
constexpr double kSmoothingTimeMs = 20.0;
} // namespace

MultiFilterBase::MultiFilterBase()
{
    mCutoffSmoother.Init(mCutoff);
    mQSmoother.Init(mQTarget);
    mCutoffSmoother.SetTime(kSmoothingTimeMs);
    mQSmoother.SetTime(kSmoothingTimeMs);
}

MultiFilterBase::~MultiFilterBase() = default;

void MultiFilterBase::SetSampleRate(double sampleRate)
{
    mLeft = History{};
    mRight = History{};
    mSampleRate = sampleRate;

    // A cutoff set at a higher rate may lie above half this one, where the section is unstable: bring it down.
    const double nyquist = mSampleRate * 0.5;
    if (mCutoffTarget > nyquist) {
        mCutoffTarget = nyquist;
    }
    if (mCutoff > nyquist) {
        mCutoff = nyquist;
        mCutoffSmoother.Init(mCutoff);
    }

    UpdateCoefficients();
    mCutoffSmoother.SetSampleRate(sampleRate);
    mQSmoother.SetSampleRate(sampleRate);
    // The new smoother coefficients may move a value that had come to rest.
    mCutoffGliding = true;
    mQGliding = true;
}

void MultiFilterBase::SetCutoff(double frequencyHz)
{
    const double nyquist = mSampleRate * 0.5;
    mCutoffTarget = frequencyHz > nyquist ? nyquist : frequencyHz;
    mCutoffGliding = true;
}

void MultiFilterBase::SetQ(double q)
{
    mQTarget = q;
    mQGliding = true;
}
