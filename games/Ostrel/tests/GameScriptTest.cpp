// Scripted games through the table harness: the server's records in, the exact bytes sent out.
#include "OstrelTable.h"

namespace Ostrel::testing {
namespace {

using GameScript = OstrelTable;

TEST_F(GameScript, TheSetterSetsTheRulesAndReportsThemWithReadiness) {
    // The user holds black here, and it is the black chair that sets the rules. The other player
    // only confirms them.
    ASSERT_TRUE(harness.DeliverStatus(GS_FREE, FreeStatus(ME, 0, Rules(600, 30, 3))));
    EXPECT_TRUE(Engine().SetterMode());
    ASSERT_TRUE(Shown(View().m_ruleDialog));
    EXPECT_TRUE(Enabled(*View().m_ruleDialog.GetDlgItem(IDC_MATCH)));
    View().m_ruleDialog.SendMessage(WM_COMMAND, IDOK, 0);
    harness.Advance(0);
    ASSERT_EQ(ReadySends().size(), 1u);
    // The readiness message carries the rules as its data, byte for byte, so the server learns
    // both at once.
    EXPECT_EQ(ReadySends()[0].data, BytesOf(Rules(600, 30, 3)));
    EXPECT_FALSE(Shown(View().m_ruleDialog));
}

TEST_F(GameScript, TheConfirmerWaitsForTheStartAndReportsReadinessWithoutRules) {
    ASSERT_TRUE(harness.DeliverStatus(GS_FREE, FreeStatus(OTHER, 0, Rules(0, 0, 0))));
    EXPECT_EQ(MessageCount(u"正等待“黑方”玩家设置游戏规则"), 1);
    View().m_btStart.EnableWindow(TRUE);
    ASSERT_TRUE(harness.DeliverGame(SUB_S_CONFIRM_RULES, Rules(300, 10, 1)));
    EXPECT_TRUE(Engine().ConfirmMode());
    // The rules have arrived, but the dialog must not open by itself.
    EXPECT_FALSE(Shown(View().m_ruleDialog)) << "waits for the start button";
    Send(IDM_START);
    ASSERT_TRUE(Shown(View().m_ruleDialog));
    // The confirming player may read the rules but not change them.
    EXPECT_FALSE(Enabled(*View().m_ruleDialog.GetDlgItem(IDC_MATCH)));
    View().m_ruleDialog.SendMessage(WM_COMMAND, IDOK, 0);
    harness.Advance(0);
    ASSERT_EQ(ReadySends().size(), 1u);
    // The setter sent the rules already, so readiness goes out here with no data.
    EXPECT_TRUE(ReadySends()[0].data.empty());
}

TEST_F(GameScript, AnOwnRepetitionIsRefusedWithItsMessageAndNothingSent) {
    // The opponent is black and moves first, and the user plays white.
    StartGame(OTHER, Rules(0, 0, 0));
    // White (own) stones around (4, 3); black takes at (3, 3) side.
    const struct {
        BYTE x, y;
        WORD chair;
    } moves[] = {{3, 2, OTHER}, {4, 2, ME}, {2, 3, OTHER},   {5, 3, ME},
                 {3, 4, OTHER}, {4, 4, ME}, {10, 10, OTHER}, {3, 3, ME}};
    for (const auto& m : moves) {
        // Only the user's own stones are clicked. The server's record then follows for both
        // players, and for an own stone it confirms the one already placed.
        if (m.chair == ME) {
            ClickPoint(m.x, m.y);
        }
        ASSERT_TRUE(
            harness.DeliverGame(SUB_S_PLACE_STONE, Stone(m.x, m.y, m.chair, m.chair == ME ? OTHER : ME)));
    }
    ASSERT_TRUE(harness.DeliverGame(SUB_S_PLACE_STONE, Stone(4, 3, OTHER, ME))); // black takes (3, 3)
    const auto sent = GameSends().size();
    // White's last stone was at (3, 3) and black has just taken it. Playing there again would take
    // (4, 3) and restore the board as it was after that stone, so the client refuses it before
    // anything is sent.
    ClickPoint(3, 3);
    EXPECT_EQ(GameSends().size(), sent);
    EXPECT_EQ(MessageCount(u"这点是死穴或者禁着点，不能在此点放棋"), 1);
    EXPECT_EQ(SoundCount("INVALID_PLACE"), 1);
    EXPECT_EQ(Board().Cell(3, 3).colour, ColourEmpty);
    EXPECT_EQ(Board().Cell(4, 3).colour, ColourBlack);

    // An exchange elsewhere changes the board, after which the same click is legal.
    ClickPoint(12, 12);
    ASSERT_TRUE(harness.DeliverGame(SUB_S_PLACE_STONE, Stone(12, 12, ME, OTHER)));
    ASSERT_TRUE(harness.DeliverGame(SUB_S_PLACE_STONE, Stone(15, 15, OTHER, ME)));
    ClickPoint(3, 3);
    EXPECT_EQ(GameSends().back().data, Bytes({3, 3}));
    // The captured stone is gone before any record answers the click: the client applies its own
    // move at once.
    EXPECT_EQ(Board().Cell(4, 3).colour, ColourEmpty);
}

TEST_F(GameScript, ATakeBackWhileTheOwnStoneIsPendingTakesOneMore) {
    StartGame(ME, Rules(0, 0, 0));
    ClickPoint(3, 3);
    ASSERT_TRUE(harness.DeliverGame(SUB_S_PLACE_STONE, Stone(3, 3, ME, OTHER)));
    ASSERT_TRUE(harness.DeliverGame(SUB_S_PLACE_STONE, Stone(15, 15, OTHER, ME)));
    // Clicked but not confirmed, so the client has three moves while the server knows of two.
    ClickPoint(4, 4);
    ASSERT_TRUE(Engine().OwnMovePending());
    EXPECT_TRUE(Enabled(View().m_btCount));
    // The server takes back one stone, its second. The client must first drop the pending (4, 4)
    // that the server never counted and then (15, 15), which leaves one move of three.
    ASSERT_TRUE(harness.DeliverGame(SUB_S_REGRET_FINISH, TakeBack(OTHER, OTHER, 1)));
    EXPECT_EQ(Engine().Model().GetMoveCount(), 1);
    EXPECT_FALSE(Engine().OwnMovePending());
    EXPECT_EQ(Board().Cell(4, 4).colour, ColourEmpty);
    EXPECT_EQ(Board().Cell(15, 15).colour, ColourEmpty);
    EXPECT_EQ(Board().LastMove(), CPoint(3, 3));
    // The last stone goes too. With no move left there is no last-move mark, and a further
    // take-back makes the client reject the record.
    ASSERT_TRUE(harness.DeliverGame(SUB_S_REGRET_FINISH, TakeBack(ME, ME, 1)));
    EXPECT_FALSE(Enabled(View().m_btCount)) << "black has no stone left";
    EXPECT_EQ(Board().LastMove(), CPoint(NoPoint, NoPoint));
    EXPECT_FALSE(harness.DeliverGame(SUB_S_REGRET_FINISH, TakeBack(ME, ME, 1))) << "more than the moves";
}

TEST_F(GameScript, ByoYomiPeriodsAreCountedPerChair) {
    // No main time, so each chair starts directly in its first period of 30 seconds, with three of
    // them.
    StartGame(OTHER, Rules(0, 30, 3));
    EXPECT_EQ(Engine().Clock(ME).leftSeconds, 30);
    // The opponent (black) lets two periods run out.
    harness.Advance(31 * 1000);
    harness.Advance(31 * 1000);
    // Two expiries bring the opponent from three periods to one, and the user's three are
    // untouched. The client follows the other clock for display but does not report on it.
    EXPECT_EQ(Engine().Periods(OTHER), 1);
    EXPECT_EQ(Engine().Periods(ME), 3);
    EXPECT_TRUE(GameSends().empty()) << "the opponent's expiries send nothing";
    auto stone = Stone(3, 3, OTHER, ME);
    // The record carries the clocks too, so the user's has to be filled in, or it would start from
    // zero.
    stone.leftSeconds[ME] = 30;
    ASSERT_TRUE(harness.DeliverGame(SUB_S_PLACE_STONE, stone));
    harness.Advance(31 * 1000);
    ASSERT_EQ(GameSends().size(), 1u);
    EXPECT_EQ(GameSends()[0].sub, SUB_C_TIME_OUT);
    EXPECT_TRUE(GameSends()[0].data.empty());
    // The message gives the number of periods before this one is taken off, so it says 3 while the
    // counter already stands at 2.
    EXPECT_EQ(MessageCount(u"下棋超时了，还有 3 次 30 秒的超时机会"), 1);
    EXPECT_EQ(Engine().Periods(ME), 2);
    EXPECT_EQ(Engine().Clock(ME).leftSeconds, 30);
    EXPECT_GE(SoundCount("GAME_WARN"), 5);
}

TEST_F(GameScript, AnUntimedGameOnlyCountsTheSecondsUsed) {
    StartGame(ME, Rules(0, 0, 0));
    harness.Advance(100 * 1000);
    EXPECT_EQ(Engine().Clock(ME).usedSeconds, 100);
    // With all three rules zero there is no limit, so the remaining time stays at zero without
    // ever counting as an expiry: no message is sent and no warning sounds.
    EXPECT_EQ(Engine().Clock(ME).leftSeconds, 0);
    EXPECT_TRUE(GameSends().empty());
    EXPECT_EQ(SoundCount("GAME_WARN"), 0);
}

TEST_F(GameScript, TheCountRequestOpensTheDialogAndAgreementSendsNine) {
    StartGame(ME, Rules(0, 0, 0));
    ClickPoint(8, 8);
    ASSERT_TRUE(harness.DeliverGame(SUB_S_PLACE_STONE, Stone(8, 8, ME, OTHER)));
    ASSERT_TRUE(harness.DeliverGame(SUB_S_COUNT_REQUEST));
    ASSERT_TRUE(Shown(View().m_countDialog));
    // One black stone reaches every empty point, so the whole board of 361 is black's.
    EXPECT_FLOAT_EQ(View().m_countDialog.Black(), 361.0f);
    EXPECT_TRUE(Board().CountMapShown());
    EXPECT_EQ(MessageCount(u"对方玩家请求“点目”"), 1);
    View().m_countDialog.SendMessage(WM_COMMAND, IDOK, 0);
    harness.Advance(0);
    ASSERT_EQ(GameSends().back().sub, SUB_C_COUNT_AGREE);
    EXPECT_TRUE(GameSends().back().data.empty());
    // The coloured map belongs to the open question and goes away with the answer.
    EXPECT_FALSE(Board().CountMapShown());
    ASSERT_TRUE(harness.DeliverGame(SUB_S_COUNT_REFUSED));
    EXPECT_FALSE(Engine().OwnCountRequest());
    EXPECT_EQ(MessageCount(u"对方玩家不同意你的“点目”请求"), 1);
}

TEST_F(GameScript, TheEndWritesBlackFirstAndTheSaveHintOnce) {
    StartGame(OTHER, Rules(0, 0, 0));
    ASSERT_TRUE(harness.DeliverGame(SUB_S_PLACE_STONE, Stone(3, 3, OTHER, ME)));
    // The scores are by chair, the user's first: -5 for the user and 5 for the opponent. Black is
    // the opponent here, so both the notices and the score window begin with the +5.
    ASSERT_TRUE(harness.DeliverGame(SUB_S_GAME_END, End(-5, 5)));
    const auto& lines = harness.Messages();
    std::vector<std::u16string> notices;
    for (const auto& line : lines) {
        if (line.kind == MessageLine::Kind::Notice) {
            notices.push_back(line.text);
        }
    }
    ASSERT_EQ(notices.size(), 2u);
    EXPECT_EQ(notices[0], u" \n乙方: +5分");
    EXPECT_EQ(notices[1], u" \n甲方: -5分");
    // The sound follows the user's own score, which is negative.
    EXPECT_EQ(SoundCount("GAME_LOST"), 1);
    EXPECT_TRUE(Shown(View().m_scoreWindow));
    const INT64 blackScore = View().m_scoreWindow.Scores().score[0];
    EXPECT_EQ(blackScore, 5);
    EXPECT_TRUE(Enabled(View().m_btStart));
    EXPECT_EQ(harness.RunningClockId(), IDI_START_GAME);
    EXPECT_EQ(MessageCount(u"游戏结束了，若需要保存棋谱，请点击 [ 保存 ] 按钮保存棋谱记录"), 1);
    StartGame(ME, Rules(0, 0, 0));
    ASSERT_TRUE(harness.DeliverGame(SUB_S_GAME_END, End(1, -1)));
    // A second game in the same session ends without the hint, so the count stays at one.
    EXPECT_EQ(MessageCount(u"游戏结束了，若需要保存棋谱，请点击 [ 保存 ] 按钮保存棋谱记录"), 1);
}

// Builds the status sent to a client that joins a game under way. Flags are stored under the chair
// that made the request, and the clocks start at the 30 seconds of one period.
StatusPlayRecord PlayStatus(WORD black, WORD current, WORD ownFlags, WORD otherFlags) {
    auto record = ZeroedRecord<StatusPlayRecord>();
    record.blackChair = black;
    record.currentChair = current;
    record.requestFlags[ME] = ownFlags;
    record.requestFlags[OTHER] = otherFlags;
    record.rules = Rules(0, 30, 3);
    record.leftSeconds[ME] = 30;
    record.leftSeconds[OTHER] = 30;
    return record;
}

TEST_F(GameScript, ThePlayingStatusRestoresTheBoardAndEveryRequest) {
    // Six bytes for each move, beginning with x, y and colour: black at (3, 3), then white at (15,
    // 15). The moves come before the status, which then shows the board they produce.
    ASSERT_TRUE(harness.DeliverGame(SUB_S_RECORD_MOVES, Bytes({3, 3, 1, 0, 0, 0, 15, 15, 2, 0, 0, 0})));
    ASSERT_TRUE(
        harness.DeliverStatus(GS_PLAYING, PlayStatus(OTHER, ME, 0, FLAG_PEACE | FLAG_REGRET | FLAG_COUNT)));
    EXPECT_EQ(Board().Cell(3, 3).colour, ColourBlack);
    EXPECT_EQ(Board().LastMove(), CPoint(15, 15));
    // The opponent's open requests must be put to the user again, since the answers are still due.
    EXPECT_TRUE(View().m_peaceRequest.IsOpen());
    EXPECT_TRUE(View().m_regretRequest.IsOpen());
    EXPECT_TRUE(Shown(View().m_countDialog));
    EXPECT_TRUE(Board().CountMapShown());
    EXPECT_TRUE(Engine().OpponentCountRequest());
    EXPECT_FALSE(Engine().OwnCountRequest());
    // It is the user's turn, so empty points can be clicked.
    EXPECT_EQ(Board().ClickMask(), CLICK_EMPTY);
    EXPECT_FALSE(Enabled(View().m_btPass)) << "the pass button waits for the next turn";
    EXPECT_TRUE(Enabled(View().m_btPeace));
    EXPECT_TRUE(Enabled(View().m_btRegret));
    EXPECT_TRUE(Enabled(View().m_btCount));
    EXPECT_TRUE(Enabled(View().m_btGiveUp));
    EXPECT_EQ(Engine().Periods(ME), 3);
}

TEST_F(GameScript, OwnFlagsOfThePlayingStatusKeepTheirButtonsDisabled) {
    ASSERT_TRUE(harness.DeliverGame(SUB_S_RECORD_MOVES, Bytes({3, 3, 1, 0, 0, 0, 15, 15, 2, 0, 0, 0})));
    ASSERT_TRUE(harness.DeliverStatus(GS_PLAYING,
                                      PlayStatus(OTHER, OTHER, FLAG_PEACE | FLAG_REGRET | FLAG_COUNT, 0)));
    EXPECT_FALSE(Enabled(View().m_btPeace));
    EXPECT_FALSE(Enabled(View().m_btRegret));
    EXPECT_TRUE(Engine().OwnCountRequest());
    // The user's own request needs no answer from the user, so no prompt opens. The board takes no
    // clicks either, as it is not the user's turn.
    EXPECT_FALSE(View().m_peaceRequest.IsOpen());
    EXPECT_EQ(Board().ClickMask(), 0);
}

TEST_F(GameScript, ACountRequestOnAnEmptyBoardShowsZerosAndNoMap) {
    StartGame(ME, Rules(0, 0, 0));
    // The rules cannot count a board without stones, so the dialog shows zeros instead of a result
    // and has no map to draw. It can still be answered, and closing it with cancel sends the
    // refusal.
    ASSERT_TRUE(harness.DeliverGame(SUB_S_COUNT_REQUEST));
    ASSERT_TRUE(Shown(View().m_countDialog));
    EXPECT_FLOAT_EQ(View().m_countDialog.Black(), 0.0f);
    EXPECT_FLOAT_EQ(View().m_countDialog.White(), 0.0f);
    EXPECT_FLOAT_EQ(View().m_countDialog.Shared(), 0.0f);
    EXPECT_FALSE(Board().CountMapShown());
    View().m_countDialog.SendMessage(WM_COMMAND, IDCANCEL, 0);
    harness.Advance(0);
    ASSERT_EQ(GameSends().back().sub, SUB_C_COUNT_REFUSE);
}

} // namespace
} // namespace Ostrel::testing
