// Qim's editor, headless: the layout the plug-in builds, the frames it shows, the mouse, the bitmap cache and
// the drawing, which is compared with a composite made here from the PNG files with libpng alone.
#include "BitmapCache.h"
#include "EditorComposite.h"
#include "IBitmapControl.h"
#include "IGraphics.h"
#include "IGraphicsHeadless.h"
#include "IKnobMultiControl.h"
#include "ISwitchControl.h"
#include "LICE_Bitmap.h"
#include "NewPluginInstance.h"
#include "PngFile.h"
#include "ProgramModule.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#ifndef QIM_IMAGE_DIR
#error "QIM_IMAGE_DIR must name the folder of the editor's PNG files"
#endif
#ifndef QIM_TEST_OUTPUT_DIR
#error "QIM_TEST_OUTPUT_DIR must name the folder the drawn editor is written to"
#endif

namespace {

using Notice = IPlugTestWrapper::HostNotice;

// QimPtr destroys the plug-in with a plain delete where it goes out of scope, so a failed ASSERT
// that leaves a test early still frees the plug-in and its editor. The deleter accepts whatever
// pointer unique_ptr holds, and unique_ptr does not call it for null.
struct PlugDeleter {
    void operator()(Qim* plug) const { delete plug; }
};
using QimPtr = std::unique_ptr<Qim, PlugDeleter>;

// The order matters: the program module has to be set before the plug-in is constructed, because
// construction already builds the editor and decodes its bitmaps. The cache test below relies on
// this when it finds three bitmaps right after this call.
QimPtr MakeQim()
{
    qimtest::UseProgramModule();
    return QimPtr(NewPluginInstance());
}

// Shows the values recorded so far, as the window's timer does.
void Tick(IGraphics& graphics)
{
    // The call is made for its side effect: asking whether the editor is dirty is what moves
    // recorded host values into the controls. The area is thrown away, and nothing is drawn, so
    // the controls stay dirty until a Draw.
    IRECT area;
    graphics.IsDirty(area);
}

// Frames count from 1, so a knob strip runs from 1 to 101 and the switch shows 1 or 2. The 0
// returned for a control that is neither kind can therefore not be mistaken for a real frame.
int FrameOf(IControl* control)
{
    if (auto* knob = dynamic_cast<IKnobMultiControl*>(control))
        return knob->Frame();
    if (auto* bitmapControl = dynamic_cast<IBitmapControl*>(control))
        return bitmapControl->Frame();
    return 0;
}

// Checks the layout against a table in attach order. Other tests lean on that order: a parameter's
// control sits at its parameter index plus one, because the background takes index 0.
TEST(QimEditor, FourControlsWithTheirRectanglesParametersBitmapsAndBlending)
{
    const QimPtr plug = MakeQim();
    IGraphics* gui = plug->GetGUI();
    ASSERT_NE(gui, nullptr);
    EXPECT_EQ(gui->Width(), 450);
    EXPECT_EQ(gui->Height(), 178);
    EXPECT_EQ(gui->FPS(), 25);
    EXPECT_EQ(1000 / gui->FPS(), 40); // the window's redraw period in ms
    EXPECT_EQ(gui->GetHInstance(), qimtest::ProgramModule());

    // One row per control. A paramIdx of -1 marks a control without a parameter, and frames is the
    // number of pictures stacked in the bitmap.
    struct Expected {
        const char* what;
        IRECT rect;
        int paramIdx;
        int bitmapId;
        int frames;
        int blend;
    };
    // The rectangles match one frame of their bitmaps. The knob strip is 10100 pixels high with
    // 101 frames, so 100 per frame, and 142 - 42 is 100. The switch image is 90 high with 2
    // frames, so 45, and 115 - 70 is 45. Both knobs use bitmap 102.
    const Expected expected[] = {
        {"background", {0, 0, 450, 178}, -1, 101, 1, kBlendCopy},
        {"cutoff", {60, 42, 160, 142}, 0, 102, 101, kBlendOver},
        {"resonance", {290, 42, 390, 142}, 1, 102, 101, kBlendOver},
        {"type", {180, 70, 267, 115}, 2, 103, 2, kBlendOver},
    };
    // This has to be an ASSERT: the loop below indexes four controls and would dereference a
    // missing one.
    ASSERT_EQ(gui->NControls(), 4);
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(expected[i].what);
        IControl* control = gui->GetControl(i);
        EXPECT_EQ(control->GetRECT(), expected[i].rect);
        EXPECT_EQ(control->ParamIdx(), expected[i].paramIdx);
        EXPECT_EQ(control->GetBlendMethod(), expected[i].blend);
        EXPECT_EQ(control->GetWeight(), 1.0f);
        const IBitmap* bitmap = nullptr;
        // Knobs and bitmap controls are reached through separate casts. The switch takes the
        // second branch, as the background does, so the type check after the loop is what tells
        // those two apart.
        if (auto* knob = dynamic_cast<IKnobMultiControl*>(control)) {
            bitmap = &knob->GetBitmap();
            EXPECT_EQ(knob->GetDirection(), kVertical);
            EXPECT_EQ(knob->GetGearing(), 4.0);
        } else if (auto* bitmapControl = dynamic_cast<IBitmapControl*>(control)) {
            bitmap = &bitmapControl->GetBitmap();
        }
        // Still null when neither cast matched, which would make the checks below dereference
        // nothing.
        ASSERT_NE(bitmap, nullptr);
        // Compares addresses, not pixels: the control must point at the cached bitmap itself and
        // not at a copy of it.
        EXPECT_EQ(bitmap->mData, BitmapCache::Module().Find(expected[i].bitmapId));
        EXPECT_EQ(bitmap->N, expected[i].frames);
        EXPECT_FALSE(bitmap->mFramesAreHorizontal);
    }
    // The table cannot show the class of a control, so the two ends of the list are checked here:
    // index 3 is a switch, and index 0 is not a knob.
    EXPECT_EQ(dynamic_cast<ISwitchControl*>(gui->GetControl(3)) != nullptr, true);
    EXPECT_EQ(dynamic_cast<IKnobMultiControl*>(gui->GetControl(0)), nullptr);
}

