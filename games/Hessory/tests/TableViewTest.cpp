// The table view in pixels: a few regions that show each behaviour.
#include "HessoryTable.h"

#include "classlib/Exceptions.h"

namespace Hessory::testing {
namespace {

using orvanta::testing::ViewImage;

// Renders the table to an image and checks small regions of it, either by counting pixels of a
// known colour or by comparing two shots taken before and after one change. The fixture finds the
// regions from the live position of the controls, so most checks follow a card when its seat
// moves. Flat card colours are matched exactly, while smoothed text is matched by a range. Several
// tests advance the clock first, because an animation still running would alter the picture.
constexpr COLORREF BACK_BLUE = RGB(30, 70, 150);
constexpr COLORREF BACK_GREY = RGB(120, 120, 120);
constexpr COLORREF FACE_WHITE = RGB(255, 255, 255);
constexpr COLORREF CRACK_BLACK = RGB(20, 20, 20);

int CountColour(const ViewImage& image, const CRect& rect, COLORREF colour) {
    int count = 0;
    // The right and bottom edges are left out, as usual for a CRect, so the number of pixels
    // visited is Width() times Height().
    for (int y = rect.top; y < rect.bottom; ++y) {
        for (int x = rect.left; x < rect.right; ++x) {
            count += image.Pixel(x, y) == colour ? 1 : 0;
        }
    }
    return count;
}

// Text is drawn smoothed: its pixels are near its colour, not all of it.
int CountMatching(const ViewImage& image, const CRect& rect, bool (*matches)(COLORREF)) {
    int count = 0;
    for (int y = rect.top; y < rect.bottom; ++y) {
        for (int x = rect.left; x < rect.right; ++x) {
            count += matches(image.Pixel(x, y)) ? 1 : 0;
        }
    }
    return count;
}
// The limit on blue is what keeps white out: (255, 255, 255) passes the first two tests and fails
// the third.
bool IsNameYellow(COLORREF c) {
    return GetRValue(c) > 200 && GetGValue(c) > 200 && GetBValue(c) < 80;
}
// Red and blue must both exceed green by more than 40. Pure magenta passes; yellow, grey and white
// do not.
bool IsMagentaTinted(COLORREF c) {
    return GetRValue(c) > GetGValue(c) + 40 && GetBValue(c) > GetGValue(c) + 40;
}
bool IsScoreText(COLORREF c) {
    return GetRValue(c) > 230 && GetGValue(c) > 230 && GetBValue(c) > 230;
}

// Stops at the first differing pixel; both images must cover the rectangle.
bool Differs(const ViewImage& a, const ViewImage& b, const CRect& rect) {
    for (int y = rect.top; y < rect.bottom; ++y) {
        for (int x = rect.left; x < rect.right; ++x) {
            if (a.Pixel(x, y) != b.Pixel(x, y)) {
                return true;
            }
        }
    }
    return false;
}

class TableView : public HessoryTable {
protected:
    // The last (uncovered) card of a chair's control, inset from its edges.
    CRect LastCard(WORD chair) {
        const CCardControl& control = Control(chair);
        const CPoint origin = control.GetOrigin();
        // Cards overlap, each shifted by the spacing. With three cards at spacing 20 the last one
        // starts 40 pixels right of the origin, and nothing lies over it.
        const int left = origin.x + (control.GetCardCount() - 1) * control.GetCardSpace();
        return {left + 8, origin.y + 8, left + CCardControl::CellWidth() - 8,
                origin.y + CCardControl::CellHeight() - 8};
    }
    int Share(const ViewImage& image, const CRect& rect, COLORREF colour) {
        // Whole per cent, rounded down: 0 means under one per cent, not necessarily no pixel at
        // all. Use CountColour where a single pixel matters.
        return 100 * CountColour(image, rect, colour) / (rect.Width() * rect.Height());
    }
};

TEST_F(TableView, TheOwnCardsAreFaceDownUntilLooked) {
    DealGame(4, ME);
    const ViewImage dealt = harness.RenderView();
    // The saved picture is for looking at by eye; no check reads it back.
    dealt.Save("/tmp/hessory_dealt.png");
    EXPECT_GT(Share(dealt, LastCard(ME), BACK_BLUE), 30) << "a back";
    Send(IDM_LOOK_CARD);
    // The faces arrive with the server's record, so the look command alone is not enough to turn
    // the cards.
    ASSERT_TRUE(harness.DeliverGame(SUB_S_LOOK_CARD, Look(ME, {0x01, 0x1D, 0x2C})));
    const ViewImage looked = harness.RenderView();
    looked.Save("/tmp/hessory_looked.png");
    EXPECT_EQ(Share(looked, LastCard(ME), BACK_BLUE), 0);
    EXPECT_GT(Share(looked, LastCard(ME), FACE_WHITE), 30) << "a face";
}

TEST_F(TableView, AnotherChairsLookMarksItsBacks) {
    DealGame(4, 3);
    const ViewImage before = harness.RenderView();
    // The empty list leaves the card bytes zero, so another chair's hand gets its mark without its
    // faces being known.
    ASSERT_TRUE(harness.DeliverGame(SUB_S_LOOK_CARD, Look(3, {})));
    const ViewImage after = harness.RenderView();
    EXPECT_TRUE(Differs(before, after, LastCard(3)));
    // Chair 4 serves as the control: the difference must come from the mark and not from a redraw
    // of the whole table.
    EXPECT_FALSE(Differs(before, after, LastCard(4)));
    EXPECT_GT(Share(after, LastCard(3), BACK_BLUE), 20) << "still a back";
}

TEST_F(TableView, GaveUpAndLostHandsShowGreyAndCrackedBacks) {
    DealGame(4, 3);
    ASSERT_TRUE(harness.DeliverGame(SUB_S_GIVE_UP, GiveUp(1)));
    ASSERT_TRUE(harness.DeliverGame(SUB_S_COMPARE_CARD, Compare(3, 4, 4, ME)));
    // The loser's mark is checked after the compare animation has run out.
    harness.Advance(10000);
    const ViewImage shot = harness.RenderView();
    shot.Save("/tmp/hessory_marks.png");
    EXPECT_GT(Share(shot, LastCard(1), BACK_GREY), 30) << "gave up";
    // Both marks use the same grey, so the cracks are what tells a lost hand from one given up.
    EXPECT_EQ(CountColour(shot, LastCard(1), CRACK_BLACK), 0);
    EXPECT_GT(Share(shot, LastCard(4), BACK_GREY), 30) << "lost";
    EXPECT_GT(CountColour(shot, LastCard(4), CRACK_BLACK), 20) << "cracked";
    EXPECT_GT(Share(shot, LastCard(3), BACK_BLUE), 30) << "the winner's plain back";
}

TEST_F(TableView, TheGameEndDrawsTheTypePictureOverTheHand) {
    DealGame(4, ME);
    Send(IDM_LOOK_CARD);
    auto end = EndRecord();
    end.lGameScore[ME] = 40;
    end.lGameScore[3] = -40;
    // Three cards of the same value, 13, in suits 0, 1 and 2, which gives the hand a type to show.
    const BYTE own[3] = {0x0D, 0x1D, 0x2D};
    std::copy(own, own + 3, end.cbCardData[ME]);
    ASSERT_TRUE(harness.DeliverGame(SUB_S_GAME_END, end));
    const ViewImage typed = harness.RenderView();
    typed.Save("/tmp/hessory_end.png");
    // Type 0 takes the picture away and leaves the rest of the table as it was, so the two shots
    // differ by the picture alone.
    Control(ME).SetCardType(0);
    const ViewImage plain = harness.RenderView();
    const CPoint origin = Control(ME).GetOrigin();
    // At spacing 20 the region begins 30 pixels right of the hand's origin and is 70 wide and 36
    // high. The second check takes the top left corner of the first card, which the picture must
    // not reach.
    const int left = origin.x + Control(ME).GetCardSpace() + 10;
    EXPECT_TRUE(Differs(typed, plain, CRect(left, origin.y + 30, left + 70, origin.y + 66)));
    EXPECT_FALSE(Differs(typed, plain, CRect(origin.x, origin.y, origin.x + 20, origin.y + 28)));
}

TEST_F(TableView, ThePotShowsItsDigits) {
    ASSERT_TRUE(harness.DeliverGame(SUB_S_GAME_START, StartRecord(4, ME)));
    harness.Advance(5000);
    const int x0 = 1024 / 2;
    const int y0 = 720 / 2;
    const ViewImage pot50 = harness.RenderView();
    // INVALID_CHAIR addresses the pot instead of a seat, and an amount of 0 blanks it. Before that
    // it holds 50, five chairs at a cell of 10.
    View().SetUserTableScore(INVALID_CHAIR, 0, 0);
    const ViewImage none = harness.RenderView();
    // Two digits from x0 + 39, nothing beyond them.
    EXPECT_TRUE(Differs(pot50, none, CRect(x0 + 39, y0 - 74, x0 + 53, y0 - 58)));
    // Each digit cell is 14 pixels wide: with x0 at 512 they are 551 to 565 and 565 to 579. The
    // third cell, from 579, must stay empty for a two-digit pot.
    EXPECT_TRUE(Differs(pot50, none, CRect(x0 + 53, y0 - 74, x0 + 67, y0 - 58)));
    EXPECT_FALSE(Differs(pot50, none, CRect(x0 + 67, y0 - 74, x0 + 81, y0 - 58)));
}

TEST_F(TableView, ThePointerStandsOverTheSelectableSeatsOnly) {
    DealGame(4, 3);
    ASSERT_TRUE(harness.DeliverGame(SUB_S_GIVE_UP, GiveUp(1)));
    const ViewImage before = harness.RenderView();
    int flags[SEAT_COUNT] = {};
    // The flags are indexed by view seat, so the chair has to be converted; chair 3 sets flag 0.
    flags[SeatOf(3)] = 1;
    View().SetCompareChoose(true, flags);
    const ViewImage choosing = harness.RenderView();
    choosing.Save("/tmp/hessory_choose.png");
    const auto above = [&](WORD chair) {
        // The box lies directly above the hand, 39 wide and 42 high.
        const CPoint origin = Control(chair).GetOrigin();
        return CRect(origin.x, origin.y - 42, origin.x + 39, origin.y);
    };
    EXPECT_TRUE(Differs(before, choosing, above(3)));
    // Chair 4 is still in the game but not flagged, and chair 1 has given up; neither may get a
    // pointer.
    EXPECT_FALSE(Differs(before, choosing, above(4)));
    EXPECT_FALSE(Differs(before, choosing, above(1)));
}

TEST_F(TableView, NoSeatTextsWhileTheOpenRuns) {
    DealGame(4, ME);
    const CPoint name = View().m_ptNickName[SeatOf(3)] + CSize(50, 55);
    const CRect nameArea(name.x - 30, name.y - 2, name.x + 30, name.y + 16);
    const ViewImage before = harness.RenderView();
    // Proves that the region really holds the name; without it the zero count during the open
    // would mean nothing.
    EXPECT_GT(CountMatching(before, nameArea, IsNameYellow), 5);
    EXPECT_EQ(CountMatching(before, nameArea, IsMagentaTinted), 0) << "no key colour around the outline";
    ASSERT_TRUE(harness.DeliverGame(SUB_S_OPEN_CARD, Open(3)));
    // Three animation steps in, the open is under way but not finished.
    harness.Advance(ANIMATION_INTERVAL * 3);
    const ViewImage opening = harness.RenderView();
    opening.Save("/tmp/hessory_open.png");
    EXPECT_EQ(CountMatching(opening, nameArea, IsNameYellow), 0);
    // A full duration on top of the steps already run takes the clock past the end, and the names
    // must be back.
    harness.Advance(OPEN_DURATION);
    EXPECT_GT(CountMatching(harness.RenderView(), nameArea, IsNameYellow), 5);
}

TEST_F(TableView, TheScoreWindowPacksItsRows) {
    DealGame(4, ME);
    auto end = EndRecord();
    // The two scoring chairs are deliberately not neighbours: rows placed by chair number would
    // leave gaps, packed ones fill rows 0 and 1.
    end.lGameScore[1] = -30;
    end.lGameScore[4] = 30;
    ASSERT_TRUE(harness.DeliverGame(SUB_S_GAME_END, end));
    harness.Advance(5000);
    const ViewImage shot = harness.RenderView();
    shot.Save("/tmp/hessory_scores.png");
    CRect window;
    View().m_scoreWindow.GetWindowRect(&window);
    View().ScreenToClient(&window);
    const auto row = [&](int k) {
        // Rows are 29 pixels high and start 80 below the window's top, so row 1 covers 109 to 138.
        return CRect(window.left + 26, window.top + 80 + 29 * k, window.left + 126,
                     window.top + 109 + 29 * k);
    };
    EXPECT_GT(CountMatching(shot, row(0), IsScoreText), 5);
    EXPECT_GT(CountMatching(shot, row(1), IsScoreText), 5);
    EXPECT_EQ(CountMatching(shot, row(2), IsScoreText), 0) << "two rows, no gap";
}

TEST_F(TableView, TheScoreWindowIsRoundedAndDragsWithTheMouse) {
    DealGame(4, ME);
    auto end = EndRecord();
    end.lGameScore[1] = -30;
    end.lGameScore[4] = 30;
    ASSERT_TRUE(harness.DeliverGame(SUB_S_GAME_END, end));
    CGameScoreWindow& window = View().m_scoreWindow;
    CRect before;
    window.GetWindowRect(&before);
    View().ScreenToClient(&before);
    EXPECT_EQ(before.Size(), CSize(367, 245));
    // The division rounds down, 657 / 2 = 328; the top comes to 360 - 190 = 170.
    EXPECT_EQ(before.left, (1024 - 367) / 2);
    EXPECT_EQ(before.top, 720 / 2 - 190);
    const ViewImage shown = harness.RenderView();
    window.ShowWindow(SW_HIDE);
    const ViewImage hidden = harness.RenderView();
    // If hiding the window leaves the corner pixel unchanged, the table already showed through
    // there. The check after it, 10 pixels further in, makes sure that the window was drawn at
    // all.
    EXPECT_FALSE(Differs(shown, hidden, CRect(before.TopLeft(), CSize(1, 1)))) << "the corner is cut round";
    EXPECT_TRUE(
        Differs(shown, hidden, CRect(before.left + 10, before.top + 10, before.left + 20, before.top + 20)));
    window.ShowWindow(SW_SHOW);
    // Window and pointer must move by the same amount: from (100, 20) to (160, 60) is 60 across
    // and 40 down.
    harness.Drag(before.TopLeft() + CSize(100, 20), before.TopLeft() + CSize(160, 60));
    CRect after;
    window.GetWindowRect(&after);
    View().ScreenToClient(&after);
    EXPECT_EQ(after.TopLeft(), before.TopLeft() + CSize(60, 40));
}

TEST_F(TableView, ACardControlIsAsWideAsItsCards) {
    CCardControl& control = Control(ME);
    // A null pointer is allowed together with a count of 0, and the control then shrinks to no
    // width.
    control.SetCards(nullptr, 0);
    CRect rect;
    control.GetWindowRect(&rect);
    EXPECT_EQ(rect.Width(), 0);
    const BYTE cards[] = {0x01, 0x02, 0x03, 0x04};
    control.SetCards(cards, 4);
    EXPECT_EQ(control.GetCardCount(), 3) << "three cards at most";
    control.GetWindowRect(&rect);
    // One full card plus one spacing for each further card: three cards make two spacings.
    EXPECT_EQ(rect.Width(), CCardControl::CellWidth() + 2 * control.GetCardSpace());
    EXPECT_EQ(rect.Height(), CCardControl::CellHeight());
    // A count above three is cut down, but a negative one is refused with an exception. The hand
    // must survive it, as the width below still counts three cards.
    EXPECT_THROW(control.SetCards(cards, -1), CInvalidArgException);
    // A new spacing has to resize the window at once, without the cards being set again: 2 * 10 =
    // 20 beyond one card.
    control.SetCardSpace(10);
    control.GetWindowRect(&rect);
    EXPECT_EQ(rect.Width(), CCardControl::CellWidth() + 20);
}

} // namespace
} // namespace Hessory::testing
