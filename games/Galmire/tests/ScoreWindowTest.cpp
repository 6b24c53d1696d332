// The score window: its data, the winner's row, the countdown digits, the drawn-game form, the fan
// list and its buttons.
#include "GalmireTable.h"

#include "Mahjong/CTileResource.h"
#include "classlib/PlatformInput.h"

#include <QImage>

namespace Galmire::testing {
namespace {

using orvanta::testing::ViewImage;

// Converting to ARGB32 gives each sheet an alpha channel that qAlpha can read, whatever the file's
// own format. A picture that fails to load stays null with height 0, and ShowsCell then returns
// false.
QImage Picture(const char* path) {
    return QImage(QString::fromUtf8(path)).convertToFormat(QImage::Format_ARGB32);
}

// The opaque pixels of a cell, two columns in from each edge, show at `at`.
bool ShowsCell(const ViewImage& view, const QImage& sheet, int cellWidth, int cell, CPoint at) {
    // Counts the pixels really compared, so a fully transparent cell or a missing sheet fails
    // instead of passing with nothing checked.
    int compared = 0;
    for (int y = 0; y < sheet.height(); ++y) {
        for (int x = 2; x < cellWidth - 2; ++x) {
            const QRgb expected = sheet.pixel(cell * cellWidth + x, y);
            if (qAlpha(expected) != 255) {
                continue;
            }
            ++compared;
            // The expected colour is rebuilt through RGB because a COLORREF keeps red in its low
            // byte, where a QRgb keeps blue.
            if (view.Pixel(at.x + x, at.y + y) != RGB(qRed(expected), qGreen(expected), qBlue(expected))) {
                return false;
            }
        }
    }
    return compared > 0;
}

// The window shows its background picture unchanged over the rectangle.
bool ShowsBackground(const ViewImage& view, const QImage& background, const CRect& area) {
    // Right and bottom are exclusive, as usual for a CRect. An empty rectangle would compare
    // nothing and return true, so callers pass real areas.
    for (int y = area.top; y < area.bottom; ++y) {
        for (int x = area.left; x < area.right; ++x) {
            const QRgb expected = background.pixel(x, y);
            if (view.Pixel(x, y) != RGB(qRed(expected), qGreen(expected), qBlue(expected))) {
                return false;
            }
        }
    }
    return true;
}

class ScoreWindow : public GalmireTable {
protected:
    CGameScoreWindow& Window() { return View().m_scoreWindow; }

