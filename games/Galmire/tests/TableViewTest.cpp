// The table view's pixels: the tiles-left digits, the clock, the face tiles, the arrow, the marks; its
// animations and their ends; the tips file and the ticker; clicks on the own hand.
#include "GalmireTable.h"

#include "classlib/PlatformInput.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>

#include <filesystem>

namespace Galmire::testing {
namespace {

using orvanta::testing::ViewImage;

// The expected positions below are computed from this size, so it has to match the size at which
// the harness renders the view.
constexpr int kWidth = 1024;
constexpr int kHeight = 720;

// A common ARGB32 format lets ShowsCell read the alpha of any picture. A path that does not load
// yields a null image, which ShowsCell reports as not shown because no pixel gets compared.
QImage Picture(const char* path) {
    return QImage(QString::fromUtf8(path)).convertToFormat(QImage::Format_ARGB32);
}

// The cell of a strip shows at `at`: every opaque pixel of the cell, as the picture has it. Digits
// stand 2 px into each other, so the two columns at either edge are left out.
bool ShowsCell(const ViewImage& view, const QImage& sheet, int cellWidth, int cell, CPoint at) {
    int compared = 0;
    for (int y = 0; y < sheet.height(); ++y) {
        for (int x = 2; x < cellWidth - 2; ++x) {
            const QRgb expected = sheet.pixel(cell * cellWidth + x, y);
            // Pixels that are not fully opaque are mixed with whatever lies beneath them, so their
            // final colour cannot be predicted from the sheet alone.
            if (qAlpha(expected) != 255) {
                continue;
            }
            ++compared;
            if (view.Pixel(at.x + x, at.y + y) != RGB(qRed(expected), qGreen(expected), qBlue(expected))) {
                return false;
            }
        }
    }
    // Without this check an empty cell would count as shown, and the positive expectations would
    // pass without proof.
    return compared > 0;
}

class TableView : public GalmireTable {
protected:
    // A game the other chair started; the own chair is to discard with the turn clock at `seconds`.
    void OwnTurnWithClock(UINT seconds) {
        // The messages follow the order of play: the other chair starts and discards, then the own
        // draw brings the turn here. An ASSERT leaves only this helper, not the calling test, and
        // works here because the helper returns void.
        ASSERT_TRUE(harness.DeliverGame(SUB_S_GAME_START, StartRecord(PlainThirteen(), OTHER)));
        ASSERT_TRUE(harness.DeliverGame(SUB_S_OUT_CARD, Discard(OTHER, S(9))));
        ASSERT_TRUE(harness.DeliverGame(SUB_S_SEND_CARD, Draw(ME, W(9))));
        // The clock is run down from TURN_SECONDS, so `seconds` must not be larger than that; the
        // unsigned subtraction would wrap.
        harness.Advance((TURN_SECONDS - seconds) * 1000);
        ASSERT_EQ(harness.ClockSecondsLeft(), seconds);
    }
};

TEST_F(TableView, TheTilesLeftAlwaysShowTwoDigits) {
    const QImage digits = Picture("Galmire/images/base/LeftCardNum.png");
    ASSERT_FALSE(digits.isNull());
    const int cell = digits.width() / 10;
    const QImage tip = Picture("Galmire/images/base/LeftCardTip.png");
    const CPoint at = CTableView::LeftTilesAt(kWidth, kHeight);
    // The digits are centred vertically on the tip picture, which sets the height of the line.
    const int y = at.y + (tip.height() - digits.height()) / 2;
    struct Case {
        BYTE left;
        int tens;
        int units;
    };
    // The cases cover a leading zero (7 shows as 07), two equal digits, and a count above 99,
    // where only the last two digits remain: 123 shows as 23.
    for (const Case& c : {Case{7, 0, 7}, Case{44, 4, 4}, Case{123, 2, 3}}) {
        // The count is written straight into the view, so each case renders without playing a game
        // down to that number.
        View().m_cbLeftTiles = c.left;
        const ViewImage shot = harness.RenderView();
        EXPECT_TRUE(ShowsCell(shot, digits, cell, c.units, {at.x + 110, y})) << int(c.left);
        // The tens digit stands one cell less 2 px to the left of the units, because neighbouring
        // digits overlap by 2 px.
        EXPECT_TRUE(ShowsCell(shot, digits, cell, c.tens, {at.x + 110 - (cell - 2), y})) << int(c.left);
    }
}

TEST_F(TableView, TheTilesLeftCountStopsAtZero) {
    ASSERT_TRUE(harness.DeliverGame(SUB_S_GAME_START, StartRecord(PlainThirteen(), OTHER)));
    // The first draw below takes the last tile and the second finds none left. The count is a
    // BYTE, so an unchecked decrement would wrap from 0 to 255.
    View().m_cbLeftTiles = 1;
    ASSERT_TRUE(harness.DeliverGame(SUB_S_SEND_CARD, Draw(OTHER, W(9))));
    ASSERT_TRUE(harness.DeliverGame(SUB_S_OUT_CARD, Discard(OTHER, W(9))));
    ASSERT_TRUE(harness.DeliverGame(SUB_S_SEND_CARD, Draw(ME, W(9))));
    EXPECT_EQ(View().m_cbLeftTiles, 0);
}

TEST_F(TableView, TheClockShowsOneDigitBelowTenAndTwoFromTen) {
    const QImage digits = Picture("Galmire/images/base/OperateTime.png");
    const int cell = digits.width() / 10;
    const int x = kWidth / 2 + 12;
    const int top = kHeight / 2 + 66 - digits.height() / 2;
    OwnTurnWithClock(12);
    ViewImage shot = harness.RenderView();
    // For two digits the offset 2 * cell / 2 - cell is zero, so the units start exactly at x and
    // the tens lie one overlapped cell to the left.
    EXPECT_TRUE(ShowsCell(shot, digits, cell, 2, {x + 2 * cell / 2 - cell, top}));
    EXPECT_TRUE(ShowsCell(shot, digits, cell, 1, {x + 2 * cell / 2 - cell - (cell - 2), top}));
    harness.Advance(5000);
    ASSERT_EQ(harness.ClockSecondsLeft(), 7U);
    shot = harness.RenderView();
    // A single digit is centred by itself and starts half a cell to the left of x, not where the
    // units of a pair stand.
    EXPECT_TRUE(ShowsCell(shot, digits, cell, 7, {x + cell / 2 - cell, top}));
    // This is the place a leading zero would take; unlike the tiles-left count, the clock must not
    // show one.
    EXPECT_FALSE(ShowsCell(shot, digits, cell, 0, {x + cell / 2 - cell - (cell - 2), top}));
}

TEST_F(TableView, FaceTilesTakeTheirColumnsAndABackForNone) {
    const QImage faces = Picture("Galmire/images/base/FaceCard.png");
    const QImage back = Picture("Galmire/images/base/FaceCardBack.png");
    const QImage panel = Picture("Galmire/images/base/FaceCardBG.png");
    const int top = kHeight / 2 - panel.height() / 2 + 20;
    // The high half of a tile byte counts runs of nine and the low half the place in the run: 0x37
    // is column 3 * 9 + 7 = 34, 0x29 is 27 and 0x11 is 10. The 0 stands for no tile and takes the
    // back picture.
    const BYTE tiles[FACE_TILE_COUNT] = {0x37, 0x01, 0x29, 0, 0x11};
    std::copy(std::begin(tiles), std::end(tiles), View().m_cbFaceTiles);
    const ViewImage shot = harness.RenderView();
    // The tiles are laid from right to left: index 0 is at x 184 and each next one 30 px further
    // left, down to index 4 at x 64.
    EXPECT_TRUE(ShowsCell(shot, faces, 30, 34, {184, top}));
    EXPECT_TRUE(ShowsCell(shot, faces, 30, 1, {154, top}));
    EXPECT_TRUE(ShowsCell(shot, faces, 30, 27, {124, top}));
    EXPECT_TRUE(ShowsCell(shot, back, 30, 0, {94, top}));
    EXPECT_TRUE(ShowsCell(shot, faces, 30, 10, {64, top}));
}

TEST_F(TableView, TheArrowPointsToTheClocksSeatWhenNobodyIsCurrent) {
    const QImage arrow = Picture("Galmire/images/base/Arrow.png");
    const int cell = arrow.width() / 4;
    const CPoint down{kWidth / 2, kHeight / 2 + arrow.height() + 60};
    const CPoint up{kWidth / 2, kHeight / 2 - 2 * arrow.height() + 71};
    ASSERT_TRUE(harness.DeliverGame(SUB_S_GAME_START, StartRecord(PlainThirteen(), OTHER)));
    // The upper arrow is checked while the other chair is current, so its absence at the end is a
    // real change.
    EXPECT_TRUE(ShowsCell(harness.RenderView(), arrow, cell, 0, up)) << "the current seat's";
    ASSERT_TRUE(harness.DeliverGame(SUB_S_OUT_CARD, Discard(OTHER, S(9))));
    ASSERT_TRUE(harness.DeliverGame(SUB_S_OPERATE_NOTIFY, Offer(Mahjong::ACTION_PUNG, S(9))));
    // The offer leaves no current seat. This must hold before the picture is taken, or the test
    // would not reach the case in which the clock's seat decides the arrow.
    ASSERT_EQ(View().m_wCurrentSeat, INVALID_CHAIR);
    const ViewImage shot = harness.RenderView();
    EXPECT_TRUE(ShowsCell(shot, arrow, cell, 2, down));
    EXPECT_FALSE(ShowsCell(shot, arrow, cell, 0, up));
}

TEST_F(TableView, TheOwnHandShowsItsTilesAndAClickDiscardsTheTileUnderThePointer) {
    // The free status names the own chair as banker before the game starts, so the own chair has
    // the first discard and a click can send one.
    auto free = ZeroedRecord<StatusFreeRecord>();
    free.wBankerChair = ME;
    ASSERT_TRUE(harness.DeliverStatus(GS_FREE, free));
    ASSERT_TRUE(harness.DeliverGame(SUB_S_GAME_START, StartRecord(ReadyAfterOneDiscard())));
    const QImage strip = Picture("Galmire/images/base/HandCardBottom.png");
    const CPoint corner = View().m_handTileControl.GetTopLeft();
    const Mahjong::TileStyle& style = Mahjong::kGalmireStyle;
    // The first hand tile (one of characters, column 1), 5 px low while not hovered.
    ViewImage shot = harness.RenderView();
    EXPECT_TRUE(ShowsCell(shot, strip, 44, 1, {corner.x, corner.y + style.handDrop}));
    // Nothing under the pointer sends nothing.
    harness.Click(corner.x - 20, corner.y + 30);
    // The click was 20 px to the left of the hand's corner, outside every tile.
    EXPECT_TRUE(GameSends().empty());
    // The drawn tile stands apart on the right.
    const CPoint drawn{corner.x + style.handWidth - style.handSlot + 5, corner.y + 30};
    // The pointer is moved to the tile before the click, since the tile to discard is the one
    // under the pointer. The point lies 5 px inside the last slot of the hand.
    harness.MouseMove(drawn.x, drawn.y);
    harness.Click(drawn.x, drawn.y);
    EXPECT_TRUE(SentLast(SUB_C_OUT_CARD, {T(5)}));
}

TEST_F(TableView, AWinActionOpensTheScoreWindowAfterItsTenthFrameAndAClearStopsIt) {
    View().SetUserAction(OWN_SEAT, Mahjong::ACTION_WIN, ME);
    EXPECT_EQ(View().m_nAvatarState[OWN_SEAT], AVATAR_WON);
    EXPECT_EQ(View().m_nAvatarState[TOP_SEAT], AVATAR_LOST);
    // One interval short of the full run the score window must still be closed; the next interval
    // ends the animation and opens it.
    harness.Advance(ACTION_INTERVAL * (ACTION_FRAMES - 1));
    EXPECT_FALSE(Shown(View().m_scoreWindow));
    harness.Advance(ACTION_INTERVAL);
    EXPECT_TRUE(Shown(View().m_scoreWindow));
    EXPECT_EQ(View().m_scoreWindow.GetCountdown(), START_SECONDS);
    EXPECT_EQ(View().m_nAvatarState[OWN_SEAT], AVATAR_WON) << "the won and lost faces stay";

    // The window is closed again here, otherwise the last check would see the one opened by the
    // win.
    View().m_scoreWindow.Reset();
    View().SetUserAction(TOP_SEAT, Mahjong::ACTION_PUNG, OTHER);
    EXPECT_EQ(View().m_nAvatarState[OWN_SEAT], AVATAR_SURPRISED);
    harness.Advance(ACTION_INTERVAL * 3);
    // A call with INVALID_CHAIR and no action is the clear: it stops the running animation and
    // takes the faces back to none.
    View().SetUserAction(INVALID_CHAIR, 0, INVALID_CHAIR);
    EXPECT_EQ(View().m_cbActionRunning, 0);
    EXPECT_EQ(View().m_nAvatarState[OWN_SEAT], AVATAR_NONE);
    // Time for a whole animation passes after the clear, so a timer left running would have had
    // its chance to act.
    harness.Advance(ACTION_INTERVAL * ACTION_FRAMES);
    EXPECT_FALSE(Shown(View().m_scoreWindow));
}

TEST_F(TableView, TheBonusOpensTheScoreWindowWhenItEnds) {
    ASSERT_TRUE(harness.DeliverGame(SUB_S_GAME_START, StartRecord(PlainThirteen(), OTHER)));
    auto end = EndRecord(ME, W(9), PlainThirteen(), 60);
    // The reward is what makes the end of the game play the bonus in place of the win animation.
    end.lTaskReward[ME] = 30;
    ASSERT_TRUE(harness.DeliverGame(SUB_S_GAME_END, end));
    EXPECT_EQ(View().m_cbBonusRunning, 1);
    EXPECT_EQ(View().m_cbActionRunning, 0) << "no win animation beside the bonus";
    // As with the win, the window is checked one interval before the end and again at the end,
    // which pins the opening to the last step.
    harness.Advance(BONUS_INTERVAL * (BONUS_FRAMES - 1));
    EXPECT_FALSE(Shown(View().m_scoreWindow));
    harness.Advance(BONUS_INTERVAL);
    EXPECT_TRUE(Shown(View().m_scoreWindow));
}

TEST_F(TableView, TheNewestDiscardMarkerStepsThroughItsFourFrames) {
    ASSERT_TRUE(harness.DeliverGame(SUB_S_GAME_START, StartRecord(PlainThirteen(), OTHER)));
    ASSERT_TRUE(harness.DeliverGame(SUB_S_OUT_CARD, Discard(OTHER, S(9))));
    ASSERT_TRUE(harness.DeliverGame(SUB_S_SEND_CARD, Draw(ME, W(9))));
    EXPECT_EQ(View().m_wMarkerSeat, TOP_SEAT);
    // The frame is read rather than taken as 0, because the marker may already have stepped. The
    // modulo below covers the wrap from the last frame to the first.
    const BYTE frame = View().m_cbMarkerFrame;
    harness.Advance(MARKER_INTERVAL);
    EXPECT_EQ(View().m_cbMarkerFrame, (frame + 1) % MARKER_FRAMES);
    const QImage marker = Picture("Galmire/images/ani/Disc.png");
    const CPoint at = View().m_discardTileControl[TOP_SEAT].GetLastDiscardPos();
    EXPECT_TRUE(ShowsCell(harness.RenderView(), marker, marker.width() / 4, View().m_cbMarkerFrame, at));
}

// --- the tips file and the ticker ---

class Tips : public TableView {
protected:
    // The file goes to <application name>/properties/tips.dat below the temporary folder. The
    // QFile closes when the function returns, so the bytes are on disk before a reload reads them.
    void WriteTips(const QByteArray& bytes) {
        const QString path = folder.path() + u'/' + QString::fromUtf16(AfxGetAppName()) + u"/properties"_qs;
        ASSERT_TRUE(QDir().mkpath(path));
        QFile file(path + u"/tips.dat"_qs);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }
    void ReloadInTipsFolder() {
        // The view looks for the tips relative to the current directory. That directory belongs to
        // the whole process, so the previous one is put back for the tests that follow.
        const std::filesystem::path previous = std::filesystem::current_path();
        std::filesystem::current_path(folder.path().toStdString());
        View().ReloadTips();
        std::filesystem::current_path(previous);
    }
    QTemporaryDir folder;
};

TEST_F(Tips, AMissingFileLeavesBothTextsEmpty) {
    // Both texts start filled, so finding them empty proves that the reload cleared them.
    View().m_tickerText = u"line";
    View().m_tipsText = u"tips";
    ReloadInTipsFolder();
    EXPECT_TRUE(View().m_tickerText.IsEmpty());
    EXPECT_TRUE(View().m_tipsText.IsEmpty());
    // The ticker then runs 60 spaces and the empty text, over and over.
    harness.Advance(TICKER_INTERVAL);
    EXPECT_EQ(View().m_tickerText, CString(u' ', TICKER_LEAD_SPACES));
}

TEST_F(Tips, GbkLinesAreJoinedAndABadByteDoesNotStopTheRest) {
    // "出牌" and "快" in GBK on two lines, a lone lead byte between them.
    WriteTips(QByteArray("\xB3\xF6\xC5\xC6\r\n\x81\r\n\xBF\xEC\r\n"));
    ReloadInTipsFolder();
    const CString text = View().m_tipsText;
    // Only the two ends of the text are checked; what the bad byte turns into is left open.
    EXPECT_EQ(text.Left(2), CString(u"出牌"));
    EXPECT_EQ(text.Right(1), CString(u"快"));
    EXPECT_EQ(View().m_tickerText, text);
}

TEST_F(Tips, TheTickerDropsACharacterEachTickAndRefillsWhenEmpty) {
    View().m_tipsText = u"出牌";
    // With one character left, a single tick both empties the ticker and refills it with the lead
    // spaces and the tips.
    View().m_tickerText = u"快";
    harness.Advance(TICKER_INTERVAL);
    EXPECT_EQ(View().m_tickerText, CString(u' ', TICKER_LEAD_SPACES) + CString(u"出牌"));
    harness.Advance(TICKER_INTERVAL);
    // The refilled text is the lead spaces plus two characters, and the second tick drops one,
    // leaving the lead spaces plus one.
    EXPECT_EQ(View().m_tickerText.GetLength(), TICKER_LEAD_SPACES + 1);
}

} // namespace
} // namespace Galmire::testing
