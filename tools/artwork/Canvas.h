#pragma once

#include <algorithm>
#include <cstdint>
#include <vector>

// A colour with straight (not premultiplied) alpha, each channel 0..1.
struct Colour {
    float r = 0.0f, g = 0.0f, b = 0.0f, a = 1.0f;
};

// A colour from 8-bit channels.
constexpr Colour Rgb(int r, int g, int b, float a = 1.0f)
{
    return {static_cast<float>(r) / 255.0f, static_cast<float>(g) / 255.0f, static_cast<float>(b) / 255.0f, a};
}

// a at t = 0, b at t = 1.
Colour Mix(const Colour& a, const Colour& b, float t);

// A colour with its alpha scaled.
Colour Fade(const Colour& c, float alpha);

struct Rgba8 {
    uint8_t r, g, b, a;
    bool operator==(const Rgba8&) const = default;
};

// The pixels a shape is tested on; right/bottom exclusive.
struct Box {
    int left, top, right, bottom;
};

// A picture being drawn, premultiplied floating point, transparent at first. Shapes are given as signed
// distances in pixels (negative inside), so every edge is anti-aliased by its distance at the pixel centre.
class Canvas {
public:
    Canvas(int width, int height);

    int Width() const { return mWidth; }
    int Height() const { return mHeight; }
    Box Bounds() const { return {0, 0, mWidth, mHeight}; }

    // Lays colour over pixel (x, y) with the given coverage (0..1).
    void Blend(int x, int y, const Colour& colour, float coverage);

    // Fills the shape `distance(x, y)` with `paint(x, y)` over the pixels of box. The edge ramps over `soft`
    // pixels: 1 for a crisp anti-aliased edge, more for a blurred one (shadows, glows).
    template <class Distance, class Paint>
    void Fill(const Box& box, Distance distance, Paint paint, float soft = 1.0f)
    {
        const Box b = Clip(box);
        for (int y = b.top; y < b.bottom; ++y) {
            for (int x = b.left; x < b.right; ++x) {
                const float px = static_cast<float>(x) + 0.5f;
                const float py = static_cast<float>(y) + 0.5f;
                const float coverage = std::clamp(0.5f - distance(px, py) / soft, 0.0f, 1.0f);
                if (coverage > 0.0f)
                    Blend(x, y, paint(px, py), coverage);
            }
        }
    }

    // Lays another canvas over this one with its top-left corner at (x, y).
    void DrawOver(const Canvas& source, int x, int y);

    // Pixel (x, y) as 8-bit straight RGBA, rounded.
    Rgba8 Pixel8(int x, int y) const;

private:
    Box Clip(const Box& box) const;

    int mWidth;
    int mHeight;
    std::vector<float> mPixels; // r, g, b, a per pixel, premultiplied
};
