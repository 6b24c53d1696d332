// The table as drawn: cards at the seats, the winning frame with the blink, chip stacks and labels,
// scores with their signs, and the result pop-up's frames.
#include "IvrennaTable.h"

#include <cstdlib>

namespace Ivrenna::testing {
namespace {

// COLORREF keeps red in its low byte and QRgb keeps blue there, so the two are compared channel by
// channel and never as whole numbers. Alpha is ignored.
bool SameColour(COLORREF a, QRgb b) {
    return GetRValue(a) == qRed(b) && GetGValue(a) == qGreen(b) && GetBValue(a) == qBlue(b);
}

// The sheet's cell (column, row) shows at `at`, for its opaque pixels of the top left corner.
bool ShowsCell(const ViewImage& view, const QImage& sheet, int column, int row, CPoint at) {
    // The sheet is a grid of 13 columns by 5 rows, so the cell size follows from the picture's own
    // size.
    const int width = sheet.width() / 13;
    const int height = sheet.height() / 5;
    int opaque = 0;
    // Left of where the next card of a row (19 px further) begins.
    for (int y = 2; y < height / 2; ++y) {
        for (int x = 2; x < 17; ++x) {
            const QRgb expected = sheet.pixel(column * width + x, row * height + y);
            // A translucent pixel is blended with whatever lies under the card, so its colour on
            // the table can't be foretold from the sheet.
            if (qAlpha(expected) != 255) {
                continue;
            }
            ++opaque;
            if (!SameColour(view.Pixel(at.x + x, at.y + y), expected)) {
                return false;
            }
        }
    }
    // With no opaque pixel in the sampled corner nothing was compared, and that must count as a
    // failure, not as a match.
    return opaque > 0;
}

bool ShowsCard(const ViewImage& view, const QImage& sheet, BYTE card, CPoint at) {
    // The low four bits are the value from 1 and the high four bits the row: 0x31 is column 0 of
    // row 3, and 0x0D is column 12 of row 0.
    return ShowsCell(view, sheet, (card & 0x0F) - 1, card >> 4, at);
}

// Pixels in the rectangle of this colour.
int CountColour(const ViewImage& view, const CRect& rect, COLORREF colour, int tolerance = 0) {
    int count = 0;
    // The right and bottom edges are outside the rectangle, as usual for a CRect.
    for (int y = rect.top; y < rect.bottom; ++y) {
        for (int x = rect.left; x < rect.right; ++x) {
            const COLORREF pixel = view.Pixel(x, y);
            // The channels are bytes but are promoted to int before the subtraction, so a
            // difference may be negative and needs the abs. The tolerance holds for each channel
            // separately and includes its limit.
            if (std::abs(GetRValue(pixel) - GetRValue(colour)) <= tolerance &&
                std::abs(GetGValue(pixel) - GetGValue(colour)) <= tolerance &&
                std::abs(GetBValue(pixel) - GetBValue(colour)) <= tolerance) {
                ++count;
            }
        }
    }
    return count;
}

// Shared setup for the drawing tests: players seated and the card sheet loaded, so a test can
// compare rendered pixels with the sheet's.
class TableViewTest : public IvrennaTable {
protected:
    void SetUp() override {
        IvrennaTable::SetUp();
        SeatPlayers();
        sheet = ResourcePicture("PNG", "PNG_CARD");
        // A fatal failure in SetUp keeps the test body from running, so no test reads pixels from
        // an empty sheet.
        ASSERT_FALSE(sheet.isNull());
    }
    // Leaves the picture in /tmp for a person to look at; no check reads it back.
    void Save(const ViewImage& image, const char* name) const {
        image.Save(std::string("/tmp/ivrenna-") + name + ".png");
    }

