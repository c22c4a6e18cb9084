/*
 * Stores the mode before recomputing; all values but kLowPass filter as high-pass.
 */
#include "MultiFilter.h"

MultiFilter::MultiFilter() = default;

void MultiFilter::SetMode(int32_t mode)
{
    mMode = mode;
    UpdateCoefficients();
}
