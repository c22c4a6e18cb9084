// The stereo biquad: coefficients, smoothing, flushing, and the two guards on the audio path (no recalculation
// while nothing moves, no unstable section after a drop of the sample rate).
#include "MultiFilter.h"
#include "LiteralFilter.h"
#include "Noise.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <vector>

namespace {

using qimtest::NoiseSource;

constexpr double kPi = 3.141592653589793;

// Ten-digit reference values are compared relatively: the maths library may differ in the last bits.
void ExpectTenDigits(double actual, double expected)
{
    EXPECT_NEAR(actual, expected, std::abs(expected) * 1e-9);
}

uint64_t Bits(double v) { return std::bit_cast<uint64_t>(v); }

// Runs frames of silence until the smoothed cutoff and Q stop moving.
void SettleGlide(MultiFilterBase& filter)
{
    for (int i = 0; i < 100000; ++i) {
        const double cutoff = filter.Cutoff();
        const double q = filter.Q();
        double l = 0.0;
        double r = 0.0;
        filter.ProcessStereoSample(l, r);
        if (Bits(cutoff) == Bits(filter.Cutoff()) && Bits(q) == Bits(filter.Q())) {
            return;
        }
    }
    FAIL() << "glide never came to rest";
}

// Counts coefficient calculations and computes none.
class CountingFilter final : public MultiFilterBase {
public:
    void CalcCoefficients() override { ++calls; }
    int64_t calls = 0;
};

// Apart, so that the compiler cannot merge the two calls into one sincos.
[[gnu::noinline]] double LibrarySin(double x) { return std::sin(x); }
[[gnu::noinline]] double LibraryCos(double x) { return std::cos(x); }

// The coefficients take sin and cos of w0 from one call; it must give what the two functions give, bit for bit,
// over the filter's whole range of angles (0 to 0.98 pi, finely) and well beyond.
TEST(SinCos, GivesExactlySinAndCos)
{
    constexpr int kSteps = 2000000;
    NoiseSource noise(77);
    int64_t differing = 0;
    double firstDiffering = 0.0;
    for (int i = 0; i <= kSteps; ++i) {
        const double angles[] = {kPi * MultiFilterBase::kMaxCutoffRatio * 2.0 * i / kSteps, noise.Next() * 100.0,
                                 std::ldexp(noise.Next(), -(i % 60))};
        for (const double x : angles) {
            double sn = 0.0, cs = 0.0;
            SinCos(x, sn, cs);
            if (Bits(sn) != Bits(LibrarySin(x)) || Bits(cs) != Bits(LibraryCos(x))) {
                firstDiffering = differing++ == 0 ? x : firstDiffering;
            }
        }
    }
    EXPECT_EQ(differing, 0) << "first at " << firstDiffering;
}

TEST(MultiFilter, FreshFilterOutputsZeroUntilFirstCalculation)
{
    MultiFilter filter;
    filter.SetCutoff(1000.0); // equal to the current values: nothing glides, nothing is computed
    filter.SetQ(2.75);
    for (const double x : {1.0, -3.0, 1e300, 0.25, -1e-300}) {
        double l = x;
        double r = -x;
        filter.ProcessStereoSample(l, r);
        EXPECT_EQ(l, 0.0);
        EXPECT_EQ(r, 0.0);
    }
    EXPECT_EQ(filter.A0(), 0.0);
}

// A target one ulp away cannot move the smoothed value, but the step still yields the first coefficients.
TEST(MultiFilter, StepThatMovesNothingStillComputesFirstCoefficients)
{
    MultiFilter filter;
    literal::LiteralFilter reference;
    const double target = std::nextafter(1000.0, 2000.0);
    filter.SetCutoff(target);
    reference.SetCutoff(target);
    double l = 1.0, r = 1.0, refL = 1.0, refR = 1.0;
    filter.ProcessStereoSample(l, r);
    reference.ProcessStereoSample(refL, refR);
    EXPECT_EQ(filter.Cutoff(), 1000.0);
    EXPECT_NE(filter.A0(), 0.0);
    EXPECT_EQ(Bits(filter.B0()), Bits(reference.b0));
    EXPECT_EQ(Bits(l), Bits(refL));
}

TEST(MultiFilter, CoefficientsAt1000HzAnd44100Hz)
{
    struct Case {
        int32_t mode;
        double a0, a1, a2, b0, b1;
    };
    const Case cases[] = {
        {kHighPass, 1.017942492, -1.944839675, 0.9647475330, 0.9773968021, -1.954793604},
        {kLowPass, 1.017942492, -1.944839675, 0.9647475330, 0.004976964465, 0.009953928930},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        MultiFilter filter;
        filter.SetSampleRate(44100.0);
        filter.SetMode(c.mode);
        ExpectTenDigits(filter.A0(), c.a0);
        ExpectTenDigits(filter.A1(), c.a1);
        ExpectTenDigits(filter.A2(), c.a2);
        ExpectTenDigits(filter.B0(), c.b0);
        ExpectTenDigits(filter.B1(), c.b1);
        EXPECT_EQ(filter.B2(), filter.B0());
        ExpectTenDigits(filter.A0() - 1.0, 0.01794249203); // alpha
        const double w0 = 1000.0 * 2.0 * kPi / 44100.0;
        ExpectTenDigits(w0, 0.1424758573);
        ExpectTenDigits(std::sin(w0) / ((filter.A0() - 1.0) * 2.0), 3.956928549); // q
    }
}

// The section's quality factor, read back from alpha = sin(w0) / (2 q), once Q has glided to its target.
TEST(MultiFilter, QualityFactorAtResonanceLimits)
{
    struct Case {
        double resonanceQ;
        double q;
    };
    for (const Case c : {Case{0.5, 0.6666666646}, Case{5.0, 7.207702194}}) {
        SCOPED_TRACE(c.resonanceQ);
        MultiFilter filter;
        filter.SetSampleRate(44100.0);
        filter.SetQ(c.resonanceQ);
        SettleGlide(filter);
        EXPECT_NEAR(filter.Q(), c.resonanceQ, 1e-12);
        const double sn = std::sin(1000.0 * 2.0 * kPi / 44100.0);
        ExpectTenDigits(sn / ((filter.A0() - 1.0) * 2.0), c.q);
    }
}

TEST(ParamSmoother, Coefficient)
{
    ParamSmoother smoother;
    smoother.SetTime(20.0);
    ExpectTenDigits(smoother.Coefficient(), 0.005652895886); // m = 882.000041892752, from the float 0.001
    EXPECT_EQ(MultiFilter().CutoffSmoother().Coefficient(), smoother.Coefficient());
    EXPECT_EQ(MultiFilter().QSmoother().Coefficient(), smoother.Coefficient());

    smoother.SetTime(0.0);
    EXPECT_EQ(smoother.Coefficient(), 1.0);
    smoother.Init(0.1);
    double v = 0.7;
    smoother.Step(v);
    EXPECT_EQ(v, (0.7 - 0.1) + 0.1);
}

TEST(MultiFilter, CutoffGlideFrom1000To20000)
{
    MultiFilter filter;
    filter.SetSampleRate(44100.0);
    filter.SetCutoff(20000.0);
    double l = 0.0, r = 0.0;
    for (int i = 0; i < 882; ++i) {
        filter.ProcessStereoSample(l, r);
    }
    EXPECT_NEAR((20000.0 - filter.Cutoff()) / 19000.0, std::exp(-5.0), std::exp(-5.0) * 1e-5);

    int steps = 882;
    for (double before = 0.0; Bits(before) != Bits(filter.Cutoff()); ++steps) {
        before = filter.Cutoff();
        filter.ProcessStereoSample(l, r);
    }
    EXPECT_GT(steps, 5300);
    EXPECT_LT(steps, 6000);
    const double ulp = std::nextafter(20000.0, 30000.0) - 20000.0;
    const double ulpsShort = (20000.0 - filter.Cutoff()) / ulp;
    EXPECT_GT(ulpsShort, 80.0);
    EXPECT_LT(ulpsShort, 96.0);

    const double rest = filter.Cutoff();
    for (int i = 0; i < 20000; ++i) {
        filter.ProcessStereoSample(l, r);
    }
    EXPECT_EQ(filter.Cutoff(), rest);
    EXPECT_EQ(filter.CutoffSmoother().Current(), rest);
}

TEST(MultiFilter, SetCutoffLimitsTargetBelowHalfTheRate)
{
    struct Case {
        double sampleRate, frequency, target;
    };
    const Case cases[] = {
        {44100.0, 30000.0, 44100.0 * 0.49},
        {44100.0, 22050.0, 44100.0 * 0.49},
        {44100.0, 44100.0 * 0.49, 44100.0 * 0.49},
        {44100.0, 21608.5, 21608.5},
        {48000.0, 1e9, 48000.0 * 0.49},
        {48000.0, 20.0, 20.0},
        {48000.0, std::numeric_limits<double>::quiet_NaN(), 48000.0 * 0.49},
    };
    for (const Case& c : cases) {
        MultiFilter filter;
        filter.SetSampleRate(c.sampleRate);
        filter.SetCutoff(c.frequency);
        EXPECT_EQ(filter.CutoffTarget(), c.target) << c.frequency << " at " << c.sampleRate;
    }
}

// SetMode recomputes at once from the current values; SetCutoff and SetQ wait for the next sample.
TEST(MultiFilter, SetModeDuringGlideUsesCurrentValues)
{
    MultiFilter filter;
    literal::LiteralFilter reference;
    filter.SetSampleRate(44100.0);
    reference.SetSampleRate(44100.0);
    filter.SetCutoff(8000.0);
    reference.SetCutoff(8000.0);
    for (int i = 0; i < 300; ++i) {
        double l = 0.0, r = 0.0;
        filter.ProcessStereoSample(l, r);
        reference.ProcessStereoSample(l, r);
    }
    filter.SetMode(kLowPass);
    reference.SetMode(kLowPass);
    EXPECT_EQ(Bits(filter.B1()), Bits(reference.b1));
    EXPECT_EQ(Bits(filter.A1()), Bits(reference.a1));
    EXPECT_LT(filter.Cutoff(), 7000.0);

    const double b1 = filter.B1();
    filter.SetCutoff(200.0);
    filter.SetQ(0.5);
    EXPECT_EQ(filter.B1(), b1);
    double l = 0.0, r = 0.0;
    filter.ProcessStereoSample(l, r);
    EXPECT_NE(filter.B1(), b1);
}

TEST(MultiFilter, SetSampleRateDuringGlide)
{
    MultiFilter filter;
    literal::LiteralFilter reference;
    filter.SetSampleRate(44100.0);
    reference.SetSampleRate(44100.0);
    filter.SetCutoff(10000.0);
    reference.SetCutoff(10000.0);
    NoiseSource noise(7);
    for (int i = 0; i < 500; ++i) {
        double l = noise.Next(), r = noise.Next();
        double refL = l, refR = r;
        filter.ProcessStereoSample(l, r);
        reference.ProcessStereoSample(refL, refR);
    }
    const double cutoff = filter.Cutoff();
    filter.SetSampleRate(48000.0);
    reference.SetSampleRate(48000.0);

    EXPECT_EQ(filter.Cutoff(), cutoff);
    EXPECT_EQ(filter.CutoffTarget(), 10000.0);
    EXPECT_EQ(Bits(filter.A1()), Bits(reference.a1));
    EXPECT_EQ(Bits(filter.B0()), Bits(reference.b0));
    ParamSmoother at48k;
    at48k.SetTime(20.0);
    at48k.SetSampleRate(48000.0);
    EXPECT_EQ(filter.CutoffSmoother().Coefficient(), at48k.Coefficient());

    // History cleared: silence in gives silence out at once.
    double l = 0.0, r = 0.0;
    filter.ProcessStereoSample(l, r);
    EXPECT_EQ(l, 0.0);
    EXPECT_EQ(r, 0.0);
    EXPECT_GT(filter.Cutoff(), cutoff);
    EXPECT_LT(filter.Cutoff(), 10000.0);
}

TEST(FlushToZero, Threshold)
{
    struct Case {
        double in, out;
    };
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const Case cases[] = {
        {1e-39, 0.0},
        {-1e-39, 0.0},
        {std::numeric_limits<double>::denorm_min(), 0.0},
        {1.1754943508222875e-38, 0.0}, // smallest normal float: below the threshold
        {-1.1754943508222875e-38, 0.0},
        {1.175494351e-38, 1.175494351e-38},
        {-1.175494351e-38, -1.175494351e-38},
        {-0.0, -0.0},
        {0.0, 0.0},
        {1.0, 1.0},
        {nan, nan},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Bits(FlushToZero(c.in)), Bits(c.out)) << c.in;
    }
}

