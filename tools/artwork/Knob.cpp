#include "Artwork.h"
#include "Colours.h"
#include "Shapes.h"

#include <cmath>

namespace {

using namespace shapes;

constexpr float kCentre = kKnobSize / 2.0f;
constexpr float kLowestDegrees = -135.0f;
constexpr float kSweepDegrees = 270.0f;
constexpr float kScaleRadius = 45.0f;
constexpr float kScaleWidth = 3.5f;
constexpr float kSkirtRadius = 37.0f;
constexpr float kCapRadius = 29.0f;
constexpr int kRidges = 30;

// Light from above: 1 at the top of a shape, 0 at its bottom.
float Lit(float y, float top, float bottom)
{
    return std::clamp((bottom - y) / (bottom - top), 0.0f, 1.0f);
}

} // namespace

Canvas DrawKnob(float value)
{
    Canvas canvas(kKnobSize, kKnobSize);
    const Box all = canvas.Bounds();
    const float pointer = kLowestDegrees + kSweepDegrees * value;
    const float c = kCentre;

    // The scale: a groove over the whole travel, lit up to the pointer.
    canvas.Fill(all, Arc(c, c, kScaleRadius, kScaleWidth, kLowestDegrees, kLowestDegrees + kSweepDegrees), Solid(colours::kGroove));
    canvas.Fill(all, Arc(c, c, kScaleRadius, kScaleWidth - 1.0f, kLowestDegrees, pointer), Solid(colours::kAccent));

    // Soft shadow under the knob.
    canvas.Fill(all, Circle(c, c + 3.0f, kSkirtRadius - 1.0f), Solid(Fade(colours::kShadow, 0.55f)), 7.0f);

    // The skirt: lit from above, with grip ridges that turn with the knob.
    const float top = c - kSkirtRadius, bottom = c + kSkirtRadius;
    canvas.Fill(all, Circle(c, c, kSkirtRadius), [=](float x, float y) {
        Colour colour = Mix(Rgb(36, 38, 42), Rgb(112, 116, 122), Lit(y, top, bottom));
        const float r = std::hypot(x - c, y - c);
        if (r > kCapRadius) {
            const float angle = std::atan2(x - c, c - y) - Radians(pointer);
            const float ridge = std::pow(0.5f + 0.5f * std::cos(angle * kRidges), 3.0f);
            colour = Mix(colour, Rgb(24, 25, 28), 0.45f * ridge * std::clamp((r - kCapRadius) / 2.0f, 0.0f, 1.0f));
        }
        return colour;
    });
    // A thin highlight along the upper rim.
    canvas.Fill(all, Ring(c, c, kSkirtRadius - 0.75f, 1.0f),
                [=](float, float y) { return Fade(colours::kHighlight, 0.22f * Lit(y, top, c)); });

    // The cap: a shallow dish, darker towards the light, with a dark edge.
    canvas.Fill(all, Ring(c, c, kCapRadius + 0.5f, 1.5f), Solid(Fade(Rgb(16, 17, 19), 0.8f)));
    canvas.Fill(all, Circle(c, c, kCapRadius), [=](float, float y) {
        return Mix(Rgb(46, 49, 54), Rgb(86, 90, 97), Lit(y, c - kCapRadius, c + kCapRadius));
    });
    // A soft sheen on the upper face.
    canvas.Fill(all, Circle(c, c - 9.0f, 14.0f), Solid(Fade(colours::kHighlight, 0.07f)), 16.0f);
    canvas.Fill(all, Ring(c, c, kCapRadius - 1.0f, 1.0f),
                [=](float, float y) { return Fade(colours::kHighlight, 0.12f * Lit(y, c - kCapRadius, c + kCapRadius)); });

    // The pointer line on the cap, with a faint shadow.
    const Point inner = Polar(c, c, 11.0f, pointer);
    const Point outer = Polar(c, c, 25.0f, pointer);
    canvas.Fill(all, Capsule({inner.x, inner.y + 1.0f}, {outer.x, outer.y + 1.0f}, 2.2f), Solid(Fade(colours::kShadow, 0.5f)), 1.5f);
    canvas.Fill(all, Capsule(inner, outer, 2.0f), Solid(Rgb(246, 246, 240)));
    return canvas;
}
