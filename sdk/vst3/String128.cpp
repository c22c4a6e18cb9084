/*
 * Copies texts between 8-bit and 16-bit characters, always ending them with a zero and taking a
 * null source as empty.
 */
#include "String128.h"

namespace Steinberg::Vst {

void AsciiToString128(const char* text, String128 out)
{
    int32 i = 0;
    if (text != nullptr) {
        for (; i < 127 && text[i] != 0; ++i) {
            // Without the unsigned step, a signed char 0xE9 would widen to 0xFFE9.
            out[i] = static_cast<TChar>(static_cast<unsigned char>(text[i]));
        }
    }
    for (; i < 128; ++i) {
        out[i] = 0;
    }
}

void String128ToAscii(const TChar* text, char* out, int32 size)
{
    if (out == nullptr || size <= 0) {
        return;
    }
    int32 i = 0;
    if (text != nullptr) {
        for (; i < size - 1 && text[i] != 0; ++i) {
            const auto c = static_cast<uint32>(text[i]);
            out[i] = c < 256 ? static_cast<char>(c) : '?';
        }
    }
    out[i] = 0;
}

} // namespace Steinberg::Vst
