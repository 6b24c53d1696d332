// The table view's drawing: a few pixels and regions that show each element where it belongs.
#include "SavernTable.h"

#include <cstdlib>

namespace Savern::testing {
namespace {

// The tests rely on this dealing order: 9h is in the hand once and stands at index 6, the index
// the raised-card test computes its x from.
const std::vector<BYTE> kHand = Cards("3s 4d 5h 6c 7d 8s 9h 10c Jd Qs Kh 4c 5d 6h 7s 8d");

constexpr int kWidth = 1024;
constexpr int kHeight = 720;

// Each channel is compared on its own. The macros yield bytes that are promoted to int, so a
// difference may be negative and abs is needed. With the default tolerance 0xB0 and 0xBC still
// match, being 12 apart; 13 does not.
bool Near(COLORREF a, COLORREF b, int tolerance = 12) {
    return std::abs(GetRValue(a) - GetRValue(b)) <= tolerance &&
           std::abs(GetGValue(a) - GetGValue(b)) <= tolerance &&
           std::abs(GetBValue(a) - GetBValue(b)) <= tolerance;
}

// The right and bottom edges are outside the area, so a region 5 wide and 12 high gives at most
// 60.
int CountNear(const ViewImage& image, const CRect& area, COLORREF colour, int tolerance = 12) {
    int count = 0;
    for (int y = area.top; y < area.bottom; ++y) {
        for (int x = area.left; x < area.right; ++x) {
            count += Near(image.Pixel(x, y), colour, tolerance) ? 1 : 0;
        }
    }
    return count;
}

// The stand-in pictures' fill colours (Savern.manifest).
constexpr COLORREF kPassFill = RGB(0xB0, 0x30, 0x30);
constexpr COLORREF kBombFill = RGB(0xD0, 0x50, 0x10);

class TableView : public SavernTable {
protected:
    // The base set-up must come first because the deal goes through its harness. A failed ASSERT
    // here also keeps the test body from running on a table without a hand.
    void SetUp() override {
        SavernTable::SetUp();
        ASSERT_TRUE(harness.DeliverGame(SUB_S_GAME_START, Deal(ME, LEFT, kHand)));
    }
};

TEST_F(TableView, TheHandStandsOnItsAnchorAndARaisedCardTwentyPixelsHigher) {
    // Taken before the raise and used after it, so the checks also need the row to keep its place
    // and size when a card goes up.
    const CRect hand = PlaceInView(Hand());
    EXPECT_EQ(hand.bottom, kHeight - 70);
    // One pixel is allowed for an odd width: 401 pixels centred on 1024 run from 312 to 713, which
    // adds up to 1025.
    EXPECT_LE(std::abs(hand.left + hand.right - kWidth), 1) << "centred on the view";
    Hand().RaiseCards(Cards("9h").data(), 1); // card 6
    const ViewImage view = harness.RenderView();
    // Twelve pixels inside the card's left edge, because the next card overlaps what lies further
    // right.
    const int raisedX = hand.left + 6 * HAND_SPACING + 12;
    const int loweredX = hand.left + 5 * HAND_SPACING + 12;
    const int lastX = hand.right - 5; // the last card's right edge, past every other card
    // The table's colour is sampled just beside the hand at the same heights, so the checks need
    // no fixed background colour.
    const COLORREF tableAtTop = view.Pixel(hand.left - 5, hand.top + 3);
    const COLORREF tableAtBottom = view.Pixel(hand.left - 5, hand.bottom + 3);
    // The card faces are white near their top edge; the table shows above a lowered card.
    EXPECT_TRUE(Near(view.Pixel(raisedX, hand.top + 3), RGB(255, 255, 255), 40));
    // The same column is read twice: table at the raised height, then card HAND_RAISE further
    // down.
    EXPECT_TRUE(Near(view.Pixel(loweredX, hand.top + 3), tableAtTop, 20));
    EXPECT_TRUE(Near(view.Pixel(loweredX, hand.top + HAND_RAISE + 3), RGB(255, 255, 255), 40));
    EXPECT_TRUE(Near(view.Pixel(lastX, hand.bottom - 3), RGB(255, 255, 255), 40)) << "down to the anchor";
    EXPECT_TRUE(Near(view.Pixel(lastX, hand.bottom + 3), tableAtBottom, 20)) << "nothing below the anchor";
}

TEST_F(TableView, TheCardCountStandsUnderTheName) {
    const CPoint name = View().m_ptNickName[0];
    const CRect countLine(name.x, name.y + LINE_BELOW, name.x + 80, name.y + LINE_BELOW + 16);
    // This picture is kept, since the later checks still need it after the count has been changed
    // to 0.
    const ViewImage sixteen = harness.RenderView();
    EXPECT_GT(CountNear(sixteen, countLine, NAME_COLOUR_ON_CLOCK, 30), 20) << "the left seat's clock runs";
    // A count of zero must still be written; one digit leaves fewer pixels than two, hence the
    // lower bound.
    View().SetCardCount(0, 0);
    EXPECT_GT(CountNear(harness.RenderView(), countLine, NAME_COLOUR_ON_CLOCK, 30), 10);
    const CRect below(name.x, name.y + 2 * LINE_BELOW, name.x + 80, name.y + 2 * LINE_BELOW + 16);
    EXPECT_EQ(CountNear(sixteen, below, NAME_COLOUR, 30), 0);
    // The right seat's texts end at its name point.
    const CPoint right = View().m_ptNickName[2];
    EXPECT_GT(CountNear(sixteen,
                        CRect(right.x - 80, right.y + LINE_BELOW, right.x, right.y + LINE_BELOW + 16),
                        NAME_COLOUR, 30),
              20);
}

TEST_F(TableView, TheBombMarkShowsOnlyForANonZeroCount) {
    for (WORD seat = 0; seat < SEAT_COUNT; ++seat) {
        const CPoint mark = View().BombMarkPoint(seat);
        const CRect picture(mark.x + 3, mark.y + 3, mark.x + 8, mark.y + 15);
        // Seat 2 is laid out to the left, so its text ends at the mark; the others begin 32 pixels
        // to the right of it. Both regions are 60 wide.
        const CRect text(seat == 2 ? mark.x - 60 : mark.x + 32, mark.y + LINE_BELOW,
                         seat == 2 ? mark.x : mark.x + 92, mark.y + LINE_BELOW + 16);
        // Earlier seats keep their count of 2, so a mark that strayed into this seat's regions
        // would fail the zero checks.
        View().SetBombCount(seat, 0);
        const ViewImage none = harness.RenderView();
        EXPECT_EQ(CountNear(none, picture, kBombFill), 0) << seat;
        EXPECT_EQ(CountNear(none, text, BOMB_TEXT_COLOUR, 40), 0) << seat;
        View().SetBombCount(seat, 2);
        const ViewImage two = harness.RenderView();
        // The region is 5 by 12, so more than 45 of its 60 pixels must have the fill colour.
        EXPECT_GT(CountNear(two, picture, kBombFill), picture.Width() * picture.Height() * 3 / 4) << seat;
        EXPECT_GT(CountNear(two, text, BOMB_TEXT_COLOUR, 40), 8) << seat;
    }
}

TEST_F(TableView, PassPicturesShowAtTheMarkedSeats) {
    // Every seat is cleared first, so seat 2 is the one seat expected to show a picture.
    View().SetPassMark(ALL_SEATS, 0);
    View().SetPassMark(2, 1);
    const ViewImage view = harness.RenderView();
    for (WORD seat = 0; seat < SEAT_COUNT; ++seat) {
        const CPoint at = View().PassMarkPoint(seat);
        const CRect edge(at.x + 3, at.y + 4, at.x + 6, at.y + 26);
        // One comparison covers both cases: the edge is 3 by 22, and more than 49 of its 66 pixels
        // must match at seat 2 and must not elsewhere.
        EXPECT_EQ(CountNear(view, edge, kPassFill) > edge.Width() * edge.Height() * 3 / 4, seat == 2) << seat;
    }
}

TEST_F(TableView, TheCellScoreIsWrittenOnItsPanel) {
    const CRect digits(40, 9, 85, 24);
    View().SetCellScore(0);
    const int zero = CountNear(harness.RenderView(), digits, RGB(255, 255, 255), 30);
    View().SetCellScore(12345);
    const int large = CountNear(harness.RenderView(), digits, RGB(255, 255, 255), 30);
    EXPECT_GT(zero, 5);
    // Measured against the single digit: if 0 leaves 10 white pixels, 12345 must leave more than
    // 20.
    EXPECT_GT(large, zero * 2);
}

TEST_F(TableView, TheScoreWindowIsCentredAndWritesItsRows) {
    ASSERT_TRUE(
        harness.DeliverGame(SUB_S_GAME_END, End({Cards("5s"), {}, Cards("4c 5c")}, {-12345, 20, -8})));
    const CRect window = PlaceInView(View().m_scoreWindow);
    // Exact equality holds only for a window of even width, as the view's width is even.
    EXPECT_EQ(window.left + window.right, kWidth);
    EXPECT_EQ(window.top + window.bottom, kHeight);
    const ViewImage view = harness.RenderView();
    for (int row = 0; row < SCORE_ROWS; ++row) {
        // Rows begin 63 pixels below the window's top and are 19 high, so row 2 starts at 101.
        // Names take x 15 to 141 and scores 141 to 197.
        const int top = window.top + 63 + 19 * row;
        EXPECT_GT(
            CountNear(view, CRect(window.left + 15, top, window.left + 141, top + 19), RGB(0, 0, 0), 60), 10)
            << "name " << row;
        EXPECT_GT(
            CountNear(view, CRect(window.left + 141, top, window.left + 197, top + 19), RGB(0, 0, 0), 60), 5)
            << "score " << row;
    }
    // The strip where one more row would stand must hold no dark text.
    const int below = window.top + 63 + 19 * SCORE_ROWS;
    EXPECT_EQ(
        CountNear(view, CRect(window.left + 15, below, window.left + 197, below + 19), RGB(0, 0, 0), 60), 0);
}

} // namespace
} // namespace Savern::testing
