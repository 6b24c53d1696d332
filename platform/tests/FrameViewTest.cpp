/*
 * Checks what the table views and the picture button really draw, by reading pixels back. The GDI
 * tests change the table through the harness, render the view and look for anything but felt at
 * the points the view laid out. The device tests follow the order of step and draw calls, once
 * under the harness and once on the frame's own timer with virtual time. The button tests feed
 * mouse input to a button under a parent that records its commands.
 */
#include "QtTestEnvironment.h"
#include "classlib/PlatformClock.h"
#include "classlib/PlatformInput.h"
#include "testing/TableHarness.h"
#include "testing/sample/SampleClient.h"

#include <QImage>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using orvanta::testing::TableHarness;
using orvanta::testing::ViewImage;

namespace {

bool IsFelt(COLORREF colour) {
    return colour == Sample::CGdiTableView::Felt;
}

// Any pixel of the square around (x, y) that is not the table's felt.
bool DrawnNear(const ViewImage& image, CPoint centre, int radius) {
    // Both ends are included, so a radius of 10 searches 21 by 21 pixels.
    for (int y = centre.y - radius; y <= centre.y + radius; ++y) {
        for (int x = centre.x - radius; x <= centre.x + radius; ++x) {
            if (!IsFelt(image.Pixel(x, y))) {
                return true;
            }
        }
    }
    return false;
}

class GdiView : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(harness.Start());
        // With three chairs and me at 1, each chair's view number equals its chair number.
        harness.SetMe(1);
    }
    Sample::CGdiTableView& View() { return static_cast<Sample::CGdiTableView&>(*harness.View()); }

    Sample::CClientApp app;
    // Declared after app, so it is destroyed first and never outlives the client it refers to.
    TableHarness harness{app};
};

TEST_F(GdiView, TheTableIsDrawnThroughTheBackBuffer) {
    const ViewImage image = harness.RenderView();
    ASSERT_EQ(image.Width(), 1024);
    ASSERT_EQ(image.Height(), 720);
    EXPECT_TRUE(IsFelt(image.Pixel(10, 10)));
    EXPECT_EQ(image.Pixel(150, 120), Sample::CGdiTableView::PlayColour);
}

TEST_F(GdiView, TheRunningClockShowsAtItsChairUntilKilled) {
    harness.DeliverGame(Sample::SUB_S_TURN, Sample::CMD_S_Turn{0, 20});
    // The points are indexed by view chair, so the chair number has to be converted first.
    const CPoint clock = View().m_ptClock[harness.Engine()->SwitchViewChairID(0)];
    const CPoint other = View().m_ptClock[harness.Engine()->SwitchViewChairID(2)];
    ViewImage image = harness.RenderView();
    EXPECT_TRUE(DrawnNear(image, clock, 10));
    EXPECT_FALSE(DrawnNear(image, other, 10));
    harness.Engine()->KillGameClock(0);
    image = harness.RenderView();
    EXPECT_FALSE(DrawnNear(image, clock, 10));
}

TEST_F(GdiView, ReadyMarksAndAvatarsFollowTheUsers) {
    harness.Seat(2, u"丙", 0, US_SIT);
    const WORD viewChair = harness.Engine()->SwitchViewChairID(2);
    const CPoint ready = View().m_ptReady[viewChair];
    // The offset moves from the avatar's corner into the picture, so the small search square falls
    // on drawn pixels.
    const CPoint avatar = View().m_ptAvatar[viewChair] + CSize(24, 24);
    ViewImage image = harness.RenderView();
    EXPECT_FALSE(DrawnNear(image, ready, 4));
    EXPECT_TRUE(DrawnNear(image, avatar, 2));
    harness.SetStatus(2, US_READY);
    image = harness.RenderView();
    EXPECT_TRUE(DrawnNear(image, ready, 4));
}

TEST(DeviceView, EachFrameStepsThenDrawsAfterTheDeviceIsReady) {
    // Minor 8 is refused by the plain frame version, so the 3D version must be given with it.
    Sample::CClientApp app(8, true);
    TableHarness harness(app, TOVREL3D_FRAME_VERSION);
    ASSERT_TRUE(harness.Start());
    auto& view = static_cast<Sample::CDeviceTableView&>(*harness.View());
    EXPECT_EQ(view.calls, (std::vector<char>{'i'}));
    EXPECT_TRUE(view.IsRendering());
    harness.Advance(1000);
    EXPECT_EQ(view.steps, 0) << "under the harness frames run only when asked";
    const ViewImage image = harness.RenderView();
    // Before this only 'i' was recorded, even after a second had passed. One RenderView adds
    // exactly one step and one draw, in that order.
    EXPECT_EQ(view.calls, (std::vector<char>{'i', 's', 'd'}));
    EXPECT_EQ(image.Pixel(5, 5), RGB(0x20, 0x40, 0x60));
}

