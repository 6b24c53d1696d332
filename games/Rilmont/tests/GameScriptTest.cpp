// Scripted games through the table harness: the server's records in, the exact bytes sent out.
#include "RilmontTable.h"

#include "classlib/CWinApp.h"

namespace Rilmont::testing {
namespace {

using GameScript = RilmontTable;

// The free status alone must enable the start button and run the clock on the player's own chair.
// Pressing start then stops that clock and reports readiness through the ready list, which is
// separate from the game sends.
TEST_F(GameScript, TheFreeStatusStartsTheReadyClockAndTheStartReportsReadinessWithoutData) {
    ASSERT_TRUE(harness.DeliverStatus(GS_FREE, FreeStatus(OTHER)));
    EXPECT_TRUE(Enabled(View().m_btStart));
    EXPECT_EQ(harness.RunningClockId(), IDI_START_GAME);
    EXPECT_EQ(harness.ClockChair(), ME);
    EXPECT_EQ(harness.ClockSecondsLeft(), START_SECONDS);
    // The view numbers its chairs in its own way, so an engine chair has to pass through
    // SwitchViewChairID before the two can be compared.
    EXPECT_EQ(View().BlackViewChair(), Engine().SwitchViewChairID(OTHER));
    Press(View().m_btStart);
    ASSERT_EQ(ReadySends().size(), 1u);
    EXPECT_TRUE(ReadySends()[0].data.empty());
    EXPECT_TRUE(GameSends().empty());
    EXPECT_FALSE(Enabled(View().m_btStart));
    EXPECT_EQ(harness.RunningClockId(), 0) << "the ready clock is killed";
}

TEST_F(GameScript, AReadyPlayerGetsNoReadyClockFromTheFreeStatus) {
    // The status has to be set first, because the engine decides about the button and the clock
    // when the free status arrives. The record's INVALID_CHAIR shows that a table without a black
    // chair is accepted here.
    harness.SetStatus(ME, US_READY);
    ASSERT_TRUE(harness.DeliverStatus(GS_FREE, FreeStatus(INVALID_CHAIR)));
    EXPECT_FALSE(Enabled(View().m_btStart));
    EXPECT_EQ(harness.RunningClockId(), 0);
}

TEST_F(GameScript, TheReadyClockRunningOutClosesTheTable) {
    ASSERT_TRUE(harness.DeliverStatus(GS_FREE, FreeStatus(OTHER)));
    // After 19 seconds there is no warning yet. The ticks at seconds 20 to 29 give one warning
    // each, ten in all, and the tick at second 30 closes the table.
    harness.Advance(19 * 1000);
    EXPECT_EQ(SoundCount("GAME_WARN"), 0);
    harness.Advance(10 * 1000);
    EXPECT_EQ(SoundCount("GAME_WARN"), 10);
    EXPECT_FALSE(harness.Closed());
    harness.Advance(1000);
    EXPECT_TRUE(harness.Closed());
}

// An own stone is put down at the click, before the server has answered. The engine then marks the
// move as pending, so the server's echo only confirms it: the move count stays 1 and the sound is
// not played again.
TEST_F(GameScript, OwnClicksSendTheirPointAndTheEchoIsNotAppliedTwice) {
    StartGame(ME);
    EXPECT_EQ(Board().ClickMask(), CLICK_EMPTY);
    ClickPoint(7, 7);
    ASSERT_EQ(GameSends().size(), 1u);
    EXPECT_EQ(GameSends()[0].sub, SUB_C_PLACE_STONE);
    EXPECT_EQ(GameSends()[0].data, Bytes({7, 7}));
    EXPECT_TRUE(Engine().OwnMovePending());
    // Nobody is to move between the click and the echo, which keeps the player from placing a
    // second stone. The echo's record names the next chair.
    EXPECT_EQ(Engine().CurrentChair(), INVALID_CHAIR);
    EXPECT_EQ(Board().ClickMask(), 0);
    EXPECT_TRUE(Enabled(View().m_btRegret)) << "the first own stone";
    EXPECT_EQ(SoundCount("PLACE_CHESS"), 1);
    ASSERT_TRUE(harness.DeliverGame(SUB_S_PLACE_STONE, Stone(7, 7, ME, OTHER)));
    EXPECT_EQ(Engine().Model().GetMoveCount(), 1);
    EXPECT_EQ(Board().Cell(7, 7).number, 1);
    EXPECT_FALSE(Engine().OwnMovePending());
    EXPECT_EQ(SoundCount("PLACE_CHESS"), 1) << "the echo plays nothing";
    // The echo gave the turn to the opponent, so this click on an empty point must leave the list
    // at one send.
    ClickPoint(8, 8);
    EXPECT_EQ(GameSends().size(), 1u) << "not the player's turn";
}

TEST_F(GameScript, TheOpponentsStonesArePlacedNumberedAndMarked) {
    StartGame(OTHER);
    EXPECT_EQ(Board().ClickMask(), 0);
    // The last two values are the seconds left for chair 0 and chair 1, and they replace what the
    // local clocks had counted.
    ASSERT_TRUE(harness.DeliverGame(SUB_S_PLACE_STONE, Stone(7, 7, OTHER, ME, 590, 598)));
    EXPECT_EQ(Board().Cell(7, 7).colour, ColourBlack);
    EXPECT_EQ(Board().Cell(7, 7).number, 1);
    EXPECT_EQ(Board().LastMove(), CPoint(7, 7));
    EXPECT_EQ(Engine().SecondsLeft(0), 590);
    EXPECT_EQ(Engine().SecondsLeft(1), 598);
    EXPECT_EQ(Board().ClickMask(), CLICK_EMPTY);
    // The board itself drops a click on a taken point, even though it is the player's turn and
    // empty points can be clicked.
    ClickPoint(7, 7);
    EXPECT_TRUE(GameSends().empty()) << "the occupied point is not clickable";
    ClickPoint(8, 7);
    ASSERT_EQ(GameSends().size(), 1u);
    // No echo has been delivered, so this colour comes from the click itself. Black is the
    // opponent, hence white.
    EXPECT_EQ(Engine().Model().GetColour(8, 7), ColourWhite);
}

TEST_F(GameScript, ATakeBackWhileTheOwnStoneIsPendingTakesOneMore) {
    StartGame(ME);
    ClickPoint(7, 7);
    ASSERT_TRUE(harness.DeliverGame(SUB_S_PLACE_STONE, Stone(7, 7, ME, OTHER)));
    ASSERT_TRUE(harness.DeliverGame(SUB_S_PLACE_STONE, Stone(8, 8, OTHER, ME)));
    // Now three stones lie on the board: (7, 7), (8, 8) and the unconfirmed (9, 9), which the
    // server has not yet counted.
    ClickPoint(9, 9);
    ASSERT_TRUE(Engine().OwnMovePending());
    // The opponent's own take-back: the server counts its one stone, the pending one goes as well.
    ASSERT_TRUE(harness.DeliverGame(SUB_S_REGRET_FINISH, TakeBack(OTHER, OTHER, 1)));
    // 1 stone counted by the server plus the pending one makes 2, and 3 - 2 leaves the player's
    // first stone at (7, 7).
    EXPECT_EQ(Engine().Model().GetMoveCount(), 1);
    EXPECT_FALSE(Engine().OwnMovePending());
    EXPECT_EQ(Board().Cell(9, 9).colour, ColourEmpty);
    EXPECT_EQ(Board().Cell(8, 8).colour, ColourEmpty);
    EXPECT_EQ(Board().LastMove(), CPoint(7, 7));
    EXPECT_EQ(Engine().CurrentChair(), OTHER);
    EXPECT_EQ(Engine().SecondsLeft(ME), 500);
    EXPECT_TRUE(Enabled(View().m_btRegret)) << "the own stone is still there";
}

// Follows a request through its three steps: the request is sent, the result says yes or no, and
// the finish record removes the stones. The button stays off from the request until a refusal or a
// finish, so the player cannot ask twice.
TEST_F(GameScript, TheOwnTakeBackRequestIsSentAndItsEndReenablesTheButton) {
    StartGame(ME);
    ClickPoint(7, 7);
    ASSERT_TRUE(harness.DeliverGame(SUB_S_PLACE_STONE, Stone(7, 7, ME, OTHER)));
    ASSERT_TRUE(harness.DeliverGame(SUB_S_PLACE_STONE, Stone(8, 8, OTHER, ME)));
    ClickPoint(9, 9);
    ASSERT_TRUE(harness.DeliverGame(SUB_S_PLACE_STONE, Stone(9, 9, ME, OTHER)));
    ASSERT_TRUE(harness.DeliverGame(SUB_S_PLACE_STONE, Stone(1, 1, OTHER, ME)));
    Press(View().m_btRegret);
    ASSERT_EQ(GameSends().back().sub, SUB_C_REGRET_REQUEST);
    EXPECT_TRUE(GameSends().back().data.empty());
    EXPECT_FALSE(Enabled(View().m_btRegret));
    // The result only tells that the opponent agreed. Stones go with the finish record, which
    // carries the count, so all 4 moves must still be there.
    ASSERT_TRUE(harness.DeliverGame(SUB_S_REGRET_RESULT, Bytes({1})));
    EXPECT_FALSE(Enabled(View().m_btRegret)) << "an agreement changes nothing by itself";
    EXPECT_EQ(Engine().Model().GetMoveCount(), 4);
    // Takes back 2 of the 4 moves, the opponent's (1, 1) and the player's (9, 9). The player's (7,
    // 7) remains, so there is something left to take back and the button returns.
    ASSERT_TRUE(harness.DeliverGame(SUB_S_REGRET_FINISH, TakeBack(ME, ME, 2)));
    EXPECT_EQ(Engine().Model().GetMoveCount(), 2);
    EXPECT_TRUE(Enabled(View().m_btRegret));
    EXPECT_EQ(Board().ClickMask(), CLICK_EMPTY);
    Press(View().m_btRegret);
    ASSERT_TRUE(harness.DeliverGame(SUB_S_REGRET_RESULT, Bytes({REGRET_REFUSED})));
    EXPECT_TRUE(Enabled(View().m_btRegret)) << "refused: the player still has a stone";
    // Removes the last 2 moves. No agreement came before it, so the finish record works by itself.
    // With no stones left, the last-move mark must go back to NoPoint.
    ASSERT_TRUE(harness.DeliverGame(SUB_S_REGRET_FINISH, TakeBack(ME, ME, 2)));
    EXPECT_FALSE(Enabled(View().m_btRegret)) << "no own stone left";
    EXPECT_EQ(Board().LastMove(), CPoint(NoPoint, NoPoint));
}

TEST_F(GameScript, TheDrawOfferedByThePlayerIsConfirmedSentAndReenabledOnRefusal) {
    StartGame(OTHER);
    // Each handler serves one modal loop, so a new one is queued before every press that opens a
    // box.
    harness.DuringNextModal([](ModalLoop& loop) {
        EXPECT_EQ(loop.kind, ModalKind::MessageBox);
        EXPECT_EQ(loop.text, CString(u"你确实要 [ 和棋 ] 吗？"));
        // MB_DEFBUTTON2 makes No the default button, so pressing Enter by mistake does not offer a
        // draw.
        EXPECT_EQ(loop.type, static_cast<UINT>(MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2));
        loop.End(IDNO);
    });
    Press(View().m_btPeace);
    EXPECT_TRUE(GameSends().empty()) << "No sends nothing";
    harness.DuringNextModal([](ModalLoop& loop) { loop.End(IDYES); });
    Press(View().m_btPeace);
    ASSERT_EQ(GameSends().size(), 1u);
    EXPECT_EQ(GameSends()[0].sub, SUB_C_PEACE_REQUEST);
    EXPECT_TRUE(GameSends()[0].data.empty());
    // The button stays off while the offer is open, and the refusal below turns it on again.
    EXPECT_FALSE(Enabled(View().m_btPeace));
    ASSERT_TRUE(harness.DeliverGame(SUB_S_PEACE_REFUSED));
    EXPECT_TRUE(Enabled(View().m_btPeace));
}

// The buttons and the board are shut as soon as the player confirms, without waiting for the
// server's end record. No reply is delivered in this test, so the checks can only pass through the
// local change.
TEST_F(GameScript, GivingUpIsConfirmedAndEndsTheOwnPlay) {
    StartGame(ME);
    harness.DuringNextModal([](ModalLoop& loop) {
        EXPECT_EQ(loop.text, CString(u"你确实要 [ 认输 ] 吗？"));
        loop.End(IDYES);
    });
    Press(View().m_btGiveUp);
    ASSERT_EQ(GameSends().size(), 1u);
    EXPECT_EQ(GameSends()[0].sub, SUB_C_GIVE_UP);
    EXPECT_TRUE(GameSends()[0].data.empty());
    EXPECT_FALSE(Enabled(View().m_btGiveUp));
    EXPECT_FALSE(Enabled(View().m_btPeace));
    EXPECT_EQ(Board().ClickMask(), 0);
}

TEST_F(GameScript, TheSwapAsThePlayerIsConfirmedAndSent) {
    // The opponent gets black, so the player who asks for the swap is white, which fits the
    // wording of the question.
    StartGame(OTHER);
    harness.DuringNextModal([](ModalLoop& loop) {
        EXPECT_EQ(loop.text, CString(u"你确实要与黑棋 [ 交换 ] 吗？"));
        loop.End(IDYES);
    });
    // The command goes to the engine as a message, since there is no button to press for it.
    Send(IDM_SWAP_COLOR);
    ASSERT_EQ(GameSends().size(), 1u);
    EXPECT_EQ(GameSends()[0].sub, SUB_C_SWAP_COLOR);
    EXPECT_TRUE(GameSends()[0].data.empty());
    // No control sends the swap: the view makes no control 105.
    EXPECT_EQ(View().GetDlgItem(IDC_SWAP_COLOR), nullptr);
}

// Three stones are down: black, white, black, so white is next. Before the swap white is the
// opponent; after it the opponent holds black and the turn passes to the player, although the
// player also made the last move.
TEST_F(GameScript, AfterTheSwapTheOldBlackNowWhiteMovesNext) {
    StartGame(ME);
    ClickPoint(7, 7);
    ASSERT_TRUE(harness.DeliverGame(SUB_S_PLACE_STONE, Stone(7, 7, ME, OTHER)));
    ASSERT_TRUE(harness.DeliverGame(SUB_S_PLACE_STONE, Stone(8, 8, OTHER, ME)));
    ClickPoint(6, 6);
    ASSERT_TRUE(harness.DeliverGame(SUB_S_PLACE_STONE, Stone(6, 6, ME, OTHER)));
    // The swap record has no data. The engine works out the new black chair and the chair to move
    // from its own state.
    ASSERT_TRUE(harness.DeliverGame(SUB_S_SWAP_COLOR));
    EXPECT_EQ(Engine().BlackChair(), OTHER);
    EXPECT_EQ(Engine().CurrentChair(), ME);
    // The view keeps its own copy of the black chair, which has to follow the swap as well.
    EXPECT_EQ(View().BlackViewChair(), Engine().SwitchViewChairID(OTHER));
    EXPECT_EQ(Board().ClickMask(), CLICK_EMPTY);
    ClickPoint(9, 9);
    ASSERT_EQ(GameSends().back().data, Bytes({9, 9}));
    EXPECT_EQ(Engine().Model().GetColour(9, 9), ColourWhite) << "the player now plays white";
}

TEST_F(GameScript, WithZeroSecondsTheFirstOwnTickGivesUpAndEverySecondAfter) {
    StartGame(ME, 0);
    // The timer ticks once a second: at 999 ms nothing has happened, and 1 ms more brings the
    // first tick.
    harness.Advance(999);
    EXPECT_TRUE(GameSends().empty());
    harness.Advance(1);
    ASSERT_EQ(GameSends().size(), 1u);
    EXPECT_EQ(GameSends()[0].sub, SUB_C_GIVE_UP);
    EXPECT_TRUE(GameSends()[0].data.empty());
    EXPECT_EQ(Board().ClickMask(), 0);
    EXPECT_FALSE(Enabled(View().m_btGiveUp));
    // Three more ticks send three more give-ups, 1 + 3 = 4. The end record must stop this, which
    // the second advance of 3000 ms checks.
    harness.Advance(3000);
    EXPECT_EQ(GameSends().size(), 4u) << "until the server's end arrives";
    ASSERT_TRUE(harness.DeliverGame(SUB_S_GAME_END, End(OTHER, -10, 10)));
    harness.Advance(3000);
    EXPECT_EQ(GameSends().size(), 4u);
}

// The opponent's clock runs first, from 40 down to 20, and passes 30 without a sound. The stone
// record then sets the player's clock to 40 and gives the player the turn, so the same range is
// counted again with warnings.
TEST_F(GameScript, TheOwnCountdownWarnsFromThirtySecondsAndTheOpponentsIsSilent) {
    StartGame(OTHER, 40);
    harness.Advance(20 * 1000);
    EXPECT_EQ(Engine().SecondsLeft(OTHER), 20);
    EXPECT_EQ(SoundCount("GAME_WARN"), 0);
    ASSERT_TRUE(harness.DeliverGame(SUB_S_PLACE_STONE, Stone(7, 7, OTHER, ME, 40, 20)));
    harness.Advance(9 * 1000);
    EXPECT_EQ(SoundCount("GAME_WARN"), 0);
    // 40 - 10 = 30 is the first value that warns. The next five seconds, 29 to 25, bring the total
    // to 6.
    harness.Advance(1000); // 30 left
    EXPECT_EQ(SoundCount("GAME_WARN"), 1);
    EXPECT_EQ(View().SecondsLeft(Engine().SwitchViewChairID(ME)), 30);
    harness.Advance(5000);
    EXPECT_EQ(SoundCount("GAME_WARN"), 6);
}

TEST_F(GameScript, TheEndAsWinnerWritesTheLinesAndShowsBlackFirst) {
    StartGame(OTHER);
    ASSERT_TRUE(harness.DeliverGame(SUB_S_PLACE_STONE, Stone(7, 7, OTHER, ME)));
    // Opened directly, without a record from the server, so that there is an open request for the
    // end to close.
    View().ShowPeaceRequest();
    // The scores are given by chair: 12 for the player and -12 for the opponent. The message lines
    // keep the chair order, while the score sheet puts black first and so turns the two round.
    ASSERT_TRUE(harness.DeliverGame(SUB_S_GAME_END, End(ME, 12, -12)));
    EXPECT_EQ(SoundCount("GAME_WIN"), 1);
    const auto& lines = harness.Messages();
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0].text, u"本局结束,成绩统计:");
    EXPECT_EQ(lines[0].kind, MessageLine::Kind::System);
    EXPECT_EQ(lines[1].text, u"甲方:+12");
    EXPECT_EQ(lines[1].kind, MessageLine::Kind::Coloured);
    EXPECT_EQ(lines[2].text, u"乙方:-12");
    const BoardGame::ScoreSheet& sheet = View().m_scoreWindow.Scores();
    const INT64 first = sheet.score[0];
    const INT64 second = sheet.score[1];
    EXPECT_EQ(first, -12) << "black (the opponent) first";
    EXPECT_EQ(second, 12);
    EXPECT_EQ(std::u16string(sheet.name[0]), u"乙方");
    EXPECT_TRUE(Shown(View().m_scoreWindow));
    EXPECT_TRUE(Enabled(View().m_btStart));
    EXPECT_FALSE(View().m_peaceRequest.IsOpen()) << "closed at the end";
    EXPECT_EQ(Board().ClickMask(), 0);
    EXPECT_EQ(Engine().CurrentChair(), INVALID_CHAIR);
    // The end starts the next round's waiting time: the ready clock runs again from its full
    // length.
    EXPECT_EQ(harness.RunningClockId(), IDI_START_GAME);
    EXPECT_EQ(harness.ClockSecondsLeft(), START_SECONDS);
}

