#pragma once

#include "Canvas.h"

#include <array>
#include <cstdint>
#include <vector>

// An 8-bit palette of 256 entries for a picture with anti-aliased edges: the first `kTranslucentCount`
// entries carry alpha below 255 (entry 0 fully transparent), the rest are opaque, so the transparency
// chunk needs only the first ones. Both groups are chosen by median cut, deterministically.
inline constexpr int kPaletteSize = 256;
inline constexpr int kTranslucentCount = 158;

struct PalettePicture {
    std::array<Rgba8, kPaletteSize> palette{};
    std::vector<uint8_t> indices; // one per pixel
};

PalettePicture Quantise(const std::vector<Rgba8>& pixels);
