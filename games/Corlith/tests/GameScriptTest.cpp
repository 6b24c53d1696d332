// Scripted games through the table harness: the server's records in, the exact bytes sent out.
#include "CorlithTable.h"

namespace Corlith::testing {
namespace {

// Seventeen distinct cards, the size of a dealt hand. It holds no ten, so the right player can
// later lay down four of them, and its own four fives are a bomb too low to answer that one.
const std::vector<BYTE> kHand = Cards("3d 4d 5d 6d 7d 8d 9c 9d Jd Qd Kd Ad 2d 5c 5h 5s 7c");
// Together with the hand these make twenty distinct cards for the banker. Three threes are then at
// the low end, with 3d as the very last card, which is the one a lead timeout plays.
const std::vector<BYTE> kBottom = Cards("3c 3h 4c");

using GameScript = CorlithTable;

// One game from the first ready to the next. Each step builds on the state the step before left
// behind, so the records have to arrive in this order. A record that is refused ends the script
// through ASSERT, while a wrong display value only marks the test as failed and lets the later
// steps run.
TEST_F(GameScript, AWholeGameAsTheBanker) {
    // Waiting for the game: the leave clock runs and the start button comes at the next paint.
    ASSERT_TRUE(harness.DeliverStatus(GS_FREE, FreeStatus(BASE_SCORE)));
    EXPECT_TRUE(ClockRuns(IDI_FREE_LEAVE, ME));
    EXPECT_TRUE(Played("Corlith\\sound\\enter.ogg"));
    harness.RenderView();
    EXPECT_TRUE(Shown(View().m_btStart));

    Send(IDM_START);
    ASSERT_FALSE(harness.Sent().empty());
    EXPECT_EQ(harness.Sent().back().kind, SentRecord::Kind::Ready);
    EXPECT_TRUE(harness.Sent().back().data.empty());
    // Pressing start has to stop the leave clock. If it ran on, it would close the table under a
    // player who is already waiting for the deal.
    EXPECT_NE(harness.RunningClockId(), IDI_FREE_LEAVE);

    // The deal: seventeen ticks, the face-up card at its step, then the call buttons.
    ASSERT_TRUE(harness.DeliverGame(SUB_S_GAME_START, StartRecord(kHand)));
    EXPECT_EQ(Engine().GetGameStatus(), GS_CALL);
    EXPECT_TRUE(Played("Corlith\\sound\\boy\\begin.ogg"));
    // One tick deals one card, so ten ticks show ten and seventeen show the whole hand. The call
    // buttons and the call clock come with tick eighteen, which also takes the face-up card away
    // again. Other tests advance eighteen ticks after a deal for this reason.
    harness.Advance(ANIMATION_INTERVAL * 10);
    EXPECT_EQ(View().m_handCardControl.GetCardCount(), 10);
    EXPECT_EQ(View().m_faceUpCardControl[2].GetCardCount(), 1) << "the face-up card of the right player";
    harness.Advance(ANIMATION_INTERVAL * 7);
    EXPECT_EQ(View().m_handCardControl.GetCardCount(), 17);
    EXPECT_FALSE(Shown(View().m_btNoCall));
    harness.Advance(ANIMATION_INTERVAL);
    EXPECT_TRUE(Shown(View().m_btNoCall));
    EXPECT_TRUE(Shown(View().m_btCallScore[2]));
    EXPECT_EQ(View().m_faceUpCardControl[2].GetCardCount(), 0);
    EXPECT_TRUE(ClockRuns(IDI_CALL_SCORE, ME));

    // Calling three.
    Send(IDM_CALL_SCORE, 3);
    EXPECT_EQ(GameSends().back().sub, SUB_C_CALL_SCORE);
    // The call is a single byte. The score button is gone as soon as the call is sent, before the
    // server has answered.
    EXPECT_EQ(GameSends().back().data, Bytes({3}));
    EXPECT_FALSE(Shown(View().m_btCallScore[2]));
    ASSERT_TRUE(harness.DeliverGame(SUB_S_CALL_SCORE, CallRecord(ME, RIGHT, 3, 3)));
    EXPECT_EQ(View().m_stakeScore, BASE_SCORE * 3);
    EXPECT_TRUE(Played("Corlith\\sound\\boy\\3fen.ogg"));

    // The banker takes the bottom cards and leads.
    ASSERT_TRUE(harness.DeliverGame(SUB_S_BANKER_INFO, BankerInfo(ME, 3, kBottom)));
    EXPECT_EQ(Engine().GetGameStatus(), GS_PLAY);
    // Seventeen dealt cards and three from the bottom. The engine keeps the own cards and a count
    // per chair side by side, and both must have grown.
    EXPECT_EQ(Engine().HandCount(), 20);
    EXPECT_EQ(Engine().CardCount(ME), 20);
    // The view works with seats as the own player sees them, not with server chairs: 0 is left, 1
    // is the own seat and 2 is right.
    EXPECT_EQ(View().m_bankerSeat, OWN_SEAT);
    EXPECT_TRUE(View().m_handCardControl.IsSelectable());
    EXPECT_TRUE(View().m_handCardControl.IsFaceUp());
    EXPECT_TRUE(Played("Corlith\\sound\\boy\\bland.ogg"));
    EXPECT_TRUE(Shown(View().m_btOutCard));
    // The button is visible but dead, because no raised card forms a play yet.
    EXPECT_FALSE(Enabled(View().m_btOutCard));
    EXPECT_TRUE(ClockRuns(IDI_OUT_CARD, ME));
    EXPECT_EQ(harness.ClockSecondsLeft(), 20u);

    // A play: the raised card goes out as 21 bytes.
    Raise(Cards("3d"));
    EXPECT_TRUE(Enabled(View().m_btOutCard));
    Send(IDM_OUT_CARD);
    EXPECT_EQ(GameSends().back().sub, SUB_C_OUT_CARD);
    EXPECT_EQ(GameSends().back().data, OutCardBytes(Cards("3d")));
    // The card leaves the hand when it is sent, not when the server confirms it. The confirming
    // record below moves the turn on and must not take the card a second time.
    EXPECT_EQ(Engine().HandCount(), 19);
    EXPECT_FALSE(Shown(View().m_btOutCard));
    EXPECT_EQ(View().m_playedCounts[OWN_SEAT], 1);
    ASSERT_TRUE(harness.DeliverGame(SUB_S_OUT_CARD, Play(ME, RIGHT, Cards("3d"))));
    EXPECT_TRUE(ClockRuns(IDI_OUT_CARD, RIGHT));

    // A bomb doubles the multiple and hides the hand while it explodes.
    ASSERT_TRUE(harness.DeliverGame(SUB_S_OUT_CARD, Play(RIGHT, LEFT, Cards("6s 6h 6c 8s"))));
    ASSERT_TRUE(harness.DeliverGame(SUB_S_PASS_CARD, Pass(LEFT, ME)));
    // No 4d was sent from this table, so the hand keeps it: for a player, the server's record of
    // an own play does not remove cards. That is why 19 cards come back after the animation.
    ASSERT_TRUE(harness.DeliverGame(SUB_S_OUT_CARD, Play(ME, RIGHT, Cards("4d"))));
    ASSERT_TRUE(harness.DeliverGame(SUB_S_OUT_CARD, Play(RIGHT, LEFT, Cards("10s 10h 10c 10d"))));
    // The four tens are the first bomb of the game, so 1 doubles to 2, in the view and in the
    // engine's own bomb count alike.
    EXPECT_EQ(View().m_multiple, 2);
    EXPECT_EQ(Engine().BombMultiple(), 2);
    EXPECT_TRUE(Played("Corlith\\sound\\bomb.ogg"));
    EXPECT_TRUE(View().m_asideShown);
    EXPECT_EQ(View().m_handCardControl.GetCardCount(), 0);
    // A bomb takes eighteen ticks. Until then the hand control is empty although the engine still
    // holds the cards, so a count read from the control in between would be wrong.
    harness.Advance(ANIMATION_INTERVAL * 18);
    EXPECT_FALSE(View().m_asideShown);
    EXPECT_EQ(View().m_handCardControl.GetCardCount(), 19);

    // Nothing to answer the bomb with: the own pass.
    ASSERT_TRUE(harness.DeliverGame(SUB_S_PASS_CARD, Pass(LEFT, ME)));
    EXPECT_TRUE(Enabled(View().m_btPassCard));
    Send(IDM_PASS_CARD);
    EXPECT_EQ(GameSends().back().sub, SUB_C_PASS_CARD);
    EXPECT_TRUE(GameSends().back().data.empty());
    // The mark at the own seat is set by sending the pass; no server record is needed for it.
    EXPECT_EQ(View().m_passMark[OWN_SEAT], 1);

    // The result.
    auto end = ZeroedRecord<GameEndRecord>();
    // Scores and card counts are indexed by chair. In the card bytes the high digit is the suit, 0
    // to 3 for diamonds, clubs, hearts and spades, and the low digit the rank: 0x3C is the queen
    // of spades, 0x2B the jack of hearts.
    end.lGameScore[ME] = 120;
    end.lGameScore[RIGHT] = -60;
    end.lGameScore[LEFT] = -60;
    end.cbCardCount[RIGHT] = 1;
    end.cbCardData[RIGHT][0] = 0x3C;
    end.cbCardCount[LEFT] = 2;
    end.cbCardData[LEFT][0] = 0x2B;
    end.cbCardData[LEFT][1] = 0x1B;
    end.cbEndAnimation = END_BANKER_WINS;
    // The last play is a lone 7d. Because it is no bomb, the final multiple of 2 is shown
    // unchanged at the end; a bomb here would double it once more.
    end.cbLastCards[0] = 0x07;
    end.cbLastCount = 1;
    end.wLastChair = ME;
    end.lResultValue[0] = 11;
    end.lResultValue[1] = 22;
    end.lResultValue[2] = 33;
    end.wFinalMultiple = 2;
    ASSERT_TRUE(harness.DeliverGame(SUB_S_GAME_END, end));
    EXPECT_TRUE(Engine().GameEnded());
    EXPECT_EQ(View().m_ownScore, 120);
    EXPECT_EQ(View().m_leftScore, -60);
    EXPECT_EQ(View().m_leftCardsLeftCount, 2);
    EXPECT_EQ(View().m_rightCardsLeftCount, 1);
    // Three different numbers reveal a mix-up of chairs and seats: entry 0 belongs to the own
    // chair and appears at seat 1, entry 1 appears at the left seat 0, and entry 2 stays at the
    // right seat 2.
    EXPECT_EQ(View().m_resultValue[0], 22);
    EXPECT_EQ(View().m_resultValue[1], 11);
    EXPECT_EQ(View().m_resultValue[2], 33);
    EXPECT_EQ(View().m_multiple, 2);
    EXPECT_FALSE(Shown(View().m_btQuickSelect[0]));
    EXPECT_TRUE(Played("Corlith\\sound\\gameover_win.ogg"));
    EXPECT_TRUE(Played("Corlith\\sound\\boy\\bwin.ogg"));

    // Fourteen ticks play the frames and the fifteenth brings the result, together with the leave
    // clock.
    harness.Advance(ANIMATION_INTERVAL * 14);
    EXPECT_FALSE(View().m_resultShown) << "the banker's win runs fourteen frames";
    harness.Advance(ANIMATION_INTERVAL);
    EXPECT_TRUE(View().m_resultShown);
    EXPECT_TRUE(ClockRuns(IDI_LEAVE, ME));
    EXPECT_EQ(harness.ClockSecondsLeft(), 10u);
    harness.RenderView();
    EXPECT_TRUE(Shown(View().m_btNext));
    EXPECT_TRUE(Enabled(View().m_btOvertime));

    // The leave countdown, and more time.
    harness.Advance(3000);
    // Ten seconds less three leaves 7, and the button adds five to make 12. The engine's number
    // and the running clock must agree, and the button goes dead after one use.
    EXPECT_EQ(Engine().LeaveSeconds(), 7u);
    Send(IDM_OVERTIME);
    EXPECT_EQ(Engine().LeaveSeconds(), 12u);
    EXPECT_EQ(harness.ClockSecondsLeft(), 12u);
    EXPECT_FALSE(Enabled(View().m_btOvertime));

    // The next game.
    const std::size_t sendsBefore = harness.Sent().size();
    Send(IDM_START);
    // Exactly one more send, so the second start does not repeat anything from the finished game.
    ASSERT_EQ(harness.Sent().size(), sendsBefore + 1);
    EXPECT_EQ(harness.Sent().back().kind, SentRecord::Kind::Ready);
    EXPECT_FALSE(Engine().GameEnded());
    // Timeouts are counted per game. A count carried over would bring the leave at the third
    // timeout closer in the next game.
    EXPECT_EQ(Engine().TimeoutCount(), 0);
    EXPECT_NE(harness.RunningClockId(), IDI_LEAVE);
    EXPECT_FALSE(Shown(View().m_btNext));
    EXPECT_EQ(View().m_multiple, 1);
    EXPECT_FALSE(harness.Closed());
}

TEST_F(GameScript, TheLeaveCountdownClosesTheTable) {
    ASSERT_TRUE(harness.DeliverStatus(GS_FREE, FreeStatus()));
    // The free-leave clock runs thirty seconds, and the table is still open one second before the
    // end.
    harness.Advance(29000);
    EXPECT_FALSE(harness.Closed());
    harness.Advance(1000);
    EXPECT_TRUE(harness.Closed());
}

TEST_F(GameScript, ALeadExpiryPlaysTheLastCardAndAFollowExpiryPasses) {
    DealAndBecomeBanker(kHand, kBottom);
    // The banker leads with twenty seconds on the clock. A lead cannot be passed, so the expiry
    // has to play something: it takes the last card of the sorted hand, the 3d.
    harness.Advance(19000);
    EXPECT_TRUE(GameSends().empty());
    harness.Advance(1000);
    ASSERT_EQ(GameSends().size(), 1u);
    EXPECT_EQ(GameSends().back().data, OutCardBytes(Cards("3d")));
    EXPECT_EQ(Engine().HandCount(), 19);
    EXPECT_EQ(Engine().TimeoutCount(), 1);

    ASSERT_TRUE(harness.DeliverGame(SUB_S_OUT_CARD, Play(ME, RIGHT, Cards("3d"))));
    ASSERT_TRUE(harness.DeliverGame(SUB_S_OUT_CARD, Play(RIGHT, LEFT, Cards("4s"))));
    ASSERT_TRUE(harness.DeliverGame(SUB_S_OUT_CARD, Play(LEFT, ME, Cards("6s"))));
    // This hand can beat the six, so no early automatic pass steps in and the full twenty seconds
    // run out. Being a follower's turn, the expiry passes.
    harness.Advance(20000);
    ASSERT_EQ(GameSends().size(), 2u);
    EXPECT_EQ(GameSends().back().sub, SUB_C_PASS_CARD);
    EXPECT_TRUE(GameSends().back().data.empty());
    EXPECT_EQ(Engine().TimeoutCount(), 2);
    EXPECT_FALSE(harness.Closed());
}

TEST_F(GameScript, TheThirdTimeoutLeavesTheTableThroughTheNormalClose) {
    DealAndBecomeBanker(kHand, kBottom);
    harness.Advance(20000);
    ASSERT_TRUE(harness.DeliverGame(SUB_S_OUT_CARD, Play(ME, RIGHT, Cards("3d"))));
    // The right player hands the turn straight back to the own chair, which saves a record for the
    // left player; the client goes by the next chair it is given.
    ASSERT_TRUE(harness.DeliverGame(SUB_S_OUT_CARD, Play(RIGHT, ME, Cards("5s"))));
    harness.Advance(20000);
    ASSERT_TRUE(harness.DeliverGame(SUB_S_PASS_CARD, Pass(ME, RIGHT)));
    ASSERT_TRUE(harness.DeliverGame(SUB_S_OUT_CARD, Play(RIGHT, ME, Cards("6s"))));
    harness.Advance(20000);
    // Three sends for three expiries: the lead, the pass, and then the leave message in place of
    // another pass. The message holds the own chair as two bytes, low byte first.
    ASSERT_EQ(GameSends().size(), 3u);
    EXPECT_EQ(GameSends().back().sub, SUB_C_TIMEOUT_LEAVE);
    EXPECT_EQ(GameSends().back().data, Bytes({ME, 0}));
    EXPECT_TRUE(harness.Closed());
}

TEST_F(GameScript, ACallTimeoutSendsNoCallAndCountsTowardsLeaving) {
    ASSERT_TRUE(harness.DeliverGame(SUB_S_GAME_START, StartRecord(kHand)));
    // Eighteen ticks for the deal, then the thirty seconds of the call clock, which starts only
    // once the buttons are up.
    harness.Advance(ANIMATION_INTERVAL * 18 + 30000);
    ASSERT_EQ(GameSends().size(), 1u);
    EXPECT_EQ(GameSends().back().sub, SUB_C_CALL_SCORE);
    EXPECT_EQ(GameSends().back().data, Bytes({NO_CALL}));
    EXPECT_EQ(Engine().TimeoutCount(), 1);
    EXPECT_FALSE(Shown(View().m_btNoCall));
}

TEST_F(GameScript, ARoundWonByPassesClearsTheTableAfterThreeSeconds) {
    ASSERT_TRUE(harness.DeliverStatus(GS_PLAY, PlayStatus(Cards("3d 4d 9h"), RIGHT, LEFT, {})));
    // A play whose next chair is the player itself means that nobody answers it. The client then
    // marks both other seats as passed without receiving a pass from either, and empties the turn
    // cards.
    ASSERT_TRUE(harness.DeliverGame(SUB_S_OUT_CARD, Play(RIGHT, RIGHT, Cards("2s"))));
    EXPECT_EQ(View().m_passMark[OWN_SEAT], 1);
    EXPECT_EQ(View().m_passMark[0], 1);
    EXPECT_EQ(View().m_passMark[2], 0);
    EXPECT_EQ(Engine().RoundLeader(), RIGHT);
    EXPECT_EQ(Engine().TurnCount(), 0);
    // No clock may run during the pause, or the winner would lose thinking time before the table
    // is cleared.
    EXPECT_EQ(harness.RunningClockId(), 0);
    harness.Advance(2999);
    EXPECT_EQ(View().m_passMark[OWN_SEAT], 1);
    harness.Advance(1);
    EXPECT_EQ(View().m_passMark[OWN_SEAT], 0);
    EXPECT_EQ(View().m_playedCounts[2], 0);
    EXPECT_TRUE(ClockRuns(IDI_OUT_CARD, RIGHT));
    EXPECT_EQ(harness.ClockSecondsLeft(), 20u);
}

TEST_F(GameScript, TheLeaderOfANewRoundMayOnlyPlay) {
    ASSERT_TRUE(harness.DeliverStatus(GS_PLAY, PlayStatus(Cards("3d 4d 9h 9s 10c 10d"), ME, LEFT, {})));
    // The own chair wins the round with its own play and so leads next. With an empty table there
    // is nothing to pass on or to answer, so pass and hint are shown dead.
    ASSERT_TRUE(harness.DeliverGame(SUB_S_OUT_CARD, Play(ME, ME, Cards("2s"))));
    harness.Advance(NEW_ROUND_DELAY);
    EXPECT_TRUE(Shown(View().m_btOutCard));
    EXPECT_FALSE(Enabled(View().m_btPassCard));
    EXPECT_FALSE(Enabled(View().m_btHint));
    EXPECT_TRUE(ClockRuns(IDI_OUT_CARD, ME));
}

// One case: the cards the next player still holds and the clock length that follows from them.
struct ClockLength {
    BYTE cardsLeft;
    UINT seconds;
};

class NextPlayerClock : public CorlithTable, public ::testing::WithParamInterface<ClockLength> {};

TEST_P(NextPlayerClock, IsShortWithFiveCardsOrFewer) {
    StatusPlayRecord status = PlayStatus(Cards("3d 4d 9h 9s 10c 10d"), LEFT, LEFT, {});
    // Only the right player's count changes. The left player then plays and hands over the turn,
    // so the length must come from the chair about to move and not from the one that just played.
    status.cbCardsLeft[RIGHT] = GetParam().cardsLeft;
    ASSERT_TRUE(harness.DeliverStatus(GS_PLAY, status));
    ASSERT_TRUE(harness.DeliverGame(SUB_S_OUT_CARD, Play(LEFT, RIGHT, Cards("5s"))));
    EXPECT_TRUE(ClockRuns(IDI_OUT_CARD, RIGHT));
    EXPECT_EQ(harness.ClockSecondsLeft(), GetParam().seconds);
}

// Six and five sit on either side of the limit: six cards still get 20 seconds, five get 10, and
// so does a last single card.
INSTANTIATE_TEST_SUITE_P(CardsLeft, NextPlayerClock,
                         ::testing::Values(ClockLength{6, 20}, ClockLength{5, 10}, ClockLength{1, 10}));

TEST_F(GameScript, RaisedCardsClearTheDragAndEnableTheOutButtonOnlyForABeatingPlay) {
    ASSERT_TRUE(harness.DeliverStatus(GS_PLAY, PlayStatus(Cards("Ks Kh 9c 4d"), LEFT, LEFT, {})));
    ASSERT_TRUE(harness.DeliverGame(SUB_S_OUT_CARD, Play(LEFT, ME, Cards("10s"))));
    // A drag is set up by hand, as if the mouse were still moving over the cards when the click
    // message arrives.
    View().m_dragging = true;
    View().m_dragDirection = 2;
    View().m_handCardControl.SetDragActive(true);
    Raise(Cards("9c"));
    EXPECT_FALSE(View().m_dragging);
    EXPECT_EQ(View().m_dragDirection, 0);
    EXPECT_FALSE(View().m_handCardControl.IsDragActive());
    EXPECT_FALSE(Enabled(View().m_btOutCard));
    // Raising adds to the cards already up, so 9c and Ks are now raised together. The cards must
    // be lowered before the king can be tried alone, which does beat the ten.
    Raise(Cards("Ks"));
    EXPECT_FALSE(Enabled(View().m_btOutCard)) << "9 and K are no play";
    View().m_handCardControl.SetAllRaised(false);
    Raise(Cards("Ks"));
    EXPECT_TRUE(Enabled(View().m_btOutCard));
}

TEST_F(GameScript, ARightClickPlaysTheRaisedCards) {
    ASSERT_TRUE(harness.DeliverStatus(GS_PLAY, PlayStatus(Cards("Ks Kh 9c 4d"), LEFT, LEFT, {})));
    ASSERT_TRUE(harness.DeliverGame(SUB_S_OUT_CARD, Play(LEFT, ME, Cards("10s 10h"))));
    Raise(Cards("Ks Kh"));
    Send(IDM_CARD_RIGHT_CLICK);
    ASSERT_EQ(GameSends().size(), 1u);
    EXPECT_EQ(GameSends().back().data, OutCardBytes(Cards("Ks Kh")));
    // The engine's hand and the cards in the control are separate lists, and both have to lose the
    // kings.
    EXPECT_EQ(Hand(), Cards("9c 4d"));
    EXPECT_EQ(ShownHand(), Cards("9c 4d"));
}

// --- automatic play on the own play clock ---

class AutomaticPlay : public CorlithTable {
protected:
    // The left player plays `turn` to the own chair holding `hand`.
    void FollowWith(const std::vector<BYTE>& hand, const std::vector<BYTE>& turn) {
        // The status comes first to set the hand, then the play. It is the arrival of the turn
        // that starts the own clock and decides whether the client will act by itself.
        ASSERT_TRUE(harness.DeliverStatus(GS_PLAY, PlayStatus(hand, LEFT, LEFT, {})));
        ASSERT_TRUE(harness.DeliverGame(SUB_S_OUT_CARD, Play(LEFT, ME, turn)));
    }
};

TEST_F(AutomaticPlay, TheOneCardThatBeatsGoesOnTheThirdTick) {
    // The single 2s is the whole hand and beats the 5h, so nothing is left to choose. The client
    // waits three one-second ticks and then plays it.
    FollowWith(Cards("2s"), Cards("5h"));
    harness.Advance(2000);
    EXPECT_TRUE(GameSends().empty());
    harness.Advance(1000);
    ASSERT_EQ(GameSends().size(), 1u);
    EXPECT_EQ(GameSends().back().data, OutCardBytes(Cards("2s")));
    EXPECT_EQ(Engine().HandCount(), 0);
    EXPECT_FALSE(Shown(View().m_btOutCard));
}

TEST_F(AutomaticPlay, TheRocketGoesAsBigJokerThenSmall) {
    // The hand is given small joker first, yet the bytes go out with the big one in front.
    FollowWith(Cards("sj bj"), Cards("Kh"));
    harness.Advance(3000);
    ASSERT_EQ(GameSends().size(), 1u);
    EXPECT_EQ(GameSends().back().data, OutCardBytes({BIG_JOKER, SMALL_JOKER}));
}

TEST_F(AutomaticPlay, NothingThatBeatsPassesOnTheSixthTick) {
    // The notice appears at once, but the pass waits for the sixth second, so the player can see
    // why it happens.
    FollowWith(Cards("3d 4c 6h"), Cards("2h"));
    EXPECT_TRUE(View().m_cannotBeat);
    harness.Advance(5000);
    EXPECT_TRUE(GameSends().empty());
    harness.Advance(1000);
    ASSERT_EQ(GameSends().size(), 1u);
    EXPECT_EQ(GameSends().back().sub, SUB_C_PASS_CARD);
    EXPECT_TRUE(GameSends().back().data.empty());
}

TEST_F(AutomaticPlay, AHandThatCanBeatIsLeftToThePlayer) {
    // The big joker beats the 2h, but it would leave two cards behind, so this is neither a
    // finishing play nor a forced pass. Nine seconds cover the waits of three and six seconds and
    // stay below the twenty of the normal expiry.
    FollowWith(Cards("3d 4c bj"), Cards("2h"));
    EXPECT_FALSE(View().m_cannotBeat);
    EXPECT_FALSE(Engine().AutoFinish());
    harness.Advance(9000);
    EXPECT_TRUE(GameSends().empty());
}

TEST_F(AutomaticPlay, ARocketOnTheTableLeavesNoPassToWaitFor) {
    // This hand beats nothing either, but no hand beats a rocket, so the notice stays off.
    FollowWith(Cards("3d 4c 6h"), Cards("bj sj"));
    EXPECT_FALSE(View().m_cannotBeat);
}

// --- looking on ---

class LookOn : public CorlithTable {
protected:
    // The flag starts the table as an onlooker instead of a player; the chair being watched is
    // still ME.
    void SetUp() override { StartTable(true); }
};

TEST_F(LookOn, SendsNothingShowsNoButtonsAndTakesNoAutomaticAction) {
    ASSERT_TRUE(harness.DeliverStatus(GS_FREE, FreeStatus()));
    ASSERT_TRUE(harness.DeliverGame(SUB_S_GAME_START, StartRecord(kHand)));
    harness.Advance(ANIMATION_INTERVAL * 18);
    EXPECT_FALSE(Shown(View().m_btNoCall));
    EXPECT_FALSE(View().m_handCardControl.IsFaceUp()) << "the hand of a looker shows its backs";
    ASSERT_TRUE(harness.DeliverGame(SUB_S_CALL_SCORE, CallRecord(RIGHT, ME, 1, 1)));
    EXPECT_FALSE(Shown(View().m_btCallScore[2]));
    // The watched player's call time runs out here, and nothing may be sent in that player's name.
    harness.Advance(30000);
    ASSERT_TRUE(harness.DeliverGame(SUB_S_BANKER_INFO, BankerInfo(ME, 1, kBottom)));
    EXPECT_FALSE(Shown(View().m_btOutCard));
    // The commands are sent directly, past the hidden buttons, because the engine itself has to
    // refuse them for an onlooker.
    Send(IDM_OUT_CARD);
    Send(IDM_PASS_CARD);
    Send(IDM_CALL_SCORE, 2);
    harness.Advance(20000);
    // An onlooker sends no plays, so here the server's record is what takes cards from the hand:
    // 20 less these four is 16. For a player the same record leaves the hand alone.
    ASSERT_TRUE(harness.DeliverGame(SUB_S_OUT_CARD, Play(ME, RIGHT, Cards("3d 3c 3h 4d"))));
    EXPECT_EQ(Engine().HandCount(), 16) << "the watched player's play leaves the shown hand";
    EXPECT_EQ(View().m_playedCounts[OWN_SEAT], 4);
    ASSERT_TRUE(harness.DeliverGame(SUB_S_OUT_CARD, Play(RIGHT, ME, Cards("Ks"))));
    harness.Advance(20000);
    // The whole send list is checked, not only the game messages, so a ready would fail the test
    // too.
    EXPECT_TRUE(harness.Sent().empty());
    EXPECT_FALSE(harness.Closed());
}

} // namespace
} // namespace Corlith::testing
