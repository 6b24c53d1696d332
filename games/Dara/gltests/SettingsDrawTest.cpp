// The settings window drawn: the thumb stands where its volume puts it and the filled bar reaches it.
#include "../tests/RecordingEngine.h"
#include "CSettingsWindow.h"
#include "ProgramFolderScene.h"

#include <QPainter>

namespace Dara {
namespace {

// Draws the settings window from three plain pictures, a dark back, white thumbs and a green bar,
// so that a pixel's colour names the part that covers it. The fixture packs them into the module
// and loads the store before the window is created, and volumes are set before it is shown and
// drawn.
class SettingsDrawTest : public ProgramFolderScene {
protected:
    void SetUp() override {
        ProgramFolderScene::SetUp();
        QImage back(420, 200, QImage::Format_ARGB32);
        back.fill(QColor(40, 40, 40));
        QImage thumbs(5 * 23, 23, QImage::Format_ARGB32);
        thumbs.fill(Qt::white);
        QImage bars(200, 10, QImage::Format_ARGB32);
        bars.fill(Qt::green);
        WriteModule("DaraResources.dat", {{"SET", "SET_WINDOWS", EncodePicture(back)},
                                          {"SET", "SET_BT_MOVE", EncodePicture(thumbs)},
                                          {"SET", "SET_BARS", EncodePicture(bars)}});
        LoadTheStore();
    }
};

TEST_F(SettingsDrawTest, TheThumbStandsAtItsVolumeWithTheBarUpToIt) {
    RecordingEngine engine;
    CSettingsWindow settings;
    CRect none;
    ASSERT_TRUE(settings.Create(&none, 0, CSettingsWindow::WindowId, &device, nullptr));
    // This is the width of the back picture made in SetUp.
    EXPECT_EQ(settings.GetWidth(), 420);
    settings.SetVolume(-1500, 0); // thumb at 235
    settings.SetVolume(-3000, 1); // thumb at 144
    settings.Show(true);
    // At x -100 the thumb of slider 0 (window x 235..258) lands on 135..158 of the frame.
    settings.OnDraw(&device, -100, 0);
    Present();
    SaveFrame("/tmp/dara/settings_thumbs.png");
    // Window x is the frame's x plus 100: 150 is 250, inside the thumb at 235..258, while 131 and
    // 165 fall at 231 and 265, on either side of it.
    EXPECT_TRUE(Near(Pixel(150, 84), qRgb(255, 255, 255), 20)) << "thumb 0 above the bar";
    EXPECT_TRUE(Near(Pixel(131, 84), qRgb(40, 40, 40), 20)) << "left of thumb 0";
    EXPECT_TRUE(Near(Pixel(165, 92), qRgb(40, 40, 40), 20)) << "right of thumb 0";
    EXPECT_TRUE(Near(Pixel(100, 90), qRgb(0, 255, 0), 20)) << "the bar from 146 on";
    EXPECT_TRUE(Near(Pixel(44, 90), qRgb(40, 40, 40), 20)) << "the bar starts at 146";
    // Thumb 1 covers window x 144..167, so 155 is on it and 175 is past it.
    EXPECT_TRUE(Near(Pixel(55, 121), qRgb(255, 255, 255), 20)) << "thumb 1 at the silent end";
    EXPECT_TRUE(Near(Pixel(75, 129), qRgb(40, 40, 40), 20)) << "no bar beside the silent thumb";
    settings.Destroy();
}

} // namespace
} // namespace Dara
