/*
 * Checks rectangle arithmetic and the packing of colours and words, using plain values without a
 * window or context.
 */
#include "classlib/Geometry.h"

#include <gtest/gtest.h>

// Left and top belong to the rect, right and bottom do not: with a right edge of 30, column 29 is
// the last inside.
TEST(Rect, EdgesOfHitTesting) {
    const CRect r(10, 20, 30, 40);
    EXPECT_TRUE(r.PtInRect(CPoint(10, 20)));
    EXPECT_TRUE(r.PtInRect(CPoint(29, 39)));
    EXPECT_FALSE(r.PtInRect(CPoint(30, 25)));
    EXPECT_FALSE(r.PtInRect(CPoint(15, 40)));
    EXPECT_EQ(r.Width(), 20);
    EXPECT_EQ(r.Height(), 20);
    EXPECT_EQ(r.CenterPoint(), CPoint(20, 30));
}

TEST(Rect, IntersectionAndUnion) {
    CRect r;
    EXPECT_TRUE(r.IntersectRect(CRect(0, 0, 10, 10), CRect(5, 5, 20, 20)));
    EXPECT_EQ(r, CRect(5, 5, 10, 10));
    // Rects that only share an edge do not intersect, and the result is set to null.
    EXPECT_FALSE(r.IntersectRect(CRect(0, 0, 10, 10), CRect(10, 0, 20, 10)));
    EXPECT_TRUE(r.IsRectNull());

    EXPECT_TRUE(r.UnionRect(CRect(0, 0, 10, 10), CRect(5, 5, 20, 20)));
    EXPECT_EQ(r, CRect(0, 0, 20, 20));
    // An empty rect adds nothing, so the origin is not drawn into the union.
    EXPECT_TRUE(r.UnionRect(CRect(), CRect(3, 3, 4, 4)));
    EXPECT_EQ(r, CRect(3, 3, 4, 4));
}

TEST(Rect, MovingAndResizing) {
    CRect r(0, 0, 10, 5);
    r.OffsetRect(3, 4);
    EXPECT_EQ(r, CRect(3, 4, 13, 9));
    // Each side moves outwards, so the width grows by 2 and the height by 4.
    r.InflateRect(1, 2);
    EXPECT_EQ(r, CRect(2, 2, 14, 11));
    r.DeflateRect(1, 2);
    r.MoveToXY(0, 0);
    EXPECT_EQ(r, CRect(0, 0, 10, 5));
    CRect flipped(10, 10, 0, 0);
    flipped.NormalizeRect();
    EXPECT_EQ(flipped, CRect(0, 0, 10, 10));
}

TEST(Colour, ChannelsOfAColourReference) {
    constexpr COLORREF c = RGB(0x12, 0x34, 0x56);
    // Red is in the lowest byte.
    static_assert(c == 0x563412);
    EXPECT_EQ(GetRValue(c), 0x12);
    EXPECT_EQ(GetGValue(c), 0x34);
    EXPECT_EQ(GetBValue(c), 0x56);
    EXPECT_EQ(LOWORD(MAKELONG(0xBEEF, 0xCAFE)), 0xBEEF);
    EXPECT_EQ(HIWORD(static_cast<DWORD>(MAKELONG(0xBEEF, 0xCAFE))), 0xCAFE);
}