// The expected knob frames fit 1 + value * 100 rounded to the nearest whole number: 0.0049 gives
// 0.49, rounds to 0 and shows frame 1, while 0.0051 gives 0.51, rounds to 1 and shows frame 2. The
// switch has one step, so 0.0 shows frame 1 and 1.0 shows frame 2.
TEST(QimEditor, FramesFollowTheValues)
{
    const QimPtr plug = MakeQim();
    IGraphics* gui = plug->GetGUI();
    ASSERT_NE(gui, nullptr);
    // Right after construction: both knobs in the middle, the switch showing high-pass (its upper half).
    EXPECT_EQ(FrameOf(gui->GetControl(1)), 51);
    EXPECT_EQ(FrameOf(gui->GetControl(2)), 51);
    EXPECT_EQ(FrameOf(gui->GetControl(3)), 1);
    // Compared with the parameter and not with 0.5, because the cutoff starts slightly below the
    // middle (0.4999975). It still rounds to frame 51.
    EXPECT_EQ(gui->GetControl(1)->GetValue(), plug->GetParam(0)->GetNormalized());

    struct Case {
        int control;
        double value;
        int frame;
    };
    // The cases run on one editor without a reset, so each starts from what the previous one left.
    // NaN needs its own case because it compares false with both limits; it has to end at the
    // lowest frame.
    for (const Case& c : {Case{1, 0.0049, 1}, Case{1, 0.0051, 2}, Case{2, 1.0, 101}, Case{2, 0.0, 1},
                          Case{3, 1.0, 2}, Case{3, 0.0, 1},
                          // What a host should never send is limited to 0..1.
                          Case{1, 7.0, 101}, Case{1, std::nan(""), 1}, Case{3, -3.0, 1}, Case{3, 1e300, 2}}) {
        // The table names a control, but the host addresses a parameter, so the index is
        // translated here. The value is only recorded by this call and shows up in the control
        // after Tick.
        gui->SetParameterFromPlug(gui->GetControl(c.control)->ParamIdx(), c.value);
        Tick(*gui);
        EXPECT_EQ(FrameOf(gui->GetControl(c.control)), c.frame) << c.control << " at " << c.value;
    }

    // Two host values before one timer tick: the later one is shown.
    gui->SetParameterFromPlug(1, 0.9);
    gui->SetParameterFromPlug(1, 0.3);
    Tick(*gui);
    // Parameter 1 belongs to control 2. Exact equality holds because 0.3 is passed through without
    // arithmetic.
    EXPECT_EQ(gui->GetControl(2)->GetValue(), 0.3);
}

