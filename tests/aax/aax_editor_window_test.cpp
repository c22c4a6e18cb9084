// The AAX editor in a real window, as a Windows AAX host shows it: the built module's GUI procedure object
// put into a view container whose native parent is a top-level window of this program, driven with the
// mouse messages Windows sends. Every press on a control is offered to the host first.
#include "EditorComposite.h"
#include "HostWindow.h"
#include "QimAaxModule.h"

#include "aaxhost/Editor.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#if !defined(QIM_IMAGE_DIR)
#error "QIM_IMAGE_DIR must name the folder of the editor's images"
#endif

using aaxhost::HostController;
using aaxhost::ViewContainer;
using wintest::HostFrame;

namespace {

using Request = HostController::Request;

// One stereo instance with its editor object open in a host frame.
class OpenAaxEditor {
public:
    OpenAaxEditor()
    {
        instance = qimtest::StartQimAax();
        if (instance == nullptr)
            return;
        std::string error;
        editor = aaxhost::Editor::create(*qimtest::QimEffect(), instance->effect(), error);
        EXPECT_NE(editor, nullptr) << error;
        if (editor == nullptr)
            return;
        container.parent = frame.hwnd;
        EXPECT_EQ(editor->open(container), AAX_SUCCESS);
        window = frame.Child();
        wintest::Pump(150);
    }

    bool IsOpen() const { return window != nullptr && IsWindow(window); }
    void Send(UINT msg, WPARAM keys, int x, int y) { SendMessageW(window, msg, keys, MAKELPARAM(x, y)); }
    // A press, a move to (x, toY) and the release, with these keys held.
    void Drag(int x, int y, int toY, WPARAM keys = 0)
    {
        Send(WM_LBUTTONDOWN, MK_LBUTTON | keys, x, y);
        Send(WM_MOUSEMOVE, MK_LBUTTON | keys, x, toY);
        Send(WM_LBUTTONUP, keys, x, toY);
    }
    // The plug-in's own values, as its chunk holds them: cutoff, resonance, type.
    std::vector<double> Values() const { return qimtest::ChunkValues(*instance); }

    HostFrame frame;
    ViewContainer container;
    std::unique_ptr<aaxhost::Instance> instance;
    std::unique_ptr<aaxhost::Editor> editor;
    HWND window = nullptr;
};

TEST(AaxEditorWindow, OpensInTheHostsWindowAndShowsTheEditor)
{
    OpenAaxEditor open;
    ASSERT_TRUE(open.IsOpen());
    EXPECT_EQ(GetParent(open.window), open.frame.hwnd);
    RECT client = {};
    GetClientRect(open.window, &client);
    EXPECT_EQ(client.right, wintest::kWidth);
    EXPECT_EQ(client.bottom, wintest::kHeight);
    EXPECT_EQ(open.editor->size(), (std::pair<int32_t, int32_t>{wintest::kWidth, wintest::kHeight}));

    const pngtest::EditorComposite picture(QIM_IMAGE_DIR);
    ASSERT_TRUE(picture.Loaded());
    wintest::Pump(2000, [&] { return !GetUpdateRect(open.window, nullptr, FALSE); });
    EXPECT_EQ(wintest::DifferentPixels(wintest::ReadWindow(open.window),
                                       picture.Make(open.instance->normalized("1"), 0.5, 0.0)),
              0);

    // The host takes the view down: the window goes; a new container opens it again.
    const HWND closed = open.window;
    EXPECT_EQ(open.editor->close(), AAX_SUCCESS);
    EXPECT_FALSE(IsWindow(closed));
    EXPECT_EQ(open.editor->open(open.container), AAX_SUCCESS);
    EXPECT_TRUE(IsWindow(open.frame.Child()));
}

TEST(AaxEditorWindow, AnEditReachesTheParameterUnlessTheHostTakesThePress)
{
    OpenAaxEditor open;
    ASSERT_TRUE(open.IsOpen());

    // Declined: dragging the resonance knob 100 pixels up is an edit the host hears of, from touch to release.
    open.Drag(340, 92, -8);
    EXPECT_EQ(open.container.presses, (std::vector<ViewContainer::Press>{{"2", 0}}));
    const std::vector<Request> edit = {
        {Request::kTouch, "2"}, {Request::kSetValue, "2", 0.75}, {Request::kRelease, "2"}};
    EXPECT_EQ(open.instance->controller().requests, edit);
    EXPECT_DOUBLE_EQ(open.Values()[1], 75.0);
    open.instance->deliverRequests();
    EXPECT_EQ(open.instance->normalized("2"), 0.75) << "the host's answer to the edit";

    // Taken, with Shift held: the host gets the press with its keys, the switch stays, nothing is requested.
    open.container.takePresses = true;
    open.Drag(200, 80, 80, MK_SHIFT);
    EXPECT_EQ(open.container.presses.back(), (ViewContainer::Press{"3", AAX_eModifiers_Shift}));
    EXPECT_EQ(open.instance->controller().requests, edit);
    EXPECT_EQ(open.Values()[2], 0.0);
}

} // namespace
