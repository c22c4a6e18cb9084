#pragma once

// Signed distances in pixels (negative inside) of the shapes the artwork is made of, and the angle
// convention of the rotary parts: degrees clockwise from straight up.
#include <algorithm>
#include <cmath>

namespace shapes {

inline constexpr float kPi = 3.14159265358979f;

inline float Radians(float degrees)
{
    return degrees * kPi / 180.0f;
}

// The point at `radius` from (cx, cy) in the direction `degrees`.
struct Point {
    float x, y;
};
inline Point Polar(float cx, float cy, float radius, float degrees)
{
    return {cx + radius * std::sin(Radians(degrees)), cy - radius * std::cos(Radians(degrees))};
}

inline auto Circle(float cx, float cy, float radius)
{
    return [=](float x, float y) { return std::hypot(x - cx, y - cy) - radius; };
}

// A band of the given width centred on a circle.
inline auto Ring(float cx, float cy, float radius, float width)
{
    return [=](float x, float y) { return std::fabs(std::hypot(x - cx, y - cy) - radius) - width / 2.0f; };
}

// A segment from a to b with round ends.
inline auto Capsule(Point a, Point b, float radius)
{
    return [=](float x, float y) {
        const float dx = b.x - a.x, dy = b.y - a.y;
        const float length2 = dx * dx + dy * dy;
        const float t = length2 > 0.0f ? std::clamp(((x - a.x) * dx + (y - a.y) * dy) / length2, 0.0f, 1.0f) : 0.0f;
        return std::hypot(x - (a.x + t * dx), y - (a.y + t * dy)) - radius;
    };
}

// An axis-aligned rectangle with rounded corners; edges at left/top/right/bottom.
inline auto RoundedRect(float left, float top, float right, float bottom, float radius)
{
    return [=](float x, float y) {
        const float cx = (left + right) / 2.0f, cy = (top + bottom) / 2.0f;
        const float hx = (right - left) / 2.0f - radius, hy = (bottom - top) / 2.0f - radius;
        const float qx = std::fabs(x - cx) - hx, qy = std::fabs(y - cy) - hy;
        const float outside = std::hypot(std::max(qx, 0.0f), std::max(qy, 0.0f));
        return outside + std::min(std::max(qx, qy), 0.0f) - radius;
    };
}

// A band of the given width along a circle from angle `from` to `to` (from <= to), with round ends.
inline auto Arc(float cx, float cy, float radius, float width, float from, float to)
{
    const Point start = Polar(cx, cy, radius, from);
    const Point end = Polar(cx, cy, radius, to);
    return [=](float x, float y) {
        const float angle = std::atan2(x - cx, cy - y) * 180.0f / kPi; // -180..180, clockwise from up
        if (angle >= from && angle <= to)
            return std::fabs(std::hypot(x - cx, y - cy) - radius) - width / 2.0f;
        const float toStart = std::hypot(x - start.x, y - start.y);
        const float toEnd = std::hypot(x - end.x, y - end.y);
        return std::min(toStart, toEnd) - width / 2.0f;
    };
}

// A paint of one colour.
template <class C>
auto Solid(const C& colour)
{
    return [=](float, float) { return colour; };
}

} // namespace shapes
