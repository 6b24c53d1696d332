// Scripted games through the harness, asserting the exact bytes the client sends.
#include "VizuTable.h"

namespace Vizu::testing {
namespace {

using Bytes = std::vector<BYTE>;

// Adds nothing to VizuTable; it gives the scripts a name of their own.
class GameScript : public VizuTable {};

// One game from the start button to the score. The test plays the server by delivering records and
// the user by sending the window's messages. The list of sends keeps growing, so the checks on it
// use fixed positions, 0 to 5.
TEST_F(GameScript, CallRobDoubleAndPlayAsBanker) {
    auto free = ZeroedRecord<StatusFreeRecord>();
    free.baseScore = 10;
    free.clocks = {15, 15, 15, 20, 30, 20};
    ASSERT_TRUE(harness.DeliverStatus(GS_FREE, free));
    Send(IDM_START);
    auto start = ZeroedRecord<GameStartRecord>();
    start.startChair = ME;
    start.currentChair = ME;
    start.initialMultiple = 3;
    // Two jokers, four aces, pairs from 2 to 6 and a single 7: enough for a rocket, a bomb and an
    // easy lowest pair.
    const Bytes hand = {0x4F, 0x4E, 0x01, 0x11, 0x21, 0x31, 0x02, 0x12, 0x03,
                        0x13, 0x04, 0x14, 0x05, 0x15, 0x06, 0x16, 0x07};
    std::copy(hand.begin(), hand.end(), start.cards);
    ASSERT_TRUE(harness.DeliverGame(SUB_S_GAME_START, start));
    EXPECT_EQ(harness.ClockChair(), NO_CHAIR) << "no clock before the deal ends";
    // Sent by the test instead of waiting for the dealing to end. This message brings the clock
    // and the call button.
    Send(IDM_CALL_PHASE);
    EXPECT_EQ(harness.RunningClockId(), IDI_CALL_BANKER);
    EXPECT_TRUE(View().IsButtonShown(IDC_CALL_BANKER));
    EXPECT_EQ(OwnRow().size(), 17U);
    Send(IDM_CALL_BANKER, 1);

    auto call = ZeroedRecord<CallResultRecord>();
    call.answerChair = ME;
    call.nextChair = RIGHT;
    call.answer = 1;
    ASSERT_TRUE(harness.DeliverGame(SUB_S_CALL_RESULT, call));
    // The right player robs and the turn to rob comes back to the own chair, which is why its
    // button shows next.
    auto rob = ZeroedRecord<RobResultRecord>();
    rob.robMultiple = 2;
    rob.bankerChair = RIGHT;
    rob.answerChair = RIGHT;
    rob.nextChair = ME;
    rob.answer = 1;
    ASSERT_TRUE(harness.DeliverGame(SUB_S_ROB_RESULT, rob));
    EXPECT_TRUE(View().IsButtonShown(IDC_ROB_BANKER));
    Send(IDM_ROB_BANKER, 1);

    auto banker = ZeroedRecord<BankerInfoRecord>();
    banker.bankerChair = ME;
    banker.currentChair = ME;
    banker.backCardMultiple = 1;
    // With the single 7 already held, these make a pair of sevens and a pair of eights.
    banker.backCards[0] = 0x17;
    banker.backCards[1] = 0x08;
    banker.backCards[2] = 0x18;
    banker.doubleRight[0] = banker.doubleRight[1] = banker.doubleRight[2] = 1;
    ASSERT_TRUE(harness.DeliverGame(SUB_S_BANKER_INFO, banker));
    // The client adds the three cards to its 17 itself; the record carries no full hand.
    EXPECT_EQ(State().handCount[ME], 20);
    EXPECT_EQ(Raised().size(), 3U) << "the back cards come raised";
    Send(IDM_DOUBLE_PHASE);
    Send(IDM_DOUBLE, 1);
    for (WORD chair : {ME, RIGHT, LEFT}) {
        auto doubled = ZeroedRecord<DoubleResultRecord>();
        doubled.chair = chair;
        doubled.answer = chair == ME ? 1 : 2;
        ASSERT_TRUE(harness.DeliverGame(SUB_S_DOUBLE_RESULT, doubled));
    }
    EXPECT_EQ(Engine().GetGameStatus(), GS_PLAY);
    // 3 x rob 2, doubled once by the own chair.
    EXPECT_EQ(State().totalMultiplier, 12);

    auto begin = ZeroedRecord<PlayBeginRecord>();
    begin.bankerChair = ME;
    begin.currentChair = ME;
    std::copy(hand.begin(), hand.end(), begin.bankerCards);
    // The banker's 20 cards are the first 17 with the back cards behind them, from place 17.
    std::copy(banker.backCards, banker.backCards + 3, begin.bankerCards + 17);
    ASSERT_TRUE(harness.DeliverGame(SUB_S_PLAY_BEGIN, begin));
    // Raised cards are listed as the row shows them: by value from high to low, and the higher
    // suit first among equals.
    EXPECT_EQ(Raised(), (Bytes{0x18, 0x08, 0x17})) << "the back cards raised again";
    EXPECT_EQ(harness.RunningClockId(), IDI_OUT_CARD);
    EXPECT_EQ(harness.ClockSecondsLeft(), 30U) << "the first lead runs firstPlaySeconds";
    // The hint raises cards and the play sends what is raised, so the two messages belong in this
    // order.
    Send(IDM_HINT);
    Send(IDM_OUT_CARD);
    auto sends = GameSends();
    ASSERT_EQ(sends.size(), 4U);
    EXPECT_EQ(sends[0].sub, SUB_C_CALL_BANKER);
    EXPECT_EQ(sends[0].data, Bytes{1});
    EXPECT_EQ(sends[1].sub, SUB_C_ROB_BANKER);
    EXPECT_EQ(sends[1].data, Bytes{1});
    EXPECT_EQ(sends[2].sub, SUB_C_DOUBLE);
    EXPECT_EQ(sends[2].data, Bytes{1});
    EXPECT_EQ(sends[3].sub, SUB_C_OUT_CARD);
    // The client sends a count byte and then the cards. Twos rank above the ace, so the threes are
    // the lowest pair.
    EXPECT_EQ(sends[3].data, (Bytes{2, 0x13, 0x03})) << "the first hint of a lead: the lowest pair, sorted";
    // The hand shrinks from 20 to 18 as soon as the play is sent, before the server has confirmed
    // it.
    EXPECT_EQ(State().handCount[ME], 18);
    EXPECT_EQ(OwnRow().size(), 18U);
    EXPECT_TRUE(View().m_playedRow[1].IsFlying());
    EXPECT_FALSE(View().IsButtonShown(IDC_OUT_CARD));

    // The server echoes the play; the others follow, and the turn comes back once their cards land.
    ASSERT_TRUE(harness.DeliverGame(SUB_S_OUT_CARD, Bytes{2, RIGHT, 0, ME, 0, 0x13, 0x03}));
    // Two cards need (2 * 2 + 4) * 20 = 160 ms to land, so 200 ms is enough before the next play.
    harness.AdvanceWithFrames(200);
    ASSERT_TRUE(harness.DeliverGame(SUB_S_OUT_CARD, Bytes{2, LEFT, 0, RIGHT, 0, 0x1A, 0x0A}));
    harness.AdvanceWithFrames(200);
    ASSERT_TRUE(harness.DeliverGame(SUB_S_OUT_CARD, Bytes{2, ME, 0, LEFT, 0, 0x02, 0x12}));
    harness.AdvanceWithFrames(200);
    EXPECT_TRUE(View().IsButtonShown(IDC_OUT_CARD));
    EXPECT_TRUE(View().IsButtonEnabled(IDC_PASS_CARD));
    EXPECT_EQ(harness.ClockChair(), ME);
    Send(IDM_PASS_CARD);
    sends = GameSends();
    ASSERT_EQ(sends.size(), 5U);
    EXPECT_EQ(sends[4].sub, SUB_C_PASS_CARD);
    EXPECT_TRUE(sends[4].data.empty());

    // Quick select on a new lead: the rocket.
    auto pass = ZeroedRecord<PassCardRecord>();
    pass.passChair = RIGHT;
    pass.nextChair = LEFT;
    pass.newRound = 1;
    ASSERT_TRUE(harness.DeliverGame(SUB_S_PASS_CARD, pass));
    // The next chair is the playing chair itself. That is how the server says that nobody may
    // answer.
    ASSERT_TRUE(harness.DeliverGame(SUB_S_OUT_CARD, Bytes{1, LEFT, 0, LEFT, 0, 0x05}));
    EXPECT_EQ(State().pendingLeader, LEFT) << "nobody may answer";
    // The round without answers stands for three seconds before its leader gets the turn.
    harness.AdvanceWithFrames(3100);
    EXPECT_EQ(State().currentChair, LEFT);
    ASSERT_TRUE(harness.DeliverGame(SUB_S_OUT_CARD, Bytes{1, ME, 0, LEFT, 0, 0x25}));
    harness.AdvanceWithFrames(200);
    Send(IDM_QUICK_SELECT, 0);
    EXPECT_TRUE(View().IsButtonEnabled(IDC_OUT_CARD));
    Send(IDM_OUT_CARD);
    sends = GameSends();
    ASSERT_EQ(sends.size(), 6U);
    EXPECT_EQ(sends[5].sub, SUB_C_OUT_CARD);
    EXPECT_EQ(sends[5].data, (Bytes{2, 0x4F, 0x4E}));
    // The rocket counts like a bomb and doubles the multiplier, from 12 to the 24 seen in the
    // score window.
    EXPECT_EQ(State().bombMultiple, 2);

    auto end = ZeroedRecord<GameEndRecord>();
    end.baseScore = 10;
    end.gameScore[ME] = 480;
    end.gameScore[RIGHT] = -240;
    end.gameScore[LEFT] = -240;
    // One card is left with chair 1 and none with the others, so the packed list holds just that
    // card.
    end.cardCount[RIGHT] = 1;
    end.cards[0] = 0x33;
    ASSERT_TRUE(harness.DeliverGame(SUB_S_GAME_END, end));
    EXPECT_EQ(harness.Messages().back().text, u"结束信息 \nA : 480 \nB : -240 \nC : -240 \n");
    const GameScoreData& data = View().m_scoreWindow.Data();
    EXPECT_EQ(data.totalMultiplier, 24);
    EXPECT_EQ(data.totalScore[RIGHT], -240);
    EXPECT_EQ(data.bankerChair, ME);
    EXPECT_EQ(View().m_handRow[2].GetCardItem(0)->card, 0x33) << "the cards left, face up";
    EXPECT_TRUE(View().m_handRow[2].m_faceUp);
    EXPECT_NE(Voices().back().find("win_"), std::string::npos);
    EXPECT_EQ(Engine().GetGameStatus(), GS_FREE);
}

// PlayStatus takes the own hand, the chair to play, the chair of the play to beat and that play's
// cards. Here the right player leads.
TEST_F(GameScript, OthersPlaysLandIntoTheOwnTurnAndANobodyAnswersRoundPauses) {
    ASSERT_TRUE(
        harness.DeliverStatus(GS_PLAY, PlayStatus({0x09, 0x19, 0x0A, 0x1A, 0x05}, RIGHT, NO_CHAIR, {})));
    const Bytes play = {1, ME, 0, RIGHT, 0, 0x07};
    ASSERT_TRUE(harness.DeliverGame(SUB_S_OUT_CARD, play));
    EXPECT_TRUE(View().m_playedRow[2].IsFlying());
    EXPECT_FALSE(View().IsButtonShown(IDC_OUT_CARD)) << "the turn starts when the cards land";
    harness.AdvanceWithFrames(200);
    EXPECT_TRUE(View().IsButtonShown(IDC_OUT_CARD));
    EXPECT_TRUE(View().IsButtonEnabled(IDC_PASS_CARD));
    Send(IDM_PASS_CARD);
    auto sends = GameSends();
    ASSERT_EQ(sends.size(), 1U);
    EXPECT_EQ(sends[0].sub, SUB_C_PASS_CARD);
    EXPECT_TRUE(sends[0].data.empty());

    // The big joker from the left player, with the same chair as the next one: both others are
    // marked as passing at once, with no pass record.
    const Bytes lead = {1, LEFT, 0, LEFT, 0, 0x4F};
    ASSERT_TRUE(harness.DeliverGame(SUB_S_OUT_CARD, lead));
    EXPECT_EQ(State().pendingLeader, LEFT);
    EXPECT_EQ(View().Marks(1).pass, 1);
    EXPECT_EQ(View().Marks(2).pass, 1);
    // 2900 ms is still inside the three seconds, and the 200 ms after it lead past them.
    harness.AdvanceWithFrames(2900);
    EXPECT_EQ(State().currentChair, NO_CHAIR);
    harness.AdvanceWithFrames(200);
    EXPECT_EQ(State().currentChair, LEFT);
    // The play to beat is gone, so the leader may open with any type.
    EXPECT_EQ(State().turnCount, 0);
}

// The first two expiries on a turn that must answer send a pass. The third sets the count back to
// 0 and switches trustee on, which plays a card in the same call.
TEST_F(GameScript, ExpiriesPassFollowingAndTheThirdTurnsTrusteeOn) {
    ASSERT_TRUE(harness.DeliverStatus(GS_PLAY, PlayStatus({0x09, 0x19, 0x05}, ME, RIGHT, {0x03})));
    for (int expiry = 1; expiry <= 2; ++expiry) {
        // The arguments are the chair, the seconds left and the clock; 0 seconds is the expiry.
        Engine().OnEventClockTick(ME, 0, IDI_OUT_CARD);
        EXPECT_EQ(State().timeoutCount, expiry);
        EXPECT_FALSE(State().trusteeOn);
        // Gives the own chair the same turn again. The count of expiries outlives the status
        // record, as the next pass through the loop checks.
        ASSERT_TRUE(harness.DeliverStatus(GS_PLAY, PlayStatus({0x09, 0x19, 0x05}, ME, RIGHT, {0x03})));
    }
    Engine().OnEventClockTick(ME, 0, IDI_OUT_CARD);
    EXPECT_TRUE(State().trusteeOn);
    EXPECT_EQ(State().timeoutCount, 0);
    const auto sends = GameSends();
    ASSERT_EQ(sends.size(), 3U);
    EXPECT_EQ(sends[0].sub, SUB_C_PASS_CARD);
    EXPECT_EQ(sends[1].sub, SUB_C_PASS_CARD);
    EXPECT_EQ(sends[2].sub, SUB_C_OUT_CARD) << "the third expiry already plays, in trustee mode";
    EXPECT_EQ(sends[2].data, (Bytes{1, 0x05})) << "the first hint: the lowest single beating the three";
}

// The first expiry on a lead plays at once where an answer would pass: with nothing to beat, a
// card has to be laid.
TEST_F(GameScript, ALeadExpiryPlaysTheFirstHint) {
    ASSERT_TRUE(harness.DeliverStatus(GS_PLAY, PlayStatus({0x09, 0x19, 0x05}, ME, NO_CHAIR, {})));
    Engine().OnEventClockTick(ME, 0, IDI_OUT_CARD);
    const auto sends = GameSends();
    ASSERT_EQ(sends.size(), 1U);
    EXPECT_EQ(sends[0].sub, SUB_C_OUT_CARD);
    EXPECT_EQ(sends[0].data, (Bytes{1, 0x05}));
}

TEST_F(GameScript, TrusteeAnswersEarlyButALengthOfZeroDoesNot) {
    ASSERT_TRUE(harness.DeliverStatus(GS_PLAY, PlayStatus({0x09, 0x19, 0x05}, ME, RIGHT, {0x03})));
    Send(IDM_TRUSTEE);
    // In trustee mode the play comes once the seconds left fall below the clock's length less one:
    // 19 < 19 fails and 18 < 19 holds.
    Engine().OnEventClockTick(ME, 19, IDI_OUT_CARD);
    EXPECT_TRUE(GameSends().empty()) << "19 is not below 20 - 1";
    Engine().OnEventClockTick(ME, 18, IDI_OUT_CARD);
    ASSERT_EQ(GameSends().size(), 1U);
    EXPECT_EQ(GameSends()[0].data, (Bytes{1, 0x05}));
    // The same mode answers the calling clock as well, with 2, which is the no.
    Engine().OnEventClockTick(ME, 10, IDI_CALL_BANKER);
    ASSERT_EQ(GameSends().size(), 2U);
    EXPECT_EQ(GameSends()[1].sub, SUB_C_CALL_BANKER);
    EXPECT_EQ(GameSends()[1].data, Bytes{2});
}

TEST_F(GameScript, QuickSelectCyclesWrapsAndTheRocketNeedsBothJokers) {
    // The hand holds both jokers, four aces and four fives: a rocket, exactly two bombs and no
    // straight.
    ASSERT_TRUE(harness.DeliverStatus(
        GS_PLAY, PlayStatus({0x4F, 0x4E, 0x01, 0x11, 0x21, 0x31, 0x05, 0x15, 0x25, 0x35}, ME, NO_CHAIR, {})));
    EXPECT_TRUE(View().IsButtonEnabled(IDC_QUICK_SELECT + 0));
    Send(IDM_QUICK_SELECT, 1);
    const auto first = Raised();
    EXPECT_EQ(first.size(), 4U);
    // Each press of the same kind moves on to the next match. With two bombs, the third press
    // shows the first one again.
    Send(IDM_QUICK_SELECT, 1);
    EXPECT_NE(Raised(), first);
    Send(IDM_QUICK_SELECT, 1);
    EXPECT_EQ(Raised(), first) << "wraps to the first bomb";
    Send(IDM_QUICK_SELECT, 9);
    EXPECT_EQ(Raised(), first) << "a kind above 5 does nothing";
    // A kind that is not in the hand still clears the selection, which leaves nothing to play and
    // disables the button.
    Send(IDM_QUICK_SELECT, 4);
    EXPECT_TRUE(Raised().empty()) << "no straight: every card lowered";
    EXPECT_FALSE(View().IsButtonEnabled(IDC_OUT_CARD));
    // With a single joker in the hand there is no rocket to select.
    ASSERT_TRUE(harness.DeliverStatus(GS_PLAY, PlayStatus({0x4F, 0x01, 0x11}, ME, NO_CHAIR, {})));
    EXPECT_FALSE(View().IsButtonEnabled(IDC_QUICK_SELECT + 0));
}

// Neither a 3 nor a 4 beats a 2, so asking for a hint sends the pass without a further key press.
TEST_F(GameScript, AHintWithNothingBeatingPasses) {
    ASSERT_TRUE(harness.DeliverStatus(GS_PLAY, PlayStatus({0x03, 0x14}, ME, RIGHT, {0x02})));
    Send(IDM_HINT);
    ASSERT_EQ(GameSends().size(), 1U);
    EXPECT_EQ(GameSends()[0].sub, SUB_C_PASS_CARD);
}

// The turn and the cards are the watched player's, so the client has every reason to send but for
// the looker flag.
TEST_F(GameScript, LookersSendNothing) {
    harness.SetMe(ME, true);
    ASSERT_TRUE(harness.DeliverStatus(GS_PLAY, PlayStatus({0x09, 0x19, 0x05}, ME, NO_CHAIR, {})));
    Engine().OnEventClockTick(ME, 0, IDI_OUT_CARD);
    Send(IDM_OUT_CARD);
    Send(IDM_PASS_CARD);
    Send(IDM_CALL_BANKER, 1);
    EXPECT_TRUE(GameSends().empty());
}

// One play on a given turn and a part of the sound file's name that it must bring.
struct VoiceCase {
    Bytes turn; // the play to beat; empty for a lead
    Bytes play;
    // Searched for inside the last voice played. An entry ending in an underscore leaves open
    // which of several files was taken.
    std::string voice;
};

// A lead is named by its value or type, while an answer to a play says guanpai instead. The rocket
// ends with its own sound in both cases.
TEST_F(GameScript, TheVoiceOfAPlayFollowsTheTurn) {
    const VoiceCase cases[] = {
        {{}, {0x05}, "\\cardvalue\\1_5.ogg"},
        {{}, {0x16, 0x06}, "\\cardvalue\\2_6.ogg"},
        {{0x03}, {0x05}, "\\cardtype\\guanpai_"},
        {{}, {0x07, 0x17, 0x27}, "\\cardtype\\sanzhang.ogg"},
        {{}, {0x07, 0x08, 0x09, 0x0A, 0x0B}, "\\cardtype\\danshun.ogg"},
        {{0x03, 0x13, 0x23, 0x04, 0x14}, {0x07, 0x17, 0x27, 0x08, 0x18}, "\\cardtype\\guanpai_"},
        {{0x03, 0x13, 0x23, 0x04}, {0x07, 0x17, 0x27, 0x08}, "\\cardtype\\guanpai_"},
        {{0x03}, {0x4F, 0x4E}, "\\Tamberly\\Sound\\rocket.ogg"},
    };
    for (const VoiceCase& c : cases) {
        const WORD turnChair = c.turn.empty() ? NO_CHAIR : LEFT;
        // A new status record for each case replaces the turn that the case before it left behind.
        ASSERT_TRUE(harness.DeliverStatus(GS_PLAY, PlayStatus({0x09, 0x19}, RIGHT, turnChair, c.turn)));
        // The right player lays the cards and the left one is next, in the byte order of the play
        // record.
        Bytes record = {static_cast<BYTE>(c.play.size()), LEFT, 0, RIGHT, 0};
        record.insert(record.end(), c.play.begin(), c.play.end());
        ASSERT_TRUE(harness.DeliverGame(SUB_S_OUT_CARD, record));
        ASSERT_FALSE(Voices().empty());
        EXPECT_NE(Voices().back().find(c.voice), std::string::npos) << Voices().back();
    }
}

TEST_F(GameScript, VoicesOfPlays) {
    ASSERT_TRUE(harness.DeliverStatus(GS_PLAY, PlayStatus({0x09, 0x19, 0x05}, LEFT, NO_CHAIR, {})));
    // Voice sets count from 0 in the client and their folders from 1.
    const WORD set = Engine().VoiceSets()[RIGHT] + 1;
    const Bytes lead = {1, LEFT, 0, RIGHT, 0, 0x05};
    ASSERT_TRUE(harness.DeliverGame(SUB_S_OUT_CARD, lead));
    ASSERT_FALSE(Voices().empty());
    EXPECT_NE(Voices().back().find("\\Tamberly\\Sound\\" + std::to_string(set) + "\\cardvalue\\1_5.ogg"),
              std::string::npos)
        << Voices().back();
    // The left player's bomb on the single 5. It is an answer, and still gets its own voice in
    // place of guanpai.
    const Bytes bomb = {4, ME, 0, LEFT, 0, 0x07, 0x17, 0x27, 0x37};
    ASSERT_TRUE(harness.DeliverGame(SUB_S_OUT_CARD, bomb));
    ASSERT_GE(Voices().size(), 3U);
    // A bomb plays two sounds, first the spoken one and then the effect, so the spoken one is the
    // last but one.
    EXPECT_NE(Voices()[Voices().size() - 2].find("zhadan_"), std::string::npos);
    EXPECT_NE(Voices().back().find("\\Tamberly\\Sound\\bomb.ogg"), std::string::npos);
    EXPECT_EQ(State().bombMultiple, 2);
    // The own seat's character takes fright at a bomb laid by another chair.
    EXPECT_EQ(View().Action(1), ACTION_SCARED);
}

TEST_F(GameScript, GameEndWritesTheTextAndTotals) {
    ASSERT_TRUE(harness.DeliverStatus(GS_PLAY, PlayStatus({0x09}, LEFT, NO_CHAIR, {})));
    auto end = ZeroedRecord<GameEndRecord>();
    end.baseScore = 10;
    end.gameScore[0] = 120;
    end.gameScore[1] = -60;
    end.gameScore[2] = -60;
    // The spring doubles the initial multiple of 3 to the 6 checked below.
    end.springFlag = 1;
    ASSERT_TRUE(harness.DeliverGame(SUB_S_GAME_END, end));
    ASSERT_FALSE(harness.Messages().empty());
    EXPECT_EQ(harness.Messages().back().text, u"结束信息 \nA : 120 \nB : -60 \nC : -60 \n");
    const GameScoreData& data = View().m_scoreWindow.Data();
    EXPECT_EQ(data.totalScore[0], 120);
    EXPECT_EQ(data.springMultiple, 2);
    EXPECT_EQ(data.totalMultiplier, 6);
    EXPECT_EQ(std::u16string(data.nickName[1]), u"B");
    EXPECT_TRUE(View().IsButtonShown(IDC_START));
}

// One card takes 2 * 1 + 4 = 6 steps, so 120 ms. It is still flying after 100 ms and has landed
// after 160 ms, and the own clock starts with the landing.
TEST_F(GameScript, AFlyInEndsAfterTwiceTheCountPlusFourStepsOfTwentyMilliseconds) {
    ASSERT_TRUE(harness.DeliverStatus(GS_PLAY, PlayStatus({0x09, 0x19, 0x05}, RIGHT, NO_CHAIR, {})));
    ASSERT_TRUE(harness.DeliverGame(SUB_S_OUT_CARD, Bytes{1, ME, 0, RIGHT, 0, 0x07}));
    harness.AdvanceWithFrames(100);
    EXPECT_TRUE(View().m_playedRow[2].IsFlying()) << "six steps take 120 ms";
    EXPECT_NE(harness.RunningClockId(), IDI_OUT_CARD);
    harness.AdvanceWithFrames(60);
    EXPECT_FALSE(View().m_playedRow[2].IsFlying());
    EXPECT_EQ(harness.RunningClockId(), IDI_OUT_CARD);
    EXPECT_EQ(harness.ClockChair(), ME);
}

// A client that joins in the doubling phase has just this record to go by, so the marks, the
// button, the clock and the hand sizes must all come from it.
TEST_F(GameScript, StatusRecordsRestoreMarksButtonsAndClocks) {
    auto status = ZeroedRecord<StatusDoubleRecord>();
    status.clocks.doubleSeconds = 9;
    status.currentChair = ME;
    status.robResult[RIGHT] = 1;
    status.doubleState[LEFT] = 2;
    status.backCards[0] = 0x01;
    status.backCards[1] = 0x02;
    status.backCards[2] = 0x03;
    status.handCount[ME] = 17;
    status.handCount[RIGHT] = 20;
    status.handCount[LEFT] = 17;
    for (BYTE i = 0; i < 17; ++i) {
        // Thirteen cards of the first suit and then the second one: place 0 is 0x01, place 12 is
        // 0x0D and place 13 is 0x11.
        status.handCards[ME][i] = static_cast<BYTE>(0x01 + i % 13 + 0x10 * (i / 13));
    }
    ASSERT_TRUE(harness.DeliverStatus(GS_DOUBLE, status));
    // Marks are kept by seat on the screen, not by chair: chair 1 is seat 2 and chair 2 is seat 0.
    EXPECT_EQ(View().Marks(2).rob, 1) << "chair 1 robbed";
    EXPECT_EQ(View().Marks(0).doubled, 2) << "chair 2 declined to double";
    EXPECT_TRUE(View().IsButtonShown(IDC_DOUBLE));
    EXPECT_EQ(harness.RunningClockId(), IDI_DOUBLE);
    EXPECT_EQ(harness.ClockSecondsLeft(), 9U);
    EXPECT_EQ(View().m_handRow[2].GetCardCount(), 20);
    // The banker's 20 cards are known by their number, so the row shows backs.
    EXPECT_FALSE(View().m_handRow[2].m_faceUp);
    EXPECT_EQ(OwnRow().size(), 17U);
}

// Each event doubles the total once more: 3 * 4 * 2 = 24, then 48 with the bomb and 96 with the
// spring against the banker. The chair that answered 2 does not change it.
TEST_F(GameScript, TheMultiplierWorked) {
    auto status = PlayStatus({0x09}, LEFT, NO_CHAIR, {});
    status.robMultiple = 4;
    status.doubleState[RIGHT] = 1;
    status.doubleState[ME] = 2;
    ASSERT_TRUE(harness.DeliverStatus(GS_PLAY, status));
    EXPECT_EQ(State().totalMultiplier, 24) << "3 x 4, doubled once";
    const Bytes bomb = {4, ME, 0, LEFT, 0, 0x07, 0x17, 0x27, 0x37};
    ASSERT_TRUE(harness.DeliverGame(SUB_S_OUT_CARD, bomb));
    EXPECT_EQ(State().totalMultiplier, 48);
    auto end = ZeroedRecord<GameEndRecord>();
    end.againstSpringFlag = 1;
    ASSERT_TRUE(harness.DeliverGame(SUB_S_GAME_END, end));
    EXPECT_EQ(State().totalMultiplier, 96);
    EXPECT_EQ(View().TotalMultiplier(), 96);
    EXPECT_EQ(View().m_scoreWindow.Data().totalMultiplier, 96);
}

// 3 * 300 * 300 is 270000, above 65535. The total stops at the ceiling and does not wrap round to
// a small number.
TEST_F(GameScript, TheMultiplierStopsAtTheSixteenBitCeiling) {
    auto status = PlayStatus({0x09}, LEFT, NO_CHAIR, {});
    status.robMultiple = 300;
    status.extraMultiple = 300;
    ASSERT_TRUE(harness.DeliverStatus(GS_PLAY, status));
    EXPECT_EQ(State().totalMultiplier, 0xFFFF);
    EXPECT_EQ(View().m_multiplierPanel.CommonMultiple(), 0xFFFF);
}

TEST_F(GameScript, SortingTogglesTheButtonAndKeepsRaisedCards) {
    ASSERT_TRUE(harness.DeliverStatus(GS_PLAY, PlayStatus({0x09, 0x19, 0x05, 0x4F}, LEFT, NO_CHAIR, {})));
    const BYTE pick[] = {0x05};
    // Raised before sorting, to show that the selection belongs to the cards and not to their
    // places in the row.
    View().m_handRow[1].RaiseCards(pick, 1);
    Send(IDM_SORT_CARD, 0);
    // The first press leaves the order by value for the one by block size, where a pair stands
    // before the single big joker. The button then offers the other order.
    EXPECT_EQ(State().sortMode, ST_BY_BLOCK_SIZE);
    EXPECT_EQ(View().ButtonPicture(IDC_SORT_CARD), u"BT_SORT_CARD_ORDER");
    EXPECT_EQ(Raised(), Bytes{0x05});
    EXPECT_EQ(OwnRow().front(), 0x19) << "the pair of nines first";
    Send(IDM_SORT_CARD, 0);
    EXPECT_EQ(View().ButtonPicture(IDC_SORT_CARD), u"BT_SORT_CARD_COUNT");
    EXPECT_EQ(OwnRow().front(), 0x4F);
    EXPECT_EQ(Raised(), Bytes{0x05});
}

TEST_F(GameScript, TheLastRoundShowsForThreeSecondsOrUntilPressedAgain) {
    ASSERT_TRUE(harness.DeliverStatus(GS_PLAY, PlayStatus({0x09, 0x19, 0x05}, RIGHT, NO_CHAIR, {})));
    // The right player lays the 6 and the left one the 7, one card each for the round that is to
    // be shown again.
    ASSERT_TRUE(harness.DeliverGame(SUB_S_OUT_CARD, Bytes{1, LEFT, 0, RIGHT, 0, 0x06}));
    ASSERT_TRUE(harness.DeliverGame(SUB_S_OUT_CARD, Bytes{1, RIGHT, 0, LEFT, 0, 0x07}));
    harness.AdvanceWithFrames(200);
    // A new lead archives the round before.
    ASSERT_TRUE(harness.DeliverGame(SUB_S_PASS_CARD, [] {
        auto pass = ZeroedRecord<PassCardRecord>();
        pass.newRound = 1;
        pass.passChair = ME;
        pass.nextChair = RIGHT;
        return pass;
    }()));
    // The lead of the new round. It lies in the row where the archived 6 is shown for a time, and
    // must come back afterwards.
    ASSERT_TRUE(harness.DeliverGame(SUB_S_OUT_CARD, Bytes{1, LEFT, 0, RIGHT, 0, 0x08}));
    EXPECT_TRUE(View().IsButtonEnabled(IDC_LAST_TURN));
    Send(IDM_LAST_ROUND);
    EXPECT_TRUE(State().lastRoundShown);
    EXPECT_EQ(View().m_playedRow[2].GetCardItem(0)->card, 0x06) << "chair 1's play of the round before";
    ASSERT_EQ(View().m_playedRow[0].GetCardCount(), 1);
    EXPECT_EQ(View().m_playedRow[0].GetCardItem(0)->card, 0x07) << "chair 2's";
    harness.Advance(3000);
    EXPECT_FALSE(State().lastRoundShown);
    EXPECT_EQ(View().m_playedRow[2].GetCardItem(0)->card, 0x08);
    // Two presses with no time between them: the first shows the round and the second hides it
    // before its three seconds are up.
    Send(IDM_LAST_ROUND);
    Send(IDM_LAST_ROUND);
    EXPECT_FALSE(State().lastRoundShown) << "a second press hides it at once";
}

// The right player leads and is also next. 2990 ms stay just under the three seconds and 20 ms
// more pass them, when the pass marks go and the leader's clock starts.
TEST_F(GameScript, ARoundNobodyAnswersShowsPassesThenTheLeaderLeads) {
    ASSERT_TRUE(harness.DeliverStatus(GS_PLAY, PlayStatus({0x09, 0x19, 0x05}, RIGHT, NO_CHAIR, {})));
    ASSERT_TRUE(harness.DeliverGame(SUB_S_OUT_CARD, Bytes{1, RIGHT, 0, RIGHT, 0, 0x4F}));
    harness.AdvanceWithFrames(2990);
    EXPECT_EQ(State().currentChair, NO_CHAIR);
    EXPECT_EQ(View().Marks(1).pass, 1);
    harness.AdvanceWithFrames(20);
    EXPECT_EQ(State().currentChair, RIGHT);
    EXPECT_EQ(View().Marks(1).pass, 0);
    EXPECT_EQ(harness.RunningClockId(), IDI_OUT_CARD);
    EXPECT_EQ(harness.ClockChair(), RIGHT);
}

TEST_F(GameScript, TheReadyClockStartsWithTwoOthersReadyAndClosesTheClient) {
    harness.SetStatus(RIGHT, US_READY);
    harness.SetStatus(LEFT, US_READY);
    auto free = ZeroedRecord<StatusFreeRecord>();
    // Just the ready clock is set. With both others ready it runs for the own chair, and three
    // seconds without a press on start close the client.
    free.clocks.readySeconds = 3;
    ASSERT_TRUE(harness.DeliverStatus(GS_FREE, free));
    EXPECT_EQ(harness.RunningClockId(), IDI_START_GAME);
    EXPECT_TRUE(View().IsButtonShown(IDC_START));
    harness.Advance(3500);
    EXPECT_TRUE(harness.Closed());
}

// True is a switch and not a state: calling it twice brings the music back to where it was, and
// false changes nothing.
TEST_F(GameScript, BackgroundMusicTogglesOnlyWithTrue) {
    const bool before = Engine().MusicOn();
    Engine().AllowBackGroundSound(false);
    EXPECT_EQ(Engine().MusicOn(), before);
    Engine().AllowBackGroundSound(true);
    EXPECT_EQ(Engine().MusicOn(), !before);
    Engine().AllowBackGroundSound(true);
    EXPECT_EQ(Engine().MusicOn(), before);
}

TEST_F(GameScript, ALookerWithoutPermissionSeesBacksAndNoQuickSelect) {
    // A looker, as the first flag says, who may not see the cards, as the second one says.
    harness.SetMe(ME, true, false);
    ASSERT_TRUE(harness.DeliverStatus(GS_PLAY, PlayStatus({0x4F, 0x4E, 0x05}, ME, NO_CHAIR, {})));
    EXPECT_FALSE(View().m_handRow[1].m_faceUp);
    EXPECT_FALSE(View().m_handRow[1].m_selectable);
    EXPECT_FALSE(View().IsButtonEnabled(IDC_QUICK_SELECT + 0));
    EXPECT_FALSE(View().IsButtonShown(IDC_OUT_CARD));
    // The permission turns the hand over at once, without a new status record, but the looker
    // still sends nothing when the clock runs out.
    harness.SetAllowLookon(true);
    EXPECT_TRUE(View().m_handRow[1].m_faceUp);
    Engine().OnEventClockTick(ME, 0, IDI_OUT_CARD);
    EXPECT_TRUE(GameSends().empty());
}

TEST_F(GameScript, AChairWithoutTheDoublingRightAnswersNoAtOnce) {
    auto banker = ZeroedRecord<BankerInfoRecord>();
    banker.bankerChair = RIGHT;
    banker.currentChair = RIGHT;
    banker.backCardMultiple = 1;
    banker.backCards[0] = 0x17;
    banker.backCards[1] = 0x08;
    banker.backCards[2] = 0x18;
    // The own chair is left out, so its right stays 0.
    banker.doubleRight[RIGHT] = banker.doubleRight[LEFT] = 1;
    ASSERT_TRUE(harness.DeliverGame(SUB_S_BANKER_INFO, banker));
    // The no is noted as soon as the banker is known, but is sent to the server when the doubling
    // phase begins.
    EXPECT_EQ(State().doubleState[ME], 2);
    Send(IDM_DOUBLE_PHASE);
    ASSERT_EQ(GameSends().size(), 1U);
    EXPECT_EQ(GameSends()[0].sub, SUB_C_DOUBLE);
    EXPECT_EQ(GameSends()[0].data, Bytes{2});
}

// The show request has to reach the server before the ready, so the order of the two sends is part
// of the check.
TEST_F(GameScript, StartWithTheHandShownSendsZeroThenReady) {
    Send(IDM_START_SHOW_CARD);
    ASSERT_EQ(harness.Sent().size(), 2U);
    EXPECT_EQ(harness.Sent()[0].sub, SUB_C_SHOW_CARD);
    EXPECT_EQ(harness.Sent()[0].data, Bytes{0});
    EXPECT_EQ(harness.Sent()[1].kind, SentRecord::Kind::Ready);
    EXPECT_EQ(View().Marks(1).show, 1);
}

// A hand of 20 already contains its back cards. When the banker record follows, adding them again
// would make 23.
TEST_F(GameScript, AHandOfTwentyTakesNoMoreBackCards) {
    auto status = ZeroedRecord<StatusDoubleRecord>();
    status.currentChair = NO_CHAIR;
    status.backCards[0] = 0x01;
    status.backCards[1] = 0x02;
    status.backCards[2] = 0x03;
    status.handCount[ME] = 20;
    for (BYTE i = 0; i < 20; ++i) {
        // Places 0 to 12 are 0x01 to 0x0D and places 13 to 19 are 0x11 to 0x17, so the back cards
        // 0x21 to 0x23 below are not in the hand.
        status.handCards[ME][i] = static_cast<BYTE>(0x01 + (i % 13) + 0x10 * (i / 13));
    }
    ASSERT_TRUE(harness.DeliverStatus(GS_DOUBLE, status));
    auto banker = ZeroedRecord<BankerInfoRecord>();
    banker.bankerChair = ME;
    banker.backCards[0] = 0x21;
    banker.backCards[1] = 0x22;
    banker.backCards[2] = 0x23;
    ASSERT_TRUE(harness.DeliverGame(SUB_S_BANKER_INFO, banker));
    EXPECT_EQ(State().handCount[ME], 20);
    EXPECT_EQ(OwnRow().size(), 20U);
}

} // namespace
} // namespace Vizu::testing
