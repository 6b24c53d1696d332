// The own hand control at a playing table: its shape, what a click, a drag and a right click do, and the
// card under a point.
#include "CorlithTable.h"

#include "classlib/Cursor.h"
#include "classlib/PlatformInput.h"

#include <QImage>

namespace Corlith::testing {
namespace {

using orvanta::testing::ViewImage;

// Pixel sizes that turn a card index into a point. Card i starts i * SPACING from the control's
// left edge, so ten cards take 78 + 9 * 20 = 258 pixels. In the 125 pixel high control a lowered
// card covers y 20 to 124 and a raised one y 0 to 104.
constexpr int CELL_WIDTH = 78;
constexpr int CELL_HEIGHT = 105;
constexpr int SPACING = 20;
constexpr int RAISE = 20;
// Inside a card's own strip, the part no card to its right covers.
constexpr int STRIP_X = 5;
// Lies on a card whether it is lowered or raised, so a click here can toggle it both ways.
constexpr int LOWERED_Y = 60;
// Smaller than RAISE, so a raised card covers this height and a lowered one does not.
constexpr int TOP_BAND_Y = 10;

// Ten cards in a row of falling values: any five neighbours make a straight.
const std::vector<BYTE> kHand = Cards("Kd Qd Jd 10d 9d 8d 7d 6c 5c 4c");

// Deals kHand to the own player and finds its points from the control's present window, so that
// the tests can speak in card indices. Index i means the same card in kHand and in the control.
class HandControl : public CorlithTable {
protected:
    void SetUp() override {
        CorlithTable::SetUp();
        // The status carries no cards to beat, so a raised single or straight may lead. The checks
        // on m_btOutCard rely on that.
        ASSERT_TRUE(harness.DeliverStatus(GS_PLAY, PlayStatus(kHand, ME, INVALID_CHAIR, {})));
        // Guards the shared index: were the hand shown in another order, CardPoint and HandCards
        // would speak of different cards.
        ASSERT_EQ(ShownHand(), kHand);
    }

    CCardControl& Control() { return View().m_handCardControl; }

