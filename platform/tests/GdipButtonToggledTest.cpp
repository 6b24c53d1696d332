// A toggle picture button set to its alternate or standard picture by the program, as a click leaves it.
#include "QtTestEnvironment.h"
#include "classlib/PlatformClock.h"
#include "classlib/PlatformInput.h"
#include "tovrel/CGdipButton.h"
#include "tovrel/FrameSounds.h"

#include <QImage>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

constexpr QRgb kStandard = 0xFF0000FF;
constexpr QRgb kAlternate = 0xFF00FF00;

class ToggledButton : public ::testing::Test {
protected:
    void SetUp() override {
        // The clock is switched for the whole process, which is why TearDown goes back to real
        // time.
        PlatformClock::UseVirtualTime();
        ASSERT_TRUE(SavePicture(u"std.png", kStandard));
        ASSERT_TRUE(SavePicture(u"alt.png", kAlternate));
        // The pictures are loaded by bare file name, so the folder must be set before the two load
        // calls.
        orvanta::frame::FrameSounds::Instance().SetAssetFolder(folder.path().toStdString());
        ASSERT_TRUE(parent.Create(nullptr, u"", WS_POPUP | WS_VISIBLE, RECT{0, 0, 200, 100}, nullptr, 0));
        // Created without any area. The click at (5, 5) and the pixel read at (10, 5) rely on the
        // 20 by 10 picture.
        ASSERT_TRUE(button.Create(u"", WS_CHILD | WS_VISIBLE, RECT{10, 10, 10, 10}, &parent, 120));
        ASSERT_TRUE(button.LoadStdImage(u"std.png", true));
        ASSERT_TRUE(button.LoadAltImage(u"alt.png", true));
    }
    void TearDown() override {
        // The folder setting outlives the test, while the temporary directory is deleted with the
        // fixture.
        orvanta::frame::FrameSounds::Instance().SetAssetFolder({});
        PlatformClock::UseRealTime();
    }
    // One picture in all four states, so the state drawn does not matter.
    bool SavePicture(const char16_t* name, QRgb colour) {
        // Four states of 20 by 10 pixels side by side make a strip of 80 by 10.
        QImage strip(4 * 20, 10, QImage::Format_ARGB32);
        strip.fill(colour);
        return strip.save(folder.filePath(QString::fromUtf16(name)));
    }
    // Invalidates and paints at once, so the pixel, taken from the middle of the button, shows the
    // current state and not an earlier paint.
    QRgb Shown() {
        button.Invalidate(FALSE);
        button.UpdateWindow();
        return button.BackingImage()->pixel(10, 5);
    }

    QTemporaryDir folder;
    CWnd parent;
    CGdipButton button;
};

TEST_F(ToggledButton, ShowsThePictureItIsSetToAndAClickGoesOnFromThere) {
    button.EnableToggle(true);
    button.SetToggled(true);
    EXPECT_TRUE(button.IsToggled());
    EXPECT_EQ(Shown(), kAlternate);
    // The click starts from the state the program set, so it turns the toggle off.
    PlatformInput::Click(button, CPoint(5, 5));
    EXPECT_FALSE(button.IsToggled());
    EXPECT_EQ(Shown(), kStandard);
    button.SetToggled(true);
    button.SetToggled(false);
    EXPECT_EQ(Shown(), kStandard);
}

TEST_F(ToggledButton, AButtonThatIsNoToggleKeepsItsStandardPicture) {
    // EnableToggle was not called, so the request has no effect.
    button.SetToggled(true);
    EXPECT_FALSE(button.IsToggled());
    EXPECT_EQ(Shown(), kStandard);
}

} // namespace
