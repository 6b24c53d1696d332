// The table's pixels: the hidden first cards, the values and arrows beside the hands, the phase
// pictures, the chip stacks and their sum, and the score window's rows.
#include "QuessaTable.h"

#include <QImage>

namespace Quessa::testing {
namespace {

using TableView = QuessaTable;

// One pair per chair: first the card that is drawn as a back, then the open one. Chair 2 hides the
// king of spades and shows the queen of hearts.
const std::array<std::array<BYTE, 2>, GAME_PLAYER> kHands = {
    {{Heart(5), Club(9)}, {Diamond(8), Club(8)}, {Spade(K), Heart(Q)}, {Club(2), Spade(A)}}};

// The sum is taken as an int, so it cannot wrap at 255: a pixel with red 100 needs blue above 160,
// and one with red 195 or more can't pass at all.
bool IsBluish(COLORREF pixel) {
    return GetBValue(pixel) > GetRValue(pixel) + 60;
}

// Right and bottom are exclusive, as in a CRect, so a rectangle of 12 by 50 tests 600 pixels and
// an empty one gives 0.
int CountPixels(const ViewImage& image, const CRect& rect, bool (*test)(COLORREF)) {
    int count = 0;
    for (int y = rect.top; y < rect.bottom; ++y) {
        for (int x = rect.left; x < rect.right; ++x) {
            count += test(image.Pixel(x, y)) ? 1 : 0;
        }
    }
    return count;
}

// Both pictures are read at the same coordinates, so they must be renderings of the same view at
// one size.
int DifferentPixels(const ViewImage& a, const ViewImage& b, const CRect& rect) {
    int count = 0;
    for (int y = rect.top; y < rect.bottom; ++y) {
        for (int x = rect.left; x < rect.right; ++x) {
            count += a.Pixel(x, y) != b.Pixel(x, y) ? 1 : 0;
        }
    }
    return count;
}

TEST_F(TableView, EveryFirstCardIsABackTheOwnToo) {
    DealHands(kHands);
    const ViewImage shot = harness.RenderView();
    shot.Save("/tmp/quessa_deal.png");
    for (WORD seat = 0; seat < SEAT_COUNT; ++seat) {
        const CRect cards = View().Hand(seat, 0).GetCardRect();
        // The second card lies 16 pixels to the right of the first, so two cards are one cell plus
        // 16 wide. The two probes below depend on this offset.
        ASSERT_EQ(cards.Width(), CCardControl::CellWidth() + 16) << seat;
        // These 12 columns lie within the 16 that the second card leaves uncovered, so they show
        // the first card alone. More than half must be the back's blue.
        const CRect strip(cards.left + 2, cards.top + 8, cards.left + 14, cards.bottom - 8);
        EXPECT_GT(CountPixels(shot, strip, IsBluish), strip.Width() * strip.Height() / 2) << "seat " << seat;
        // From 24 pixels on the second card covers the first. Fewer than a tenth of its pixels may
        // be bluish, which proves that it lies face up.
        const CRect face(cards.left + 24, cards.top + 8, cards.right - 8, cards.bottom - 8);
        EXPECT_LT(CountPixels(shot, face, IsBluish), face.Width() * face.Height() / 10) << "seat " << seat;
    }
}

TEST_F(TableView, ValuesAndArrowsStandBesideTheHandsOutwards) {
    DealHands(kHands);
    // Chair 0 stands while the others still have to act, so one picture holds both kinds of arrow.
    ASSERT_TRUE(harness.DeliverGame(SUB_S_STOP_CARD, StopRecord(0)));
    const ViewImage shot = harness.RenderView();
    for (WORD seat = 0; seat < SEAT_COUNT; ++seat) {
        const CTableView::HandMarks& marks = View().m_handMarks[seat][0];
        const CRect cards = View().Hand(seat, 0).GetCardRect();
        ASSERT_FALSE(marks.value.IsRectEmpty()) << seat;
        EXPECT_EQ(marks.arrow.top, cards.top) << "hand 0's row at its top";
        // Seats 1 and 2 have their marks to the left of the cards, the other two to the right. In
        // both cases the arrow comes next to the cards and the value outside it.
        if (seat == 1 || seat == 2) {
            EXPECT_LT(marks.arrow.right, cards.left) << seat;
            EXPECT_LT(marks.value.right, marks.arrow.left) << seat;
        } else {
            EXPECT_GT(marks.arrow.left, cards.right) << seat;
            EXPECT_GT(marks.value.left, marks.arrow.right) << seat;
        }
    }
    // The cell is 0 for a hand that stood or 2 for one to act, plus 1 where the arrow points left:
    // an acting hand at a seat with marks on the right gives 2 + 1 = 3.
    EXPECT_EQ(View().m_handMarks[OWN_SEAT][0].arrowCell, 2) << "to act";
    EXPECT_EQ(View().m_handMarks[SeatOfChair(BANKER)][0].arrowCell, 3) << "to act, pointing left";
    EXPECT_EQ(View().m_handMarks[SeatOfChair(0)][0].arrowCell, 0) << "stood";
    EXPECT_EQ(View().m_handMarks[SeatOfChair(2)][0].arrowCell, 3) << "the left seat's, to act";
    // The value's pixels are the value's: without it the place shows the table.
    const CRect value = View().m_handMarks[OWN_SEAT][0].value;
    View().SetCardType(OWN_SEAT, 0, CT_NO_HAND);
    const ViewImage bare = harness.RenderView();
    EXPECT_GT(DifferentPixels(shot, bare, value), value.Width() * value.Height() / 20);
    EXPECT_TRUE(View().m_handMarks[OWN_SEAT][0].value.IsRectEmpty());
}

TEST_F(TableView, TipsAndMarksShowForSpecialValues) {
    DealHands(kHands);
    const WORD seat = SeatOfChair(2);
    // Each value with the width its place must have: 25 takes 16 + 2 + 48 = 66 pixels, while
    // CT_BUST takes 48. The view is rendered after each change, before the width is read.
    const std::pair<BYTE, int> cases[] = {
        {CT_BUST, 48}, {CT_BLACK_JACK, 48}, {25, 16 + 2 + 48}, {CT_THREE_SEVENS, 32}};
    for (const auto& [value, width] : cases) {
        View().SetCardType(seat, 0, value);
        harness.RenderView();
        EXPECT_EQ(View().m_handMarks[seat][0].value.Width(), width) << int(value);
    }
    View().SetDoubleFlag(seat, 0);
    View().SetInsureFlag(seat, 0);
    const ViewImage marked = harness.RenderView();
    const CRect value = View().m_handMarks[seat][0].value;
    // Chair 2's marks run to the right, so the double and insure marks are looked for from 2
    // pixels past the value, in an area of 92 by 28. The seat still shows CT_THREE_SEVENS from the
    // last case.
    const CRect beyond(value.right + 2, value.top, value.right + 2 + 2 * 46, value.top + 28);
    // INVALID_CHAIR in place of a seat takes the flags off again, so the two pictures differ by
    // the marks alone.
    View().SetDoubleFlag(INVALID_CHAIR);
    View().SetInsureFlag(INVALID_CHAIR, 0);
    const ViewImage plain = harness.RenderView();
    EXPECT_GT(DifferentPixels(marked, plain, beyond), beyond.Width() * beyond.Height() / 2);
}

TEST_F(TableView, EachPhaseHasItsPicture) {
    const std::pair<BYTE, COLORREF> phases[] = {{PHASE_BET, RGB(0x6A, 0x8A, 0x3A)},
                                                {PHASE_PLAY, RGB(0x3A, 0x6A, 0x8A)},
                                                {PHASE_BANKER, RGB(0x8A, 0x3A, 0x6A)}};
    // The point (417, 240), up and left of the table's middle, which must have the phase picture's
    // own colour.
    const CPoint probe(1024 / 2 - 95, 720 / 2 - 120);
    for (const auto& [phase, colour] : phases) {
        View().SetGamePhase(phase);
        EXPECT_EQ(harness.RenderView().Pixel(probe.x, probe.y), colour) << int(phase);
    }
    // In the free phase the same point must show none of the three colours.
    View().SetGamePhase(PHASE_FREE);
    const COLORREF free = harness.RenderView().Pixel(probe.x, probe.y);
    for (const auto& phase : phases) {
        EXPECT_NE(free, phase.second);
    }
}

TEST_F(TableView, StakesStackTheirChipsAndAddUpInTheMiddle) {
    StartGame();
    // Taken before the stakes arrive, as the background that the figures are compared with.
    const ViewImage empty = harness.RenderView();
    ASSERT_TRUE(harness.DeliverGame(SUB_S_ADD_SCORE, BetRecord(0, 99)));
    ASSERT_TRUE(harness.DeliverGame(SUB_S_ADD_SCORE, BetRecord(2, 7)));
    const ViewImage shot = harness.RenderView();
    const COLORREF chip = RGB(245, 240, 225);
    const CPoint six = View().m_jettonControl[SeatOfChair(0)].GetAnchor();
    const CPoint three = View().m_jettonControl[SeatOfChair(2)].GetAnchor();
    // A chip more raises the stack by 5 pixels: the third chip is probed 23 above the anchor, the
    // sixth 3 * 5 higher, at 38.
    EXPECT_EQ(shot.Pixel(six.x - 12, six.y - 38), chip) << "the sixth chip of 99";
    EXPECT_EQ(shot.Pixel(six.x - 12, six.y + 13), chip) << "the bottom chip";
    EXPECT_EQ(shot.Pixel(three.x - 12, three.y - 23), chip) << "the third chip of 7";
    EXPECT_NE(shot.Pixel(three.x - 12, three.y - 38), chip) << "7 has three chips";
    // An area of 80 by 30 around the table's middle, where 99 + 7 = 106 must appear.
    const CRect sum(1024 / 2 - 40, 720 / 2 - 27, 1024 / 2 + 40, 720 / 2 + 3);
    EXPECT_EQ(View().StakeSum(), 106);
    EXPECT_GT(DifferentPixels(shot, empty, sum), 40) << "the sum 106";
    // Starts at 15 below the anchor, under the bottom chip probed at 13, so the chips don't count
    // as text.
    const CRect text(six.x - 50, six.y + 15, six.x + 50, six.y + 27);
    EXPECT_GT(DifferentPixels(shot, empty, text), 10) << "the stake's figure";
}

TEST_F(TableView, TheScoreWindowListsARowForEveryNamedChair) {
    // The chair is emptied before the deal, so it has no name when the game ends.
    harness.Leave(0);
    DealHands(kHands);
    // The first cards of chairs 2 and 3 match those in kHands. Chair 0 gets score 0 and must not
    // take up a row.
    ASSERT_TRUE(harness.DeliverGame(
        SUB_S_GAME_END, EndRecord({0, 40, -10, -30}, {{{0, 0}, {0, 0}, {Spade(K), 0}, {Club(2), 0}}})));
    const ViewImage shot = harness.RenderView();
    shot.Save("/tmp/quessa_end.png");
    const CRect window = ViewRect(View().m_scoreWindow);
    const COLORREF markFill = RGB(245, 240, 225);
    for (int row = 0; row < SCORE_ROWS; ++row) {
        const CPoint mark = CGameScoreWindow::MarkCentre(row);
        // The mark's centre is relative to the score window, so the window's corner is added. The
        // point 14 to the left avoids the centre itself.
        const COLORREF pixel = shot.Pixel(window.left + mark.x - 14, window.top + mark.y);
        // Three named chairs fill rows 0 to 2 without a gap for chair 0.
        if (row < 3) {
            EXPECT_EQ(pixel, markFill) << "row " << row;
            CRect name = CGameScoreWindow::NameRect(row);
            name.OffsetRect(window.left, window.top);
            EXPECT_GT(
                CountPixels(shot, name, [](COLORREF p) { return GetRValue(p) > 200 && GetGValue(p) > 200; }),
                5)
                << "the name of row " << row;
        } else {
            EXPECT_NE(pixel, markFill) << "chair 0 left with no score: no row";
        }
    }
}

TEST_F(TableView, ASplitHandsMarksSitAtTheBottomOfHandOne) {
    auto record = ZeroedRecord<StatusGetCardRecord>();
    record.lCellScore = CELL;
    record.wBankerUser = BANKER;
    for (WORD chair = 0; chair < GAME_PLAYER; ++chair) {
        record.lTableScore[chair] = chair == BANKER ? 0 : 60;
        for (WORD hand = 0; hand < HAND_COUNT; ++hand) {
            record.cbCardCount[chair][hand] = 3;
            // The own first card is sent openly, the others' as 0. The low four bits carry the
            // rank: chair 0's hand 1 gets 0x12 and 0x16, a 2 and a 6.
            record.cbHandCardData[chair][hand][0] = chair == ME ? Spade(static_cast<BYTE>(2 + hand)) : 0;
            record.cbHandCardData[chair][hand][1] = static_cast<BYTE>(0x10 * hand + 2 + chair);
            record.cbHandCardData[chair][hand][2] = static_cast<BYTE>(0x10 * hand + 6 + chair);
        }
        // The flags are spread over both hands, stop and double on hand 0 and insure on hand 1, so
        // a mixed-up hand index shows in the checks below.
        record.cbStopCard[chair][0] = 1;
        record.cbDoubleCard[chair][0] = 1;
        record.cbInsureCard[chair][1] = 1;
    }
    ASSERT_TRUE(harness.DeliverStatus(GS_GET_CARD, record));
    harness.RenderView().Save("/tmp/quessa_split_table.png");
    EXPECT_EQ(View().m_gamePhase, PHASE_BANKER - 1) << "hand 1 of every player is open";
    for (WORD seat = 0; seat < SEAT_COUNT; ++seat) {
        const CRect cards = View().Hand(seat, 1).GetCardRect();
        const CTableView::HandMarks& marks = View().m_handMarks[seat][1];
        EXPECT_EQ(marks.arrow.bottom, cards.bottom) << "seat " << seat;
        EXPECT_EQ(marks.arrowCell, 2 + (seat == 0 || seat == 3 ? 1 : 0)) << "hand 1 acts once hand 0 stood";
        EXPECT_LT(View().m_handMarks[seat][0].arrow.bottom, marks.arrow.top) << "the rows stay apart";
        EXPECT_EQ(View().m_stopFlag[seat][0], 1);
        EXPECT_EQ(View().m_doubleFlag[seat][0], 1);
        EXPECT_EQ(View().m_insureFlag[seat][1], 1);
    }
    // The own chair is 1, so its hand 0 holds 2, 2 + 1 and 6 + 1, together 12. Chair 0's hidden
    // card adds nothing and leaves 2 + 6 = 8.
    EXPECT_EQ(View().m_cardType[OWN_SEAT][0], 2 + 3 + 7) << "the own hand whole";
    EXPECT_EQ(View().m_cardType[SeatOfChair(0)][1], 2 + 6) << "another hand without its first card";
}

} // namespace
} // namespace Quessa::testing
