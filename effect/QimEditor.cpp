// Qim's editor: a background picture, the cutoff and resonance knobs from one filmstrip, and the type switch.
#include "IBitmapControl.h"
#include "IKnobMultiControl.h"
#include "ISwitchControl.h"
#include "MakeGraphics.h"
#include "ModuleHandle.h"
#include "Parameters.h"
#include "Qim.h"
#include "Resources.h"

namespace {

constexpr int kEditorWidth = 450;
constexpr int kEditorHeight = 178;
constexpr int kEditorFPS = 25;

constexpr int kKnobFrames = 101;
constexpr int kSwitchFrames = 2;

constexpr int kCutoffX = 60;
constexpr int kResonanceX = 290;
constexpr int kKnobY = 42;
constexpr double kKnobGearing = 4.0;

constexpr int kSwitchX = 180;
constexpr int kSwitchY = 70;

} // namespace

void Qim::BuildEditor()
{
    std::unique_ptr<IGraphics> graphics = MakeGraphics(this, kEditorWidth, kEditorHeight, kEditorFPS);
    graphics->SetHInstance(GetPluginModuleHandle());

    // A bitmap the module cannot give (a damaged module) leaves its control out; without the background the
    // other controls are drawn over black.
    graphics->InsertBackgroundControl(kBackgroundBitmapId, kBackgroundBitmapFile);

    const IBitmap knob = graphics->LoadIBitmap(kKnobBitmapId, kKnobBitmapFile, kKnobFrames);
    if (knob.mData != nullptr) {
        graphics->AttachControl(
            new IKnobMultiControl(this, kCutoffX, kKnobY, kCutoff, knob, kVertical, kKnobGearing, kBlendOver, 1.0f));
        graphics->AttachControl(new IKnobMultiControl(this, kResonanceX, kKnobY, kResonance, knob, kVertical,
                                                      kKnobGearing, kBlendOver, 1.0f));
    }

    const IBitmap typeSwitch = graphics->LoadIBitmap(kSwitchBitmapId, kSwitchBitmapFile, kSwitchFrames);
    if (typeSwitch.mData != nullptr)
        graphics->AttachControl(new ISwitchControl(this, kSwitchX, kSwitchY, kType, typeSwitch, kBlendOver, 1.0f));

    AttachGraphics(graphics.release());
}
