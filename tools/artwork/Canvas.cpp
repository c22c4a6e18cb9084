/*
 * Composites colours into a premultiplied float buffer and reads it back as 8-bit straight colour.
 * Filling, lettering and laying one canvas over another all end in the same source-over blend,
 * which takes straight colours, so stored pixels must be divided by their alpha before they go
 * through it again.
 */
#include "Canvas.h"

#include <cmath>

Colour Mix(const Colour& a, const Colour& b, float t)
{
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

Colour Fade(const Colour& c, float alpha)
{
    return {c.r, c.g, c.b, c.a * alpha};
}

Canvas::Canvas(int width, int height)
    : mWidth(width)
    , mHeight(height)
    , mPixels(static_cast<size_t>(width) * static_cast<size_t>(height) * 4, 0.0f)
{
}

void Canvas::Blend(int x, int y, const Colour& colour, float coverage)
{
    // Lets callers draw partly or wholly off the canvas.
    if (x < 0 || y < 0 || x >= mWidth || y >= mHeight)
        return;
    const float alpha = std::clamp(colour.a * coverage, 0.0f, 1.0f);
    float* p = &mPixels[(static_cast<size_t>(y) * static_cast<size_t>(mWidth) + static_cast<size_t>(x)) * 4];
    const float keep = 1.0f - alpha;
    p[0] = colour.r * alpha + p[0] * keep;
    p[1] = colour.g * alpha + p[1] * keep;
    p[2] = colour.b * alpha + p[2] * keep;
    // Alpha builds up like the colours: 0.5 laid over 0.5 gives 0.75.
    p[3] = alpha + p[3] * keep;
}

void Canvas::DrawOver(const Canvas& source, int x, int y)
{
    for (int sy = 0; sy < source.mHeight; ++sy) {
        for (int sx = 0; sx < source.mWidth; ++sx) {
            const float* s = &source.mPixels[(static_cast<size_t>(sy) * static_cast<size_t>(source.mWidth) + static_cast<size_t>(sx)) * 4];
            // Also keeps the division below from dividing by zero.
            if (s[3] <= 0.0f)
                continue;
            Blend(x + sx, y + sy, {s[0] / s[3], s[1] / s[3], s[2] / s[3], s[3]}, 1.0f);
        }
    }
}

Rgba8 Canvas::Pixel8(int x, int y) const
{
    const float* p = &mPixels[(static_cast<size_t>(y) * static_cast<size_t>(mWidth) + static_cast<size_t>(x)) * 4];
    const auto to8 = [](float v) { return static_cast<uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); };
    const uint8_t a = to8(p[3]);
    // Tests the rounded alpha, so a pixel at 0.001 comes out as all zeros too.
    if (a == 0)
        return {0, 0, 0, 0};
    return {to8(p[0] / p[3]), to8(p[1] / p[3]), to8(p[2] / p[3]), a};
}

Box Canvas::Clip(const Box& box) const
{
    // A box wholly outside gives left >= right or top >= bottom, and Fill's loops then do nothing.
    return {std::max(box.left, 0), std::max(box.top, 0), std::min(box.right, mWidth), std::min(box.bottom, mHeight)};
}