// A decaying tail and a value gliding to zero never turn subnormal and end on +0.0.
TEST(MultiFilter, NothingTurnsSubnormal)
{
    MultiFilter filter;
    filter.SetSampleRate(44100.0);
    filter.SetCutoff(0.0);
    double l = 1.0, r = -1.0;
    for (int i = 0; i < 100000; ++i) {
        filter.ProcessStereoSample(l, r);
        ASSERT_NE(std::fpclassify(l), FP_SUBNORMAL) << i;
        ASSERT_NE(std::fpclassify(r), FP_SUBNORMAL) << i;
        ASSERT_NE(std::fpclassify(filter.Cutoff()), FP_SUBNORMAL) << i;
        l = 0.0;
        r = 0.0;
    }
    EXPECT_EQ(Bits(filter.Cutoff()), Bits(0.0));
    filter.SetQ(2.75);
    filter.SetCutoff(1000.0);
    l = 1.0;
    r = -1.0;
    for (int i = 0; i < 100000; ++i) {
        filter.ProcessStereoSample(l, r);
        ASSERT_NE(std::fpclassify(l), FP_SUBNORMAL) << i;
        l = 0.0;
        r = 0.0;
    }
    EXPECT_EQ(Bits(l), Bits(0.0));
    EXPECT_EQ(Bits(r), Bits(0.0));
}

