/*
 * Tests the font by drawing text on a 240 x 80 back buffer and examining the pixels. Drawn runs
 * one whole scene, keeps the returned line height in the fixture and hands back the box around the
 * ink. The tests mostly compare such boxes with each other or with the target rectangle, so they
 * do not depend on exact glyph shapes.
 */
#include "QtTestEnvironment.h"

#include "brannic/CD3DDevice.h"
#include "brannic/CD3DFont.h"

#include <QImage>

#include <optional>

namespace {

constexpr DWORD Green = 0xFF00FF00;

LOGFONTW SongTi12Bold() {
    LOGFONTW logFont{};
    logFont.lfHeight = 12;
    logFont.lfWidth = 6;
    logFont.lfWeight = FW_BOLD;
    logFont.lfCharSet = GB2312_CHARSET;
    const char16_t face[] = u"宋体";
    // The range of the array includes its terminating zero, so the face name is copied with its
    // end.
    std::copy(std::begin(face), std::end(face), logFont.lfFaceName);
    return logFont;
}

// The box around every pixel that is not the black background; none when nothing was drawn.
std::optional<QRect> InkBox(const QImage& image) {
    QRect box;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (image.pixel(x, y) != 0xFF000000U) {
                // A null rectangle united with another gives the other, so the first inked pixel
                // starts the box and each later one can only widen it.
                box = box.united(QRect(x, y, 1, 1));
            }
        }
    }
    return box.isNull() ? std::nullopt : std::optional(box);
}

class FontDraw : public ::testing::Test {
protected:
    void SetUp() override {
        LOGFONTW logFont = SongTi12Bold();
        ASSERT_TRUE(font.CreateFontW(logFont, 0));
        device.ResetDevice(240, 80);
    }

    // Draws once on a fresh back buffer and gives the box of what was drawn.
    std::optional<QRect> Drawn(LPCWSTR text, CRect rect, UINT format, DWORD argb = Green) {
        // The reset removes the ink of an earlier call, which would otherwise widen the box.
        device.ResetDevice(240, 80);
        device.BeginScene();
        lineHeight = font.DrawTextW(&device, text, rect, format, argb);
        device.EndScene();
        return InkBox(device.BackBuffer());
    }

    CD3DDevice device;
    CD3DFont font;
    int lineHeight = 0;
};

} // namespace

TEST_F(FontDraw, PlacesTheLineByTheFormatFlags) {
    const CRect rect(20, 10, 220, 70);
    const auto left = Drawn(u"农民甲 Vizu", rect, 0x8000);
    ASSERT_TRUE(left);
    EXPECT_GT(lineHeight, 0);
    EXPECT_LE(left->left() - rect.left, 2);
    EXPECT_LE(left->top() - rect.top, lineHeight / 2);

    const auto right = Drawn(u"农民甲 Vizu", rect, 0x8006);
    ASSERT_TRUE(right);
    // CRect's right edge lies one past the last column, QRect's right() is the last column itself,
    // hence the 1: the edge at 220 is compared as 219.
    EXPECT_LE(rect.right - 1 - right->right(), 2);
    EXPECT_EQ(right->width(), left->width());

    const auto centred = Drawn(u"农民甲 Vizu", rect, 0x8005);
    ASSERT_TRUE(centred);
    EXPECT_NEAR(centred->left() - rect.left, rect.right - 1 - centred->right(), 2);
    // Centred down: the line moves by half the room left below it.
    EXPECT_EQ(centred->top() - left->top(), (rect.Height() - lineHeight) / 2);

    // 0x8001 centres only across and 0x8004 only down; each must agree with 0x8005, which does
    // both, in its own direction and with the plain draw in the other.
    const auto across = Drawn(u"农民甲 Vizu", rect, 0x8001);
    ASSERT_TRUE(across);
    EXPECT_EQ(across->left(), centred->left());
    EXPECT_EQ(across->top(), left->top());

    const auto down = Drawn(u"农民甲 Vizu", rect, 0x8004);
    ASSERT_TRUE(down);
    EXPECT_EQ(down->left(), left->left());
    EXPECT_EQ(down->top(), centred->top());
}

TEST_F(FontDraw, TheEndEllipsisFitsALongLineInTheWidth) {
    const CRect narrow(10, 10, 60, 40);
    // The shortened line must end before x = 60 but pass the middle at 35, so cutting away nearly
    // everything fails too.
    const auto cut = Drawn(u"WWWWWWWWWWWWWWWWWWWW", narrow, DT_END_ELLIPSIS | DT_NOCLIP);
    ASSERT_TRUE(cut);
    EXPECT_LT(cut->right(), narrow.right);
    EXPECT_GT(cut->right(), narrow.left + narrow.Width() / 2);

    // Without the ellipsis the same text runs past the edge, which proves that it really was too
    // long.
    const auto whole = Drawn(u"WWWWWWWWWWWWWWWWWWWW", narrow, DT_NOCLIP);
    ASSERT_TRUE(whole);
    EXPECT_GT(whole->right(), narrow.right);

    const auto clipped = Drawn(u"WWWWWWWWWWWWWWWWWWWW", narrow, 0);
    ASSERT_TRUE(clipped);
    EXPECT_TRUE(QRect(10, 10, 50, 30).contains(*clipped));
}

TEST_F(FontDraw, DrawsInTheArgbColour) {
    const auto box = Drawn(u"地主", CRect(0, 0, 100, 30), 0x8005, 0xFF9CFF00);
    ASSERT_TRUE(box);
    bool foundSolid = false;
    const QImage& image = device.BackBuffer();
    for (int y = box->top(); y <= box->bottom(); ++y) {
        for (int x = box->left(); x <= box->right(); ++x) {
            foundSolid = foundSolid || image.pixel(x, y) == 0xFF9CFF00U;
            // The colour has no blue and the background is black, so even blended glyph edges must
            // have none. At least one pixel must carry the full colour.
            EXPECT_EQ(qBlue(image.pixel(x, y)), 0);
        }
    }
    EXPECT_TRUE(foundSolid);
}

TEST_F(FontDraw, WithoutAFontOrASceneNothingIsDrawn) {
    device.ResetDevice(240, 80);
    // The device was reset but BeginScene was not called, so the draw returns 0.
    EXPECT_EQ(font.DrawTextW(&device, u"我", CRect(0, 0, 100, 30), 0, Green), 0); // no scene
    EXPECT_EQ(font.DrawTextW(nullptr, u"我", CRect(0, 0, 100, 30), 0, Green), 0);
    // From here on Drawn does open a scene, so the missing font is what stops the drawing.
    font.DeleteFont();
    EXPECT_FALSE(Drawn(u"我", CRect(0, 0, 100, 30), 0));
    EXPECT_EQ(lineHeight, 0);
    EXPECT_FALSE(Drawn(nullptr, CRect(0, 0, 100, 30), 0));
}
