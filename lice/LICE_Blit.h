#pragma once

#include "LICE_Bitmap.h"

// Blend methods of LICE_Blit.
enum {
    // Each source pixel is laid over the destination by its own alpha times the weight.
    LICE_BLIT_MODE_OVER = 0,
    // Source pixels replace the destination, their alpha ignored; a weight below 1 mixes by the weight alone.
    LICE_BLIT_MODE_COPY = 1,
};

// Copies the w x h area at (srcx, srcy) of src to (dstx, dsty) of dest, clipped to both bitmaps. alpha is
// the weight, 0 to 1, taken as w8 = round(alpha * 255). With mix(s, d, k) = (s * k + d * (255 - k) + 127) / 255
// (integer division) per 8-bit channel:
// - over: k = (srcAlpha * w8 + 127) / 255; colours mix(s, d, k), alpha mix(255, dstAlpha, k);
// - copy: at full weight the source pixel as is; below it every channel, alpha included, mix(s, d, w8).
void LICE_Blit(LICE_IBitmap* dest, const LICE_IBitmap* src, int dstx, int dsty, int srcx, int srcy, int w, int h,
               float alpha, int mode);

// Fills the w x h area at (x, y) of dest with one pixel value, clipped to the bitmap.
void LICE_FillRect(LICE_IBitmap* dest, int x, int y, int w, int h, LICE_pixel color);
