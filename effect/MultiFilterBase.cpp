#include "MultiFilterBase.h"

#include <cmath>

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
    mHistory = History{};
    // A rate of 0, below 0 or not a number would leave the cutoff limit and the smoothers broken for good.
    if (std::isfinite(sampleRate) && sampleRate > 0.0) {
        mSampleRate = sampleRate;
    }

    // A cutoff set at a higher rate may lie above this one's limit, where the section is unstable: bring it down.
    // Written so that a cutoff that is not a number is brought down too.
    mCutoffTarget = LimitCutoff(mCutoffTarget);
    const double maxCutoff = MaxCutoff(mSampleRate);
    if (!(mCutoff <= maxCutoff)) {
        mCutoff = maxCutoff;
        mCutoffSmoother.Init(mCutoff);
    }

    UpdateCoefficients();
    mCutoffSmoother.SetSampleRate(mSampleRate);
    mQSmoother.SetSampleRate(mSampleRate);
    // The new smoother coefficients may move a value that had come to rest.
    mCutoffGliding = true;
    mQGliding = true;
}

double MultiFilterBase::LimitCutoff(double frequencyHz) const
{
    const double maxCutoff = MaxCutoff(mSampleRate);
    return frequencyHz <= maxCutoff ? frequencyHz : maxCutoff;
}

void MultiFilterBase::SetCutoff(double frequencyHz)
{
    mCutoffTarget = LimitCutoff(frequencyHz);
    mCutoffGliding = true;
}

void MultiFilterBase::SetQ(double q)
{
    mQTarget = q;
    mQGliding = true;
}

void MultiFilterBase::PlaceSettings(double cutoffHz, double q)
{
    mCutoffTarget = LimitCutoff(cutoffHz);
    mCutoff = mCutoffTarget;
    mCutoffSmoother.Init(mCutoff);
    mQTarget = q;
    mQ = q;
    mQSmoother.Init(mQ);
    mCutoffGliding = false;
    mQGliding = false;
    UpdateCoefficients();
}
