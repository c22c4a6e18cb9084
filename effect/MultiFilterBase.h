// Stereo biquad section with smoothed cutoff and Q; the response comes from a derived class.
#pragma once

#include "ParamSmoother.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>

// Two direct form I biquads (left, right) sharing one set of coefficients. Cutoff and Q glide to newly set
// targets through one-pole smoothers, one step per sample; the derived class turns the smoothed values into
// coefficients. Not thread-safe: the owner serialises every call.
class MultiFilterBase {
public:
    // The highest cutoff, as a fraction of the sample rate. At exactly half the rate sin(w0) rounds to almost
    // nothing, the poles land on the unit circle at z = -1 and the recursion grows without bound; this margin
    // keeps them well inside it at every Q.
    static constexpr double kMaxCutoffRatio = 0.49;
    static double MaxCutoff(double sampleRate) { return sampleRate * kMaxCutoffRatio; }

    MultiFilterBase();
    ~MultiFilterBase();

    // Clears both channels' history and recomputes for the new rate; a glide goes on from where it stands. A
    // rate that is not a finite number above 0 keeps the previous one (the history is still cleared).
    void SetSampleRate(double sampleRate);
    // Sets where the cutoff glides to, limited to MaxCutoff of the sample rate (also for not-a-number).
    void SetCutoff(double frequencyHz);
    // Sets where Q glides to.
    void SetQ(double q);
    // Filters one frame in place: steps the smoothers, recomputes when a value moved, runs both channels. A
    // channel whose output is not finite (a NaN or infinite input) outputs 0 and starts again from rest.
    void ProcessStereoSample(double& left, double& right);
    // Recomputes the coefficients from the sample rate and the current (smoothed) cutoff and Q.
    virtual void CalcCoefficients() = 0;
    // True when frames of +0.0 on both channels would change nothing and give +0.0 out: the history of both
    // channels is +0.0, neither setting glides and the section answers silence with silence. Such frames may
    // then be skipped.
    bool IsAtRest() const;
    // Puts the cutoff (limited as SetCutoff limits it) and Q in place at once, without a glide, and
    // recomputes: for looking at the section at a setting. A running filter would jump.
    void PlaceSettings(double cutoffHz, double q);

    double SampleRate() const { return mSampleRate; }
    double CutoffTarget() const { return mCutoffTarget; }
    double QTarget() const { return mQTarget; }
    double Cutoff() const { return mCutoff; }
    double Q() const { return mQ; }
    double A0() const { return mA0; }
    double A1() const { return mA1; }
    double A2() const { return mA2; }
    double B0() const { return mB0; }
    double B1() const { return mB1; }
    double B2() const { return mB2; }
    const ParamSmoother& CutoffSmoother() const { return mCutoffSmoother; }
    const ParamSmoother& QSmoother() const { return mQSmoother; }

protected:
    // The smoothed settings of one frame, from which its coefficients are computed.
    struct Setting {
        double cutoff, q;
    };

    // A calculation's result: b0, b1, b2, a1, a2 already divided by a0; a0 the undivided 1 + alpha.
    struct Coefficients {
        double a0, a1, a2, b0, b1, b2;
    };

    // The block entry of a derived class: filters a block, frame by frame exactly as ProcessStereoSample does,
    // with the history held in locals and, once nothing glides, the coefficients too. A glide's calculation
    // comes in two stages, which together must give what CalcCoefficients gives: `first(setting, terms)` fills
    // the Terms of a frame's settings, `second(terms)` returns its coefficients.
    template <typename Terms, typename First, typename Second>
    void FilterBlock(const double* inL, const double* inR, double* outL, double* outR, int nFrames, First&& first,
                     Second&& second);
    // Runs CalcCoefficients and notes that the coefficients now match the current settings.
    void UpdateCoefficients();
    void SetCoefficients(const Coefficients& c)
    {
        mA0 = c.a0;
        mA1 = c.a1;
        mA2 = c.a2;
        mB0 = c.b0;
        mB1 = c.b1;
        mB2 = c.b2;
    }

private:
    // Both channels' history, left at index 0: the last two inputs and outputs, x1 and y1 the more recent. Kept
    // side by side, so that the two channels' steps run as one pair of lanes.
    struct History {
        double x1[2] = {0.0, 0.0};
        double x2[2] = {0.0, 0.0};
        double y1[2] = {0.0, 0.0};
        double y2[2] = {0.0, 0.0};
    };

    // What one sample did to a setting: not stepped, stepped without moving, or moved.
    enum class Glide { kResting, kStill, kMoved };

    // What the smoother steps move, apart from the members so that a run of steps can hold it in locals: on the
    // members every step would wait for the stores of the one before.
    struct Glides {
        double cutoff, q; // the current (smoothed) values
        ParamSmoother cutoffSmoother, qSmoother;
        bool cutoffGliding, qGliding;

