// Two tables in one program, each with its own view and context: each prop bar draws its slots from
// pictures made in its own context, and only its own slots.
#include "../tests/RecordingEngine.h"
#include "CPropBar.h"
#include "PropBarScene.h"

namespace Dara {
namespace {

class PropBarTablesTest : public PropBarScene {
protected:
    static void MakeCurrent(CGlDevice& on) {
        ASSERT_TRUE(wglMakeCurrent(on.GetDeviceContext(), on.GetRenderContext()));
    }
    // The bar's first slot moved to (x, 200).
    static void MakeBar(CPropBar& bar, CGlDevice& on, int x) {
        bar.CreatePropBar(nullptr);
        bar.LoadPropBarTextures(&on);
        bar.LayoutPropBar(Width, Height);
        PropSlotList()[PropSlotList().size() - PropKinds]->m_rect = CRect(x, 200, x + 29, 229);
    }
};

TEST_F(PropBarTablesTest, EachTablesBarDrawsItsOwnSlotsFromItsOwnContext) {
    RecordingEngine engine;
    CPropBar first;
    MakeBar(first, device, 0);
    device.ClearFrame();
    first.DrawPropBar(&device);
    Present();
    ASSERT_TRUE(Near(Pixel(14, 214), FrameColour(0), 4)) << "the first table";

    CWnd otherWindow;
    ASSERT_TRUE(
        otherWindow.Create(nullptr, u"dara2", WS_POPUP | WS_VISIBLE, CRect(0, 0, Width, Height), nullptr, 0));
    CGlDevice other;
    ASSERT_TRUE(other.CreateContext(&otherWindow));
    other.ResizeViewport(Width, Height);
    {
        CPropBar second;
        MakeBar(second, other, 40);
        other.ClearFrame();
        second.DrawPropBar(&other);
        other.PresentFrame();
        const QImage& frame = *otherWindow.BackingImage();
        EXPECT_TRUE(Near(frame.pixel(54, 214), FrameColour(0), 4)) << "the second table's slot, not white";
        EXPECT_TRUE(Near(frame.pixel(14, 214), qRgb(0, 0, 0))) << "the first table's slot is not drawn here";
        EXPECT_NE(PropPicture(&other, u"T_PROP_ICE_NET", 5), PropPicture(&device, u"T_PROP_ICE_NET", 5))
            << "the shop on each device takes its own bar's pictures";
        MakeCurrent(device);
    }
    // The second bar is gone while the first context is current: the first table's pictures stay.
    device.ClearFrame();
    first.DrawPropBar(&device);
    Present();
    EXPECT_TRUE(Near(Pixel(14, 214), FrameColour(0), 4)) << "the first table after the second bar went";

    MakeCurrent(other);
    other.ReleaseContext();
    otherWindow.DestroyWindow();
    MakeCurrent(device);
}

} // namespace
} // namespace Dara
