#pragma once

#include "Canvas.h"
#include "Palette.h"

#include <string>
#include <vector>

// Writes 8-bit, non-interlaced PNG files with fixed compression settings, so the same pixels always give
// the same bytes. False when the file cannot be written.
bool WriteRgbaPng(const std::string& path, int width, int height, const std::vector<Rgba8>& pixels);
// Colour type 3 with all 256 palette entries and a transparency chunk of `transparentCount` entries.
bool WritePalettePng(const std::string& path, int width, int height, const PalettePicture& picture, int transparentCount);
