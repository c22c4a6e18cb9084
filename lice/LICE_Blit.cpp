#include "LICE_Blit.h"

#include <algorithm>
#include <cmath>

namespace {

unsigned Mix(unsigned s, unsigned d, unsigned k)
{
    return (s * k + d * (255u - k) + 127u) / 255u;
}

// The weight as a factor 0..255 on 8-bit values; not-a-number counts as 0.
unsigned WeightOf(float alpha)
{
    if (!(alpha > 0.0f))
        return 0;
    if (alpha >= 1.0f)
        return 255;
    return static_cast<unsigned>(std::lround(static_cast<double>(alpha) * 255));
}

// Moves a run that starts before 0 to start at 0: the other bitmap's start moves along, the run shortens.
void ClipStart(long long& start, long long& otherStart, long long& length)
{
    if (start < 0) {
        length += start;
        otherStart -= start;
        start = 0;
    }
}

} // namespace

void LICE_Blit(LICE_IBitmap* dest, const LICE_IBitmap* src, int dstx, int dsty, int srcx, int srcy, int w, int h,
               float alpha, int mode)
{
    if (dest == nullptr || src == nullptr || dest->getBits() == nullptr || src->getBits() == nullptr)
        return;
    // Clip to the source, then to the destination, moving both origins together; in 64 bits, so that no
    // combination of coordinates can overflow.
    long long sx = srcx, sy = srcy, dx = dstx, dy = dsty, cw = w, ch = h;
    ClipStart(sx, dx, cw);
    ClipStart(sy, dy, ch);
    ClipStart(dx, sx, cw);
    ClipStart(dy, sy, ch);
    cw = std::min({cw, src->getWidth() - sx, dest->getWidth() - dx});
    ch = std::min({ch, src->getHeight() - sy, dest->getHeight() - dy});
    if (cw <= 0 || ch <= 0)
        return;
    // Now every value lies within both bitmaps.
    srcx = static_cast<int>(sx);
    srcy = static_cast<int>(sy);
    dstx = static_cast<int>(dx);
    dsty = static_cast<int>(dy);
    w = static_cast<int>(cw);
    h = static_cast<int>(ch);

    const unsigned weight = WeightOf(alpha);
    for (int y = 0; y < h; ++y) {
        const LICE_pixel* in = src->getBits() + static_cast<size_t>(srcy + y) * src->getRowSpan() + srcx;
        LICE_pixel* out = dest->getBits() + static_cast<size_t>(dsty + y) * dest->getRowSpan() + dstx;
        for (int x = 0; x < w; ++x) {
            const LICE_pixel s = in[x];
            const LICE_pixel d = out[x];
            if (mode == LICE_BLIT_MODE_COPY && weight == 255) {
                out[x] = s;
                continue;
            }
            const unsigned k = mode == LICE_BLIT_MODE_COPY ? weight : (LICE_GETA(s) * weight + 127u) / 255u;
            const unsigned outA = mode == LICE_BLIT_MODE_COPY ? Mix(LICE_GETA(s), LICE_GETA(d), k)
                                                             : Mix(255u, LICE_GETA(d), k);
            out[x] = LICE_RGBA(Mix(LICE_GETR(s), LICE_GETR(d), k), Mix(LICE_GETG(s), LICE_GETG(d), k),
                               Mix(LICE_GETB(s), LICE_GETB(d), k), outA);
        }
    }
}

void LICE_FillRect(LICE_IBitmap* dest, int x, int y, int w, int h, LICE_pixel color)
{
    if (dest == nullptr || dest->getBits() == nullptr)
        return;
    // In 64 bits, so that no position and size can overflow.
    const long long x0 = std::max(x, 0);
    const long long y0 = std::max(y, 0);
    const long long x1 = std::min<long long>(static_cast<long long>(x) + w, dest->getWidth());
    const long long y1 = std::min<long long>(static_cast<long long>(y) + h, dest->getHeight());
    for (long long row = y0; row < y1; ++row) {
        LICE_pixel* out = dest->getBits() + static_cast<size_t>(row) * dest->getRowSpan();
        for (long long col = x0; col < x1; ++col)
            out[col] = color;
    }
}