// One change of an automation run, applied before `frame` is processed.
struct Event {
    int frame;
    enum Kind { kRate, kCutoff, kQ, kMode } kind;
    double value;
};

// Automation through every kind of change, during glides and long after them.
const std::vector<Event> kAutomation = {
    {0, Event::kRate, 44100.0},
    {1000, Event::kCutoff, 20000.0},
    {3000, Event::kQ, 0.5},          // both glide
    {4000, Event::kMode, kLowPass},  // mid-glide
    {20000, Event::kCutoff, 200.0},  // long after the glides settled
    {20500, Event::kRate, 96000.0},  // mid-glide
    {30000, Event::kCutoff, 40000.0},
    {45000, Event::kQ, 5.0},
    {46000, Event::kRate, 44100.0},  // lowers a cutoff above the new half rate
    {60000, Event::kMode, kHighPass},
    {60001, Event::kCutoff, 5000.0},
    {60001, Event::kQ, 1.3},
    {70000, Event::kCutoff, 5000.0}, // the same target again
    {75000, Event::kRate, 22050.0},  // a larger smoother coefficient moves resting values
    {85000, Event::kRate, 44100.0},  // a smaller one does not: only the rate changes
    {90000, Event::kQ, 2.75},
    {90000, Event::kCutoff, 1000.0},
    {90000, Event::kMode, kLowPass},
};
constexpr int kAutomationFrames = 130000;
constexpr int kSilenceFrom = 100000; // a decaying tail, into the flush