TEST(DeviceView, TheRenderLoopRunsOnTheFrameTimerWithAGapBetweenFrames) {
    // Virtual time has to be set before the frame starts, so that its render timer is driven by
    // Advance.
    PlatformClock::UseVirtualTime();
    Sample::CClientApp app(8, true);
    orvanta::frame::FrameOptions options;
    options.version = TOVREL3D_FRAME_VERSION;
    // Closing this frame must not end the test program.
    options.endProgramOnClose = false;
    auto frame = std::make_unique<orvanta::frame::TableFrame>(options);
    ASSERT_TRUE(frame->Start(app));
    auto& view = static_cast<Sample::CDeviceTableView&>(*frame->View());
    PlatformClock::Advance(CTovrelViewD3D::FrameInterval * 10);
    EXPECT_EQ(view.steps, 10);
    frame.reset();
    // The frame is gone by now, and so is what view refers to. A render timer left running would
    // fire here.
    PlatformClock::Advance(1000);
    PlatformClock::UseRealTime();
}

class ParentWindow : public CWnd {
public:
    std::vector<std::pair<WORD, WORD>> commands;

protected:
    // The low word is the control's id and the high word its notification code; a button click
    // arrives as {120, BN_CLICKED}.
    BOOL OnCommand(WPARAM wParam, LPARAM) override {
        commands.emplace_back(LOWORD(wParam), HIWORD(wParam));
        return TRUE;
    }
};

class PictureButton : public ::testing::Test {
protected:
    void SetUp() override {
        PlatformClock::UseVirtualTime();
        // Four states of 20 by 10 pixels lie side by side, so state 2 covers columns 40 to 59.
        QImage strip(4 * 20, 10, QImage::Format_ARGB32);
        for (int state = 0; state < 4; ++state) {
            for (int y = 0; y < 10; ++y) {
                for (int x = 0; x < 20; ++x) {
                    strip.setPixel(state * 20 + x, y, kStateColours[state]);
                }
            }
        }
        ASSERT_TRUE(strip.save(folder.filePath(QStringLiteral("Btn.png"))));
        orvanta::frame::FrameSounds::Instance().SetAssetFolder(folder.path().toStdString());
        ASSERT_TRUE(parent.Create(nullptr, u"", WS_POPUP | WS_VISIBLE, RECT{0, 0, 200, 100}, nullptr, 0));
        // The rectangle is empty on purpose: the size of 20 by 10 tested later can come only from
        // the picture. The name is loaded in other letter case than it was saved, so the lookup
        // must ignore case.
        ASSERT_TRUE(button.Create(u"", WS_CHILD | WS_VISIBLE, RECT{10, 10, 10, 10}, &parent, 120));
        ASSERT_TRUE(button.LoadStdImage(u"btn.PNG", true));
    }
    void TearDown() override {
        orvanta::frame::FrameSounds::Instance().SetAssetFolder({});
        PlatformClock::UseRealTime();
    }
    // UpdateWindow paints at once, so the pixel read at the middle of the button shows its current
    // state.
    QRgb Shown() {
        button.Invalidate(FALSE);
        button.UpdateWindow();
        return button.BackingImage()->pixel(10, 5);
    }

    // In strip order: normal, hovered, pressed, disabled.
    static constexpr QRgb kStateColours[4] = {0xFF0000FF, 0xFF00FF00, 0xFFFF0000, 0xFF808080};
    QTemporaryDir folder;
    ParentWindow parent;
    CGdipButton button;
};

TEST_F(PictureButton, SizesItselfToOneStateAndShowsEachState) {
    CRect client;
    button.GetClientRect(&client);
    EXPECT_EQ(client.Size(), CSize(20, 10));
    EXPECT_EQ(Shown(), kStateColours[0]);
    PlatformInput::MouseMove(button, CPoint(5, 5));
    EXPECT_EQ(Shown(), kStateColours[1]);
    PlatformInput::MouseDown(button, CPoint(5, 5));
    EXPECT_EQ(Shown(), kStateColours[2]);
    PlatformInput::MouseUp(button, CPoint(5, 5));
    button.EnableButton(false);
    EXPECT_EQ(Shown(), kStateColours[3]);
}

TEST_F(PictureButton, AClickInsideSendsTheCommandAndAReleaseOutsideDoesNot) {
    PlatformInput::Click(button, CPoint(5, 5));
    EXPECT_EQ(parent.commands, (std::vector<std::pair<WORD, WORD>>{{120, BN_CLICKED}}));
    PlatformInput::MouseDown(button, CPoint(5, 5));
    // The button is only 20 by 10, so (50, 50) lies outside and the press is dropped without a
    // command.
    PlatformInput::MouseUp(button, CPoint(50, 50));
    EXPECT_EQ(parent.commands.size(), 1U);
    button.EnableButton(false);
    PlatformInput::Click(button, CPoint(5, 5));
    EXPECT_EQ(parent.commands.size(), 1U);
}

TEST_F(PictureButton, AMissingPictureLeavesTheButtonEmpty) {
    // SetUp has already loaded the strip, so a failed load must also drop the old picture, or a
    // state colour would still show.
    EXPECT_FALSE(button.LoadStdImage(u"none.png", true));
    for (const QRgb state : kStateColours) {
        EXPECT_NE(Shown(), state);
    }
}

} // namespace
