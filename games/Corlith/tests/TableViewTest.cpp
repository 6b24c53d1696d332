// The table view as a person sees it: pixels of the drawn table, and the buttons through clicks.
#include "CorlithTable.h"

#include "classlib/CWinApp.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>

#include <filesystem>

namespace Corlith::testing {
namespace {

using orvanta::testing::ViewImage;

// The 17 cards dealt to the own seat; with the three of kBottom the banker holds 20, none of them
// twice. Tests that let the side seats play use cards missing from both lists, such as 9s, 6h and
// 7h.
const std::vector<BYTE> kHand = Cards("3d 4d 5d 6d 7d 8d 9c 9d Jd Qd Kd Ad 2d 5c 5h 5s 7c");
const std::vector<BYTE> kBottom = Cards("3c 3h 4c");

// Size of one card cell in card.png. CardPart finds cells with it, and the played row's expected
// origin is worked out from the height.
constexpr int kCardWidth = 78;
constexpr int kCardHeight = 105;

// One fixed pixel format gives every picture an alpha channel, which ShowsPart reads to tell
// opaque pixels from the rest.
QImage Picture(const char* path) {
    return QImage(QString::fromUtf8(path)).convertToFormat(QImage::Format_ARGB32);
}

// The part of the picture shows with its top left corner at `at`: every opaque pixel of the part is
// there, and the part has some.
bool ShowsPart(const ViewImage& view, const QImage& picture, QRect part, QPoint at) {
    int opaque = 0;
    for (int y = 0; y < part.height(); ++y) {
        for (int x = 0; x < part.width(); ++x) {
            const QRgb expected = picture.pixel(part.x() + x, part.y() + y);
            // Pixels that are not fully opaque let the background through, so their colour in the
            // view cannot be known from the picture alone.
            if (qAlpha(expected) != 255) {
                continue;
            }
            ++opaque;
            const COLORREF shown = view.Pixel(at.x() + x, at.y() + y);
            if (GetRValue(shown) != qRed(expected) || GetGValue(shown) != qGreen(expected) ||
                GetBValue(shown) != qBlue(expected)) {
                // The first wrong pixel ends the search. A false result therefore means that at
                // least one opaque pixel differs, not that nothing of the part is visible.
                return false;
            }
        }
    }
    // Without an opaque pixel the loop compares nothing and would agree with any view. This check
    // fails the test even where the caller expects false.
    EXPECT_GT(opaque, 0) << "the part of the picture has no opaque pixel";
    return opaque > 0;
}

// A part of the card's cell in the sheet.
QRect CardPart(BYTE card, int x, int y, int width, int height) {
    // The low four bits hold the card's value counted from 1 and give the column; the high bits
    // give the row. Card 0x1D is column 12, row 1, so its cell starts at (936, 105), and x and y
    // are added to that.
    return {((card & 0x0F) - 1) * kCardWidth + x, (card >> 4) * kCardHeight + y, width, height};
}

class TableView : public CorlithTable {
protected:
    // Sets the shown state directly, for tests that need the drawn table but no deal. The extra
    // render goes before the one the test looks at.
    void ShowTable() {
        View().m_tableShown = true;
        harness.RenderView();
    }
    // GetWindowRect answers in screen coordinates, while pixels are read in those of the view, so
    // the rectangle is converted before a test compares the two.
    CRect WindowRectInView(const CWnd& window) {
        CRect rect;
        window.GetWindowRect(&rect);
        View().ScreenToClient(&rect);
        return rect;
    }
    // From the free table, so that the hand shows its faces.
    void DealAsBankerAndLead() {
        ASSERT_TRUE(harness.DeliverStatus(GS_FREE, FreeStatus(BASE_SCORE)));
        // The start button appears during a paint, not on the status message, so the table is
        // painted once before the start command goes out.
        harness.RenderView();
        Send(IDM_START);
        DealAndBecomeBanker(kHand, kBottom);
    }

