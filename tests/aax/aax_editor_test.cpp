// The AAX editor object on the module's code linked in: the GUI procedure's object bound to its instance,
// presses offered to the host first, and host values reaching the controls. Headless: no window opens, the
// editor is driven through its mouse entry points.
#include "AAX_CCollection.h"
#include "AAX_CEffectGUI_IPLUG.h"
#include "IControl.h"
#include "IGraphics.h"
#include "IPlugAAX.h"
#include "ProgramModule.h"

#include "aaxhost/Editor.h"
#include "aaxhost/HostCollection.h"
#include "aaxhost/Instance.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

using aaxhost::HostController;
using aaxhost::ViewContainer;

namespace {

using Press = ViewContainer::Press;
using Request = HostController::Request;

// The effect as DescribeEffects gives it, with an instance of its stereo component and an editor object.
class AaxEditor : public testing::Test {
protected:
    void SetUp() override
    {
        qimtest::UseProgramModule();
        {
            AAX_CCollection collection(host);
            ASSERT_EQ(DescribeEffects(&collection), AAX_SUCCESS);
        }
        ASSERT_FALSE(host.effects.empty());
        std::string error;
        instance = aaxhost::Instance::create(*host.effects.front().second, 1, error);
        ASSERT_NE(instance, nullptr) << error;
        ASSERT_EQ(instance->initialize(44100.0f), AAX_SUCCESS);
        editor = aaxhost::Editor::create(*host.effects.front().second, instance->effect(), error);
        ASSERT_NE(editor, nullptr) << error;
        plug = dynamic_cast<IPlugAAX*>(instance->effect());
        ASSERT_NE(plug, nullptr);
        gui = plug->GetGUI();
        ASSERT_NE(gui, nullptr);
    }

    // The values the knobs and the switch show after the editor's next tick.
    std::vector<double> Shown()
    {
        IRECT area;
        gui->IsDirty(area);
        return {gui->GetControl(1)->GetValue(), gui->GetControl(2)->GetValue(), gui->GetControl(3)->GetValue()};
    }

    aaxhost::HostCollection host;
    std::unique_ptr<aaxhost::Instance> instance;
    std::unique_ptr<aaxhost::Editor> editor;
    IPlugAAX* plug = nullptr;
    IGraphics* gui = nullptr;
};

TEST_F(AaxEditor, TheGuiProcedureGivesAnEditorObjectOfTheInstance)
{
    const auto* object = dynamic_cast<const AAX_CEffectGUI_IPLUG*>(editor->gui());
    ASSERT_NE(object, nullptr);
    EXPECT_EQ(object->GetPlug(), plug);
    EXPECT_EQ(editor->size(), (std::pair<int32_t, int32_t>{450, 178}));
    ViewContainer container; // no native parent: the editor runs without a window
    EXPECT_EQ(editor->open(container), AAX_SUCCESS);
    EXPECT_FALSE(gui->WindowIsOpen());
    EXPECT_EQ(editor->close(), AAX_SUCCESS);
}

TEST_F(AaxEditor, TheEditorObjectKeepsItsInstanceAlive)
{
    // The host lets the instance go first; the editor still answers, and the instance goes with it.
    instance.reset();
    EXPECT_EQ(editor->size(), (std::pair<int32_t, int32_t>{450, 178}));
    editor.reset();
}

struct PressCase {
    const char* name;
    bool hostTakes;
    int x, y;
    IMouseMod mod;
    std::vector<Press> offered;
    std::vector<Request> requests;
    int paramIdx;
    double value;
};

TEST_F(AaxEditor, PressesAreOfferedToTheHostFirst)
{
    constexpr IMouseMod kLeft{true};
    constexpr IMouseMod kShiftCtrlAlt{true, false, true, true, true};
    constexpr IMouseMod kRight{false, true};
    constexpr uint32_t kAll = AAX_eModifiers_Shift | AAX_eModifiers_Control | AAX_eModifiers_Alt;
    const std::vector<PressCase> cases = {
        {"the host takes a press on the switch: no edit", true, 200, 80, kLeft, {{"3", 0}}, {}, 2, 0.0},
        {"declined, the press switches to low-pass", false, 200, 80, kLeft, {{"3", 0}},
         {{Request::kTouch, "3", 0}, {Request::kSetValue, "3", 1.0}, {Request::kRelease, "3", 0}}, 2, 1.0},
        {"the modifier keys go with the identifier", true, 100, 90, kShiftCtrlAlt, {{"1", kAll}}, {}, 0, 0.4999975},
        {"a right press is offered too, and edits nothing", false, 300, 90, kRight,
         {{"2", AAX_eModifiers_SecondaryButton}}, {}, 1, 0.5},
        {"the background is never offered", true, 10, 10, kLeft, {}, {}, 2, 0.0},
    };
    for (const PressCase& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        ViewContainer container;
        container.takePresses = c.hostTakes;
        ASSERT_EQ(editor->open(container), AAX_SUCCESS);
        gui->OnMouseDown(c.x, c.y, c.mod);
        gui->OnMouseUp(c.x, c.y, c.mod);
        EXPECT_EQ(container.presses, c.offered);
        EXPECT_EQ(instance->controller().requests, c.requests);
        EXPECT_NEAR(plug->GetParam(c.paramIdx)->GetNormalized(), c.value, 1e-6);
        editor.reset();
    }
}

TEST_F(AaxEditor, AClosedViewOffersNothing)
{
    ViewContainer container;
    container.takePresses = true;
    ASSERT_EQ(editor->open(container), AAX_SUCCESS);
    ASSERT_EQ(editor->close(), AAX_SUCCESS);
    gui->OnMouseDown(200, 80, IMouseMod{true});
    gui->OnMouseUp(200, 80, IMouseMod{true});
    EXPECT_TRUE(container.presses.empty());
    EXPECT_EQ(plug->GetParam(2)->Value(), 1.0) << "without the host's window the press edits";
}

TEST_F(AaxEditor, HostUpdatesAndARestoredChunkReachTheControls)
{
    EXPECT_EQ(instance->update("2", 0.8), AAX_SUCCESS);
    EXPECT_EQ(instance->update("3", 1.0), AAX_SUCCESS);
    EXPECT_EQ(instance->update("Master Bypass", 1.0), AAX_SUCCESS);
    EXPECT_EQ(Shown(), (std::vector<double>{plug->GetParam(0)->GetNormalized(), 0.8, 1.0}));

    // Cutoff 20 Hz, resonance 100 %, high-pass.
    std::vector<uint8_t> block(24, 0);
    const double values[3] = {20.0, 100.0, 0.0};
    std::memcpy(block.data(), values, sizeof values); // little-endian, as the state is
    EXPECT_EQ(instance->restoreChunk(block), AAX_SUCCESS);
    EXPECT_EQ(Shown(), (std::vector<double>{0.0, 1.0, 0.0}));
}

} // namespace
