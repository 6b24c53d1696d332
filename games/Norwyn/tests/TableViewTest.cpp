// The table's pixels: hands, raised cards, stacked backs, values and tags where they belong.
#include "NorwynTable.h"

namespace Norwyn::testing {
namespace {

using TableView = NorwynTable;
using orvanta::testing::ViewImage;

CPoint Offset(CPoint point, int dx, int dy) {
    return {point.x + dx, point.y + dy};
}

// The tests compare single pixels with these colours for exact equality, so each sampled point
// must fall inside the picture and not on its edge or on something drawn above it.
constexpr COLORREF BACK_PICTURE = RGB(0x30, 0x50, 0xA0);
constexpr COLORREF NO_BULL_PICTURE = RGB(0x60, 0x60, 0x60);
constexpr COLORREF OPENED_PICTURE = RGB(0x40, 0x60, 0x90);

const Hand OWN = {Spade(K), Heart(Q), Club(J), Diamond(2), Spade(3)};

TEST_F(TableView, OwnFacesAtTheBottomAndBacksStackedAtTheTop) {
    DealOwn(OWN);
    CCardControl& hand = View().OwnHand();
    EXPECT_GT(hand.TopLeft().y, 720 / 2);
    // The cards stand 18 px apart and a lowered card starts 18 px down, so this point is 20 px
    // into the fifth card and 30 px below its top. No later card covers it.
    const CPoint inside = Offset(hand.TopLeft(), 4 * 18 + 20, 18 + 30);
    const COLORREF face = harness.RenderView().Pixel(inside.x, inside.y);
    // The same hand is turned over and sampled at the same point, so a difference can only come
    // from the face.
    hand.SetShowCard(false);
    const COLORREF back = harness.RenderView().Pixel(inside.x, inside.y);
    EXPECT_NE(face, back);
    // The top seat's hidden hand: picture 203, one per card 18 px apart below the raise height.
    CCardControl& top = View().m_handCardControl[0];
    ASSERT_EQ(top.GetCardImageKind(), CARD_IMAGE_BACK_TOP);
    ASSERT_EQ(top.GetCardCount(), MAX_COUNT);
    const CPoint stack = top.StackTopLeft();
    const ViewImage image = harness.RenderView();
    for (int card = 0; card < MAX_COUNT; ++card) {
        // 6 px in is within the 18 px strip that the next card leaves uncovered, so each pass sees
        // its own card.
        EXPECT_EQ(image.Pixel(stack.x + card * 18 + 6, stack.y + 18 + 10), BACK_PICTURE) << card;
    }
    image.Save("/tmp/norwyn26_deal.png");
}

TEST_F(TableView, ARaisedCardStandsEighteenPixelsHigher) {
    DealOwn(OWN);
    CCardControl& hand = View().OwnHand();
    const CPoint topLeft = hand.TopLeft();
    const int x = topLeft.x + 4 * 18 + 54; // right of the fourth card
    const ViewImage lowered = harness.RenderView();
    hand.RaiseCards(&OWN[4], 1);
    const ViewImage raised = harness.RenderView();
    // The raised card's top strip covers what showed there; its lowered bottom strip is uncovered.
    EXPECT_NE(raised.Pixel(x, topLeft.y + 5), lowered.Pixel(x, topLeft.y + 5));
    // A lowered card spans 18 to 106 px below the hand's top and a raised one 0 to 88. The row at
    // 101 therefore lies on the lowered card but below the raised one.
    EXPECT_NE(raised.Pixel(x, topLeft.y + 18 + 88 - 5), lowered.Pixel(x, topLeft.y + 18 + 88 - 5));
    raised.Save("/tmp/norwyn26_raised.png");
}

TEST_F(TableView, OnlyTheOwnValueShowsUntilAllValuesShow) {
    DealOwn(OWN);
    for (WORD seat = 0; seat < GAME_PLAYER; ++seat) {
        View().SetBullValue(seat, 0);
    }
    // View seat 0 is the top one and differs from OWN_VIEW_CHAIR in both builds.
    const WORD other = 0;
    const CPoint own = Offset(View().Seat(OWN_VIEW_CHAIR).value, 4, 4);
    const CPoint top = Offset(View().Seat(other).value, 4, 4);
    ViewImage image = harness.RenderView();
    EXPECT_EQ(image.Pixel(own.x, own.y), NO_BULL_PICTURE);
    // The value was set for this seat too, so its absence here comes from the drawing rule and not
    // from a missing value.
    EXPECT_NE(image.Pixel(top.x, top.y), NO_BULL_PICTURE);
    View().SetShowAllValues(true);
    image = harness.RenderView();
    EXPECT_EQ(image.Pixel(top.x, top.y), NO_BULL_PICTURE);
}

TEST_F(TableView, TheOpenedTagIsNeverDrawnAtTheOwnSeat) {
    DealOwn(OWN);
    // No seat is named here, yet the top seat shows the tag below, so the own seat is left out by
    // the drawing.
    View().SetOpenTag(INVALID_CHAIR, 1);
    const CPoint own = Offset(View().Seat(OWN_VIEW_CHAIR).value, 4, 4);
    const CPoint top = Offset(View().Seat(0).value, 4, 4);
    const ViewImage image = harness.RenderView();
    EXPECT_NE(image.Pixel(own.x, own.y), OPENED_PICTURE);
    EXPECT_EQ(image.Pixel(top.x, top.y), OPENED_PICTURE);
}

TEST_F(TableView, ASeatThatEmptiesLosesItsCardsOnTheNextPaint) {
    DealOwn(OWN);
    ASSERT_EQ(HandOf(NEXT).GetCardCount(), MAX_COUNT);
    // The view seat is looked up while the player still sits there and reused after the leave.
    const WORD seat = ViewOf(NEXT);
    harness.Leave(NEXT);
    // The image is dropped: the painting itself is what empties the seat's cards.
    harness.RenderView();
    EXPECT_EQ(View().m_handCardControl[seat].GetCardCount(), 0);
    EXPECT_EQ(View().m_secondCardControl[seat].GetCardCount(), 0);
    EXPECT_EQ(View().OwnHand().GetCardCount(), MAX_COUNT);
}

TEST_F(TableView, TheDealFliesFromTheDealingPointAlongOneAxis) {
    StartGame(0, NEXT);
    ASSERT_TRUE(harness.DeliverGame(SUB_S_SEND_CARD, DealRecord(HandsWithOwn(OWN))));
    const CPoint start = View().DealingPoint();
    EXPECT_EQ(start, CPoint(512, 360 - 30));
    // The bound of 400 steps turns a deal that never ends into a failed check below instead of a
    // hang.
    for (int i = 0; i < 400 && View().IsDispatching(); ++i) {
        harness.Advance(SEND_CARD_INTERVAL);
        const CPoint now = View().DealingPoint();
        // Cards may fly along either axis, so at each step at least one coordinate must still
        // equal that of the start.
        EXPECT_TRUE(now.x == start.x || now.y == start.y) << now.x << "," << now.y;
    }
    EXPECT_FALSE(View().IsDispatching());
}

TEST_F(TableView, ResetEmptiesTheTableAndHidesEveryButton) {
    DealOwn(OWN, 40);
    View().ResetGameView();
    for (WORD seat = 0; seat < GAME_PLAYER; ++seat) {
        EXPECT_EQ(View().m_handCardControl[seat].GetCardCount(), 0);
        EXPECT_EQ(View().GetBullValue(seat), NO_VALUE);
    }
    EXPECT_FALSE(Shown(View().m_btOpenCard));
    EXPECT_FALSE(Shown(View().m_btScore[3]));
    EXPECT_EQ(View().GetBankerUser(), INVALID_CHAIR);
    // Loading the module is not part of a round, so the reset must keep it.
    EXPECT_TRUE(View().IsFirstModuleLoaded());
}

} // namespace
} // namespace Norwyn::testing
