#include "LICE_PNG.h"

#include <cstring>

#include <png.h>

// libpng's simplified reader keeps its error jumps inside libpng and reports failure by its result, so no
// jump ever crosses a frame of ours.

namespace {

// Frees libpng's reading state on every way out, an allocation failure of ours included; freeing twice is
// harmless.
struct ImageScope {
    png_image& image;
    ~ImageScope() { png_image_free(&image); }
};

} // namespace

std::unique_ptr<LICE_IBitmap> LICE_LoadPNGFromMemory(const void* data, size_t size)
{
    if (data == nullptr || size == 0)
        return nullptr;
    png_image image;
    std::memset(&image, 0, sizeof(image));
    image.version = PNG_IMAGE_VERSION;
    if (png_image_begin_read_from_memory(&image, data, size) == 0)
        return nullptr;
    const ImageScope scope{image};
    // B, G, R, A in memory is the pixel word 0xAARRGGBB on our little-endian targets.
    image.format = PNG_FORMAT_BGRA;
    if (image.width == 0 || image.height == 0 || image.width > 0x7fff || image.height > 0x7fff)
        return nullptr;
    auto bitmap = std::make_unique<LICE_MemBitmap>(static_cast<int>(image.width), static_cast<int>(image.height));
    const auto rowBytes = static_cast<png_int_32>(bitmap->getRowSpan() * sizeof(LICE_pixel));
    if (png_image_finish_read(&image, nullptr, bitmap->getBits(), rowBytes, nullptr) == 0)
        return nullptr;
    return bitmap;
}