// ---- Mouse -------------------------------------------------------------------------------------------------

struct Event {
    // One struct serves all kinds of event, and the kind decides which fields count. The helpers
    // below fill the fields by position, so reordering the members would silently change what they
    // mean.
    enum Kind { kDown, kUp, kDrag, kDblClick, kWheel, kRestore, kHostTakes, kHostValue, kTick } kind;
    int x = 0;      // kHostValue: the parameter
    int y = 0;
    int amount = 0; // drag: dY; wheel: delta
    IMouseMod mod{};
    int dX = 0;
    double value = 0.0; // kHostValue: its normalised value
};

Event Down(int x, int y, IMouseMod mod = {true}) { return {Event::kDown, x, y, 0, mod}; }
Event Up(int x, int y) { return {Event::kUp, x, y, 0, {true}}; }
// Carries no position: x and y stay 0, and the expected results come from dY alone. Negative dY is
// upwards and raises a knob.
Event Drag(int dY, IMouseMod mod = {true}, int dX = 0) { return {Event::kDrag, 0, 0, dY, mod, dX}; }
Event DblClick(int x, int y) { return {Event::kDblClick, x, y, 0, {true}}; }
Event Wheel(int x, int y, int delta, IMouseMod mod = {}) { return {Event::kWheel, x, y, delta, mod}; }
// A restored state with cutoff 5000 Hz, resonance 10 % and low-pass, shown in the editor.
Event Restore() { return {Event::kRestore}; }
// From now on the host takes every press on a parameter control.
Event HostTakesPresses() { return {Event::kHostTakes}; }
// The host changes a parameter (as process does) and the window's timer has not shown it yet.
Event HostValue(int paramIdx, double value) { return {Event::kHostValue, paramIdx, 0, 0, {}, 0, value}; }
// The window's timer shows what the host sent.
Event TimerTick() { return {Event::kTick}; }

// The flags are positional: left button, right button, Shift, Ctrl. Shift and Ctrl are combined
// with a held left button, since they modify a drag here.
constexpr IMouseMod kShift{true, false, true};
constexpr IMouseMod kCtrl{true, false, false, true};
constexpr IMouseMod kRight{false, true};

// Returning true tells the editor that the host has dealt with the press, so no control sees it
// and no menu is asked for.
class HostTakingPresses : public IGraphicsHostPress {
public:
    bool OfferPress(int, const IMouseMod&) override { return true; }
};

