/*
 * Converts between PNG bytes and 8-bit RGBA images with libpng, working in memory. Encode and
 * Decode own the buffers and the libpng structures, while EncodeRows and DecodeRows make the calls
 * that can fail. A libpng error jumps back into those two functions, which return false, and the
 * owner then destroys the structures on success and failure alike. DecodeFile and WriteFile only
 * add the file access.
 */
#include "PngFile.h"

#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <map>

#include <png.h>

namespace pngtest {

namespace {

struct MemoryReader {
    const uint8_t* data;
    size_t size;
    size_t pos;
};

void ReadFromMemory(png_structp png, png_bytep out, png_size_t length)
{
    auto* reader = static_cast<MemoryReader*>(png_get_io_ptr(png));
    // png_error does not return but jumps to the setjmp in DecodeRows, so the copy below never
    // runs past the data and a truncated file makes Decode return false.
    if (reader->pos + length > reader->size)
        png_error(png, "read past the end");
    std::memcpy(out, reader->data + reader->pos, length);
    reader->pos += length;
}

void WriteToMemory(png_structp png, png_bytep in, png_size_t length)
{
    auto* out = static_cast<std::vector<uint8_t>*>(png_get_io_ptr(png));
    out->insert(out->end(), in, in + length);
}

// The output goes to a vector, so there is nothing to flush. The function still has to be
// supplied, as libpng would otherwise use its own flush, which expects a FILE.
void Flush(png_structp) { }

// The setjmp frames below hold only raw pointers and plain data: libpng's error jump crosses no destructor.
bool DecodeRows(png_structp png, png_infop info, MemoryReader* reader, uint8_t* pixels, size_t capacity,
                png_bytep* rows, size_t maxRows, int* width, int* height)
{
    // setjmp returns 0 when first called and non-zero when libpng reports an error, so it has to
    // come before the calls that may fail.
    if (setjmp(png_jmpbuf(png)))
        return false;
    png_set_read_fn(png, reader, ReadFromMemory);
    png_read_info(png, info);
    const png_uint_32 w = png_get_image_width(png, info);
    const png_uint_32 h = png_get_image_height(png, info);
    // Both buffers have a fixed size, so this check must come before any row pointer is set.
    if (static_cast<size_t>(w) * h * 4 > capacity || h > maxRows)
        return false;
    // Together these settings turn palette, grey, 16-bit and alpha-less images into four bytes a
    // pixel, the layout that the row pointers below assume. Pixels without alpha become opaque.
    png_set_expand(png);
    png_set_strip_16(png);
    png_set_gray_to_rgb(png);
    png_set_add_alpha(png, 0xff, PNG_FILLER_AFTER);
    png_set_interlace_handling(png);
    // Applies the settings above, so they all have to be made before it.
    png_read_update_info(png, info);
    for (png_uint_32 y = 0; y < h; ++y)
        rows[y] = pixels + static_cast<size_t>(y) * w * 4;
    png_read_image(png, rows);
    // Reads on to the end chunk, so a file cut off after its pixels fails as well.
    png_read_end(png, nullptr);
    *width = static_cast<int>(w);
    *height = static_cast<int>(h);
    return true;
}

bool EncodeRows(png_structp png, png_infop info, std::vector<uint8_t>* out, const uint8_t* rowsData, int width,
                int height, int colorType, const png_color* palette, int nPalette, const png_byte* trans, int nTrans)
{
    if (setjmp(png_jmpbuf(png)))
        return false;
    png_set_write_fn(png, out, WriteToMemory, Flush);
    png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), 8, colorType,
                 PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    if (colorType == PNG_COLOR_TYPE_PALETTE) {
        png_set_PLTE(png, info, palette, nPalette);
        if (nTrans > 0)
            png_set_tRNS(png, info, trans, nTrans, nullptr);
    }
    png_write_info(png, info);
    // The sample count must match what Encode pushed for each pixel, or the rows would start at
    // wrong offsets.
    const int channels = colorType == PNG_COLOR_TYPE_RGBA ? 4 : colorType == PNG_COLOR_TYPE_RGB ? 3 : 1;
    for (int y = 0; y < height; ++y)
        png_write_row(png, rowsData + static_cast<size_t>(y) * width * channels);
    png_write_end(png, nullptr);
    return true;
}

} // namespace

