/*
 * Exercises the drawing calls of CDC by painting small surfaces in known colours and reading
 * single pixels back. A typical copy test fills a source and a target with different colours,
 * copies between them, then probes pixels just inside and just outside the expected edge, since
 * rectangles here exclude their right and bottom sides. The blend and raster-operation tests run
 * one body over a table of cases. Later tests cover which bitmap a context holds, shapes, origins
 * and clipping, and contexts attached to an image or to the screen. SelectObject returns the
 * object it replaces, and tests keep that pointer to put it back before their own pen, brush or
 * bitmap goes away.
 */
#include "Canvas.h"
#include "QtTestEnvironment.h"
#include "classlib/CDC.h"

#include <QImage>
#include <gtest/gtest.h>

#include <climits>
#include <cstdlib>

namespace {

// Magenta is the transparent key. Targets are filled with another colour, so a key pixel copied by
// mistake shows up as a mismatch.
constexpr COLORREF Magenta = RGB(255, 0, 255);
constexpr COLORREF Blue = RGB(0, 0, 255);
constexpr COLORREF Red = RGB(255, 0, 0);
constexpr COLORREF Green = RGB(0, 255, 0);

// 8 x 8 magenta with a red 4 x 4 square at (2, 2).
struct KeyedSprite : Canvas {
    // The last two numbers before the colour are a width and a height, so the square covers
    // columns and rows 2 to 5 and leaves a magenta border two pixels wide.
    KeyedSprite() : Canvas(8, 8, Magenta) { dc.FillSolidRect(2, 2, 4, 4, Red); }
};

// Compares channel by channel. The byte values are promoted to int before the subtraction, so a
// negative difference is possible and abs handles it. With a tolerance of 2, 126 matches 128 and
// 125 does not.
bool Near(COLORREF actual, COLORREF expected, int tolerance) {
    return std::abs(GetRValue(actual) - GetRValue(expected)) <= tolerance &&
           std::abs(GetGValue(actual) - GetGValue(expected)) <= tolerance &&
           std::abs(GetBValue(actual) - GetBValue(expected)) <= tolerance;
}

} // namespace

TEST(TransparentBlt, KeyColourLeavesDestinationAndOthersAreCopied) {
    KeyedSprite sprite;
    Canvas target(20, 20, Blue);
    ASSERT_TRUE(target.dc.TransparentBlt(5, 5, 8, 8, &sprite.dc, 0, 0, 8, 8, Magenta));
    for (int y = 0; y < 20; ++y) {
        for (int x = 0; x < 20; ++x) {
            // The sprite's square at 2 to 5 moves by the target offset of 5 and lands on 7 to 10.
            // The sprite's other 48 pixels are key colour and must leave the blue as it was, like
            // the pixels outside the copy.
            const bool insideSquare = x >= 7 && x < 11 && y >= 7 && y < 11;
            EXPECT_EQ(target.dc.GetPixel(x, y), insideSquare ? Red : Blue) << x << "," << y;
        }
    }
}

TEST(TransparentBlt, StretchesAndTakesPartOfTheSource) {
    KeyedSprite sprite;
    Canvas target(20, 20, Blue);
    // The source's right half (x 4..7) holds the square's columns 4 and 5; doubled they land at 0..3.
    ASSERT_TRUE(target.dc.TransparentBlt(0, 0, 8, 16, &sprite.dc, 4, 0, 4, 8, Magenta));
    // The height doubles as well, from 8 to 16, so the square's rows 2 to 5 land on 4 to 11. Rows
    // 3 and 12 are the nearest misses above and below, and column 4 comes from source column 6,
    // which is key colour.
    EXPECT_EQ(target.dc.GetPixel(0, 4), Red);
    EXPECT_EQ(target.dc.GetPixel(3, 11), Red);
    EXPECT_EQ(target.dc.GetPixel(4, 4), Blue);
    EXPECT_EQ(target.dc.GetPixel(0, 3), Blue);
    EXPECT_EQ(target.dc.GetPixel(0, 12), Blue);
}

