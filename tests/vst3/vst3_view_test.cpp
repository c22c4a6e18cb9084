// The editor's VST 3 view through the built module: which views the plug-in gives, what a view answers
// without a window, and the references a view holds.
#include "QimModule.h"
#include "ReferenceCount.h"

#include "pluginterfaces/gui/iplugview.h"

#include <gtest/gtest.h>

#include <array>

using namespace Steinberg;
using qimtest::ReferencesOf;

namespace {

TEST(Vst3View, OnlyTheEditorNameGivesAView)
{
    auto qim = qimtest::CreateQim();
    ASSERT_NE(qim, nullptr);
    Vst::IEditController* controller = qim->controller();
    const uint32 before = ReferencesOf(controller);

    for (FIDString name : {"other", "Editor", "", static_cast<const char*>(nullptr)})
        EXPECT_EQ(controller->createView(name), nullptr) << (name != nullptr ? name : "null");
    EXPECT_EQ(ReferencesOf(controller), before);

    IPlugView* view = controller->createView(Vst::ViewType::kEditor);
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(ReferencesOf(controller), before + 1) << "the view holds the plug-in";
    EXPECT_EQ(view->release(), 0u);
    EXPECT_EQ(ReferencesOf(controller), before);
}

TEST(Vst3View, FixedSizeAndPlatformTypes)
{
    auto qim = qimtest::CreateQim();
    ASSERT_NE(qim, nullptr);
    IPlugView* view = qim->controller()->createView(Vst::ViewType::kEditor);
    ASSERT_NE(view, nullptr);

    ViewRect size;
    ASSERT_EQ(view->getSize(&size), kResultOk);
    EXPECT_EQ((std::array<int32, 4>{size.left, size.top, size.right, size.bottom}), (std::array<int32, 4>{0, 0, 450, 178}));
    EXPECT_EQ(view->canResize(), kResultFalse);
    ViewRect asked(10, 20, 800, 600);
    EXPECT_EQ(view->checkSizeConstraint(&asked), kResultTrue);
    EXPECT_EQ((std::array<int32, 2>{asked.getWidth(), asked.getHeight()}), (std::array<int32, 2>{450, 178}));
    EXPECT_EQ(view->getSize(nullptr), kInvalidArgument);
    EXPECT_EQ(view->checkSizeConstraint(nullptr), kInvalidArgument);

    // The window exists only on Windows; elsewhere no type is supported, so hosts show their generic editor.
    struct Case { FIDString type; tresult supported; };
    const tresult hwnd = SMTG_OS_WINDOWS ? kResultTrue : kResultFalse;
    for (const Case c : {Case{kPlatformTypeHWND, hwnd}, Case{kPlatformTypeX11EmbedWindowID, kResultFalse},
                         Case{kPlatformTypeNSView, kResultFalse}, Case{"", kResultFalse}, Case{nullptr, kResultFalse}}) {
        EXPECT_EQ(view->isPlatformTypeSupported(c.type), c.supported) << (c.type != nullptr ? c.type : "null");
        // No window opens for a type the view refuses, nor into no parent.
        if (c.supported != kResultTrue) {
            int parent = 0;
            EXPECT_EQ(view->attached(&parent, c.type), kResultFalse);
        }
    }
    EXPECT_EQ(view->attached(nullptr, kPlatformTypeHWND), kResultFalse);
    EXPECT_EQ(view->removed(), kResultFalse) << "nothing was attached";

    IPlugView* again = nullptr;
    EXPECT_EQ(view->queryInterface(IPlugView::iid, reinterpret_cast<void**>(&again)), kResultOk);
    EXPECT_EQ(again, view);
    again->release();
    EXPECT_EQ(view->release(), 0u);
}

TEST(Vst3View, AViewKeepsThePlugInAliveAfterTheHostLetsGo)
{
    auto qim = qimtest::CreateQim();
    ASSERT_NE(qim, nullptr);
    IPlugView* view = qim->controller()->createView(Vst::ViewType::kEditor);
    ASSERT_NE(view, nullptr);
    qim->destroy();
    // The plug-in, and its editor, live on while the host still holds the view.
    ViewRect size;
    EXPECT_EQ(view->getSize(&size), kResultOk);
    EXPECT_EQ(size.getWidth(), 450);
    EXPECT_EQ(view->release(), 0u);
}

} // namespace
