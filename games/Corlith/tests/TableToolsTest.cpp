// The hint cycle, the quick-select buttons, the last round, the sort, the counter, the animations,
// the voices and the tips ticker.
#include "CorlithTable.h"

#include "classlib/PlatformClock.h"

#include <set>

namespace Corlith::testing {
namespace {

class Hints : public CorlithTable {
protected:
    // Gives the own chair a hand and a play by the left player to answer. The hint works from the
    // cards on the table, so the play has to arrive after the status.
    void Follow(const std::vector<BYTE>& hand, const std::vector<BYTE>& turn) {
        ASSERT_TRUE(harness.DeliverStatus(GS_PLAY, PlayStatus(hand, LEFT, LEFT, {})));
        ASSERT_TRUE(harness.DeliverGame(SUB_S_OUT_CARD, Play(LEFT, ME, turn)));
    }
    // Presses the hint button once and returns the cards that are up afterwards. Successive calls
    // walk through the possible answers, and each replaces the cards raised by the one before.
    std::vector<BYTE> Hint() {
        Send(IDM_HINT);
        return Raised();
    }
};

TEST_F(Hints, SinglesClimbPastPairsAndWrapAround) {
    // Of the cards above the 7, the two loose ones come first, 8d and then 9c. The kings are a
    // pair and are offered last, as a single king and only once, and after that the cycle starts
    // again at 8d.
    Follow(Cards("Ks Kh 9c 8d 5h 3s"), Cards("7h"));
    EXPECT_EQ(Hint(), Cards("8d"));
    EXPECT_TRUE(Enabled(View().m_btOutCard));
    EXPECT_EQ(Hint(), Cards("9c"));
    EXPECT_EQ(Hint(), Cards("Ks"));
    EXPECT_EQ(Hint(), Cards("8d"));
}

TEST_F(Hints, APairDoesNotBreakAThreeWhileAnotherPairBeats) {
    // The sevens would beat the fives too, but only by splitting a three. With the nines available
    // that is not offered, and a cycle of one answer returns the same pair on the second press.
    Follow(Cards("9s 9h 7s 7h 7d 3c"), Cards("5s 5h"));
    EXPECT_EQ(Hint(), Cards("9s 9h"));
    EXPECT_EQ(Hint(), Cards("9s 9h"));
}

TEST_F(Hints, ABombAnswersWhenNoPairBeats) {
    // There is no pair above the eights here, so the four sixes are raised together as a bomb,
    // which beats a pair of any rank.
    Follow(Cards("6s 6h 6c 6d 4s 3h"), Cards("8s 8h"));
    EXPECT_EQ(Hint(), Cards("6s 6h 6c 6d"));
}

TEST_F(Hints, AThreeTakesTheLowestSingleThatIsNoPair) {
    // Three nines beat three fives, and the single that goes along is 4d: it is lower than 6c, and
    // the eights stay together as a pair.
    Follow(Cards("9s 9h 9d 8s 8h 6c 4d"), Cards("5s 5h 5d 3c"));
    const auto raised = Hint();
    // Compared as sets, because only the choice of cards matters and not the order in which they
    // are raised.
    EXPECT_EQ(std::set<BYTE>(raised.begin(), raised.end()), std::set<BYTE>({0x39, 0x29, 0x09, 0x04}));
}

TEST_F(Hints, AThreeTakesALowPairThatIsNoThree) {
    // Both threes beat the fives, and the lower one, the eights, is taken. The pair comes from the
    // fours, so the jacks are not broken up for it.
    Follow(Cards("Js Jh Jd 8s 8h 8d 4d 4c"), Cards("5s 5h 5d 3c 3h"));
    const auto raised = Hint();
    EXPECT_EQ(std::set<BYTE>(raised.begin(), raised.end()), std::set<BYTE>({0x38, 0x28, 0x08, 0x04, 0x14}));
}

TEST_F(Hints, NothingThatBeatsPassesAtOnce) {
    Follow(Cards("3d 4c 6h"), Cards("2h"));
    // The automatic pass waits six seconds for such a hand. Asking for a hint when there is none
    // sends the pass immediately.
    Send(IDM_HINT);
    ASSERT_EQ(GameSends().size(), 1u);
    EXPECT_EQ(GameSends().back().sub, SUB_C_PASS_CARD);
}

TEST_F(Hints, QuickSelectWhileFollowingIsTheHint) {
    Follow(Cards("Ks Kh 9c 8d 5h 3s"), Cards("7h"));
    // The kind asked for is ignored while there is a play to answer: a pair is requested, but the
    // single 8d is raised, as the hint would do.
    Send(IDM_QUICK_SELECT, CT_PAIR);
    EXPECT_EQ(Raised(), Cards("8d"));
    EXPECT_TRUE(Enabled(View().m_btOutCard));
}

TEST_F(Hints, QuickSelectWhileLeadingPicksCardsOfTheKind) {
    ASSERT_TRUE(harness.DeliverStatus(GS_PLAY, PlayStatus(Cards("Ks Kh 9c 8d 5h 3s"), RIGHT, RIGHT, {})));
    // The pass carries the flag that ends the round, which gives the own chair a free lead.
    // Without that lead the button would act as a hint, hence the check before it is pressed.
    ASSERT_TRUE(harness.DeliverGame(SUB_S_PASS_CARD, Pass(LEFT, ME, true)));
    ASSERT_TRUE(Engine().FreeLead());
    Send(IDM_QUICK_SELECT, CT_PAIR);
    EXPECT_EQ(Raised(), Cards("Ks Kh"));
    EXPECT_TRUE(Enabled(View().m_btOutCard));
}

TEST_F(Hints, QuickSelectOutOfTurnOnlyDisablesTheOutButton) {
    ASSERT_TRUE(harness.DeliverStatus(GS_PLAY, PlayStatus(Cards("Ks Kh 9c"), RIGHT, RIGHT, {})));
    // Enabled by hand, so that the test can see the command switch it off. It is the right
    // player's turn, and no card may be raised.
    View().m_btOutCard.EnableWindow(TRUE);
    Send(IDM_QUICK_SELECT, CT_PAIR);
    EXPECT_TRUE(Raised().empty());
    EXPECT_FALSE(Enabled(View().m_btOutCard));
}

using TableTools = CorlithTable;

TEST_F(TableTools, TheLastRoundShowsForThreeSeconds) {
    ASSERT_TRUE(harness.DeliverStatus(GS_PLAY, PlayStatus(Cards("Ks Kh 9c 8d 5h 3s"), RIGHT, RIGHT, {})));
    EXPECT_FALSE(Enabled(View().m_btLastTurn));
    ASSERT_TRUE(harness.DeliverGame(SUB_S_OUT_CARD, Play(RIGHT, LEFT, Cards("4h"))));
    // The turn goes to the own chair, and that closes the entry: the 4h stays in entry 0, while
    // the 6h already belongs to entry 1. This is why the left row is empty in the display below.
    ASSERT_TRUE(harness.DeliverGame(SUB_S_OUT_CARD, Play(LEFT, ME, Cards("6h"))));
    ASSERT_EQ(Engine().RoundCount(), 1);
    ASSERT_TRUE(harness.DeliverGame(SUB_S_PASS_CARD, Pass(ME, RIGHT)));
    EXPECT_TRUE(Enabled(View().m_btLastTurn));
    ASSERT_TRUE(harness.DeliverGame(SUB_S_OUT_CARD, Play(RIGHT, LEFT, Cards("10h"))));

    Send(IDM_LAST_TURN);
    EXPECT_FALSE(Enabled(View().m_btLastTurn));
    EXPECT_EQ(View().m_playedCounts[2], 1);
    // The 10h is the current card of the right player, and while the last round is shown the older
    // 4h takes its place.
    EXPECT_EQ(View().m_playedRows[2][0], Cards("4h")[0]);
    EXPECT_EQ(View().m_playedCounts[0], 0) << "the play before the own turn opens the next entry";
    harness.Advance(LAST_TURN_DISPLAY);
    EXPECT_TRUE(Enabled(View().m_btLastTurn));
    // When the time is up the rows are rebuilt from the current round, so the 10h is back. The
    // left player is to move and has no row.
    EXPECT_EQ(View().m_playedRows[2][0], Cards("10h")[0]);
    EXPECT_EQ(View().m_playedCounts[0], 0) << "the player to move shows no row";
}

TEST_F(TableTools, ANewerPlayEndsTheLastRoundDisplay) {
    ASSERT_TRUE(harness.DeliverStatus(GS_PLAY, PlayStatus(Cards("Ks Kh 9c 8d 5h 3s"), RIGHT, RIGHT, {})));
    ASSERT_TRUE(harness.DeliverGame(SUB_S_OUT_CARD, Play(RIGHT, LEFT, Cards("4h"))));
    ASSERT_TRUE(harness.DeliverGame(SUB_S_OUT_CARD, Play(LEFT, ME, Cards("6h"))));
    Send(IDM_LAST_TURN);
    ASSERT_TRUE(PlatformClock::HasTimer(Engine().GetSafeHwnd(), IDI_LAST_TURN_END));
    // Stops well within the three seconds, so that the timer is still pending when the newer
    // record comes in.
    harness.Advance(1000);
    ASSERT_TRUE(harness.DeliverGame(SUB_S_PASS_CARD, Pass(ME, RIGHT)));
    // The timer has to go along with the display. If it fired later, it would put back rows that
    // the newer play has already replaced.
    EXPECT_FALSE(PlatformClock::HasTimer(Engine().GetSafeHwnd(), IDI_LAST_TURN_END));
}

TEST_F(TableTools, TheSortToggleOrdersByGroupSize) {
    ASSERT_TRUE(harness.DeliverStatus(GS_PLAY, PlayStatus(Cards("Ks 9c 5h 5s 5d"), RIGHT, RIGHT, {})));
    // Sorted by value from high to low, with spades before hearts within a value, so the shown
    // order differs from the order in the record.
    EXPECT_EQ(ShownHand(), Cards("Ks 9c 5s 5h 5d"));
    Send(IDM_SORT_TOGGLE);
    EXPECT_FALSE(Engine().SortByValue());
    // Now the larger group leads: the three fives stand before the single king, and singles keep
    // their order by value.
    EXPECT_EQ(ShownHand(), Cards("5s 5h 5d Ks 9c"));
    Send(IDM_SORT_TOGGLE);
    EXPECT_EQ(ShownHand(), Cards("Ks 9c 5s 5h 5d"));
}

TEST_F(TableTools, TheCounterWindowOpensAndClosesOnlyInPlay) {
    // No game is running yet, so the command must do nothing; later it opens the window and then
    // closes it.
    Send(IDM_CARD_COUNTER);
    EXPECT_FALSE(Engine().CounterShown());
    ASSERT_TRUE(harness.DeliverStatus(GS_PLAY, PlayStatus(Cards("Ks 9c"), RIGHT, RIGHT, {})));
    Send(IDM_CARD_COUNTER);
    EXPECT_TRUE(Engine().CounterShown());
    EXPECT_TRUE(Shown(View().m_cardCounter));
    Send(IDM_CARD_COUNTER);
    EXPECT_FALSE(Shown(View().m_cardCounter));
}

TEST_F(TableTools, TheCounterCountsJokersOnceAndOtherCardsByValue) {
    ASSERT_TRUE(harness.DeliverStatus(GS_PLAY, PlayStatus(Cards("Ks 9c"), RIGHT, RIGHT, {})));
    ASSERT_TRUE(harness.DeliverGame(SUB_S_OUT_CARD, Play(RIGHT, LEFT, Cards("bj sj"))));
    ASSERT_TRUE(harness.DeliverGame(SUB_S_OUT_CARD, Play(LEFT, ME, Cards("7s 7h"))));
    // There is one joker of each kind, so one play uses it up and leaves 0. Of the four sevens two
    // are played and two remain. The index is the card's logical value less 3.
    EXPECT_EQ(View().m_cardCounter.Played()[LOGIC_BIG_JOKER - 3], 1);
    EXPECT_EQ(View().m_cardCounter.Remaining()[LOGIC_SMALL_JOKER - 3], 0);
    EXPECT_EQ(View().m_cardCounter.Played()[7 - 3], 2);
    EXPECT_EQ(View().m_cardCounter.Remaining()[7 - 3], 2);
}

// --- special animations ---

class Animations : public CorlithTable {
protected:
    void SetUp() override {
        CorlithTable::SetUp();
        // The hand is small and it is the right player's turn, so special plays from the right can
        // be delivered straight away.
        ASSERT_TRUE(harness.DeliverStatus(GS_PLAY, PlayStatus(Cards("Ks 9c 8d"), RIGHT, RIGHT, {})));
    }
    // The animation kinds of the next ticks.
    std::vector<int> Kinds(int ticks) {
        // Records the kind after each tick, with -1 for a tick on which nothing runs. This keeps
        // the end visible in the list whatever value NO_ANIMATION has.
        std::vector<int> kinds;
        for (int i = 0; i < ticks; ++i) {
            harness.Advance(ANIMATION_INTERVAL);
            kinds.push_back(View().m_animationRunning ? View().m_animationKind : -1);
        }
        return kinds;
    }
};

TEST_F(Animations, ARocketRisesForSixTicksAndLeavesForFive) {
    ASSERT_TRUE(harness.DeliverGame(SUB_S_OUT_CARD, Play(RIGHT, LEFT, Cards("bj sj"))));
    EXPECT_TRUE(Played("Corlith\\sound\\rocket.ogg"));
    // The hand is moved aside and dragging is locked by the record itself, before the first tick,
    // so the player cannot grab cards that are about to disappear.
    EXPECT_TRUE(View().m_asideShown);
    EXPECT_FALSE(View().m_dragEnabled);
    // Six ticks of kind 2, five of kind 3, and the twelfth ends the animation. The hand and
    // dragging must return on that same tick.
    EXPECT_EQ(Kinds(12), std::vector<int>({2, 2, 2, 2, 2, 2, 3, 3, 3, 3, 3, -1}));
    EXPECT_FALSE(View().m_asideShown);
    EXPECT_TRUE(View().m_dragEnabled);
    EXPECT_EQ(ShownHand(), Cards("Ks 9c 8d"));
    EXPECT_EQ(View().m_animationKind, NO_ANIMATION);
}

TEST_F(Animations, TheOwnButtonsComeBackAsTheyWereAfterwards) {
    ASSERT_TRUE(harness.DeliverGame(SUB_S_OUT_CARD, Play(RIGHT, ME, Cards("4s 4h 4c 4d"))));
    // The turn is already the own one, but the buttons stay hidden until the bomb is over. Then
    // they return with the state the turn gave them, and not simply switched off.
    EXPECT_FALSE(Shown(View().m_btPassCard));
    harness.Advance(ANIMATION_INTERVAL * 18);
    EXPECT_TRUE(Shown(View().m_btPassCard));
    EXPECT_TRUE(Enabled(View().m_btPassCard));
    EXPECT_TRUE(Enabled(View().m_btHint));
}

TEST_F(Animations, ABombFallsForFiveTicksAndExplodesForEleven) {
    ASSERT_TRUE(harness.DeliverGame(SUB_S_OUT_CARD, Play(RIGHT, LEFT, Cards("4s 4h 4c 4d"))));
    // Kind 4 is seen on the first six ticks and kind 5 on the next eleven. The eighteenth ends it,
    // which is the number other tests advance to get past a bomb.
    EXPECT_EQ(Kinds(18), std::vector<int>({4, 4, 4, 4, 4, 4, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, -1}));
}

TEST_F(Animations, APlaneWithWingsFliesForTenTicks) {
    // Two neighbouring threes, sevens and eights, with two single cards as the wings.
    ASSERT_TRUE(harness.DeliverGame(SUB_S_OUT_CARD, Play(RIGHT, LEFT, Cards("7s 7h 7c 8s 8h 8c 3d 4d"))));
    EXPECT_TRUE(Played("Corlith\\sound\\airplane.ogg"));
    const auto kinds = Kinds(11);
    EXPECT_EQ(std::count(kinds.begin(), kinds.end(), ANI_PLANE), 10);
    EXPECT_EQ(kinds.back(), -1);
}

TEST_F(Animations, AStraightOfEightFlashesAcrossForSixteenTicks) {
    ASSERT_TRUE(harness.DeliverGame(SUB_S_OUT_CARD, Play(RIGHT, LEFT, Cards("3s 4h 5c 6s 7h 8c 9d 10d"))));
    harness.Advance(ANIMATION_INTERVAL * 3);
    EXPECT_EQ(View().m_animationKind, ANI_LONG_STRAIGHT);
    // The picture moves 90 further on each tick after the first, so after three ticks it has moved
    // twice.
    EXPECT_EQ(View().m_flashOffset, 2 * 90);
    const auto kinds = Kinds(14);
    // Three ticks have already passed, so index 12 is tick sixteen, the last one running, and
    // index 13 is tick seventeen.
    EXPECT_EQ(kinds[12], ANI_LONG_STRAIGHT);
    EXPECT_EQ(kinds[13], -1);
}

TEST_F(Animations, AShortStraightRunsNoAnimation) {
    // Seven cards, one fewer than the shortest straight that flashes.
    ASSERT_TRUE(harness.DeliverGame(SUB_S_OUT_CARD, Play(RIGHT, LEFT, Cards("3s 4h 5c 6s 7h 8c 9d"))));
    EXPECT_FALSE(View().m_animationRunning);
    EXPECT_FALSE(Played("Corlith\\sound\\flash.ogg"));
}

TEST_F(Animations, BombsAndRocketsDoubleTheMultipleUpToSixteen) {
    // Four bombs and a rocket, five doublings in all. The multiple goes 2, 4, 8, 16 and then
    // stays, where a fifth doubling would give 32. No time passes between the plays, so the
    // multiple does not wait for an animation.
    const std::vector<std::vector<BYTE>> plays = {Cards("4s 4h 4c 4d"), Cards("5s 5h 5c 5d"), Cards("bj sj"),
                                                  Cards("6s 6h 6c 6d"), Cards("7s 7h 7c 7d")};
    std::vector<int> multiples;
    for (const auto& play : plays) {
        ASSERT_TRUE(harness.DeliverGame(SUB_S_OUT_CARD, Play(RIGHT, LEFT, play)));
        multiples.push_back(View().m_multiple);
    }
    EXPECT_EQ(multiples, std::vector<int>({2, 4, 8, 16, 16}));
    EXPECT_EQ(Engine().BombMultiple(), 16);
}

// --- voices ---

using Voices = CorlithTable;

TEST_F(Voices, AFemaleLongStraightSpeaksWithTheMaleVoice) {
    ASSERT_TRUE(harness.DeliverGame(
        SUB_S_GAME_START, StartRecord(Cards("3d 4d 5d 6d 7d 8d 9d 10d Jd Qd Kd Ad 2d 3c 4c 5c 6c"))));
    // Makes sure that the right player has the female voice; otherwise the male file below would
    // prove nothing.
    ASSERT_EQ(Engine().MaleVoice()[RIGHT], 0);
    ASSERT_TRUE(harness.DeliverGame(SUB_S_OUT_CARD, Play(RIGHT, LEFT, Cards("3s 4h 5c 6s 7h 8c 9d 10d Js"))));
    EXPECT_TRUE(Played("Corlith\\sound\\boy\\blongshun.ogg"));
}

TEST_F(Voices, NoCallLeavesTheStakeAndSpeaksZero) {
    ASSERT_TRUE(harness.DeliverGame(
        SUB_S_GAME_START, StartRecord(Cards("3d 4d 5d 6d 7d 8d 9d 10d Jd Qd Kd Ad 2d 3c 4c 5c 6c"))));
    // The stake is read after the start, since the two calls that follow must leave that value
    // alone.
    const LONG stake = View().m_stakeScore;
    ASSERT_TRUE(harness.DeliverGame(SUB_S_CALL_SCORE, CallRecord(RIGHT, LEFT, NO_CALL, 0)));
    ASSERT_TRUE(harness.DeliverGame(SUB_S_CALL_SCORE, CallRecord(LEFT, ME, NO_CALL, 0)));
    EXPECT_EQ(View().m_stakeScore, stake);
    // The right player speaks with the female voice and the left with the male one. The female
    // file names carry a leading g that the male ones lack here.
    EXPECT_TRUE(Played("Corlith\\sound\\girl\\g0fen.ogg"));
    EXPECT_TRUE(Played("Corlith\\sound\\boy\\0fen.ogg"));
}

TEST_F(Voices, APassSpeaksOneOfThePassVoices) {
    ASSERT_TRUE(harness.DeliverStatus(GS_PLAY, PlayStatus(Cards("Ks 9c"), RIGHT, RIGHT, {})));
    ASSERT_TRUE(harness.DeliverGame(SUB_S_PASS_CARD, Pass(RIGHT, LEFT)));
    // One of two recordings is picked for a pass, so either counts.
    EXPECT_TRUE(Played("Corlith\\sound\\girl\\gpass.ogg") || Played("Corlith\\sound\\girl\\gpass1.ogg"));
}

// --- calling ---

TEST_F(TableTools, ACallerFacingAHighestCallOfTwoMayOnlyCallThreeOrPass) {
    // A player who comes back during the calling gets the table from this record alone, with no
    // earlier call records to build on.
    auto status = ZeroedRecord<StatusCallRecord>();
    status.cbHighestCall = 2;
    status.lBaseScore = BASE_SCORE;
    status.wCurrentCaller = ME;
    const auto hand = Cards("3d 4d 5d 6d 7d 8d 9d 10d Jd Qd Kd Ad 2d 3c 4c 5c 6c");
    std::copy(hand.begin(), hand.end(), status.cbHandCards);
    ASSERT_TRUE(harness.DeliverStatus(GS_CALL, status));
    EXPECT_TRUE(Shown(View().m_btNoCall));
    // The buttons are indexed by score less one, so entry 2 calls three. Calls of one and two do
    // not exceed the highest call of 2 and are hidden. The stake already reflects that call.
    EXPECT_TRUE(Shown(View().m_btCallScore[2]));
    EXPECT_FALSE(Shown(View().m_btCallScore[1]));
    EXPECT_FALSE(Shown(View().m_btCallScore[0]));
    EXPECT_EQ(View().m_stakeScore, BASE_SCORE * 2);
    EXPECT_TRUE(ClockRuns(IDI_CALL_SCORE, ME));
}

// --- the game end ---

TEST_F(TableTools, AnEndOfAnUnknownKindStillShowsTheResultAndCountsDown) {
    auto end = ZeroedRecord<GameEndRecord>();
    end.lGameScore[ME] = -20;
    end.cbEndAnimation = 9;
    // Zero would name a real chair, so an end without last cards has to say so explicitly. It is
    // accepted because the last count is 0 as well.
    end.wLastChair = INVALID_CHAIR;
    ASSERT_TRUE(harness.DeliverGame(SUB_S_GAME_END, end));
    EXPECT_TRUE(Played("Corlith\\sound\\gameover_lose.ogg"));
    // With no animation for this kind the result comes on the first tick. The end-animation timer
    // must not be left running, and the leave clock still has to start, or the table would stay
    // open for good.
    harness.Advance(ANIMATION_INTERVAL);
    EXPECT_TRUE(View().m_resultShown);
    EXPECT_TRUE(ClockRuns(IDI_LEAVE, ME));
    EXPECT_FALSE(PlatformClock::HasTimer(Engine().GetSafeHwnd(), IDI_END_ANIMATION));
}

TEST_F(TableTools, ABombAsTheLastPlayDoublesOnlyTheShownMultiple) {
    auto end = ZeroedRecord<GameEndRecord>();
    end.lGameScore[ME] = 40;
    end.cbEndAnimation = END_BANKER_WINS;
    const auto bomb = Cards("9s 9h 9c 9d");
    std::copy(bomb.begin(), bomb.end(), end.cbLastCards);
    end.cbLastCount = 4;
    end.wLastChair = RIGHT;
    end.wFinalMultiple = 4;
    ASSERT_TRUE(harness.DeliverGame(SUB_S_GAME_END, end));
    // The record's 4 is doubled to 8 for display because the last play is a bomb. The engine's own
    // bomb count stays at 1, so the doubling is not carried into it.
    EXPECT_EQ(View().m_multiple, 8);
    EXPECT_EQ(Engine().BombMultiple(), 1);
    // Eighteen ticks for the bomb, then fifteen for the banker's win. The two run one after the
    // other, so the result is due after thirty-three ticks.
    harness.Advance(ANIMATION_INTERVAL * 18);
    EXPECT_FALSE(View().m_resultShown) << "the end animation follows the bomb";
    harness.Advance(ANIMATION_INTERVAL * 15);
    EXPECT_TRUE(View().m_resultShown);
}

TEST_F(TableTools, ACompletedTaskShowsItsPictureForTwentyTicksBeforeTheResult) {
    auto end = ZeroedRecord<GameEndRecord>();
    end.lGameScore[ME] = 40;
    end.cbEndAnimation = END_BANKER_WINS;
    end.wLastChair = INVALID_CHAIR;
    end.cbTaskDone[ME] = 1;
    ASSERT_TRUE(harness.DeliverGame(SUB_S_GAME_END, end));
    // The end animation alone would have brought the result after fifteen ticks. The task picture
    // holds it back to tick twenty-one, and the two times are not added together.
    harness.Advance(ANIMATION_INTERVAL * 20);
    EXPECT_TRUE(View().m_taskPictureShown);
    EXPECT_EQ(View().m_taskPictureFrame, 20);
    EXPECT_FALSE(View().m_resultShown);
    harness.Advance(ANIMATION_INTERVAL);
    EXPECT_FALSE(View().m_taskPictureShown);
    EXPECT_TRUE(View().m_resultShown);
    EXPECT_TRUE(ClockRuns(IDI_LEAVE, ME));
}

// --- the tips ticker ---

TEST_F(TableTools, TheTickerMovesOneCharacterATime) {
    ASSERT_TRUE(harness.DeliverStatus(GS_FREE, FreeStatus()));
    // The text and the moving line are separate: the line is used up from the front, and the text
    // is kept to fill it again. Both are set so that the test does not depend on the tip chosen at
    // the start.
    View().m_tipsText = u"出牌";
    View().m_tickerLine = u"出牌";
    harness.Advance(ANIMATION_INTERVAL);
    EXPECT_EQ(View().m_tickerLine, u"牌");
    harness.Advance(ANIMATION_INTERVAL);
    // Removing the last character empties the line, and the same tick refills it with sixty spaces
    // and the full text, so the tip enters again after a gap.
    EXPECT_EQ(View().m_tickerLine, CString(u' ', 60) + u"出牌");
}

} // namespace
} // namespace Corlith::testing
