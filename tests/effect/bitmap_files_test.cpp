// The committed editor bitmaps, read with libpng as the editor reads them: the PNG headers the editor's
// layout is built on, and a knob strip whose pointer turns evenly from the first frame to the last.
#include <gtest/gtest.h>

#include <png.h>

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#ifndef QIM_RESOURCE_DIR
#error "QIM_RESOURCE_DIR must name the folder the resource files are in"
#endif

namespace {

struct PngHeader {
    png_uint_32 width = 0, height = 0;
    int bitDepth = 0, colourType = 0, interlace = 0;
    int paletteEntries = 0;    // 0 without a palette chunk
    int transparentEntries = 0; // 0 without a transparency chunk
};

// libpng reports errors by a long jump back here, so nothing in this function has a destructor to skip.
// With `pixels` the image is also decoded to 8-bit RGBA, rows top to bottom.
bool ReadPng(std::FILE* file, PngHeader& header, png_bytep pixels, size_t pixelBytes)
{
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    if (png == nullptr)
        return false;
    png_infop info = png_create_info_struct(png);
    if (info == nullptr) {
        png_destroy_read_struct(&png, nullptr, nullptr);
        return false;
    }
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_read_struct(&png, &info, nullptr);
        return false;
    }
    png_init_io(png, file);
    png_read_info(png, info);
    png_get_IHDR(png, info, &header.width, &header.height, &header.bitDepth, &header.colourType, &header.interlace,
                 nullptr, nullptr);
    png_colorp palette = nullptr;
    if (png_get_PLTE(png, info, &palette, &header.paletteEntries) == 0)
        header.paletteEntries = 0;
    png_bytep alpha = nullptr;
    if (png_get_tRNS(png, info, &alpha, &header.transparentEntries, nullptr) == 0)
        header.transparentEntries = 0;
    if (pixels != nullptr) {
        const size_t rowBytes = static_cast<size_t>(header.width) * 4;
        if (header.bitDepth != 8 || rowBytes * header.height != pixelBytes)
            png_error(png, "unexpected layout");
        png_set_palette_to_rgb(png);
        png_set_tRNS_to_alpha(png);
        png_set_add_alpha(png, 0xFF, PNG_FILLER_AFTER);
        png_read_update_info(png, info);
        for (png_uint_32 y = 0; y < header.height; ++y)
            png_read_row(png, pixels + y * rowBytes, nullptr);
    }
    png_destroy_read_struct(&png, &info, nullptr);
    return true;
}

std::string PathOf(const char* name)
{
    return std::string(QIM_RESOURCE_DIR) + "/resources/img/" + name;
}

PngHeader ReadHeader(const char* name)
{
    PngHeader header;
    std::FILE* file = std::fopen(PathOf(name).c_str(), "rb");
    EXPECT_NE(file, nullptr) << "cannot open " << PathOf(name);
    if (file != nullptr) {
        EXPECT_TRUE(ReadPng(file, header, nullptr, 0)) << name;
        std::fclose(file);
    }
    return header;
}

std::vector<png_byte> ReadRgba(const char* name, png_uint_32 width, png_uint_32 height)
{
    std::vector<png_byte> pixels(static_cast<size_t>(width) * height * 4);
    PngHeader header;
    std::FILE* file = std::fopen(PathOf(name).c_str(), "rb");
    EXPECT_NE(file, nullptr) << "cannot open " << PathOf(name);
    if (file == nullptr)
        return {};
    const bool read = ReadPng(file, header, pixels.data(), pixels.size());
    std::fclose(file);
    EXPECT_TRUE(read) << name;
    return read ? pixels : std::vector<png_byte>{};
}

TEST(BitmapFiles, HeadersMatchTheEditorLayout)
{
    struct Expected {
        const char* name;
        png_uint_32 width, height;
        int colourType, paletteEntries, transparentEntries;
    };
    const Expected files[] = {
        {"background.png", 450, 178, PNG_COLOR_TYPE_RGB_ALPHA, 0, 0},
        {"knob.png", 100, 10100, PNG_COLOR_TYPE_PALETTE, 256, 158}, // 101 frames of 100 x 100
        {"switch.png", 87, 90, PNG_COLOR_TYPE_RGB_ALPHA, 0, 0},     // 2 frames of 87 x 45
    };
    for (const Expected& expected : files) {
        SCOPED_TRACE(expected.name);
        const PngHeader header = ReadHeader(expected.name);
        EXPECT_EQ(header.width, expected.width);
        EXPECT_EQ(header.height, expected.height);
        EXPECT_EQ(header.bitDepth, 8);
        EXPECT_EQ(header.colourType, expected.colourType);
        EXPECT_EQ(header.interlace, PNG_INTERLACE_NONE);
        EXPECT_EQ(header.paletteEntries, expected.paletteEntries);
        EXPECT_EQ(header.transparentEntries, expected.transparentEntries);
    }
}

TEST(BitmapFiles, KnobPointerTurnsEvenlyFromFirstToLastFrame)
{
    constexpr int kSize = 100, kFrames = 101;
    const std::vector<png_byte> strip = ReadRgba("knob.png", kSize, kSize * kFrames);
    ASSERT_FALSE(strip.empty());
    constexpr double kPi = 3.14159265358979323846;
    for (int frame = 0; frame < kFrames; ++frame) {
        // The pointer: the near-white opaque pixels on the knob's face.
        double sumX = 0.0, sumY = 0.0;
        int count = 0;
        for (int y = 0; y < kSize; ++y) {
            for (int x = 0; x < kSize; ++x) {
                const png_byte* p = &strip[((static_cast<size_t>(frame) * kSize + y) * kSize + x) * 4];
                const double dx = x + 0.5 - kSize / 2.0, dy = y + 0.5 - kSize / 2.0;
                if (p[3] == 255 && p[0] > 200 && p[1] > 200 && p[2] > 200 && std::hypot(dx, dy) < 30.0) {
                    sumX += dx;
                    sumY += dy;
                    ++count;
                }
            }
        }
        ASSERT_GT(count, 20) << "frame " << frame + 1 << " shows no pointer";
        // Degrees clockwise from straight up: -135 at the lowest value, +135 at the highest.
        const double degrees = std::atan2(sumX / count, -sumY / count) * 180.0 / kPi;
        EXPECT_NEAR(degrees, -135.0 + 2.7 * frame, 1.5) << "frame " << frame + 1;
    }
}

TEST(BitmapFiles, KnobEdgesAreAntiAliased)
{
    // Many levels of partial alpha: the knob's round edges and its shadow blend into the panel.
    const std::vector<png_byte> strip = ReadRgba("knob.png", 100, 100 * 101);
    ASSERT_FALSE(strip.empty());
    bool seen[256] = {};
    int levels = 0;
    for (size_t i = 3; i < strip.size(); i += 4) {
        if (strip[i] != 0 && strip[i] != 255 && !seen[strip[i]]) {
            seen[strip[i]] = true;
            ++levels;
        }
    }
    EXPECT_GE(levels, 32);
}

} // namespace
