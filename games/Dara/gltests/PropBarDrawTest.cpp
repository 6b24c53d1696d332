// A prop slot drawn: its strip frame follows its state (normal, pressed, hover, selected).
#include "../tests/RecordingEngine.h"
#include "CGameOptionRecord.h"
#include "CGlTextureStore.h"
#include "CPropBar.h"
#include "GlScene.h"
#include "classlib/Process.h"

#include <QPainter>

namespace Dara {
namespace {

QRgb FrameColour(int frame) {
    return qRgb(50 * (frame + 1), 255 - 50 * frame, 0);
}

class PropBarDrawTest : public GlScene {
protected:
    void SetUp() override {
        GlScene::SetUp();
        program = Utf8ToUtf16((folder.Path() / "Dara.exe").string());
        SetModuleFileNameOverride(program.c_str());
        WriteBytes(folder.Path() / "Dara" / "Quillmarsh.pat", {});
        QImage strip(5 * 29, 29, QImage::Format_ARGB32);
        for (int f = 0; f < 5; ++f) {
            QPainter(&strip).fillRect(29 * f, 0, 29, 29, QColor(FrameColour(f)));
        }
        module = std::make_unique<PictureModule>(
            folder.Path() / "Dara" / "DaraPropResources.dat",
            std::vector<orvanta::resources::ModuleEntry>{{"PROP", "T_PROP_ICE_NET", EncodePicture(strip)}});
        GetTextureStore();
        GetGameOptions().bDaraAllowSound = 0;
    }
    void TearDown() override {
        GetGameOptions().bDaraAllowSound = 1;
        DeleteTextureStore();
        module.reset();
        SetModuleFileNameOverride(nullptr);
        GlScene::TearDown();
    }
    QRgb SlotPixel(CPropBar& bar) {
        device.ClearFrame();
        bar.DrawPropBar(&device);
        Present();
        return Pixel(14, 214);
    }

    TestFolder folder;
    std::u16string program;
    std::unique_ptr<PictureModule> module;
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
