// Buttons and fonts drawn on a real context.
#include "CGlFont.h"
#include "CGlImageButton.h"
#include "GlScene.h"
#include "classlib/GdiTypes.h"

#include <QPainter>

namespace Dara {
namespace {

// Draws image buttons and cached font text on a real context and checks the window's pixels.
// Button pictures are strips of five frames kept in a cache common to all buttons, so tests
// compare cache counts with a starting value. Hover fading and text eviction depend on the virtual
// clock, which tests advance by hand and sample before each tick. Visible buttons are drawn again
// when the scene presents, while a hidden one appears only where a test draws it.
constexpr DWORD Visible = 0x10000000;

class GlWidgetDrawTest : public GlScene {
protected:
    void SetUp() override {
        GlScene::SetUp();
        // A strip of five frames 50 wide: red, green, blue, white, grey.
        QImage strip(250, 30, QImage::Format_ARGB32);
        const QColor colours[5] = {Qt::red, Qt::green, Qt::blue, Qt::white, Qt::gray};
        for (int i = 0; i < 5; ++i) {
            // The temporary painter ends with the statement, so no painter is open on the strip
            // when it is encoded.
            QPainter(&strip).fillRect(i * 50, 0, 50, 30, colours[i]);
        }
        module = std::make_unique<PictureModule>(
            folder.Path() / "Buttons.dat",
            std::vector<orvanta::resources::ModuleEntry>{{"BUTTON", "BT_OK", EncodePicture(strip)}});
        ASSERT_NE(module->Handle(), nullptr);
    }

