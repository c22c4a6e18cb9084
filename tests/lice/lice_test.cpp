// The LICE stand-in: PNG decoding against images made here with libpng, and the blit's modes and clipping.
#include "CountingAllocator.h"
#include "LICE_Blit.h"
#include "LICE_PNG.h"
#include "LICE_SysBitmap.h"
#include "PngFile.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstring>
#include <new>

namespace {

// Four bytes per pixel in red, green, blue, alpha order, row by row. Pixel (1,0) is green with
// alpha 128, which the memory layout test below relies on; changing it means changing the expected
// bytes there.
pngtest::RgbaImage SmallImage()
{
    // Opaque, translucent and fully transparent pixels, two rows.
    return {3, 2, {255, 0, 0, 255, 0, 255, 0, 128, 0, 0, 255, 0, 10, 20, 30, 255, 200, 100, 50, 1, 7, 7, 7, 255}};
}

TEST(LicePng, DecodesEveryColourTypeToThirtyTwoBitPixels)
{
    const pngtest::RgbaImage image = SmallImage();
    struct Case {
        int colorType;
        bool keepsAlpha;
        bool grey;
    };
    // These are PNG's colour type numbers: 6 is RGB with alpha, 2 plain RGB, 0 grey and 3 a
    // palette. Types without alpha must decode as fully opaque, and the palette image must bring
    // its transparency back.
    for (const Case& c : {Case{6, true, false}, Case{2, false, false}, Case{0, false, true}, Case{3, true, false}}) {
        SCOPED_TRACE(c.colorType);
        const std::vector<uint8_t> png = pngtest::Encode(image, c.colorType);
        ASSERT_FALSE(png.empty());
        const std::unique_ptr<LICE_IBitmap> bitmap = LICE_LoadPNGFromMemory(png.data(), png.size());
        ASSERT_NE(bitmap, nullptr);
        ASSERT_EQ(bitmap->getWidth(), 3);
        ASSERT_EQ(bitmap->getHeight(), 2);
        for (int y = 0; y < 2; ++y) {
            for (int x = 0; x < 3; ++x) {
                const uint8_t* p = image.At(x, y);
                // The grey image carries the red byte of each source pixel, so that one value is
                // expected in all three colours: (10, 20, 30) is expected as (10, 10, 10).
                const unsigned g = c.grey ? p[0] : 0;
                const LICE_pixel expected = c.grey ? LICE_RGBA(g, g, g, 255)
                                                   : LICE_RGBA(p[0], p[1], p[2], c.keepsAlpha ? p[3] : 255);
                EXPECT_EQ(bitmap->GetPixel(x, y), expected) << x << "," << y;
            }
        }
    }
}

TEST(LicePng, PixelsLieInMemoryAsBlueGreenRedAlpha)
{
    // The byte order of a 32-bit top-down DIB section, which the Windows window paints from.
    const std::vector<uint8_t> png = pngtest::Encode(SmallImage(), 6);
    const std::unique_ptr<LICE_IBitmap> bitmap = LICE_LoadPNGFromMemory(png.data(), png.size());
    ASSERT_NE(bitmap, nullptr);
    unsigned char bytes[4];
    // One pixel past the start is (1,0), green 255 with alpha 128. Copying the bytes out shows
    // their order in memory, which comparing whole pixel values would hide.
    std::memcpy(bytes, bitmap->getBits() + 1, 4);
    EXPECT_EQ(bytes[0], 0);
    EXPECT_EQ(bytes[1], 255);
    EXPECT_EQ(bytes[2], 0);
    EXPECT_EQ(bytes[3], 128);
}

TEST(LicePng, DataLibpngRejectsGivesNoBitmap)
{
    const std::vector<uint8_t> good = pngtest::Encode(SmallImage(), 6);
    std::vector<uint8_t> badCrc = good;
    // The signature takes 8 bytes, the chunk length and type 4 each and the header data 13, so the
    // header's checksum covers bytes 29 to 32 and this flips its second byte.
    badCrc[30] ^= 0xff; // inside the header chunk
    std::vector<uint8_t> truncated(good.begin(), good.begin() + static_cast<std::ptrdiff_t>(good.size() / 2));
    // Long enough to pass for a PNG at first sight, but with no header chunk after the signature.
    std::vector<uint8_t> signatureOnly(good.begin(), good.begin() + 8);
    std::vector<uint8_t> notPng = {'G', 'I', 'F', '8', '9', 'a', 0, 0, 0, 0, 0, 0};
    for (const std::vector<uint8_t>* data : {&badCrc, &truncated, &signatureOnly, &notPng})
        EXPECT_EQ(LICE_LoadPNGFromMemory(data->data(), data->size()), nullptr);
    // A null pointer with a length, and a good pointer with no length, must each be refused by
    // themselves.
    EXPECT_EQ(LICE_LoadPNGFromMemory(nullptr, 100), nullptr);
    EXPECT_EQ(LICE_LoadPNGFromMemory(good.data(), 0), nullptr);
}

TEST(LicePng, RunningOutOfMemoryWhileDecodingPassesTheFailureOnAndLeaksNothing)
{
    // libpng's reading state is already allocated when the bitmap's memory fails; the sanitizer's leak check
    // sees whether it is freed.
    const std::vector<uint8_t> png = pngtest::Encode(SmallImage(), 6);
    bool failed = false;
    {
        // The image is encoded before this point because memory fails only while this object
        // lives. The inner scope ends it before the expectation runs, so the test framework can
        // allocate again.
        const countingallocator::OutOfMemory noMemory;
        try {
            LICE_LoadPNGFromMemory(png.data(), png.size());
        } catch (const std::bad_alloc&) {
            failed = true;
        }
    }
    EXPECT_TRUE(failed);
}

TEST(LiceBlit, ModesWeightsAndClipping)
{
    const LICE_pixel dst = LICE_RGBA(100, 100, 100, 255);
    const LICE_pixel half = LICE_RGBA(200, 0, 50, 128);
    struct Case {
        const char* what;
        LICE_pixel src;
        float weight;
        int mode;
        LICE_pixel expected;
    };
    // Half-weight copy averages every component, alpha included: red (100 + 200) / 2 = 150, blue
    // (100 + 50) / 2 = 75, alpha (255 + 128) / 2 = 191 with the fraction dropped. In over mode the
    // share is source alpha times weight, so alpha 128 at full weight and alpha 255 at half weight
    // give the same colours, and the opaque destination stays at 255.
    const Case cases[] = {
        {"copy keeps the source pixel, alpha and all", half, 1.0f, LICE_BLIT_MODE_COPY, half},
        {"copy at half weight mixes by the weight alone", half, 0.5f, LICE_BLIT_MODE_COPY,
         LICE_RGBA(150, 50, 75, 191)},
        {"over: opaque replaces", LICE_RGBA(1, 2, 3, 255), 1.0f, LICE_BLIT_MODE_OVER, LICE_RGBA(1, 2, 3, 255)},
        {"over: transparent leaves", LICE_RGBA(1, 2, 3, 0), 1.0f, LICE_BLIT_MODE_OVER, dst},
        {"over: by the source alpha", half, 1.0f, LICE_BLIT_MODE_OVER, LICE_RGBA(150, 50, 75, 255)},
        {"over: alpha times weight", LICE_RGBA(200, 0, 50, 255), 0.5f, LICE_BLIT_MODE_OVER,
         LICE_RGBA(150, 50, 75, 255)},
        {"over: weight 0 leaves", LICE_RGBA(200, 0, 50, 255), 0.0f, LICE_BLIT_MODE_OVER, dst},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        LICE_MemBitmap dest(1, 1);
        LICE_MemBitmap src(1, 1);
        dest.getBits()[0] = dst;
        src.getBits()[0] = c.src;
        LICE_Blit(&dest, &src, 0, 0, 0, 0, 1, 1, c.weight, c.mode);
        EXPECT_EQ(dest.getBits()[0], c.expected);
    }

    // Clipping on every side: a 4 x 4 source of distinct pixels onto a 3 x 3 destination.
    LICE_MemBitmap src(4, 4);
    // Red holds the pixel's index, row times 4 plus column, so a shift by one in either direction
    // shows. Alpha 255 keeps even pixel 0 different from an untouched destination pixel.
    for (int i = 0; i < 16; ++i)
        src.getBits()[i] = LICE_RGBA(static_cast<unsigned>(i), 0, 0, 255);
    struct Clip {
        int dstx, dsty, srcx, srcy, w, h;
    };
    // In the first case destination (0,0) shows source (2,1), which is pixel 6, and column 2 stays
    // empty because the copy ends at -2 + 4 = 2. The negative width must draw nothing.
    for (const Clip& k : {Clip{-2, -1, 0, 0, 4, 4}, Clip{1, 2, 0, 0, 4, 4}, Clip{0, 0, 2, 3, 4, 4},
                          Clip{0, 0, -1, -2, 4, 4}, Clip{5, 0, 0, 0, 2, 2}, Clip{0, 0, 0, 0, -3, 2},
                          // Coordinates far apart: clipping them must not overflow.
                          Clip{-2, 0, INT_MAX - 1, 0, 4, 4}, Clip{INT_MAX, 0, -2, 0, 4, 4},
                          Clip{-1, INT_MIN, 0, INT_MAX, INT_MIN, INT_MAX}, Clip{INT_MIN, 0, 0, 0, INT_MAX, 2}}) {
        // A new bitmap for each case, as the check below counts on pixels outside the copy still
        // being zero.
        LICE_SysBitmap dest(3, 3);
        LICE_Blit(&dest, &src, k.dstx, k.dsty, k.srcx, k.srcy, k.w, k.h, 1.0f, LICE_BLIT_MODE_COPY);
        for (int y = 0; y < 3; ++y) {
            for (int x = 0; x < 3; ++x) {
                // Worked out in 64 bits since the extreme cases leave the int range: with dstx -2
                // and srcx INT_MAX - 1, x = 0 already gives INT_MAX + 1.
                const long long sx = x - static_cast<long long>(k.dstx) + k.srcx;
                const long long sy = y - static_cast<long long>(k.dsty) + k.srcy;
                const bool inside = x >= k.dstx && y >= k.dsty && x < static_cast<long long>(k.dstx) + k.w &&
                                    y < static_cast<long long>(k.dsty) + k.h && sx >= 0 && sy >= 0 && sx < 4 &&
                                    sy < 4;
                // The narrowing casts are reached only when both source coordinates lie in 0 to 3.
                EXPECT_EQ(dest.GetPixel(x, y),
                          inside ? src.GetPixel(static_cast<int>(sx), static_cast<int>(sy)) : 0u)
                    << "clip " << k.dstx << "," << k.dsty << "," << k.srcx << "," << k.srcy << " at " << x << "," << y;
            }
        }
    }
}

} // namespace