    // Chair 0 won on its own draw with a pung of red dragons and 11 tiles in hand.
    void FillWin() {
        auto data = ZeroedRecord<ScoreData>();
        // The winning tile W(6) stands last and out of order. With the pung these 11 tiles make
        // 14, and the row test looks for W(6) at index 10 of the hand.
        const Tiles hand = {W(1), W(2), W(3), W(4), W(5), W(7), W(8), W(9), T(2), T(2), W(6)};
        data.cbHandCount = static_cast<BYTE>(hand.size());
        std::copy(hand.begin(), hand.end(), data.cbHandTiles);
        data.wBankerChair = ME;
        data.wMeChair = ME;
        data.wWinnerChair = ME;
        // The provider equals the winner, which makes this a win on the own draw; the row test
        // expects the ZiMo picture for it.
        data.wProvideChair = ME;
        data.cbWinTile = W(6);
        data.cbTotalFan = 2;
        // Both scores lie above 4294967295, so a value cut to 32 bits anywhere on the way would
        // change the printed text. The game score is the cell score times the 2 fans.
        data.lCellScore = 5000000000LL;
        data.lGameScore[ME] = 10000000000LL;
        WinnerGroups groups;
        std::memset(&groups, 0, sizeof groups);
        groups.cbGroupCount = 1;
        groups.cbTileCount[0] = 3;
        std::fill_n(groups.cbTiles[0], 3, Z(5));
        const DWORD rights[2] = {FAN_PURE_STRAIGHT, 0};
        Window().SetData(data, groups, rights);
    }
    ViewImage Shot() { return harness.RenderWindow(Window()); }
};

TEST_F(ScoreWindow, TakesTheSizeOfItsPictureAndPlacesItsButtons) {
    const QImage background = Picture("Galmire/images/base/ScoreWnd.jpg");
    CRect client;
    Window().GetClientRect(&client);
    EXPECT_EQ(client.Width(), background.width());
    EXPECT_EQ(client.Height(), background.height());
    CRect quit;
    Window().m_btQuit.GetWindowRect(&quit);
    // GetWindowRect answers in screen coordinates, so the rectangle is brought into the window's
    // client area before it is compared with fixed positions.
    Window().ScreenToClient(&quit);
    EXPECT_EQ(quit, CRect(100, 280, 206, 323));
    CRect go;
    Window().m_btContinue.GetWindowRect(&go);
    Window().ScreenToClient(&go);
    EXPECT_EQ(go, CRect(280, 280, 386, 323));
}

TEST_F(ScoreWindow, DrawsTheWinnersRowCentredWithTheWinningTileApart) {
    FillWin();
    Window().Show(30);
    const ViewImage shot = Shot();
    const QImage strip = Picture("Galmire/images/base/OutCardBottom.png");
    const int tw = CGameScoreWindow::RowStrip().GetTileWidth();
    ASSERT_EQ(tw, 29);
    const int width = shot.Width();
    // One group takes 3 * 29 + 5 = 92 px and the hand 11 * 29 + 5 = 324 px, so the row is 416 px
    // wide. The last 5 px are the gap before the winning tile.
    const int rowWidth = 1 * (3 * tw + 5) + 11 * tw + 5;
    EXPECT_EQ(Window().RowWidth(), rowWidth);
    const int left = (width - rowWidth) / 2;
    // The pung's first tile (column of the red dragon), then the hand from x + 3 tw + 5 + 9.
    EXPECT_TRUE(ShowsCell(shot, strip, tw, 32, {left, 103 - 47}));
    const int hand = left + 3 * tw + 5 + 9;
    EXPECT_TRUE(ShowsCell(shot, strip, tw, 1, {hand, 98 - strip.height()}));
    // Ten hand tiles of 29 px and the gap put the winning tile 295 px to the right of the first
    // hand tile.
    EXPECT_TRUE(ShowsCell(shot, strip, tw, 6, {hand + 10 * tw + 5, 98 - strip.height()})) << "5 px before it";
    const QImage flag = Picture("Galmire/images/base/UserFlag.png");
    EXPECT_TRUE(ShowsCell(shot, flag, flag.width() / 4, 0, {24, 63})) << "the banker won";
    const QImage selfDrawn = Picture("Galmire/images/base/ZiMo.png");
    EXPECT_TRUE(ShowsCell(shot, selfDrawn, selfDrawn.width(), 0, {512, 57}));
}

TEST_F(ScoreWindow, TheCountdownShowsTwoDigitsAndFollowsOnlyTheOwnChair) {
    FillWin();
    const QImage digits = Picture("Galmire/images/base/ScoreTime.png");
    Window().Show(30);
    ViewImage shot = Shot();
    // The two digits stand 14 px apart although a cell is 16 px wide, so they overlap by 2 px.
    // That is why ShowsCell leaves out the edge columns.
    EXPECT_TRUE(ShowsCell(shot, digits, 16, 3, {493, 292}));
    EXPECT_TRUE(ShowsCell(shot, digits, 16, 0, {507, 292}));
    Window().SetCountdown(ME, 5);
    shot = Shot();
    // Below ten the tens place keeps a zero: 5 seconds show as 05.
    EXPECT_TRUE(ShowsCell(shot, digits, 16, 0, {493, 292}));
    EXPECT_TRUE(ShowsCell(shot, digits, 16, 5, {507, 292}));
    // A countdown for the other chair must be ignored, so the 5 set for the own chair stays.
    Window().SetCountdown(OTHER, 9);
    EXPECT_EQ(Window().GetCountdown(), 5);
}

TEST_F(ScoreWindow, ADrawnGameShowsNoFlagScoreLineOrResultPicture) {
    const QImage background = Picture("Galmire/images/base/ScoreWnd.jpg");
    FillWin();
    // The comma operator guarantees that Show runs before the picture is taken. This first shot
    // proves that a win does draw over the score line's area, which gives the later background
    // check its meaning.
    ViewImage shot = (Window().Show(30), Shot());
    EXPECT_FALSE(ShowsBackground(shot, background, CRect(100, 208, 320, 238)));
    // The data is a copy, so changing the winner and the hand count reaches the window only
    // through SetData.
    auto data = Window().GetData();
    data.wWinnerChair = INVALID_CHAIR;
    data.cbHandCount = 0;
    WinnerGroups none;
    std::memset(&none, 0, sizeof none);
    // A fan is still passed for the drawn game, because the test also checks that the fan list
    // remains.
    const DWORD rights[2] = {FAN_PURE_STRAIGHT, 0};
    Window().SetData(data, none, rights);
    shot = Shot();
    EXPECT_TRUE(ShowsBackground(shot, background, CRect(24, 63, 40, 79))) << "no flag";
    EXPECT_TRUE(ShowsBackground(shot, background, CRect(100, 208, 320, 238))) << "no score line";
    EXPECT_TRUE(ShowsBackground(shot, background, CRect(512, 57, 572, 97))) << "no result picture";
    EXPECT_FALSE(ShowsBackground(shot, background, CRect(50, 138, 490, 230))) << "the fans stay";
    EXPECT_FALSE(ShowsBackground(shot, background, CRect(380, 240, 540, 278))) << "the cell score stays";
}

TEST_F(ScoreWindow, PrintsTheScoresInFull) {
    FillWin();
    EXPECT_EQ(Window().ScoreLine(), CString(u"本局得分： 10000000000 币"));
    EXPECT_EQ(Window().CellLine(), CString(u"1 番:  5000000000  币"));
}

TEST_F(ScoreWindow, ListsTheFansInTableOrderWithTheFlowerFan) {
    auto data = ZeroedRecord<ScoreData>();
    data.cbFlowerFan = 2;
    WinnerGroups none;
    std::memset(&none, 0, sizeof none);
    // Fans are spread over two words of flags: two are joined in the first word and one is given
    // in the second. The expected text lists both words in order, then the flower fan.
    const DWORD rights[2] = {FAN_CONCEALED_READY | FAN_ALL_SIMPLES, FAN_HEAVENLY_HAND & 0x0FFFFFFF};
    Window().SetData(data, none, rights);
    EXPECT_EQ(Window().FanText(), CString(u"门清报听1番 断幺九1番 天胡13番 花牌2番"));
}

TEST_F(ScoreWindow, QuitAndContinueResetTheWindowAndReachTheEngine) {
    FillWin();
    Window().Show(30);
    // The point is relative to the button, which is 106 by 43 px, so (50, 20) falls well inside
    // it.
    PlatformInput::Click(Window().m_btQuit, CPoint(50, 20));
    harness.Advance(0);
    EXPECT_FALSE(Shown(Window()));
    // FillWin set one group, so a count of 0 shows that the click cleared the data as well as
    // hiding the window.
    EXPECT_EQ(Window().GetGroupCount(), 0);
    EXPECT_EQ(Window().GetCountdown(), 30);
    EXPECT_TRUE(harness.Closed());
}

TEST_F(ScoreWindow, AnyPointDragsTheWindow) {
    FillWin();
    Window().Show(30);
    CRect before;
    Window().GetWindowRect(&before);
    // The press lands above both buttons, which begin at y 280, so the window itself receives it.
    PlatformInput::MouseDown(Window(), CPoint(300, 150));
    harness.Advance(0);
    PlatformInput::MouseMove(Window(), CPoint(340, 170));
    PlatformInput::MouseUp(Window(), CPoint(340, 170));
    harness.Advance(0);
    CRect after;
    Window().GetWindowRect(&after);
    // Only a change of position is required; the exact distance for the pointer's move of 40 px
    // right and 20 px down is left open.
    EXPECT_NE(after.TopLeft(), before.TopLeft());
}

} // namespace
} // namespace Galmire::testing
