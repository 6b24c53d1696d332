// The bet chooser, the chip stacks, the peek at the own first card and the score window's drag.
#include "QuessaTable.h"

#include "classlib/PlatformInput.h"

#include <QImage>

namespace Quessa::testing {
namespace {

using Controls = QuessaTable;

// Where digit k's column of the chooser is, on the screen.
CPoint DigitPoint(const CAddScoreControl& chooser, WORD digit) {
    // GetWindowRect gives screen coordinates while the column's are relative to the chooser's own
    // corner, so the two add up to a screen point. A caller that clicks through the harness has to
    // convert it to the view's client area first.
    CRect window;
    chooser.GetWindowRect(&window);
    const CPoint column = chooser.DigitColumn(digit).CenterPoint();
    return {window.left + column.x, window.top + column.y};
}

class Chooser : public Controls {
protected:
    CAddScoreControl& Control() { return View().m_addScoreControl; }
    void ClickDigit(WORD digit, bool right = false) {
        CPoint point = DigitPoint(Control(), digit);
        View().ScreenToClient(&point);
        if (right) {
            harness.RightClick(point.x, point.y);
        } else {
            harness.Click(point.x, point.y);
        }
    }
};

TEST_F(Chooser, AMaximumOfOneCannotBeChanged) {
    // The arguments are maximum, minimum and current. With both bounds at 1, a left click (up) and
    // a right click (down) have nowhere to go, and a click that changes nothing must stay silent.
    Control().SetScoreRange(1, 1, 1);
    EXPECT_EQ(Control().GetDigitCount(), 1);
    ClickDigit(0);
    ClickDigit(0, true);
    EXPECT_EQ(Control().GetCurrent(), 1);
    EXPECT_EQ(SoundCount("CHOOSE_SCORE"), 0);
}

TEST_F(Chooser, ClicksStayInsideTheRange) {
    const struct {
        INT64 maximum;
        INT64 current;
        WORD digit;
        bool right;
        INT64 expected;
    } cases[] = {
        {100, 95, 1, false, 100}, // the tens of 95 give 100, not 105
        {100, 95, 0, false, 96},  {100, 5, 1, true, 1},  {100, 50, 2, false, 100},
        {999, 500, 2, true, 400}, {20, 3, 1, false, 13},
    };
    // A left click adds the digit's place value, a right click subtracts it, and the result is
    // clamped: 5 - 10 gives 1, 50 + 100 gives 100, while 500 - 100 = 400 and 3 + 10 = 13 stay as
    // they are. The range is set anew for each case, so none depends on the one before.
    for (const auto& test : cases) {
        Control().SetScoreRange(test.maximum, 1, test.current);
        ClickDigit(test.digit, test.right);
        EXPECT_EQ(Control().GetCurrent(), test.expected)
            << test.maximum << " " << test.current << " " << test.digit;
    }
}

TEST_F(Chooser, TheRangeFitsTheWindowToTheDigitsAtItsAnchor) {
    Control().SetScoreRange(12345, 1, 99999);
    EXPECT_EQ(Control().GetCurrent(), 12345) << "clamped";
    EXPECT_EQ(Control().GetDigitCount(), 5);
    const CRect rect = ViewRect(Control());
    EXPECT_EQ(rect.Size(), Control().ControlSize());
    // The bottom right corner is the anchor, here (662, 560). The buttons below are measured from
    // the right edge, on the side of the units.
    EXPECT_EQ(rect.BottomRight(), CPoint(1024 / 2 + 150, 720 / 2 + 200));
    EXPECT_EQ(ViewRect(Control().m_btMaxScore).TopLeft(), CPoint(rect.right - 71, rect.top + 4));
    EXPECT_EQ(ViewRect(Control().m_btMinScore).TopLeft(), CPoint(rect.right - 71, rect.top + 26));
    EXPECT_EQ(ViewRect(Control().m_btOkScore).TopLeft(), CPoint(rect.right - 43, rect.top + 10));
    // Digits count from the right: 0 is the units, 4 the ten thousands at the left end. The last
    // two points lie above and to the left of the columns.
    EXPECT_EQ(Control().HitTestDigit(CPoint(rect.Width() - 81, 25)), 0);
    EXPECT_EQ(Control().HitTestDigit(CPoint(11, 25)), 4);
    EXPECT_EQ(Control().HitTestDigit(CPoint(11, 4)), NO_DIGIT);
    EXPECT_EQ(Control().HitTestDigit(CPoint(5, 25)), NO_DIGIT);
}

TEST_F(Chooser, TheHoveredDigitFollowsThePointer) {
    Control().SetScoreRange(100, 1, 1);
    CPoint point = DigitPoint(Control(), 2);
    View().ScreenToClient(&point);
    harness.MouseMove(point.x, point.y);
    EXPECT_EQ(Control().GetHoverDigit(), 2);
    // A maximum of 100 has three digits, so digit 2 was the leftmost. This point is outside the
    // chooser, and the hover must not stick to the digit last touched.
    harness.MouseMove(10, 10);
    EXPECT_EQ(Control().GetHoverDigit(), NO_DIGIT);
}

TEST(JettonControl, StacksTheLargestChipsFirstUpToSix) {
    // The expected lists hold chip indexes, not amounts: 0 is a chip of 1, 1 of 5, 2 of 10 and 3
    // of 50. A stake of zero or less gives no chips.
    const std::pair<INT64, std::vector<int>> cases[] = {
        {7, {1, 0, 0}},           // 5, 1, 1
        {6000000, {13, 12}},      // 5000000, 1000000
        {99, {3, 2, 2, 2, 2, 1}}, // 50, 10, 10, 10, 10, 5 and 4 left undrawn
        {0, {}},
        {-50, {}},
        {1, {0}},
    };
    for (const auto& [stake, chips] : cases) {
        EXPECT_EQ(CJettonControl::ChipsOf(stake), chips) << stake;
    }
}

// --- the peek ---

int BluePixels(const QImage& image, const CRect& rect) {
    int blue = 0;
    for (int y = rect.top; y < rect.bottom; ++y) {
        for (int x = rect.left; x < rect.right; ++x) {
            const QRgb pixel = image.pixel(x, y);
            // White and grey have equal channels, so the margin of 60 over red keeps the face's
            // light ground out of the count.
            blue += qBlue(pixel) > qRed(pixel) + 60 ? 1 : 0;
        }
    }
    return blue;
}

TEST_F(Controls, TheOwnFirstCardShowsOnlyWhileTheButtonIsHeld) {
    ASSERT_TRUE(harness.DeliverStatus(GS_FREE, std::span<const BYTE>()));
    DealHands({{{Heart(5), Club(9)}, {Diamond(8), Club(8)}, {Spade(K), Heart(Q)}, {Club(2), Spade(A)}}});
    CCardControl& own = View().Hand(OWN_SEAT, 0);
    ASSERT_TRUE(own.AllowsPeek());
    // The strip stays within one card spacing, inset at the edges, to sample the first card where
    // the second does not cover it.
    const CRect strip(2, 8, own.GetCardSpacing() - 2, CCardControl::CellHeight() - 8);
    const int stripArea = strip.Width() * strip.Height();
    harness.RenderView();
    EXPECT_GT(BluePixels(*own.BackingImage(), strip), stripArea / 2) << "a back before the press";
    PlatformInput::MouseDown(own, CPoint(5, 40));
    EXPECT_TRUE(own.IsPeeking());
    EXPECT_EQ(CWnd::GetCapture(), &own);
    // No render comes between the press and this check, so the press itself has to redraw the
    // card's backing image.
    EXPECT_LT(BluePixels(*own.BackingImage(), strip), stripArea / 10) << "the face while held";
    harness.RenderView();
    EXPECT_LT(BluePixels(*own.BackingImage(), strip), stripArea / 10) << "a table paint keeps it";
    PlatformInput::MouseUp(own, CPoint(5, 40));
    EXPECT_FALSE(own.IsPeeking());
    EXPECT_EQ(CWnd::GetCapture(), nullptr);
    EXPECT_GT(BluePixels(*own.BackingImage(), strip), stripArea / 2) << "a back after the release";
    // Another seat's hand is no peek.
    CCardControl& other = View().Hand(SeatOfChair(0), 0);
    PlatformInput::MouseDown(other, CPoint(5, 40));
    EXPECT_FALSE(other.IsPeeking());
    PlatformInput::MouseUp(other, CPoint(5, 40));
}

// --- the score window ---

TEST_F(Controls, TheScoreWindowIsDraggedByAPressAnywhere) {
    DealHands({{{Heart(5), Club(9)}, {Diamond(8), Club(8)}, {Spade(K), Heart(Q)}, {Club(2), Spade(A)}}});
    ASSERT_TRUE(harness.DeliverGame(SUB_S_GAME_END, EndRecord({10, -10, 0, 0}, {})));
    const CRect before = ViewRect(View().m_scoreWindow);
    // Centred across the 1024 pixel view and moved 5 to the right; the top is at 360 - 155 = 205.
    EXPECT_EQ(before.left, (1024 - before.Width()) / 2 + 5);
    EXPECT_EQ(before.top, 720 / 2 - 155);
    // The grip is 200 across and 150 down inside the window, so the drag does not depend on a
    // title bar. The window must move by exactly the pointer's way, -100 and +40.
    const CPoint from(before.left + 200, before.top + 150);
    harness.Drag(from, CPoint(from.x - 100, from.y + 40));
    const CRect after = ViewRect(View().m_scoreWindow);
    EXPECT_EQ(after.TopLeft(), CPoint(before.left - 100, before.top + 40));
    EXPECT_EQ(after.Size(), before.Size());
}

} // namespace
} // namespace Quessa::testing
