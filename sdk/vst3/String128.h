// Conversions between the plain 8-bit texts of the framework and the 16-bit strings of the interfaces.
#pragma once

#include "pluginterfaces/vst/vsttypes.h"

namespace Steinberg::Vst {

// Widens `text` into `out`, one 16-bit character per byte, cut to 127 characters and zero-filled to the end.
void AsciiToString128(const char* text, String128 out);

// Narrows the zero-terminated `text` into `out` of `size` bytes, cut to size - 1 characters; characters
// outside 8 bits become '?'.
void String128ToAscii(const TChar* text, char* out, int32 size);

} // namespace Steinberg::Vst
