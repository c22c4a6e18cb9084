// The editor as it should look, composed from its PNG files with libpng directly: the background copied, then
// each knob's and the switch's frame laid over it by its alpha at the control's rectangle, rounding as the
// editor's blend does. Independent of the editor's decoder and blits.
#pragma once

#include "PngFile.h"

#include <string>

namespace pngtest {

class EditorComposite {
public:
    // Reads background.png, knob.png and switch.png from imageDir.
    explicit EditorComposite(const std::string& imageDir);
    bool Loaded() const { return mLoaded; }

    // The picture for the normalised values of cutoff, resonance and type.
    RgbaImage Make(double cutoff, double resonance, double type) const;

private:
    RgbaImage mBackground;
    RgbaImage mKnob;
    RgbaImage mSwitch;
    bool mLoaded = false;
};

} // namespace pngtest
