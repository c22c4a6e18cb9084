// A module whose background and switch resources do not decode: the editor is built without those two
// controls, and the knobs are drawn over black.
#include "BitmapCache.h"
#include "IGraphics.h"
#include "IKnobMultiControl.h"
#include "LICE_Bitmap.h"
#include "NewPluginInstance.h"
#include "ProgramModule.h"

#include <gtest/gtest.h>

namespace {

TEST(DamagedResources, TheEditorLeavesOutWhatItCannotDecode)
{
    qimtest::UseProgramModule();
    for (int instance = 0; instance < 2; ++instance) {
        SCOPED_TRACE(instance);
        Qim* plug = NewPluginInstance();
        ASSERT_NE(plug, nullptr);
        IGraphics* gui = plug->GetGUI();
        ASSERT_NE(gui, nullptr);
        // Only what decoded is cached: the filmstrip.
        EXPECT_EQ(BitmapCache::Module().Count(), 1);
        ASSERT_EQ(gui->NControls(), 2);
        EXPECT_EQ(gui->GetControl(0)->GetRECT(), IRECT(60, 42, 160, 142));
        EXPECT_EQ(gui->GetControl(1)->GetRECT(), IRECT(290, 42, 390, 142));

        gui->DrawAll();
        const LICE_IBitmap* drawn = gui->GetDrawBitmap();
        ASSERT_NE(drawn, nullptr);
        EXPECT_EQ(drawn->GetPixel(0, 0), LICE_RGBA(0, 0, 0, 255));
        EXPECT_EQ(drawn->GetPixel(220, 90), LICE_RGBA(0, 0, 0, 255)); // where the switch would be
        EXPECT_NE(drawn->GetPixel(110, 92), LICE_RGBA(0, 0, 0, 255)); // the cutoff knob's face

        // The mouse goes where controls are, and nowhere else.
        gui->OnMouseDown(220, 90, {true});
        gui->OnMouseUp(220, 90, {true});
        gui->OnMouseWheel(340, 90, {}, 120);
        EXPECT_EQ(plug->GetParam(2)->Value(), 0.0);
        EXPECT_NEAR(plug->GetParam(1)->Value(), 51.0, 1e-9);
        delete plug;
    }
}

} // namespace
