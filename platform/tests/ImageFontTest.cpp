/*
 * Draws text through CDFontEx onto a black canvas and judges it by the box its pixels fill, since
 * exact glyph shapes depend on the fonts installed. InkOf finds that box by scanning for pixels
 * that differ from the background, and the tests hold it against the point, rectangle or font
 * height they asked for. Drawing through a font object made beforehand and through the static
 * calls, which take height and weight themselves, is covered, as are refused arguments.
 */
#include "QtTestEnvironment.h"
#include "TestPictures.h"
#include "vanthimage/CDFontEx.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <optional>

using namespace TestPictures;

namespace {

constexpr COLORREF Black = RGB(0, 0, 0);
constexpr COLORREF Yellow = RGB(255, 255, 0);

// The columns and rows that hold pixels other than the background.
struct Ink {
    // An inside-out box: the first pixel found replaces all four values through min and max.
    // Without one, right stays -1, and the other three mean nothing.
    int left = INT_MAX, top = INT_MAX, right = -1, bottom = -1;
    bool Empty() const { return right < 0; }
};

Ink InkOf(const CDC& dc, int width, int height, COLORREF background) {
    Ink ink;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            if (dc.GetPixel(x, y) != background) {
                ink = {std::min(ink.left, x), std::min(ink.top, y), std::max(ink.right, x),
                       std::max(ink.bottom, y)};
            }
        }
    }
    return ink;
}

} // namespace

TEST(DFontEx, DrawsAtAPointByTheAlignmentAndLeavesTheContextAsItWas) {
    Canvas canvas(120, 40, Black);
    // Colour and alignment differ from those passed to the draw, so a setting that is not put back
    // shows in the checks at the end.
    canvas.dc.SetTextColor(RGB(1, 2, 3));
    canvas.dc.SetBkMode(OPAQUE);
    canvas.dc.SetTextAlign(TA_LEFT);
    CDFontEx font;
    ASSERT_TRUE(font.CreateFontW(nullptr, u"宋体", 12, 400));
    ASSERT_TRUE(font.DrawTextW(&canvas.dc, u"游戏", 60, 10, Yellow, TA_CENTER));

    const Ink ink = InkOf(canvas.dc, 120, 40, Black);
    ASSERT_FALSE(ink.Empty());
    // Text centred on x 60 must have ink on both sides of it.
    EXPECT_LT(ink.left, 60);
    EXPECT_GT(ink.right, 60);
    EXPECT_GE(ink.top, 10);
    EXPECT_LE(ink.bottom - ink.top, 14);
    EXPECT_EQ(canvas.dc.GetTextColor(), RGB(1, 2, 3));
    EXPECT_EQ(canvas.dc.GetBkMode(), OPAQUE);
    EXPECT_EQ(canvas.dc.GetTextAlign(), static_cast<UINT>(TA_LEFT));
}

TEST(DFontEx, DrawsInARectangleInTheColourGiven) {
    Canvas canvas(120, 40, Black);
    CDFontEx font;
    ASSERT_TRUE(font.CreateFontW(nullptr, nullptr, 14, 700));
    // Narrower than the canvas, so text aligned to the canvas edge at 120 instead of the box edge
    // at 100 is caught.
    RECT box{0, 0, 100, 40};
    ASSERT_TRUE(font.DrawTextW(&canvas.dc, u"Score", &box, Yellow, DT_RIGHT | DT_SINGLELINE | DT_VCENTER));
    const Ink ink = InkOf(canvas.dc, 120, 40, Black);
    ASSERT_FALSE(ink.Empty());
    EXPECT_GT(ink.left, 50);
    EXPECT_LE(ink.right, 100);
    EXPECT_GT(ink.top, 5);
    bool yellowFound = false;
    // Smoothed glyph edges mix yellow with black, so a single pixel of the full colour is enough.
    for (int x = ink.left; x <= ink.right && !yellowFound; ++x) {
        for (int y = ink.top; y <= ink.bottom && !yellowFound; ++y) {
            yellowFound = canvas.dc.GetPixel(x, y) == Yellow;
        }
    }
    EXPECT_TRUE(yellowFound);
}

TEST(DFontEx, StaticFormsMakeAFontOfTheHeightGiven) {
    std::optional<int> heights[2];
    const int sizes[] = {12, 24};
    for (int i = 0; i < 2; ++i) {
        Canvas canvas(200, 60, Black);
        RECT box{0, 0, 200, 60};
        ASSERT_TRUE(CDFontEx::DrawTextW(nullptr, &canvas.dc, sizes[i], 400, u"田", &box, Yellow, DT_LEFT));
        const Ink ink = InkOf(canvas.dc, 200, 60, Black);
        ASSERT_FALSE(ink.Empty());
        // Both ends are inclusive, hence the + 1: ink in rows 2 to 12 is 11 high.
        heights[i] = ink.bottom - ink.top + 1;
    }
    // Asks for more than half of the 12 by which the heights differ, as a glyph need not fill its
    // font's height.
    EXPECT_GT(*heights[1], *heights[0] + 6);

    Canvas canvas(60, 30, Black);
    // Column 59 is the last of the canvas, and two letters of this height fit in its right half.
    ASSERT_TRUE(CDFontEx::DrawTextW(nullptr, &canvas.dc, 12, 400, u"Hi", 59, 0, Yellow, TA_RIGHT));
    EXPECT_LE(InkOf(canvas.dc, 60, 30, Black).right, 59);
    EXPECT_GT(InkOf(canvas.dc, 60, 30, Black).left, 30);
}

TEST(DFontEx, RefusesMissingTextOrTarget) {
    Canvas canvas(10, 10, Black);
    CDFontEx font;
    RECT box{0, 0, 10, 10};
    EXPECT_FALSE(font.DrawTextW(nullptr, u"x", 0, 0, Yellow, TA_LEFT));
    EXPECT_FALSE(font.DrawTextW(&canvas.dc, nullptr, &box, Yellow, DT_LEFT));
    EXPECT_FALSE(font.DrawTextW(&canvas.dc, u"x", nullptr, Yellow, DT_LEFT));
}
