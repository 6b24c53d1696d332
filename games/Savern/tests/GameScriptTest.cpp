// Scripted hands through the table harness: the server's records in, the exact bytes sent out.
#include "SavernTable.h"

namespace Savern::testing {
namespace {

// The own hand as the server deals it (not sorted): the three of spades, no ace, two or bomb.
const std::vector<BYTE> kStartHand = Cards("9d 3s 4d Kc 5h 3h 6c 7d 8s 10h Jc Qd 5c 6h 8d 9c");
// Nothing above a queen, no bomb, no three of spades.
const std::vector<BYTE> kLowHand = Cards("3d 4d 5d 6d 7c 8c 9c 10c Jh Qh 4s 5s 6s 7s 8h 9h");
// The same with a bomb of fours.
const std::vector<BYTE> kBombHand = Cards("4d 4c 4h 4s 3d 5d 6d 7c 8c 9c 10c Jh Qh 5s 6s 8h");

// Keeps the order of the cards that stay, which the tests compare with the hand. Each card given
// must be in the hand: for a missing one find returns the end iterator, and erasing that is
// undefined.
std::vector<BYTE> Without(std::vector<BYTE> hand, const std::vector<BYTE>& cards) {
    for (BYTE card : cards) {
        hand.erase(std::find(hand.begin(), hand.end(), card));
    }
    return hand;
}

using GameScript = SavernTable;

// One long script in which each step rests on the state the step before it left: get ready, an own
// lead, an unbeaten play by the right player, then an own answer. The own hand goes from 16 cards
// to 14 after the pair of threes and to 13 after the king.
TEST_F(GameScript, TheStartChairGetsReadyLeadsWithTheThreeOfSpadesAndWaitsOutAnUnbeatenPlay) {
    // Waiting: the start button has the focus and the get-ready clock runs.
    ASSERT_TRUE(harness.DeliverStatus(GS_FREE, FreeStatus()));
    EXPECT_TRUE(Shown(View().m_btStart));
    EXPECT_EQ(CWnd::GetFocus(), &View().m_btStart);
    EXPECT_TRUE(ClockRuns(IDI_START_GAME, ME, START_SECONDS));
    EXPECT_EQ(View().CellScore(), CELL_SCORE);

    Send(IDM_START);
    ASSERT_EQ(ReadySends().size(), 1u);
    // Getting ready goes out as its own kind of record with no data, so it is looked up with
    // ReadySends and does not count among the game sends.
    EXPECT_TRUE(ReadySends().front().data.empty());
    EXPECT_FALSE(Shown(View().m_btStart));
    EXPECT_NE(harness.RunningClockId(), IDI_START_GAME);

    // The deal: the own lead, both action buttons disabled, the hand in the server's order.
    ASSERT_TRUE(harness.DeliverGame(SUB_S_GAME_START, Deal(ME, ME, kStartHand)));
    EXPECT_EQ(SoundCount("GAME_START"), 1);
    EXPECT_TRUE(Shown(View().m_btOutCard));
    EXPECT_FALSE(Enabled(View().m_btOutCard));
    EXPECT_TRUE(Shown(View().m_btPassCard));
    EXPECT_FALSE(Enabled(View().m_btPassCard));
    EXPECT_TRUE(Shown(View().m_btHint));
    EXPECT_TRUE(ClockRuns(IDI_OUT_CARD, ME, PLAY_SECONDS));
    EXPECT_EQ(CardsOf(Hand()), kStartHand);
    EXPECT_TRUE(Hand().IsSelectable());
    EXPECT_TRUE(Hand().IsFaceUp());
    for (WORD seat = 0; seat < SEAT_COUNT; ++seat) {
        EXPECT_EQ(View().CardCount(seat), HAND_COUNT);
    }

    // The first play must hold the three of spades.
    Raise(Cards("4d"));
    EXPECT_FALSE(Enabled(View().m_btOutCard)) << "a single four without the three of spades";
    Raise(Cards("3h 3s"));
    EXPECT_TRUE(Enabled(View().m_btOutCard));

    // A right click on the hand plays the raised cards, sorted.
    const CRect hand = PlaceInView(Hand());
    harness.RightClick(hand.left + 5, hand.bottom - 10);
    ASSERT_EQ(GameSends().size(), 1u);
    EXPECT_EQ(GameSends().back().sub, SUB_C_OUT_CARD);
    // The count comes first, then one byte for each card: the suit (d 0, c 1, h 2, s 3) times 16
    // plus the value. 0x33 is the three of spades and 0x23 the three of hearts. They were raised
    // with the heart first, so sorting put the spade ahead.
    EXPECT_EQ(GameSends().back().data, Bytes({2, 0x33, 0x23}));
    EXPECT_EQ(SoundCount("OUT_CARD"), 1);
    EXPECT_FALSE(Shown(View().m_btOutCard));
    EXPECT_FALSE(Shown(View().m_btHint));
    EXPECT_NE(harness.RunningClockId(), IDI_OUT_CARD);
    const std::vector<BYTE> rest = Without(kStartHand, Cards("3s 3h"));
    // The click itself takes the cards from the hand and puts the play on the table, before the
    // server has answered with any record.
    EXPECT_EQ(EngineHand(), rest) << "the hand keeps the server's order";
    EXPECT_EQ(CardsOf(Hand()), rest);
    EXPECT_EQ(CardsOf(View().m_playedCardControl[OWN_SEAT]), Bytes({0x33, 0x23}));

    // The echo in another order leaves the own play as it was shown, without a second sound.
    ASSERT_TRUE(DeliverPlay(ME, RIGHT, Cards("3h 3s")));
    EXPECT_EQ(CardsOf(View().m_playedCardControl[OWN_SEAT]), Bytes({0x33, 0x23}));
    EXPECT_EQ(SoundCount("OUT_CARD"), 1);
    // 16 less 2: the echo must not take the cards away a second time, although the click had
    // already removed them from the hand.
    EXPECT_EQ(Engine().CardsLeft(ME), 14);
    EXPECT_EQ(View().CardCount(OWN_SEAT), 14);
    EXPECT_TRUE(ClockRuns(IDI_OUT_CARD, RIGHT, PLAY_SECONDS));

    // A play nobody beats: the others show their pass marks for three seconds, then the player leads.
    ASSERT_TRUE(DeliverPlay(RIGHT, RIGHT, Cards("Kd Ks")));
    EXPECT_EQ(SoundCount("MOST_CARD"), 1);
    // The view counts seats, not chairs: left is 0, own is 1, right is 2. Chair RIGHT played, so
    // the marks go to seats 0 and 1, and the own threes are taken off the table.
    EXPECT_EQ(View().PassMark(0), 1);
    EXPECT_EQ(View().PassMark(OWN_SEAT), 1);
    EXPECT_EQ(View().PassMark(2), 0);
    EXPECT_EQ(View().m_playedCardControl[OWN_SEAT].GetCardCount(), 0);
    EXPECT_EQ(CardsOf(View().m_playedCardControl[2]), Cards("Kd Ks"));
    // The turn is emptied at once, while the lead chair keeps who is to play after the pause. No
    // clock runs until then.
    EXPECT_EQ(Engine().TurnCount(), 0);
    EXPECT_EQ(Engine().LeadChair(), RIGHT);
    EXPECT_EQ(harness.RunningClockId(), 0);
    // One millisecond short of the delay the marks still stand, and the next millisecond clears
    // them, so the length of the pause is checked exactly. The lead chair is then reset and the
    // clock of the leading player starts.
    harness.Advance(NEW_LEAD_DELAY - 1);
    EXPECT_EQ(View().PassMark(0), 1);
    harness.Advance(1);
    for (WORD seat = 0; seat < SEAT_COUNT; ++seat) {
        EXPECT_EQ(View().PassMark(seat), 0);
        EXPECT_EQ(View().m_playedCardControl[seat].GetCardCount(), 0);
    }
    EXPECT_EQ(Engine().LeadChair(), INVALID_CHAIR);
    EXPECT_TRUE(ClockRuns(IDI_OUT_CARD, RIGHT, PLAY_SECONDS));

    // A queen to answer: the king beats it, through the play button.
    ASSERT_TRUE(DeliverPlay(RIGHT, LEFT, Cards("10s")));
    ASSERT_TRUE(DeliverPlay(LEFT, ME, Cards("Qh")));
    // Of the 14 cards left only the king of clubs is above a queen; the own queen merely equals
    // it. One possible answer is enough to disable the pass.
    EXPECT_FALSE(Enabled(View().m_btPassCard)) << "the king beats the queen";
    EXPECT_TRUE(ClockRuns(IDI_OUT_CARD, ME, PLAY_SECONDS));
    Raise(Cards("Kc"));
    const CRect play = PlaceInView(View().m_btOutCard);
    harness.Click(play.CenterPoint().x, play.CenterPoint().y);
    // 0x1D is 1 times 16 plus 13, the king of clubs. This time the play goes through a left click
    // on the button, not a right click on the hand.
    EXPECT_EQ(GameSends().back().data, Bytes({1, 0x1D}));
    EXPECT_EQ(Engine().HandCount(), 13);
}

// Two kings lead to the same pass by two ways: the hint on the first, the expired clock on the
// second. The low hand ends at a queen and has no bomb, so neither king can be answered.
TEST_F(GameScript, AStandingKingThatNothingBeatsGivesTenSecondsAndIsPassedByTheHintAndAtExpiry) {
    ASSERT_TRUE(harness.DeliverGame(SUB_S_GAME_START, Deal(LEFT, LEFT, kLowHand)));
    // Another chair leads, so the play button stays hidden while that chair's clock is shown.
    EXPECT_FALSE(Shown(View().m_btOutCard));
    EXPECT_TRUE(ClockRuns(IDI_OUT_CARD, LEFT, PLAY_SECONDS));

    ASSERT_TRUE(DeliverPlay(LEFT, ME, Cards("Kh")));
    EXPECT_TRUE(Shown(View().m_btPassCard));
    EXPECT_TRUE(Enabled(View().m_btPassCard));
    EXPECT_FALSE(Enabled(View().m_btOutCard));
    // With nothing to play the own clock is set to PASS_SECONDS in place of PLAY_SECONDS.
    EXPECT_TRUE(ClockRuns(IDI_OUT_CARD, ME, PASS_SECONDS));

    // The hint finds nothing and passes at once.
    Send(IDM_HINT);
    ASSERT_EQ(GameSends().size(), 1u);
    EXPECT_EQ(GameSends().back().sub, SUB_C_PASS_CARD);
    EXPECT_TRUE(GameSends().back().data.empty());
    // The own mark appears with the click, before the server's pass record comes in below.
    EXPECT_EQ(View().PassMark(OWN_SEAT), 1);
    EXPECT_FALSE(Shown(View().m_btPassCard));
    EXPECT_FALSE(Enabled(View().m_btPassCard));
    EXPECT_NE(harness.RunningClockId(), IDI_OUT_CARD);

    // The round goes back to the king's player, who leads another one.
    ASSERT_TRUE(harness.DeliverGame(SUB_S_PASS_CARD, Pass(ME, RIGHT)));
    // The last argument is the new-round flag. It empties the turn, so LEFT can lead a second king
    // that would not have beaten the first.
    ASSERT_TRUE(harness.DeliverGame(SUB_S_PASS_CARD, Pass(RIGHT, LEFT, true)));
    EXPECT_EQ(Engine().TurnCount(), 0);
    EXPECT_EQ(View().PassMark(0), 0) << "the next chair's mark is cleared";
    ASSERT_TRUE(DeliverPlay(LEFT, ME, Cards("Kc")));
    EXPECT_TRUE(ClockRuns(IDI_OUT_CARD, ME, PASS_SECONDS));

    // At expiry the automatic play passes; the last three seconds warn.
    harness.Advance(PASS_SECONDS * 1000 - 1);
    // The one send so far is still the pass from the hint; the automatic pass must not come a
    // millisecond early.
    EXPECT_EQ(GameSends().size(), 1u);
    harness.Advance(1);
    // The clock of the first king was stopped before any time had passed, so all three warnings
    // belong to this one.
    EXPECT_EQ(SoundCount("GAME_WARN"), 3);
    ASSERT_EQ(GameSends().size(), 2u);
    EXPECT_EQ(GameSends().back().sub, SUB_C_PASS_CARD);
    EXPECT_TRUE(GameSends().back().data.empty());
}

// The king stands as in the test above and only the fours are new: they turn the pass off and
// bring back the full clock. The bomb is credited when its round ends, not when it is played.
TEST_F(GameScript, ABombInHandForbidsThePassAndCountsAfterItsRound) {
    ASSERT_TRUE(harness.DeliverGame(SUB_S_GAME_START, Deal(LEFT, LEFT, kBombHand)));
    ASSERT_TRUE(DeliverPlay(LEFT, ME, Cards("Kh")));
    EXPECT_FALSE(Enabled(View().m_btPassCard)) << "the bomb beats the king";
    EXPECT_TRUE(ClockRuns(IDI_OUT_CARD, ME, PLAY_SECONDS));

    Send(IDM_HINT);
    EXPECT_EQ(Raised(), Cards("4d 4c 4h 4s")) << "raised in the hand's order";
    EXPECT_TRUE(Enabled(View().m_btOutCard));
    Send(IDM_CARD_OUT);
    // The hand holds the fours as d c h s, and they go out sorted as s h c d: the count 4, then
    // 0x34, 0x24, 0x14 and 0x04.
    EXPECT_EQ(GameSends().back().data, Bytes({4, 0x34, 0x24, 0x14, 0x04}));

    ASSERT_TRUE(DeliverPlay(ME, RIGHT, Sorted(Cards("4d 4c 4h 4s"))));
    EXPECT_EQ(Engine().TurnType(), CT_BOMB);
    ASSERT_TRUE(harness.DeliverGame(SUB_S_PASS_CARD, Pass(RIGHT, LEFT)));
    // After one pass the round is still open, so the count stays 0. The second pass carries the
    // new-round flag and names the own chair as next, which brings it to 1.
    EXPECT_EQ(Engine().BombCount(ME), 0);
    ASSERT_TRUE(harness.DeliverGame(SUB_S_PASS_CARD, Pass(LEFT, ME, true)));
    EXPECT_EQ(Engine().BombCount(ME), 1);
    EXPECT_EQ(View().BombCount(OWN_SEAT), 1);
    EXPECT_EQ(View().BombCount(0), 0);
    // The new lead: play by the selection, no pass.
    EXPECT_TRUE(Shown(View().m_btOutCard));
    // A leader has no standing play to pass on, so the pass button is shown but disabled.
    EXPECT_FALSE(Enabled(View().m_btPassCard));
    EXPECT_TRUE(ClockRuns(IDI_OUT_CARD, ME, PLAY_SECONDS));
}

TEST_F(GameScript, TheAutomaticPlayLeadsTheLowestValueAtExpiry) {
    ASSERT_TRUE(harness.DeliverGame(SUB_S_GAME_START, Deal(ME, ME, kStartHand)));
    harness.Advance(PLAY_SECONDS * 1000);
    EXPECT_EQ(SoundCount("GAME_WARN"), 3);
    ASSERT_EQ(GameSends().size(), 1u);
    // Three is the lowest value in the hand and is held twice, so it leaves as a pair and not as a
    // single. The pair also meets the rule that the first play holds the three of spades.
    EXPECT_EQ(GameSends().back().data, Bytes({2, 0x33, 0x23}));
    EXPECT_EQ(Engine().HandCount(), 14);
    EXPECT_EQ(CardsOf(View().m_playedCardControl[OWN_SEAT]), Bytes({0x33, 0x23}));
}

TEST_F(GameScript, TheAutomaticPlaySendsTheCardsInTheSearchsOrder) {
    // The standing play is three fours with a three as its extra. The answer is three sevens with
    // the nine, the lower of the two loose cards, so the king stays in the hand.
    ASSERT_TRUE(harness.DeliverStatus(GS_PLAYING,
                                      PlayStatus(Cards("7s 7h 7c 9d Kd"), ME, LEFT, Cards("4s 4h 4c 3d"))));
    EXPECT_TRUE(ClockRuns(IDI_OUT_CARD, ME, PLAY_SECONDS));
    harness.Advance(PLAY_SECONDS * 1000);
    ASSERT_EQ(GameSends().size(), 1u);
    EXPECT_EQ(GameSends().back().data, Bytes({4, 0x37, 0x27, 0x17, 0x09})) << "the three, then its extra";
    EXPECT_EQ(EngineHand(), Cards("Kd"));
}

TEST_F(GameScript, NoWarningWhenTheHandIsShorterThanTheStandingPlay) {
    ASSERT_TRUE(
        harness.DeliverStatus(GS_PLAYING, PlayStatus(Cards("3d 5d"), ME, LEFT, Cards("5h 6h 7h 8h 9h"))));
    // Two cards cannot answer a straight of five, so the clock is the short one and the pass still
    // goes out at expiry. Only the warnings are left out, unlike with the standing king above,
    // where the hand was long enough.
    EXPECT_TRUE(ClockRuns(IDI_OUT_CARD, ME, PASS_SECONDS));
    harness.Advance(PASS_SECONDS * 1000);
    EXPECT_EQ(SoundCount("GAME_WARN"), 0);
    ASSERT_EQ(GameSends().size(), 1u);
    EXPECT_EQ(GameSends().back().sub, SUB_C_PASS_CARD);
}

// --- the game end ---

const std::vector<BYTE> kLeftTwelve = Cards("4d 5d 6d 7d 8d 9d 10d Jd Qd Kd 4c 5c");

TEST_F(GameScript, TheGameEndShowsScoresCardsLeftAndTheFourThreesThenGetsReadyByItselfAfterNinetySeconds) {
    ASSERT_TRUE(harness.DeliverGame(SUB_S_GAME_START, Deal(LEFT, LEFT, kLowHand)));
    // The lists run in chair order: own, right, left. LEFT was the start chair and wins 40 with
    // twelve cards still in hand, which is taken as a win by the four threes. They are then shown
    // at seat 0 although no play record brought them.
    ASSERT_TRUE(
        harness.DeliverGame(SUB_S_GAME_END, End({Cards("5s 6s"), Cards("9s"), kLeftTwelve}, {-20, -20, 40})));
    EXPECT_EQ(Engine().GetGameStatus(), GS_FREE);
    EXPECT_FALSE(Shown(View().m_btOutCard));
    EXPECT_FALSE(Shown(View().m_btHint));
    EXPECT_EQ(CardsOf(View().m_playedCardControl[0]), Bytes({0x33, 0x23, 0x13, 0x03}))
        << "the start chair won with the four threes";
    EXPECT_EQ(CardsOf(View().m_otherHandControl[0]), kLeftTwelve);
    // Index 1 is the right player here, while among the played-card controls the right player is
    // at index 2.
    EXPECT_EQ(CardsOf(View().m_otherHandControl[1]), Cards("9s"));
    const CGameScoreWindow& scores = View().m_scoreWindow;
    EXPECT_TRUE(Shown(scores));
    // The rows go by chair and not by view seat: LEFT is row 2, although it sits at seat 0.
    EXPECT_EQ(std::u16string(scores.Row(ME).name), u"甲");
    EXPECT_EQ(std::u16string(scores.Row(LEFT).name), u"丙");
    EXPECT_EQ(scores.Row(LEFT).score, 40);
    // End writes 77 into each record it builds, so the value must have come through from the
    // record.
    EXPECT_EQ(scores.GetKeptValue(), 77);
    EXPECT_EQ(WaveSounds().back(), "GAME_LOST");
    EXPECT_TRUE(Shown(View().m_btStart));
    EXPECT_TRUE(ClockRuns(IDI_START_GAME, ME, START_SECONDS));

    // Expiry gets the player ready without a click. The table stays open, and the scores and the
    // shown cards are cleared for the next deal.
    harness.Advance(START_SECONDS * 1000);
    EXPECT_EQ(SoundCount("GAME_WARN"), 3);
    ASSERT_EQ(ReadySends().size(), 1u);
    EXPECT_TRUE(ReadySends().front().data.empty());
    EXPECT_FALSE(harness.Closed());
    EXPECT_FALSE(Shown(scores));
    EXPECT_FALSE(Shown(View().m_btStart));
    EXPECT_EQ(Hand().GetCardCount(), 0);
    EXPECT_EQ(View().m_otherHandControl[0].GetCardCount(), 0);
    EXPECT_EQ(View().m_playedCardControl[0].GetCardCount(), 0);
}

TEST_F(GameScript, TheEndSoundFollowsTheOwnScoreAndTheFourThreesNeedTwelveCardsAndAWin) {
    struct Case {
        INT64 ownScore;
        std::size_t startCards;
        INT64 startScore;
        const char* sound;
        bool fourThrees;
    };
    // A score of zero is neither won nor lost: it has its own sound, and for the start chair it
    // does not count as a win. The last row has twelve cards but a score of -5, so the cards alone
    // do not bring up the threes.
    const Case cases[] = {
        {10, 12, 10, "GAME_WIN", true},    {-10, 12, 20, "GAME_LOST", true},  {0, 12, 0, "GAME_END", false},
        {-10, 11, -5, "GAME_LOST", false}, {-10, 12, -5, "GAME_LOST", false},
    };
    ASSERT_TRUE(harness.DeliverGame(SUB_S_GAME_START, Deal(LEFT, LEFT, kLowHand)));
    // The ends follow each other with no new deal between them, so each one must also clear what
    // the last one showed: the second case leaves four threes at seat 0 and the third must bring
    // that back to 0.
    for (const Case& c : cases) {
        const std::vector<BYTE> startLeft(kLeftTwelve.begin(), kLeftTwelve.begin() + c.startCards);
        ASSERT_TRUE(harness.DeliverGame(SUB_S_GAME_END,
                                        End({Cards("5s"), {}, startLeft}, {c.ownScore, 0, c.startScore})));
        EXPECT_EQ(WaveSounds().back(), c.sound) << c.ownScore;
        EXPECT_EQ(View().m_playedCardControl[0].GetCardCount(), c.fourThrees ? 4 : 0)
            << c.startCards << " cards, score " << c.startScore;
    }
}

TEST_F(GameScript, BeforeAnyDealTheGameEndShowsNoFourThrees) {
    // The own chair meets both conditions, twelve cards and a score of 40, but without a deal no
    // chair is the start chair. The sound needs only the own score and is played all the same.
    ASSERT_EQ(Engine().StartChair(), INVALID_CHAIR);
    ASSERT_TRUE(
        harness.DeliverGame(SUB_S_GAME_END, End({kLeftTwelve, Cards("9s"), Cards("5s")}, {40, -20, -20})));
    for (const CCardControl& played : View().m_playedCardControl) {
        EXPECT_EQ(played.GetCardCount(), 0);
    }
    EXPECT_EQ(WaveSounds().back(), "GAME_WIN");
}

TEST_F(GameScript, AStandingPlayIsSortedBeforeItIsTypedAndShownAsTheServerSentIt) {
    ASSERT_TRUE(harness.DeliverGame(SUB_S_GAME_START, Deal(LEFT, LEFT, kLowHand)));
    // The cards run from three to seven but arrive mixed. The engine keeps a sorted copy, from
    // which the straight is recognised, while the table shows the order received.
    ASSERT_TRUE(DeliverPlay(LEFT, ME, Cards("7h 3s 5c 4s 6h")));
    EXPECT_EQ(Engine().TurnType(), CT_SINGLE_LINE);
    EXPECT_EQ(std::vector<BYTE>(Engine().TurnCards(), Engine().TurnCards() + Engine().TurnCount()),
              Sorted(Cards("7h 3s 5c 4s 6h")));
    EXPECT_EQ(CardsOf(View().m_playedCardControl[0]), Cards("7h 3s 5c 4s 6h"));
    // Four to eight, one step above the standing three to seven.
    Raise(Cards("8h 4d 6d 7c 5d"));
    EXPECT_TRUE(Enabled(View().m_btOutCard)) << "a higher straight, raised out of order";
}

// --- entering a table ---

TEST_F(GameScript, AReadyPlayerEnteringAFreeTableGetsNoStartButtonAndNoClock) {
    // The ready state must be set before the status record is delivered, because the button and
    // the clock are decided when that record arrives.
    harness.SetStatus(ME, US_READY);
    ASSERT_TRUE(harness.DeliverStatus(GS_FREE, FreeStatus()));
    EXPECT_FALSE(Shown(View().m_btStart));
    EXPECT_EQ(harness.RunningClockId(), 0);
    EXPECT_TRUE(Hand().IsFaceUp());
}

TEST_F(GameScript, AHandUnderWayIsRestoredFromItsStatus) {
    ASSERT_TRUE(harness.DeliverStatus(GS_PLAYING, PlayStatus(Cards("3d 5d 9c"), ME, LEFT, Cards("Kh"))));
    EXPECT_EQ(EngineHand(), Cards("3d 5d 9c"));
    EXPECT_EQ(CardsOf(Hand()), Cards("3d 5d 9c"));
    EXPECT_TRUE(Hand().IsSelectable());
    EXPECT_TRUE(Hand().IsFaceUp());
    EXPECT_EQ(Engine().TurnType(), CT_SINGLE);
    EXPECT_EQ(CardsOf(View().m_playedCardControl[0]), Cards("Kh"));
    // PlayStatus gives LEFT 7 cards and RIGHT 9 cards and two bombs, so by view seat that is 7 at
    // seat 0, and 9 and 2 at seat 2. The own 3 is the size of the hand passed in.
    EXPECT_EQ(View().CardCount(0), 7);
    EXPECT_EQ(View().CardCount(OWN_SEAT), 3);
    EXPECT_EQ(View().CardCount(2), 9);
    EXPECT_EQ(View().BombCount(2), 2);
    EXPECT_EQ(Engine().BombCount(RIGHT), 2);
    EXPECT_EQ(View().CellScore(), CELL_SCORE);
    EXPECT_TRUE(Shown(View().m_btOutCard));
    EXPECT_FALSE(Enabled(View().m_btOutCard));
    EXPECT_TRUE(Enabled(View().m_btPassCard)) << "nothing beats the king";
    EXPECT_TRUE(Shown(View().m_btHint));
    EXPECT_TRUE(ClockRuns(IDI_OUT_CARD, ME, PASS_SECONDS));
}

TEST_F(GameScript, ARestoredTurnThatCanBeBeatenHasNoPassAndThirtySeconds) {
    ASSERT_TRUE(harness.DeliverStatus(GS_PLAYING, PlayStatus(Cards("3d 5d 9c"), ME, LEFT, Cards("4h"))));
    EXPECT_FALSE(Enabled(View().m_btPassCard));
    EXPECT_TRUE(ClockRuns(IDI_OUT_CARD, ME, PLAY_SECONDS));
    Raise(Cards("9c"));
    EXPECT_TRUE(Enabled(View().m_btOutCard));
    // The three takes the place of the raised nine, so the button must also go off again, not just
    // on.
    Raise(Cards("3d"));
    EXPECT_FALSE(Enabled(View().m_btOutCard)) << "a three does not beat a four";
}

// --- looking on ---

class LookOn : public SavernTable {
protected:
    // Takes the place of the base class's SetUp, which would seat a player; the flag marks the own
    // chair as looked on.
    void SetUp() override { StartTable(true); }
};

TEST_F(LookOn, ALookerSendsNothingSeesTheHandFaceDownAndAlwaysThirtySeconds) {
    ASSERT_TRUE(harness.DeliverStatus(GS_FREE, FreeStatus()));
    EXPECT_FALSE(Shown(View().m_btStart));
    EXPECT_EQ(harness.RunningClockId(), 0);

    ASSERT_TRUE(harness.DeliverGame(SUB_S_GAME_START, Deal(ME, ME, kStartHand)));
    EXPECT_FALSE(Hand().IsFaceUp());
    EXPECT_FALSE(Hand().IsSelectable());
    EXPECT_FALSE(Shown(View().m_btOutCard));
    EXPECT_TRUE(ClockRuns(IDI_OUT_CARD, ME, PLAY_SECONDS));

    // The watched chair's plays leave its hand, in order.
    ASSERT_TRUE(DeliverPlay(ME, RIGHT, Cards("3h 3s")));
    // No click has taken the cards out beforehand, so here the record does it. For the same reason
    // the play is shown in the record's order and the sound comes with the record.
    EXPECT_EQ(EngineHand(), Without(kStartHand, Cards("3s 3h")));
    EXPECT_EQ(Hand().GetCardCount(), 14);
    EXPECT_EQ(CardsOf(View().m_playedCardControl[OWN_SEAT]), Cards("3h 3s"));
    EXPECT_EQ(SoundCount("OUT_CARD"), 1);

    // An ace nothing beats: a player would get ten seconds, the looker thirty, and no automatic play.
    ASSERT_TRUE(DeliverPlay(RIGHT, LEFT, Cards("As")));
    ASSERT_TRUE(harness.DeliverGame(SUB_S_PASS_CARD, Pass(LEFT, ME)));
    EXPECT_TRUE(ClockRuns(IDI_OUT_CARD, ME, PLAY_SECONDS));
    harness.Advance(PLAY_SECONDS * 1000);
    EXPECT_EQ(SoundCount("GAME_WARN"), 0);

    // A watched play of cards the hand does not hold leaves the hand as it is.
    ASSERT_TRUE(DeliverPlay(ME, RIGHT, Cards("2s")));
    // The two numbers part here: no card matched, so the hand stays at 14, while the chair's count
    // follows the record from 14 to 13.
    EXPECT_EQ(Engine().HandCount(), 14);
    EXPECT_EQ(Engine().CardsLeft(ME), 13);

    // The end turns the watched hand face up, which the deal had left face down.
    ASSERT_TRUE(harness.DeliverGame(SUB_S_GAME_END, End({EngineHand(), {}, Cards("4c")}, {-10, 20, -10})));
    EXPECT_TRUE(Hand().IsFaceUp());
    EXPECT_FALSE(Shown(View().m_btStart));
    Send(IDM_START);
    harness.Advance(START_SECONDS * 1000);
    // Covers the whole script at once: neither the start command nor any expired clock has sent a
    // record of any kind.
    EXPECT_TRUE(harness.Sent().empty());
}

} // namespace
} // namespace Savern::testing
