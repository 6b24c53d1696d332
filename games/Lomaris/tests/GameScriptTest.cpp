// Scripted games through the table harness: the server's records in, the exact bytes sent out.
#include "LomarisTable.h"

namespace Lomaris::testing {
namespace {

using GameScript = LomarisTable;

// --- the rule handshake ---

TEST_F(GameScript, RedSetsTheRulesAndReportsReadyWithThem) {
    ASSERT_TRUE(harness.DeliverStatus(GS_FREE, FreeStatus(ME, 0, Rules(180, 1800, 0, MODE_SLOW))));
    EXPECT_TRUE(Engine().SetsRules());
    EXPECT_FALSE(Engine().MustConfirmRules());
    ASSERT_TRUE(View().RuleDialogOpen());
    EXPECT_TRUE(View().RuleDialogEditable());

    // The person picks the fast mode, forbids take-backs and confirms.
    CRuleDialog& dialog = View().m_ruleDialog;
    ClickItem(dialog, IDC_MODE_FAST);
    // The take-back box is on in the rules as delivered, so one click turns it off.
    ClickItem(dialog, IDC_ALLOW_REGRET);
    ClickItem(dialog, IDOK);
    const auto ready = ReadySends();
    ASSERT_EQ(ready.size(), 1U);
    // The times are 16-bit values with the low byte first: 60 seconds a step, then 600 = 0x0258
    // sent as 58 02, then 10 seconds of byo-yomi. They are the fast mode's times and not the 180,
    // 1800 and 0 that the server proposed.
    EXPECT_EQ(ready[0].data, Bytes({0, 0, 1, 0, 60, 0, 0x58, 0x02, 10, 0}));
    EXPECT_FALSE(View().RuleDialogOpen());
    EXPECT_TRUE(GameSends().empty());
    EXPECT_FALSE(harness.Closed());
}

TEST_F(GameScript, BlackAcceptsRedsRulesReadOnlyAndReportsReadyWithoutData) {
    ASSERT_TRUE(harness.DeliverStatus(GS_FREE, FreeStatus(OTHER, 1, Rules(30, 300, 5))));
    EXPECT_TRUE(Engine().MustConfirmRules());
    ASSERT_TRUE(View().RuleDialogOpen());
    EXPECT_FALSE(View().RuleDialogEditable());
    EXPECT_EQ(View().RuleDialogRules().wGameTime, 300);

    ClickItem(View().m_ruleDialog, IDOK);
    const auto ready = ReadySends();
    ASSERT_EQ(ready.size(), 1U);
    // Only red's ready report carries rules. Black's is empty, because it merely agrees to what
    // red has set.
    EXPECT_TRUE(ready[0].data.empty());
    EXPECT_FALSE(View().RuleDialogOpen());
}

TEST_F(GameScript, BlackWaitsForRedWhenNoRulesAreSetYet) {
    // The zero says that red has not set the rules yet, so there is nothing for black to confirm
    // and the board shows that it is waiting.
    ASSERT_TRUE(harness.DeliverStatus(GS_FREE, FreeStatus(OTHER, 0)));
    EXPECT_FALSE(View().RuleDialogOpen());
    EXPECT_TRUE(View().m_painter.Waiting());
    EXPECT_TRUE(HasSystemText(u"正等待“红方”玩家设置游戏规则"));

    // Red has now set them: the dialog opens at once, since start was never pressed.
    ASSERT_TRUE(harness.DeliverGame(SUB_S_CONFIRM_RULES, RulesFor(Rules(20, 200, 5))));
    EXPECT_TRUE(View().RuleDialogOpen());
    EXPECT_FALSE(View().m_painter.Waiting());
    EXPECT_EQ(Engine().RedChair(), OTHER);
}

TEST_F(GameScript, CancellingTheRulesClosesTheClient) {
    ASSERT_TRUE(harness.DeliverStatus(GS_FREE, FreeStatus(ME, 0)));
    EXPECT_FALSE(harness.Closed());
    ClickItem(View().m_ruleDialog, IDCANCEL);
    EXPECT_TRUE(harness.Closed());
    EXPECT_FALSE(View().RuleDialogOpen());
    // Leaving the handshake sends no message of its own. The client simply closes, and the rules
    // are neither reported nor refused.
    EXPECT_TRUE(harness.Sent().empty());
}

// Thirty ticks bring the count to 0, which shows for a second; the 31st closes the client.
TEST_F(GameScript, LettingTheRuleDialogRunOutClosesTheClient) {
    ASSERT_TRUE(harness.DeliverStatus(GS_FREE, FreeStatus(OTHER, 1)));
    harness.Advance(30 * 1000);
    EXPECT_EQ(View().m_ruleDialog.Countdown(), 0);
    EXPECT_TRUE(View().RuleDialogOpen());
    EXPECT_FALSE(harness.Closed());
    harness.Advance(1000);
    EXPECT_FALSE(View().RuleDialogOpen());
    EXPECT_TRUE(harness.Closed());
    EXPECT_TRUE(harness.Sent().empty());
}

TEST_F(GameScript, StatusFreeHidesStartOfAReadyPlayer) {
    // The status has to be in place before the free record arrives, since that record is what
    // decides whether the start button is shown.
    harness.SetStatus(ME, US_READY);
    ASSERT_TRUE(harness.DeliverStatus(GS_FREE, FreeStatus(OTHER, 0)));
    EXPECT_FALSE(Shown(View().m_btStart));
}

// --- own moves ---

class OwnMoves : public LomarisTable {
protected:
    void SetUp() override {
        LomarisTable::SetUp();
        ASSERT_TRUE(harness.DeliverGame(SUB_S_GAME_START, StartRecord(ME)));
    }
};

// Follows one move through its two halves. The click applies it to the board and sends it at once,
// then the server's echo confirms it and only hands the turn on.
TEST_F(OwnMoves, AMoveIsAppliedAtOnceAndSentWithTheSecondsUsed) {
    EXPECT_EQ(Engine().MeColour(), COLOUR_RED);
    EXPECT_TRUE(View().m_painter.ClicksEnabled());
    EXPECT_FALSE(Enabled(View().m_btRegret));
    harness.Advance(7000);
    EXPECT_EQ(Engine().Clock(ME).wGameTime, 593);

    PlayOwn({1, 7, 4, 7});
    const auto sends = GameSends();
    ASSERT_EQ(sends.size(), 1U);
    EXPECT_EQ(sends[0].sub, SUB_C_MOVE_CHESS);
    // Four bytes for the two squares, then the 7 seconds used as a 16-bit value, low byte first.
    EXPECT_EQ(sends[0].data, Bytes({1, 7, 4, 7, 7, 0}));
    // Between the send and the echo it is nobody's turn. This keeps a second move from being made
    // while the server has not confirmed the first.
    EXPECT_EQ(Engine().CurrentChair(), INVALID_CHAIR);
    EXPECT_FALSE(View().m_painter.ClicksEnabled());
    EXPECT_TRUE(Enabled(View().m_btRegret));
    EXPECT_EQ(View().m_moveList.GetCount(), 1);
    EXPECT_EQ(Engine().RuleLogic().GetPieceAt(4, 7)->type, PIECE_CANNON);
    EXPECT_EQ(CountSound("SELECT_CHESS"), 1);
    EXPECT_EQ(CountSound("MOVE_CHESS"), 1);

    // The echo is not applied again and leaves the local clock.
    ASSERT_TRUE(harness.DeliverGame(SUB_S_MOVE_CHESS, Move(ME, OTHER, 500, 1, 7, 4, 7)));
    EXPECT_EQ(Engine().RuleLogic().GetMoves().GetCount(), 1);
    EXPECT_EQ(View().m_moveList.GetCount(), 1);
    // The echo names 500 seconds, yet the own clock stays at 600 - 7 = 593. For the person's own
    // moves the local count is the one that holds.
    EXPECT_EQ(Engine().Clock(ME).wGameTime, 593);
    EXPECT_EQ(Engine().CurrentChair(), OTHER);
}

TEST_F(OwnMoves, AnInvalidTargetDropsTheSelectionAndSendsNothing) {
    ClickSquare(1, 7);
    EXPECT_EQ(Engine().Selection(), CPoint(1, 7));
    // A cannon moves only in straight lines, so (2, 5) cannot be reached from (1, 7). The client
    // drops the selection itself and does not ask the server.
    ClickSquare(2, 5);
    EXPECT_EQ(Engine().Selection(), CPoint(NO_SQUARE, NO_SQUARE));
    ClickSquare(0, 6);
    // A second click on the selected piece puts it down again.
    ClickSquare(0, 6);
    EXPECT_EQ(Engine().Selection(), CPoint(NO_SQUARE, NO_SQUARE));
    EXPECT_TRUE(GameSends().empty());
}

TEST_F(GameScript, AMoveExposingTheGeneralOpensTheNoticeAndSendsNothing) {
    // The red cannon takes the black soldier on the middle file; the red soldier crosses the river and
    // stands alone between the generals.
    ASSERT_TRUE(harness.DeliverGame(SUB_S_RECORD_MOVES,
                                    Bytes({1, 7, 4, 7, 4, 7, 4, 3, 4, 3, 3, 3, 4, 6, 4, 5, 4, 5, 4, 4})));
    // The past moves are delivered before the playing status, so the position already stands when
    // the status hands the person the turn. All five moves are red's, and the record is taken
    // although the sides do not alternate.
    ASSERT_TRUE(harness.DeliverStatus(GS_PLAYING, PlayStatus(ME, ME, 600, 600)));
    ClickSquare(4, 4);
    // Beyond the river a soldier may step sideways, so the move itself is allowed. It fails only
    // because it would leave the generals facing each other on the middle file.
    ClickSquare(3, 4);
    EXPECT_TRUE(View().NoticeOpen());
    EXPECT_EQ(Engine().Selection(), CPoint(NO_SQUARE, NO_SQUARE));
    EXPECT_TRUE(GameSends().empty());
    // The opponent's next move closes it.
    ClickSquare(4, 4);
    // A step forward keeps the soldier on the middle file between the generals, so this move goes
    // through while the notice is still open.
    ClickSquare(4, 3);
    ASSERT_TRUE(harness.DeliverGame(SUB_S_MOVE_CHESS, Move(OTHER, ME, 600, 0, 3, 0, 4)));
    EXPECT_FALSE(View().NoticeOpen());
}

TEST_F(GameScript, CheckAndCaptureSounds) {
    ASSERT_TRUE(
        harness.DeliverGame(SUB_S_RECORD_MOVES, Bytes({1, 7, 1, 4, 0, 9, 0, 7, 0, 7, 3, 7, 3, 7, 3, 1})));
    ASSERT_TRUE(harness.DeliverStatus(GS_PLAYING, PlayStatus(ME, ME, 600, 600)));
    // The chariot lands right in front of black's general on (4, 0). The check has its own sound,
    // which is played in place of the plain move sound.
    PlayOwn({3, 1, 4, 1});
    EXPECT_EQ(CountSound("GENERAL"), 1);
    EXPECT_EQ(GameSends().back().data, Bytes({3, 1, 4, 1, 0, 0}));
    ASSERT_TRUE(harness.DeliverGame(SUB_S_MOVE_CHESS, Move(ME, OTHER, 600, 3, 1, 4, 1)));
    // The general takes the chariot, so the capture sound is heard. A move plays one of the three
    // sounds, which is why the plain one is still at 0 after two moves.
    ASSERT_TRUE(harness.DeliverGame(SUB_S_MOVE_CHESS, Move(OTHER, ME, 600, 4, 0, 4, 1)));
    EXPECT_EQ(CountSound("EAT_CHESS"), 1);
    EXPECT_EQ(CountSound("MOVE_CHESS"), 0);
}

TEST_F(OwnMoves, TakeBackBothWays) {
    PlayOwn({1, 7, 4, 7});
    ASSERT_TRUE(harness.DeliverGame(SUB_S_MOVE_CHESS, Move(OTHER, ME, 590, 1, 2, 1, 5)));
    Send(IDM_REGRET_REQUEST);
    EXPECT_EQ(GameSends().back().sub, SUB_C_REGRET_REQUEST);
    EXPECT_TRUE(GameSends().back().data.empty());
    // The button stays off while the request is open, so the same request cannot be sent twice. It
    // comes back with a refusal.
    EXPECT_FALSE(Enabled(View().m_btRegret));
    EXPECT_TRUE(HasSystemText(u"正在等待对家回应 [ 悔棋 ] 请求.."));

    // A refusal enables it again; another answer byte changes nothing.
    ASSERT_TRUE(harness.DeliverGame(SUB_S_REGRET_RESULT, Bytes({1})));
    EXPECT_FALSE(Enabled(View().m_btRegret));
    ASSERT_TRUE(harness.DeliverGame(SUB_S_REGRET_RESULT, Bytes({REGRET_REFUSED})));
    EXPECT_TRUE(Enabled(View().m_btRegret));
    EXPECT_TRUE(HasSystemText(u"对家拒绝了您的“悔棋”请求"));

    // Granted: two moves back, red to move with the restored times.
    ASSERT_TRUE(harness.DeliverGame(SUB_S_REGRET_FINISH, RegretFinish(0, ME, ME, 580, 590)));
    EXPECT_EQ(Engine().RuleLogic().GetMoves().GetCount(), 0);
    EXPECT_EQ(View().m_moveList.GetCount(), 0);
    EXPECT_EQ(Engine().Clock(ME).wGameTime, 580);
    EXPECT_EQ(Engine().Clock(ME).wStepTime, 60);
    EXPECT_TRUE(View().m_painter.ClicksEnabled());
    // With no own move left on the board there is nothing to take back, so the button goes off
    // even though the person is on turn.
    EXPECT_FALSE(Enabled(View().m_btRegret));

    // The opponent asks: the request dialog opens; the answer goes out as sub-command 5.
    PlayOwn({1, 7, 4, 7});
    ASSERT_TRUE(harness.DeliverGame(SUB_S_REGRET_REQUEST));
    EXPECT_TRUE(View().RequestOpen(REQUEST_TYPE_REGRET));
    Send(IDM_REQUEST_ANSWER, REQUEST_TYPE_REGRET, 1);
    EXPECT_EQ(GameSends().back().sub, SUB_C_REGRET_ANSWER);
    EXPECT_EQ(GameSends().back().data, Bytes({1}));
    EXPECT_FALSE(View().RequestOpen(REQUEST_TYPE_REGRET));
}

// A take-back can restore a game time that is already used up. The clock must then go straight to
// byo-yomi, where one second turns 10 into 9, and must not report a time-out for the zero.
TEST_F(OwnMoves, TakeBackToGameTimeZeroStartsInByoYomi) {
    PlayOwn({1, 7, 4, 7});
    ASSERT_TRUE(harness.DeliverGame(SUB_S_REGRET_FINISH, RegretFinish(0, ME, ME, 0, 590)));
    EXPECT_FALSE(Engine().GameTimePhase());
    harness.Advance(1000);
    EXPECT_EQ(Engine().Clock(ME).wGameTime, 0);
    EXPECT_EQ(Engine().Clock(ME).wByoYomi, 9);
    EXPECT_EQ(GameSends().size(), 1U);
}

TEST_F(OwnMoves, ARefusedDrawAndGivingUp) {
    Send(IDM_PEACE_REQUEST);
    EXPECT_EQ(GameSends().back().sub, SUB_C_PEACE_REQUEST);
    EXPECT_FALSE(Enabled(View().m_btPeace));
    EXPECT_TRUE(HasSystemText(u"正在等待对家回应 [ 和棋 ] 请求..."));
    // The refusal of a draw arrives without data, unlike that of a take-back, and enables the
    // button again.
    ASSERT_TRUE(harness.DeliverGame(SUB_S_PEACE_REFUSED));
    EXPECT_TRUE(Enabled(View().m_btPeace));
    EXPECT_TRUE(HasSystemText(u"对家拒绝了您的“和棋”请求"));

    ASSERT_TRUE(harness.DeliverGame(SUB_S_PEACE_REQUEST));
    EXPECT_TRUE(View().RequestOpen(REQUEST_TYPE_PEACE));
    Send(IDM_REQUEST_ANSWER, REQUEST_TYPE_PEACE, 0);
    EXPECT_EQ(GameSends().back().sub, SUB_C_PEACE_ANSWER);
    EXPECT_EQ(GameSends().back().data, Bytes({0}));

    // Giving up ends the person's part at once: the board and the button are switched off without
    // waiting for the server's end record.
    Send(IDM_GIVE_UP);
    EXPECT_EQ(GameSends().back().sub, SUB_C_GAME_OVER);
    EXPECT_EQ(GameSends().back().data, Bytes({GIVE_UP}));
    EXPECT_FALSE(Enabled(View().m_btGiveUp));
    EXPECT_FALSE(View().m_painter.ClicksEnabled());
    // The clocks stopped with the give-up: no time-out follows.
    harness.Advance(700000);
    EXPECT_EQ(GameSends().back().data, Bytes({GIVE_UP}));
}

// --- the clock phases ---

struct ClockCase {
    // One set of rules and the moment at which the person, who never moves, is first reported as
    // out of time.
    const char* name;
    WORD step;
    WORD game;
    WORD byoYomi;
    DWORD firstTimeOutMs; // the first 6 {3}
};

class ClockPhases : public LomarisTable, public ::testing::WithParamInterface<ClockCase> {};

// Nothing may be sent up to one second before the limit. After it the report is repeated every
// second until the server reacts, which gives three reports two seconds later, while the board is
// locked from the first one.
TEST_P(ClockPhases, TheOwnTimeRunsOutAndIsReportedEverySecond) {
    const ClockCase& c = GetParam();
    ASSERT_TRUE(harness.DeliverGame(SUB_S_GAME_START, StartRecord(ME, Rules(c.step, c.game, c.byoYomi))));
    harness.Advance(c.firstTimeOutMs - 1000);
    EXPECT_TRUE(GameSends().empty()) << c.name;
    harness.Advance(1000);
    ASSERT_EQ(GameSends().size(), 1U) << c.name;
    EXPECT_EQ(GameSends()[0].data, Bytes({TIME_OUT}));
    EXPECT_FALSE(View().m_painter.ClicksEnabled());
    harness.Advance(2000);
    EXPECT_EQ(GameSends().size(), 3U) << c.name;
}

// A time that reaches 0 is shown for one second, and the next tick reports. Five step seconds
// therefore end at 6000 ms. Three of game time and two of byo-yomi also make 3 + 2 + 1 = 6 ticks,
// and without byo-yomi it is 3 + 1 = 4.
INSTANTIATE_TEST_SUITE_P(Lomaris, ClockPhases,
                         ::testing::Values(ClockCase{"step0", 0, 600, 10, 1000},
                                           ClockCase{"step", 5, 600, 10, 6000},
                                           ClockCase{"byoyomi", 60, 3, 2, 6000},
                                           ClockCase{"byoyomi0", 60, 3, 0, 4000}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(GameScript, TheByoYomiRestartsAfterEveryMove) {
    ASSERT_TRUE(harness.DeliverGame(SUB_S_GAME_START, StartRecord(ME, Rules(60, 2, 5))));
    // Two seconds use up the game time and the other two come off the byo-yomi, which leaves 5 - 2
    // = 3.
    harness.Advance(4000);
    EXPECT_FALSE(Engine().GameTimePhase());
    EXPECT_EQ(Engine().Clock(ME).wByoYomi, 3);
    PlayOwn({1, 7, 4, 7});
    // The move gives the full byo-yomi back at once, before the echo arrives. Only the game time
    // is used up for good, so the clock stays in this phase for the rest of the game.
    EXPECT_EQ(Engine().Clock(ME).wByoYomi, 5);
    EXPECT_EQ(GameSends().back().data, Bytes({1, 7, 4, 7, 2, 0}));
    ASSERT_TRUE(harness.DeliverGame(SUB_S_MOVE_CHESS, Move(ME, OTHER, 0, 1, 7, 4, 7)));
    ASSERT_TRUE(harness.DeliverGame(SUB_S_MOVE_CHESS, Move(OTHER, ME, 2, 1, 2, 1, 5)));
    EXPECT_FALSE(Engine().GameTimePhase());
    harness.Advance(5000);
    // The one send is still the move. The whole byo-yomi may be used on the next turn as well, and
    // only the sixth second runs over it.
    EXPECT_EQ(GameSends().size(), 1U);
    harness.Advance(1000);
    EXPECT_EQ(GameSends().back().data, Bytes({TIME_OUT}));
}

TEST_F(GameScript, WarningsInTheLastTenSeconds) {
    ASSERT_TRUE(harness.DeliverGame(SUB_S_GAME_START, StartRecord(ME, Rules(12, 600, 10))));
    // The step time falls from 12 to 11, which is still quiet. The next second reaches 10, the
    // first value that warns.
    harness.Advance(1000);
    EXPECT_EQ(CountSound("GAME_WARN"), 0);
    harness.Advance(1000);
    EXPECT_EQ(CountSound("GAME_WARN"), 1);
}

// --- the game end ---

struct EndCase {
    const char* name;
    int moves;
    BYTE reason;
    BYTE shownReason;
    float winRate0;
};

class GameEnd : public LomarisTable, public ::testing::WithParamInterface<EndCase> {};

TEST_P(GameEnd, TheMoveCountDecidesTheShownReasonAndTheWinRates) {
    const EndCase& c = GetParam();
    ASSERT_TRUE(harness.DeliverGame(SUB_S_GAME_START, StartRecord(ME)));
    const auto& moves = QuietMoves();
    for (int k = 0; k < c.moves; ++k) {
        const Step& step = moves[static_cast<size_t>(k)];
        // The person is red and plays the even moves. Those go through the board and need the
        // server's echo to pass the turn, while the opponent's come from the server alone.
        if (k % 2 == 0) {
            PlayOwn(step);
            ASSERT_TRUE(harness.DeliverGame(SUB_S_MOVE_CHESS,
                                            Move(ME, OTHER, 600, step.x0, step.y0, step.x1, step.y1)));
        } else {
            ASSERT_TRUE(harness.DeliverGame(SUB_S_MOVE_CHESS,
                                            Move(OTHER, ME, 600, step.x0, step.y0, step.x1, step.y1)));
        }
    }
    ASSERT_EQ(Engine().RuleLogic().GetMoves().GetCount(), c.moves);
    ASSERT_TRUE(harness.DeliverGame(SUB_S_GAME_END, EndRecord(c.reason, 10, -10)));
    ASSERT_TRUE(View().ScoreShown());
    EXPECT_EQ(View().Score().reason, c.shownReason) << c.name;
    EXPECT_FLOAT_EQ(View().Score().winRate[0], c.winRate0) << c.name;
    EXPECT_FLOAT_EQ(View().Score().winRate[1], 0.0F) << c.name;
    EXPECT_EQ(View().Score().name[1], u"黑方乙");
    // The winning sound follows from the person's positive score. An end with a score of 0 plays
    // the plain end sound instead.
    EXPECT_EQ(CountSound("GAME_WIN"), 1);
    EXPECT_TRUE(Enabled(View().m_btStart));
    EXPECT_TRUE(Shown(View().m_btStart));
    EXPECT_FALSE(Enabled(View().m_btGiveUp));
    EXPECT_TRUE(HasSystemText(u"\n本局结束,成绩统计:"));
    EXPECT_TRUE(HasSystemText(u"红方甲:+10"));
    EXPECT_TRUE(HasSystemText(u"黑方乙:-10"));
    // The end of a game starts the clock within which the person has to press start for the next
    // one.
    EXPECT_EQ(harness.RunningClockId(), IDI_START_GAME);
}

// The two limits are tested from below and at 20. Nine moves replace the server's reason and count
// as no win, 19 replace the reason but the win counts, and 20 keep the reason. Reason 9 is shown
// as it came, yet the winner's rate stays 0.
INSTANTIATE_TEST_SUITE_P(Lomaris, GameEnd,
                         ::testing::Values(EndCase{"nine", 9, 4, REASON_TOO_SHORT, 0.0F},
                                           EndCase{"nineteen", 19, 4, REASON_SHORT_GAME, 100.0F},
                                           EndCase{"twenty", 20, 4, 4, 100.0F},
                                           EndCase{"twentyReasonNine", 20, 9, 9, 0.0F}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(GameScript, TheReadyClockWarnsAndClosesTheClient) {
    ASSERT_TRUE(harness.DeliverGame(SUB_S_GAME_START, StartRecord(ME)));
    ASSERT_TRUE(harness.DeliverGame(SUB_S_GAME_END, EndRecord(4, 0, 0)));
    EXPECT_EQ(CountSound("GAME_END"), 1);
    // The clock runs for 90 seconds. It is silent for 84, warns with 5 seconds left and closes the
    // client when they are over.
    harness.Advance(84000);
    EXPECT_EQ(CountSound("GAME_WARN"), 0);
    harness.Advance(1000);
    EXPECT_EQ(CountSound("GAME_WARN"), 1);
    EXPECT_FALSE(harness.Closed());
    harness.Advance(5000);
    EXPECT_TRUE(harness.Closed());
}

TEST_F(GameScript, StartAfterAGameReturnsToTheHandshake) {
    ASSERT_TRUE(harness.DeliverGame(SUB_S_GAME_START, StartRecord(ME)));
    ASSERT_TRUE(harness.DeliverGame(SUB_S_GAME_END, EndRecord(4, 0, 0)));
    // Rules for the next game arrive while start is still enabled: the dialog waits for start.
    ASSERT_TRUE(harness.DeliverGame(SUB_S_SET_RULES, RulesFor()));
    EXPECT_FALSE(View().RuleDialogOpen());
    // Start is what opens the waiting dialog. It also clears the last game's score and stops the
    // ready clock, which would otherwise close the client in the middle of the handshake.
    Send(IDM_START);
    EXPECT_TRUE(View().RuleDialogOpen());
    EXPECT_FALSE(Enabled(View().m_btStart));
    EXPECT_FALSE(View().ScoreShown());
    EXPECT_NE(harness.RunningClockId(), IDI_START_GAME);
}

// --- restoring a running game ---

TEST_F(GameScript, StatusPlayWithBothFlagsOpensBothDialogs) {
    harness.SetStatus(ME, US_READY);
    // The moves come before the status here too, so that the step shown and the move list already
    // match the two moves when play resumes.
    ASSERT_TRUE(harness.DeliverGame(SUB_S_RECORD_MOVES, Bytes({1, 7, 4, 7, 1, 2, 1, 5})));
    ASSERT_TRUE(harness.DeliverStatus(GS_PLAYING,
                                      PlayStatus(OTHER, ME, 500, 400, 0, REQUEST_PEACE | REQUEST_REGRET)));
    EXPECT_EQ(Engine().MeColour(), COLOUR_BLACK);
    EXPECT_EQ(View().m_painter.Side(), COLOUR_BLACK);
    EXPECT_TRUE(View().RequestOpen(REQUEST_TYPE_PEACE));
    EXPECT_TRUE(View().RequestOpen(REQUEST_TYPE_REGRET));
    EXPECT_TRUE(Enabled(View().m_btPeace));
    EXPECT_TRUE(Enabled(View().m_btRegret));
    EXPECT_TRUE(View().m_painter.ClicksEnabled());
    EXPECT_FALSE(Shown(View().m_btStart));
    EXPECT_EQ(View().m_moveList.GetCount(), 2);
    EXPECT_EQ(Engine().Clock(ME).wGameTime, 500);
    EXPECT_EQ(Engine().ShownStep(), 2);
}

TEST_F(GameScript, OwnPendingRequestsKeepTheirButtonsDisabled) {
    ASSERT_TRUE(
        harness.DeliverStatus(GS_PLAYING, PlayStatus(ME, OTHER, 500, 400, REQUEST_PEACE | REQUEST_REGRET)));
    EXPECT_FALSE(Enabled(View().m_btPeace));
    EXPECT_FALSE(Enabled(View().m_btRegret));
    EXPECT_TRUE(Enabled(View().m_btGiveUp));
    EXPECT_FALSE(View().m_painter.ClicksEnabled());
}

// --- browsing ---

TEST_F(GameScript, BrowsingBackShowsTheReplayAndTheNextMoveReturnsLive) {
    ASSERT_TRUE(harness.DeliverGame(SUB_S_GAME_START, StartRecord(OTHER)));
    ASSERT_TRUE(harness.DeliverGame(SUB_S_MOVE_CHESS, Move(OTHER, ME, 600, 1, 7, 4, 7)));
    PlayOwn({1, 2, 1, 5});
    ASSERT_TRUE(harness.DeliverGame(SUB_S_MOVE_CHESS, Move(ME, OTHER, 600, 1, 2, 1, 5)));
    // Step 1 is the position after the first move, so its row in the move list is 0.
    Send(IDM_SHOW_STEP, 1);
    EXPECT_EQ(Engine().ShownStep(), 1);
    EXPECT_TRUE(View().m_painter.Browsing());
    // Browsing changes only what is painted. The painter shows black's cannon back on (1, 2),
    // while the rule logic still has it on (1, 5), so the next move is judged on the live
    // position.
    EXPECT_EQ(View().m_painter.PieceAt(1, 2)->type, PIECE_CANNON);
    EXPECT_EQ(View().m_painter.PieceAt(1, 5), nullptr);
    EXPECT_TRUE(Enabled(View().m_btNext));
    EXPECT_EQ(View().m_moveList.GetCurSel(), 0);
    EXPECT_EQ(Engine().RuleLogic().GetPieceAt(1, 5)->type, PIECE_CANNON);

    // A new move ends the browsing by itself and jumps to the latest step, so nobody has to return
    // by hand before seeing it.
    ASSERT_TRUE(harness.DeliverGame(SUB_S_MOVE_CHESS, Move(OTHER, ME, 600, 1, 9, 2, 7)));
    EXPECT_FALSE(View().m_painter.Browsing());
    EXPECT_EQ(Engine().ShownStep(), 3);
    EXPECT_EQ(View().m_painter.PieceAt(1, 5)->type, PIECE_CANNON);
}

// --- lookers ---

class Looker : public LomarisTable {
protected:
    // Takes the place of the base SetUp, which would seat the person as a player. The chair is the
    // same, but the person only watches it.
    void SetUp() override { StartTable(ME, true); }
};

TEST_F(Looker, SeesEveryMoveSendsNothingAndOpensNoDialog) {
    ASSERT_TRUE(harness.DeliverStatus(GS_FREE, FreeStatus(ME, 0)));
    EXPECT_FALSE(View().RuleDialogOpen());
    EXPECT_TRUE(HasSystemText(u"正等待玩家设置游戏规则"));
    ASSERT_TRUE(harness.DeliverGame(SUB_S_GAME_START, StartRecord(ME)));
    EXPECT_FALSE(View().m_painter.ClicksEnabled());
    ASSERT_TRUE(harness.DeliverGame(SUB_S_MOVE_CHESS, Move(ME, OTHER, 600, 1, 7, 4, 7)));
    // For a player the record of a move from this chair is only an echo and is not applied again.
    // A looker has made no move, so here the same record has to change the board.
    EXPECT_EQ(Engine().RuleLogic().GetMoves().GetCount(), 1);
    ASSERT_TRUE(harness.DeliverGame(SUB_S_REGRET_REQUEST));
    ASSERT_TRUE(harness.DeliverGame(SUB_S_PEACE_REQUEST));
    EXPECT_FALSE(View().RequestOpen(REQUEST_TYPE_PEACE));
    EXPECT_FALSE(View().RequestOpen(REQUEST_TYPE_REGRET));
    // The commands are sent directly, past any disabled button, so the engine itself has to turn
    // them down.
    for (UINT message : {IDM_PEACE_REQUEST, IDM_REGRET_REQUEST, IDM_GIVE_UP}) {
        Send(message);
    }
    Send(IDM_REQUEST_ANSWER, REQUEST_TYPE_PEACE, 1);
    ClickSquare(1, 2);
    ClickSquare(1, 5);
    // Long enough for the game time and byo-yomi of the watched chair to run out. A looker must
    // not report that time-out on the player's behalf.
    harness.Advance(700000);
    EXPECT_TRUE(harness.Sent().empty());
}

} // namespace
} // namespace Lomaris::testing
