// What the host wrappers do for the editor beyond its controls: the editor-opened and editor-closing hooks,
// reached through the window the VST 3 view or the AAX editor object opens, and the editor-resize request,
// which reaches the VST 3 host's frame or the AAX host's view container. A small plug-in on each real wrapper
// records the hooks; its editor has no controls.
#include "AAX_CEffectGUI_IPLUG.h"
#include "IGraphics.h"
#include "IPlugAAX.h"
#include "IPlugVST3.h"
#include "MakeGraphics.h"

#include "aaxhost/Editor.h"

#include "pluginterfaces/gui/iplugview.h"

#if defined(_WIN32)
#include "HostWindow.h"
#include "IGraphicsWin.h"
#endif

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

using namespace Steinberg;

namespace {

struct Hook {
    enum Kind { kOpen, kClose } kind;
    bool windowExists; // the editor's window, when the hook ran
    bool operator==(const Hook&) const = default;
};

template <class Wrapper>
class HookProbe final : public Wrapper {
public:
    HookProbe()
        : Wrapper(IPlugInstanceInfo{}, 1, "2-2", 1, "Probe", "Probe", "Tests", 0x00010000, 0x70726F62, 0x54737473, 0, false,
                  true, false, 0)
    {
        this->AttachGraphics(MakeGraphics(this, 450, 178).release());
    }

    void OnGUIOpen() override { hooks.push_back({Hook::kOpen, WindowExists()}); }
    void OnGUIClose() override { hooks.push_back({Hook::kClose, WindowExists()}); }

    std::vector<Hook> hooks;

private:
    bool WindowExists()
    {
#if defined(_WIN32)
        auto* gui = dynamic_cast<IGraphicsWin*>(this->GetGUI());
        return gui != nullptr && IsWindow(static_cast<HWND>(gui->GetWindow()));
#else
        return false;
#endif
    }
};

// The host's frame around a view: records every resize the view asks for.
class RecordingFrame final : public IPlugFrame {
public:
    struct Request {
        IPlugView* view;
        int32 left, top, right, bottom;
        bool operator==(const Request&) const = default;
    };

    tresult PLUGIN_API resizeView(IPlugView* view, ViewRect* newSize) override
    {
        requests.push_back({view, newSize->left, newSize->top, newSize->right, newSize->bottom});
        return kResultTrue;
    }
    tresult PLUGIN_API queryInterface(const TUID, void** obj) override
    {
        *obj = nullptr;
        return kNoInterface;
    }
    uint32 PLUGIN_API addRef() override { return 1; }
    uint32 PLUGIN_API release() override { return 1; }

