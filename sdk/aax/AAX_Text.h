// Texts and numbers for parameter displays, the same in every locale.
#pragma once

#include <charconv>
#include <cstdint>
#include <cstring>
#include <string_view>
#include <system_error>

// Copies text into a buffer of size bytes: cut to fit, always terminated. False when nothing fits.
inline bool AAX_CopyText(char* buffer, int32_t size, std::string_view text)
{
    if (buffer == nullptr || size < 1)
        return false;
    const size_t n = text.size() < static_cast<size_t>(size) - 1 ? text.size() : static_cast<size_t>(size) - 1;
    std::memcpy(buffer, text.data(), n);
    buffer[n] = '\0';
    return true;
}

// value in fixed notation with `decimals` decimals, as "%.*f" writes it in the C locale; "" when it does
// not fit.
inline std::string_view AAX_FormatFixed(double value, int decimals, char (&buffer)[400])
{
    const auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, decimals);
    return error == std::errc() ? std::string_view(buffer, static_cast<size_t>(end - buffer)) : std::string_view();
}

// The decimal number at the start of text after blanks (an optional leading '+' or '-'), and where it
// ends; false when there is none.
inline bool AAX_ParseNumber(std::string_view text, double& value, size_t& used)
{
    size_t start = 0;
    while (start < text.size() && (text[start] == ' ' || text[start] == '\t'))
        ++start;
    size_t digits = start;
    if (digits < text.size() && text[digits] == '+')
        ++digits;
    const char* first = text.data() + digits;
    const auto [end, error] = std::from_chars(first, text.data() + text.size(), value, std::chars_format::general);
    if (error != std::errc() || (digits > start && *first == '-'))
        return false;
    used = static_cast<size_t>(end - text.data());
    return true;
}