TEST_F(GameScript, TheEndAsLoserPlaysTheLosingSound) {
    StartGame(ME);
    ASSERT_TRUE(harness.DeliverGame(SUB_S_GAME_END, End(OTHER, -12, 12)));
    EXPECT_EQ(SoundCount("GAME_LOST"), 1);
    EXPECT_EQ(SoundCount("GAME_WIN"), 0);
    // The player is black here, so chair order and sheet order agree and the first entry is the
    // player's own score.
    const INT64 first = View().m_scoreWindow.Scores().score[0];
    EXPECT_EQ(first, -12) << "black (the player) first";
}

TEST_F(GameScript, LongNamesAreCutToThirtyOneCharactersWithTheirTerminator) {
    const std::u16string longName(40, u'长');
    // The chair has to be emptied before someone with the long name can sit there. The opponent is
    // also made black, so the name lands in the first line of the sheet.
    harness.Leave(OTHER);
    harness.Seat(OTHER, longName, 1000);
    StartGame(OTHER);
    ASSERT_TRUE(harness.DeliverGame(SUB_S_GAME_END, End(OTHER, -1, 1)));
    const BoardGame::ScoreSheet& sheet = View().m_scoreWindow.Scores();
    // A name of 40 characters keeps 31, and index 31 holds the terminator. Without it, building
    // the string below would read past the name.
    EXPECT_EQ(sheet.name[0][31], 0);
    const std::u16string shown(sheet.name[0]);
    EXPECT_EQ(shown.size(), 31u);
    EXPECT_EQ(shown, longName.substr(0, 31));
    // The message line uses the shortened name too, followed by the score with its sign.
    EXPECT_EQ(harness.Messages().back().text, longName.substr(0, 31) + u":+1");
}