    std::vector<Request> requests;
};

TEST(EditorResize, TheVst3HostsFrameIsAskedWhileAViewHasOne)
{
    auto* plug = new HookProbe<IPlugVST3>();
    plug->ResizeGraphics(500, 200); // no view yet
    IPlugView* view = plug->createView(Vst::ViewType::kEditor);
    ASSERT_NE(view, nullptr);
    RecordingFrame frame;
    plug->ResizeGraphics(500, 200); // a view without a frame
    ASSERT_EQ(view->setFrame(&frame), kResultOk);
    plug->ResizeGraphics(500, 200);
    // An empty size is nothing a host could show.
    plug->ResizeGraphics(0, 200);
    plug->ResizeGraphics(450, -1);
    ASSERT_EQ(view->setFrame(nullptr), kResultOk);
    plug->ResizeGraphics(300, 100);
    EXPECT_EQ(frame.requests, (std::vector<RecordingFrame::Request>{{view, 0, 0, 500, 200}}));

    ASSERT_EQ(view->setFrame(&frame), kResultOk);
    EXPECT_EQ(view->release(), 0u);
    plug->ResizeGraphics(300, 100); // the view is gone: the frame it had hears nothing
    EXPECT_EQ(frame.requests.size(), 1u);
    EXPECT_EQ(plug->release(), 0u);
}

TEST(EditorResize, TheAaxHostsViewContainerIsAskedWhileItShowsTheEditor)
{
    auto* plug = new HookProbe<IPlugAAX>();
    AAX_IEffectGUI* gui = AAX_CEffectGUI_IPLUG::Create();
    ASSERT_NE(gui, nullptr);
    ASSERT_EQ(gui->Initialize(plug), AAX_SUCCESS);
    aaxhost::ViewContainer container;
    plug->ResizeGraphics(500, 200); // not shown yet
    ASSERT_EQ(gui->SetViewContainer(&container), AAX_SUCCESS);
    plug->ResizeGraphics(500, 200);
    plug->ResizeGraphics(0, 0);
    ASSERT_EQ(gui->SetViewContainer(nullptr), AAX_SUCCESS);
    plug->ResizeGraphics(300, 100);
    EXPECT_EQ(container.sizes, (std::vector<std::pair<int32_t, int32_t>>{{500, 200}}));

    // An editor object the host releases while it shows the editor takes its container back.
    aaxhost::ViewContainer second;
    ASSERT_EQ(gui->SetViewContainer(&second), AAX_SUCCESS);
    gui->Release();
    plug->ResizeGraphics(300, 100);
    EXPECT_TRUE(second.sizes.empty());
    EXPECT_EQ(plug->Release(), 0u);
}

#if defined(_WIN32)

// One way a host opens and closes the editor, on a fresh plug-in of the wrapper.
struct HostCase {
    const char* name;
    // Opens the editor into parent; false when the host's call fails.
    std::function<bool(void* parent)> open;
    std::function<void()> close;
    std::function<const std::vector<Hook>&()> hooks;
    std::function<void()> end;
};

HostCase Vst3Host()
{
    auto* plug = new HookProbe<IPlugVST3>();
    IPlugView* view = plug->createView(Vst::ViewType::kEditor);
    return {"VST 3 view",
            [view](void* parent) { return view->attached(parent, kPlatformTypeHWND) == kResultOk; },
            [view] { view->removed(); },
            [plug]() -> const std::vector<Hook>& { return plug->hooks; },
            [plug, view] {
                view->release();
                plug->release();
            }};
}

HostCase AaxHost()
{
    auto* plug = new HookProbe<IPlugAAX>();
    AAX_IEffectGUI* gui = AAX_CEffectGUI_IPLUG::Create();
    gui->Initialize(plug);
    auto* container = new aaxhost::ViewContainer;
    return {"AAX editor object",
            [gui, container](void* parent) {
                container->parent = parent;
                return gui->SetViewContainer(container) == AAX_SUCCESS && parent != nullptr;
            },
            [gui] { gui->SetViewContainer(nullptr); },
            [plug]() -> const std::vector<Hook>& { return plug->hooks; },
            [plug, gui, container] {
                gui->Release();
                plug->Release();
                delete container;
            }};
}

constexpr Hook kOpened{Hook::kOpen, true};
constexpr Hook kClosing{Hook::kClose, true};

TEST(EditorWindowHooks, OpeningAndClosingTheWindowReachTheHooksOnceEachWhileItExists)
{
    for (HostCase (*make)() : {&Vst3Host, &AaxHost}) {
        HostCase host = make();
        SCOPED_TRACE(host.name);
        wintest::HostFrame frame;
        int notAWindow = 0;
        // No window, no hooks.
        host.open(&notAWindow);
        host.close();
        EXPECT_TRUE(host.hooks().empty());

        ASSERT_TRUE(host.open(frame.hwnd));
        EXPECT_EQ(host.hooks(), (std::vector<Hook>{kOpened}));
        host.close();
        host.close(); // closing again closes nothing
        ASSERT_TRUE(host.open(frame.hwnd));
        host.close();
        EXPECT_EQ(host.hooks(), (std::vector<Hook>{kOpened, kClosing, kOpened, kClosing}));
        host.end();
    }
}

TEST(EditorWindowHooks, AHostThatDestroysItsWindowFirstStillClosesTheEditorOnce)
{
    for (HostCase (*make)() : {&Vst3Host, &AaxHost}) {
        HostCase host = make();
        SCOPED_TRACE(host.name);
        {
            wintest::HostFrame frame;
            ASSERT_TRUE(host.open(frame.hwnd));
        }
        host.close();
        EXPECT_EQ(host.hooks(), (std::vector<Hook>{kOpened, kClosing}));
        host.end();
    }
}

#endif

} // namespace
