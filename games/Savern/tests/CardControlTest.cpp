// The card control: hit tests, clicks through the harness, and what it ignores.
#include "SavernTable.h"

namespace Savern::testing {
namespace {

// Tests which card a point on the hand belongs to, and what mouse clicks do to the raised cards
// and the out-card button. The first test calls the control's hit test directly; the others send
// mouse events through the harness after a deal of this hand and then read the view. The click
// tests rely on the three of spades being card 0 and a four being card 1.
const std::vector<BYTE> kHand = Cards("3s 4d 5h 6c 7d 8s 9h 10c Jd Qs Kh 4c 5d 6h 7s 8d");

using CardControl = SavernTable;

TEST_F(CardControl, HitTestsFollowTheRaisedAndLoweredBands) {
    CCardControl& hand = Hand();
    const int spacing = HAND_SPACING;
    const int raise = HAND_RAISE;
    const int height = CCardControl::CellHeight();
    ASSERT_GT(height, raise);
    EXPECT_EQ(hand.HitTestCard(CPoint(5, 50)), -1) << "no cards";

    hand.SetCards(Cards("3d 4d 5d 6d 7d").data(), 5);
    hand.RaiseCards(Cards("5d").data(), 1); // card 2
    struct Case {
        const char* what;
        CPoint point;
        int card;
    };
    // Card 2 covers y from 0 up to the card height, while lowered cards start and end HAND_RAISE
    // further down. So at x = 2 * spacing + 3, y = 5 hits card 2, but y = height + 5 is below its
    // bottom edge and hits card 1, which reaches under it.
    const Case cases[] = {
        {"a lowered card", {5, raise + 5}, 0},
        {"the raised card's top", {2 * spacing + 3, 5}, 2},
        {"the lower part of a lowered card under a raised neighbour", {2 * spacing + 3, height + 5}, 1},
        {"the lowered card right of the raised one", {3 * spacing + 3, height + 5}, 3},
        {"above a lowered card: the raised card to its left", {4 * spacing + 3, 5}, 2},
        {"above the first cards: card 0 as the last resort", {spacing + 3, 5}, 0},
        {"past the last card", {4 * spacing + 50, raise + 5}, 4},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(hand.HitTestCard(c.point), c.card) << c.what;
    }
    // The same point gave card 2 above; with that card lowered too, the search falls through to
    // card 0.
    hand.SetAllRaised(0);
    EXPECT_EQ(hand.HitTestCard(CPoint(4 * spacing + 3, 5)), 0) << "nothing raised: card 0";

    CCardControl& column = View().m_otherHandControl[0];
    column.SetCards(Cards("3d 4d").data(), 2);
    EXPECT_EQ(column.HitTestCard(CPoint(5, 5)), -1) << "a column takes no clicks";
}

class CardClicks : public SavernTable {
protected:
    // The base set-up has to come first, since the deal needs a running table. A failed assertion
    // here keeps the test body from running.
    void SetUp() override {
        SavernTable::SetUp();
        ASSERT_TRUE(harness.DeliverGame(SUB_S_GAME_START, Deal(ME, ME, kHand)));
    }
    // A point on card i's own strip, in its lowered band.
    CPoint CardPoint(int i) {
        const CRect hand = PlaceInView(Hand());
        // Ten pixels above the bottom edge is below a raised card's end, so this point suits
        // lowered cards only.
        return {hand.left + i * HAND_SPACING + 5, hand.bottom - 10};
    }
};

TEST_F(CardClicks, AClickRaisesAndLowersACardAndTellsTheEngine) {
    const CPoint three = CardPoint(0);
    harness.Click(three.x, three.y);
    EXPECT_TRUE(Hand().IsRaised(0));
    EXPECT_TRUE(Enabled(View().m_btOutCard)) << "the three of spades alone leads";
    // The raised card is clicked at its top, which the lowered ones leave free.
    harness.Click(three.x, PlaceInView(Hand()).top + 5);
    // Card 0 must be down again before the four is clicked, so that the button is judged for the
    // four alone.
    EXPECT_FALSE(Hand().IsRaised(0));
    EXPECT_FALSE(Enabled(View().m_btOutCard));

    const CPoint four = CardPoint(1);
    harness.Click(four.x, four.y);
    EXPECT_TRUE(Hand().IsRaised(1));
    EXPECT_FALSE(Enabled(View().m_btOutCard)) << "the first play needs the three of spades";
}

TEST_F(CardClicks, APressAndAReleaseOnDifferentCardsToggleNothing) {
    // Every card is checked afterwards, so neither the pressed card, the released one nor those
    // between may rise.
    harness.Drag(CardPoint(0), CardPoint(3));
    for (int i = 0; i < Hand().GetCardCount(); ++i) {
        EXPECT_FALSE(Hand().IsRaised(i)) << i;
    }
}

TEST_F(CardClicks, RightClickOrDoubleClickOnTheTableLowersTheHand) {
    Raise(Cards("3s"));
    // The button must be enabled first, or finding it disabled after the click would prove
    // nothing.
    ASSERT_TRUE(Enabled(View().m_btOutCard));
    harness.RightClick(100, 100);
    EXPECT_TRUE(Raised().empty());
    EXPECT_FALSE(Enabled(View().m_btOutCard));
    EXPECT_TRUE(harness.Sent().empty()) << "the table is not the hand";

    Raise(Cards("3s"));
    harness.DoubleClick(100, 100);
    EXPECT_TRUE(Raised().empty());
    EXPECT_FALSE(Enabled(View().m_btOutCard));
}

class LookerClicks : public SavernTable {
protected:
    void SetUp() override {
        // Starts the table itself instead of calling the base set-up.
        StartTable(true);
        ASSERT_TRUE(harness.DeliverGame(SUB_S_GAME_START, Deal(ME, ME, kHand)));
    }
};

TEST_F(LookerClicks, AHandThatIsNotSelectableTakesNoClicks) {
    const CRect hand = PlaceInView(Hand());
    // This is the spot where a click raises card 0 in the CardClicks tests.
    harness.Click(hand.left + 5, hand.bottom - 10);
    harness.RightClick(hand.left + 5, hand.bottom - 10);
    EXPECT_TRUE(Raised().empty());
    EXPECT_TRUE(harness.Sent().empty());
}

} // namespace
} // namespace Savern::testing
