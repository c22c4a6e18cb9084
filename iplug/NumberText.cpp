#include "NumberText.h"

#include <algorithm>
#include <charconv>
#include <cstring>
#include <limits>
#include <system_error>

#include "BoundedCopy.h"

namespace {

constexpr int kMaxDecimals = 60;
// The largest double has 309 integer digits; a sign, a point and the decimals come on top.
constexpr size_t kFixedChars = 1 + 309 + 1 + kMaxDecimals + 1;

// White space as the C locale has it.
bool IsSpace(char c)
{
    return c == ' ' || (c >= '\t' && c <= '\r');
}

bool IsHexDigitOrPoint(char c)
{
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F') || c == '.';
}

// For a number [first, last) beyond the range of a double: whether it is too large rather than too small.
// Such a number lies at least some 300 powers of ten from 1, so its order of magnitude, known to within one
// digit from where its first nonzero digit stands and from its exponent, decides.
bool TooLarge(const char* first, const char* last, bool hex)
{
    const long long digitScale = hex ? 4 : 1; // a hexadecimal digit is worth 4 in the binary exponent
    const char exponentMark = hex ? 'p' : 'e';
    long long scale = 0;
    bool point = false;
    bool nonzero = false;
    const char* p = first;
    for (; p != last && (*p | 0x20) != exponentMark; ++p) {
        if (*p == '.')
            point = true;
        else if (nonzero || *p != '0') {
            nonzero = true;
            if (!point)
                scale += digitScale;
        } else if (point)
            scale -= digitScale;
    }
    long long exponent = 0;
    bool negative = false;
    if (p != last) {
        ++p;
        if (p != last && (*p == '+' || *p == '-'))
            negative = *p++ == '-';
        for (; p != last; ++p)
            exponent = std::min(exponent * 10 + (*p - '0'), 100000000LL);
    }
    return scale + (negative ? -exponent : exponent) > 0;
}

} // namespace

void FormatFixed(double value, int decimals, char* text, size_t size)
{
    char buffer[kFixedChars];
    const auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer - 1, value, std::chars_format::fixed,
                                            std::clamp(decimals, 0, kMaxDecimals));
    *(error == std::errc{} ? end : buffer) = '\0';
    BoundedCopy(text, size, buffer);
}

void FormatInt(int value, char* text, size_t size)
{
    char buffer[std::numeric_limits<int>::digits10 + 3];
    const auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer - 1, value);
    *(error == std::errc{} ? end : buffer) = '\0';
    BoundedCopy(text, size, buffer);
}

double ParseLeadingNumber(const char* text)
{
    if (text == nullptr)
        return 0.0;
    const char* p = text;
    while (IsSpace(*p))
        ++p;
    bool negative = false;
    if (*p == '+' || *p == '-')
        negative = *p++ == '-';
    // from_chars knows no hexadecimal prefix, and it would take a second sign or, after the prefix, an infinity.
    const bool hex = p[0] == '0' && (p[1] == 'x' || p[1] == 'X') && IsHexDigitOrPoint(p[2]);
    const char* first = hex ? p + 2 : p;
    if (*first == '-')
        return 0.0;
    const char* last = first + std::strlen(first);
    double value = 0.0;
    const auto [end, error] =
        std::from_chars(first, last, value, hex ? std::chars_format::hex : std::chars_format::general);
    if (error == std::errc::result_out_of_range)
        value = TooLarge(first, end, hex) ? std::numeric_limits<double>::infinity() : 0.0;
    else if (error != std::errc{})
        return 0.0;
    return negative ? -value : value;
}
