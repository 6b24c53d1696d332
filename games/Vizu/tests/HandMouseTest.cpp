// The person's mouse on the own hand through the harness: clicks, drags, the straight raise, double
// clicks, capture, the cursor and the multiplier panel; and the row's hit test.
#include "ViewPixels.h"
#include "VizuTable.h"

#include "CRuleLogic.h"
#include "DigitStrip.h"
#include "classlib/Cursor.h"

namespace Vizu::testing {
namespace {

using Bytes = std::vector<BYTE>;

// Sorted by value the row reads: jokers, twos, aces, eights .. threes.
const Bytes kHand = {0x4F, 0x4E, 0x21, 0x31, 0x02, 0x12, 0x03, 0x13, 0x24,
                     0x05, 0x15, 0x06, 0x16, 0x07, 0x27, 0x08, 0x18};

class HandMouse : public VizuTable {
protected:
    void SetUp() override {
        VizuTable::SetUp();
        ASSERT_TRUE(harness.DeliverStatus(GS_PLAY, PlayStatus(hand, ME, ME, {})));
        harness.AdvanceWithFrames(32);
        ASSERT_TRUE(Row().m_selectable);
    }
    CCardControl& Row() { return View().m_handRow[OWN_SEAT]; }
    BYTE IndexOf(BYTE card) {
        for (BYTE i = 0; i < Row().GetCardCount(); ++i) {
            if (Row().GetCardItem(i)->card == card) {
                return i;
            }
        }
        ADD_FAILURE() << "no card " << int(card);
        return 0;
    }
    // A point on card i that only it covers: its exposed left strip, in the band it shows in.
    CPoint On(BYTE index) {
        const CPoint at = CardAt(Row(), index);
        return CPoint(at.x + 10, at.y + 40);
    }
    void ClickCard(BYTE card) {
        const CPoint point = On(IndexOf(card));
        harness.Click(point.x, point.y);
    }
    Bytes Sorted(Bytes cards) {
        CRuleLogic().SortCardList(cards.data(), static_cast<BYTE>(cards.size()), ST_BY_VALUE);
        return cards;
    }