    // Declared before the module, so the folder outlives the file opened from it.
    TestFolder folder;
    std::unique_ptr<PictureModule> module;
};

TEST_F(GlWidgetDrawTest, ButtonsOfOnePictureShareOneTextureSizedToAFrame) {
    // Other buttons may have left textures in the common cache, so only the difference is checked.
    const std::size_t before = CGlImageButton::CachedTextureCount();
    CGlImageButton first;
    CGlImageButton second;
    // The 10 x 10 size is a placeholder: SetImage replaces it with one frame of the strip, 250 / 5
    // = 50 wide and 30 high.
    RECT rect{10, 10, 20, 20};
    ASSERT_TRUE(first.Create(&rect, Visible, 1, &device, nullptr));
    RECT other{100, 10, 110, 20};
    ASSERT_TRUE(second.Create(&other, Visible, 2, &device, nullptr));
    first.SetImage(&device, module->Handle(), u"BT_OK", u"BUTTON", 4);
    second.SetImage(&device, module->Handle(), u"BT_OK", u"BUTTON", 4);
    // Two buttons with the same module, name and type add one entry, not two.
    EXPECT_EQ(CGlImageButton::CachedTextureCount(), before + 1);
    EXPECT_EQ(first.GetButtonTexture(), second.GetButtonTexture());
    EXPECT_EQ(first.GetWidth(), 50);
    EXPECT_EQ(first.GetHeight(), 30);
    EXPECT_EQ(first.GetX(), 10) << "the position is kept";

    for (int frame = 0; frame < 15; ++frame) {
        DrawTopLevelWidgets(&device);
    }
    // Wipes what the repeated draws left, so the pixels below come from the state after the second
    // button is disabled.
    device.ClearFrame();
    second.Enable(false);
    DrawTopLevelWidgets(&device);
    Present();
    EXPECT_TRUE(Near(Pixel(30, 20), qRgb(255, 0, 0))) << "normal frame";
    // The second button covers x 100 to 149 and shows the strip's last frame, grey.
    EXPECT_TRUE(Near(Pixel(120, 20), QColor(Qt::gray).rgb())) << "disabled frame";
    // Destroying one button drops the common texture although the other still uses it. The other
    // has to ask through GetButtonTexture, which loads it again; a pointer kept from before must
    // not be used.
    first.Destroy();
    EXPECT_EQ(second.GetButtonTexture()->GetWidth(), 250) << "loaded again after the cache lost it";
}

TEST_F(GlWidgetDrawTest, HalfHoverDrawsTheHoverFrameAtAlpha127) {
    CGlImageButton button;
    RECT rect{0, 0, 1, 1};
    // Hidden, so that the present step does not draw it again.
    ASSERT_TRUE(button.Create(&rect, 0, 3, &device, nullptr));
    button.SetImage(&device, module->Handle(), u"BT_OK", u"BUTTON", 4);
    PlatformClock::Advance(1);
    CTickTimer::SampleTickCount();
    // (5, 5) lies inside the 50 x 30 button and starts the hover.
    button.OnMouse(512, 0, 5, 5);
    // Each step moves the clock, samples it and then ticks, raising the hover level by one; four
    // steps reach the level wanted.
    for (int step = 0; step < 4; ++step) {
        PlatformClock::Advance(30);
        CTickTimer::SampleTickCount();
        button.OnTick();
    }
    ASSERT_EQ(button.GetHoverLevel(), 4);
    button.OnDraw(&device, 0, 0);
    Present();
    // Blue over red at 127/255.
    EXPECT_TRUE(Near(Pixel(20, 10), qRgb(128, 0, 127), 3));
}

TEST_F(GlWidgetDrawTest, LatinAndChineseTextDrawWhereAskedInTheirColour) {
    CGlFont font;
    ASSERT_TRUE(font.OpenFont(-20, 700, u"宋体"));
    // The measured size bounds the area in which yellow pixels may appear below.
    const SIZE latin = font.MeasureString(u"Gold 88");
    EXPECT_GT(latin.cx, 30);
    ASSERT_TRUE(font.DrawStringAt(&device, u"Gold 88", 20, 30, 0xFFFFFF00));
    RECT box{20, 120, 220, 160};
    ASSERT_TRUE(font.DrawString(&device, u"金币不足", box.left, box.top, box.right, box.bottom,
                                DT_CENTER | DT_VCENTER | DT_SINGLELINE, 0xFF00FFFF));
    // An empty text is refused and adds no entry, so the cache count at the end stays at two.
    EXPECT_FALSE(font.DrawStringAt(&device, u"", 0, 0, 0xFFFFFFFF));
    Present();
    // Leaves a picture to look at by eye; no check reads it.
    SaveFrame("/tmp/dara-font.png");
    int yellow = 0;
    int cyan = 0;
    int stray = 0;
    for (int y = 0; y < Height; ++y) {
        for (int x = 0; x < Width; ++x) {
            const QRgb pixel = Pixel(x, y);
            const bool inLatin = x >= 20 && x < 20 + latin.cx && y >= 30 && y < 30 + latin.cy;
            const bool inChinese = x >= box.left && x < box.right && y >= box.top && y < box.bottom;
            // The small tolerance picks out nearly full colour only. Blended edge pixels fall in
            // neither group and are not counted as stray.
            if (Near(pixel, qRgb(255, 255, 0), 2)) {
                yellow += inLatin ? 1 : 0;
                // Yellow outside the measured Latin area, or cyan outside the box, means a text
                // was misplaced or larger than allowed.
                stray += inLatin ? 0 : 1;
            } else if (Near(pixel, qRgb(0, 255, 255), 2)) {
                cyan += inChinese ? 1 : 0;
                stray += inChinese ? 0 : 1;
            }
        }
    }
    EXPECT_GT(yellow, 40);
    EXPECT_GT(cyan, 80);
    EXPECT_EQ(stray, 0);
    EXPECT_EQ(font.CachedCount(), 2U);
}

TEST_F(GlWidgetDrawTest, AnIdleTextIsEvictedAfterTenSeconds) {
    CGlFont font;
    ASSERT_TRUE(font.OpenFont(-14, 400, u"宋体"));
    ASSERT_TRUE(font.DrawStringAt(&device, u"first", 0, 0, 0xFFFFFFFF));
    ASSERT_TRUE(font.DrawStringAt(&device, u"second", 0, 20, 0xFFFFFFFF));
    // One millisecond past the limit. Both texts are equally old now, so only the draw below tells
    // them apart.
    PlatformClock::Advance(10001);
    ASSERT_TRUE(font.DrawStringAt(&device, u"second", 0, 20, 0xFFFFFFFF));
    EXPECT_EQ(font.CachedCount(), 1U) << "first went; second is being drawn";
    font.ReleaseFont();
    EXPECT_EQ(font.CachedCount(), 0U);
    // A released font stays closed: drawing fails and does not open it again.
    EXPECT_FALSE(font.DrawStringAt(&device, u"closed", 0, 0, 0xFFFFFFFF));
}

} // namespace
} // namespace Dara
