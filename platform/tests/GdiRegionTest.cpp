/*
 * Checks regions built from rectangles, ellipses, polygons and the key colour of an image, through
 * both the CRgn class and the plain handle functions. Tests create a region, combine or move it,
 * then ask whether chosen points are inside and compare the bounding box. The returned kind
 * matters as well: it tells an empty region, a single rectangle and a more complex shape apart,
 * and ERROR marks a call that was refused.
 */
#include "classlib/CRgn.h"

#include <QImage>
#include <QRegion>
#include <gtest/gtest.h>

#include <string>

TEST(Regions, RectangleExcludesItsRightAndBottomEdges) {
    CRgn region;
    ASSERT_TRUE(region.CreateRectRgn(10, 20, 30, 40));
    EXPECT_TRUE(region.PtInRegion(10, 20));
    EXPECT_TRUE(region.PtInRegion(29, 39));
    EXPECT_FALSE(region.PtInRegion(30, 25));
    EXPECT_FALSE(region.PtInRegion(15, 40));
    CRect box;
    EXPECT_EQ(region.GetRgnBox(&box), SIMPLEREGION);
    EXPECT_EQ(box, CRect(10, 20, 30, 40));
}

// One combine mode with the kind it must return and the expected answer for one point in each part
// of the two overlapping squares.
struct CombineCase {
    const char* name;
    int mode;
    int kind;
    bool inFirstOnly, inBoth, inSecondOnly;
};

class CombineRegions : public ::testing::TestWithParam<CombineCase> {};

// First (0,0)-(20,20), second (10,10)-(30,30).
TEST_P(CombineRegions, PointsFollowTheMode) {
    const CombineCase& c = GetParam();
    CRgn first, second, result;
    first.CreateRectRgn(0, 0, 20, 20);
    second.CreateRectRgn(10, 10, 30, 30);
    // The target must already exist as a region before it can receive a result, so it is created
    // empty.
    result.CreateRectRgn(0, 0, 0, 0);
    // RGN_COPY uses only the first region, so a null second one must be accepted.
    EXPECT_EQ(result.CombineRgn(&first, c.mode == RGN_COPY ? nullptr : &second, c.mode), c.kind);
    EXPECT_EQ(result.PtInRegion(5, 5) != FALSE, c.inFirstOnly);
    EXPECT_EQ(result.PtInRegion(15, 15) != FALSE, c.inBoth);
    EXPECT_EQ(result.PtInRegion(25, 25) != FALSE, c.inSecondOnly);
    EXPECT_FALSE(result.PtInRegion(35, 35));
}

