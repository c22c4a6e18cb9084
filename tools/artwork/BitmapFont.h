#pragma once

#include "Canvas.h"

#include <string_view>

// The artwork's own lettering: 5 x 7 cell glyphs, each cell drawn as a square of `scale` pixels.
namespace font {

inline constexpr int kGlyphWidth = 5;
inline constexpr int kGlyphHeight = 7;

// Width in pixels of text at the given scale (one empty column between glyphs).
int TextWidth(std::string_view text, int scale);

// Draws text with its top-left corner at (x, y). Characters without a glyph leave a space.
void DrawText(Canvas& canvas, std::string_view text, int x, int y, int scale, const Colour& colour);

// Draws text centred on x, with the given top.
void DrawTextCentred(Canvas& canvas, std::string_view text, float centreX, int y, int scale, const Colour& colour);

} // namespace font
