#pragma once

// A rectangle in editor pixels: left, top, right, bottom, the right and bottom edges exclusive.
struct IRECT {
    int L = 0;
    int T = 0;
    int R = 0;
    int B = 0;

    constexpr IRECT() = default;
    constexpr IRECT(int l, int t, int r, int b) : L(l), T(t), R(r), B(b) { }

    constexpr int W() const { return R - L; }
    constexpr int H() const { return B - T; }
    constexpr bool Empty() const { return R <= L || B <= T; }
    constexpr bool Contains(int x, int y) const { return x >= L && x < R && y >= T && y < B; }
    constexpr bool Intersects(const IRECT& other) const { return !Intersect(other).Empty(); }

    // The common area; empty (possibly inverted) when there is none.
    constexpr IRECT Intersect(const IRECT& other) const
    {
        return {L > other.L ? L : other.L, T > other.T ? T : other.T, R < other.R ? R : other.R,
                B < other.B ? B : other.B};
    }
    // The smallest rectangle holding both; an empty one adds nothing.
    constexpr IRECT Union(const IRECT& other) const
    {
        if (Empty())
            return other;
        if (other.Empty())
            return *this;
        return {L < other.L ? L : other.L, T < other.T ? T : other.T, R > other.R ? R : other.R,
                B > other.B ? B : other.B};
    }

    constexpr bool operator==(const IRECT&) const = default;
};