TEST_F(GameScript, ThePlayingStatusRestoresTheBoardClocksAndBothRequests) {
    // The moves arrive before the status, as separate records. The status must therefore build on
    // the stones already in the model and not clear them.
    ASSERT_TRUE(harness.DeliverGame(SUB_S_RECORD_MOVES, MoveList({{7, 7, 1}, {8, 8, 2}, {9, 9, 1}})));
    ASSERT_TRUE(harness.DeliverStatus(GS_PLAYING, PlayStatus(OTHER, ME, 0, FLAG_PEACE | FLAG_REGRET)));
    EXPECT_EQ(Board().Cell(7, 7).colour, ColourBlack);
    EXPECT_EQ(Board().Cell(8, 8).number, 2);
    EXPECT_EQ(Board().LastMove(), CPoint(9, 9));
    // No game was started through a start record, so the rule time and both clocks can only come
    // from the status.
    EXPECT_EQ(View().RuleTime(), 900);
    EXPECT_EQ(View().SecondsLeft(Engine().SwitchViewChairID(ME)), 700);
    EXPECT_EQ(View().SecondsLeft(Engine().SwitchViewChairID(OTHER)), 650);
    // The flags in the last argument belong to the opponent: they open the two requests for the
    // player to answer and leave the player's own buttons usable.
    EXPECT_TRUE(View().m_peaceRequest.IsOpen());
    EXPECT_TRUE(View().m_regretRequest.IsOpen());
    EXPECT_TRUE(Enabled(View().m_btPeace));
    EXPECT_TRUE(Enabled(View().m_btRegret));
    EXPECT_TRUE(Enabled(View().m_btGiveUp));
    EXPECT_TRUE(Enabled(View().m_btSave));
    EXPECT_FALSE(Enabled(View().m_btStart));
    EXPECT_EQ(Board().ClickMask(), CLICK_EMPTY);
    harness.Advance(1000);
    EXPECT_EQ(Engine().SecondsLeft(ME), 699) << "the timer runs";
}

