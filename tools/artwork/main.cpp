// Draws the editor's bitmaps and writes them as PNG files into the given folder:
//   qim-artwork <folder>    writes background.png, knob.png and switch.png
#include "Artwork.h"
#include "Palette.h"
#include "PngFile.h"

#include <cstdio>
#include <string>
#include <vector>

namespace {

// The pixels of pictures stacked top to bottom.
std::vector<Rgba8> Stack(const std::vector<Canvas>& frames)
{
    std::vector<Rgba8> pixels;
    for (const Canvas& frame : frames) {
        for (int y = 0; y < frame.Height(); ++y) {
            for (int x = 0; x < frame.Width(); ++x)
                pixels.push_back(frame.Pixel8(x, y));
        }
    }
    return pixels;
}

bool Report(bool written, const std::string& path)
{
    if (!written)
        std::fprintf(stderr, "qim-artwork: cannot write %s\n", path.c_str());
    return written;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: qim-artwork <output folder>\n");
        return 2;
    }
    const std::string folder = argv[1];

    const std::string background = folder + "/background.png";
    const bool backgroundWritten =
        Report(WriteRgbaPng(background, kBackgroundWidth, kBackgroundHeight, Stack({DrawBackground()})), background);

    // Frame k of the strip (from 1) shows value (k - 1) / 100.
    std::vector<Canvas> knobFrames;
    for (int k = 0; k < kKnobFrames; ++k)
        knobFrames.push_back(DrawKnob(static_cast<float>(k) / static_cast<float>(kKnobFrames - 1)));
    const std::string knob = folder + "/knob.png";
    const bool knobWritten = Report(
        WritePalettePng(knob, kKnobSize, kKnobSize * kKnobFrames, Quantise(Stack(knobFrames)), kTranslucentCount), knob);

    const std::string toggle = folder + "/switch.png";
    const bool switchWritten =
        Report(WriteRgbaPng(toggle, kSwitchWidth, 2 * kSwitchFrameHeight, Stack({DrawSwitch(false), DrawSwitch(true)})), toggle);

    return backgroundWritten && knobWritten && switchWritten ? 0 : 1;
}
