#include "Artwork.h"
#include "BitmapFont.h"
#include "Colours.h"
#include "Shapes.h"

#include <cstdint>

namespace {

using namespace shapes;

// A fixed pseudo-random value in -1..1 per (x, y): the panel's brushed grain.
float Grain(int x, int y)
{
    uint32_t h = static_cast<uint32_t>(x) * 374761393u + static_cast<uint32_t>(y) * 668265263u;
    h = (h ^ (h >> 13)) * 1274126177u;
    h ^= h >> 16;
    return static_cast<float>(h & 0xFFFF) / 32767.5f - 1.0f;
}

// The controls' places in the editor (right/bottom exclusive).
constexpr Box kCutoffKnob{60, 42, 160, 142};
constexpr Box kResonanceKnob{290, 42, 390, 142};
constexpr Box kTypeSwitch{180, 70, 267, 115};
constexpr int kHeaderHeight = 32;
constexpr int kLabelTop = 150;

float CentreX(const Box& box)
{
    return static_cast<float>(box.left + box.right) / 2.0f;
}

// A label etched into the panel: a dark line under light text.
void Label(Canvas& canvas, const char* text, float centreX, int top, int scale, const Colour& colour)
{
    font::DrawTextCentred(canvas, text, centreX, top + 1, scale, Fade(colours::kShadow, 0.6f));
    font::DrawTextCentred(canvas, text, centreX, top, scale, colour);
}

} // namespace

Canvas DrawBackground()
{
    Canvas canvas(kBackgroundWidth, kBackgroundHeight);
    const float height = static_cast<float>(kBackgroundHeight);

    // Brushed panel: a vertical gradient with a faint horizontal grain.
    for (int y = 0; y < kBackgroundHeight; ++y) {
        const Colour row = Mix(colours::kPanelTop, colours::kPanelBottom, static_cast<float>(y) / (height - 1.0f));
        const float rowGrain = Grain(0, y) * 0.006f;
        for (int x = 0; x < kBackgroundWidth; ++x) {
            const float grain = rowGrain + Grain(x, y) * 0.004f;
            canvas.Blend(x, y, {row.r + grain, row.g + grain, row.b + grain, 1.0f}, 1.0f);
        }
    }

    // Header strip with the name, and the maker at the right.
    canvas.Fill({0, 0, kBackgroundWidth, kHeaderHeight}, [](float, float) { return 0.0f; },
                [](float, float y) { return Fade(colours::kShadow, 0.28f - 0.1f * y / kHeaderHeight); });
    canvas.Fill({0, kHeaderHeight, kBackgroundWidth, kHeaderHeight + 1}, [](float, float) { return 0.0f; },
                Solid(Fade(colours::kShadow, 0.55f)));
    canvas.Fill({0, kHeaderHeight + 1, kBackgroundWidth, kHeaderHeight + 2}, [](float, float) { return 0.0f; },
                Solid(Fade(colours::kHighlight, 0.07f)));
    constexpr int kTitleLeft = 14, kTitleTop = 6, kTitleScale = 3;
    const int titleWidth = font::TextWidth("Qim", kTitleScale);
    const int smallTop = kTitleTop + font::kGlyphHeight * kTitleScale - font::kGlyphHeight; // on the title's baseline
    font::DrawText(canvas, "Qim", kTitleLeft, kTitleTop + 1, kTitleScale, Fade(colours::kShadow, 0.6f));
    font::DrawText(canvas, "Qim", kTitleLeft, kTitleTop, kTitleScale, colours::kAccent);
    font::DrawText(canvas, "RESONANT FILTER", kTitleLeft + titleWidth + 10, smallTop, 1, colours::kDimLabel);
    font::DrawText(canvas, "HARROWICK", kBackgroundWidth - 14 - font::TextWidth("HARROWICK", 1), smallTop, 1, colours::kDimLabel);

    // The controls' names beneath them, on one line.
    Label(canvas, "CUTOFF", CentreX(kCutoffKnob), kLabelTop, 2, colours::kLabel);
    Label(canvas, "TYPE", CentreX(kTypeSwitch), kLabelTop, 2, colours::kLabel);
    Label(canvas, "RESONANCE", CentreX(kResonanceKnob), kLabelTop, 2, colours::kLabel);

    // Bevelled frame: a dark outline, light on the top and left inner edge, dark on the bottom and right.
    const float w = static_cast<float>(kBackgroundWidth);
    canvas.Fill(canvas.Bounds(), [w, height](float x, float y) { return -RoundedRect(0.0f, 0.0f, w, height, 0.0f)(x, y) - 1.0f; },
                Solid(Rgb(12, 13, 15)));
    canvas.Fill({1, 1, kBackgroundWidth - 1, 2}, [](float, float) { return 0.0f; }, Solid(Fade(colours::kHighlight, 0.12f)));
    canvas.Fill({1, 2, 2, kBackgroundHeight - 1}, [](float, float) { return 0.0f; }, Solid(Fade(colours::kHighlight, 0.06f)));
    canvas.Fill({1, kBackgroundHeight - 2, kBackgroundWidth - 1, kBackgroundHeight - 1}, [](float, float) { return 0.0f; },
                Solid(Fade(colours::kShadow, 0.35f)));
    canvas.Fill({kBackgroundWidth - 2, 2, kBackgroundWidth - 1, kBackgroundHeight - 2}, [](float, float) { return 0.0f; },
                Solid(Fade(colours::kShadow, 0.25f)));
    return canvas;
}
