/*
 * Builds the expected picture in plain arithmetic: the constructor decodes three images, and Make
 * copies the background and blends one strip frame per control into the copy. Check Loaded()
 * before using the result.
 */
#include "EditorComposite.h"

namespace pngtest {

namespace {

// Lays the frame that value selects, of a strip of frames stacked top to bottom, over out at (x0, y0).
void Over(RgbaImage& out, const RgbaImage& strip, int frames, double value, int x0, int y0)
{
    // Frames count from 1: with 101 frames, 0.5 gives 1 + int(50.5) = 51. The clamp below keeps
    // values outside 0 to 1 on the strip.
    int frame = 1 + static_cast<int>(value * (frames - 1) + 0.5);
    frame = frame < 1 ? 1 : frame > frames ? frames : frame;
    const int top = static_cast<int>(static_cast<double>(strip.height) * (frame - 1) / frames + 0.5);
    for (int y = 0; y < strip.height / frames; ++y) {
        for (int x = 0; x < strip.width; ++x) {
            const uint8_t* s = strip.At(x, top + y);
            auto* d = const_cast<uint8_t*>(out.At(x0 + x, y0 + y));
            const unsigned a = s[3];
            // Adding 127 rounds to nearest: 200 at alpha 128 over 100 gives 38427 / 255 = 150.
            for (int c = 0; c < 3; ++c)
                d[c] = static_cast<uint8_t>((s[c] * a + d[c] * (255 - a) + 127) / 255);
            d[3] = static_cast<uint8_t>((255 * a + d[3] * (255 - a) + 127) / 255);
        }
    }
}

} // namespace

EditorComposite::EditorComposite(const std::string& imageDir)
{
    mLoaded = DecodeFile(imageDir + "/background.png", mBackground) && DecodeFile(imageDir + "/knob.png", mKnob) &&
              DecodeFile(imageDir + "/switch.png", mSwitch);
}

RgbaImage EditorComposite::Make(double cutoff, double resonance, double type) const
{
    RgbaImage out = mBackground;
    Over(out, mKnob, 101, cutoff, 60, 42);
    Over(out, mKnob, 101, resonance, 290, 42);
    Over(out, mSwitch, 2, type, 180, 70);
    return out;
}

} // namespace pngtest