TEST_F(GameScript, OwnFlagsOfThePlayingStatusKeepTheirButtonsDisabled) {
    ASSERT_TRUE(harness.DeliverGame(SUB_S_RECORD_MOVES, MoveList({{7, 7, 1}, {8, 8, 2}})));
    // The same flags, now in the player's own place: the offers are the player's and still
    // unanswered, so the buttons stay off and no request opens. The opponent is to move, so the
    // board takes no clicks.
    ASSERT_TRUE(harness.DeliverStatus(GS_PLAYING, PlayStatus(OTHER, OTHER, FLAG_PEACE | FLAG_REGRET, 0)));
    EXPECT_FALSE(Enabled(View().m_btPeace));
    EXPECT_FALSE(Enabled(View().m_btRegret));
    EXPECT_FALSE(View().m_peaceRequest.IsOpen());
    EXPECT_FALSE(View().m_regretRequest.IsOpen());
    EXPECT_EQ(Board().ClickMask(), 0);
}

// The request dialogs answer the engine window: the answers reach the server.
TEST_F(GameScript, AgreedRequestsArriveAtTheEngineAndAreSent) {
    StartGame(ME);
    ClickPoint(7, 7);
    ASSERT_TRUE(harness.DeliverGame(SUB_S_PLACE_STONE, Stone(7, 7, ME, OTHER)));
    ASSERT_TRUE(harness.DeliverGame(SUB_S_PLACE_STONE, Stone(8, 8, OTHER, ME)));
    // Each case opens a dialog with a server record, presses one of its buttons and expects one
    // answer byte: 1 for agreeing, 0 for closing with IDCANCEL.
    const struct {
        WORD sub;
        BoardGame::CRequestDialog& dialog;
        UINT button;
        BYTE answer;
    } cases[] = {{SUB_S_REGRET_REQUEST, View().m_regretRequest, BoardGame::IDC_REQUEST_AGREE, 1},
                 {SUB_S_PEACE_REQUEST, View().m_peaceRequest, BoardGame::IDC_REQUEST_AGREE, 1},
                 {SUB_S_PEACE_REQUEST, View().m_peaceRequest, IDCANCEL, 0}};
    // Goes in step with the cases through k, so a new case needs its answer at the same position
    // here.
    WORD sentSub[] = {SUB_C_REGRET_ANSWER, SUB_C_PEACE_ANSWER, SUB_C_PEACE_ANSWER};
    int k = 0;
    for (const auto& c : cases) {
        ASSERT_TRUE(harness.DeliverGame(c.sub));
        ASSERT_TRUE(c.dialog.IsOpen());
        c.dialog.SendMessage(WM_COMMAND, MAKEWPARAM(c.button, BN_CLICKED), 0);
        // Adds no time, so neither the game clock nor the request's countdown moves before the
        // answer is looked for.
        harness.Advance(0);
        EXPECT_FALSE(c.dialog.IsOpen());
        ASSERT_FALSE(GameSends().empty());
        EXPECT_EQ(GameSends().back().sub, sentSub[k]);
        EXPECT_EQ(GameSends().back().data, Bytes({c.answer}));
        ++k;
    }
    // Agreeing took the turn away from the player. It comes back only with a record from the
    // server, and none was delivered here.
    EXPECT_EQ(Engine().CurrentChair(), INVALID_CHAIR) << "a take-back agreement waits for the server";
    EXPECT_EQ(Board().ClickMask(), 0);
}

