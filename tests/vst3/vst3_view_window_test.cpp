// The editor in real windows, as a Windows host shows it: the built module's view opened in a top-level
// window of this program, driven with the mouse messages Windows sends, painted by its timer and read back
// from the screen.
#include "EditorComposite.h"
#include "HostWindow.h"
#include "QimModule.h"

#include "pluginterfaces/gui/iplugview.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#if !defined(QIM_IMAGE_DIR) || !defined(QIM_TEST_OUTPUT_DIR)
#error "QIM_IMAGE_DIR must name the folder of the editor's images, QIM_TEST_OUTPUT_DIR where pictures go"
#endif

using namespace Steinberg;
using vst3host::ContextMenuRequest;
using vst3host::EditEvent;

namespace {

using wintest::DifferentPixels;
using wintest::HostFrame;
using wintest::kHeight;
using wintest::kWidth;
using wintest::Pump;
using wintest::ReadWindow;

// Client coordinates as left, top, right, bottom, with right and bottom exclusive. The cutoff knob
// is centred at (110, 92), where the gestures below press it; a press at (160, 100) already falls
// on the background.
const RECT kCutoffRect = {60, 42, 160, 142};
const RECT kResonanceRect = {290, 42, 390, 142};
const RECT kSwitchRect = {180, 70, 267, 115};

// What the window's procedure saw, recorded by a subclass in front of it: timer ticks, and each paint's
// update region as Windows handed it over.
struct PaintProbe {
    struct Paint {
        int region = ERROR; // SIMPLEREGION for one rectangle
        RECT box = {};
        // Ticks counted since the counter was last set to zero, so a test can tell how long a
        // change waited for its paint.
        int ticksBefore = 0;
    };

    // Call this once per window. A second call would store Proc itself as the original procedure,
    // and Proc would then call itself without end.
    static void Install(HWND hwnd)
    {
        ticks = 0;
        paints.clear();
        original = reinterpret_cast<WNDPROC>(SetWindowLongPtrW(hwnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&Proc)));
    }

    static LRESULT CALLBACK Proc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
    {
        if (msg == WM_TIMER)
            ++ticks;
        // The update region has to be read before the message is passed on, because painting
        // validates it and would leave nothing to record.
        if (msg == WM_PAINT) {
            Paint paint;
            // GetUpdateRgn copies into a region that must already exist, hence the empty one made
            // here and deleted after its box is taken.
            HRGN region = CreateRectRgn(0, 0, 0, 0);
            paint.region = GetUpdateRgn(hwnd, region, FALSE);
            GetRgnBox(region, &paint.box);
            DeleteObject(region);
            paint.ticksBefore = ticks;
            paints.push_back(paint);
        }
        // SetWindowLongPtrW may return a handle instead of a plain function address, so the
        // original procedure has to be called through CallWindowProcW.
        return CallWindowProcW(original, hwnd, msg, wParam, lParam);
    }

    // A window procedure receives no pointer of ours, so the record is static. It therefore serves
    // one window at a time.
    static inline WNDPROC original = nullptr;
    static inline int ticks = 0;
    static inline std::vector<Paint> paints;
};