// Plays a list of events on a fresh editor and checks the end value in the parameter and in the
// control, then the exact sequence of notices the host received.
TEST(QimEditor, MouseEditsAndWhatTheHostHears)
{
    // It lies 0.0000025 below 0.5, more than the 0.000001 tolerance used below, so a knob that
    // returned to exactly 0.5 would fail.
    constexpr double kCutoffDefault = 0.4999975;
    // Points on the controls: cutoff knob, resonance knob, switch, background.
    constexpr int kCutX = 100, kCutY = 90, kResX = 340, kResY = 90, kSwX = 220, kSwY = 90, kBgX = 20, kBgY = 20;
    // A case checks one parameter's final value but all notices of the run, so an unexpected edit
    // of another parameter is caught too.
    struct Case {
        const char* what;
        std::vector<Event> events;
        int paramIdx;      // whose normalised value is checked
        double expected;
        std::vector<Notice> notices;
    };
    // A knob is 100 pixels high with a gearing of 4, so its full range takes 400 pixels: 40 up add
    // 0.1 and 200 add 0.5. Shift or Ctrl divides this by ten. A wheel notch is 120 and adds 0.01,
    // or 0.001 with Shift, so -250 with Shift is two whole notches: 0.5 - 0.002 = 0.498. Begin and
    // end notices carry the value 0.
    const Case cases[] = {
        {"a press right of the cutoff knob (edge exclusive) lands on the background",
         {Down(160, 100), Drag(-100), Up(160, 0)}, 0, kCutoffDefault, {}},
        {"a press on the knob's last pixel hits it",
         {Down(159, 141), Drag(-40), Up(159, 101)}, 0, kCutoffDefault + 0.1,
         {{Notice::kBegin, 0, 0}, {Notice::kValue, 0, kCutoffDefault + 0.1}, {Notice::kEnd, 0, 0}}},
        {"200 pixels up take a knob from 0.5 to 1.0, further movement keeps it there",
         {Down(kResX, kResY), Drag(-200), Drag(-50), Up(kResX, 0)}, 1, 1.0,
         {{Notice::kBegin, 1, 0}, {Notice::kValue, 1, 1.0}, {Notice::kEnd, 1, 0}}},
        {"with Shift the same 200 pixels move it by 0.05",
         {Down(kResX, kResY, kShift), Drag(-200, kShift), Up(kResX, 0)}, 1, 0.55,
         {{Notice::kBegin, 1, 0}, {Notice::kValue, 1, 0.55}, {Notice::kEnd, 1, 0}}},
        {"with Ctrl too, and downwards lowers it",
         {Down(kResX, kResY, kCtrl), Drag(200, kCtrl), Up(kResX, 0)}, 1, 0.45,
         {{Notice::kBegin, 1, 0}, {Notice::kValue, 1, 0.45}, {Notice::kEnd, 1, 0}}},
        {"horizontal movement is ignored",
         {Down(kResX, kResY), Drag(0, {true}, 300), Up(kResX, 0)}, 1, 0.5,
         {{Notice::kBegin, 1, 0}, {Notice::kEnd, 1, 0}}},
        {"three wheel notches add 0.03, without edit notices",
         {Wheel(kResX, kResY, 360)}, 1, 0.53, {{Notice::kValue, 1, 0.53}}},
        {"half a notch changes nothing", {Wheel(kResX, kResY, 60)}, 1, 0.5, {}},
        {"notches are truncated toward zero; Shift makes them ten times finer",
         {Wheel(kResX, kResY, -250, kShift)}, 1, 0.498, {{Notice::kValue, 1, 0.498}}},
        {"two presses on the switch: low-pass, then high-pass again",
         {Down(kSwX, kSwY), Up(kSwX, kSwY), Down(kSwX, kSwY), Up(kSwX, kSwY)}, 2, 0.0,
         {{Notice::kBegin, 2, 0}, {Notice::kValue, 2, 1.0}, {Notice::kEnd, 2, 0},
          {Notice::kBegin, 2, 0}, {Notice::kValue, 2, 0.0}, {Notice::kEnd, 2, 0}}},
        {"a double-click on the switch is a press and one more: it ends where it started",
         {Down(kSwX, kSwY), Up(kSwX, kSwY), DblClick(kSwX, kSwY), Up(kSwX, kSwY)}, 2, 0.0,
         {{Notice::kBegin, 2, 0}, {Notice::kValue, 2, 1.0}, {Notice::kEnd, 2, 0}, {Notice::kValue, 2, 0.0}}},
        {"the wheel and dragging over the switch change nothing",
         {Wheel(kSwX, kSwY, 360), Down(kBgX, kBgY), Drag(-100), Up(kSwX, kSwY)}, 2, 0.0, {}},
        {"a double-click returns the knob to its first value",
         {Wheel(kCutX, kCutY, 1200), DblClick(kCutX, kCutY)}, 0, kCutoffDefault,
         {{Notice::kValue, 0, kCutoffDefault + 0.1}, {Notice::kValue, 0, kCutoffDefault}}},
        {"also after a restored state: the default is what the editor first showed",
         {Restore(), DblClick(kCutX, kCutY)}, 0, kCutoffDefault, {{Notice::kValue, 0, kCutoffDefault}}},
        {"a right press asks for the host's menu and starts no edit",
         {Down(kCutX, kCutY, kRight), Drag(-100, kRight), Up(kCutX, kCutY)}, 0, kCutoffDefault,
         {{Notice::kMenu, 0, 0}}},
        {"a right press on the background asks for nothing", {Down(kBgX, kBgY, kRight), Up(kBgX, kBgY)}, 0,
         kCutoffDefault, {}},
        {"the host is offered a right press before its menu is asked for",
         {HostTakesPresses(), Down(kCutX, kCutY, kRight), Up(kCutX, kCutY), DblClick(kCutX, kCutY)}, 0,
         kCutoffDefault, {}},
        {"a host change the timer has not shown yet: the wheel turns from it",
         {HostValue(1, 0.2), Wheel(kResX, kResY, 120)}, 1, 0.21, {{Notice::kValue, 1, 0.21}}},
        {"and the switch toggles from it",
         {HostValue(2, 1.0), Down(kSwX, kSwY), Up(kSwX, kSwY)}, 2, 0.0,
         {{Notice::kBegin, 2, 0}, {Notice::kValue, 2, 0.0}, {Notice::kEnd, 2, 0}}},
        {"during a drag the host's echo of an earlier step does not pull the knob back",
         {Down(kResX, kResY), Drag(-20), Drag(-20), HostValue(1, 0.55), TimerTick(), Drag(-40), Up(kResX, 0)}, 1, 0.7,
         {{Notice::kBegin, 1, 0}, {Notice::kValue, 1, 0.55}, {Notice::kValue, 1, 0.6}, {Notice::kValue, 1, 0.7},
          {Notice::kEnd, 1, 0}}},
        {"after the release the host's values are shown again",
         {Down(kResX, kResY), Drag(-40), Up(kResX, 0), HostValue(1, 0.3), TimerTick()}, 1, 0.3,
         {{Notice::kBegin, 1, 0}, {Notice::kValue, 1, 0.6}, {Notice::kEnd, 1, 0}}},
        {"a press whose release never came (window closed mid-drag) ends at the next press",
         {Down(kResX, kResY), Drag(-40), Down(kSwX, kSwY), Up(kSwX, kSwY)}, 2, 1.0,
         {{Notice::kBegin, 1, 0}, {Notice::kValue, 1, 0.6}, {Notice::kEnd, 1, 0},
          {Notice::kBegin, 2, 0}, {Notice::kValue, 2, 1.0}, {Notice::kEnd, 2, 0}}},
        {"a second button pressed during a drag changes nothing",
         {Down(kResX, kResY), Down(kSwX, kSwY, {true, true}), Drag(-40), Up(kResX, 0)}, 1, 0.6,
         {{Notice::kBegin, 1, 0}, {Notice::kValue, 1, 0.6}, {Notice::kEnd, 1, 0}}},
        {"a press the host takes reaches no control",
         {HostTakesPresses(), Down(kSwX, kSwY), Up(kSwX, kSwY), Down(kResX, kResY), Drag(-100), Up(kResX, 0)}, 1,
         0.5, {}},
    };

    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const QimPtr plug = MakeQim();
        IGraphics* gui = plug->GetGUI();
        ASSERT_NE(gui, nullptr);
        // Declared outside the event loop because the editor is given its address and consults it
        // for the later presses of the same case.
        HostTakingPresses hostPress;
        for (const Event& e : c.events) {
            switch (e.kind) {
            case Event::kDown: gui->OnMouseDown(e.x, e.y, e.mod); break;
            case Event::kUp: gui->OnMouseUp(e.x, e.y, e.mod); break;
            // The helper's amount is the vertical movement, passed after dX. Swapping the two
            // would turn the vertical drags into horizontal ones, which knobs ignore.
            case Event::kDrag: gui->OnMouseDrag(e.x, e.y, e.dX, e.amount, e.mod); break;
            case Event::kDblClick: gui->OnMouseDblClick(e.x, e.y, e.mod); break;
            case Event::kWheel: gui->OnMouseWheel(e.x, e.y, e.mod, e.amount); break;
            // The braces give the state chunk its own scope; without them the later case labels
            // would jump past its initialisation, which C++ rejects.
            case Event::kRestore: {
                ByteChunk state;
                for (double value : {5000.0, 10.0, 1.0})
                    state.PutDouble(value);
                // Reading starts at position 0, and the three doubles must be in parameter order:
                // cutoff, resonance, type. A result that is not positive ends the whole test,
                // since the case would otherwise go on with the old values.
                ASSERT_GT(plug->UnserializeParams(state, 0), 0);
                // Restoring changes the parameters alone. The controls get the new values from
                // this call together with the tick that follows.
                plug->SyncControlsToParams();
                Tick(*gui);
                break;
            }
            case Event::kHostTakes: gui->SetHostPress(&hostPress); break;
            case Event::kTick: Tick(*gui); break;
            case Event::kHostValue:
                // The parameter is set first because the update call passes just an index, so the
                // value has to be in the parameter by then. There is no tick here: cases that want
                // the value shown add TimerTick themselves.
                plug->GetParam(e.x)->SetNormalized(e.value);
                plug->UpdateEditorParam(e.x);
                break;
            }
        }
        EXPECT_NEAR(plug->GetParam(c.paramIdx)->GetNormalized(), c.expected, 1e-6);
        // The control is checked as well as the parameter, so an edit that reached one and not the
        // other fails. The plus one skips the background.
        EXPECT_NEAR(gui->GetControl(c.paramIdx + 1)->GetValue(), c.expected, 1e-6);
        const std::vector<Notice>& notices = plug->Notices();
        EXPECT_EQ(notices.size(), c.notices.size());
        // With different lengths the loop below would read past the shorter list. Skipping to the
        // next case, instead of an ASSERT, lets the remaining cases still run.
        if (notices.size() != c.notices.size())
            continue;
        for (size_t i = 0; i < notices.size(); ++i) {
            EXPECT_EQ(notices[i].kind, c.notices[i].kind) << i;
            EXPECT_EQ(notices[i].paramIdx, c.notices[i].paramIdx) << i;
            // Knob values come from floating-point sums such as 0.5 + 0.1, so they are compared
            // with a tolerance, while kind and index must match exactly.
            EXPECT_NEAR(notices[i].normalizedValue, c.notices[i].normalizedValue, 1e-6) << i;
        }
    }
}