template <typename Filter>
void Apply(Filter& filter, const Event& e)
{
    switch (e.kind) {
    case Event::kRate: filter.SetSampleRate(e.value); break;
    case Event::kCutoff: filter.SetCutoff(e.value); break;
    case Event::kQ: filter.SetQ(e.value); break;
    case Event::kMode:
        if constexpr (requires { filter.SetMode(0); }) {
            filter.SetMode(static_cast<int32_t>(e.value));
        }
        break;
    }
}

// The filter computes coefficients only while a value moves, yet its output equals, bit for bit, that of the
// plain algorithm that recomputes on every sample once a setting has changed.
TEST(MultiFilter, RecomputesOnlyWhileMovingAndMatchesPlainAlgorithm)
{
    MultiFilter filter;
    literal::LiteralFilter reference;
    CountingFilter counting;
    int64_t expectedCalls = 0;
    NoiseSource noise(12345);
    size_t next = 0;
    for (int i = 0; i < kAutomationFrames; ++i) {
        for (; next < kAutomation.size() && kAutomation[next].frame == i; ++next) {
            Apply(filter, kAutomation[next]);
            Apply(reference, kAutomation[next]);
            Apply(counting, kAutomation[next]);
            expectedCalls += kAutomation[next].kind == Event::kRate ? 1 : 0;
        }
        double l = i < kSilenceFrom ? noise.Next() : 0.0;
        double r = i < kSilenceFrom ? noise.Next() * 0.5 : 0.0;
        double refL = l, refR = r;
        filter.ProcessStereoSample(l, r);
        reference.ProcessStereoSample(refL, refR);
        ASSERT_EQ(Bits(l), Bits(refL)) << "left, frame " << i;
        ASSERT_EQ(Bits(r), Bits(refR)) << "right, frame " << i;

        const double cutoff = counting.Cutoff();
        const double q = counting.Q();
        double cl = 0.0, cr = 0.0;
        counting.ProcessStereoSample(cl, cr);
        const bool moved = Bits(cutoff) != Bits(counting.Cutoff()) || Bits(q) != Bits(counting.Q());
        expectedCalls += moved ? 1 : 0;
        ASSERT_EQ(counting.calls, expectedCalls) << "frame " << i;
    }
    EXPECT_EQ(Bits(filter.Cutoff()), Bits(reference.cutoffCurrent));
    EXPECT_EQ(Bits(filter.Q()), Bits(reference.qCurrent));
    EXPECT_EQ(Bits(filter.A2()), Bits(reference.a2));
    // The plain algorithm recomputed on almost every frame; this one only during the glides.
    EXPECT_GT(reference.calcCount, kAutomationFrames - 2000);
    EXPECT_LT(counting.calls * 2, reference.calcCount);
}

