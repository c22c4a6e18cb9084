// Draws the editor's bitmaps and writes them as PNG files into the given folder:
//   qim-artwork <folder> [<preview.png>]
// writes background.png, knob.png and switch.png, and with a second name a picture of the editor put
// together from them: at its first values above, and with the knobs at both ends and low-pass below.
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

// The strip's frame `frame` (from 0) as the palette gives it.
Canvas PaletteFrame(const PalettePicture& strip, int frame)
{
    Canvas canvas(kKnobSize, kKnobSize);
    const size_t first = static_cast<size_t>(frame) * kKnobSize * kKnobSize;
    for (int y = 0; y < kKnobSize; ++y) {
        for (int x = 0; x < kKnobSize; ++x) {
            const Rgba8 p = strip.palette[strip.indices[first + static_cast<size_t>(y * kKnobSize + x)]];
            canvas.Blend(x, y, Rgb(p.r, p.g, p.b, static_cast<float>(p.a) / 255.0f), 1.0f);
        }
    }
    return canvas;
}

Canvas Preview(const Canvas& background, const PalettePicture& knobStrip)
{
    Canvas preview(kBackgroundWidth, 2 * kBackgroundHeight);
    const struct {
        int cutoffFrame, resonanceFrame;
        bool lowPass;
    } states[] = {{50, 50, false}, {0, kKnobFrames - 1, true}};
    int top = 0;
    for (const auto& state : states) {
        preview.DrawOver(background, 0, top);
        preview.DrawOver(PaletteFrame(knobStrip, state.cutoffFrame), 60, top + 42);
        preview.DrawOver(PaletteFrame(knobStrip, state.resonanceFrame), 290, top + 42);
        preview.DrawOver(DrawSwitch(state.lowPass), 180, top + 70);
        top += kBackgroundHeight;
    }
    return preview;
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
    if (argc != 2 && argc != 3) {
        std::fprintf(stderr, "usage: qim-artwork <output folder> [<preview.png>]\n");
        return 2;
    }
    const std::string folder = argv[1];

    const Canvas panel = DrawBackground();
    const std::string background = folder + "/background.png";
    const bool backgroundWritten =
        Report(WriteRgbaPng(background, kBackgroundWidth, kBackgroundHeight, Stack({panel})), background);

    // Frame k of the strip (from 1) shows value (k - 1) / 100.
    std::vector<Canvas> knobFrames;
    for (int k = 0; k < kKnobFrames; ++k)
        knobFrames.push_back(DrawKnob(static_cast<float>(k) / static_cast<float>(kKnobFrames - 1)));
    const std::string knob = folder + "/knob.png";
    const PalettePicture knobStrip = Quantise(Stack(knobFrames));
    const bool knobWritten = Report(WritePalettePng(knob, kKnobSize, kKnobSize * kKnobFrames, knobStrip, kTranslucentCount), knob);

    const std::string toggle = folder + "/switch.png";
    const bool switchWritten =
        Report(WriteRgbaPng(toggle, kSwitchWidth, 2 * kSwitchFrameHeight, Stack({DrawSwitch(false), DrawSwitch(true)})), toggle);

    bool previewWritten = true;
    if (argc == 3) {
        const std::string preview = argv[2];
        previewWritten = Report(WriteRgbaPng(preview, kBackgroundWidth, 2 * kBackgroundHeight, Stack({Preview(panel, knobStrip)})), preview);
    }
    return backgroundWritten && knobWritten && switchWritten && previewWritten ? 0 : 1;
}