// A press on the switch has to reach the parameter, the filter and the host, and the host must be
// told after the instance lock is released. A host that calls back into the plug-in from a notice
// could otherwise block.
TEST(QimEditor, EditsReachThePlugInAndItsHostOutsideTheInstanceLock)
{
    const QimPtr plug = MakeQim();
    IGraphics* gui = plug->GetGUI();
    ASSERT_NE(gui, nullptr);
    // Has to come before the press, as the lock is examined when a notice arrives.
    plug->CheckLockOnNotices();
    gui->OnMouseDown(220, 90, {true});
    gui->OnMouseUp(220, 90, {true});
    EXPECT_EQ(plug->GetParam(2)->Value(), 1.0);
    // Shows that the edit went through to the processing code and did not stop at the parameter:
    // value 1 selects low-pass.
    EXPECT_EQ(plug->Filter().Mode(), kLowPass);
    EXPECT_FALSE(plug->HostToldWhileLocked());
}

// ---- Bitmap cache ---------------------------------------------------------------------------------------------

TEST(QimEditor, TheFirstInstanceDecodesTheThreeImagesAndLaterOnesShareThem)
{
    BitmapCache& cache = BitmapCache::Module();
    // The cache belongs to the module and keeps bitmaps from earlier tests, so without this the
    // first instance below would find them and decode nothing.
    cache.Clear(); // no editor is alive between tests
    // Kept outside the inner block so that the addresses can be compared after the first plug-in
    // is gone.
    LICE_IBitmap* first[3] = {};
    {
        const QimPtr plug = MakeQim();
        ASSERT_EQ(cache.Count(), 3);
        for (int i = 0; i < 3; ++i) {
            // The resource IDs are consecutive: 101 is the background, 102 the knob strip and 103
            // the switch.
            first[i] = cache.Find(101 + i);
            ASSERT_NE(first[i], nullptr) << 101 + i;
        }
        EXPECT_EQ(first[0]->getWidth(), 450);
        EXPECT_EQ(first[0]->getHeight(), 178);
        EXPECT_EQ(first[1]->getWidth(), 100);
        EXPECT_EQ(first[1]->getHeight(), 10100);
        EXPECT_EQ(first[2]->getWidth(), 87);
        EXPECT_EQ(first[2]->getHeight(), 90);
    }
    // The bitmaps outlive the editor that loaded them; the next instances decode nothing.
    const QimPtr second = MakeQim();
    const QimPtr third = MakeQim();
    EXPECT_EQ(cache.Count(), 3);
    // An unchanged count could also mean that an entry was replaced. Equal addresses show that the
    // entries are still the ones from the first instance.
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(cache.Find(101 + i), first[i]);
    // Control 2 is the resonance knob, which uses bitmap 102, stored at index 1. The unchecked
    // cast relies on the layout the first test verifies.
    EXPECT_EQ(static_cast<IKnobMultiControl*>(third->GetGUI()->GetControl(2))->GetBitmap().mData, first[1]);
}

