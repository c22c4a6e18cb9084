/*
 * Paints one frame of a two-position switch: a housing with a lever on the left, two names with
 * lamps on the right. The layers go onto one canvas from back to front, so the order of the calls
 * decides what covers what. `lowPass` sets both the lever's end and the lit name, which keeps the
 * two in step.
 */
#include "Artwork.h"
#include "BitmapFont.h"
#include "Colours.h"
#include "Shapes.h"

namespace {

using namespace shapes;

// The lever's housing on the left, the two settings' names on the right.
constexpr float kHousingLeft = 6.0f, kHousingTop = 3.0f, kHousingRight = 36.0f, kHousingBottom = 42.0f;
// The centre of the housing: (6 + 36) / 2 = 21 and (3 + 42) / 2 = 22.5.
constexpr float kPivotX = 21.0f, kPivotY = 22.5f;
constexpr int kTextLeft = 44;
constexpr int kUpperTextTop = 7;
constexpr int kLowerTextTop = 25;
constexpr float kLampX = 76.0f;

// Draws one name and its lamp, with `top` as the upper edge of the text. The backing comes before
// the text and the glow before the lit lamp, so neither hides what it surrounds.
void Setting(Canvas& canvas, const char* name, int top, bool active)
{
    const Colour colour = active ? colours::kAccent : colours::kDimLabel;
    if (active)
        canvas.Fill(canvas.Bounds(), RoundedRect(kTextLeft - 2.0f, static_cast<float>(top) - 2.0f, kTextLeft + 24.0f, static_cast<float>(top) + 16.0f, 4.0f),
                    Solid(Fade(colours::kAccent, 0.18f)), 6.0f);
    // The shadow lies one pixel lower and is drawn first, so the coloured text covers all but its
    // lower edge.
    font::DrawText(canvas, name, kTextLeft, top + 1, 2, Fade(colours::kShadow, 0.6f));
    font::DrawText(canvas, name, kTextLeft, top, 2, colour);
    const float lampY = static_cast<float>(top) + 7.0f;
    canvas.Fill(canvas.Bounds(), Circle(kLampX, lampY, 3.5f), Solid(Rgb(14, 15, 17)));
    if (active) {
        canvas.Fill(canvas.Bounds(), Circle(kLampX, lampY, 4.0f), Solid(Fade(colours::kAccent, 0.5f)), 6.0f);
        // The mix is 0 at the lamp's centre and 1 at its top, 2.6 pixels higher; the clamp holds
        // the lower half at 0.
        canvas.Fill(canvas.Bounds(), Circle(kLampX, lampY, 2.6f), [=](float, float y) {
            return Mix(colours::kAccent, Rgb(255, 226, 170), std::clamp((lampY - y) / 2.6f, 0.0f, 1.0f));
        });
    } else {
        canvas.Fill(canvas.Bounds(), Circle(kLampX, lampY, 2.6f), Solid(Rgb(54, 44, 36)));
    }
}

} // namespace

Canvas DrawSwitch(bool lowPass)
{
    Canvas canvas(kSwitchWidth, kSwitchFrameHeight);
    const Box all = canvas.Bounds();

    // Housing plate with a bevel, and the slot the lever moves in.
    canvas.Fill(all, RoundedRect(kHousingLeft, kHousingTop + 1.5f, kHousingRight, kHousingBottom + 1.5f, 6.0f),
                Solid(Fade(colours::kShadow, 0.5f)), 3.0f);
    canvas.Fill(all, RoundedRect(kHousingLeft, kHousingTop, kHousingRight, kHousingBottom, 6.0f), [](float, float y) {
        return Mix(Rgb(88, 92, 98), Rgb(40, 42, 46), (y - kHousingTop) / (kHousingBottom - kHousingTop));
    });
    // Inset by 1.5 pixels, so a rim of the plate beneath stays visible as the bevel.
    canvas.Fill(all, RoundedRect(kHousingLeft + 1.5f, kHousingTop + 1.5f, kHousingRight - 1.5f, kHousingBottom - 1.5f, 5.0f),
                [](float, float y) {
                    return Mix(Rgb(62, 65, 70), Rgb(50, 53, 58), (y - kHousingTop) / (kHousingBottom - kHousingTop));
                });
    canvas.Fill(all, RoundedRect(kPivotX - 4.0f, kHousingTop + 6.0f, kPivotX + 4.0f, kHousingBottom - 6.0f, 4.0f),
                Solid(Rgb(12, 13, 15)));

    // The lever: a shaft from the pivot and a round tip, up for high-pass, down for low-pass.
    const float tipY = lowPass ? kHousingBottom - 9.0f : kHousingTop + 9.0f;
    // The tip is at y = 33 for low-pass and 12 for high-pass, 10.5 pixels from the pivot either
    // way. The shading runs across the shaft, from x = 18.5 to 23.5.
    canvas.Fill(all, Capsule({kPivotX, kPivotY}, {kPivotX, tipY}, 2.5f), [](float x, float) {
        return Mix(Rgb(200, 204, 210), Rgb(96, 100, 106), std::clamp((x - (kPivotX - 2.5f)) / 5.0f, 0.0f, 1.0f));
    });
    canvas.Fill(all, Circle(kPivotX, tipY + 1.5f, 6.5f), Solid(Fade(colours::kShadow, 0.5f)), 3.0f);
    // The highlight sits up and left of the tip's centre. At the centre the distance is about 3.2,
    // a mix of 0.4; the far edge, about 9.2 away, is clamped to 1.
    canvas.Fill(all, Circle(kPivotX, tipY, 6.0f), [=](float x, float y) {
        const float d = std::hypot(x - (kPivotX - 2.0f), y - (tipY - 2.5f)) / 8.0f;
        return Mix(Rgb(236, 238, 240), Rgb(92, 96, 102), std::clamp(d, 0.0f, 1.0f));
    });

    Setting(canvas, "HP", kUpperTextTop, !lowPass);
    Setting(canvas, "LP", kLowerTextTop, lowPass);
    return canvas;
}
