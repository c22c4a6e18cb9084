// The state block both modules keep: each plug-in parameter's plain value as a little-endian double.
#pragma once

#include <bit>
#include <cstdint>
#include <vector>

namespace qimtest {

inline void AppendStateValue(std::vector<std::uint8_t>& bytes, double value)
{
    const auto bits = std::bit_cast<std::uint64_t>(value);
    for (int i = 0; i < 8; ++i)
        bytes.push_back(static_cast<std::uint8_t>(bits >> (8 * i)));
}

// The value whose eight bytes start at `bytes`.
inline double StateValueAt(const std::uint8_t* bytes)
{
    std::uint64_t bits = 0;
    for (int i = 0; i < 8; ++i)
        bits |= static_cast<std::uint64_t>(bytes[i]) << (8 * i);
    return std::bit_cast<double>(bits);
}

} // namespace qimtest