    QImage sheet;
};

TEST_F(TableViewTest, TheOwnHoleCardsShowAtTheOwnSeatAndTheOthersOnlyBacks) {
    DealHand({Card(3, 1), Card(0, 13)});
    const ViewImage shot = harness.RenderView();
    Save(shot, "deal");
    EXPECT_EQ(View().ViewSeat(ME), 4) << "the own chair sits at view seat 4 of 8";
    const CCardControl& own = View().m_cardControl[ME];
    EXPECT_TRUE(ShowsCard(shot, sheet, Card(3, 1), own.GetCardPoint(0)));
    EXPECT_TRUE(ShowsCard(shot, sheet, Card(0, 13), own.GetCardPoint(1)));
    const QImage small = ResourcePicture("PNG", "SMALL_CARD");
    for (WORD chair = 0; chair < PLAYERS; ++chair) {
        const CPoint origin = View().m_smallCardControl[chair].GetOrigin();
        // The sample is the centre of a back. The second back is expected 5 px to the right of the
        // first, hence the 5 added to the origin below.
        const QRgb expected = small.pixel(small.width() / 2, small.height() / 2);
        EXPECT_TRUE(
            SameColour(shot.Pixel(origin.x + 5 + small.width() / 2, origin.y + small.height() / 2), expected))
            << "the second back of chair " << chair;
        // The own chair holds two cards in its large control; at the other chairs that control
        // must stay empty, so their cards exist as small backs alone.
        EXPECT_EQ(View().m_cardControl[chair].GetCardCount(), chair == ME ? 2 : 0);
    }
}

TEST_F(TableViewTest, EachChairsControlsAreDrawnAtItsViewSeat) {
    DealHand();
    for (WORD chair = 0; chair < PLAYERS; ++chair) {
        const WORD seat = View().ViewSeat(chair);
        // GAME_PLAYER is added before ME is subtracted so that the remainder is never taken of a
        // negative number. With 8 seats the chair after ME gets (1 + 8 + 4) % 8 = 5, and ME itself
        // gets 4.
        EXPECT_EQ(seat, (chair + GAME_PLAYER - ME + 4) % GAME_PLAYER);
        const CPoint origin = View().m_smallCardControl[chair].GetOrigin();
        const CPoint anchor = View().SmallCardAnchor(seat);
        EXPECT_LE(std::abs(origin.x + 15 - anchor.x), 1) << chair;
    }
    // The banker's chips lie at the banker's seat's table point.
    const ViewImage shot = harness.RenderView();
    const CPoint chips = View().TableChipPoint(View().ViewSeat(0));
    const QImage chipSheet = ResourcePicture("PNG", "PNG_SCORE");
    // 10 is one chip of 10 (sheet cell 2), drawn at (x - 10, y - 9).
    EXPECT_TRUE(SameColour(shot.Pixel(chips.x - 10 + 10, chips.y - 9 + 2), chipSheet.pixel(2 * 20 + 10, 2)));
}

// Marks the first own card as winning and renders once after each of two blink intervals. The
// frame must be there exactly when BlinkOn says so.
TEST_F(TableViewTest, TheWinningFrameShowsOnlyWhileTheBlinkIsOn) {
    DealHand();
    CCardControl& own = View().m_cardControl[ME];
    const BYTE winning[] = {own.GetItem(0).card};
    ASSERT_TRUE(own.MarkWinningCards(winning, 1));
    const QImage frame = ResourcePicture("PNG", "CARD_MASK");
    const CPoint at = own.GetCardPoint(0);
    View().StartBlink();
    bool sawOn = false;
    bool sawOff = false;
    for (int tick = 0; tick < 2; ++tick) {
        harness.Advance(BLINK_INTERVAL);
        const ViewImage shot = harness.RenderView();
        // The frame is detected indirectly: it covers part of the sampled corner, so the card's
        // pixels no longer match the sheet while it is drawn.
        const bool framed = ShowsCard(shot, sheet, own.GetItem(0).card, at) == false;
        (View().BlinkOn() ? sawOn : sawOff) = true;
        EXPECT_EQ(framed, View().BlinkOn()) << "tick " << tick;
        if (View().BlinkOn()) {
            Save(shot, "blink-on");
        }
    }
    // A blink stuck in one state could still agree with the picture on both ticks, so both states
    // must have been seen.
    EXPECT_TRUE(sawOn && sawOff);
    EXPECT_FALSE(frame.isNull());
}

TEST_F(TableViewTest, ASixChipStackIsLabelledWithTheGroupedAmount) {
    DealHand();
    View().SetStreetChips(3, 12345);
    const ViewImage shot = harness.RenderView();
    Save(shot, "stack");
    // The two samples below take the two ends of the stack. Five steps of 3 px put the sixth chip
    // 15 px above the first, whose lower part, row 17, is still visible.
    const CPoint foot = View().TableChipPoint(View().ViewSeat(3));
    const QImage chips = ResourcePicture("PNG", "PNG_SCORE");
    // Six chips of 1000 (cell 6), the top one at y - 9 - 15.
    EXPECT_TRUE(SameColour(shot.Pixel(foot.x, foot.y - 9 - 15 + 2), chips.pixel(6 * 20 + 10, 2)));
    EXPECT_TRUE(SameColour(shot.Pixel(foot.x, foot.y - 9 + 17), chips.pixel(6 * 20 + 10, 17)));
    // The label in yellow under the stack.
    EXPECT_GT(
        CountColour(shot, CRect(foot.x - 50, foot.y + 8, foot.x + 46, foot.y + 26), RGB(255, 255, 0), 40),
        20);
}

// The same digits are drawn with and without the sign, so any extra pixels in the score colour
// come from the minus.
TEST_F(TableViewTest, ANegativeScoreIsWrittenWithItsSign) {
    ASSERT_TRUE(DeliverFree());
    const CPoint plate = View().NamePlatePoint(View().ViewSeat(0));
    // Both renders are counted in this one rectangle, otherwise the two counts could not be
    // compared.
    const CRect scoreRect(plate.x, plate.y + 20, plate.x + 108, plate.y + 50);
    harness.SetScore(0, 2500);
    const int positive = CountColour(harness.RenderView(), scoreRect, RGB(255, 255, 4), 30);
    harness.SetScore(0, -2500);
    const ViewImage shot = harness.RenderView();
    Save(shot, "free");
    const int negative = CountColour(shot, scoreRect, RGB(255, 255, 4), 30);
    EXPECT_GT(positive, 20) << "the score shows";
    EXPECT_GT(negative, positive) << "and with a minus sign when negative";
}

// The pop-up alone, as its own window renders.
class ResultPopUp : public TableViewTest {};

TEST_F(ResultPopUp, ShowsTheFrameOfTheScoresSignAndTheWholeScore) {
    ASSERT_TRUE(DeliverFree());
    const QImage picture = ResourcePicture("BITMAP", "168");
    // The picture holds three frames side by side, 3 * 198 = 594, and the frame index is
    // multiplied by 198 below.
    ASSERT_EQ(picture.width(), 594);
    CGameScoreWindow& window = View().m_gameScoreWindow;
    window.ShowWindow(SW_SHOW);
    struct Case {
        INT64 score;
        int frame;
    };
    // A win takes frame 0, a zero score frame 1 and a loss frame 2. The last score is 2 to the
    // power 32, whose low 32 bits are all zero: cut to 32 bits it would pick frame 1 instead of 0.
    const Case cases[] = {{1, 0}, {0, 1}, {-1, 2}, {4'294'967'296, 0}};
    for (const Case& c : cases) {
        window.SetGameScore(ME, c.score);
        EXPECT_EQ(window.FrameIndex(), c.frame);
        const ViewImage shot = harness.RenderWindow(window);
        ASSERT_EQ(shot.Width(), 198);
        ASSERT_EQ(shot.Height(), 88);
        // A pixel of the frame's own area, away from the texts.
        EXPECT_TRUE(SameColour(shot.Pixel(20, 40), picture.pixel(c.frame * 198 + 20, 40))) << c.score;
        if (c.score == 4'294'967'296) {
            shot.Save("/tmp/ivrenna-popup.png");
        }
    }
    EXPECT_FALSE(harness.RenderView().Pixel(5, 0) == CLR_INVALID);
}

TEST_F(ResultPopUp, CountsFiveToOneThenHidesWithoutTellingTheEngineWhenNotAsked) {
    ASSERT_TRUE(DeliverFree());
    CGameScoreWindow& window = View().m_gameScoreWindow;
    window.SetCloseNotify(false);
    window.ShowWindow(SW_SHOW);
    window.StartCountdown();
    // The first value is read before any tick, so five values need just four ticks and the pop-up
    // is still up at 1.
    std::vector<int> shown = {window.GetCountdown()};
    for (int tick = 0; tick < 4; ++tick) {
        harness.Advance(1000);
        shown.push_back(window.GetCountdown());
        EXPECT_TRUE(Shown(window));
    }
    EXPECT_EQ(shown, (std::vector<int>{5, 4, 3, 2, 1}));
    // Counted after the fourth tick, so the comparison covers the closing tick alone.
    const std::size_t clocks = harness.ClocksSet().size();
    harness.Advance(1000);
    EXPECT_FALSE(Shown(window));
    // Hiding puts the count back to 5, ready for the next countdown.
    EXPECT_EQ(window.GetCountdown(), 5);
    EXPECT_EQ(harness.ClocksSet().size(), clocks) << "no WM_USER+107 without notify";
}

} // namespace
} // namespace Ivrenna::testing