TEST(TransparentBlt, MaskIsCachedUntilTheBitmapChanges) {
    KeyedSprite sprite;
    // A QImage keeps its cacheKey as long as it shares the same unmodified data, so an equal key
    // later on means the stored mask was handed back, and a different one means it was built
    // again.
    const qint64 first = sprite.bitmap.KeyedMask(Magenta).cacheKey();
    Canvas target(8, 8, Blue);
    target.dc.TransparentBlt(0, 0, 8, 8, &sprite.dc, 0, 0, 8, 8, Magenta);
    EXPECT_EQ(sprite.bitmap.KeyedMask(Magenta).cacheKey(), first);

    // A second key gets its own mask and keeps the first.
    const QImage& whiteMask = sprite.bitmap.KeyedMask(RGB(255, 255, 255));
    EXPECT_NE(whiteMask.cacheKey(), first);
    EXPECT_EQ(sprite.bitmap.KeyedMask(Magenta).cacheKey(), first);

    // Changing a pixel must drop the stored mask. With the old mask (0, 0) would still count as
    // key colour and the green would not reach the target.
    sprite.dc.SetPixel(0, 0, Green);
    EXPECT_NE(sprite.bitmap.KeyedMask(Magenta).cacheKey(), first);
    target.dc.TransparentBlt(0, 0, 8, 8, &sprite.dc, 0, 0, 8, 8, Magenta);
    EXPECT_EQ(target.dc.GetPixel(0, 0), Green);

    // The same rule for FillSolidRect, in the other direction: (0, 0) turns from green back into
    // key colour, so the new mask must exclude it.
    const qint64 afterPixel = sprite.bitmap.KeyedMask(Magenta).cacheKey();
    sprite.dc.FillSolidRect(0, 0, 1, 1, Magenta);
    EXPECT_NE(sprite.bitmap.KeyedMask(Magenta).cacheKey(), afterPixel);
    // The target still holds green at (0, 0) from the copy before. Without this repaint a
    // correctly skipped pixel would read green instead of blue.
    target.dc.FillSolidRect(0, 0, 8, 8, Blue);
    target.dc.TransparentBlt(0, 0, 8, 8, &sprite.dc, 0, 0, 8, 8, Magenta);
    EXPECT_EQ(target.dc.GetPixel(0, 0), Blue);
}

TEST(TransparentBlt, SourceRectOutsideTheBitmapIsClipped) {
    KeyedSprite sprite;
    Canvas target(20, 20, Blue);
    // Both rectangles are 20 x 20, so nothing is scaled. Starting at -4 puts source pixel (0, 0)
    // at target (4, 4) and the red square at 6 to 9; target (10, 10) is source (6, 6), which is
    // key colour.
    ASSERT_TRUE(target.dc.TransparentBlt(0, 0, 20, 20, &sprite.dc, -4, -4, 20, 20, Magenta));
    EXPECT_EQ(target.dc.GetPixel(6, 6), Red);
    EXPECT_EQ(target.dc.GetPixel(9, 9), Red);
    EXPECT_EQ(target.dc.GetPixel(10, 10), Blue);
}

// One row of the blend table. The expected colour holds for a source drawn over pure blue, which
// is what the test fills its target with.
struct BlendCase {
    const char* name;
    // Scales the whole source: 0 leaves the destination alone and 255 applies the source at full
    // strength.
    BYTE constantAlpha;
    BYTE format;
    QRgb sourcePixel; // premultiplied
    COLORREF expected;
};

class AlphaBlendMixes : public ::testing::TestWithParam<BlendCase> {};

