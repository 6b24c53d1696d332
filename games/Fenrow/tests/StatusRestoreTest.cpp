// The status records that restore a table on entering it, and the view's commands.
#include "FenrowTable.h"

namespace Fenrow::testing {
namespace {

using StatusRestore = FenrowTable;

// A chair is drawn at view seat (chair + 2) % 4, so the call of chair 1 appears at seat 3. No
// banker is known yet, hence `INVALID_CHAIR`.
TEST_F(StatusRestore, TheCallStatusRestoresTheHandAndTheCallClock) {
    auto called = ZeroedRecord<StatusCalledRecord>();
    called.wBankerChair = INVALID_CHAIR;
    called.wCallerChair = 1;
    called.cbTrumpColor = 0x20;
    called.cbCallCount = 1;
    called.cbCallCards[0] = 0x22;
    called.cbLevel[0] = called.cbLevel[1] = 2;
    const std::vector<BYTE> cards = DealtHand();
    called.cbHandCount = static_cast<BYTE>(cards.size());
    // The copy has no bounds check, so the dealt hand must fit the record's array.
    std::copy(cards.begin(), cards.end(), called.cbHandCards);
    called.dwAllowLookon = 1;
    ASSERT_TRUE(harness.DeliverStatus(GS_CALLED, called));
    EXPECT_TRUE(ClockRuns(IDI_CALL, ME));
    EXPECT_EQ(ShownHand().size(), 25u);
    EXPECT_EQ(View().m_tableCount[3], 1u) << "the caller's seat shows the call";
    EXPECT_EQ(View().m_callerViewChair, 3);
}

// The banker sits at `ME`, so the rules take the level from `cbLevel[0]`, and its 1 is read as an
// ace. The bury button is visible at once but cannot be pressed yet.
TEST_F(StatusRestore, TheBuryStatusGivesTheBankerADisabledBuryButton) {
    auto bury = ZeroedRecord<StatusBuryRecord>();
    bury.wBankerChair = ME;
    bury.wCallerChair = ME;
    bury.cbTrumpColor = 0x00;
    bury.cbLevel[0] = 1;
    bury.cbLevel[1] = 2;
    const std::vector<BYTE> cards = DealtHand();
    bury.cbHandCount = static_cast<BYTE>(cards.size());
    std::copy(cards.begin(), cards.end(), bury.cbHandCards);
    bury.dwAllowLookon = 1;
    ASSERT_TRUE(harness.DeliverStatus(GS_BURY, bury));
    EXPECT_TRUE(ClockRuns(IDI_BURY, ME));
    EXPECT_TRUE(Shown(View().m_btBury));
    EXPECT_FALSE(Enabled(View().m_btBury));
    EXPECT_EQ(Engine().RuleLogic().GetLevel(), LEVEL_ACE) << "the banker's team level, an ace";
}

// Restores a trick in which chair 3 has led one card and `ME` is to play. That card must show at
// view seat (3 + 2) % 4 = 1.
TEST_F(StatusRestore, ThePlayStatusRestoresTricksAndTurn) {
    auto play = ZeroedRecord<StatusPlayRecord>();
    play.wBankerChair = 1;
    play.wCallerChair = 1;
    play.wCurrentChair = ME;
    play.wThrowChair = INVALID_CHAIR;
    play.cbTrumpColor = 0x30;
    play.cbCallCount = 1;
    play.cbLeadCount = 1;
    play.cbLeadCards[0] = 0x2D;
    play.cbLevel[0] = play.cbLevel[1] = 2;
    const std::vector<BYTE> cards = DealtHand();
    play.cbHandCount = static_cast<BYTE>(cards.size());
    std::copy(cards.begin(), cards.end(), play.cbHandCards);
    play.cbTrickCount[3] = 1;
    play.cbTrickCards[3][0] = 0x2D;
    play.dwPoints = 35;
    play.dwAllowLookon = 1;
    // Every chair gets a plausible number of cards left, where the zeroed record would say none.
    std::fill_n(play.cbBackCount, GAME_PLAYER, BYTE{20});
    ASSERT_TRUE(harness.DeliverStatus(GS_PLAY, play));
    EXPECT_TRUE(ClockRuns(IDI_PLAY, ME));
    EXPECT_TRUE(Shown(View().m_btOutCard));
    EXPECT_FALSE(Enabled(View().m_btOutCard));
    EXPECT_EQ(View().m_tableCount[1], 1u);
    EXPECT_EQ(View().m_points, 35u);
    EXPECT_EQ(View().m_gameRunning, 1);
    EXPECT_TRUE(Shown(View().m_btLastTrick));
    EXPECT_FALSE(Enabled(View().m_btLastTrick));
}

TEST_F(StatusRestore, TheFreeClockClosesTheTable) {
    auto free = ZeroedRecord<StatusFreeRecord>();
    free.cbLevel[0] = free.cbLevel[1] = 2;
    ASSERT_TRUE(harness.DeliverStatus(GS_FREE, free));
    // Runs the free clock out with no one starting, which closes the table.
    harness.Advance(FREE_SECONDS * 1000);
    EXPECT_TRUE(harness.Closed());
}

TEST_F(StatusRestore, TheQuitButtonClosesTheTable) {
    View().SendMessage(WM_COMMAND, IDC_QUIT, 0);
    // The table is checked only after pending work has run, not straight after the command.
    harness.Advance(0);
    EXPECT_TRUE(harness.Closed());
}

TEST_F(StatusRestore, CommandsWithoutAControlReachTheEngine) {
    // The last argument of `WM_COMMAND` is the control's window handle. It is 0 here, as for a
    // menu command, so the identifier alone must route it.
    View().SendMessage(WM_COMMAND, IDC_LEAVE_RESULT, 0);
    harness.Advance(0);
    // Stops the test when nothing was sent, because calling `back()` on an empty list is
    // undefined.
    ASSERT_FALSE(GameSends().empty());
    EXPECT_EQ(GameSends().back().sub, SUB_C_LEAVE_RESULT);
    EXPECT_TRUE(GameSends().back().data.empty());
}

TEST_F(StatusRestore, TheQuitRuleLocksTheQuitButtonBelowTheLimit) {
    auto free = ZeroedRecord<StatusFreeRecord>();
    free.cbLevel[0] = free.cbLevel[1] = 2;
    // Both levels are 2, below the limit of 5, so after the result the quit button is visible but
    // locked while the continue button works.
    free.dwQuitRule = 2;
    free.dwQuitLevelLimit = 5;
    ASSERT_TRUE(harness.DeliverStatus(GS_FREE, free));
    auto end = ZeroedRecord<GameEndRecord>();
    end.wDecidingChair = 1;
    end.cbLevel[0] = end.cbLevel[1] = 2;
    ASSERT_TRUE(harness.DeliverGame(SUB_S_GAME_END, end));
    // The result's buttons appear only after this delay, so the checks must follow it.
    harness.Advance(RESULT_DELAY);
    EXPECT_TRUE(Shown(View().m_btQuit));
    EXPECT_FALSE(Enabled(View().m_btQuit));
    EXPECT_TRUE(Enabled(View().m_btContinue));
}

} // namespace
} // namespace Fenrow::testing
