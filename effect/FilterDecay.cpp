#include "FilterDecay.h"

#include "MultiFilter.h"

#include <climits>
#include <cmath>
#include <initializer_list>

namespace {

// The larger magnitude of the roots of z^2 + a1 z + a2, the section's poles.
double PoleRadius(double a1, double a2)
{
    const double discriminant = a1 * a1 - 4.0 * a2;
    if (discriminant < 0.0) {
        // A complex pair, whose product is a2.
        return std::sqrt(a2);
    }
    const double root = std::sqrt(discriminant);
    return std::fmax(std::fabs((-a1 + root) * 0.5), std::fabs((-a1 - root) * 0.5));
}

} // namespace

int DecaySamples(double sampleRate, double cutoffHz, double q, double decayDb)
{
    MultiFilter probe;
    probe.SetSampleRate(sampleRate);
    probe.PlaceSettings(cutoffHz, q);
    double radius = 0.0;
    for (const int32_t mode : {kHighPass, kLowPass}) {
        probe.SetMode(mode);
        radius = std::fmax(radius, PoleRadius(probe.A1(), probe.A2()));
    }
    if (!(radius < 1.0)) {
        return INT_MAX;
    }
    if (radius == 0.0) {
        return 0;
    }
    // radius^n = 10^(-decayDb / 20)
    const double samples = std::ceil(-decayDb / 20.0 * std::log(10.0) / std::log(radius));
    return samples < static_cast<double>(INT_MAX) ? static_cast<int>(samples) : INT_MAX;
}