// The automation's input: noise, then silence for the tail, with inputs a host may send at frames where a
// glide moves, where it has come to rest and in the tail.
struct Special {
    int frame;
    double left, right;
};
const double kNaN = std::numeric_limits<double>::quiet_NaN();
const double kInf = std::numeric_limits<double>::infinity();
const Special kSpecials[] = {
    {1500, kNaN, 0.25},           // glide under way
    {1501, 0.5, kInf},
    {3001, -kInf, kNaN},          // both glide
    {12000, 1e308, -1e308},       // at rest: outputs overflow
    {25000, 4.9e-324, -1e-310},   // subnormal inputs
    {25001, 1e-310, 2.2e-308},
    {110000, 1e-300, -4.9e-324},  // in the decaying tail: flushed outputs
    {110001, kNaN, kNaN},
};

std::vector<double> AutomationInput(int channel)
{
    std::vector<double> in(kAutomationFrames, 0.0);
    NoiseSource noise(channel == 0 ? 12345 : 54321);
    for (int i = 0; i < kSilenceFrom; ++i) {
        in[i] = noise.Next();
    }
    for (const Special& s : kSpecials) {
        in[s.frame] = channel == 0 ? s.left : s.right;
    }
    return in;
}

uint64_t FirstDifference(const std::vector<double>& a, const std::vector<double>& b)
{
    for (size_t i = 0; i < a.size(); ++i) {
        if (Bits(a[i]) != Bits(b[i])) {
            return i;
        }
    }
    return a.size();
}