TEST_F(GameScript, ARequestLeftAloneIsRefusedAtTheSixteenthTick) {
    StartGame(OTHER);
    ASSERT_TRUE(harness.DeliverGame(SUB_S_PEACE_REQUEST));
    // The request starts at 15 seconds, so 10 are left after these 5. The repeated offer must not
    // set it back to 15.
    harness.Advance(5000);
    if (const char* folder = std::getenv("RILMONT_SCREENSHOTS")) {
        harness.RenderWindow(View().m_peaceRequest).Save(std::string(folder) + "/request-dialog.png");
    }
    ASSERT_TRUE(harness.DeliverGame(SUB_S_PEACE_REQUEST));
    EXPECT_EQ(View().m_peaceRequest.SecondsLeft(), 10) << "a second offer does not restart it";
    // 15 ticks have now passed and the countdown is used up, but the dialog is still open. The
    // next tick, the sixteenth, closes it and sends the refusal, a single 0.
    harness.Advance(10 * 1000);
    EXPECT_TRUE(View().m_peaceRequest.IsOpen());
    EXPECT_TRUE(GameSends().empty());
    harness.Advance(1000);
    EXPECT_FALSE(View().m_peaceRequest.IsOpen());
    ASSERT_EQ(GameSends().size(), 1u);
    EXPECT_EQ(GameSends()[0].sub, SUB_C_PEACE_ANSWER);
    EXPECT_EQ(GameSends()[0].data, Bytes({0}));
}

