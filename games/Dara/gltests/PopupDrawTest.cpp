// Pop-up boxes drawn on a real context: the nine-part frame around the animated rectangle, the
// countdown clock of a notice, and the pop-up layer.
#include "CNoticeBox.h"
#include "CPopupLayer.h"
#include "ProgramFolderScene.h"

#include <QPainter>

namespace Dara {
namespace {

// Draws pop-up boxes from plain-colour pictures and reads pixels back, so that a colour tells
// which frame part or clock picture was drawn. The fixture packs the pictures into the program's
// module and loads the store before a box is shown. The tests then set a box's full rectangle and
// open it by moving the platform clock on, sampling it and animating, in that order. Clock picture
// n gets a green of 10 * n, which runs from 10 to 240 over the 24 pictures and stays within a
// byte.
QRgb WatchColour(int n) {
    return qRgb(0, 10 * n, 255);
}

// The frame picture: corners red, edges green, centre blue (a 15 x 15 "CLEW_BOX").
QImage FramePicture() {
    QImage picture(15, 15, QImage::Format_ARGB32);
    picture.fill(Qt::red);
    QPainter painter(&picture);
    painter.fillRect(7, 0, 1, 15, Qt::green);
    painter.fillRect(0, 6, 15, 1, Qt::green);
    // Painted last, because the green column and row cross at (7, 6) and would otherwise leave the
    // centre green.
    painter.fillRect(7, 6, 1, 1, Qt::blue);
    return picture;
}

class PopupDrawTest : public ProgramFolderScene {
protected:
    void SetUp() override {
        ProgramFolderScene::SetUp();
        std::vector<orvanta::resources::ModuleEntry> entries{
            {"TGAX", "CLEW_BOX", EncodePicture(FramePicture())}};
        for (int n = 1; n <= 24; ++n) {
            QImage watch(20, 20, QImage::Format_ARGB32);
            watch.fill(QColor(WatchColour(n)));
            entries.push_back({"WATCH", "WATCH_" + std::to_string(n), EncodePicture(watch)});
        }
        WriteModule("DaraResources.dat", std::move(entries));
        ASSERT_NE(module->Handle(), nullptr);
        LoadTheStore();
        CTickTimer::SampleTickCount();
    }
    void TearDown() override {
        // Notices go first, while the store that the base class deletes still exists.
        ClearNotices();
        ProgramFolderScene::TearDown();
    }
    void OpenFully(CPopupBox& box) {
        box.m_timer.ResetTimer();
        // Sixteen steps of 10 ms open a box completely; Animate sees a step only after the
        // advanced clock has been sampled.
        for (int i = 0; i < 16; ++i) {
            PlatformClock::Advance(10);
            CTickTimer::SampleTickCount();
            box.Animate();
        }
    }
};

TEST_F(PopupDrawTest, TheFrameHasItsCornersEdgesAndCentreAroundTheRectangle) {
    CPopupBox box;
    box.ShowTextTip(u"", 100, 115, 0xFFFFFFFF, 0);
    // Replaces the rectangle ShowTextTip worked out, so that the pixel positions below are fixed.
    box.m_full = CRect(100, 100, 200, 160);
    OpenFully(box);
    ASSERT_EQ(CRect(box.m_current), CRect(100, 100, 200, 160));
    box.Draw(&device, 0, 0, GetTickCount());
    Present();
    SaveFrame("/tmp/dara/popup_frame.png");
    // The frame reaches past the rectangle's top and bottom but not its sides: rows 96 and 164 lie
    // 4 px outside 100..160 and are coloured, while column 95 is still black and the side parts
    // are found inside, at 102 and 197.
    EXPECT_TRUE(Near(Pixel(102, 96), qRgb(255, 0, 0))) << "top-left corner above the rectangle";
    EXPECT_TRUE(Near(Pixel(150, 96), qRgb(0, 255, 0))) << "top edge";
    EXPECT_TRUE(Near(Pixel(197, 96), qRgb(255, 0, 0))) << "top-right corner";
    EXPECT_TRUE(Near(Pixel(102, 130), qRgb(0, 255, 0))) << "left edge";
    EXPECT_TRUE(Near(Pixel(150, 130), qRgb(0, 0, 255))) << "centre";
    EXPECT_TRUE(Near(Pixel(197, 130), qRgb(0, 255, 0))) << "right edge";
    EXPECT_TRUE(Near(Pixel(102, 164), qRgb(255, 0, 0))) << "bottom-left corner below the rectangle";
    EXPECT_TRUE(Near(Pixel(150, 164), qRgb(0, 255, 0))) << "bottom edge";
    EXPECT_TRUE(Near(Pixel(150, 170), qRgb(0, 0, 0))) << "nothing below the frame";
    EXPECT_TRUE(Near(Pixel(95, 130), qRgb(0, 0, 0))) << "nothing left of it";
}

TEST_F(PopupDrawTest, AHalfOpenBoxIsANarrowUpright) {
    CPopupBox box;
    box.ShowTextTip(u"", 100, 115, 0xFFFFFFFF, 0);
    box.m_full = CRect(100, 100, 200, 160);
    box.m_timer.ResetTimer();
    for (int i = 0; i < 8; ++i) {
        PlatformClock::Advance(10);
        CTickTimer::SampleTickCount();
        box.Animate();
    }
    box.Draw(&device, 0, 0, GetTickCount());
    Present();
    const QRgb middle = Pixel(150, 130);
    // Green and blue are added because either the edge or the centre part may cover the middle.
    // Sixteen pixels around x 150 span 142 to 158, so x 120 is outside.
    EXPECT_GT(qGreen(middle) + qBlue(middle), 200) << "the narrow frame stands at the centre";
    EXPECT_TRUE(Near(Pixel(120, 130), qRgb(0, 0, 0))) << "16 px wide at step 8";
}

TEST_F(PopupDrawTest, ACountdownNoticeShowsTheClockPictureOfItsTime) {
    ShowNotice(u"倒计时", 0, 0xFFFFFFFF, 30, true);
    CNoticeBox* notice = NoticeList()[0];
    EXPECT_EQ(notice->m_height, 30) << "the clock's height + 10";
    OpenFully(*notice);
    // The scene is 320 wide here: move the notice into view.
    notice->m_current = CRect(20, 40, 20 + notice->m_width, 70);
    // A picture lasts 83 ms: k 5 is 415 ms and shows picture 6, k 23 shows the last, 24, and k 24
    // wraps round to picture 1.
    for (const int k : {0, 5, 23, 24, 30}) {
        device.ClearFrame();
        notice->Draw(&device, 0, 0, notice->m_startTime + 83 * k);
        Present();
        EXPECT_TRUE(Near(Pixel(35, 50), WatchColour(k % 24 + 1))) << "after " << 83 * k << " ms";
    }
    SaveFrame("/tmp/dara/notice_countdown.png");
}

TEST_F(PopupDrawTest, ThePopupLayerDrawsTheOpenBoxes) {
    CPopupLayer layer;
    CRect none;
    ASSERT_TRUE(layer.Create(&none, WS_VISIBLE, CPopupLayer::WindowId, &device, nullptr));
    CPopupBox box;
    box.ShowTextTip(u"", 100, 115, 0xFFFFFFFF, 0);
    box.m_full = CRect(40, 40, 120, 90);
    OpenFully(box);
    for (int i = 0; i < 16; ++i) {
        DrawTopLevelWidgets(&device);
    }
    Present();
    // The test neither hands the box to the layer nor draws it itself, so blue at this point shows
    // that the layer found it.
    EXPECT_TRUE(Near(Pixel(80, 60), qRgb(0, 0, 255), 30));
    layer.Destroy();
}

} // namespace
} // namespace Dara