// The ID selects the resource, and the name contributes its extension alone: 102 under the name of
// a switch still gives the 100 by 10100 knob strip.
TEST(QimEditor, TheFileNameOnlyChoosesTheDecoderAndTheCacheIsAskedFirst)
{
    const QimPtr plug = MakeQim();
    IGraphics* gui = plug->GetGUI();
    ASSERT_NE(gui, nullptr);
    struct Case {
        int id;
        const char* fileName;
        int width; // 0: no bitmap
        int height;
    };
    // A name is accepted when it ends in .png in upper or lower case. It is refused when .png is
    // followed by something else, when it stands in a folder name, or when there is no dot. A null
    // name and an ID without a resource also give no bitmap.
    for (const Case& c : {Case{101, "resources/img/background.png", 450, 178}, Case{102, "switch.PNG", 100, 10100},
                          Case{103, "a.b/knob.Png", 87, 90}, Case{101, "background.bmp", 0, 0},
                          Case{101, "background.png.txt", 0, 0}, Case{101, "img.png/background", 0, 0},
                          Case{101, "png", 0, 0}, Case{101, nullptr, 0, 0}, Case{104, "missing.png", 0, 0}}) {
        SCOPED_TRACE(c.fileName != nullptr ? c.fileName : "(none)");
        // The result is owned here and freed at the end of the round, unlike the bitmaps in the
        // cache, which the test must not delete.
        const std::unique_ptr<LICE_IBitmap> bitmap = gui->LoadBitmapResource(c.id, c.fileName);
        if (c.width == 0) {
            EXPECT_EQ(bitmap, nullptr);
            continue;
        }
        ASSERT_NE(bitmap, nullptr);
        EXPECT_EQ(bitmap->getWidth(), c.width);
        EXPECT_EQ(bitmap->getHeight(), c.height);
    }

    // A cached ID is found before the file name is looked at; a miss that gives nothing adds nothing.
    BitmapCache& cache = BitmapCache::Module();
    const int cached = cache.Count();
    // The same name was refused above when loaded directly. It succeeds here because 101 is
    // already in the cache.
    EXPECT_EQ(gui->LoadIBitmap(101, "background.bmp").mData, cache.Find(101));
    EXPECT_EQ(gui->LoadIBitmap(104, "missing.png").mData, nullptr);
    // Covers both calls: the hit added no second entry for 101, and the failed load left no empty
    // entry for 104.
    EXPECT_EQ(cache.Count(), cached);
}

