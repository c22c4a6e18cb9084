// Numbers as texts, the same in every locale: a host running with a comma as its decimal separator still
// gets "1000.00", and "12.5" still reads as 12.5.
#pragma once

#include <cstddef>

// Writes value in fixed notation with `decimals` decimals (0 to 60; outside, the nearer end), as "%.*f" does
// in the C locale, truncated to size - 1 bytes and terminated.
void FormatFixed(double value, int decimals, char* text, size_t size);
// Writes value as "%d" does, truncated to size - 1 bytes and terminated.
void FormatInt(int value, char* text, size_t size);
// The number at the start of text, read as strtod reads it in the C locale: white space skipped, an optional
// sign, then a decimal or hexadecimal number, an infinity or a not-a-number. Beyond the range of a double it
// is an infinity, or a zero for a magnitude too small; 0 when there is no number (or no text).
double ParseLeadingNumber(const char* text);
