// The chip stacks and the tile windows, by their numbers and their pixels.
#include "KelsaryTable.h"

#include "classlib/CBitmap.h"

#include <limits>

namespace Kelsary::testing {
namespace {

// A white canvas to draw a stack on.
class Canvas {
public:
    Canvas(int width, int height) {
        dc.CreateCompatibleDC(nullptr);
        bitmap.CreateCompatibleBitmap(&dc, width, height);
        old = dc.SelectObject(&bitmap);
        // One known colour over the whole bitmap, so a pixel that differs must have been drawn by
        // the stack.
        dc.FillSolidRect(0, 0, width, height, RGB(0, 128, 0));
    }
    // The members are destroyed in reverse order, bitmap before dc, so the bitmap has to be
    // deselected first.
    ~Canvas() { dc.SelectObject(old); }
    bool Green(int x, int y) const { return dc.GetPixel(x, y) == RGB(0, 128, 0); }
    CDC dc;
    CBitmap bitmap;
    CBitmap* old = nullptr;
};

class ChipStack : public KelsaryTable {
protected:
    void SetUp() override { SeatFour(); }
};

TEST_F(ChipStack, SixHundredIsOneFiveHundredAndOneHundredInOneColumn) {
    CJettonControl stack;
    stack.SetAmount(600);
    // Kinds are indexed from the highest denomination down: 6 is the 500 chip and 7 the 100 chip.
    EXPECT_EQ(stack.GetChipCount(6), 1) << "500";
    EXPECT_EQ(stack.GetChipCount(7), 1) << "100";
    EXPECT_EQ(stack.GetChipCount(0) + stack.GetChipCount(5), 0);
    EXPECT_EQ(stack.GetColumnCount(), 1);
    const int w = CJettonControl::ChipWidth();
    const int h = CJettonControl::ChipHeight();
    ASSERT_GT(w, 0);
    // Relative to the point passed to Draw: the middle of the chip, 3 px below its lower edge.
    EXPECT_EQ(stack.GetTextOffset(), CPoint(w / 2, h + 3));

    Canvas canvas(200, 120);
    stack.Draw(&canvas.dc, 50, 50, true);
    EXPECT_FALSE(canvas.Green(50 + w / 2, 50 + h / 2)) << "the first chip";
    // Row 48 lies above the first chip, whose top is at 50, so only a second chip raised by 3 px
    // can colour it.
    EXPECT_FALSE(canvas.Green(50 + w / 2, 50 - 3 + 1)) << "the second, 3 px higher";
    // A third chip would begin at row 44, the row probed here.
    EXPECT_TRUE(canvas.Green(50 + w / 2, 50 - 6)) << "no third chip";
    EXPECT_TRUE(canvas.Green(50 + w + 5, 50 + h / 2)) << "no second column";
}

TEST_F(ChipStack, FortyFiveMillionShowsEightTopChipsAndItsGroupedAmount) {
    CJettonControl stack;
    stack.SetAmount(45000000);
    // The amount is worth nine of the top chip, but a kind is drawn at most eight times. The
    // written amount still gives the full value.
    EXPECT_EQ(stack.GetChipCount(0), 8);
    EXPECT_EQ(stack.GetColumnCount(), 1);
    EXPECT_EQ(GroupedDigits(45000000), CString(u"45,000,000"));
    const int w = CJettonControl::ChipWidth();
    const int h = CJettonControl::ChipHeight();
    Canvas canvas(200, 160);
    stack.Draw(&canvas.dc, 80, 80, true);
    // The eighth chip starts at row 80 - 21 = 59 and the seventh at 62, so row 60 belongs to the
    // eighth alone.
    EXPECT_FALSE(canvas.Green(80 + w / 2, 80 - 3 * 7 + 1)) << "the eighth chip";
    EXPECT_TRUE(canvas.Green(80 + w / 2, 80 - 3 * 8 - 1)) << "no ninth";
    int white = 0;
    // Scans the band where the text goes and counts white pixels; a loose minimum avoids depending
    // on the exact shapes of the digits.
    for (int y = 80 + h + 3; y < 80 + h + 20; ++y) {
        for (int x = 30; x < 150; ++x) {
            white += canvas.dc.GetPixel(x, y) == RGB(255, 255, 255) ? 1 : 0;
        }
    }
    EXPECT_GT(white, 20) << "the amount written below";
    Canvas silent(200, 160);
    stack.Draw(&silent.dc, 80, 80, false);
    EXPECT_TRUE(silent.Green(80 + w / 2, 80 + h + 10));
}

TEST_F(ChipStack, TheColumnsFollowTheChipsDrawn) {
    const int w = CJettonControl::ChipWidth();
    const int h = CJettonControl::ChipHeight();
    // One column stands at the drawing point. Two move the first column left by half a chip and 2
    // px. Three or four also raise it by about half a chip and lower the text from h + 3 to h +
    // 18.
    const struct {
        INT64 amount;
        int columns;
        CPoint first;
        CPoint text;
    } cases[] = {
        {5555500, 1, {0, 0}, {w / 2, h + 3}},
        {44000000, 2, {-2 - w / 2, 0}, {w / 2 + 2, h + 3}},
        {44400000, 3, {-1 - w / 2, -(h / 2)}, {w / 2, h + 18}},
        {44480000, 4, {-1 - w / 2, -1 - h / 2}, {w / 2 + 2, h + 18}},
        // Nine of a kind draw as eight: a ninth must not open a column of its own.
        {45000000 + 900, 2, {-2 - w / 2, 0}, {w / 2 + 2, h + 3}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.amount);
        CJettonControl stack;
        stack.SetAmount(c.amount);
        EXPECT_EQ(stack.GetColumnCount(), c.columns);
        EXPECT_EQ(stack.GetColumnOffset(0), c.first);
        EXPECT_EQ(stack.GetTextOffset(), c.text);
    }
}

TEST(GroupedDigits, SeparatesThousandsAndKeepsTheSign) {
    // The values cover both sides of the first separator, a sign that must not be followed by a
    // comma, and the smallest INT64, whose magnitude has no positive INT64 to be negated into.
    const std::pair<INT64, const char16_t*> cases[] = {
        {0, u"0"},          {999, u"999"},
        {1000, u"1,000"},   {1234567, u"1,234,567"},
        {-1234, u"-1,234"}, {std::numeric_limits<INT64>::min(), u"-9,223,372,036,854,775,808"},
    };
    for (const auto& [amount, text] : cases) {
        EXPECT_EQ(GroupedDigits(amount), CString(text));
    }
}

// --- tile windows ---

class TileWindow : public KelsaryTable {
protected:
    void SetUp() override { SeatFour(); }
    // Converts the window's place to the view's client coordinates, the ones used below for
    // expected places, pixels and mouse moves.
    CRect Place(CCardControl& window) {
        CRect rect;
        window.GetWindowRect(&rect);
        View().ScreenToClient(&rect);
        return rect;
    }
};

TEST_F(TileWindow, LaysOutByTileCountAndAnchor) {
    CCardControl& top = View().m_tileWindows[0];
    CCardControl& left = View().m_tileWindows[1];
    CCardControl& bottom = View().m_tileWindows[2];
    const BYTE tiles[2] = {0x05, 0x1A};
    const int cell = CCardControl::CellWidth();
    const int height = CCardControl::CellHeight();
    ASSERT_GT(cell, CCardControl::SPACING);
    EXPECT_EQ(top.SetCards(tiles, 2), 2);
    // The first window is centred on x = 532, 20 px right of the middle of a 1024 px view. The
    // second tile adds 18 px to the width, and half of that total is taken off to find the left
    // edge.
    EXPECT_EQ(Place(top), CRect(CPoint(512 + 20 - (cell + 18) / 2, 15), CSize(cell + 18, height)));
    left.SetCards(tiles, 1);
    // This window keeps its left edge at 15 and is centred vertically on 345, which is 15 px above
    // the middle of 720.
    EXPECT_EQ(Place(left), CRect(CPoint(15, 360 - 15 - height / 2), CSize(cell, height)));
    bottom.SetCards(tiles, 2);
    EXPECT_EQ(Place(bottom).bottom, 720 - 15);
    EXPECT_THROW(top.SetCards(tiles, -1), CInvalidArgException);
    BYTE out[4]{};
    // The count passed limits the copy, so one tile comes back out of two. Reading 0x05 also shows
    // that the rejected call above left the earlier tiles in place.
    EXPECT_EQ(top.GetCards(out, 1), 1);
    EXPECT_EQ(out[0], 0x05);
}

TEST_F(TileWindow, ShowsTheFirstFaceOnlyWhenAskedAndSkipsEmptyPlaces) {
    CCardControl& top = View().m_tileWindows[0];
    const BYTE tiles[2] = {0x05, 0x1A};
    top.SetCards(tiles, 2);
    const CRect place = Place(top);
    // The second tile starts 18 px in, so 9 px is the middle of the strip where the first tile
    // shows.
    const int probeX = place.left + 9;
    const int probeY = place.top + place.Height() / 2;
    const COLORREF back = harness.RenderView().Pixel(probeX, probeY);
    top.SetShowFace(true);
    const COLORREF face = harness.RenderView().Pixel(probeX, probeY);
    EXPECT_NE(back, face);
    const COLORREF second = harness.RenderView().Pixel(place.left + 18 + 9, probeY);
    top.SetShowFace(false);
    EXPECT_EQ(harness.RenderView().Pixel(place.left + 18 + 9, probeY), second)
        << "a later tile is always face up";
    // The face is switched off again by now, so a place that wasn't skipped would show the back
    // colour at the probe.
    const BYTE withEmpty[2] = {EMPTY_PLACE, 0x1A};
    top.SetCards(withEmpty, 2);
    EXPECT_NE(harness.RenderView().Pixel(probeX, probeY), back) << "255 draws nothing";
}

TEST_F(TileWindow, ALoneTilePeeksAnywhereOverItAndEndPeekTurnsItBack) {
    CCardControl& own = View().m_tileWindows[OWN_SEAT];
    const BYTE tile = 0x28;
    own.SetCards(&tile, 1);
    own.SetPeekEnabled(true);
    const CRect place = Place(own);
    // Near the right edge, beyond the strip that would limit the peek if a second tile lay on top.
    const CPoint probe(place.left + CCardControl::CellWidth() - 6, place.top + 25);
    const COLORREF back = harness.RenderView().Pixel(probe.x, probe.y);
    harness.MouseMove(probe.x, probe.y);
    EXPECT_TRUE(own.IsPeeking()) << "past the spacing, over a lone tile";
    // While the window holds the capture it also receives mouse moves made outside it, and so can
    // notice when the pointer leaves.
    EXPECT_EQ(CWnd::GetCapture(), &own);
    EXPECT_NE(harness.RenderView().Pixel(probe.x, probe.y), back);
    own.EndPeek();
    EXPECT_FALSE(own.IsPeeking());
    EXPECT_EQ(harness.RenderView().Pixel(probe.x, probe.y), back);
    own.SetShowFace(true);
    harness.MouseMove(probe.x - 2, probe.y);
    EXPECT_FALSE(own.IsPeeking()) << "nothing to peek at face up";
}

TEST_F(TileWindow, TheViewEndsTheOwnPeekOverTwoTiles) {
    CCardControl& own = View().m_tileWindows[OWN_SEAT];
    const BYTE tiles[2] = {0x28, 0x02};
    own.SetCards(tiles, 2);
    own.SetPeekEnabled(true);
    const CRect place = Place(own);
    harness.MouseMove(place.left + 5, place.top + 20);
    ASSERT_TRUE(own.IsPeeking());
    // 30 px in is over the second tile, past the 18 px of the first that stay uncovered, so the
    // peek must end although the pointer is still inside the window.
    harness.MouseMove(place.left + 30, place.top + 20);
    EXPECT_FALSE(own.IsPeeking()) << "off the uncovered strip";
    harness.MouseMove(place.left + 5, place.top + 20);
    ASSERT_TRUE(own.IsPeeking());
    // Without the capture the next move goes to the view instead of the tile window, so this
    // exercises the view's own way of ending the peek.
    ReleaseCapture();
    harness.MouseMove(300, 300);
    EXPECT_FALSE(own.IsPeeking()) << "the view's mouse move ends it";
}

} // namespace
} // namespace Kelsary::testing
