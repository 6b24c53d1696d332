// Scripted games at the own seat: the records the server sends, what the player does, and the exact
// bytes the client sends back.
#include "DravinTable.h"

#include "classlib/CWinApp.h"

namespace Dravin::testing {
namespace {

// The tests share one pattern: DeliverStatus and DeliverGame feed in server records, Send presses
// a button by its command, Advance moves the clock on, and the checks then read the engine, the
// view, the sounds and the sent records. Steps within a test build on each other, because the
// turn, the hand counts and the sent list carry over from one step to the next.
class GameScript : public DravinTable {};

TEST_F(GameScript, FreeTableFocusesStartRunsTheReadyClockAndStartSendsReady) {
    auto free = ZeroedRecord<StatusFreeRecord>();
    free.wScoreKind = SCORE_KIND_MONEY;
    free.lTotalScore = 1234;
    free.lLastScore = -56;
    ASSERT_TRUE(harness.DeliverStatus(GS_FREE, free));
    EXPECT_TRUE(Shown(View().m_btStart));
    EXPECT_EQ(CWnd::GetFocus(), &View().m_btStart);
    EXPECT_TRUE(Enabled(View().m_btTrustee));
    EXPECT_TRUE(Shown(View().m_btScorePanel));
    EXPECT_TRUE(ClockRuns(IDI_START_GAME, ME));
    EXPECT_EQ(harness.ClockSecondsLeft(), FREE_READY_SECONDS);
    EXPECT_EQ(View().m_wScoreKind, SCORE_KIND_MONEY);
    EXPECT_EQ(View().m_lTotalScore[OWN_SEAT], 1234);
    EXPECT_EQ(View().m_lLastScore[OWN_SEAT], -56);

    // Start goes out as a record of its own kind, Ready, with no data, so the check reads Sent()
    // for the kind where the later tests read a sub-command through GameSends(). The press must
    // also take the ready clock down.
    Send(IDM_START);
    ASSERT_EQ(harness.Sent().size(), 1u);
    EXPECT_EQ(harness.Sent()[0].kind, SentRecord::Kind::Ready);
    EXPECT_TRUE(harness.Sent()[0].data.empty());
    EXPECT_FALSE(Shown(View().m_btStart));
    EXPECT_NE(harness.RunningClockId(), IDI_START_GAME);
}

TEST_F(GameScript, DealsOneCardATickAndTurnsUpTheCardAtItsPosition) {
    const Cards own = OwnHand();
    const Cards other = OtherHand();
    ASSERT_TRUE(harness.DeliverGame(SUB_S_GAME_START, StartRecord(own, other)));
    EXPECT_EQ(View().GetBaseScore(), BASE_SCORE);
    EXPECT_TRUE(View().IsDealAnimating());
    EXPECT_TRUE(View().DealPicturesLoaded());
    EXPECT_TRUE(Enabled(View().m_btSingles));
    EXPECT_TRUE(Enabled(View().m_btSortCard));
    // Two orders exist during the deal. The engine holds the sorted hand as soon as the start
    // record is taken, while the control still shows cards in the order dealt. Code that maps a
    // shown card to a stored one by index would pick the wrong card here.
    EXPECT_EQ(StoredHand(), Sorted(own)) << "the stored hand goes by value at once";
    for (int tick = 1; tick <= HAND_COUNT; ++tick) {
        harness.Advance(DISPATCH_INTERVAL);
        ASSERT_EQ(OwnHandControl().GetCardCount(), tick);
        EXPECT_EQ(OtherHandControl().GetCardCount(), tick);
        EXPECT_EQ(OwnHandControl().GetCard(tick - 1), own[static_cast<std::size_t>(tick - 1)])
            << "deal order";
        // The turn-up position counts from 1. With position 5 the card lies at index 4, so the
        // other row stays empty for ticks 1 to 4 and shows other[4] from tick 5 on.
        EXPECT_EQ(OtherOut().GetCardCount(), tick >= 5 ? 1 : 0) << "tick " << tick;
    }
    EXPECT_EQ(CountPlayed("SEND_CARD"), HAND_COUNT);
    EXPECT_EQ(OtherOut().GetCard(0), other[4]);
    EXPECT_FALSE(OwnHandControl().GetPositively());
    EXPECT_FALSE(Shown(View().m_btOutCard));

    // The 27 cards take 27 ticks, and one more tick ends the deal. Only then is the shown hand
    // sorted, made clickable and given the turn clock, so a script that needs a playable hand must
    // advance HAND_COUNT + 1 intervals.
    harness.Advance(DISPATCH_INTERVAL);
    EXPECT_EQ(Engine().CardsToDeal(), 0);
    EXPECT_EQ(CardsOf(OwnHandControl()), Sorted(own));
    EXPECT_TRUE(OwnHandControl().GetPositively());
    EXPECT_TRUE(ClockRuns(IDI_OUT_CARD, ME));
    EXPECT_EQ(harness.ClockSecondsLeft(), TURN_SECONDS);
    EXPECT_TRUE(Shown(View().m_btOutCard));
    // Both buttons are shown but disabled for different reasons: out because no card is raised
    // yet, pass because the own chair has the lead and there is nothing to pass on.
    EXPECT_FALSE(Enabled(View().m_btOutCard));
    EXPECT_FALSE(Enabled(View().m_btPassCard));
    EXPECT_TRUE(Shown(View().m_btHint));
    EXPECT_FALSE(View().IsDealAnimating()) << "27 frames, then the pictures go";
    EXPECT_FALSE(View().DealPicturesLoaded());
}

TEST_F(GameScript, PlaysAndPassesGoBothWays) {
    Deal();
    // The own lead: a pair of tens, sent sorted by value.
    Raise({Club(10), Diamond(10)});
    EXPECT_TRUE(Enabled(View().m_btOutCard));
    Send(IDM_OUT_CARD);
    ASSERT_EQ(GameSends().size(), 1u);
    EXPECT_EQ(GameSends()[0].sub, SUB_C_OUT_CARD);
    EXPECT_EQ(GameSends()[0].data, OutCardBytes({Club(10), Diamond(10)}));
    // The two cards leave the engine's hand on the press, 27 - 2 = 25, before the server has
    // answered. The echo of the own play must therefore not subtract them a second time.
    EXPECT_EQ(Engine().HandCount(ME), 25);
    EXPECT_EQ(CardsOf(OwnOut()), (Cards{Club(10), Diamond(10)}));
    EXPECT_FALSE(Shown(View().m_btOutCard));
    EXPECT_TRUE(Played("OUT_CARD"));

    // The echo, then the other chair's higher pair.
    ASSERT_TRUE(harness.DeliverGame(SUB_S_OUT_CARD, Play(ME, OTHER, {Club(10), Diamond(10)})));
    EXPECT_EQ(Engine().HandCount(ME), 25) << "the echo takes nothing more";
    EXPECT_TRUE(ClockRuns(IDI_OUT_CARD, OTHER));
    ASSERT_TRUE(harness.DeliverGame(SUB_S_OUT_CARD, Play(OTHER, ME, {Club(K), Diamond(K)})));
    EXPECT_EQ(Engine().HandCount(OTHER), 25);
    EXPECT_EQ(View().GetCardCount(OTHER_SEAT), 25);
    EXPECT_EQ(CardsOf(OtherOut()), (Cards{Club(K), Diamond(K)}));
    EXPECT_EQ(OwnOut().GetCardCount(), 0) << "the next chair's row is cleared";
    // There is now a pair to answer, so pass opens up. Out stays disabled until the raised cards
    // beat it, and the last-round button is already usable in the first round.
    EXPECT_TRUE(Enabled(View().m_btPassCard));
    EXPECT_FALSE(Enabled(View().m_btOutCard));
    EXPECT_TRUE(Enabled(View().m_btLastRound));

    // A pair of tens does not beat kings; aces do.
    Raise({Club(A), Diamond(A)});
    EXPECT_TRUE(Enabled(View().m_btOutCard));
    // Jacks rank below the kings on the table, so a pair of the right size is still refused. The
    // out button thus follows both the shape and the rank of what is raised.
    Raise({Club(J), Diamond(J)});
    EXPECT_FALSE(Enabled(View().m_btOutCard));

    // The own pass.
    Send(IDM_PASS_CARD);
    ASSERT_EQ(GameSends().size(), 2u);
    EXPECT_EQ(GameSends()[1].sub, SUB_C_PASS_CARD);
    EXPECT_TRUE(GameSends()[1].data.empty());
    EXPECT_TRUE(Played("PASS_CARD"));

    // The server ends the round: the other chair leads a single; the own chair answers it.
    ASSERT_TRUE(harness.DeliverGame(SUB_S_PASS_CARD, Pass(ME, OTHER, true)));
    EXPECT_EQ(Engine().TurnCount(), 0);
    ASSERT_TRUE(harness.DeliverGame(SUB_S_OUT_CARD, Play(OTHER, ME, {Diamond(3)})));
    EXPECT_EQ(CardsOf(OtherOut()), (Cards{Diamond(3)})) << "a new round clears the rows";
    Raise({Diamond(4)});
    Send(IDM_OUT_CARD);
    EXPECT_EQ(GameSends().back().data, OutCardBytes({Diamond(4)}));

    // The other chair passes: the own chair leads with pass disabled.
    ASSERT_TRUE(harness.DeliverGame(SUB_S_OUT_CARD, Play(ME, OTHER, {Diamond(4)})));
    ASSERT_TRUE(harness.DeliverGame(SUB_S_PASS_CARD, Pass(OTHER, ME, true)));
    EXPECT_TRUE(Played("PASS_CARD"));
    EXPECT_TRUE(Shown(View().m_btPassCard));
    EXPECT_FALSE(Enabled(View().m_btPassCard));
    EXPECT_FALSE(Enabled(View().m_btOutCard)) << "nothing raised";
    EXPECT_EQ(OwnOut().GetCardCount(), 0);
    EXPECT_EQ(Engine().CurrentEntry(OTHER).count, 0);
    // Ending the round moves the entries: the own four, one card, is now in the previous round,
    // and the current entry of the other chair starts at zero. The last-round display depends on
    // this move.
    EXPECT_EQ(Engine().PreviousEntry(ME).count, 1);
}

TEST_F(GameScript, APlayThatStandsLeadsAgainAfterThreeSecondsWithPassDisabled) {
    Deal();
    ASSERT_TRUE(harness.DeliverGame(SUB_S_PASS_CARD, Pass(ME, OTHER, true)));
    // A play whose next chair is the player itself is one that nobody answers. The engine then has
    // no current chair, remembers the player as the standing chair and empties the turn, and the
    // lead is handed over only after the delay.
    ASSERT_TRUE(harness.DeliverGame(SUB_S_OUT_CARD, Play(OTHER, OTHER, {Diamond(2)})));
    EXPECT_EQ(Engine().CurrentChair(), INVALID_CHAIR);
    EXPECT_EQ(Engine().StandingChair(), OTHER);
    EXPECT_EQ(Engine().TurnCount(), 0);
    EXPECT_FALSE(Played("MOST_CARD")) << "the play's own sound stands for it";
    // One millisecond before the delay is up the cards still lie on the table; the last
    // millisecond clears them and starts the leader's clock. The two steps pin the delay exactly.
    harness.Advance(MOST_CARD_DELAY - 1);
    EXPECT_EQ(OtherOut().GetCardCount(), 1);
    harness.Advance(1);
    EXPECT_EQ(Engine().CurrentChair(), OTHER);
    EXPECT_EQ(OtherOut().GetCardCount(), 0);
    EXPECT_TRUE(ClockRuns(IDI_OUT_CARD, OTHER));

    // Now the own play stands.
    ASSERT_TRUE(harness.DeliverGame(SUB_S_OUT_CARD, Play(OTHER, ME, {Diamond(K)})));
    Raise({Spade(2)});
    Send(IDM_OUT_CARD);
    // For the own play the card sound belongs to the press, as the earlier script shows before any
    // echo. That leaves MOST_CARD to mark the standing play once the echo is in, unlike the other
    // chair's case above, where it stays silent.
    ASSERT_TRUE(harness.DeliverGame(SUB_S_OUT_CARD, Play(ME, ME, {Spade(2)})));
    EXPECT_TRUE(Played("MOST_CARD"));
    EXPECT_FALSE(Shown(View().m_btOutCard));
    harness.Advance(MOST_CARD_DELAY);
    EXPECT_TRUE(Shown(View().m_btOutCard));
    EXPECT_TRUE(Shown(View().m_btPassCard));
    EXPECT_FALSE(Enabled(View().m_btPassCard)) << "the leader cannot pass";
    EXPECT_TRUE(ClockRuns(IDI_OUT_CARD, ME));
    EXPECT_EQ(harness.ClockSecondsLeft(), TURN_SECONDS);
}

TEST_F(GameScript, AChairWithFewerCardsThanTheTurnGetsThreeSeconds) {
    Deal();
    // The other chair sheds 25 cards (the record's rules only), keeping 2; then the own chair leads.
    Cards many = OtherHand();
    // The other chair is left with 27 - 25 = 2 cards. The 25 cards need not form a legal play,
    // since the client takes what the server reports as long as the count fits the hand.
    many.resize(25);
    ASSERT_TRUE(harness.DeliverGame(SUB_S_OUT_CARD, Play(OTHER, ME, many)));
    EXPECT_TRUE(ClockRuns(IDI_OUT_CARD, ME));
    // The own chair still holds 27 cards against a turn of 25, so it could answer by number and
    // gets the full time.
    EXPECT_EQ(harness.ClockSecondsLeft(), TURN_SECONDS);
    ASSERT_TRUE(harness.DeliverGame(SUB_S_PASS_CARD, Pass(ME, OTHER, true)));
    ASSERT_TRUE(harness.DeliverGame(SUB_S_PASS_CARD, Pass(OTHER, ME, true)));
    const Cards straight = {Diamond(9), Diamond(8), Diamond(7), Diamond(6), Spade(5)};
    Raise(straight);
    Send(IDM_OUT_CARD);
    EXPECT_EQ(GameSends().back().data, OutCardBytes(straight));
    ASSERT_TRUE(harness.DeliverGame(SUB_S_OUT_CARD, Play(ME, OTHER, straight)));
    EXPECT_TRUE(ClockRuns(IDI_OUT_CARD, OTHER));
    // The turn is now 5 cards and the other chair holds 2, so it cannot follow in number and gets
    // the short clock. The comparison is between the hand count of the next chair and the size of
    // the turn.
    EXPECT_EQ(harness.ClockSecondsLeft(), SHORT_TURN_SECONDS);
}

TEST_F(GameScript, HintRaisesTheSearchsPlayAndEnablesOut) {
    Deal();
    ASSERT_TRUE(harness.DeliverGame(SUB_S_PASS_CARD, Pass(ME, OTHER, true)));
    ASSERT_TRUE(harness.DeliverGame(SUB_S_OUT_CARD, Play(OTHER, ME, {Heart(Q), Club(Q)})));
    Send(IDM_HINT);
    // The own hand has both a pair of kings and a pair of aces that beat the queens. The search is
    // expected to offer the lower one, and the hint raises those cards rather than playing them.
    EXPECT_EQ(Raised(), (Cards{Club(K), Diamond(K)}));
    EXPECT_TRUE(Enabled(View().m_btOutCard));
}

TEST_F(GameScript, SortShowsGroupsFirstWhileTheStoredHandKeepsValueOrder) {
    Deal();
    const Cards byValue = Sorted(OwnHand());
    Send(IDM_SORT_CARD);
    EXPECT_EQ(Engine().SortMode(), SORT_BY_GROUP);
    EXPECT_EQ(CardsOf(OwnHandControl()), Sorted(OwnHand(), SORT_BY_GROUP));
    EXPECT_EQ(CardsOf(OwnHandControl()).front(), Spade(5)) << "the bomb of fives first";
    // Sorting by group changes only what the control shows. The stored hand keeps value order, so
    // whatever reads it need not know the sort mode.
    EXPECT_EQ(StoredHand(), byValue);
    // A play in group order keeps the group order on the rest.
    Raise({Diamond(4)});
    Send(IDM_OUT_CARD);
    // The expected row is the full group sort with the played card struck out, which holds only
    // while removing that card does not make the remaining groups change places. Keep this in mind
    // when choosing another card to play here.
    Cards rest = Sorted(OwnHand(), SORT_BY_GROUP);
    rest.erase(std::find(rest.begin(), rest.end(), Diamond(4)));
    EXPECT_EQ(CardsOf(OwnHandControl()), rest);
    // The second press switches back to value order and must work on the hand as it is now,
    // without the four that was played.
    Send(IDM_SORT_CARD);
    EXPECT_EQ(Engine().SortMode(), SORT_BY_VALUE);
    Cards restByValue = byValue;
    restByValue.erase(std::find(restByValue.begin(), restByValue.end(), Diamond(4)));
    EXPECT_EQ(CardsOf(OwnHandControl()), restByValue);
}

struct KindCase {
    // The name becomes the suffix of the generated test name, so it has to be unique in the list
    // and use only characters googletest accepts there.
    const char* name;
    Cards hand;
    // The value passes as the command's WPARAM: 1 raises singles, 2 pairs, 3 threes and 4 bombs,
    // joker bombs included.
    WPARAM kind;
    Cards raised; // in the hand's order
};

class KindPick : public DravinTable, public ::testing::WithParamInterface<KindCase> {};

TEST_P(KindPick, RaisesEveryCardOfTheKind) {
    // A restored table whose own hand holds just the case's cards.
    auto status = ZeroedRecord<StatusPlayRecord>();
    status.wCurrentChair = ME;
    // The record starts zeroed, and 0 is a real chair. INVALID_CHAIR has to be written wherever no
    // chair is meant, or the table would read as one where chair 0 has finished or owns the turn.
    status.wFinishOrder[0] = status.wFinishOrder[1] = INVALID_CHAIR;
    status.wTurnChair = INVALID_CHAIR;
    status.cbRoundCount[ME] = status.cbRoundCount[OTHER] = NOTHING_YET;
    const Cards hand = GetParam().hand;
    std::copy(hand.begin(), hand.end(), status.cbHandCards);
    status.cbCardCount[ME] = static_cast<BYTE>(hand.size());
    status.cbCardCount[OTHER] = HAND_COUNT;
    ASSERT_TRUE(harness.DeliverStatus(GS_PLAYING, status));
    Send(IDM_PICK_KIND, GetParam().kind);
    // Both lists are sorted by byte before they are compared, so a case fails on the wrong cards
    // but not on the order in which they are raised.
    Cards expected = GetParam().raised;
    Cards raised = Raised();
    std::sort(expected.begin(), expected.end());
    std::sort(raised.begin(), raised.end());
    EXPECT_EQ(raised, expected);
}

// A kind takes groups of exactly its size: with one 3, two 4s and three 5s, kind 2 raises only the
// 4s. Kind 4 takes groups from four cards up but leaves a group of eight alone, so of eight 3s,
// four 4s and seven 5s the last two groups are raised. Three or four jokers count as a bomb
// whatever their mix; two jokers do not, nor do three equal cards.
INSTANTIATE_TEST_SUITE_P(
    Kinds, KindPick,
    ::testing::Values(
        KindCase{"Singles", Join({Of(3, 1), Of(4, 2), Of(5, 3), Faces({9})}), 1,
                 Cards{Diamond(3), Diamond(9)}},
        KindCase{"Pairs", Join({Of(3, 1), Of(4, 2), Of(5, 3), Of(6, 2)}), 2, Join({Of(4, 2), Of(6, 2)})},
        KindCase{"Threes", Join({Of(3, 1), Of(4, 2), Of(5, 3)}), 3, Of(5, 3)},
        KindCase{"BombsLeaveAnEightOut", Join({Of(3, 8), Of(4, 4), Of(5, 7), Faces({9})}), 4,
                 Join({Of(4, 4), Of(5, 7)})},
        KindCase{"FourJokers", Join({Cards{BJ, BJ, SJ, SJ}, Of(3, 2)}), 4, Cards{BJ, BJ, SJ, SJ}},
        KindCase{"ThreeJokers", Join({Cards{BJ, BJ, SJ}, Of(3, 2)}), 4, Cards{BJ, BJ, SJ}},
        KindCase{"ThreeJokersWithABomb", Join({Cards{BJ, SJ, SJ}, Of(6, 4)}), 4,
                 Join({Cards{BJ, SJ, SJ}, Of(6, 4)})},
        KindCase{"NoBombNoPick", Join({Cards{BJ, SJ}, Of(3, 3)}), 4, Cards{}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(GameScript, KindPicksNeedTheirButtonAndAKindWithinTheHand) {
    Deal();
    // The one button gates the whole command: with it disabled, a request for pairs is ignored
    // too, although the hand holds pairs such as the tens.
    View().m_btSingles.EnableWindow(FALSE);
    Send(IDM_PICK_KIND, 2);
    EXPECT_TRUE(Raised().empty());
    View().m_btSingles.EnableWindow(TRUE);
    // 5 and 0 lie just outside the kinds 1 to 4 and must raise nothing even with the button
    // enabled.
    Send(IDM_PICK_KIND, 5);
    EXPECT_TRUE(Raised().empty());
    Send(IDM_PICK_KIND, 0);
    EXPECT_TRUE(Raised().empty());
}

TEST_F(GameScript, TwoRaisedCardsAreCompletedToAStraight) {
    Deal();
    Raise({Diamond(8), Diamond(4)});
    EXPECT_TRUE(Played("CLICK_CARD"));
    const Cards raised = Raised();
    // The 8 and the 4 mark the ends, and the 7, 6 and 5 between them are filled in, which makes 8
    // - 4 + 1 = 5 cards.
    ASSERT_EQ(raised.size(), 5u);
    EXPECT_EQ(raised.front(), Diamond(8));
    EXPECT_EQ(raised.back(), Diamond(4));
    // The low four bits of a card byte are its face value. The hand has several fives, so the
    // check asks for exactly one five of whatever suit instead of naming a card.
    EXPECT_EQ(std::count_if(raised.begin(), raised.end(), [](BYTE card) { return (card & 0x0F) == 5; }), 1);
    EXPECT_TRUE(Enabled(View().m_btOutCard)) << "a lead of 4..8 is a straight";
}

TEST_F(GameScript, TheLastRoundShowsForASecond) {
    Deal();
    Raise({Diamond(3)});
    Send(IDM_OUT_CARD);
    ASSERT_TRUE(harness.DeliverGame(SUB_S_OUT_CARD, Play(ME, OTHER, {Diamond(3)})));
    ASSERT_TRUE(harness.DeliverGame(SUB_S_OUT_CARD, Play(OTHER, ME, {Diamond(6)})));
    Send(IDM_PASS_CARD);
    // The round must end before it can be shown as the last one. Its entries are then the six of
    // the other chair and the own pass, while the seven led next belongs to the current round.
    ASSERT_TRUE(harness.DeliverGame(SUB_S_PASS_CARD, Pass(ME, OTHER, true)));
    ASSERT_TRUE(harness.DeliverGame(SUB_S_OUT_CARD, Play(OTHER, ME, {Club(7)})));
    EXPECT_EQ(CardsOf(OtherOut()), (Cards{Club(7)}));

    Send(IDM_LAST_ROUND);
    EXPECT_TRUE(View().GetLastRoundFlag());
    EXPECT_EQ(CardsOf(OtherOut()), (Cards{Diamond(6)}));
    EXPECT_EQ(OwnOut().GetCardCount(), 0) << "the own chair's last act of that round was its pass";
    // The display is a passing view. When the time is up the rows are rebuilt from the current
    // round, so the seven returns and the own row, with no play in this round, stays empty.
    harness.Advance(LAST_ROUND_DISPLAY);
    EXPECT_FALSE(View().GetLastRoundFlag());
    EXPECT_EQ(CardsOf(OtherOut()), (Cards{Club(7)}));
    EXPECT_EQ(OwnOut().GetCardCount(), 0);
}

TEST_F(GameScript, BombsTallyTheirScoresAndSpeakByGender) {
    Deal();
    // The own bomb plays the level-4 voice of the own gender, whatever its size.
    Raise(Of(5, 4));
    Send(IDM_OUT_CARD);
    EXPECT_EQ(GameSends().back().data, OutCardBytes(Sorted(Of(5, 4))));
    // A bomb's voice takes the place of the ordinary card sound, and for the own play it is heard
    // on the press, before the echo.
    EXPECT_TRUE(Played("BOY_4"));
    EXPECT_FALSE(Played("OUT_CARD"));

    auto echo = Play(ME, OTHER, Sorted(Of(5, 4)));
    echo.cbTallyValid = 1;
    // The script has played one bomb, yet the record says three. The totals follow the server's
    // tally and are not counted up from the plays seen.
    echo.cbBombTally[ME][0] = 3; // three four-xiang bombs: level 1
    ASSERT_TRUE(harness.DeliverGame(SUB_S_OUT_CARD, echo));
    EXPECT_EQ(View().GetOwnMultiplier(), 2);
    EXPECT_EQ(View().GetOwnContribution(), 0);
    // The own bomb's animation has to run out first, at 100 ms a frame, or the check on
    // IsBombAnimating below could be met by this bomb and not by the next.
    harness.Advance(100 * BOMB_FRAMES);

    auto bomb = Play(OTHER, ME, Of(6, 6));
    bomb.cbTallyValid = 1;
    bomb.cbBombTally[ME][0] = 3;
    bomb.cbBombTally[OTHER][2] = 1; // a six-xiang bomb: level 2
    ASSERT_TRUE(harness.DeliverGame(SUB_S_OUT_CARD, bomb));
    EXPECT_TRUE(Played("GIRL_6")) << "the other chair is a woman";
    EXPECT_FALSE(Played("OUT_CARD"));
    EXPECT_TRUE(View().IsBombAnimating());
    // Tally slot n counts the bombs of n + 4 cards, so slot 2 is a bomb of six. One such bomb
    // gives a multiplier of 4 and a contribution of 2. The own multiplier of 2 came with a
    // contribution of 0, so a contribution is not simply half the multiplier.
    EXPECT_EQ(Engine().Multiplier(OTHER), 4);
    EXPECT_EQ(Engine().Contribution(OTHER), 2);
    EXPECT_EQ(View().GetOtherMultiplier(), 4);
    EXPECT_EQ(Engine().BombTally(OTHER)[2], 1);
    harness.Advance(100 * BOMB_FRAMES);
    EXPECT_FALSE(View().IsBombAnimating());
}

struct JokerVoiceCase {
    BYTE gender;
    Cards cards;
    const char* voice;
};

class JokerVoice : public DravinTable, public ::testing::WithParamInterface<JokerVoiceCase> {};

TEST_P(JokerVoice, JokerBombsOfTheOtherPlayerSpeakByGender) {
    // The voice depends on the seated player's gender, so the other player is seated anew with the
    // case's gender before the deal.
    harness.Leave(OTHER);
    ASSERT_TRUE(harness.Seat(OTHER, u"乙", 1000, US_SIT, GetParam().gender));
    Deal();
    ASSERT_TRUE(harness.DeliverGame(SUB_S_PASS_CARD, Pass(ME, OTHER, true)));
    ASSERT_TRUE(harness.DeliverGame(SUB_S_OUT_CARD, Play(OTHER, ME, GetParam().cards)));
    EXPECT_TRUE(Played(GetParam().voice));
    EXPECT_FALSE(Played("OUT_CARD"));
    EXPECT_FALSE(Played("MOST_CARD"));
}

// The count of jokers picks the voice as well as the gender: three jokers use the 3KING sounds and
// four the KING sounds, with W for a woman and M for a man.
INSTANTIATE_TEST_SUITE_P(
    Voices, JokerVoice,
    ::testing::Values(JokerVoiceCase{GENDER_FEMALE, {BJ, SJ, SJ}, "CARD_SOUND_W_3KING"},
                      JokerVoiceCase{GENDER_MALE, {BJ, SJ, SJ}, "CARD_SOUND_M_3KING"},
                      JokerVoiceCase{GENDER_FEMALE, {BJ, BJ, SJ, SJ}, "CARD_SOUND_W_KING"},
                      JokerVoiceCase{GENDER_MALE, {BJ, BJ, SJ, SJ}, "CARD_SOUND_M_KING"}));

TEST_F(GameScript, AJokerBombOfAnEmptyChairHasNoVoiceAndTheTableStillFollows) {
    Deal();
    ASSERT_TRUE(harness.DeliverGame(SUB_S_PASS_CARD, Pass(ME, OTHER, true)));
    // With the chair empty there is no player to take a gender from, so neither voice may be
    // heard. The play itself must still go through: the cards are shown and the turn comes to the
    // own chair.
    harness.Leave(OTHER);
    ASSERT_TRUE(harness.DeliverGame(SUB_S_OUT_CARD, Play(OTHER, ME, {BJ, SJ, SJ})));
    EXPECT_FALSE(Played("CARD_SOUND_W_3KING"));
    EXPECT_FALSE(Played("CARD_SOUND_M_3KING"));
    EXPECT_EQ(Engine().CurrentChair(), ME);
    EXPECT_EQ(CardsOf(OtherOut()), (Cards{BJ, SJ, SJ}));
    EXPECT_TRUE(Shown(View().m_btOutCard));
}

struct SummaryCase {
    BYTE ownLeft;
    BYTE otherLeft;
    const char16_t* kind;
};

class EndSummary : public DravinTable, public ::testing::WithParamInterface<SummaryCase> {};

TEST_P(EndSummary, NamesTheGameByTheMostCardsLeft) {
    Deal();
    auto bomb = Play(OTHER, OTHER, Of(6, 6));
    ASSERT_TRUE(harness.DeliverGame(SUB_S_PASS_CARD, Pass(ME, OTHER, true)));
    bomb.cbTallyValid = 1;
    bomb.cbBombTally[OTHER][2] = 1;
    bomb.cbBombTally[OTHER][4] = 2;
    ASSERT_TRUE(harness.DeliverGame(SUB_S_OUT_CARD, bomb));
    Cards ownLeft = Sorted(OwnHand());
    ownLeft.resize(GetParam().ownLeft);
    Cards otherLeft = OtherHand();
    otherLeft.resize(GetParam().otherLeft);
    // Three thousand million is beyond a signed 32-bit integer, which ends at 2147483647. A score
    // cut to 32 bits anywhere on the way to the text would show up here.
    const INT64 score = INT64{3000000000};
    ASSERT_TRUE(harness.DeliverGame(SUB_S_GAME_END, EndRecord(-score, ownLeft, otherLeft)));
    // The text lists a bomb line only for slots that are not zero: slot 2 holds 1 and slot 4 holds
    // 2, which print as sizes six and eight. The own chair has no bombs, so it has no such line
    // and its multiplier prints as 0, not 1.
    const std::u16string expected = std::u16string(u"\n") + GetParam().kind +
                                    u"玩家[甲]：-3000000000\n倍率：0\n贡献：0\n"
                                    u"玩家[乙]：3000000000\n六相×1\n八相×2\n倍率：32\n贡献：16\n";
    ASSERT_FALSE(harness.Messages().empty());
    EXPECT_EQ(harness.Messages().back().text, expected);
    EXPECT_EQ(harness.Messages().back().kind, MessageLine::Kind::System);
}

// The larger of the two counts decides, whichever side it is on. A maximum of 4 gives the first
// name, 5 and 9 give the second, and 10 gives the third, so the cases sit on both edges of the
// middle range.
INSTANTIATE_TEST_SUITE_P(Kinds, EndSummary,
                         ::testing::Values(SummaryCase{4, 0, u"本局：平扣\n"},
                                           SummaryCase{0, 5, u"本局：单扣\n"},
                                           SummaryCase{9, 3, u"本局：单扣\n"},
                                           SummaryCase{2, 10, u"本局：双扣\n"}));

TEST_F(GameScript, TheGameEndShowsTheResultAndClosesTheTableWhenTheReadyClockRunsOut) {
    Deal();
    const Cards ownLeft = {Diamond(3), Spade(3)};
    const Cards otherLeft = {Heart(K), SJ, Diamond(7)};
    ASSERT_TRUE(harness.DeliverGame(SUB_S_GAME_END, EndRecord(-120, ownLeft, otherLeft)));
    EXPECT_FALSE(Shown(View().m_btOutCard));
    EXPECT_FALSE(Enabled(View().m_btSingles));
    EXPECT_FALSE(Enabled(View().m_btSortCard));
    EXPECT_FALSE(Enabled(View().m_btLastRound));
    EXPECT_TRUE(Shown(View().m_scoreWindow));
    EXPECT_EQ(View().m_scoreWindow.GetScore(ME), -120);
    EXPECT_EQ(std::u16string(View().m_scoreWindow.GetName(OTHER)), u"乙");
    EXPECT_EQ(View().m_scoreWindow.GetScore(OTHER), 120);
    EXPECT_EQ(CardsOf(OwnHandControl()), ownLeft);
    // The leftover cards appear in the order of the record, not sorted, and the other hand is
    // turned face up for the result.
    EXPECT_EQ(CardsOf(OtherHandControl()), otherLeft);
    EXPECT_TRUE(OtherHandControl().GetShowFace());
    EXPECT_FALSE(OwnHandControl().GetPositively());
    EXPECT_TRUE(Played("GAME_LOST"));
    // The own total drops from 1000 to 1000 - 120 = 880, while the last score of the other seat
    // takes its own side of the result, +120.
    EXPECT_EQ(View().m_lTotalScore[OWN_SEAT], 880);
    EXPECT_EQ(View().m_lLastScore[OTHER_SEAT], 120);
    EXPECT_TRUE(Shown(View().m_btStart));
    EXPECT_TRUE(ClockRuns(IDI_START_GAME, ME));
    EXPECT_EQ(harness.ClockSecondsLeft(), END_READY_SECONDS);
    EXPECT_EQ(Engine().TurnUpChair(), INVALID_CHAIR);

    // The warning must have sounded by 57 seconds with the table still open, and 3 seconds more,
    // one minute in all, close it. No game message is sent on the way.
    harness.Advance(57000);
    EXPECT_TRUE(Played("GAME_WARN"));
    EXPECT_FALSE(harness.Closed());
    harness.Advance(3000);
    EXPECT_TRUE(harness.Closed());
    EXPECT_TRUE(GameSends().empty());
}

struct EndSoundCase {
    INT64 score;
    const char* sound;
};

class EndSound : public DravinTable, public ::testing::WithParamInterface<EndSoundCase> {};

TEST_P(EndSound, FollowsTheOwnScore) {
    // The end record is taken without a deal before it and with no cards left on either side, so
    // the sound depends on the sign of the own score alone.
    ASSERT_TRUE(harness.DeliverGame(SUB_S_GAME_END, EndRecord(GetParam().score, {}, {})));
    EXPECT_TRUE(Played(GetParam().sound));
}

INSTANTIATE_TEST_SUITE_P(Scores, EndSound,
                         ::testing::Values(EndSoundCase{10, "GAME_WIN"}, EndSoundCase{-10, "GAME_LOST"},
                                           EndSoundCase{0, "GAME_END"}));

TEST_F(GameScript, TrusteeLinesNameTheOtherPlayerOnly) {
    ASSERT_TRUE(harness.DeliverGame(SUB_S_TRUSTEE, TrusteeChange(OTHER, true)));
    EXPECT_TRUE(View().GetTrusteeFlag(OTHER_SEAT));
    EXPECT_TRUE(Wrote(u"玩家[乙]选择了托管功能."));
    ASSERT_TRUE(harness.DeliverGame(SUB_S_TRUSTEE, TrusteeChange(OTHER, false)));
    EXPECT_TRUE(Wrote(u"玩家[乙]取消了托管功能."));
    // The count is kept because the next two changes must add no line: the own chair's line is
    // written when the button is pressed, not when the server reports it, and an empty chair has
    // no name to print.
    const std::size_t lines = harness.Messages().size();
    ASSERT_TRUE(harness.DeliverGame(SUB_S_TRUSTEE, TrusteeChange(ME, true)));
    EXPECT_TRUE(View().GetTrusteeFlag(OWN_SEAT));
    EXPECT_EQ(harness.Messages().size(), lines);
    harness.Leave(OTHER);
    ASSERT_TRUE(harness.DeliverGame(SUB_S_TRUSTEE, TrusteeChange(OTHER, true)));
    EXPECT_EQ(harness.Messages().size(), lines);
}

TEST_F(GameScript, TheTrusteeButtonSwitchesAndTheGameEndSwitchesItOff) {
    Send(IDM_TRUSTEE);
    EXPECT_TRUE(Engine().Trustee());
    EXPECT_TRUE(Wrote(u"您选择了托管功能."));
    ASSERT_EQ(GameSends().size(), 1u);
    EXPECT_EQ(GameSends()[0].sub, SUB_C_TRUSTEE);
    EXPECT_EQ(GameSends()[0].data, Bytes({1}));
    ASSERT_TRUE(harness.DeliverGame(SUB_S_GAME_END, EndRecord(0, {}, {})));
    EXPECT_FALSE(Engine().Trustee());
    // Switching off at the game end is also reported to the server, as a second record whose
    // single byte is 0 where the first had 1.
    ASSERT_EQ(GameSends().size(), 2u);
    EXPECT_EQ(GameSends()[1].data, Bytes({0}));
    EXPECT_TRUE(Wrote(u"您取消了托管功能."));
}

TEST_F(GameScript, APlayingTableIsRestored) {
    auto status = ZeroedRecord<StatusPlayRecord>();
    status.wCurrentChair = ME;
    status.lBaseScore = 20;
    status.lTotalScore[OTHER] = 777;
    status.wScoreKind = SCORE_KIND_MONEY;
    status.wFinishOrder[0] = INVALID_CHAIR;
    status.wFinishOrder[1] = INVALID_CHAIR;
    status.cbTrustee[OTHER] = 1;
    status.wTurnChair = OTHER;
    status.cbTurnCount = 2;
    // The turn is given twice, as played and as arranged, and both copies have to hold valid cards
    // for the record to be taken.
    status.cbTurnCards[0] = status.cbArrangedTurn[0] = Club(Q);
    status.cbTurnCards[1] = status.cbArrangedTurn[1] = Diamond(Q);
    status.cbRoundCount[ME] = NOTHING_YET;
    status.cbRoundCount[OTHER] = 2;
    status.cbRoundCards[OTHER][0] = Club(Q);
    status.cbRoundCards[OTHER][1] = Diamond(Q);
    const Cards hand = Sorted(OwnHand());
    std::copy(hand.begin(), hand.end(), status.cbHandCards);
    status.cbCardCount[ME] = HAND_COUNT;
    // Only the number of the other cards is known here. Their bytes stay zero, and the control
    // shows seven backs.
    status.cbCardCount[OTHER] = 7;
    status.cbBombTally[ME][8] = 1;
    ASSERT_TRUE(harness.DeliverStatus(GS_PLAYING, status));
    EXPECT_EQ(View().GetBaseScore(), 20);
    EXPECT_EQ(View().m_wScoreKind, SCORE_KIND_MONEY);
    EXPECT_EQ(View().m_lTotalScore[OTHER_SEAT], 777);
    EXPECT_EQ(View().GetCardCount(OTHER_SEAT), 7);
    // The single bomb in slot 8 gives 2 to the power 8 = 256, just as one in slot 2 gives 4. The
    // tally in the status is enough to rebuild the multiplier.
    EXPECT_EQ(View().GetOwnMultiplier(), 256);
    EXPECT_TRUE(View().GetTrusteeFlag(OTHER_SEAT));
    EXPECT_EQ(CardsOf(OtherOut()), (Cards{Club(Q), Diamond(Q)}));
    EXPECT_EQ(OtherHandControl().GetCardCount(), 7);
    EXPECT_FALSE(OtherHandControl().GetShowFace());
    EXPECT_TRUE(Shown(View().m_btOutCard));
    EXPECT_FALSE(Enabled(View().m_btOutCard));
    EXPECT_TRUE(Enabled(View().m_btPassCard));
    EXPECT_TRUE(ClockRuns(IDI_OUT_CARD, ME));
    EXPECT_TRUE(OwnHandControl().GetPositively());
    // The hint finds the kings again, which shows that the queens were restored as the turn to
    // beat and not merely drawn on the table.
    Send(IDM_HINT);
    EXPECT_EQ(Raised(), (Cards{Club(K), Diamond(K)}));
}

TEST_F(GameScript, AfterARestoreWithAnEmptyOwnHandTheOtherCardsShowFaceUp) {
    auto status = ZeroedRecord<StatusPlayRecord>();
    status.wCurrentChair = OTHER;
    status.wFinishOrder[0] = ME;
    status.wFinishOrder[1] = INVALID_CHAIR;
    status.wTurnChair = INVALID_CHAIR;
    status.cbRoundCount[ME] = status.cbRoundCount[OTHER] = NOTHING_YET;
    // The own count stays 0 from the zeroed record, which is what turns the other hand face up.
    // This time the other cards must be filled in, as they are going to be shown.
    status.cbCardCount[OTHER] = 3;
    status.cbOtherCards[0] = Diamond(3);
    status.cbOtherCards[1] = Club(3);
    status.cbOtherCards[2] = SJ;
    ASSERT_TRUE(harness.DeliverStatus(GS_PLAYING, status));
    EXPECT_TRUE(OtherHandControl().GetShowFace());
    EXPECT_EQ(CardsOf(OtherHandControl()), (Cards{Diamond(3), Club(3), SJ}));
    // The finish order is indexed from 0 but the rank counts from 1, so the chair in entry 0 has
    // rank 1.
    EXPECT_EQ(View().GetFinishRank(OWN_SEAT), 1);
}

} // namespace
} // namespace Dravin::testing