    // The control's window in view co-ordinates.
    CRect HandRect() {
        // GetWindowRect answers in screen co-ordinates while the harness clicks in the view's,
        // hence the conversion. The rectangle is read again on each call because it changes with
        // the number of cards and their direction.
        CRect rect;
        Control().GetWindowRect(&rect);
        View().ScreenToClient(&rect);
        return rect;
    }
    // A point of card index's own strip, y from the top of the control.
    CPoint CardPoint(int index, int y) {
        // With ten cards the control starts at x 378, y 481, so card 4 at LOWERED_Y gives 378 + 80
        // + 5 = 463 and 481 + 60 = 541.
        const CRect rect = HandRect();
        return {rect.left + index * SPACING + STRIP_X, rect.top + y};
    }
    void ClickCard(int index, int y = LOWERED_Y) {
        const CPoint point = CardPoint(index, y);
        harness.Click(point.x, point.y);
    }
    // Both ends are included: HandCards(2, 4) is Jd 10d 9d and HandCards(3, 3) is 10d alone. Both
    // indices must lie inside kHand.
    std::vector<BYTE> HandCards(int first, int last) {
        return {kHand.begin() + first, kHand.begin() + last + 1};
    }
    // Collects in rising order, so the result can be compared directly with a counted-up range
    // whichever way the pointer went.
    std::vector<int> MarkedIndices() {
        std::vector<int> marked;
        for (int i = 0; i < Control().GetCardCount(); ++i) {
            if (Control().IsMarked(i)) {
                marked.push_back(i);
            }
        }
        return marked;
    }
    bool OutCardSent() { return !harness.SentWith(SUB_C_OUT_CARD).empty(); }
};

// --- shape and place ---

TEST_F(HandControl, StandsCentredOnItsAnchorWithItsBottomOnIt) {
    const CRect rect = HandRect();
    EXPECT_EQ(rect.Width(), CELL_WIDTH + 9 * SPACING);
    EXPECT_EQ(rect.Height(), RAISE + CELL_HEIGHT);
    // 258 / 2 = 129, so the hand runs from x 378 to 636. The points that TableDrag presses, at x
    // 330 and 690, lie outside it on either side.
    EXPECT_EQ(rect.left, 507 - rect.Width() / 2);
    EXPECT_EQ(rect.bottom, 606);
}

TEST_F(HandControl, WithoutCardsItHasNoWidth) {
    Control().SetCards(nullptr, 0);
    EXPECT_EQ(HandRect().Width(), 0);
    // The height is the raise plus one card and does not depend on the count, so an empty hand
    // keeps its 125 pixels.
    EXPECT_EQ(HandRect().Height(), RAISE + CELL_HEIGHT);
}

TEST_F(HandControl, NegativeCountIsRejected) {
    EXPECT_THROW(Control().SetCards(kHand.data(), -1), CInvalidArgException);
    // The refused call must leave the hand as it was, not empty or half replaced.
    EXPECT_EQ(ShownHand(), kHand);
}

// The band above a lowered card is not part of the window: a click there reaches the table.
TEST_F(HandControl, TheShapeFollowsTheCards) {
    // The point is 85 pixels from the left edge and 10 from the top. No card is raised, so nothing
    // covers it and card 4 must stay down.
    ClickCard(4, TOP_BAND_Y);
    EXPECT_TRUE(Raised().empty());
    ClickCard(4);
    EXPECT_EQ(Raised(), HandCards(4, 4));
    // Raised, the card's top band is its own.
    ClickCard(4, TOP_BAND_Y);
    EXPECT_TRUE(Raised().empty());
}

// --- drawing ---

class HandPicture : public HandControl {
protected:
    void SetUp() override {
        HandControl::SetUp();
        ASSERT_TRUE(sheet.load("Corlith/Images/base/card.png"));
    }
    // Pixels of card index's visible strip, top of the card at cardTop in the control, that differ from
    // the sheet's cell.
    int StripMismatches(const ViewImage& view, int index, int cardTop, CPoint cell) {
        // Compares the leftmost SPACING columns, the part that stays visible under the right
        // neighbour, and takes one row in three: 35 rows of 20 pixels, 700 samples in all. A
        // result of 0 means that the strip shows exactly the given cell.
        const CRect rect = HandRect();
        int mismatches = 0;
        for (int y = 0; y < CELL_HEIGHT; y += 3) {
            for (int x = 0; x < SPACING; ++x) {
                const QRgb expected = sheet.pixel(cell.x * CELL_WIDTH + x, cell.y * CELL_HEIGHT + y);
                const COLORREF shown = view.Pixel(rect.left + index * SPACING + x, rect.top + cardTop + y);
                // QRgb and COLORREF keep their channels in different orders, so the expected
                // colour is rebuilt with RGB before the two are compared.
                mismatches += shown != RGB(qRed(expected), qGreen(expected), qBlue(expected)) ? 1 : 0;
            }
        }
        return mismatches;
    }
    // The low four bits hold the rank from 1 and the high four the suit, which gives column and
    // row. Kd is 0x0D, so column 12, row 0; 6c is 0x16, so column 5, row 1.
    static CPoint CellOf(BYTE card) { return {(card & 0x0F) - 1, card / 16}; }
    static constexpr CPoint BACK{2, 4};

