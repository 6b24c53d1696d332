// The fish hit box: the kinds' sizes and a point test that answers as the winding-fill polygon region
// of the box's four corners does.
#include "FishHitBox.h"
#include "CDaraSprite.h"
#include "classlib/CRgn.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>

namespace Dara {
namespace {

// A fish has no heading field of its own here; the direction follows from the step between its
// previous and present point. The previous point is set 10 units behind, so heading 0 gives prevX
// = x - 10 and prevY = y.
CDaraSprite DaraAt(int kind, double x, double y, double heading) {
    CDaraSprite dara;
    dara.kind = static_cast<BYTE>(kind);
    dara.x = x;
    dara.y = y;
    dara.prevX = x - 10 * std::cos(heading);
    dara.prevY = y - 10 * std::sin(heading);
    return dara;
}

TEST(FishHitBoxTest, EveryKindAtManyHeadingsAgreesWithTheWindingRegionOfItsCorners) {
    int inside = 0;
    for (int kind = 0; kind < 14; ++kind) {
        int halfWidth = 0;
        int halfLength = 0;
        ASSERT_TRUE(FishHitBox::SizeOfKind(kind, halfWidth, halfLength));
        for (int heading = 0; heading < 16; ++heading) {
            // The fractions vary with each heading so that corners are rounded in different ways.
            // The headings step by about an eighth of pi from -3.05 to 2.84, nearly a full turn.
            const double x = 400.37 + heading * 1.9 + kind;
            const double y = 300.81 - heading * 0.7;
            const CDaraSprite dara = DaraAt(kind, x, y, heading * 0.3927 - 3.05);
            FishHitBox box;
            ASSERT_TRUE(FishHitBox::OfDara(dara, box));
            HRGN region = CreatePolygonRgn(box.corners, 4, WINDING);
            ASSERT_NE(region, nullptr);
            RECT bounds;
            GetRgnBox(region, &bounds);
            // The scan goes two pixels beyond the region on each side, so points wrongly taken as
            // inside are found too.
            for (int py = bounds.top - 2; py <= bounds.bottom + 2; ++py) {
                for (int px = bounds.left - 2; px <= bounds.right + 2; ++px) {
                    const bool expected = PtInRegion(region, px, py) != 0;
                    const RECT inner = FishHitBox::BoundsOf(box.corners);
                    // The bounds are half open, with right and bottom excluded, and must contain
                    // each region point. The first mismatch ends the test, and each way out
                    // deletes the region.
                    if (expected &&
                        (px < inner.left || px >= inner.right || py < inner.top || py >= inner.bottom)) {
                        ADD_FAILURE() << "outside its bounds: kind " << kind << " at " << px << ", " << py;
                        DeleteObject(region);
                        return;
                    }
                    inside += expected ? 1 : 0;
                    if (box.Contains(px, py) != expected) {
                        ADD_FAILURE()
                            << "kind " << kind << " heading " << heading << " at " << px << ", " << py;
                        DeleteObject(region);
                        return;
                    }
                }
            }
            DeleteObject(region);
        }
    }
    // The count guards against a test that passes because the regions were empty. Kind 11 alone
    // covers about 80 * 320 = 25600 points per heading, so the floor is easily met.
    EXPECT_GT(inside, 60000);
}

TEST(FishHitBoxTest, CornersAndEdgesFollowTheRegionRule) {
    // An upright 10 x 6 rectangle and a diamond: left and top edges in, right and bottom edges out.
    const FishHitBox rectangle{{{10, 20}, {20, 20}, {20, 26}, {10, 26}}};
    const FishHitBox diamond{{{50, 40}, {60, 50}, {50, 60}, {40, 50}}};
    struct Case {
        // The box is held by reference, so both shapes must outlive the table of cases.
        const FishHitBox& box;
        int x, y;
        bool inside;
    };
    // In row 45 the diamond's left edge is at x = 45, so 45 is in and 44 out. In row 44 the right
    // edge is at 54, which leaves 55 out. The top corner is out because its row has no width.
    const Case cases[] = {
        {rectangle, 10, 20, true},  {rectangle, 19, 25, true}, {rectangle, 20, 22, false},
        {rectangle, 15, 26, false}, {rectangle, 9, 22, false}, {rectangle, 15, 19, false},
        {diamond, 50, 40, false},   {diamond, 50, 41, true},   {diamond, 40, 50, true},
        {diamond, 59, 50, true},    {diamond, 60, 50, false},  {diamond, 50, 60, false},
        {diamond, 44, 45, false},   {diamond, 45, 45, true},   {diamond, 55, 44, false},
    };
    for (const Case& c : cases) {
        HRGN region = CreatePolygonRgn(c.box.corners, 4, WINDING);
        EXPECT_EQ(PtInRegion(region, c.x, c.y) != 0, c.inside) << c.x << ", " << c.y;
        EXPECT_EQ(c.box.Contains(c.x, c.y), c.inside) << c.x << ", " << c.y;
        DeleteObject(region);
    }
}

TEST(FishHitBoxTest, CornersAtTheEndsOfTheIntRangeDoNotOverflow) {
    // The sides are 2^32 - 1 long, which no int holds, so differences and products need a wider
    // type. The edge rule still applies at the limit: INT_MAX - 1 is in, INT_MAX is out.
    const FishHitBox huge{{{INT_MIN, INT_MIN}, {INT_MAX, INT_MIN}, {INT_MAX, INT_MAX}, {INT_MIN, INT_MAX}}};
    EXPECT_TRUE(huge.Contains(0, 0));
    EXPECT_TRUE(huge.Contains(INT_MAX - 1, INT_MAX - 1));
    EXPECT_FALSE(huge.Contains(INT_MAX, 0));
    // A box without height contains nothing, not even a point on its line, since top and bottom
    // edge coincide.
    const FishHitBox flat{{{0, 5}, {100, 5}, {100, 5}, {0, 5}}};
    EXPECT_FALSE(flat.Contains(50, 5));
}

TEST(FishHitBoxTest, TheTableHasFourteenKindsAndNoMore) {
    struct Case {
        int kind, halfWidth, halfLength;
    };
    for (const Case& c : {Case{0, 15, 25}, Case{4, 20, 40}, Case{10, 35, 110}, Case{11, 40, 160},
                          Case{12, 33, 70}, Case{13, 35, 35}}) {
        int w = 0;
        int l = 0;
        ASSERT_TRUE(FishHitBox::SizeOfKind(c.kind, w, l));
        EXPECT_EQ(w, c.halfWidth);
        EXPECT_EQ(l, c.halfLength);
    }
    int w = 0;
    int l = 0;
    // A refused kind is reported by the return value, on both sides of the range 0 to 13, and
    // building a box for kind 200 fails in the same way.
    EXPECT_FALSE(FishHitBox::SizeOfKind(14, w, l));
    EXPECT_FALSE(FishHitBox::SizeOfKind(-1, w, l));
    FishHitBox box;
    EXPECT_FALSE(FishHitBox::OfDara(DaraAt(200, 100, 100, 0), box));
}

TEST(FishHitBoxTest, TheBoxLiesAlongTheHeading) {
    // Kind 11 is 80 across and 320 long: heading along x, its length lies along x.
    FishHitBox box;
    ASSERT_TRUE(FishHitBox::OfDara(DaraAt(11, 500, 400, 0), box));
    EXPECT_TRUE(box.Contains(500 + 150, 400));
    EXPECT_FALSE(box.Contains(500, 400 + 50));
    // After a quarter turn the half sizes 160 and 40 change axes: 150 along x was inside and is
    // now out, while 150 along y is in.
    ASSERT_TRUE(FishHitBox::OfDara(DaraAt(11, 500, 400, 1.5707963), box));
    EXPECT_FALSE(box.Contains(500 + 150, 400));
    EXPECT_TRUE(box.Contains(500, 400 + 150));
}

} // namespace
} // namespace Dara