// The block entry gives, bit for bit, what the per-sample step gives, for any split of the automation into
// blocks (every change lands on a block boundary; glides end anywhere), in place and in separate buffers. A
// size of 0 or below is a call that must touch nothing (null buffers).
TEST(MultiFilter, BlockEntryMatchesPerSampleStep)
{
    const std::vector<double> in[2] = {AutomationInput(0), AutomationInput(1)};
    std::vector<double> expected[2] = {in[0], in[1]};
    MultiFilter reference;
    size_t next = 0;
    for (int i = 0; i < kAutomationFrames; ++i) {
        for (; next < kAutomation.size() && kAutomation[next].frame == i; ++next) {
            Apply(reference, kAutomation[next]);
        }
        reference.ProcessStereoSample(expected[0][i], expected[1][i]);
    }

    const std::vector<int> patterns[] = {{1}, {7}, {4096}, {kAutomationFrames}, {1, 3, 0, 17, 256, 1000, -4, 5, 2}};
    for (const std::vector<int>& sizes : patterns) {
        for (const bool inPlace : {false, true}) {
            SCOPED_TRACE(testing::Message() << "first size " << sizes[0] << (inPlace ? ", in place" : ""));
            MultiFilter filter;
            std::vector<double> buffers[2] = {in[0], in[1]};
            std::vector<double> separate[2] = {std::vector<double>(kAutomationFrames),
                                               std::vector<double>(kAutomationFrames)};
            std::vector<double>* out = inPlace ? buffers : separate;
            size_t event = 0;
            for (int i = 0, block = 0; i < kAutomationFrames; ++block) {
                for (; event < kAutomation.size() && kAutomation[event].frame == i; ++event) {
                    Apply(filter, kAutomation[event]);
                }
                const int size = sizes[block % sizes.size()];
                if (size < 1) {
                    filter.ProcessStereoBlock(nullptr, nullptr, nullptr, nullptr, size);
                    continue;
                }
                const int nextEvent = event < kAutomation.size() ? kAutomation[event].frame : kAutomationFrames;
                const int frames = std::min({size, nextEvent - i, kAutomationFrames - i});
                filter.ProcessStereoBlock(buffers[0].data() + i, buffers[1].data() + i, out[0].data() + i,
                                          out[1].data() + i, frames);
                i += frames;
            }
            EXPECT_EQ(FirstDifference(out[0], expected[0]), expected[0].size()) << "left";
            EXPECT_EQ(FirstDifference(out[1], expected[1]), expected[1].size()) << "right";
            EXPECT_EQ(Bits(filter.Cutoff()), Bits(reference.Cutoff()));
            EXPECT_EQ(Bits(filter.Q()), Bits(reference.Q()));
            EXPECT_EQ(Bits(filter.B1()), Bits(reference.B1()));
            // The history was written back: one more frame agrees.
            double l = 0.5, r = -0.5, refL = 0.5, refR = -0.5;
            filter.ProcessStereoSample(l, r);
            MultiFilter copy = reference;
            copy.ProcessStereoSample(refL, refR);
            EXPECT_EQ(Bits(l), Bits(refL));
            EXPECT_EQ(Bits(r), Bits(refR));
        }
    }
}

// A cutoff glided to at a high rate is lowered to a lower new rate's limit, never raised, and the section
// stays stable there.
TEST(MultiFilter, SampleRateDropKeepsSectionStable)
{
    struct Case {
        double firstRate, cutoff, newRate;
    };
    const Case cases[] = {
        {96000.0, 40000.0, 44100.0},
        {96000.0, 20000.0, 32000.0},
        {48000.0, 30000.0, 22050.0}, // target already limited to 23520 at 48000
        {44100.0, 1000.0, 22050.0},  // below the new limit: untouched
        {22050.0, 20000.0, 96000.0}, // a rise never raises the limited cutoff
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.newRate);
        for (const int32_t mode : {kHighPass, kLowPass}) {
            MultiFilter filter;
            filter.SetMode(mode);
            filter.SetSampleRate(c.firstRate);
            filter.SetCutoff(c.cutoff);
            SettleGlide(filter);
            const double target = filter.CutoffTarget();
            const double current = filter.Cutoff();
            filter.SetSampleRate(c.newRate);
            const double limit = MultiFilterBase::MaxCutoff(c.newRate);
            EXPECT_EQ(filter.CutoffTarget(), target > limit ? limit : target);
            EXPECT_EQ(filter.Cutoff(), current > limit ? limit : current);
            EXPECT_EQ(filter.CutoffSmoother().Current(), filter.Cutoff());

            NoiseSource noise(99);
            double peak = 0.0;
            for (int i = 0; i < static_cast<int>(c.newRate); ++i) {
                double l = noise.Next(), r = noise.Next();
                filter.ProcessStereoSample(l, r);
                peak = std::fmax(peak, std::fmax(std::abs(l), std::abs(r)));
            }
            EXPECT_LT(peak, 100.0) << "mode " << mode;
        }
    }
}

// At the limit, reached by a glide as well as by a rate drop, the most resonant low-pass stays bounded: at
// exactly half the rate its poles would sit on the unit circle and noise would build up without end.
TEST(MultiFilter, CutoffAtTheLimitStaysStable)
{
    for (const double sampleRate : {8000.0, 22050.0, 32000.0}) {
        for (const int32_t mode : {kHighPass, kLowPass}) {
            MultiFilter filter;
            filter.SetMode(mode);
            filter.SetSampleRate(sampleRate);
            filter.SetQ(5.0);
            filter.SetCutoff(20000.0);
            NoiseSource noise(7);
            double peak = 0.0;
            for (int i = 0; i < static_cast<int>(sampleRate) * 4; ++i) {
                double l = noise.Next(), r = noise.Next();
                filter.ProcessStereoSample(l, r);
                peak = std::fmax(peak, std::fmax(std::abs(l), std::abs(r)));
            }
            EXPECT_EQ(filter.CutoffTarget(), MultiFilterBase::MaxCutoff(sampleRate));
            EXPECT_LT(peak, 100.0) << sampleRate << " mode " << mode;
        }
    }
}

