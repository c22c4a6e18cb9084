/*
 * Gives bounds-checked pixel reads on a LICE_IBitmap and sizes the in-memory bitmap, whose rows
 * are packed without padding.
 */
#include "LICE_Bitmap.h"

LICE_pixel LICE_IBitmap::GetPixel(int x, int y) const
{
    const LICE_pixel* bits = getBits();
    if (bits == nullptr || x < 0 || y < 0 || x >= getWidth() || y >= getHeight())
        return 0;
    return bits[static_cast<size_t>(y) * static_cast<size_t>(getRowSpan()) + static_cast<size_t>(x)];
}

LICE_MemBitmap::LICE_MemBitmap(int width, int height)
{
    resize(width, height);
}

bool LICE_MemBitmap::resize(int width, int height)
{
    if (width <= 0 || height <= 0) {
        mPixels.clear();
        mWidth = mHeight = 0;
        // A zero side is a valid empty bitmap: 0 x 5 gives true, -1 x 5 false.
        return width == 0 || height == 0;
    }
    mPixels.assign(static_cast<size_t>(width) * static_cast<size_t>(height), 0);
    mWidth = width;
    mHeight = height;
    return true;
}
