// Host changes reach the editor on the VST 3 wrapper: from process (the audio thread, without allocating),
// from the controller's set call and from a restored state. The editor shows them at its next timer tick, and
// repaints the parameter controls when the plug-in asks, from any thread.
#include "CountingAllocator.h"
#include "IControl.h"
#include "IGraphics.h"
#include "NewPluginInstance.h"
#include "ProgramModule.h"

#include "vst3host/MemoryStream.h"
#include "vst3host/ParameterChanges.h"

#include <gtest/gtest.h>

#include <cstring>
#include <thread>
#include <vector>

using namespace Steinberg;

namespace {

struct ShownValues {
    double cutoff, resonance, type;
};

ShownValues Shown(IGraphics& gui)
{
    IRECT area;
    gui.IsDirty(area);
    return {gui.GetControl(1)->GetValue(), gui.GetControl(2)->GetValue(), gui.GetControl(3)->GetValue()};
}

TEST(EditorHostValues, ProcessTheControllerAndStateRestoresUpdateTheControls)
{
    qimtest::UseProgramModule();
    Qim* plug = NewPluginInstance();
    ASSERT_NE(plug, nullptr);
    ASSERT_EQ(plug->initialize(nullptr), kResultOk);
    IGraphics* gui = plug->GetGUI();
    ASSERT_NE(gui, nullptr);

    // A parameter change in a process call without audio, made with no memory to be had.
    vst3host::ParameterChanges changes;
    changes.add(1, 0.8);
    changes.add(2, 1.0);
    Vst::ProcessData data{};
    data.inputParameterChanges = &changes;
    tresult processed = kResultFalse;
    {
        const countingallocator::OutOfMemory noMemory;
        processed = plug->process(data);
    }
    EXPECT_EQ(processed, kResultOk);
    ShownValues shown = Shown(*gui);
    EXPECT_EQ(shown.resonance, 0.8);
    EXPECT_EQ(shown.type, 1.0);

    EXPECT_EQ(plug->setParamNormalized(0, 0.25), kResultOk);
    EXPECT_EQ(Shown(*gui).cutoff, 0.25);

    // The controller's state: cutoff 20 Hz, resonance 100 %, high-pass, not bypassed.
    std::vector<uint8_t> bytes(28, 0);
    const double values[3] = {20.0, 100.0, 0.0};
    std::memcpy(bytes.data(), values, sizeof(values)); // little-endian, as the state is
    vst3host::MemoryStream state(bytes);
    EXPECT_EQ(plug->setState(&state), kResultOk);
    shown = Shown(*gui);
    EXPECT_EQ(shown.cutoff, 0.0);
    EXPECT_EQ(shown.resonance, 1.0);
    EXPECT_EQ(shown.type, 0.0);

    EXPECT_EQ(plug->terminate(), kResultOk);
    EXPECT_EQ(plug->release(), 0u);
}

TEST(EditorHostValues, RedrawingTheParameterControlsRepaintsExactlyThemAtTheNextTick)
{
    qimtest::UseProgramModule();
    Qim* plug = NewPluginInstance();
    ASSERT_NE(plug, nullptr);
    IGraphics* gui = plug->GetGUI();
    ASSERT_NE(gui, nullptr);
    gui->DrawAll();
    IRECT area;
    ASSERT_FALSE(gui->IsDirty(area));

    // From another thread, with no memory to be had, as the audio thread would.
    std::thread([plug] {
        const countingallocator::OutOfMemory noMemory;
        plug->RedrawParamControls();
    }).join();
    ASSERT_TRUE(gui->IsDirty(area));
    EXPECT_EQ(area, IRECT(60, 42, 390, 142)) << "the two knobs and the switch";
    std::vector<bool> dirty;
    for (int i = 0; i < gui->NControls(); ++i)
        dirty.push_back(gui->GetControl(i)->IsDirty());
    EXPECT_EQ(dirty, (std::vector<bool>{false, true, true, true}));
    const ShownValues shown = Shown(*gui);
    EXPECT_EQ(shown.cutoff, plug->GetParam(0)->GetNormalized()) << "values stay as they were";
    EXPECT_EQ(shown.resonance, 0.5);

    gui->Draw(area);
    EXPECT_FALSE(gui->IsDirty(area)) << "one request, one repaint";
    EXPECT_EQ(plug->release(), 0u);
}

} // namespace
