#pragma once

#include <cstddef>
#include <memory>

#include "LICE_Bitmap.h"

// Decodes a PNG held in memory into a 32-bit bitmap: every colour type and bit depth libpng reads, palettes
// and transparency chunks expanded to per-pixel alpha. Null for data libpng rejects.
std::unique_ptr<LICE_IBitmap> LICE_LoadPNGFromMemory(const void* data, size_t size);