    QImage sheet;
};

TEST_F(HandPicture, FacesComeFromTheirSheetCellsAndBacksFromTheBackCell) {
    ViewImage view = harness.RenderView();
    EXPECT_EQ(StripMismatches(view, 0, RAISE, CellOf(kHand[0])), 0);
    EXPECT_EQ(StripMismatches(view, 7, RAISE, CellOf(kHand[7])), 0);
    // Counter-check for the zeros above: the strip of card 7 compared with its neighbour's cell
    // has to differ, otherwise a match would prove nothing.
    EXPECT_GT(StripMismatches(view, 7, RAISE, CellOf(kHand[6])), 0) << "the cells tell the cards apart";
    Control().SetFaceUp(false);
    view = harness.RenderView();
    EXPECT_EQ(StripMismatches(view, 7, RAISE, BACK), 0);
}

TEST_F(HandPicture, ARaisedCardStandsHigherByTheRaise) {
    ClickCard(3);
    const ViewImage view = harness.RenderView();
    // A raised card's top is at 0 in the control and a lowered one's at RAISE, so the two cards
    // are compared at different heights of the same picture.
    EXPECT_EQ(StripMismatches(view, 3, 0, CellOf(kHand[3])), 0);
    EXPECT_EQ(StripMismatches(view, 4, RAISE, CellOf(kHand[4])), 0);
}

TEST_F(HandPicture, AMarkedCardIsShaded) {
    // An edge drag from the left with the pointer on card 1 marks cards 0 and 1 and leaves card 2
    // alone, which gives a shaded and an unshaded strip in one picture.
    Control().StartEdgeDrag(EDGE_LEFT);
    const CPoint pointer = CardPoint(1, LOWERED_Y);
    harness.MouseMove(pointer.x, pointer.y);
    const ViewImage view = harness.RenderView();
    // The bound is 105 / 3 * 20 / 2 = 350, half of the 700 samples, so a few changed pixels are
    // not enough to count as shading.
    EXPECT_GT(StripMismatches(view, 0, RAISE, CellOf(kHand[0])), CELL_HEIGHT / 3 * SPACING / 2);
    EXPECT_EQ(StripMismatches(view, 2, RAISE, CellOf(kHand[2])), 0);
}

// --- clicks and drags ---

TEST_F(HandControl, AClickTogglesOnlyThatCardAndTheEngineHearsOfIt) {
    ClickCard(3);
    EXPECT_EQ(Raised(), HandCards(3, 3));
    EXPECT_TRUE(Enabled(View().m_btOutCard)) << "a single may lead";
    ClickCard(3);
    EXPECT_TRUE(Raised().empty());
    EXPECT_FALSE(Enabled(View().m_btOutCard));
}

TEST_F(HandControl, AClickInTheTopBandAboveALoweredCardTakesTheRaisedNeighbour) {
    ClickCard(3);
    // Card 3 is raised and covers x 60 to 137 and y 0 to 104 of the control. The point, x 85 and y
    // 10, is in card 4's strip but above card 4 itself, so the click belongs to card 3.
    ClickCard(4, TOP_BAND_Y);
    EXPECT_TRUE(Raised().empty()) << "card 3 lies over card 4's top band and is lowered again";
}

// The path may skip cards and turn back. What counts is the range between the press and the last
// position: {1, 3, 5, 7, 8, 7, 5} raises 1 to 5, including the skipped 2 and 4, and lets go of 6
// to 8.
struct DragCase {
    const char* name;
    std::vector<int> path; // card indices the pointer passes, the press first and the release last
    int first;             // the cards raised afterwards
    int last;
};

class HandDrag : public HandControl, public ::testing::WithParamInterface<DragCase> {};

// Sends the press, the moves and the release one by one, because a path that turns back cannot be
// given as a start and an end. Afterwards no mark may remain and the drag must be over, or the
// next press would start from a stale state.
TEST_P(HandDrag, TogglesTheCardsBetweenPressAndRelease) {
    const std::vector<int>& path = GetParam().path;
    PlatformInput::MouseDown(View(), CardPoint(path.front(), LOWERED_Y));
    for (int index : path) {
        PlatformInput::MouseMove(View(), CardPoint(index, LOWERED_Y));
    }
    PlatformInput::MouseUp(View(), CardPoint(path.back(), LOWERED_Y));
    harness.Advance(0);
    EXPECT_EQ(Raised(), HandCards(GetParam().first, GetParam().last));
    EXPECT_TRUE(MarkedIndices().empty());
    EXPECT_FALSE(Control().IsDragActive());
    EXPECT_TRUE(Enabled(View().m_btOutCard)) << "five neighbours are a straight";
}

INSTANTIATE_TEST_SUITE_P(Drags, HandDrag,
                         ::testing::Values(DragCase{"Right", {2, 3, 4, 5, 6}, 2, 6},
                                           DragCase{"Left", {6, 5, 4, 3, 2}, 2, 6},
                                           DragCase{"RightAndBack", {1, 3, 5, 7, 8, 7, 5}, 1, 5},
                                           DragCase{"LeftAndBack", {9, 7, 5, 3, 2, 4}, 4, 9}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(HandControl, ADragOverRaisedCardsLowersThem) {
    harness.Drag(CardPoint(2, LOWERED_Y), CardPoint(6, LOWERED_Y));
    ASSERT_EQ(Raised(), HandCards(2, 6));
    // Toggling cards 5 and 6 out of the raised 2 to 6 leaves 2 to 4. A drag that always raised
    // would leave all five up.
    harness.Drag(CardPoint(5, LOWERED_Y), CardPoint(6, LOWERED_Y), 1);
    EXPECT_EQ(Raised(), HandCards(2, 4));
}

TEST_F(HandControl, ARightClickPlaysTheRaisedCards) {
    ClickCard(3);
    const CPoint point = CardPoint(3, TOP_BAND_Y);
    harness.RightClick(point.x, point.y);
    // Must hold before the next check, since back() needs at least one sent request.
    ASSERT_TRUE(OutCardSent());
    EXPECT_EQ(harness.SentWith(SUB_C_OUT_CARD).back().data, OutCardBytes(HandCards(3, 3)));
}

TEST_F(HandControl, WhileNotSelectableClicksAndRightClicksDoNothing) {
    // Raised while the control still answers, so the right click below has a card it could play
    // and the silence is due to SetSelectable alone.
    ClickCard(3);
    Control().SetSelectable(false);
    ClickCard(5);
    const CPoint point = CardPoint(3, TOP_BAND_Y);
    harness.RightClick(point.x, point.y);
    EXPECT_EQ(Raised(), HandCards(3, 3));
    EXPECT_FALSE(OutCardSent());
}

TEST_F(HandControl, ItsCursorShowsOnlyWhileSelectable) {
    const CPoint point = CardPoint(3, LOWERED_Y);
    harness.MouseMove(point.x, point.y);
    EXPECT_EQ(PlatformCursor::ResourceIdOf(::GetCursor()), IDC_CARD_CURSOR);
    Control().SetSelectable(false);
    // Moves one pixel down, still on card 3's strip, so that the cursor is read after a pointer
    // move that follows the change.
    harness.MouseMove(point.x, point.y + 1);
    EXPECT_NE(PlatformCursor::ResourceIdOf(::GetCursor()), IDC_CARD_CURSOR);
}

// --- the drag over the table ---

struct EdgeCase {
    const char* name;
    int side;
    std::vector<int> path; // cards the pointer passes inside the control
    int first;             // the marked cards
    int last;
};

class EdgeDrag : public HandControl, public ::testing::WithParamInterface<EdgeCase> {};

// Works in two stages: the moves change marks only, and ApplyMarks then turns them into raised
// cards, clears them and ends the drag. The checks before the call keep the two stages apart.
TEST_P(EdgeDrag, MarksFromTheEdgeToThePointerAndApplyMarksTogglesThem) {
    Control().StartEdgeDrag(GetParam().side);
    for (int index : GetParam().path) {
        const CPoint point = CardPoint(index, LOWERED_Y);
        harness.MouseMove(point.x, point.y);
    }
    std::vector<int> expected;
    for (int i = GetParam().first; i <= GetParam().last; ++i) {
        expected.push_back(i);
    }
    EXPECT_EQ(MarkedIndices(), expected);
    EXPECT_TRUE(Control().m_edgeDrag);
    EXPECT_TRUE(Raised().empty()) << "marks raise nothing before they are applied";

    Control().ApplyMarks();
    harness.Advance(0);
    EXPECT_EQ(Raised(), HandCards(GetParam().first, GetParam().last));
    EXPECT_TRUE(MarkedIndices().empty());
    EXPECT_FALSE(Control().IsDragActive());
}

INSTANTIATE_TEST_SUITE_P(Sides, EdgeDrag,
                         ::testing::Values(EdgeCase{"FromTheLeft", EDGE_LEFT, {1, 2, 3}, 0, 3},
                                           EdgeCase{"FromTheRight", EDGE_RIGHT, {8, 7, 6}, 6, 9},
                                           EdgeCase{"FromTheLeftAndBack", EDGE_LEFT, {2, 4, 6, 5, 4}, 0, 4},
                                           EdgeCase{"FromTheRightAndBack", EDGE_RIGHT, {7, 5, 3, 4}, 4, 9}),
                         [](const auto& info) { return std::string(info.param.name); });

// A press on the table beside the hand, then into it: the selection runs from the hand's near end.
struct TableDragCase {
    const char* name;
    CPoint press;           // on the table, in view co-ordinates
    std::vector<int> cards; // cards the pointer passes inside the hand
    bool releaseOnTheTable; // back out to the press point before the release
    int first;              // the cards raised afterwards
    int last;
};

class TableDrag : public HandControl, public ::testing::WithParamInterface<TableDragCase> {};

TEST_P(TableDrag, SelectsFromTheNearEndOfTheHand) {
    const TableDragCase& drag = GetParam();
    PlatformInput::MouseDown(View(), drag.press);
    // 507 is the hand's centre, so the first move goes 5 pixels towards the hand from either side.
    // It ends at x 335 or 685, still on the table, and the drag therefore begins outside the
    // control.
    PlatformInput::MouseMove(View(), drag.press + CSize(drag.press.x < 507 ? 5 : -5, 0));
    for (int index : drag.cards) {
        PlatformInput::MouseMove(View(), CardPoint(index, LOWERED_Y));
    }
    // Going back out must not shrink the selection: with cards {1, 2} and a release at the press
    // point, 0 to 2 are still raised. Card 0 is never in a path, yet it belongs to the range that
    // starts at the hand's end.
    const CPoint release = drag.releaseOnTheTable ? drag.press : CardPoint(drag.cards.back(), LOWERED_Y);
    if (drag.releaseOnTheTable) {
        PlatformInput::MouseMove(View(), release);
    }
    PlatformInput::MouseUp(View(), release);
    harness.Advance(0);
    EXPECT_EQ(Raised(), HandCards(drag.first, drag.last));
    EXPECT_TRUE(MarkedIndices().empty());
}

INSTANTIATE_TEST_SUITE_P(
    Drags, TableDrag,
    ::testing::Values(TableDragCase{"FromTheLeft", {330, 560}, {1, 3}, false, 0, 3},
                      TableDragCase{"FromTheRight", {690, 560}, {8, 6}, false, 6, 9},
                      TableDragCase{"FromTheLeftBackOut", {330, 560}, {1, 2}, true, 0, 2},
                      TableDragCase{"FromTheRightBackOut", {690, 560}, {8, 5}, true, 5, 9}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(HandControl, AppliedMarksTellTheEngine) {
    Control().StartEdgeDrag(EDGE_RIGHT);
    const CPoint point = CardPoint(5, LOWERED_Y);
    harness.MouseMove(point.x, point.y);
    Control().ApplyMarks();
    harness.Advance(0);
    EXPECT_TRUE(Enabled(View().m_btOutCard)) << "cards 5..9 are a straight";
}

// A release after the press was used up toggles nothing.
TEST_F(HandControl, AReleaseWithoutItsOwnPressTogglesNothing) {
    // A whole click, so its press is already used up when the lone release arrives over card 6.
    // Card 2 must stay raised and 3 to 6 must stay down.
    ClickCard(2);
    PlatformInput::MouseUp(View(), CardPoint(6, LOWERED_Y));
    harness.Advance(0);
    EXPECT_EQ(Raised(), HandCards(2, 2));
}

// --- hit testing ---

struct HitCase {
    const char* name;
    std::vector<int> raised;
    CPoint point;
    int index;
};

class HitTest : public HandControl, public ::testing::WithParamInterface<HitCase> {};

TEST_P(HitTest, FindsTheCardThatShowsAtThePoint) {
    for (int index : GetParam().raised) {
        // One card per call, searched for in the whole hand. The calls have to add up: with {0, 1,
        // 2} raised the point {45, 115} gives card 0, but with card 2 alone raised it would lie on
        // the lowered card 1.
        Control().RaiseCards(&kHand[index], 1, MAX_COUNT);
    }
    EXPECT_EQ(Control().HitTestCard(GetParam().point), GetParam().index);
}

// Points are in the control's own co-ordinates. {45, 60} is strip 45 / 20 = 2. At {65, 115} raised
// card 3 has already ended at y 105, so lowered card 2 below it shows. Points beyond either end,
// or with no card under them, still give a card and not -1.
INSTANTIATE_TEST_SUITE_P(
    Points, HitTest,
    ::testing::Values(HitCase{"FirstCard", {}, {5, 60}, 0}, HitCase{"ItsOwnStrip", {}, {45, 60}, 2},
                      HitCase{"LastCardRunsToTheEnd", {}, {185, 60}, 9},
                      HitCase{"BeyondTheEndIsTheLastCard", {}, {900, 60}, 9},
                      HitCase{"LeftOfTheStartIsTheFirstCard", {}, {-30, 60}, 0},
                      HitCase{"TopBandUnderARaisedNeighbour", {1}, {45, 10}, 1},
                      HitCase{"TopBandWithNoRaisedNeighbour", {}, {45, 10}, 0},
                      HitCase{"RaisedCardItself", {3}, {65, 10}, 3},
                      HitCase{"BottomBandBelowARaisedCard", {3}, {65, 115}, 2},
                      HitCase{"BottomBandBelowRaisedCardsUpToTheFirst", {0, 1, 2}, {45, 115}, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(HandControl, StackedCardsOrNoCardsHitNothing) {
    Control().SetDirection(false);
    EXPECT_EQ(Control().HitTestCard({5, 60}), -1);
    // Set back to a row first, so that the second -1 comes from the empty hand and not from the
    // direction.
    Control().SetDirection(true);
    Control().SetCards(nullptr, 0);
    EXPECT_EQ(Control().HitTestCard({5, 60}), -1);
}

TEST_F(HandControl, StackedCardsStandInAColumn) {
    Control().SetCardSpacing(SPACING, 19, RAISE);
    Control().SetDirection(false);
    EXPECT_EQ(HandRect().Width(), CELL_WIDTH);
    // Nine steps of 19 and one full card: 171 + 105 = 276. A column has no room for the raise on
    // top, unlike the row.
    EXPECT_EQ(HandRect().Height(), CELL_HEIGHT + 9 * 19);
}

// --- raising and lowering ---

TEST_F(HandControl, RaiseCardsLooksOnlyAtTheFirstCountCards) {
    const std::vector<BYTE> wanted = Cards("Qd 5c");
    // Qd is card 1 and 5c is card 8. A limit of 5 looks at cards 0 to 4 and finds Qd alone;
    // MAX_COUNT reaches both. LowerCards(3) then lowers cards 0 to 2, so 5c stays up.
    Control().RaiseCards(wanted.data(), 2, 5);
    EXPECT_EQ(Raised(), Cards("Qd"));
    Control().RaiseCards(wanted.data(), 2, MAX_COUNT);
    EXPECT_EQ(Raised(), wanted);
    Control().LowerCards(3);
    EXPECT_EQ(Raised(), Cards("5c"));
}

} // namespace
} // namespace Corlith::testing
