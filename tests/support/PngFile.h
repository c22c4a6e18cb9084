// Writing and reading PNG files with libpng directly, so tests compare the editor's pixels with images
// they made or decoded themselves, independently of the decoder and blits under test.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace pngtest {

// 8-bit R, G, B, A per pixel, rows top to bottom.
struct RgbaImage {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgba;

    const uint8_t* At(int x, int y) const { return &rgba[(static_cast<size_t>(y) * width + x) * 4]; }
};

// Encodes an image in memory. colorType: 6 RGBA, 2 RGB, 0 grey (from R), 3 palette (the distinct pixels of
// the image, with a transparency chunk when any is translucent). Empty on failure.
std::vector<uint8_t> Encode(const RgbaImage& image, int colorType);

// Decodes with libpng's transforms to 8-bit RGBA; false when libpng rejects the data.
bool Decode(const std::vector<uint8_t>& png, RgbaImage& image);
bool DecodeFile(const std::string& path, RgbaImage& image);

// Writes an RGBA image as a PNG file; false on failure.
bool WriteFile(const std::string& path, const RgbaImage& image);

} // namespace pngtest