TEST_P(AlphaBlendMixes, PixelIsTheWeightedSum) {
    const BlendCase& c = GetParam();
    CBitmap sourceBitmap;
    // The source comes from an image instead of a Canvas because the cases need pixels with an
    // alpha value, which a COLORREF fill cannot give.
    QImage pixels(4, 4, QImage::Format_ARGB32_Premultiplied);
    pixels.fill(c.sourcePixel);
    ASSERT_TRUE(sourceBitmap.AttachImage(pixels));
    CDC source;
    source.CreateCompatibleDC(nullptr);
    CBitmap* original = source.SelectObject(&sourceBitmap);
    Canvas target(4, 4, Blue);
    ASSERT_TRUE(
        target.dc.AlphaBlend(0, 0, 4, 4, &source, 0, 0, 4, 4, {AC_SRC_OVER, 0, c.constantAlpha, c.format}));
    // A difference of 2 per channel is allowed because the weights are fractions of 255 and the
    // rounding of the products may differ.
    EXPECT_PRED3(Near, target.dc.GetPixel(1, 1), c.expected, 2) << std::hex << target.dc.GetPixel(1, 1);
    source.SelectObject(original);
}

// A result channel is source * constant / 255 plus destination * (1 - alpha), where alpha is
// scaled by the constant too. ConstantHalf gives red 255 * 128 / 255 = 128 and blue 255 - 128 =
// 127. In PerPixelAndConstant red 128 and alpha 128 are both halved to about 64, which leaves blue
// at 255 - 64 = 191. In AlphaIgnored the source counts as opaque, so its red of 128 is copied as
// it stands and no blue remains.
INSTANTIATE_TEST_SUITE_P(
    Cases, AlphaBlendMixes,
    ::testing::Values(BlendCase{"ConstantHalf", 128, AC_SRC_OVER, 0xFFFF0000, RGB(128, 0, 127)},
                      BlendCase{"ConstantOpaque", 255, AC_SRC_OVER, 0xFFFF0000, Red},
                      BlendCase{"ConstantNone", 0, AC_SRC_OVER, 0xFFFF0000, Blue},
                      BlendCase{"PerPixelHalf", 255, AC_SRC_ALPHA, 0x80800000, RGB(128, 0, 127)},
                      BlendCase{"PerPixelAndConstant", 128, AC_SRC_ALPHA, 0x80800000, RGB(64, 0, 191)},
                      // Without AC_SRC_ALPHA the source's alpha is ignored.
                      BlendCase{"AlphaIgnored", 255, AC_SRC_OVER, 0x80800000, RGB(128, 0, 0)}),
    [](const auto& info) { return std::string(info.param.name); });

// One raster operation with the colour it must give for RopSource, RopDest and RopBrush.
struct RopCase {
    const char* name;
    DWORD rop;
    COLORREF expected;
};

// The three colours share some bits and differ in others, so no two operations in the table agree.
// In the red channel alone, 0xF0 and 0x3C give 0xFC for or, 0x30 for and, and 0xCC for exclusive
// or.
constexpr COLORREF RopSource = RGB(0xF0, 0x0F, 0x55);
constexpr COLORREF RopDest = RGB(0x3C, 0xAA, 0x0F);
constexpr COLORREF RopBrush = RGB(0x12, 0x34, 0x56);

class BitBltRop : public ::testing::TestWithParam<RopCase> {};

TEST_P(BitBltRop, CombinesKnownPixels) {
    const RopCase& c = GetParam();
    Canvas source(2, 2, RopSource);
    Canvas target(4, 4, RopDest);
    CBrush brush(RopBrush);
    // The brush is selected for every row, though only the two pattern operations depend on it;
    // the other results must not change because of it.
    CBrush* originalBrush = target.dc.SelectObject(&brush);
    ASSERT_TRUE(target.dc.BitBlt(1, 1, 2, 2, &source.dc, 0, 0, c.rop));
    EXPECT_EQ(target.dc.GetPixel(1, 1), c.expected) << std::hex << target.dc.GetPixel(1, 1);
    EXPECT_EQ(target.dc.GetPixel(2, 2), c.expected);
    // The 2 x 2 copy covers (1, 1) to (2, 2), so these two corners prove that nothing is written
    // outside it, even by operations that ignore the source.
    EXPECT_EQ(target.dc.GetPixel(0, 0), RopDest);
    EXPECT_EQ(target.dc.GetPixel(3, 3), RopDest);
    target.dc.SelectObject(originalBrush);
}