    Bytes hand = kHand;
};

TEST_F(HandMouse, AClickRaisesACardAndASecondClickLowersIt) {
    ClickCard(0x24);
    EXPECT_EQ(Raised(), Bytes{0x24});
    EXPECT_TRUE(View().IsButtonEnabled(IDC_OUT_CARD)) << "the engine heard of the change (+209)";
    ClickCard(0x24);
    EXPECT_TRUE(Raised().empty());
    EXPECT_FALSE(View().IsButtonEnabled(IDC_OUT_CARD));
}

TEST_F(HandMouse, ASelectDragTogglesEveryCardBetweenPressAndRelease) {
    ClickCard(0x07); // raised before the drag: the drag lowers it again
    const BYTE from = IndexOf(0x08);
    const BYTE to = IndexOf(0x06);
    harness.Drag(On(from), On(to));
    EXPECT_EQ(Sorted(Raised()), Sorted({0x08, 0x27, 0x16, 0x06})) << "0x18 lies before the press";
    EXPECT_EQ(Row().MarkFrom(), NO_INDEX) << "the marks go with the release";
}

TEST_F(HandMouse, TheDragCapturesTheMouseBeyondTheRow) {
    const BYTE from = IndexOf(0x13);
    const CPoint start = On(from);
    const CPoint last = On(static_cast<BYTE>(Row().GetCardCount() - 1));
    harness.Drag(start, CPoint(last.x + 300, 715));
    EXPECT_EQ(Raised().size(), static_cast<std::size_t>(Row().GetCardCount() - from))
        << "clamped to the row: every card from the pressed one to the last";
}

TEST_F(HandMouse, AMoveDragCarriesTheRaisedCardsAndLowersThemInTheOwnArrangement) {
    ClickCard(0x05);
    ClickCard(0x15);
    const BYTE from = IndexOf(0x15); // the first raised card: no raised card before it
    ASSERT_EQ(IndexOf(0x05), from + 1);
    const CPoint raisedPoint(CardAt(Row(), from).x + 10, CardAt(Row(), from).y + 10);
    harness.Drag(raisedPoint, On(static_cast<BYTE>(from - 2)));
    BYTE order[MAX_CARD_COUNT];
    Row().GetCardData(order, MAX_CARD_COUNT);
    EXPECT_EQ(order[from - 2], 0x15);
    EXPECT_EQ(order[from - 1], 0x05);
    EXPECT_TRUE(Raised().empty()) << "lowered on release";
    EXPECT_EQ(State().sortMode, ST_KEEP_ORDER) << "+210 with 3";
    EXPECT_EQ(View().ButtonPicture(IDC_SORT_CARD), u"BT_SORT_CARD_ORDER");
}

TEST_F(HandMouse, ASecondClickRaisesTheStraightBetweenTheTwoCardsWhenTheHandHoldsIt) {
    // The straight takes the first card of each value in the row's order (the higher suit).
    struct Case {
        BYTE first;
        BYTE second;
        Bytes raised;
    };
    const Case cases[] = {
        {0x03, 0x07, {0x27, 0x16, 0x15, 0x24, 0x13}},       // 3 then 7: 3, 4, 5, 6, 7
        {0x07, 0x03, {0x27, 0x16, 0x15, 0x24, 0x13}},       // either way round
        {0x03, 0x08, {0x18, 0x27, 0x16, 0x15, 0x24, 0x13}}, // six values
        {0x03, 0x21, {0x21, 0x03}},                         // 9 .. K missing: only the two
        {0x03, 0x06, {0x06, 0x03}},                         // four values are no straight
        {0x05, 0x02, {0x02, 0x05}},                         // a two would be needed
    };
    for (const Case& c : cases) {
        ClickCard(c.first);
        ClickCard(c.second);
        EXPECT_EQ(Sorted(Raised()), Sorted(c.raised)) << int(c.first) << " then " << int(c.second);
        Row().LowerAll();
    }
}

TEST_F(HandMouse, ADoubleClickRaisesEveryCardOfItsValueAndBesideTheCardsLowersAll) {
    const CPoint point = On(IndexOf(0x16));
    harness.DoubleClick(point.x, point.y);
    EXPECT_EQ(Sorted(Raised()), Sorted({0x06, 0x16}));
    EXPECT_TRUE(View().IsButtonEnabled(IDC_OUT_CARD));
    harness.DoubleClick(40, 600);
    EXPECT_TRUE(Raised().empty());
    EXPECT_FALSE(View().IsButtonEnabled(IDC_OUT_CARD));
}

TEST_F(HandMouse, TheHandCursorShowsOverASelectableCard) {
    const CPoint point = On(3);
    harness.MouseMove(point.x, point.y);
    EXPECT_EQ(PlatformCursor::ResourceIdOf(::GetCursor()), HAND_CURSOR_ID);
    harness.MouseMove(40, 300);
    EXPECT_NE(PlatformCursor::ResourceIdOf(::GetCursor()), HAND_CURSOR_ID);
    Row().m_selectable = false;
    harness.MouseMove(point.x, point.y + 1);
    EXPECT_NE(PlatformCursor::ResourceIdOf(::GetCursor()), HAND_CURSOR_ID);
    harness.Click(point.x, point.y);
    EXPECT_TRUE(Raised().empty()) << "a row that is not selectable takes no clicks";
}

TEST_F(HandMouse, ThePanelOpensOverTheMultiplierHeadAndClosesElsewhere) {
    const CRect head = View().MultiplierHead();
    ASSERT_GT(head.Width(), 0);
    harness.MouseMove(head.CenterPoint().x, head.CenterPoint().y);
    ASSERT_TRUE(View().m_multiplierPanel.IsWindowVisible());
    CRect panel;
    View().m_multiplierPanel.GetWindowRect(panel);
    EXPECT_EQ(panel.bottom, head.top - 25) << "above the head";
    EXPECT_EQ(panel.left + panel.Width() / 2, head.left + head.Width() / 2 - 55);
    harness.MouseMove(40, 600);
    EXPECT_FALSE(View().m_multiplierPanel.IsWindowActive());
}

// --- the hit test ---

class CardHitTest : public VizuTable {};

TEST_F(CardHitTest, TheTopmostCardCoveringThePointWins) {
    CCardControl row; // the big cards (80 x 105), 30 apart, raised 20 px
    row.SetSpacing(30, 18, 20);
    row.SetAnchor(100, 100, ALIGN_START, ALIGN_START);
    const Bytes cards = {0x01, 0x02, 0x03, 0x04};
    row.SetCardData(cards.data(), 4);
    const BYTE raise[] = {0x03};
    row.RaiseCards(raise, 1);
    const CSize cell = CCardTextureSet::Instance().GetCardSize(CARD_BIG);
    ASSERT_EQ(cell, CSize(80, 105)) << "the sheets are loaded with the harness's view";
    struct Case {
        CPoint point;
        BYTE index;
    };
    const Case cases[] = {
        {{99, 150}, NO_INDEX},  // left of the row
        {{100, 150}, 0},        // the first card's edge
        {{129, 150}, 0},        // its last exposed column
        {{130, 150}, 1},        // the next card lies over it
        {{165, 110}, 2},        // a raised card in its top band
        {{165, 126}, 2},        // and down to its cell's height
        {{135, 110}, NO_INDEX}, // above a lowered card: its band starts at the raise offset
        {{165, 215}, 1},        // below the raised card the card under it shows
        {{195, 150}, 3},        // the last card
        {{269, 150}, 3},        // its right edge
        {{270, 150}, NO_INDEX}, // past the row
        {{200, 225}, NO_INDEX}, // below it
    };
    for (const Case& c : cases) {
        EXPECT_EQ(row.HitTestCard(c.point), c.index) << c.point.x << "," << c.point.y;
    }
    row.m_horizontal = false;
    EXPECT_EQ(row.HitTestCard(CPoint(110, 150)), NO_INDEX) << "vertical rows take no clicks";
}

} // namespace
} // namespace Vizu::testing
