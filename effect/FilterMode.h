// The responses the filter section can take.
#pragma once

#include <cstdint>

// Selects the section's response; held as a 32-bit signed value so that a parameter value maps onto it directly.
enum FilterMode : int32_t {
    kHighPass = 0, // second-order high-pass; the initial mode
    kLowPass = 1,  // second-order low-pass
};