TEST_F(GameScript, TheMoveNumberButtonWritesTheOptionAtOnce) {
    CWinApp* app = AfxGetApp();
    app->WriteProfileInt(OPTION_SECTION, SHOW_CHESS_ID_ENTRY, 0);
    // The starting state is read and not assumed, so the test holds whichever way the option was
    // set when the table was made.
    const bool before = Engine().ShowNumbers();
    Press(View().m_btShowChessID);
    EXPECT_NE(Engine().ShowNumbers(), before);
    EXPECT_EQ(Board().ShowNumbers(), Engine().ShowNumbers());
    // The default 7 is neither 0 nor 1, so an entry that was not written cannot pass for a saved
    // one.
    EXPECT_EQ(app->GetProfileInt(OPTION_SECTION, SHOW_CHESS_ID_ENTRY, 7), Engine().ShowNumbers() ? 1u : 0u);
    Press(View().m_btShowChessID);
    EXPECT_EQ(Engine().ShowNumbers(), before);
    EXPECT_EQ(app->GetProfileInt(OPTION_SECTION, SHOW_CHESS_ID_ENTRY, 7), before ? 1u : 0u);
}

TEST_F(GameScript, EverySoundOfTheGameIsAsked) {
    StartGame(OTHER);
    ASSERT_TRUE(harness.DeliverGame(SUB_S_PLACE_STONE, Stone(7, 7, OTHER, ME)));
    // Sent straight to the engine, because the board would drop a click on a taken point. This
    // reaches the engine's own check, which plays the sound and sends nothing.
    Send(IDM_BOARD_CLICK, 7, 7);
    EXPECT_EQ(SoundCount("INVALID_PLACE"), 1) << "an occupied point";
    EXPECT_TRUE(GameSends().empty());
    EXPECT_EQ(SoundCount("GAME_START"), 1);
    EXPECT_EQ(SoundCount("PLACE_CHESS"), 1);
}

} // namespace
} // namespace Rilmont::testing
