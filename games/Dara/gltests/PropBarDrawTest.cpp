// A prop slot drawn: its strip frame follows its state (normal, pressed, hover, selected).
#include "../tests/RecordingEngine.h"
#include "CPropBar.h"
#include "PropBarScene.h"

namespace Dara {
namespace {

class PropBarDrawTest : public PropBarScene {
protected:
    QRgb SlotPixel(CPropBar& bar) {
        device.ClearFrame();
        bar.DrawPropBar(&device);
        Present();
        return Pixel(14, 214);
    }
};

TEST_F(PropBarDrawTest, TheSlotFrameFollowsItsState) {
    RecordingEngine engine;
    CPropBar bar;
    bar.CreatePropBar(nullptr);
    bar.LoadPropBarTextures(&device);
    bar.LayoutPropBar(Width, Height);
    // Slot 0 is at (412, H - 33): move the bar's first slot into this small frame.
    PropSlotList()[0]->m_rect = CRect(0, 200, 29, 229);
    EXPECT_TRUE(Near(SlotPixel(bar), FrameColour(0), 4)) << "normal";
    CPropSlot& slot = *PropSlotList()[0];
    slot.m_hover = 1;
    EXPECT_TRUE(Near(SlotPixel(bar), FrameColour(2), 4)) << "hover";
    slot.m_pressed = 1;
    EXPECT_TRUE(Near(SlotPixel(bar), FrameColour(1), 4)) << "pressed";
    bar.SetPropCount(2, 0);
    bar.SelectProp(0);
    EXPECT_TRUE(Near(SlotPixel(bar), FrameColour(3), 4)) << "selected";
    SaveFrame("/tmp/dara/prop_slot_selected.png");
}

} // namespace
} // namespace Dara
