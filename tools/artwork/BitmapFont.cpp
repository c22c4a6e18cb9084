/*
 * Draws short labels on a canvas from a built-in table of dot patterns. Text is taken one
 * character at a time: its pattern is looked up, each marked dot becomes a square of blended
 * pixels, and the pen moves on by a fixed step. Centring measures the text with that same step and
 * hands over to the left-aligned drawing, so the width formula and the step must change together.
 */
#include "BitmapFont.h"

#include <cmath>

namespace font {

namespace {

// Each row needs at least kGlyphWidth characters, since DrawText indexes them without a length
// check; a row left out of the initialiser would be a null pointer.
struct Glyph {
    char character;
    const char* rows[kGlyphHeight];
};

// Capitals, the lower-case letters of the name, and the few signs the panel needs.
constexpr Glyph kGlyphs[] = {
    {'A', {".###.", "#...#", "#...#", "#####", "#...#", "#...#", "#...#"}},
    {'B', {"####.", "#...#", "#...#", "####.", "#...#", "#...#", "####."}},
    {'C', {".###.", "#...#", "#....", "#....", "#....", "#...#", ".###."}},
    {'D', {"####.", "#...#", "#...#", "#...#", "#...#", "#...#", "####."}},
    {'E', {"#####", "#....", "#....", "####.", "#....", "#....", "#####"}},
    {'F', {"#####", "#....", "#....", "####.", "#....", "#....", "#...."}},
    {'G', {".###.", "#...#", "#....", "#.###", "#...#", "#...#", ".####"}},
    {'H', {"#...#", "#...#", "#...#", "#####", "#...#", "#...#", "#...#"}},
    {'I', {".###.", "..#..", "..#..", "..#..", "..#..", "..#..", ".###."}},
    {'J', {"..###", "...#.", "...#.", "...#.", "...#.", "#..#.", ".##.."}},
    {'K', {"#...#", "#..#.", "#.#..", "##...", "#.#..", "#..#.", "#...#"}},
    {'L', {"#....", "#....", "#....", "#....", "#....", "#....", "#####"}},
    {'M', {"#...#", "##.##", "#.#.#", "#.#.#", "#...#", "#...#", "#...#"}},
    {'N', {"#...#", "#...#", "##..#", "#.#.#", "#..##", "#...#", "#...#"}},
    {'O', {".###.", "#...#", "#...#", "#...#", "#...#", "#...#", ".###."}},
    {'P', {"####.", "#...#", "#...#", "####.", "#....", "#....", "#...."}},
    {'Q', {".###.", "#...#", "#...#", "#...#", "#.#.#", "#..#.", ".##.#"}},
    {'R', {"####.", "#...#", "#...#", "####.", "#.#..", "#..#.", "#...#"}},
    {'S', {".####", "#....", "#....", ".###.", "....#", "....#", "####."}},
    {'T', {"#####", "..#..", "..#..", "..#..", "..#..", "..#..", "..#.."}},
    {'U', {"#...#", "#...#", "#...#", "#...#", "#...#", "#...#", ".###."}},
    {'V', {"#...#", "#...#", "#...#", "#...#", "#...#", ".#.#.", "..#.."}},
    {'W', {"#...#", "#...#", "#...#", "#.#.#", "#.#.#", "#.#.#", ".#.#."}},
    {'X', {"#...#", "#...#", ".#.#.", "..#..", ".#.#.", "#...#", "#...#"}},
    {'Y', {"#...#", "#...#", ".#.#.", "..#..", "..#..", "..#..", "..#.."}},
    {'Z', {"#####", "....#", "...#.", "..#..", ".#...", "#....", "#####"}},
    {'i', {"..#..", ".....", ".##..", "..#..", "..#..", "..#..", ".###."}},
    {'m', {".....", ".....", "##.#.", "#.#.#", "#.#.#", "#.#.#", "#.#.#"}},
    {'-', {".....", ".....", ".....", ".###.", ".....", ".....", "....."}},
};

// Matches case exactly: 'i' has a pattern, but 'q' gives null, as does a space.
const Glyph* Find(char c)
{
    for (const Glyph& glyph : kGlyphs) {
        if (glyph.character == c)
            return &glyph;
    }
    return nullptr;
}

} // namespace

int TextWidth(std::string_view text, int scale)
{
    // The formula below would give -scale for empty text.
    if (text.empty())
        return 0;
    // A glyph takes 6 columns with its gap, and the last gap comes off: "Qim" at scale 3 is 3 * 6
    // * 3 - 3 = 51 pixels.
    return static_cast<int>(text.size()) * (kGlyphWidth + 1) * scale - scale;
}

void DrawText(Canvas& canvas, std::string_view text, int x, int y, int scale, const Colour& colour)
{
    for (char c : text) {
        if (const Glyph* glyph = Find(c)) {
            for (int row = 0; row < kGlyphHeight; ++row) {
                for (int column = 0; column < kGlyphWidth; ++column) {
                    if (glyph->rows[row][column] != '#')
                        continue;
                    // The squares don't overlap, so a translucent colour is blended once per pixel
                    // and stays even.
                    for (int dy = 0; dy < scale; ++dy) {
                        for (int dx = 0; dx < scale; ++dx)
                            canvas.Blend(x + column * scale + dx, y + row * scale + dy, colour, 1.0f);
                    }
                }
            }
        }
        // Outside the glyph test, so that a space still moves the pen.
        x += (kGlyphWidth + 1) * scale;
    }
}

void DrawTextCentred(Canvas& canvas, std::string_view text, float centreX, int y, int scale, const Colour& colour)
{
    // "TYPE" at scale 2 is 46 pixels wide; centred on 223.5 it starts at 200.5, which lround takes
    // to 201.
    const float left = centreX - static_cast<float>(TextWidth(text, scale)) / 2.0f;
    DrawText(canvas, text, static_cast<int>(std::lround(left)), y, scale, colour);
}

} // namespace font
