#pragma once

#include <cstdint>

// Packs four ASCII characters big-endian into a 32-bit word: FourCharCode("xax8") == 0x78617838.
constexpr int32_t FourCharCode(const char (&code)[5])
{
    const uint32_t word = (static_cast<uint32_t>(static_cast<unsigned char>(code[0])) << 24)
                          | (static_cast<uint32_t>(static_cast<unsigned char>(code[1])) << 16)
                          | (static_cast<uint32_t>(static_cast<unsigned char>(code[2])) << 8)
                          | static_cast<uint32_t>(static_cast<unsigned char>(code[3]));
    return static_cast<int32_t>(word);
}