// ---- Drawing ------------------------------------------------------------------------------------------------

pngtest::RgbaImage ToImage(const LICE_IBitmap& bitmap)
{
    pngtest::RgbaImage image{bitmap.getWidth(), bitmap.getHeight(), {}};
    for (int y = 0; y < image.height; ++y) {
        for (int x = 0; x < image.width; ++x) {
            const LICE_pixel p = bitmap.GetPixel(x, y);
            // The channels are taken out one by one and stored as R, G, B, A, so the comparison
            // does not depend on how LICE packs a pixel. Rows are appended from the top, without
            // padding.
            image.rgba.insert(image.rgba.end(), {static_cast<uint8_t>(LICE_GETR(p)), static_cast<uint8_t>(LICE_GETG(p)),
                                                 static_cast<uint8_t>(LICE_GETB(p)), static_cast<uint8_t>(LICE_GETA(p))});
        }
    }
    return image;
}

// The number of pixels that differ, and the first of them.
int CountDifferences(const pngtest::RgbaImage& drawn, const pngtest::RgbaImage& expected, std::string& first)
{
    // The loops run over the expected size, so the drawn image must be at least that large. The
    // text in first is left as it was when nothing differs.
    int count = 0;
    for (int y = 0; y < expected.height; ++y) {
        for (int x = 0; x < expected.width; ++x) {
            // All four channels must match exactly, alpha included; there is no tolerance for
            // rounding in the blending.
            if (std::equal(drawn.At(x, y), drawn.At(x, y) + 4, expected.At(x, y)))
                continue;
            if (count++ == 0)
                first = std::to_string(x) + "," + std::to_string(y);
        }
    }
    return count;
}