std::vector<uint8_t> Encode(const RgbaImage& image, int colorType)
{
    std::vector<uint8_t> rows;
    std::vector<png_color> palette;
    std::vector<png_byte> trans;
    std::map<uint32_t, int> indices;
    for (int y = 0; y < image.height; ++y) {
        for (int x = 0; x < image.width; ++x) {
            const uint8_t* p = image.At(x, y);
            switch (colorType) {
            case PNG_COLOR_TYPE_RGBA:
                rows.insert(rows.end(), p, p + 4);
                break;
            case PNG_COLOR_TYPE_RGB:
                rows.insert(rows.end(), p, p + 3);
                break;
            case PNG_COLOR_TYPE_GRAY:
                // Only red is kept, so a picture survives this type unchanged only if it is opaque
                // and its three colours are equal.
                rows.push_back(p[0]);
                break;
            default: {
                // Alpha is part of the key: two pixels of equal colour but different alpha need
                // separate palette entries, because transparency is stored per entry.
                const uint32_t key = (uint32_t{p[0]} << 24) | (uint32_t{p[1]} << 16) | (uint32_t{p[2]} << 8) | p[3];
                auto found = indices.find(key);
                if (found == indices.end()) {
                    found = indices.emplace(key, static_cast<int>(palette.size())).first;
                    palette.push_back({p[0], p[1], p[2]});
                    trans.push_back(p[3]);
                }
                // An index above 255 would wrap here, but the size check after the loops then
                // discards the whole result.
                rows.push_back(static_cast<uint8_t>(found->second));
            }
            }
        }
    }
    if (palette.size() > 256)
        return {};
    // PNG takes palette entries without a stored alpha as opaque, so trailing 255s can go: 0, 255,
    // 128, 255 becomes 0, 255, 128.
    while (!trans.empty() && trans.back() == 255)
        trans.pop_back();
    std::vector<uint8_t> out;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    const bool ok = EncodeRows(png, info, &out, rows.data(), image.width, image.height, colorType, palette.data(),
                               static_cast<int>(palette.size()), trans.data(), static_cast<int>(trans.size()));
    png_destroy_write_struct(&png, &info);
    // Bytes written before an error are dropped, so an empty vector is the sign of failure that
    // WriteFile tests for.
    return ok ? out : std::vector<uint8_t>{};
}

bool Decode(const std::vector<uint8_t>& png, RgbaImage& image)
{
    // Room for 2^24 / 4 = 4194304 pixels, such as 2048 by 2048; DecodeRows refuses anything
    // larger.
    constexpr size_t kCapacity = size_t{1} << 24;
    constexpr size_t kMaxRows = size_t{1} << 15;
    std::vector<uint8_t> pixels(kCapacity);
    std::vector<png_bytep> rows(kMaxRows);
    MemoryReader reader{png.data(), png.size(), 0};
    png_structp read = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(read);
    int width = 0;
    int height = 0;
    const bool ok = DecodeRows(read, info, &reader, pixels.data(), kCapacity, rows.data(), kMaxRows, &width,
                               &height);
    png_destroy_read_struct(&read, &info, nullptr);
    // The image is assigned only after success, so a failed decode leaves the caller's picture as
    // it was.
    if (!ok)
        return false;
    image.width = width;
    image.height = height;
    image.rgba.assign(pixels.begin(), pixels.begin() + static_cast<std::ptrdiff_t>(width) * height * 4);
    return true;
}

bool DecodeFile(const std::string& path, RgbaImage& image)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return false;
    const std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return Decode(bytes, image);
}

bool WriteFile(const std::string& path, const RgbaImage& image)
{
    // Encoding comes before opening because opening empties an existing file, which a failed
    // encode should leave alone.
    const std::vector<uint8_t> png = Encode(image, PNG_COLOR_TYPE_RGBA);
    if (png.empty())
        return false;
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
    return static_cast<bool>(out);
}

} // namespace pngtest