// A sample that is not a number or infinite outputs 0 and restarts its own channel from rest: what follows is a
// fresh section's response to what follows, and the other channel never notices.
TEST(MultiFilter, NotFiniteSampleRestartsOnlyItsChannel)
{
    constexpr int kFrames = 600;
    const auto prepare = [](MultiFilter& f) {
        f.SetMode(kLowPass);
        f.SetCutoff(3000.0);
        f.SetQ(4.0);
        SettleGlide(f);
        f.SetSampleRate(44100.0); // clears the history the glide left
    };
    std::vector<double> in[2] = {std::vector<double>(kFrames), std::vector<double>(kFrames)};
    NoiseSource noise(21);
    for (int i = 0; i < kFrames; ++i) {
        in[0][i] = noise.Next();
        in[1][i] = noise.Next();
    }
    const int bad[2] = {200, 400};
    std::vector<double> dirty[2] = {in[0], in[1]};
    dirty[0][bad[0]] = std::numeric_limits<double>::quiet_NaN();
    dirty[1][bad[1]] = -std::numeric_limits<double>::infinity();

    MultiFilter filter, clean;
    prepare(filter);
    prepare(clean);
    std::vector<double> out[2] = {dirty[0], dirty[1]};
    std::vector<double> cleanOut[2] = {in[0], in[1]};
    for (int i = 0; i < kFrames; ++i) {
        filter.ProcessStereoSample(out[0][i], out[1][i]);
        clean.ProcessStereoSample(cleanOut[0][i], cleanOut[1][i]);
    }

    for (int c = 0; c < 2; ++c) {
        SCOPED_TRACE(c);
        for (int i = 0; i < bad[c]; ++i)
            ASSERT_EQ(Bits(out[c][i]), Bits(cleanOut[c][i])) << i;
        EXPECT_EQ(Bits(out[c][bad[c]]), Bits(0.0));
        MultiFilter fresh;
        prepare(fresh);
        for (int i = bad[c] + 1; i < kFrames; ++i) {
            double frame[2] = {0.0, 0.0};
            frame[c] = in[c][i];
            fresh.ProcessStereoSample(frame[0], frame[1]);
            ASSERT_TRUE(std::isfinite(out[c][i])) << i;
            ASSERT_EQ(Bits(out[c][i]), Bits(frame[c])) << i;
        }
    }
}

// A sample rate that is not a finite number above 0 keeps the previous one: the cutoff, its glide and the
// smoothers go on as after a reset at the previous rate, and a later valid rate works as usual.
TEST(MultiFilter, UnusableSampleRateKeepsThePreviousOne)
{
    const double cases[] = {std::numeric_limits<double>::quiet_NaN(), 0.0, -44100.0,
                            std::numeric_limits<double>::infinity(), -std::numeric_limits<double>::infinity()};
    for (const double rate : cases) {
        SCOPED_TRACE(rate);
        MultiFilter filter, reference;
        NoiseSource noise(5);
        const auto run = [&](int frames) {
            for (int i = 0; i < frames; ++i) {
                double l = noise.Next(), r = noise.Next();
                double refL = l, refR = r;
                filter.ProcessStereoSample(l, r);
                reference.ProcessStereoSample(refL, refR);
                ASSERT_EQ(Bits(l), Bits(refL)) << i;
                ASSERT_EQ(Bits(r), Bits(refR)) << i;
            }
        };
        for (MultiFilter* f : {&filter, &reference}) {
            f->SetSampleRate(48000.0);
            f->SetCutoff(8000.0); // a glide under way
            f->SetQ(5.0);
        }
        run(100);
        filter.SetSampleRate(rate);
        reference.SetSampleRate(48000.0);
        EXPECT_EQ(filter.SampleRate(), 48000.0);
        EXPECT_EQ(filter.CutoffTarget(), 8000.0);
        run(300);
        filter.SetSampleRate(22050.0);
        reference.SetSampleRate(22050.0);
        run(300);
        EXPECT_EQ(filter.CutoffTarget(), reference.CutoffTarget());
    }
}

} // namespace
