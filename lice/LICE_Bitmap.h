#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

// A pixel is one 32-bit word 0xAARRGGBB. On the little-endian machines we build for that puts B, G, R, A in
// memory order, the layout of a 32-bit top-down Windows DIB section, so the window can paint a bitmap as is.
using LICE_pixel = uint32_t;

constexpr LICE_pixel LICE_RGBA(unsigned r, unsigned g, unsigned b, unsigned a)
{
    return (static_cast<LICE_pixel>(a & 0xffu) << 24) | (static_cast<LICE_pixel>(r & 0xffu) << 16) |
           (static_cast<LICE_pixel>(g & 0xffu) << 8) | static_cast<LICE_pixel>(b & 0xffu);
}
constexpr unsigned LICE_GETR(LICE_pixel p) { return (p >> 16) & 0xffu; }
constexpr unsigned LICE_GETG(LICE_pixel p) { return (p >> 8) & 0xffu; }
constexpr unsigned LICE_GETB(LICE_pixel p) { return p & 0xffu; }
constexpr unsigned LICE_GETA(LICE_pixel p) { return (p >> 24) & 0xffu; }

// A 32-bit raster, rows top to bottom. Row y starts at getBits() + y * getRowSpan().
class LICE_IBitmap {
public:
    virtual ~LICE_IBitmap() = default;

    virtual LICE_pixel* getBits() = 0;
    const LICE_pixel* getBits() const { return const_cast<LICE_IBitmap*>(this)->getBits(); }
    virtual int getWidth() const = 0;
    virtual int getHeight() const = 0;
    // Pixels from the start of one row to the start of the next.
    virtual int getRowSpan() const = 0;
    // New size, contents cleared to transparent black; false (and empty) when it cannot be had.
    virtual bool resize(int width, int height) = 0;

    // The pixel at (x, y), or 0 outside the bitmap.
    LICE_pixel GetPixel(int x, int y) const;
};

// A bitmap in ordinary memory.
class LICE_MemBitmap : public LICE_IBitmap {
public:
    LICE_MemBitmap(int width = 0, int height = 0);

    LICE_pixel* getBits() override { return mPixels.empty() ? nullptr : mPixels.data(); }
    int getWidth() const override { return mWidth; }
    int getHeight() const override { return mHeight; }
    int getRowSpan() const override { return mWidth; }
    bool resize(int width, int height) override;

private:
    std::vector<LICE_pixel> mPixels;
    int mWidth = 0;
    int mHeight = 0;
};