bool SameRect(const RECT& a, const RECT& b)
{
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

// Writes what the window showed into the build folder, for a person to look at.
void SaveForPeople(const pngtest::RgbaImage& image, const char* name)
{
    pngtest::WriteFile(std::string(QIM_TEST_OUTPUT_DIR) + "/" + name, image);
}

// One plug-in instance with its editor open in a host frame.
class OpenEditor {
public:
    // A step that fails leaves window null instead of reporting an error, so a test asserts
    // IsOpen() before it sends messages.
    explicit OpenEditor(bool contextMenus = true)
    {
        qim = qimtest::StartQim({});
        if (qim == nullptr)
            return;
        qim->handler().offerContextMenus(contextMenus);
        view = qim->controller()->createView(Vst::ViewType::kEditor);
        if (view != nullptr && view->attached(frame.hwnd, kPlatformTypeHWND) == kResultOk)
            window = frame.Child();
        // Opening leaves the new window to be painted. Settling here means a test starts with
        // nothing pending.
        SettlePaints();
    }
    // The view is detached and released while the instance and the frame still exist, since
    // members are destroyed after this body. The result of removed() is ignored because a test may
    // have detached the view itself.
    ~OpenEditor()
    {
        if (view != nullptr) {
            view->removed();
            view->release();
        }
    }
    // A copy would release the same view a second time.
    OpenEditor(const OpenEditor&) = delete;
    OpenEditor& operator=(const OpenEditor&) = delete;

    // The stored handle outlives its window when a test closes the editor, so a non-null value
    // alone does not prove that it is open.
    bool IsOpen() const { return window != nullptr && IsWindow(window); }

    // Lets the timer pick up what changed and the window paint it, until nothing is left to paint.
    void SettlePaints()
    {
        // An edit marks nothing for painting until the timer sees it, so an empty update region
        // right after an edit proves nothing. This wait gives the timer its ticks first; the next
        // one watches the update region itself.
        Pump(150);
        if (window != nullptr)
            Pump(2000, [this] { return !GetUpdateRect(window, nullptr, FALSE); });
    }

    // SendMessageW returns after the window procedure has handled the message, so capture and
    // events can be checked on the next line. Coordinates travel as 16-bit words: a y of -158 is
    // sent as 0xFF62 and must be read back as signed.
    void Send(UINT msg, WPARAM keys, int x, int y) { SendMessageW(window, msg, keys, MAKELPARAM(x, y)); }
    void Wheel(int x, int y, WPARAM keys, int delta)
    {
        // Unlike the other mouse messages here, WM_MOUSEWHEEL carries screen coordinates. The
        // delta goes in the high word and the key flags in the low one.
        POINT screen = {x, y};
        ClientToScreen(window, &screen);
        SendMessageW(window, WM_MOUSEWHEEL, MAKEWPARAM(keys, delta), MAKELPARAM(screen.x, screen.y));
    }

    double Normalized(Vst::ParamID id) const { return qim->controller()->getParamNormalized(id); }
    // The reference is drawn from the controller's present values, so it follows whatever the test
    // has done. Call SettlePaints first when the window may lag behind those values.
    pngtest::RgbaImage Expected(const pngtest::EditorComposite& picture) const
    {
        return picture.Make(Normalized(qimtest::kCutoffId), Normalized(qimtest::kResonanceId),
                               Normalized(qimtest::kTypeId));
    }

    // Declared first so that it is destroyed last, after the plug-in instance.
    HostFrame frame;
    std::unique_ptr<vst3host::PluginInstance> qim;
    // Holds the reference that createView returned; the destructor gives it back.
    IPlugView* view = nullptr;
    // Belongs to the view, not to this class. After attaching again a test has to fetch the new
    // child window itself.
    HWND window = nullptr;
};

// A mouse message as Windows sends it to the editor's window, in its client coordinates.
struct Mouse {
    enum Kind { kPress, kMove, kRelease, kDoubleClick, kRightPress, kRightRelease, kWheel };
    Kind kind;
    int x;
    int y;
    WPARAM keys = 0; // MK_SHIFT, MK_CONTROL
    // Windows counts 120 for one notch, so 360 is three notches and 60 is half of one.
    int delta = 0;   // wheel
};

// Sends the messages in order and checks the mouse capture along the way. A press must capture the
// mouse even on the background, and a release must give it up.
void Play(OpenEditor& editor, const std::vector<Mouse>& gestures)
{
    for (const Mouse& m : gestures) {
        switch (m.kind) {
        case Mouse::kPress:
            editor.Send(WM_LBUTTONDOWN, MK_LBUTTON | m.keys, m.x, m.y);
            EXPECT_EQ(GetCapture(), editor.window) << "the window holds the mouse while the button is down";
            break;
        case Mouse::kMove:
            // The left button flag is set on all moves, so a move in a gesture stands for a drag.
            editor.Send(WM_MOUSEMOVE, MK_LBUTTON | m.keys, m.x, m.y);
            break;
        case Mouse::kRelease:
            editor.Send(WM_LBUTTONUP, m.keys, m.x, m.y);
            EXPECT_EQ(GetCapture(), nullptr);
            break;
        // Windows sends this message in place of the second press of a double-click, so a gesture
        // lists press, release, double-click, release.
        case Mouse::kDoubleClick:
            editor.Send(WM_LBUTTONDBLCLK, MK_LBUTTON | m.keys, m.x, m.y);
            break;
        case Mouse::kRightPress:
            editor.Send(WM_RBUTTONDOWN, MK_RBUTTON | m.keys, m.x, m.y);
            EXPECT_EQ(GetCapture(), nullptr) << "a right press starts no drag";
            break;
        case Mouse::kRightRelease:
            editor.Send(WM_RBUTTONUP, m.keys, m.x, m.y);
            break;
        case Mouse::kWheel:
            editor.Wheel(m.x, m.y, m.keys, m.delta);
            break;
        }
    }
}

class EditorWindow : public testing::Test {
protected:
    // A failed assertion in SetUp keeps the test body from running, so no test compares pixels
    // against images that were not read.
    void SetUp() override { ASSERT_TRUE(picture.Loaded()) << "cannot read the images in " << QIM_IMAGE_DIR; }
    const pngtest::EditorComposite picture{QIM_IMAGE_DIR};
};

TEST_F(EditorWindow, OpensAsAChildOfTheHostWindow)
{
    OpenEditor editor;
    ASSERT_TRUE(editor.IsOpen());
    EXPECT_EQ(GetParent(editor.window), editor.frame.hwnd);
    EXPECT_NE(GetWindowLongPtrW(editor.window, GWL_STYLE) & WS_CHILD, 0);
    RECT client = {};
    GetClientRect(editor.window, &client);
    EXPECT_TRUE(SameRect(client, RECT{0, 0, kWidth, kHeight}));
    // Without this class style Windows would send a second plain press. Play sends the
    // double-click message directly and would not notice, so the style is checked here.
    EXPECT_NE(GetClassLongPtrW(editor.window, GCL_STYLE) & CS_DBLCLKS, 0u) << "double clicks reach the window";
    // The class belongs to the module, which carries the handle in the class name.
    const HMODULE module = GetModuleHandleW(qimtest::QimModule()->path().wstring().c_str());
    // GetModuleHandleW adds no reference to the module, so there is nothing to free.
    EXPECT_EQ(reinterpret_cast<HMODULE>(GetClassLongPtrW(editor.window, GCLP_HMODULE)), module);
}

// One row per gesture: the messages, whether the host offers context menus, what the host's component handler
// hears, and the parameter's value afterwards.
struct GestureCase {
    const char* name;
    std::vector<Mouse> gestures;
    // Compared in order and in full, so an extra or a missing notice fails the row.
    std::vector<EditEvent> events;
    Vst::ParamID id;
    double value;
    bool menuOffered = true;
    // The rows leave the view null, because it exists only after the editor has been opened; the
    // test fills it in.
    std::vector<ContextMenuRequest> menus = {};
};

// Each row opens an editor of its own, so values start at their defaults: cutoff 0.4999975,
// resonance 0.5, Type 0. A failed ASSERT leaves the whole test, and the rows after it do not run.
TEST_F(EditorWindow, MouseGesturesReachTheHostAndTheParameter)
{
    using K = EditEvent::Kind;
    // 1000 Hz, normalised: 0.4999975 to the places the values below are compared to.
    constexpr double kCutoffDefault = 0.4999975;
    // A drag of 400 px spans the whole range. From y 92 to -8 is 100 px, which takes resonance
    // from 0.5 to 0.75; at -108 it reaches 1.0, and the further move to -158 yields no event
    // because the value is already at its limit. With Shift the same 200 px add 0.05. A wheel
    // notch is 0.01, or 0.001 with Ctrl, and the half notch yields no event. A press without a
    // move still begins and ends an edit, while wheel and double-click perform without either
    // notice.
    const std::vector<GestureCase> cases = {
        {"drag up 200 px reaches the top, and the pointer may leave the window",
         {{Mouse::kPress, 340, 92}, {Mouse::kMove, 340, -8}, {Mouse::kMove, 345, -108}, {Mouse::kMove, 340, -158},
          {Mouse::kRelease, 340, -158}},
         {{K::kBegin, 1}, {K::kPerform, 1, 0.75}, {K::kPerform, 1, 1.0}, {K::kEnd, 1}},
         qimtest::kResonanceId, 1.0},
        {"Shift-drag moves ten times finer",
         {{Mouse::kPress, 340, 92, MK_SHIFT}, {Mouse::kMove, 340, -108, MK_SHIFT}, {Mouse::kRelease, 340, -108, MK_SHIFT}},
         {{K::kBegin, 1}, {K::kPerform, 1, 0.55}, {K::kEnd, 1}},
         qimtest::kResonanceId, 0.55},
        {"three wheel notches, without edit notices",
         {{Mouse::kWheel, 300, 50, 0, 360}, {Mouse::kWheel, 300, 50, 0, 60}},
         {{K::kPerform, 1, 0.53}},
         qimtest::kResonanceId, 0.53},
        {"a Ctrl wheel notch moves a tenth",
         {{Mouse::kWheel, 300, 50, MK_CONTROL, -120}},
         {{K::kPerform, 1, 0.499}},
         qimtest::kResonanceId, 0.499},
        {"a double-click takes the knob back to its default",
         {{Mouse::kPress, 110, 92}, {Mouse::kMove, 110, -8}, {Mouse::kRelease, 110, -8}, {Mouse::kPress, 110, 92},
          {Mouse::kRelease, 110, 92}, {Mouse::kDoubleClick, 110, 92}, {Mouse::kRelease, 110, 92}},
         {{K::kBegin, 0}, {K::kPerform, 0, kCutoffDefault + 0.25}, {K::kEnd, 0}, {K::kBegin, 0}, {K::kEnd, 0},
          {K::kPerform, 0, kCutoffDefault}},
         qimtest::kCutoffId, kCutoffDefault},
        {"the switch: a press, then a double-click as one more press",
         {{Mouse::kPress, 200, 80}, {Mouse::kRelease, 200, 80}, {Mouse::kDoubleClick, 200, 80},
          {Mouse::kRelease, 200, 80}},
         {{K::kBegin, 2}, {K::kPerform, 2, 1.0}, {K::kEnd, 2}, {K::kPerform, 2, 0.0}},
         qimtest::kTypeId, 0.0},
        {"a right-click asks the host for the parameter's menu at the pointer and edits nothing",
         {{Mouse::kRightPress, 200, 80}, {Mouse::kRightRelease, 200, 80}},
         {},
         qimtest::kTypeId, 0.0, true,
         {{nullptr, true, qimtest::kTypeId, true, 200, 80}}},
        {"without the host's menus a right-click does nothing",
         {{Mouse::kRightPress, 120, 90}, {Mouse::kRightRelease, 120, 90}},
         {},
         qimtest::kCutoffId, kCutoffDefault, false},
        {"the background: no menu, and presses and drags change nothing",
         {{Mouse::kRightPress, 10, 10}, {Mouse::kRightRelease, 10, 10}, {Mouse::kPress, 160, 100},
          {Mouse::kMove, 160, 0}, {Mouse::kRelease, 160, 0}},
         {},
         qimtest::kCutoffId, kCutoffDefault},
    };
    for (const GestureCase& c : cases) {
        SCOPED_TRACE(c.name);
        OpenEditor editor(c.menuOffered);
        ASSERT_TRUE(editor.IsOpen());
        // Drops what the handler heard while the editor opened, so that the list holds the
        // gestures' events alone.
        editor.qim->handler().clear();
        Play(editor, c.gestures);

        const std::vector<EditEvent> events = editor.qim->handler().events();
        // The sizes must agree before the loop, which indexes both lists with one counter.
        ASSERT_EQ(events.size(), c.events.size());
        for (size_t i = 0; i < events.size(); ++i) {
            EXPECT_EQ(events[i].kind, c.events[i].kind) << "event " << i;
            EXPECT_EQ(events[i].id, c.events[i].id) << "event " << i;
            EXPECT_NEAR(events[i].value, c.events[i].value, 1e-6) << "event " << i;
        }
        EXPECT_NEAR(editor.Normalized(c.id), c.value, 1e-6);

        // The row is const, so the view pointer is filled into a copy. A request carries the view,
        // the parameter and the pointer position in client coordinates.
        std::vector<ContextMenuRequest> expectedMenus = c.menus;
        for (ContextMenuRequest& menu : expectedMenus)
            menu.view = editor.view;
        EXPECT_EQ(editor.qim->handler().contextMenus(), expectedMenus);
        EXPECT_EQ(editor.qim->handler().menuReferences(), 0u) << "every menu is released";
    }
}

// Checks an edit made with the mouse in three places: the controller's value, the sound and the
// saved state.
TEST_F(EditorWindow, TheProcessorFollowsTheEdits)
{
    OpenEditor editor;
    ASSERT_TRUE(editor.IsOpen());
    // Low-pass through the switch, and the cutoff dragged down: a constant input then passes unchanged.
    Play(editor, {{Mouse::kPress, 200, 80}, {Mouse::kRelease, 200, 80}, {Mouse::kPress, 110, 92},
                  {Mouse::kMove, 110, 192}, {Mouse::kRelease, 110, 192}});
    const double cutoff = editor.Normalized(qimtest::kCutoffId);
    // 100 px down at 400 px for the full range takes 0.25 off the default of 0.4999975.
    EXPECT_NEAR(cutoff, 0.2499975, 1e-6);

    std::vector<float> left(1024), right(1024);
    float* channels[] = {left.data(), right.data()};
    // The buffers serve as input and output at once, so they have to be filled with the constant
    // again before each block. An ASSERT in here leaves the lambda, not the test.
    const auto runConstant = [&] {
        // Eight blocks of 1024 frames give the filter 8192 samples to settle, as the checks look
        // at the last sample alone.
        for (int block = 0; block < 8; ++block) {
            std::fill(left.begin(), left.end(), 1.0f);
            std::fill(right.begin(), right.end(), 1.0f);
            ASSERT_EQ(editor.qim->process(channels, channels, 1024), kResultOk);
        }
    };
    runConstant();
    EXPECT_NEAR(left.back(), 1.0f, 1e-3) << "low-pass lets a constant through";

    std::vector<std::uint8_t> state;
    ASSERT_EQ(editor.qim->getControllerState(state), kResultOk);
    // The three doubles copied below take 24 bytes, so a shorter state must stop the test here.
    ASSERT_GE(state.size(), 24u);
    double values[3];
    std::memcpy(values, state.data(), sizeof(values));
    // The state holds plain values, not normalised ones, so the cutoff is converted before it is
    // compared.
    EXPECT_DOUBLE_EQ(values[0], editor.qim->controller()->normalizedParamToPlain(qimtest::kCutoffId, cutoff));
    EXPECT_EQ(values[2], 1.0) << "Type";

    // Back to high-pass: the constant dies away.
    Play(editor, {{Mouse::kPress, 200, 80}, {Mouse::kRelease, 200, 80}});
    runConstant();
    EXPECT_NEAR(left.back(), 0.0f, 1e-3) << "high-pass blocks a constant";
}

TEST_F(EditorWindow, TheWindowShowsTheEditorsDrawing)
{
    OpenEditor editor;
    ASSERT_TRUE(editor.IsOpen());
    const pngtest::RgbaImage atDefaults = ReadWindow(editor.window);
    SaveForPeople(atDefaults, "editor_window_defaults.png");
    EXPECT_EQ(DifferentPixels(atDefaults, editor.Expected(picture)), 0);

    // 80 px up adds 0.2 to the resonance, and the press on the switch flips the Type. Knob and
    // switch therefore both differ from the first picture.
    Play(editor, {{Mouse::kPress, 340, 92}, {Mouse::kMove, 340, 12}, {Mouse::kRelease, 340, 12},
                  {Mouse::kPress, 200, 80}, {Mouse::kRelease, 200, 80}});
    // The edits are painted after a timer tick, so reading the window at once could still show the
    // old picture.
    editor.SettlePaints();
    const pngtest::RgbaImage moved = ReadWindow(editor.window);
    SaveForPeople(moved, "editor_window_moved.png");
    EXPECT_EQ(DifferentPixels(moved, editor.Expected(picture)), 0);
    // Guards against a comparison that passes because neither the window nor the reference
    // changed.
    EXPECT_GT(DifferentPixels(moved, atDefaults), 0);
}

// The editor has settled before the probe goes in, so the paints recorded later come from the
// host's change and not from opening.
TEST_F(EditorWindow, AHostChangeRepaintsOnlyItsControlWithinTwoTicks)
{
    OpenEditor editor;
    ASSERT_TRUE(editor.IsOpen());
    PaintProbe::Install(editor.window);
    Pump(200);
    // Without proof that ticks arrived, the empty paint list checked next would mean little.
    EXPECT_GE(PaintProbe::ticks, 2) << "the timer runs";
    EXPECT_TRUE(PaintProbe::paints.empty()) << "nothing changed, nothing painted";

    // Automation from the host, as a process call hands it over.
    PaintProbe::ticks = 0;
    ASSERT_EQ(qimtest::FlushChange(*editor.qim, qimtest::kCutoffId, 0.9), kResultOk);
    // Waits for the first paint and leaves the tick count to the probe, which took it at the
    // moment of painting.
    Pump(2000, [] { return !PaintProbe::paints.empty(); });
    ASSERT_EQ(PaintProbe::paints.size(), 1u);
    const PaintProbe::Paint& paint = PaintProbe::paints.front();
    // For a single rectangle the bounding box is the region itself. With a complex region the box
    // could match while hiding its real shape.
    EXPECT_EQ(paint.region, SIMPLEREGION);
    EXPECT_TRUE(SameRect(paint.box, kCutoffRect))
        << paint.box.left << ", " << paint.box.top << ", " << paint.box.right << ", " << paint.box.bottom;
    // A count of zero would mean that the paint came before the timer had picked up the change.
    EXPECT_GE(paint.ticksBefore, 1);
    EXPECT_LE(paint.ticksBefore, 2);
    // The whole window is compared, so the parts outside the repainted rectangle must still be
    // right as well.
    EXPECT_EQ(DifferentPixels(ReadWindow(editor.window), editor.Expected(picture)), 0);
}

TEST_F(EditorWindow, ClosingKeepsTheValuesAndEndsAnEditInProgress)
{
    OpenEditor editor;
    ASSERT_TRUE(editor.IsOpen());
    // 40 px up adds 0.1 to the cutoff. There is no release, so the edit and the capture are still
    // open when the view is removed.
    Play(editor, {{Mouse::kPress, 110, 92}, {Mouse::kMove, 110, 52}});
    const double cutoff = editor.Normalized(qimtest::kCutoffId);
    EXPECT_NEAR(cutoff, 0.5999975, 1e-6);

    // The host closes the editor in mid-drag: the edit ends, the window and its capture go.
    const HWND closed = editor.window;
    ASSERT_EQ(editor.view->removed(), kResultOk);
    EXPECT_FALSE(IsWindow(closed));
    EXPECT_EQ(GetCapture(), nullptr);
    const std::vector<EditEvent> events = editor.qim->handler().events();
    ASSERT_FALSE(events.empty());
    EXPECT_EQ(events.back(), (EditEvent{EditEvent::Kind::kEnd, qimtest::kCutoffId}));

    // A value the host sets while the editor is closed shows when it opens again.
    ASSERT_EQ(qimtest::FlushChange(*editor.qim, qimtest::kResonanceId, 0.2), kResultOk);
    ASSERT_EQ(editor.view->attached(editor.frame.hwnd, kPlatformTypeHWND), kResultOk);
    // Attaching creates a new window, and the stored handle still names the closed one.
    editor.window = editor.frame.Child();
    ASSERT_TRUE(editor.IsOpen());
    editor.SettlePaints();
    // Exact equality: closing and opening must not pass the value through any rounding.
    EXPECT_EQ(editor.Normalized(qimtest::kCutoffId), cutoff);
    EXPECT_EQ(DifferentPixels(ReadWindow(editor.window), picture.Make(cutoff, 0.2, 0.0)), 0);
    EXPECT_EQ(editor.view->attached(editor.frame.hwnd, kPlatformTypeHWND), kResultFalse) << "already open";
}

TEST_F(EditorWindow, AHostThatDestroysItsWindowFirstCanOpenTheEditorAgain)
{
    OpenEditor editor;
    ASSERT_TRUE(editor.IsOpen());
    Play(editor, {{Mouse::kPress, 340, 92}, {Mouse::kMove, 340, 52}});
    // The host's frame goes, the editor's window and the drag in it with it, before the view is removed.
    DestroyWindow(editor.frame.hwnd);
    // The handle is dead after DestroyWindow, so the frame must not keep it.
    editor.frame.hwnd = nullptr;
    EXPECT_FALSE(IsWindow(editor.window));
    const std::vector<EditEvent> events = editor.qim->handler().events();
    ASSERT_FALSE(events.empty());
    EXPECT_EQ(events.back(), (EditEvent{EditEvent::Kind::kEnd, qimtest::kResonanceId}));

    // The view still counts as attached although its window is gone, so removed() succeeds here
    // and makes the next attach possible.
    EXPECT_EQ(editor.view->removed(), kResultOk);
    HostFrame another;
    ASSERT_EQ(editor.view->attached(another.hwnd, kPlatformTypeHWND), kResultOk);
    editor.window = another.Child();
    ASSERT_TRUE(editor.IsOpen());
    editor.SettlePaints();
    EXPECT_EQ(DifferentPixels(ReadWindow(editor.window), editor.Expected(picture)), 0);
    // The second frame is declared after the editor and so is destroyed before it. The view has to
    // leave this frame here, not in the editor's destructor.
    EXPECT_EQ(editor.view->removed(), kResultOk);
}

TEST_F(EditorWindow, TwoCopiesOfTheModuleShowTheirEditorsSideBySide)
{
    // A second copy of the binary under another name, loaded beside the first, as a host with two plug-in
    // folders would.
    const std::filesystem::path original = qimtest::QimModule()->path();
    // Another path makes Windows load the file as a separate module with its own handle and its
    // own static data.
    const std::filesystem::path copy = std::filesystem::temp_directory_path() / "QimWindowTestCopy.vst3";
    std::error_code ec;
    std::filesystem::copy_file(original, copy, std::filesystem::copy_options::overwrite_existing, ec);
    ASSERT_FALSE(ec) << ec.message();

    OpenEditor first;
    ASSERT_TRUE(first.IsOpen());
    wchar_t firstClass[128] = {};
    GetClassNameW(first.window, firstClass, 128);

    // Both outlive the block below, because they are needed to look for the class after the copy
    // has been unloaded.
    std::wstring secondClass;
    HMODULE secondModule = nullptr;
    {
        std::string error;
        auto module = vst3host::Vst3Module::load(copy, error);
        ASSERT_NE(module, nullptr) << error;
        // This handle takes no reference, so keeping it does not keep the copy loaded.
        secondModule = GetModuleHandleW(copy.wstring().c_str());
        auto instance = vst3host::PluginInstance::create(module->factory(), error);
        ASSERT_NE(instance, nullptr) << error;
        HostFrame frame;
        IPlugView* view = instance->controller()->createView(Vst::ViewType::kEditor);
        ASSERT_NE(view, nullptr);
        ASSERT_EQ(view->attached(frame.hwnd, kPlatformTypeHWND), kResultOk);
        wchar_t name[128] = {};
        GetClassNameW(frame.Child(), name, 128);
        secondClass = name;
        EXPECT_NE(secondClass, std::wstring(firstClass));
        EXPECT_TRUE(first.IsOpen());
        Pump(100);
        view->removed();
        view->release();
        // View and instance run code from the copy, so both must be gone before the module leaves
        // scope at the end of this block.
        instance.reset();
    }
    // Unloaded, the copy's window class is gone with it; the first editor still works.
    WNDCLASSEXW info = {};
    // GetClassInfoExW needs the structure's size. Without it the call could fail for that reason,
    // and the check below would pass without proving anything.
    info.cbSize = sizeof(info);
    EXPECT_FALSE(GetClassInfoExW(secondModule, secondClass.c_str(), &info));
    EXPECT_TRUE(first.IsOpen());
    first.SettlePaints();
    EXPECT_EQ(DifferentPixels(ReadWindow(first.window), first.Expected(picture)), 0);
    // Windows does not delete a file that is loaded as a module, so this has to follow the
    // unloading. A leftover copy does no harm, as the next run overwrites it.
    std::filesystem::remove(copy, ec);
}

} // namespace
