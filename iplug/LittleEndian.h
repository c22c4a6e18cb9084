#pragma once

#include <bit>
#include <cstdint>

// 8-byte IEEE 754 doubles in little-endian byte order, whatever the platform's own order.
inline void WriteDoubleLE(double value, unsigned char* bytes)
{
    const auto bits = std::bit_cast<uint64_t>(value);
    for (int i = 0; i < 8; ++i)
        bytes[i] = static_cast<unsigned char>(bits >> (8 * i));
}

inline double ReadDoubleLE(const unsigned char* bytes)
{
    uint64_t bits = 0;
    for (int i = 0; i < 8; ++i)
        bits |= static_cast<uint64_t>(bytes[i]) << (8 * i);
    return std::bit_cast<double>(bits);
}
