#pragma once

#include <cstdint>

// Version numbers: major in bits 16-31, minor in bits 8-15, patch in bits 0-7.
struct VersionParts {
    int major;
    int minor;
    int patch;
};

constexpr VersionParts SplitVersion(int32_t version)
{
    const auto bits = static_cast<uint32_t>(version);
    return {static_cast<int>(bits >> 16), static_cast<int>((bits >> 8) & 0xFF), static_cast<int>(bits & 0xFF)};
}

// Writes "major.minor.patch" (0x00010001 gives "1.0.1"), truncated to fit and always zero-terminated.
void FormatVersion(int32_t version, char* text, int size);
