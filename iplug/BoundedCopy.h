#pragma once

#include <cstddef>

// Copies text into a fixed field of fieldSize bytes: truncated to fit, always zero-terminated.
// A null text gives an empty field.
inline void BoundedCopy(char* field, size_t fieldSize, const char* text)
{
    if (field == nullptr || fieldSize == 0)
        return;
    size_t i = 0;
    if (text != nullptr)
        for (; i + 1 < fieldSize && text[i] != '\0'; ++i)
            field[i] = text[i];
    field[i] = '\0';
}

template <size_t N> void BoundedCopy(char (&field)[N], const char* text)
{
    BoundedCopy(field, N, text);
}