// The expected colours are computed with the same bit operations on whole COLORREF values.
// Inverting also sets the unused top byte, which the mask clears again: ~0x0FAA3C is 0xFFF055C3,
// and 0xF055C3 remains.
INSTANTIATE_TEST_SUITE_P(Cases, BitBltRop,
                         ::testing::Values(RopCase{"SrcCopy", SRCCOPY, RopSource},
                                           RopCase{"SrcPaint", SRCPAINT, RopSource | RopDest},
                                           RopCase{"SrcAnd", SRCAND, RopSource& RopDest},
                                           RopCase{"SrcInvert", SRCINVERT, RopSource ^ RopDest},
                                           RopCase{"SrcErase", SRCERASE, RopSource & ~RopDest & 0xFFFFFF},
                                           RopCase{"NotSrcCopy", NOTSRCCOPY, ~RopSource & 0xFFFFFF},
                                           RopCase{"DstInvert", DSTINVERT, ~RopDest & 0xFFFFFF},
                                           RopCase{"PatCopy", PATCOPY, RopBrush},
                                           RopCase{"PatInvert", PATINVERT, RopBrush ^ RopDest},
                                           RopCase{"Blackness", BLACKNESS, 0},
                                           RopCase{"Whiteness", WHITENESS, 0xFFFFFF}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(BitBlt, SourceRectPartlyOutsideIsClipped) {
    Canvas source(4, 4, Red);
    Canvas target(10, 10, Blue);
    // Starting at -2 puts source pixel (0, 0) at target (2, 2), so the 4 x 4 source covers 2 to 5.
    // Target pixels with no source pixel behind them keep their blue.
    ASSERT_TRUE(target.dc.BitBlt(0, 0, 10, 10, &source.dc, -2, -2, SRCCOPY));
    EXPECT_EQ(target.dc.GetPixel(1, 1), Blue);
    EXPECT_EQ(target.dc.GetPixel(2, 2), Red);
    EXPECT_EQ(target.dc.GetPixel(5, 5), Red);
    EXPECT_EQ(target.dc.GetPixel(6, 6), Blue);
    // Wholly outside the source, or the destination partly outside the surface: nothing breaks.
    EXPECT_TRUE(target.dc.BitBlt(0, 0, 4, 4, &source.dc, 100, 100, SRCCOPY));
    // The copy would span 8 to 11 on a surface that ends at 9. The part that fits is still drawn,
    // which the red at (9, 9) shows.
    EXPECT_TRUE(target.dc.BitBlt(8, 8, 4, 4, &source.dc, 0, 0, SRCCOPY));
    EXPECT_EQ(target.dc.GetPixel(9, 9), Red);
    // Extents whose edges would overflow are refused.
    EXPECT_FALSE(target.dc.BitBlt(10, 0, INT_MAX, 4, &source.dc, 0, 0, SRCCOPY));
    EXPECT_FALSE(target.dc.StretchBlt(0, 0, 4, 4, &source.dc, INT_MIN, 0, INT_MAX, 4, SRCCOPY));
    EXPECT_FALSE(target.dc.TransparentBlt(0, 0, 4, 4, &source.dc, 0, 0, INT_MAX, 4, Magenta));
}

TEST(BitBlt, OverlappingCopyWithinOneSurfaceReadsTheOriginal) {
    Canvas canvas(6, 1, Blue);
    canvas.dc.SetPixel(0, 0, Red);
    canvas.dc.SetPixel(1, 0, Green);
    // The row red, green, blue... must become red, red, green, blue... A copy done in place from
    // left to right would read pixels it had just written and smear the red along the row.
    ASSERT_TRUE(canvas.dc.BitBlt(1, 0, 5, 1, &canvas.dc, 0, 0, SRCCOPY));
    EXPECT_EQ(canvas.dc.GetPixel(1, 0), Red);
    EXPECT_EQ(canvas.dc.GetPixel(2, 0), Green);
    EXPECT_EQ(canvas.dc.GetPixel(3, 0), Blue);
}

TEST(StretchBlt, ScalesWithoutBlending) {
    Canvas source(2, 1, Red);
    source.dc.SetPixel(1, 0, Green);
    Canvas target(8, 2, Blue);
    // Each source pixel becomes a block four wide and two high. Columns 3 and 4 lie on either side
    // of the seam, where a smoothing scaler would mix red and green.
    ASSERT_TRUE(target.dc.StretchBlt(0, 0, 8, 2, &source.dc, 0, 0, 2, 1, SRCCOPY));
    EXPECT_EQ(target.dc.GetPixel(0, 0), Red);
    EXPECT_EQ(target.dc.GetPixel(3, 1), Red);
    EXPECT_EQ(target.dc.GetPixel(4, 0), Green);
    EXPECT_EQ(target.dc.GetPixel(7, 1), Green);
}

TEST(BitBlt, MissingSourceFailsForSourceOperations) {
    Canvas target(4, 4, Blue);
    EXPECT_FALSE(target.dc.BitBlt(0, 0, 4, 4, nullptr, 0, 0, SRCCOPY));
    // BLACKNESS does not depend on source pixels, so a null source is accepted here while SRCCOPY
    // refuses it.
    EXPECT_TRUE(target.dc.BitBlt(0, 0, 4, 4, nullptr, 0, 0, BLACKNESS));
    EXPECT_EQ(target.dc.GetPixel(0, 0), RGB(0, 0, 0));
}

TEST(MemoryDC, DeletedBitmapIsDeselected) {
    CDC dc;
    dc.CreateCompatibleDC(nullptr);
    // Held by pointer so that the test can destroy the bitmap while it is still selected.
    auto bitmap = std::make_unique<CBitmap>();
    bitmap->CreateCompatibleBitmap(&dc, 4, 4);
    CBitmap* original = dc.SelectObject(bitmap.get());
    ASSERT_NE(original, nullptr);
    // Destroying a selected bitmap must make the context fall back to the one it held before, or
    // it would keep a dangling pointer. The fill and read below show that the fallback can be
    // drawn on.
    bitmap.reset();
    EXPECT_EQ(dc.GetCurrentBitmap(), original);
    dc.FillSolidRect(0, 0, 4, 4, Red);
    EXPECT_EQ(dc.GetPixel(0, 0), Red);
}

TEST(MemoryDC, BitmapIsInOneContextAtATime) {
    Canvas first(4, 4, Red);
    CDC second;
    second.CreateCompatibleDC(nullptr);
    // A null result means the selection was refused, because the first context still holds the
    // bitmap.
    EXPECT_EQ(second.SelectObject(&first.bitmap), nullptr);
    // Selecting the previous bitmap releases this one, so the second context can now take it, with
    // its red pixels intact.
    first.dc.SelectObject(first.original);
    EXPECT_NE(second.SelectObject(&first.bitmap), nullptr);
    EXPECT_EQ(second.GetPixel(0, 0), Red);
    // Deleting the context also releases its bitmap; without that the selection on the next line
    // would be refused.
    second.DeleteDC();
    first.original = first.dc.SelectObject(&first.bitmap);
    EXPECT_NE(first.original, nullptr);
}

TEST(MemoryDC, BitmapSizeIsChecked) {
    CBitmap bitmap;
    EXPECT_FALSE(bitmap.CreateCompatibleBitmap(nullptr, 0, 10));
    EXPECT_FALSE(bitmap.CreateCompatibleBitmap(nullptr, -5, 10));
    EXPECT_FALSE(bitmap.CreateCompatibleBitmap(nullptr, MaxBitmapSide + 1, 10));
    // Each side is acceptable by itself, since the strip below is 16825 wide, but 25,000,000
    // pixels exceed a separate limit on the area. The strip needs only 67,300.
    EXPECT_FALSE(bitmap.CreateCompatibleBitmap(nullptr, 5000, 5000)) << "more pixels than a bitmap may hold";
    CBitmap strip;
    EXPECT_TRUE(strip.CreateCompatibleBitmap(nullptr, 16825, 4)) << "a long animation strip";
    // The failed attempts above must leave the object usable for a later creation.
    EXPECT_TRUE(bitmap.CreateCompatibleBitmap(nullptr, 3, 2));
    BITMAP info{};
    ASSERT_NE(bitmap.GetBitmap(&info), 0);
    EXPECT_EQ(info.bmWidth, 3);
    EXPECT_EQ(info.bmHeight, 2);
}

TEST(MemoryDC, MonochromeBitmapRowsArePaddedToWords) {
    // 3 x 2: row 0 is 101, row 1 is 010; each row takes two bytes.
    const BYTE bits[] = {0b1010'0000, 0, 0b0100'0000, 0};
    CBitmap bitmap;
    ASSERT_TRUE(bitmap.CreateBitmap(3, 2, 1, 1, bits));
    CDC dc;
    dc.CreateCompatibleDC(nullptr);
    CBitmap* original = dc.SelectObject(&bitmap);
    const COLORREF white = RGB(255, 255, 255), black = RGB(0, 0, 0);
    EXPECT_EQ(dc.GetPixel(0, 0), white);
    EXPECT_EQ(dc.GetPixel(1, 0), black);
    EXPECT_EQ(dc.GetPixel(2, 0), white);
    // This pixel proves the padding: if rows took one byte each, row 1 would be read from the zero
    // in the second byte and (1, 1) would be black. Bits run from the highest down, and a set bit
    // reads as white.
    EXPECT_EQ(dc.GetPixel(1, 1), white);
    EXPECT_EQ(dc.GetPixel(0, 1), black);
    dc.SelectObject(original);
}

TEST(Shapes, RectangleOutlinesWithThePenAndFillsWithTheBrush) {
    Canvas canvas(12, 12, Blue);
    CPen pen(PS_SOLID, 1, Red);
    CBrush brush(Green);
    CPen* originalPen = canvas.dc.SelectObject(&pen);
    CBrush* originalBrush = canvas.dc.SelectObject(&brush);
    // The right and bottom edges are excluded, so the outline runs along 2 and 7, the brush fills
    // 3 to 6, and (8, 8) is untouched.
    ASSERT_TRUE(canvas.dc.Rectangle(2, 2, 8, 8));
    EXPECT_EQ(canvas.dc.GetPixel(2, 2), Red);
    EXPECT_EQ(canvas.dc.GetPixel(7, 7), Red);
    EXPECT_EQ(canvas.dc.GetPixel(8, 8), Blue);
    EXPECT_EQ(canvas.dc.GetPixel(5, 5), Green);

    // With the null brush only the outline is drawn, so the green inside must survive a larger
    // rectangle drawn over it.
    canvas.dc.SelectStockObject(NULL_BRUSH);
    canvas.dc.Rectangle(0, 0, 12, 12);
    EXPECT_EQ(canvas.dc.GetPixel(5, 5), Green);
    EXPECT_EQ(canvas.dc.GetPixel(0, 0), Red);
    canvas.dc.SelectObject(originalPen);
    canvas.dc.SelectObject(originalBrush);
}

TEST(Shapes, EllipseFillsTheMiddleNotTheCorners) {
    Canvas canvas(20, 20, Blue);
    CBrush brush(Green);
    CBrush* original = canvas.dc.SelectObject(&brush);
    // Without a pen no outline is drawn, so the probes see only the fill. The centre of pixel (1,
    // 1) is 8.5 from the middle on both axes, about 12 away and so outside the radius of 10.
    canvas.dc.SelectStockObject(NULL_PEN);
    ASSERT_TRUE(canvas.dc.Ellipse(0, 0, 20, 20));
    EXPECT_EQ(canvas.dc.GetPixel(10, 10), Green);
    EXPECT_EQ(canvas.dc.GetPixel(1, 1), Blue);
    EXPECT_EQ(canvas.dc.GetPixel(18, 18), Blue);
    canvas.dc.SelectObject(original);
}

TEST(Shapes, LineStopsBeforeItsEndPoint) {
    Canvas canvas(10, 3, Blue);
    CPen pen(PS_SOLID, 1, Red);
    CPen* original = canvas.dc.SelectObject(&pen);
    canvas.dc.MoveTo(1, 1);
    // Columns 1 to 5 are painted. The end point (6, 1) is not, yet it becomes the current
    // position, which the later MoveTo returns.
    ASSERT_TRUE(canvas.dc.LineTo(6, 1));
    EXPECT_EQ(canvas.dc.GetPixel(1, 1), Red);
    EXPECT_EQ(canvas.dc.GetPixel(5, 1), Red);
    EXPECT_EQ(canvas.dc.GetPixel(6, 1), Blue);
    EXPECT_EQ(canvas.dc.MoveTo(0, 0), CPoint(6, 1));
    canvas.dc.SelectObject(original);
}

TEST(Shapes, Draw3dRectColoursItsEdges) {
    Canvas canvas(6, 6, Blue);
    // The first colour goes along the top and left, the second along the right and bottom. The
    // second also owns the shared corners (5, 0) and (0, 5), so the red stops one pixel short
    // there.
    canvas.dc.Draw3dRect(0, 0, 6, 6, Red, Green);
    EXPECT_EQ(canvas.dc.GetPixel(0, 0), Red);
    EXPECT_EQ(canvas.dc.GetPixel(4, 0), Red);
    EXPECT_EQ(canvas.dc.GetPixel(0, 4), Red);
    EXPECT_EQ(canvas.dc.GetPixel(5, 0), Green);
    EXPECT_EQ(canvas.dc.GetPixel(5, 5), Green);
    EXPECT_EQ(canvas.dc.GetPixel(0, 5), Green);
    EXPECT_EQ(canvas.dc.GetPixel(2, 2), Blue);
}

TEST(Shapes, FrameRectDrawsOnlyTheBorder) {
    Canvas canvas(6, 6, Blue);
    CBrush brush(Red);
    const CRect box(1, 1, 5, 5);
    // The box covers 1 to 4, so the border lies on 1 and 4. The brush is passed in directly and
    // need not be selected.
    canvas.dc.FrameRect(&box, &brush);
    EXPECT_EQ(canvas.dc.GetPixel(1, 1), Red);
    EXPECT_EQ(canvas.dc.GetPixel(4, 4), Red);
    EXPECT_EQ(canvas.dc.GetPixel(2, 2), Blue);
    EXPECT_EQ(canvas.dc.GetPixel(5, 5), Blue);
}

TEST(Coordinates, WindowOriginMovesDrawingAndTheClipBox) {
    Canvas canvas(10, 10, Blue);
    // Logical (100, 200) now means pixel (0, 0), so the fill at (102, 203) reaches pixel (2, 3).
    // The clip box is reported in logical units too.
    canvas.dc.SetWindowOrg(100, 200);
    canvas.dc.FillSolidRect(102, 203, 1, 1, Red);
    CRect box;
    EXPECT_EQ(canvas.dc.GetClipBox(&box), SIMPLEREGION);
    EXPECT_EQ(box, CRect(100, 200, 110, 210));
    canvas.dc.SetWindowOrg(0, 0);
    EXPECT_EQ(canvas.dc.GetPixel(2, 3), Red);

    // The viewport origin is added instead of subtracted: logical (-3, -2) plus (5, 5) is pixel
    // (2, 3) again.
    canvas.dc.SetViewportOrg(5, 5);
    EXPECT_EQ(canvas.dc.GetPixel(-3, -2), Red);
}

TEST(Coordinates, ClipLimitsDrawingAndSaveDCRestoresIt) {
    Canvas canvas(10, 10, Blue);
    const int saved = canvas.dc.SaveDC();
    canvas.dc.SetTextColor(Green);
    EXPECT_EQ(canvas.dc.IntersectClipRect(2, 2, 4, 4), SIMPLEREGION);
    canvas.dc.FillSolidRect(0, 0, 10, 10, Red);
    EXPECT_EQ(canvas.dc.GetPixel(2, 2), Red);
    // Reading is clipped as well as drawing, so a pixel just past the clip has no colour to
    // report.
    EXPECT_EQ(canvas.dc.GetPixel(4, 4), CLR_INVALID);
    CRect box;
    canvas.dc.GetClipBox(&box);
    EXPECT_EQ(box, CRect(2, 2, 4, 4));

    // Restoring brings back both the text colour and the full clip, so (4, 4) can be read again
    // and shows that the red fill never reached it.
    ASSERT_TRUE(canvas.dc.RestoreDC(saved));
    EXPECT_EQ(canvas.dc.GetTextColor(), RGB(0, 0, 0));
    EXPECT_EQ(canvas.dc.GetPixel(4, 4), Blue);
    // The first restore used up the saved state, so the same number is no longer valid.
    EXPECT_FALSE(canvas.dc.RestoreDC(saved));
}

TEST(Coordinates, ClipRegionShapesAFill) {
    Canvas canvas(20, 20, Blue);
    CRgn round;
    round.CreateEllipticRgn(0, 0, 20, 20);
    EXPECT_EQ(canvas.dc.SelectClipRgn(&round), COMPLEXREGION);
    canvas.dc.FillSolidRect(0, 0, 20, 20, Red);
    // The clip is removed before reading, since a pixel outside it would read as CLR_INVALID
    // instead of the blue that is checked.
    canvas.dc.SelectClipRgn(nullptr);
    EXPECT_EQ(canvas.dc.GetPixel(10, 10), Red);
    EXPECT_EQ(canvas.dc.GetPixel(0, 0), Blue);
}

TEST(WindowDC, DrawsIntoAnAttachedImage) {
    QImage backing(6, 6, QImage::Format_RGB32);
    backing.fill(Qt::black);
    CDC dc;
    // The context draws straight into this image, so the checks read the image itself. The image
    // is declared first and therefore outlives the context.
    dc.AttachImage(&backing);
    ASSERT_NE(dc.GetSafeHdc(), nullptr);
    EXPECT_EQ(CDC::FromHandle(dc.GetSafeHdc()), &dc);
    dc.FillSolidRect(1, 1, 2, 2, Red);
    EXPECT_EQ(backing.pixel(1, 1), qRgb(255, 0, 0));

    Canvas source(2, 2, Green);
    dc.BitBlt(4, 4, 2, 2, &source.dc, 0, 0, SRCCOPY);
    EXPECT_EQ(backing.pixel(5, 5), qRgb(0, 255, 0));
    // No bitmaps in a window's context.
    CBitmap other;
    other.CreateCompatibleBitmap(&dc, 2, 2);
    // The null result is a refusal: the attached image stays the only surface of this context.
    EXPECT_EQ(dc.SelectObject(&other), nullptr);
}

TEST(WindowDC, ScreenContextMeasuresButHasNoSurface) {
    CDC unused;
    EXPECT_EQ(unused.GetSafeHdc(), nullptr);
    CDC screen;
    screen.AttachScreen();
    ASSERT_NE(screen.GetSafeHdc(), nullptr);
    SIZE size{};
    EXPECT_TRUE(GetTextExtentPoint32(screen.GetSafeHdc(), u"中", 1, &size));
    EXPECT_GT(size.cx, 0);
    // The handle is enough for measuring text, but with no surface behind it drawing fails and
    // pixel reads give CLR_INVALID.
    EXPECT_EQ(screen.Surface(), nullptr);
    EXPECT_FALSE(screen.Rectangle(0, 0, 4, 4));
    EXPECT_EQ(screen.GetPixel(0, 0), CLR_INVALID);
}
