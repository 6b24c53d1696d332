// What the table shows, read from the rendered view: a few pixels or regions that show the behaviour.
#include "JorvaleTable.h"

#include "resources/ResourceRegistry.h"

#include <QImage>

namespace Jorvale::testing {
namespace {

using orvanta::testing::ViewImage;

QImage Picture(const char* name) {
    const auto bytes = orvanta::resources::Find("PNG", name);
    QImage image =
        QImage::fromData(reinterpret_cast<const uchar*>(bytes.data()), static_cast<int>(bytes.size()));
    // One fixed format with an alpha channel, so Shows can tell opaque pixels from the rest
    // whatever format the picture was stored in. Data that can't be decoded gives a null image.
    return image.convertToFormat(QImage::Format_ARGB32);
}

// The opaque pixels of the picture's part `patch` (picture co-ordinates) show at `at` + the patch's offset
// inside `source`.
bool Shows(const ViewImage& view, const QImage& picture, QPoint source, QRect patch, CPoint at) {
    // Counted so that a patch without a single opaque pixel returns false instead of matching
    // anything.
    int opaque = 0;
    // QRect's bottom() and right() are the last row and column inside the rectangle, hence the
    // `<=`.
    for (int y = patch.top(); y <= patch.bottom(); ++y) {
        for (int x = patch.left(); x <= patch.right(); ++x) {
            const QRgb expected = picture.pixel(source.x() + x, source.y() + y);
            // A translucent pixel is mixed with whatever lies beneath it, so its colour on screen
            // can't be told from the picture alone.
            if (qAlpha(expected) != 255) {
                continue;
            }
            ++opaque;
            if (view.Pixel(at.x + x, at.y + y) != RGB(qRed(expected), qGreen(expected), qBlue(expected))) {
                return false;
            }
        }
    }
    return opaque > 0;
}

class TableView : public JorvaleTable {
protected:
    // The visible strip of the first card of the own row: its face or the back.
    bool HoleShowsFace() {
        const ViewImage view = harness.RenderView();
        const CPoint origin = View().m_cardControl[OWN_VIEW_CHAIR].GetOriginPoint();
        const QImage sheet = Picture("GAME_CARD");
        // The sheet has 13 columns for the ranks and five rows: four suits, then a row that holds
        // the back in its third column.
        const int w = sheet.width() / 13;
        const int h = sheet.height() / 5;
        const QRect strip(3, 3, 15, 40);
        // For 0x3D this is column 12, row 3.
        const bool face =
            Shows(view, sheet, QPoint(((OWN_HOLE & 0x0F) - 1) * w, (OWN_HOLE >> 4) * h), strip, origin);
        const bool back = Shows(view, sheet, QPoint(2 * w, 4 * h), strip, origin);
        // Also fails when neither matches, for example because the card was drawn at another
        // place, so a false result does mean the back.
        EXPECT_NE(face, back);
        return face;
    }
};

TEST_F(TableView, OwnHoleCardIsABackUntilPeekedThenItsFaceForTwoSeconds) {
    StartGame(ME);
    EXPECT_FALSE(HoleShowsFace());
    const CPoint origin = View().m_cardControl[OWN_VIEW_CHAIR].GetOriginPoint();
    harness.Click(origin.x + 10, origin.y + 50);
    EXPECT_TRUE(HoleShowsFace());
    // 20 ms before the peek ends; the next advance goes to 20 ms after it.
    harness.Advance(PEEK_TIME - 20);
    EXPECT_TRUE(HoleShowsFace());
    harness.Advance(40);
    EXPECT_FALSE(HoleShowsFace());

    // Peeks again right before the end, so the peek's own timer is still due when the result
    // arrives and must not turn the card back.
    harness.Click(origin.x + 10, origin.y + 50);
    ASSERT_TRUE(
        harness.DeliverGame(SUB_S_GAME_END, EndRecord({0, OWN_HOLE, 0, 0, 0}, {-10, 40, -10, -10, -10})));
    harness.Advance(6000);
    EXPECT_TRUE(HoleShowsFace()) << "after the end it stays up";
}

TEST_F(TableView, AStackDrawsAtMostSixChips) {
    const WORD seat = ViewOf(2);
    const CPoint stack = View().m_stackPoint[seat];
    const auto column = [&](INT64 amount) {
        // Written straight into the view, so no chips fly and the picture depends on the amount
        // alone.
        View().m_stackAmount[seat] = amount;
        const QImage image = harness.RenderView().Image();
        return image.copy(stack.x - 14, stack.y - 60, 28, 70);
    };
    // 36: 10 10 10 5 1 (five chips); 37: six; 39: eight (10 10 10 5 1 1 1 1).
    const QImage five = column(36);
    const QImage six = column(37);
    const QImage eight = column(39);
    // The first check shows that a sixth chip is drawn, the second that the seventh and eighth are
    // not.
    EXPECT_NE(five, six);
    EXPECT_EQ(six, eight);
}

TEST_F(TableView, FlyingChipsDrawAtMostFiveASeat) {
    const WORD seat = ViewOf(2);
    View().SetSeatChips(89, seat); // 50 10 10 10 5 1 1 1 1: nine chips
    ASSERT_EQ(View().m_chipsToSeat.GetCount(), 9);
    harness.Advance(CHIP_INTERVAL);
    const QImage nine = harness.RenderView().Image();
    while (View().m_chipsToSeat.GetCount() > 5) {
        // Removes from index 5 on and so keeps the first five. No time passes between the
        // pictures, so the remaining chips stay where they are.
        View().m_chipsToSeat.RemoveAt(5);
    }
    const QImage five = harness.RenderView().Image();
    View().m_chipsToSeat.RemoveAt(4);
    const QImage four = harness.RenderView().Image();
    EXPECT_EQ(nine, five);
    // Proves that the fifth chip is visible; otherwise the equality above could hold with fewer
    // chips drawn.
    EXPECT_NE(five, four);
}

TEST_F(TableView, NegativeEndScoreShowsTheMinusHalfAndNoMinusGlyph) {
    const QImage sign = Picture("SUM_IMSUM");
    const QImage digits = Picture("LOSE_NUMBER");
    const int cell = digits.width() / 10;
    const int half = sign.width() / 2;
    for (const INT64 score : {INT64{-12}, INT64{12}}) {
        // Shown and target are set to the same value, so the score isn't still counting towards
        // its end when the picture is taken.
        View().m_endScoreShown[0] = View().m_endScoreTarget[0] = score;
        const ViewImage view = harness.RenderView();
        const CPoint at = View().m_endScorePoint[0];
        // The number of characters with the minus sign counted: 3 for -12, 2 for 12. It sets how
        // far left of the centre the drawing starts.
        const int n = score < 0 ? 3 : 2;
        const CPoint origin(at.x - sign.width() / 4 - static_cast<int>(n * 0.5 * cell),
                            at.y - digits.height() / 2);
        const QRect patch(4, 4, half - 8, sign.height() - 8);
        // The left half of the picture is the plus and the right half the minus. Each score must
        // show its own half and not the other.
        EXPECT_EQ(Shows(view, sign, QPoint(score < 0 ? half : 0, 0), patch, origin), true) << score;
        EXPECT_EQ(Shows(view, sign, QPoint(score < 0 ? 0 : half, 0), patch, origin), false) << score;
        if (score < 0) {
            const QRect glyph(3, 3, cell - 6, digits.height() - 6);
            // The digit sheet starts at 0, so '1' is column 1. A separate minus glyph would push
            // the digits one cell to the right and fail both checks.
            EXPECT_TRUE(Shows(view, digits, QPoint(1 * cell, 0), glyph, origin + CSize(half, 0)))
                << "the '1' right after the sign";
            EXPECT_TRUE(Shows(view, digits, QPoint(2 * cell, 0), glyph, origin + CSize(half + cell, 0)));
        }
    }
}

TEST_F(TableView, SeatBoxAndBetLineFollowWhatTheyShow) {
    const WORD seat = ViewOf(3);
    const CPoint centre = View().m_seatCentre[seat];
    const QImage box = Picture("USER_INFO_H");
    const auto region = [&] {
        // The 20 extra rows below the box take in the bet line.
        return harness.RenderView().Image().copy(centre.x - box.width() / 2, centre.y - box.height() / 2,
                                                 box.width(), box.height() + 20);
    };
    View().SetUserScore(seat, 1000);
    const QImage first = region();
    View().SetUserScore(seat, 12345678);
    EXPECT_NE(region(), first) << "a new score draws the box anew";
    View().SetUserScore(seat, 1000);
    // Going back to the old score must give the old picture exactly, with nothing left over from
    // the longer number.
    EXPECT_EQ(region(), first);
    View().SetTableScore(seat, 500);
    const QImage betting = region();
    EXPECT_NE(betting, first);
    View().SetTableScore(seat, 600);
    EXPECT_NE(region(), betting);
    // A bet of zero removes the line altogether instead of showing a 0.
    View().SetTableScore(seat, 0);
    EXPECT_EQ(region(), first);
}

TEST_F(TableView, ActionMarkerHidesOnceTheEndScoreShows) {
    const QImage back = Picture("ACTION_BACK");
    const int w = back.width() / 5;
    const QRect corner(2, 2, 8, 4);
    View().SetUserAction(0, AC_ADD_SCORE);
    const CPoint at = View().m_markerPoint[0] - CSize(w / 2, back.height() / 2);
    EXPECT_TRUE(Shows(harness.RenderView(), back, QPoint(0, 0), corner, at));
    // The action itself stays set; the end score alone has to hide the marker.
    View().m_endScoreShown[0] = View().m_endScoreTarget[0] = 5;
    EXPECT_FALSE(Shows(harness.RenderView(), back, QPoint(0, 0), corner, at));
}

TEST_F(TableView, MarkerClearsAfterThreeSeconds) {
    View().SetUserAction(3, AC_FOLLOW);
    harness.Advance(ACTION_TIME - 10);
    // Reads the field instead of the picture: 10 ms before the time is up the chair is still set,
    // 10 ms after it is NO_CHAIR.
    EXPECT_EQ(View().m_actionChair, 3);
    harness.Advance(20);
    EXPECT_EQ(View().m_actionChair, NO_CHAIR);
}

TEST_F(TableView, FiveOpenedCardsShowTheirHandType) {
    const QImage types = Picture("CARD_TYPE");
    const int w = types.width() / 9;
    const WORD seat = ViewOf(2);
    const BYTE cards[HAND_CARD_COUNT] = {0x3D, 0x3C, 0x3B, 0x3A, 0x39}; // K Q J 10 9 of spades
    View().m_cardControl[seat].SetCards(cards, HAND_CARD_COUNT);
    // The first card counts as face down until this is set, and the hand type is for five open
    // cards.
    View().m_cardControl[seat].m_holeShown = 1;
    View().m_endScoreShown[seat] = View().m_endScoreTarget[seat] = 30;
    const CPoint centre = View().m_cardControl[seat].GetCenterPoint();
    const CPoint at(centre.x - w / 2, centre.y - types.height() / 2);
    // Hand types count from 1 and the picture's columns from 0, hence the minus one.
    EXPECT_TRUE(
        Shows(harness.RenderView(), types, QPoint((CT_STRAIGHT_FLUSH - 1) * w, 0), QRect(2, 2, 6, 4), at));
}

// Not derived from JorvaleTable, because the view width has to be in the options before the
// harness is built.
class OddWidth : public ::testing::Test {
protected:
    static HarnessOptions Options() {
        HarnessOptions options = FiveChairs();
        options.viewWidth = 1023;
        return options;
    }
    CClientApp app;
    TableHarness oddHarness{app, Options()};
};

TEST_F(OddWidth, PositionsUseTheIntegerHalf) {
    ASSERT_TRUE(oddHarness.Start());
    oddHarness.SetMe(ME);
    oddHarness.Seat(ME, u"小雨", START_SCORE, US_PLAYING);
    CTableView& view = oddHarness.EngineAs<CClientEngine>().TableView();
    // 1023 / 2 is 511 in whole numbers; the half pixel is dropped, not rounded up.
    EXPECT_EQ(view.m_seatCentre[OWN_VIEW_CHAIR].x, 511);
    EXPECT_EQ(view.m_potRect.left, 511 - 75);
    EXPECT_EQ(view.m_dealerPoint.x, 511 + 20);
    const QImage box = Picture("USER_INFO_H");
    const CPoint corner(511 - box.width() / 2, view.m_seatCentre[OWN_VIEW_CHAIR].y - box.height() / 2);
    const ViewImage shot = oddHarness.RenderView();
    EXPECT_TRUE(Shows(shot, box, QPoint(0, 0), QRect(0, 20, 1, 5), corner));
    // The patch is a single column at the box's left edge, so a match one pixel further left would
    // mean the edge isn't where it should be.
    EXPECT_FALSE(Shows(shot, box, QPoint(0, 0), QRect(0, 20, 1, 5), corner - CSize(1, 0)));
}

} // namespace
} // namespace Jorvale::testing