    QImage cards = Picture("Corlith/Images/base/card.png");
};

// --- the own hand ---

TEST_F(TableView, TheOwnHandStandsOnItsAnchorCentredAndBottomAligned) {
    DealAsBankerAndLead();
    const ViewImage view = harness.RenderView();
    const CRect hand = WindowRectInView(View().m_handCardControl);

    EXPECT_EQ(hand.bottom, 606);
    // The middle may be off by one, since halving an odd sum drops the half pixel.
    EXPECT_NEAR((hand.left + hand.right) / 2, 507, 1);
    const BYTE first = Engine().HandCards()[0];
    const int raise = View().m_handCardControl.GetRaiseHeight();
    // The control keeps a strip of the raise height free above cards that are not raised, so the
    // card's top is looked for that far below the window's top. Only a narrow corner is compared,
    // because the next card may cover the rest.
    EXPECT_TRUE(
        ShowsPart(view, cards, CardPart(first, 2, 2, 16, 36), QPoint(hand.left + 2, hand.top + raise + 2)));
}

// Looks for the same corner at both heights, before and after raising. Checking that it has left
// the lower place shows that the card moved and was not drawn twice.
TEST_F(TableView, ARaisedCardShowsHigherByItsRaise) {
    DealAsBankerAndLead();
    const CRect hand = WindowRectInView(View().m_handCardControl);
    const BYTE first = Engine().HandCards()[0];
    const int raise = View().m_handCardControl.GetRaiseHeight();
    const QRect corner = CardPart(first, 2, 2, 16, 36);

    EXPECT_FALSE(ShowsPart(harness.RenderView(), cards, corner, QPoint(hand.left + 2, hand.top + 2)));
    Raise({first});
    const ViewImage raised = harness.RenderView();
    EXPECT_TRUE(ShowsPart(raised, cards, corner, QPoint(hand.left + 2, hand.top + 2)));
    EXPECT_FALSE(ShowsPart(raised, cards, corner, QPoint(hand.left + 2, hand.top + raise + 2)));
}

// --- the table ---

TEST_F(TableView, PlayedRowsDrawEachCardTwentyPixelsOnFromTheRowOrigin) {
    DealAsBankerAndLead();
    ASSERT_TRUE(harness.DeliverGame(SUB_S_OUT_CARD, Play(LEFT, ME, Cards("9s 9h"))));
    const ViewImage view = harness.RenderView();
    const CPoint origin = View().m_rowOrigin[0];
    // The cards are read back from the view, so the test does not depend on the order in which it
    // keeps the 9s and the 9h.
    const BYTE* row = View().m_playedRows[0];

    EXPECT_EQ(origin, CPoint(287, 301 - kCardHeight));
    EXPECT_TRUE(ShowsPart(view, cards, CardPart(row[0], 2, 2, 16, 36), QPoint(origin.x + 2, origin.y + 2)));
    // The second card starts 20 pixels to the right, and the corner begins 2 pixels inside it,
    // hence 22. As the last card of the row it has nothing on top, so a wider part can be compared
    // than for the first.
    EXPECT_TRUE(ShowsPart(view, cards, CardPart(row[1], 2, 2, 40, 36), QPoint(origin.x + 22, origin.y + 2)));
}

TEST_F(TableView, ACardByteOutsideTheSheetDrawsNothing) {
    ShowTable();
    const ViewImage before = harness.RenderView();
    // By the sheet's layout 0x5D would be row 5 and 0x0E column 13. Both are written straight into
    // the row, past any check a game message would go through.
    View().m_playedRows[0][0] = 0x5D;
    View().m_playedRows[0][1] = 0x0E;
    View().m_playedCounts[0] = 2;
    View().m_rowOrigin[0] = CPoint(287, 196);
    const ViewImage after = harness.RenderView();

    // Each point lies 13 pixels right of and 44 below the top left corner its card would have: 300
    // - 287 for the first, 320 - 307 for the second, and 240 - 196 down.
    EXPECT_EQ(after.Pixel(300, 240), before.Pixel(300, 240));
    EXPECT_EQ(after.Pixel(320, 240), before.Pixel(320, 240));
}

struct SideHandCase {
    int count;
    bool drawn;
};

class SideHands : public TableView, public ::testing::WithParamInterface<SideHandCase> {};

// The cases sit on both sides of each limit: 0 and 1, 20 and 21. Twenty is the most a seat holds,
// 17 dealt cards and the 3 bottom ones. Both sides get the same count, so one run checks both
// frames.
TEST_P(SideHands, AreDrawnForOneToTwentyCards) {
    const QImage frame = Picture("Corlith/Images/base/leave_card_num.png");
    View().m_leftCount = View().m_rightCount = GetParam().count;
    ShowTable();
    const ViewImage view = harness.RenderView();

    // The frame's left edge, beside its digits.
    const QRect edge(0, 0, 10, 40);
    EXPECT_EQ(ShowsPart(view, frame, edge, QPoint(117, 386)), GetParam().drawn);
    EXPECT_EQ(ShowsPart(view, frame, edge, QPoint(832, 386)), GetParam().drawn);
}

INSTANTIATE_TEST_SUITE_P(Counts, SideHands,
                         ::testing::Values(SideHandCase{0, false}, SideHandCase{1, true},
                                           SideHandCase{20, true}, SideHandCase{21, false}));

// --- the layouts of both orders ---

struct LayoutCase {
    bool clockwise;
    QPoint leftMark;  // seat 0
    QPoint rightMark; // seat 2
    // The edge of the face-up cards that is anchored. It is the side seat's outer edge: the left
    // one for cards on the left of the table, the right one for cards on the right.
    int leftFaceUpEdge;
    int rightFaceUpEdge;
};

class Layouts : public TableView, public ::testing::WithParamInterface<LayoutCase> {};

TEST_P(Layouts, PutTheSideSeatsMarksAndFaceUpCardsInPlace) {
    const LayoutCase& layout = GetParam();
    View().SetPlayOrder(layout.clockwise);
    // One call with INVALID_CHAIR is expected to mark both side seats, as both marks are looked
    // for below.
    View().SetPassMark(INVALID_CHAIR, 1);
    ShowTable();
    const ViewImage view = harness.RenderView();
    const QImage pass = Picture("Corlith/Images/base/pass.png");

    const QRect whole(0, 0, pass.width(), pass.height());
    EXPECT_TRUE(ShowsPart(view, pass, whole, layout.leftMark));
    EXPECT_TRUE(ShowsPart(view, pass, whole, layout.rightMark));
    const BYTE card = Cards("Kh")[0];
    for (WORD seat : {WORD{0}, WORD{2}}) {
        View().m_faceUpCardControl[seat].SetCards(&card, 1);
    }
    const CRect left = WindowRectInView(View().m_faceUpCardControl[0]);
    const CRect right = WindowRectInView(View().m_faceUpCardControl[2]);
    // Clockwise order swaps the sides: seat 0 moves to the right and is measured at its right
    // edge, seat 2 to the left and at its left edge.
    EXPECT_EQ(layout.clockwise ? left.right : left.left, layout.leftFaceUpEdge);
    EXPECT_EQ(layout.clockwise ? right.left : right.right, layout.rightFaceUpEdge);
    EXPECT_NEAR((left.top + left.bottom) / 2, layout.clockwise ? 341 : 301, 1);
}

// Clockwise, seat 0 has its mark at 1024 - 232 = 792 and its cards end at 1024 - 172 = 852, while
// seat 2 has 182 and 202. In the other order seat 0 is the one on the left.
INSTANTIATE_TEST_SUITE_P(Orders, Layouts,
                         ::testing::Values(LayoutCase{false, {287, 301}, {620, 301}, 287, 727},
                                           LayoutCase{true, {1024 - 232, 384}, {182, 384}, 1024 - 172, 202}));

// Each read passes the opposite of the expected value as its default, so an option that was never
// stored fails the test.
TEST_F(TableView, ChangingTheOrderIsKeptAsAnOption) {
    View().SetPlayOrder(true);
    EXPECT_EQ(AfxGetApp()->GetProfileInt(u"GameOption", u"DeasilOrder", 0), 1u);
    View().SetPlayOrder(false);
    EXPECT_EQ(AfxGetApp()->GetProfileInt(u"GameOption", u"DeasilOrder", 1), 0u);
}

// --- the result panel ---

TEST_F(TableView, TheResultPanelShowsOnlyWhileShown) {
    // The part is taken 20 right and 40 down in the panel's picture and expected at (340, 230),
    // which puts the panel's corner at (320, 190).
    const QImage panel = Picture("Corlith/Images/base/result.png");
    ShowTable();
    const QRect part(20, 40, 40, 20);
    EXPECT_FALSE(ShowsPart(harness.RenderView(), panel, part, QPoint(340, 230)));
    View().m_resultShown = true;
    EXPECT_TRUE(ShowsPart(harness.RenderView(), panel, part, QPoint(340, 230)));
}

// The same 27 seconds are first shown by the clock at the own seat and then by the panel, where
// the seat's clock must be gone.
TEST_F(TableView, TheResultPanelTakesTheSeatClockAndShowsItsSecondsInTwoDigits) {
    const QImage digits = Picture("Corlith/Images/base/number4.png");
    const QImage clock = Picture("Corlith/Images/base/timer_back.png");
    View().SetUserClock(OWN_SEAT, 27);
    ShowTable();
    // The clock's top band, above its digits.
    const QRect band(0, 0, clock.width(), 40);
    EXPECT_TRUE(ShowsPart(harness.RenderView(), clock, band, QPoint(192 - 8, 411 - 2)));

    View().m_resultShown = true;
    const ViewImage view = harness.RenderView();
    EXPECT_FALSE(ShowsPart(view, clock, band, QPoint(192 - 8, 411 - 2)));
    // Digit cells are 19 pixels wide, so the 2 starts at 38 and the 7 at 133 in the strip. They
    // are drawn 18 apart, at 492 and 510, so the two cells share one column.
    EXPECT_TRUE(ShowsPart(view, digits, QRect(2 * 19, 0, 19, 26), QPoint(492, 470)));
    EXPECT_TRUE(ShowsPart(view, digits, QRect(7 * 19, 0, 19, 26), QPoint(510, 470)));
}

// A score of zero has neither sign and counts as a loss; only a score above zero shows the win
// picture.
struct ScoreCase {
    LONG score;
    bool plus;
    bool minus;
    bool wins;
};

class ResultScores : public TableView, public ::testing::WithParamInterface<ScoreCase> {};

TEST_P(ResultScores, ShowTheSignAndTheOwnWinOrLoss) {
    const QImage own = Picture("Corlith/Images/base/number5.png");
    const QImage win = Picture("Corlith/Images/base/win.png");
    const QImage lose = Picture("Corlith/Images/base/lose.png");
    View().m_ownScore = GetParam().score;
    View().m_resultShown = true;
    ShowTable();
    const ViewImage view = harness.RenderView();

    // Both signs are looked for at the same place: the plus is the 30 pixel cell at 300 in the
    // strip, the minus the one at 330.
    EXPECT_EQ(ShowsPart(view, own, QRect(300, 0, 30, 33), QPoint(485, 275)), GetParam().plus);
    EXPECT_EQ(ShowsPart(view, own, QRect(330, 0, 30, 33), QPoint(485, 275)), GetParam().minus);
    // The size of win.png is used for lose.png as well, so lose.png must be at least as large.
    const QRect whole(0, 0, win.width(), win.height());
    EXPECT_EQ(ShowsPart(view, win, whole, QPoint(380, 271)), GetParam().wins);
    EXPECT_EQ(ShowsPart(view, lose, whole, QPoint(380, 271)), !GetParam().wins);
}

INSTANTIATE_TEST_SUITE_P(Scores, ResultScores,
                         ::testing::Values(ScoreCase{30, true, false, true},
                                           ScoreCase{0, false, false, false},
                                           ScoreCase{-30, false, true, false}));

// --- the own seat ---

TEST_F(TableView, TheOwnScoreIsPrintedInFull) {
    const CRect scoreText(512 - 184 + 100, 720 - 28 + 3, 512 - 184 + 250, 720 - 28 + 22);
    auto scoreArea = [&] {
        const QImage image = harness.RenderView().Image();
        return image.copy(scoreText.left, scoreText.top, scoreText.Width(), scoreText.Height());
    };
    harness.SetScore(ME, 5);
    const QImage small = scoreArea();
    // The low 32 bits of this score are 5, the same as the first score. If the print were cut to
    // 32 bits, both pictures would be equal.
    harness.SetScore(ME, (INT64{1} << 32) + 5);
    EXPECT_NE(scoreArea(), small) << "a score above 32 bits must not print as its low part";
}

// --- buttons ---

struct CallButtonCase {
    CPoint at;
    BYTE sent;
};

class CallButtons : public TableView, public ::testing::WithParamInterface<CallButtonCase> {};

TEST_P(CallButtons, ClickedSendTheirCall) {
    ASSERT_TRUE(harness.DeliverGame(SUB_S_GAME_START, StartRecord(kHand)));
    // Lets the deal's animation run: 18 intervals, one more than the 17 cards in the hand.
    harness.Advance(ANIMATION_INTERVAL * 18);
    harness.RenderView();
    // The case gives the button's top left corner; the offset puts the click inside it, at (357,
    // 453) for the first.
    harness.Click(GetParam().at.x + 20, GetParam().at.y + 12);

    ASSERT_FALSE(GameSends().empty());
    EXPECT_EQ(GameSends().back().sub, SUB_C_CALL_SCORE);
    EXPECT_EQ(GameSends().back().data, Bytes({GetParam().sent}));
}

INSTANTIATE_TEST_SUITE_P(Calls, CallButtons,
                         ::testing::Values(CallButtonCase{{337, 441}, 1}, CallButtonCase{{437, 441}, 2},
                                           CallButtonCase{{537, 441}, 3},
                                           CallButtonCase{{637, 441}, NO_CALL}));

TEST_F(TableView, TheOutButtonAndARightClickPlayTheRaisedCards) {
    DealAsBankerAndLead();
    // The 3c came with the bottom cards, so it can be raised only because the own seat became
    // banker.
    Raise(Cards("3c"));
    harness.Click(377 + 20, 441 + 12);
    ASSERT_EQ(harness.SentWith(SUB_C_OUT_CARD).size(), 1u);
    EXPECT_EQ(harness.SentWith(SUB_C_OUT_CARD).back().data, OutCardBytes(Cards("3c")));

    // The turn goes once round the table, each play beating the last, until it is back at the own
    // seat. The 9c then has a 7h to beat.
    ASSERT_TRUE(harness.DeliverGame(SUB_S_OUT_CARD, Play(ME, RIGHT, Cards("3c"))));
    ASSERT_TRUE(harness.DeliverGame(SUB_S_OUT_CARD, Play(RIGHT, LEFT, Cards("6h"))));
    ASSERT_TRUE(harness.DeliverGame(SUB_S_OUT_CARD, Play(LEFT, ME, Cards("7h"))));
    Raise(Cards("9c"));
    harness.RightClick(150, 250);
    // The count shows that the click and the right click each sent exactly one play.
    ASSERT_EQ(harness.SentWith(SUB_C_OUT_CARD).size(), 2u);
    EXPECT_EQ(harness.SentWith(SUB_C_OUT_CARD).back().data, OutCardBytes(Cards("9c")));
}

TEST_F(TableView, ADoubleClickOnTheTableLowersTheHand) {
    DealAsBankerAndLead();
    Raise(Cards("3c 4c"));
    harness.DoubleClick(150, 250);
    EXPECT_TRUE(Raised().empty());
    // With no card raised there is nothing to play, so the out button has to go back to disabled.
    EXPECT_FALSE(Enabled(View().m_btOutCard));
}

struct LookonCase {
    bool lookon;
    bool buttonsDrawn;
};

class ActionButtons : public TableView, public ::testing::WithParamInterface<LookonCase> {
protected:
    // Replaces the base set-up, since the table must be started in the mode that the case asks
    // for.
    void SetUp() override { StartTable(GetParam().lookon); }
};

TEST_P(ActionButtons, AreDrawnOnlyForThePlayerNotWhenLookingOn) {
    const QImage out = Picture("Corlith/Images/btn/OutCardButton.png");
    const QImage pass = Picture("Corlith/Images/btn/passButton.png");
    DealAsBankerAndLead();
    const ViewImage view = harness.RenderView();

    // Leading after the call, the buttons show disabled: their fourth state.
    const QRect disabled(3 * 88, 0, 88, 34);
    EXPECT_EQ(ShowsPart(view, out, disabled, QPoint(377, 441)), GetParam().buttonsDrawn);
    EXPECT_EQ(ShowsPart(view, pass, disabled, QPoint(477, 441)), GetParam().buttonsDrawn);
}

INSTANTIATE_TEST_SUITE_P(Modes, ActionButtons,
                         ::testing::Values(LookonCase{false, true}, LookonCase{true, false}));

TEST_F(TableView, TheStartButtonComesAtTheNextPaint) {
    ASSERT_TRUE(harness.DeliverStatus(GS_FREE, FreeStatus(BASE_SCORE)));
    EXPECT_FALSE(Shown(View().m_btStart));
    harness.RenderView();
    ASSERT_TRUE(Shown(View().m_btStart));
    harness.Click(447 + 30, 296 + 20);
    ASSERT_FALSE(harness.Sent().empty());
    EXPECT_EQ(harness.Sent().back().kind, SentRecord::Kind::Ready);
}

class LookingOn : public TableView {
protected:
    void SetUp() override { StartTable(true); }
};

TEST_F(LookingOn, NoStartButtonComes) {
    ASSERT_TRUE(harness.DeliverStatus(GS_FREE, FreeStatus(BASE_SCORE)));
    // A player gets the button at the first paint after this status. The second paint would also
    // show one that came late.
    harness.RenderView();
    harness.RenderView();
    EXPECT_FALSE(Shown(View().m_btStart));
}

// --- the tips line ---

class Tips : public TableView {
protected:
    void WriteTips(const QByteArray& bytes) {
        // Builds the path that the view looks up relative to the current folder, here under the
        // temporary one.
        const QString folder =
            folder_.path() + u'/' + QString::fromUtf16(AfxGetAppName()) + u"/properties"_qs;
        ASSERT_TRUE(QDir().mkpath(folder));
        QFile file(folder + u"/tips.dat"_qs);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }
    void ReloadInTipsFolder() {
        // The current folder belongs to the whole process, and Picture opens its files relative to
        // it, so it is put back as soon as the tips are read.
        const std::filesystem::path previous = std::filesystem::current_path();
        std::filesystem::current_path(folder_.path().toStdString());
        View().ReloadTips();
        std::filesystem::current_path(previous);
    }
    QTemporaryDir folder_;
};

TEST_F(Tips, AreReadAsGbkLinesAndAppendedToTheTicker) {
    // "出牌" and "快" in GBK, on two lines.
    WriteTips(QByteArray("\xB3\xF6\xC5\xC6\r\n\xBF\xEC\r\n"));
    View().m_tickerLine = u"  ";
    // The line breaks are dropped and the tips joined behind the two blanks already in the ticker;
    // the tips text then holds the whole line, blanks included.
    ReloadInTipsFolder();
    EXPECT_EQ(View().m_tickerLine, CString(u"  出牌快"));
    EXPECT_EQ(View().m_tipsText, CString(u"  出牌快"));
}

// WriteTips is not called, so the temporary folder is empty and reading has to leave both texts
// alone.
TEST_F(Tips, AMissingFileLeavesTheTickerAsItIs) {
    View().m_tickerLine = u"line";
    View().m_tipsText = u"tips";
    ReloadInTipsFolder();
    EXPECT_EQ(View().m_tickerLine, CString(u"line"));
    EXPECT_EQ(View().m_tipsText, CString(u"tips"));
}

// No status or deal is delivered first. Only the 335 by 15 pixel area of the line is compared, so
// changes elsewhere in the view do not count.
TEST_F(Tips, TheLineIsDrawnBeforeAnyGameStarts) {
    const CRect line(389, 657, 724, 672);
    const QImage before = harness.RenderView().Image().copy(line.left, line.top, line.Width(), line.Height());
    View().m_tickerLine = u"出牌要快";
    const QImage after = harness.RenderView().Image().copy(line.left, line.top, line.Width(), line.Height());
    EXPECT_NE(after, before);
}

} // namespace
} // namespace Corlith::testing