        bool Any() const { return cutoffGliding || qGliding; }
    };

    bool Gliding() const { return mCutoffGliding || mQGliding; }
    Coefficients CurrentCoefficients() const { return {mA0, mA1, mA2, mB0, mB1, mB2}; }
    Glides SavedGlides() const
    {
        return {mCutoff, mQ, mCutoffSmoother, mQSmoother, mCutoffGliding, mQGliding};
    }
    void RestoreGlides(const Glides& g);
    // One sample's smoother steps on `g`; true when the coefficients must be computed for it. False only once
    // both settings rest, which keeps the coefficients as they are.
    bool StepGlides(Glides& g) const;
    static Glide StepSetting(double& current, double target, ParamSmoother& smoother, bool& gliding);
    static bool IsPlain(double y);
    static void Shift(History& h, double x, double y, int channel);
    static void Settle(History& h, double x, double& y, int channel);
    // Runs both channels of one frame over `h`: x holds the inputs, y receives the outputs.
    static void RunFrame(const Coefficients& s, History& h, const double (&x)[2], double (&y)[2]);
    // A cutoff limited to MaxCutoff of the current rate; not-a-number gives the limit.
    double LimitCutoff(double frequencyHz) const;

    double mSampleRate = 44100.0;
    double mCutoffTarget = 1000.0;
    double mQTarget = 2.75;
    double mCutoff = 1000.0;
    double mQ = 2.75;
    double mA0 = 0.0;
    double mA1 = 0.0;
    double mA2 = 0.0;
    double mB0 = 0.0;
    double mB1 = 0.0;
    double mB2 = 0.0;
    History mHistory;
    ParamSmoother mCutoffSmoother;
    ParamSmoother mQSmoother;

    // A smoother whose step leaves its value in place would do so on every later step, so it is not stepped
    // again until its target or its coefficient changes. The output is the same as stepping it every sample.
    bool mCutoffGliding = false;
    bool mQGliding = false;
    // False until the first calculation: a step that moves nothing must still compute the coefficients once.
    bool mCoefficientsComputed = false;
};

// Steps one setting towards its target unless it rests; a step that moves nothing puts it to rest.
inline MultiFilterBase::Glide MultiFilterBase::StepSetting(double& current, double target, ParamSmoother& smoother,
                                                           bool& gliding)
{
    if (current == target) {
        gliding = false;
        return Glide::kResting;
    }
    const double before = current;
    current = target;
    smoother.Step(current);
    // Bit comparison: +0.0 and -0.0 (or two NaNs) would give different coefficients.
    if (std::bit_cast<uint64_t>(current) == std::bit_cast<uint64_t>(before)) {
        gliding = false;
        return Glide::kStill;
    }
    return Glide::kMoved;
}

// True for a finite output at or above the flush threshold in magnitude, which needs neither guard nor flush.
inline bool MultiFilterBase::IsPlain(double y)
{
    const double magnitude = std::fabs(y);
    return magnitude >= kFlushThreshold && magnitude <= std::numeric_limits<double>::max();
}

// Moves one channel's history on by a frame: x and y become the most recent input and output.
inline void MultiFilterBase::Shift(History& h, double x, double y, int channel)
{
    h.x2[channel] = h.x1[channel];
    h.x1[channel] = x;
    h.y2[channel] = h.y1[channel];
    h.y1[channel] = y;
}

// The rare output of one channel: a non-finite one clears the channel's history and becomes 0, a tiny one is
// flushed; either way the channel's history moves on.
inline void MultiFilterBase::Settle(History& h, double x, double& y, int channel)
{
    // Kept in the history, one bad sample would make every later output of the channel not a number.
    if (!std::isfinite(y)) {
        h.x1[channel] = h.x2[channel] = h.y1[channel] = h.y2[channel] = 0.0;
        y = 0.0;
        return;
    }
    y = FlushToZero(y);
    Shift(h, x, y, channel);
}

inline void MultiFilterBase::RunFrame(const Coefficients& s, History& h, const double (&x)[2], double (&y)[2])
{
    // Both channels with the same operations in the same order, which the compiler runs as pairs of lanes; a
    // frame whose outputs need neither the guard nor the flush skips the per-channel checks.
    for (int c = 0; c < 2; ++c) {
        y[c] = (((s.b0 * x[c] + s.b1 * h.x1[c]) + s.b2 * h.x2[c]) - s.a1 * h.y1[c]) - s.a2 * h.y2[c];
    }
    if (IsPlain(y[0]) && IsPlain(y[1])) [[likely]] {
        for (int c = 0; c < 2; ++c) {
            Shift(h, x[c], y[c], c);
        }
    } else {
        Settle(h, x[0], y[0], 0);
        Settle(h, x[1], y[1], 1);
    }
}

