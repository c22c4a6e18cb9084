// How long the section rings: what a host must keep running after the input ends.
#pragma once

// The samples the section needs at a setting (cutoff limited as the filter limits it) to decay by decayDb:
// from the radius of its poles, the slower of the two modes, rounded up. INT_MAX where it would not decay
// within that many samples.
int DecaySamples(double sampleRate, double cutoffHz, double q, double decayDb);
