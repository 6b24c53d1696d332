// The multiplier panel and the score window as virtual windows of the drawn view.
#include "ViewPixels.h"
#include "VizuTable.h"

#include <QImage>

namespace Vizu::testing {
namespace {

using orvanta::testing::ViewImage;

// CountColour compares exactly, so a text pixel counts only when it has the full colour; a
// smoothed edge between text and background does not.
constexpr COLORREF GREYED = RGB(0xCB, 0xAD, 0x86);
constexpr COLORREF WHITE = RGB(0xFF, 0xFF, 0xFF);

class ViewWindows : public VizuTable {
protected:
    // The factors multiply to 3 * 2 = 6; those of 1 change nothing. The banker's chair decides
    // which row shows the doubled total.
    MultiplierData Factors(WORD banker) {
        auto data = ZeroedRecord<MultiplierData>();
        data.initialMultiple = 3;
        data.showCardMultiple = 1;
        data.robMultiple = 2;
        data.backCardMultiple = 1;
        data.bombMultiple = 1;
        data.springMultiple = 1;
        data.extraMultiple = 1;
        data.doubleMark[0] = data.doubleMark[1] = data.doubleMark[2] = 1;
        data.bankerChair = banker;
        data.meChair = ME;
        return data;
    }
    CRect PanelRect() {
        CRect rect;
        View().m_multiplierPanel.GetWindowRect(rect);
        return rect;
    }
    GameScoreData Scores(INT64 own) {
        auto data = ZeroedRecord<GameScoreData>();
        data.meChair = ME;
        data.bankerChair = RIGHT;
        data.baseScore = 10;
        data.totalMultiplier = 6;
        data.gameScore[ME] = own;
        // The scores add up to zero: with 60 for each farmer the banker gets -120. 60 is also the
        // base score of 10 times the multiplier of 6.
        data.gameScore[RIGHT] = -2 * own;
        data.gameScore[LEFT] = own;
        std::u16string names[] = {u"甲", u"乙", u"丙"};
        for (int i = 0; i < GAME_PLAYER; ++i) {
            // The names are copied without an end mark; the zeroed record supplies it.
            std::copy(names[i].begin(), names[i].end(), data.nickName[i]);
        }
        return data;
    }
    CRect ScoreRect() {
        CRect rect;
        View().m_scoreWindow.GetWindowRect(rect);
        return rect;
    }
};

TEST_F(ViewWindows, ThePanelGreysAFactorOfOneAndDoublesTheBankersRow) {
    View().m_multiplierPanel.SetMultiplierData(Factors(RIGHT));
    View().ShowMultiplierPanel(true);
    ASSERT_TRUE(View().m_multiplierPanel.IsWindowVisible());
    const CRect panel = PanelRect();
    const QImage back = ResourcePicture("DOUBLE_BACK");
    EXPECT_EQ(panel.Size(), CSize(back.width(), back.height()));
    const ViewImage view = harness.RenderView();
    const int x = panel.left;
    const int y = panel.top;
    // "初始" (3) is applied, "明牌" (1) is greyed with " -".
    EXPECT_GT(CountColour(view, CRect(x + 42, y + 25, x + 102, y + 37), WHITE), 0);
    // Each box is 60 by 12, and the second row lies 18 below the first. Looking for both colours
    // shows that a row uses one of them and not the other.
    EXPECT_EQ(CountColour(view, CRect(x + 42, y + 25, x + 102, y + 37), GREYED), 0);
    EXPECT_GT(CountColour(view, CRect(x + 42, y + 43, x + 102, y + 55), GREYED), 0);
    EXPECT_EQ(CountColour(view, CRect(x + 42, y + 43, x + 102, y + 55), WHITE), 0);
    // The totals: 3 x 2 = 6 for the farmers, 12 for the banker's row.
    const QImage totals = ResourcePicture("PLAYERS_DOUBLE");
    const int cell = totals.width() / 11;
    // The strip has 11 cells with the digits from cell 1 on, so 6 is frame 7. The digits begin at
    // the left edge of the centred text, whose width counts the star: two cells give 390 - cell
    // for "*6", three give 390 - 3 * cell / 2 for "*12", with the 2 one cell further.
    EXPECT_TRUE(ShowsFrame(view, totals, 11, 1 + 6, CPoint(x + 390 - cell, y + 98 - 3))) << "\"*6\" centred";
    EXPECT_TRUE(ShowsFrame(view, totals, 11, 1 + 6, CPoint(x + 390 - cell, y + 116 - 3)));
    EXPECT_TRUE(ShowsFrame(view, totals, 11, 1 + 1, CPoint(x + 390 - 3 * cell / 2, y + 134 - 3)))
        << "\"*12\"";
    EXPECT_TRUE(ShowsFrame(view, totals, 11, 1 + 2, CPoint(x + 390 - cell / 2, y + 134 - 3)));
    View().ShowMultiplierPanel(false);
    EXPECT_FALSE(View().m_multiplierPanel.IsWindowActive());
}

TEST_F(ViewWindows, TheBackCardsHideWhileThePanelIsOpen) {
    const BYTE back[] = {0x09, 0x19, 0x29};
    View().m_backCardRow.SetCardData(back, 3);
    const QImage small = ResourcePicture("GAME_CARD_SMALL");
    const CPoint at = CardAt(View().m_backCardRow, 0);
    // The card is seen first without the panel, so that its absence afterwards is the panel's
    // doing.
    EXPECT_TRUE(ShowsCard(harness.RenderView(), small, CARD_SMALL, 0x09, at));
    View().ShowMultiplierPanel(true);
    EXPECT_FALSE(ShowsCard(harness.RenderView(), small, CARD_SMALL, 0x09, at));
}

TEST_F(ViewWindows, AnOwnScoreOfZeroShowsTheCryingPictureAndTheLoseMark) {
    View().ShowGameScore(Scores(0));
    ASSERT_TRUE(View().m_scoreWindow.IsWindowVisible());
    const CRect window = ScoreRect();
    const QImage back = ResourcePicture("GAME_SCORE");
    // Centred across; of the free height two fifths lie above the window and three below.
    EXPECT_EQ(window.TopLeft(), CPoint((1024 - back.width()) / 2, 2 * (720 - back.height()) / 5));
    const ViewImage view = harness.RenderView();
    const QImage cry = ResourcePicture("GAME_FARNER_CRY");
    const QImage winLose = ResourcePicture("WIN_LOSE");
    const int x = window.left;
    const int y = window.top;
    // The figure stands above the window and overlaps its top by 40 pixels.
    EXPECT_TRUE(ShowsFrame(view, cry, 2, 0, CPoint(x + 80, y - cry.height() + 40)));
    // A score of 0 counts as lost: the row takes frame 1 of WIN_LOSE, the same as a negative
    // score.
    EXPECT_TRUE(ShowsFrame(view, winLose, 2, 1, CPoint(x + 365, y + 108 - 24))) << "the own row: lost";
}

TEST_F(ViewWindows, AWinningFarmerLaughsAndTheWinnersGetTheWinMark) {
    View().ShowGameScore(Scores(60));
    const CRect window = ScoreRect();
    const ViewImage view = harness.RenderView();
    const QImage laugh = ResourcePicture("GAME_FARNER_LAUGH");
    const QImage winLose = ResourcePicture("WIN_LOSE");
    EXPECT_TRUE(ShowsFrame(view, laugh, 2, 0, CPoint(window.left + 80, window.top - laugh.height() + 40)));
    EXPECT_TRUE(ShowsFrame(view, winLose, 2, 0, CPoint(window.left + 365, window.top + 108 - 24)));
    // The rows are 66 apart. The second is the banker's with -120, so it takes frame 1 while the
    // own row takes frame 0.
    EXPECT_TRUE(ShowsFrame(view, winLose, 2, 1, CPoint(window.left + 365, window.top + 108 + 66 - 24)))
        << "the banker";
}

TEST_F(ViewWindows, TheResultPictureBlinksEvery400Ms) {
    View().ShowGameScore(Scores(60));
    EXPECT_FALSE(View().m_scoreWindow.BlinkOn());
    // The switch falls due at 400 ms: 416 passes it, and 816 passes the second at 800, well before
    // a third at 1200.
    harness.AdvanceWithFrames(400 + 16);
    EXPECT_TRUE(View().m_scoreWindow.BlinkOn());
    harness.AdvanceWithFrames(400);
    EXPECT_FALSE(View().m_scoreWindow.BlinkOn());
}

TEST_F(ViewWindows, ItsCloseButtonClosesTheScoreWindow) {
    View().ShowGameScore(Scores(60));
    CRect button;
    View().m_scoreWindow.CloseButton().GetWindowRect(button);
    // Read before the click, because the last check needs the place after the window has closed.
    const CRect window = ScoreRect();
    EXPECT_EQ(button.right, window.right - 12);
    EXPECT_EQ(button.top, window.top + 10);
    harness.Click(button.CenterPoint().x, button.CenterPoint().y);
    EXPECT_FALSE(View().m_scoreWindow.IsWindowActive());
    EXPECT_FALSE(View().m_scoreWindow.HasData());
    const QImage back = ResourcePicture("GAME_SCORE");
    EXPECT_FALSE(ShowsPicture(harness.RenderView(), back, QRect(0, 0, 30, 30), window.TopLeft()));
}

} // namespace
} // namespace Vizu::testing
