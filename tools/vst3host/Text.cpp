/*
 * Converts one code point at a time: toUtf8 joins surrogate pairs and writes one to four bytes,
 * toUtf16 gathers the bytes and splits code points from 0x10000 up into pairs. Malformed input is
 * not reported but carried through as far as it can be read.
 */
#include "Text.h"

#include <cstdint>

namespace vst3host {

std::string toUtf8(const Steinberg::Vst::TChar* text, std::size_t capacity)
{
    std::string out;
    if (text == nullptr)
        return out;
    for (std::size_t i = 0; i < capacity && text[i] != 0; ++i) {
        std::uint32_t c = static_cast<std::uint16_t>(text[i]);
        // The pair D83D DE00 gives 0x10000 + 0xF400 + 0x200 = 0x1F600. A surrogate without its
        // partner stays as it is and is written as three bytes below.
        if (c >= 0xD800 && c < 0xDC00 && i + 1 < capacity) {
            const auto low = static_cast<std::uint16_t>(text[i + 1]);
            if (low >= 0xDC00 && low < 0xE000) {
                c = 0x10000 + ((c - 0xD800) << 10) + (low - 0xDC00u);
                ++i;
            }
        }
        if (c < 0x80) {
            out += static_cast<char>(c);
        } else if (c < 0x800) {
            out += static_cast<char>(0xC0 | (c >> 6));
            out += static_cast<char>(0x80 | (c & 0x3F));
        } else if (c < 0x10000) {
            // For example, 0x20AC becomes E2 82 AC.
            out += static_cast<char>(0xE0 | (c >> 12));
            out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (c & 0x3F));
        } else {
            out += static_cast<char>(0xF0 | (c >> 18));
            out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
            out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (c & 0x3F));
        }
    }
    return out;
}

void toUtf16(const std::string& text, Steinberg::Vst::TChar* field, std::size_t capacity)
{
    if (field == nullptr || capacity == 0)
        return;
    std::size_t n = 0;
    // The condition keeps one cell free for the terminating zero.
    for (std::size_t i = 0; i < text.size() && n + 1 < capacity;) {
        const auto b = static_cast<unsigned char>(text[i]);
        std::uint32_t c = b;
        std::size_t length = 1;
        // The lead byte gives the sequence length, and the mask keeps its payload bits. A stray
        // continuation byte matches none of these and passes as a single character.
        if (b >= 0xF0) { c = b & 0x07u; length = 4; }
        else if (b >= 0xE0) { c = b & 0x0Fu; length = 3; }
        else if (b >= 0xC0) { c = b & 0x1Fu; length = 2; }
        for (std::size_t k = 1; k < length && i + k < text.size(); ++k)
            c = (c << 6) | (static_cast<unsigned char>(text[i + k]) & 0x3Fu);
        i += length;
        if (c >= 0x10000) {
            // A pair needs two cells besides the terminator: with capacity 8 and n at 6 the text
            // ends here, rather than with half a pair.
            if (n + 2 >= capacity)
                break;
            c -= 0x10000;
            field[n++] = static_cast<Steinberg::Vst::TChar>(0xD800 + (c >> 10));
            field[n++] = static_cast<Steinberg::Vst::TChar>(0xDC00 + (c & 0x3FF));
        } else {
            field[n++] = static_cast<Steinberg::Vst::TChar>(c);
        }
    }
    field[n] = 0;
}

std::string fieldText(const char* field, std::size_t capacity)
{
    std::size_t n = 0;
    // The bound is tested first, so a field filled to the end is not read past it.
    while (n < capacity && field[n] != 0)
        ++n;
    return std::string(field, n);
}

} // namespace vst3host
