/*
 * Encodes pixels held in memory as PNG files through libpng. Both public writers flatten their
 * picture into bytes, build a table of row pointers into that buffer and hand everything to
 * WriteFile in a PngLayout; WriteFile opens the file, lets WritePng encode and closes it. The
 * layout only borrows its pointers, so the buffers must live until WriteFile returns.
 */
#include "PngFile.h"

#include <png.h>

#include <cstdio>

namespace {

// A null `palette` or `transparency` means that the chunk is not written, as for RGBA pictures.
struct PngLayout {
    int width;
    int height;
    int colourType;
    const png_color* palette;
    int paletteSize;
    const png_byte* transparency;
    int transparentCount;
    png_bytepp rows;
};

// libpng reports errors by a long jump back here, so nothing in this function has a destructor to skip.
bool WritePng(std::FILE* file, const PngLayout& layout)
{
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    if (png == nullptr)
        return false;
    png_infop info = png_create_info_struct(png);
    if (info == nullptr) {
        png_destroy_write_struct(&png, nullptr);
        return false;
    }
    // setjmp returns 0 at first and non-zero when libpng jumps back after an error, so it must
    // come before the calls that write.
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return false;
    }
    png_init_io(png, file);
    png_set_compression_level(png, 9);
    png_set_filter(png, PNG_FILTER_TYPE_BASE, layout.colourType == PNG_COLOR_TYPE_PALETTE ? PNG_FILTER_NONE : PNG_ALL_FILTERS);
    png_set_IHDR(png, info, static_cast<png_uint_32>(layout.width), static_cast<png_uint_32>(layout.height), 8,
                 layout.colourType, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_BASE, PNG_FILTER_TYPE_BASE);
    if (layout.palette != nullptr)
        png_set_PLTE(png, info, layout.palette, layout.paletteSize);
    if (layout.transparency != nullptr)
        png_set_tRNS(png, info, layout.transparency, layout.transparentCount, nullptr);
    png_set_rows(png, info, layout.rows);
    png_write_png(png, info, PNG_TRANSFORM_IDENTITY, nullptr);
    png_destroy_write_struct(&png, &info);
    return true;
}

bool WriteFile(const std::string& path, const PngLayout& layout)
{
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (file == nullptr)
        return false;
    const bool written = WritePng(file, layout);
    // fclose stands first so that the file is closed even after a failed encoding. Its result
    // counts because buffered bytes may only reach the disk here.
    return std::fclose(file) == 0 && written;
}

} // namespace

bool WriteRgbaPng(const std::string& path, int width, int height, const std::vector<Rgba8>& pixels)
{
    std::vector<png_byte> bytes;
    bytes.reserve(pixels.size() * 4);
    for (const Rgba8& p : pixels) {
        bytes.insert(bytes.end(), {p.r, p.g, p.b, p.a});
    }
    std::vector<png_bytep> rows;
    // Row y starts at byte y * width * 4: with width 10, row 3 starts at 120. `bytes` must not
    // grow from here on, or the pointers would dangle.
    for (int y = 0; y < height; ++y)
        rows.push_back(bytes.data() + static_cast<size_t>(y) * static_cast<size_t>(width) * 4);
    return WriteFile(path, {width, height, PNG_COLOR_TYPE_RGBA, nullptr, 0, nullptr, 0, rows.data()});
}

bool WritePalettePng(const std::string& path, int width, int height, const PalettePicture& picture, int transparentCount)
{
    png_color palette[kPaletteSize];
    png_byte transparency[kPaletteSize];
    for (int i = 0; i < kPaletteSize; ++i) {
        palette[i] = {picture.palette[i].r, picture.palette[i].g, picture.palette[i].b};
        transparency[i] = picture.palette[i].a;
    }
    // A copy, because libpng's row table takes non-const pointers and `picture` is const.
    std::vector<png_byte> indices(picture.indices.begin(), picture.indices.end());
    std::vector<png_bytep> rows;
    for (int y = 0; y < height; ++y)
        rows.push_back(indices.data() + static_cast<size_t>(y) * static_cast<size_t>(width));
    return WriteFile(path, {width, height, PNG_COLOR_TYPE_PALETTE, palette, kPaletteSize, transparency, transparentCount, rows.data()});
}