inline void MultiFilterBase::RestoreGlides(const Glides& g)
{
    mCutoff = g.cutoff;
    mQ = g.q;
    mCutoffSmoother = g.cutoffSmoother;
    mQSmoother = g.qSmoother;
    mCutoffGliding = g.cutoffGliding;
    mQGliding = g.qGliding;
}

inline bool MultiFilterBase::StepGlides(Glides& g) const
{
    const Glide cutoff = g.cutoffGliding ? StepSetting(g.cutoff, mCutoffTarget, g.cutoffSmoother, g.cutoffGliding)
                                         : Glide::kResting;
    const Glide q = g.qGliding ? StepSetting(g.q, mQTarget, g.qSmoother, g.qGliding) : Glide::kResting;
    const bool moved = cutoff == Glide::kMoved || q == Glide::kMoved;
    const bool stepped = cutoff != Glide::kResting || q != Glide::kResting;
    return moved || (stepped && !mCoefficientsComputed);
}

inline void MultiFilterBase::ProcessStereoSample(double& left, double& right)
{
    if (Gliding()) {
        Glides g = SavedGlides();
        const bool calculate = StepGlides(g);
        RestoreGlides(g);
        if (calculate) {
            UpdateCoefficients();
        }
    }
    const double x[2] = {left, right};
    double y[2];
    RunFrame(CurrentCoefficients(), mHistory, x, y);
    left = y[0];
    right = y[1];
}

template <typename Terms, typename First, typename Second>
inline void MultiFilterBase::FilterBlock(const double* inL, const double* inR, double* outL, double* outR,
                                         int nFrames, First&& first, Second&& second)
{
    // A local copy that nothing else can reach stays in registers; the members are written back once.
    History h = mHistory;
    const auto filter = [&](const Coefficients& c, int frame) {
        const double x[2] = {inL[frame], inR[frame]};
        double y[2];
        RunFrame(c, h, x, y);
        outL[frame] = y[0];
        outR[frame] = y[1];
    };
    int i = 0;
    while (i < nFrames && Gliding()) {
        // A run of glide steps first. A step that needs no calculation leaves both settings at rest: its frame
        // keeps the coefficients and is filtered with the rest of the block.
        constexpr int kRun = 32;
        Setting settings[kRun];
        int n = 0;
        Glides g = SavedGlides();
        for (const int limit = std::min(kRun, nFrames - i); n < limit && g.Any() && StepGlides(g); ++n) {
            settings[n] = {g.cutoff, g.q};
        }
        RestoreGlides(g);
        if (n == 0) {
            break;
        }
        // Then the run's calculations, the second stage kLag frames behind the first, so that it takes terms
        // that are ready while the first stage's library calls go on (a second stage right after its own
        // first would wait for them). Then the run's frames, apart: in the loop with the calls their history
        // would be saved and restored around every call.
        constexpr int kLag = 2;
        Terms terms[kRun];
        Coefficients coefficients[kRun];
        for (int k = 0; k < n + kLag; ++k) {
            if (k < n) {
                first(settings[k], terms[k]);
            }
            if (k >= kLag) {
                coefficients[k - kLag] = second(terms[k - kLag]);
            }
        }
        for (int j = 0; j < n; ++j) {
            filter(coefficients[j], i + j);
        }
        i += n;
        SetCoefficients(coefficients[n - 1]);
        mCoefficientsComputed = true;
    }
    // Nothing glides for the rest of the block: the coefficients stay as they are.
    const Coefficients c = CurrentCoefficients();
    for (; i < nFrames; ++i) {
        filter(c, i);
    }
    mHistory = h;
}

inline bool MultiFilterBase::IsAtRest() const
{
    if (Gliding())
        return false;
    uint64_t history = 0;
    for (int c = 0; c < 2; ++c) {
        history |= std::bit_cast<uint64_t>(mHistory.x1[c]) | std::bit_cast<uint64_t>(mHistory.x2[c]) |
                   std::bit_cast<uint64_t>(mHistory.y1[c]) | std::bit_cast<uint64_t>(mHistory.y2[c]);
    }
    // The step's own expression on zeros: with every coefficient finite and the first term +0.0 it is +0.0.
    const double zero = 0.0;
    const double y = (((mB0 * zero + mB1 * zero) + mB2 * zero) - mA1 * zero) - mA2 * zero;
    return history == 0 && std::bit_cast<uint64_t>(y) == 0;
}

inline void MultiFilterBase::UpdateCoefficients()
{
    CalcCoefficients();
    mCoefficientsComputed = true;
}
