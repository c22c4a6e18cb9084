/*
 * Splits a packed version into its three numbers and prints them into the caller's buffer.
 */
#include "VersionText.h"

#include <cstdio>

void FormatVersion(int32_t version, char* text, int size)
{
    if (text == nullptr || size < 1)
        return;
    const VersionParts parts = SplitVersion(version);
    std::snprintf(text, static_cast<size_t>(size), "%d.%d.%d", parts.major, parts.minor, parts.patch);
}
