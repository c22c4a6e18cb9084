// Edits made inside the plug-in reach the host's component handler. Without an editor nothing in the built
// module makes such edits yet, so this test drives the plug-in class on its VST 3 wrapper directly.
#include "NewPluginInstance.h"

#include "vst3host/ComponentHandler.h"

#include <gtest/gtest.h>

#include <vector>

using namespace Steinberg;
using vst3host::EditEvent;

namespace {

TEST(Vst3Edits, BeginPerformAndEndEditReachTheHost)
{
    Qim* plug = NewPluginInstance();
    ASSERT_NE(plug, nullptr);
    vst3host::ComponentHandler handler;
    ASSERT_EQ(plug->initialize(nullptr), kResultOk);
    ASSERT_EQ(plug->setComponentHandler(&handler), kResultOk);

    plug->BeginInformHostOfParamChange(1);
    plug->SetParameterFromGUI(1, 0.25);
    plug->EndInformHostOfParamChange(1);
    // The value the host hears is the one the parameter took: "Type" steps to 1.
    plug->SetParameterFromGUI(2, 0.7);

    const std::vector<EditEvent> expected = {
        {EditEvent::Kind::kBegin, 1, 0.0, 0},
        {EditEvent::Kind::kPerform, 1, 0.25, 0},
        {EditEvent::Kind::kEnd, 1, 0.0, 0},
        {EditEvent::Kind::kPerform, 2, 1.0, 0},
    };
    EXPECT_EQ(handler.events(), expected);
    EXPECT_EQ(plug->getParamNormalized(1), 0.25);
    EXPECT_EQ(plug->GetParam(1)->Value(), 25.0);

    // The plug-in gives back the handler's reference when it is terminated.
    EXPECT_EQ(handler.pluginReferences(), 1u);
    ASSERT_EQ(plug->terminate(), kResultOk);
    EXPECT_EQ(handler.pluginReferences(), 0u);
    // Without a handler an edit still changes the value.
    plug->SetParameterFromGUI(1, 0.5);
    EXPECT_EQ(plug->GetParam(1)->Value(), 50.0);
    EXPECT_EQ(plug->release(), 0u);
}

} // namespace