// The steps build on each other: a full drawing, then two partial repaints into the same bitmap.
// The last comparison covers the whole picture, so a partial repaint that missed or damaged a
// pixel shows up there.
TEST(QimEditor, DrawsTheCompositeOfItsImagesAndRepaintsOnlyWhatChanged)
{
    const pngtest::EditorComposite composite(QIM_IMAGE_DIR);
    ASSERT_TRUE(composite.Loaded());
    const QimPtr plug = MakeQim();
    IGraphics* gui = plug->GetGUI();
    ASSERT_NE(gui, nullptr);
    ASSERT_NE(gui->GetDrawBitmap(), nullptr);
    const std::string outDir = QIM_TEST_OUTPUT_DIR;

    gui->DrawAll();
    pngtest::RgbaImage drawn = ToImage(*gui->GetDrawBitmap());
    std::string first;
    // Cutoff is read from the parameter because it is not exactly 0.5. Resonance is in the middle
    // and the type is 0, high-pass.
    EXPECT_EQ(CountDifferences(drawn, composite.Make(plug->GetParam(0)->GetNormalized(), 0.5, 0.0), first), 0)
        << "first at " << first;
    EXPECT_TRUE(pngtest::WriteFile(outDir + "/editor-defaults.png", drawn));

    IRECT area;
    EXPECT_FALSE(gui->IsDirty(area)) << "nothing changed since the last drawing";

    // Host changes, as process or a restore bring them: only the resonance knob and the switch repaint.
    plug->GetParam(1)->SetNormalized(0.8);
    plug->GetParam(2)->SetNormalized(1.0);
    plug->UpdateEditorParam(1);
    plug->UpdateEditorParam(2);
    ASSERT_TRUE(gui->IsDirty(area));
    // This is the smallest rectangle around both controls: left and right come from the switch's
    // 180 and the knob's 390, top and bottom from the knob's 42 and 142. It also takes in the gap
    // between them, but not the cutoff knob.
    EXPECT_EQ(area, IRECT(180, 42, 390, 142));
    gui->Draw(area);
    EXPECT_FALSE(gui->IsDirty(area));
    // A host value that equals what is shown repaints nothing.
    plug->UpdateEditorParam(1);
    // The resonance is still 0.8 and already shown, so hosts that repeat their values cause no
    // drawing.
    EXPECT_FALSE(gui->IsDirty(area));

    // An edit in the editor: the cutoff knob dragged to its lowest position.
    gui->OnMouseDown(100, 90, {true});
    // From y 90 to 300 is 210 pixels down, or 210 / 400 = 0.525. That is more than the 0.4999975
    // the knob has left, so it stops at exactly 0.
    gui->OnMouseDrag(100, 300, 0, 210, {true});
    gui->OnMouseUp(100, 300, {true});
    ASSERT_TRUE(gui->IsDirty(area));
    EXPECT_EQ(area, IRECT(60, 42, 160, 142));
    gui->Draw(area);

    drawn = ToImage(*gui->GetDrawBitmap());
    // The 0.8 and 1.0 come from the host changes above and must have survived the later repaint of
    // the cutoff knob.
    EXPECT_EQ(CountDifferences(drawn, composite.Make(0.0, 0.8, 1.0), first), 0) << "first at " << first;
    EXPECT_TRUE(pngtest::WriteFile(outDir + "/editor-moved.png", drawn));
}

TEST(IGraphicsRedraw, AControlReachingPastTheEditorIsCleanOnceItsVisiblePartIsDrawn)
{
    // Declared before the editor so that it is destroyed after it: the control's bitmap holds a
    // pointer to these pixels.
    LICE_MemBitmap pixels(20, 20);
    IGraphicsHeadless gui(nullptr, 10, 10);
    gui.AttachControl(new IBitmapControl(nullptr, IRECT(5, 5, 25, 25), -1, IBitmap(&pixels, 20, 20)));
    gui.OnAttached();
    IRECT area;
    ASSERT_TRUE(gui.IsDirty(area));
    // The control covers 5 to 25 and the editor ends at 10, so the dirty area is cut to the part
    // that can be drawn.
    EXPECT_EQ(area, IRECT(5, 5, 10, 10));
    gui.Draw(area);
    // The drawn area can never contain the control's full rectangle here. If that were required
    // before clearing the dirty mark, the control would stay dirty forever.
    EXPECT_FALSE(gui.IsDirty(area)) << "repainted at every tick";
}

} // namespace