// The squares overlap in (10, 10) to (20, 20). And gives just that square and Copy gives the first
// one, so both are simple; Or, Xor and Diff leave outlines that no single rectangle can describe.
INSTANTIATE_TEST_SUITE_P(Cases, CombineRegions,
                         ::testing::Values(CombineCase{"Or", RGN_OR, COMPLEXREGION, true, true, true},
                                           CombineCase{"And", RGN_AND, SIMPLEREGION, false, true, false},
                                           CombineCase{"Xor", RGN_XOR, COMPLEXREGION, true, false, true},
                                           CombineCase{"Diff", RGN_DIFF, COMPLEXREGION, true, false, false},
                                           CombineCase{"Copy", RGN_COPY, SIMPLEREGION, true, true, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Regions, CombiningNeedsCreatedRegions) {
    CRgn first, second, uncreated;
    first.CreateRectRgn(0, 0, 10, 10);
    second.CreateRectRgn(20, 20, 30, 30);
    // Fails because the target was never created, although both sources are valid.
    EXPECT_EQ(uncreated.CombineRgn(&first, &second, RGN_OR), ERROR);
    CRgn result;
    result.CreateRectRgn(0, 0, 0, 0);
    EXPECT_EQ(result.CombineRgn(&first, &uncreated, RGN_OR), ERROR);
    EXPECT_EQ(result.CombineRgn(&first, &second, 99), ERROR);
    // A region minus itself is a valid empty result, reported as NULLREGION and not as ERROR.
    EXPECT_EQ(result.CombineRgn(&first, &first, RGN_DIFF), NULLREGION);
}

TEST(Regions, EllipseAndRoundRectLeaveTheirCornersOut) {
    CRgn ellipse, rounded;
    ellipse.CreateEllipticRgn(0, 0, 40, 20);
    EXPECT_TRUE(ellipse.PtInRegion(20, 10));
    EXPECT_TRUE(ellipse.PtInRegion(1, 10));
    // Measured from the centre (20, 10) with radii 20 and 10, the point is 0.9 and 0.8 of the way
    // out. Their squares add up to 1.45, above 1, so it lies outside.
    EXPECT_FALSE(ellipse.PtInRegion(2, 2));
    EXPECT_FALSE(ellipse.PtInRegion(40, 10));

    // The last two numbers are the full width and height of the corner ellipse, so each corner
    // curves over 5 pixels and the sides between them are straight.
    rounded.CreateRoundRectRgn(0, 0, 40, 60, 10, 10);
    EXPECT_FALSE(rounded.PtInRegion(0, 0));
    EXPECT_FALSE(rounded.PtInRegion(39, 59));
    EXPECT_TRUE(rounded.PtInRegion(0, 30));
    EXPECT_TRUE(rounded.PtInRegion(20, 0));
    EXPECT_TRUE(rounded.PtInRegion(39, 30));
    EXPECT_FALSE(rounded.PtInRegion(40, 30));
}

TEST(Regions, PolygonFillModesDifferInAStarsMiddle) {
    // A five-pointed star drawn in one stroke: its centre is wound twice.
    const POINT star[] = {{50, 0}, {79, 90}, {2, 35}, {98, 35}, {21, 90}};
    CRgn winding, alternate;
    ASSERT_TRUE(winding.CreatePolygonRgn(star, 5, WINDING));
    ASSERT_TRUE(alternate.CreatePolygonRgn(star, 5, ALTERNATE));
    // The centre is wound twice: not zero, so WINDING includes it, but even, so ALTERNATE leaves
    // it out. The tip at (50, 10) is wound once and belongs to the alternate region.
    EXPECT_TRUE(winding.PtInRegion(50, 50));
    EXPECT_FALSE(alternate.PtInRegion(50, 50));
    EXPECT_TRUE(alternate.PtInRegion(50, 10));
    EXPECT_FALSE(winding.PtInRegion(5, 80));

    CRgn bad;
    // Two points enclose no area, and a null array or an unknown fill mode is refused as well.
    EXPECT_FALSE(bad.CreatePolygonRgn(star, 2, WINDING));
    EXPECT_FALSE(bad.CreatePolygonRgn(nullptr, 5, WINDING));
    EXPECT_FALSE(bad.CreatePolygonRgn(star, 5, 7));
}

TEST(Regions, OffsetMovesTheRegion) {
    CRgn region;
    region.CreateRectRgn(0, 0, 10, 10);
    EXPECT_EQ(region.OffsetRgn(5, -5), SIMPLEREGION);
    CRect box;
    region.GetRgnBox(&box);
    EXPECT_EQ(box, CRect(5, -5, 15, 5));
    EXPECT_FALSE(region.PtInRegion(0, 0));
    // The moved box spans 5 to 14 across and -5 to 4 down, so this is its last pixel.
    EXPECT_TRUE(region.PtInRegion(14, 4));
}

TEST(Regions, HandleFormsCreateAndFreeRegions) {
    const POINT triangle[] = {{0, 0}, {20, 0}, {0, 20}};
    HRGN shape = CreatePolygonRgn(triangle, 3, WINDING);
    ASSERT_NE(shape, nullptr);
    EXPECT_TRUE(PtInRegion(shape, 2, 2));
    EXPECT_FALSE(PtInRegion(shape, 18, 18));
    HRGN box = CreateRectRgn(10, 10, 30, 30);
    // The target is also the first source, so the inputs must be read before the result replaces
    // them.
    EXPECT_EQ(CombineRgn(shape, shape, box, RGN_OR), COMPLEXREGION);
    EXPECT_TRUE(PtInRegion(shape, 25, 25));
    EXPECT_EQ(OffsetRgn(shape, 100, 0), COMPLEXREGION);
    RECT bounds{};
    EXPECT_EQ(GetRgnBox(shape, &bounds), COMPLEXREGION);
    // The triangle and the box together span (0, 0) to (30, 30), and the move adds 100 across.
    EXPECT_EQ(CRect(bounds), CRect(100, 0, 130, 30));
    EXPECT_TRUE(DeleteObject(shape));
    EXPECT_TRUE(DeleteObject(box));
    EXPECT_FALSE(PtInRegion(nullptr, 0, 0));

    // A member region freed by handle is emptied, not destroyed.
    CRgn member;
    member.CreateRectRgn(0, 0, 5, 5);
    EXPECT_TRUE(DeleteObject(member));
    EXPECT_EQ(member.GetSafeHandle(), nullptr);
    EXPECT_FALSE(member.PtInRegion(1, 1));
}

TEST(Regions, KeyedBitmapRegionFollowsTheKey) {
    // Magenta, with a plus sign of other colours (one pixel off the key in a single channel).
    QImage image(9, 7, QImage::Format_RGB32);
    image.fill(qRgb(255, 0, 255));
    for (int i = 0; i < 9; ++i) {
        // Only blue differs, and by just 1, so this row is kept only if the key is matched
        // exactly.
        image.setPixel(i, 3, qRgb(255, 0, 254));
    }
    for (int i = 0; i < 7; ++i) {
        image.setPixel(4, i, qRgb(0, 0, 0));
    }
    const QRegion region = CreateRegionFromKey(image, RGB(255, 0, 255));
    int inside = 0;
    for (int y = 0; y < 7; ++y) {
        for (int x = 0; x < 9; ++x) {
            const bool keyed = image.pixel(x, y) == qRgb(255, 0, 255);
            EXPECT_EQ(region.contains(QPoint(x, y)), !keyed) << x << "," << y;
            inside += keyed ? 0 : 1;
        }
    }
    // The row of 9 and the column of 7 share the pixel (4, 3), which is counted once, giving 15.
    EXPECT_EQ(inside, 9 + 7 - 1);
    EXPECT_EQ(region.boundingRect(), QRect(0, 0, 9, 7));

    CRgn windowShape;
    ASSERT_TRUE(windowShape.SetRegion(region));
    EXPECT_TRUE(windowShape.PtInRegion(4, 0));
    EXPECT_FALSE(windowShape.PtInRegion(0, 0));

    // Other pixel formats are read the same way.
    EXPECT_EQ(CreateRegionFromKey(image.convertToFormat(QImage::Format_RGB888), RGB(255, 0, 255)), region);
    // An image without pixels gives an empty region instead of failing.
    EXPECT_TRUE(CreateRegionFromKey(QImage(), RGB(255, 0, 255)).isEmpty());
}
