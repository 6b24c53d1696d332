// The clocks, timers and the player's actions of a game in progress.
#include "FenrowTable.h"

namespace Fenrow::testing {
namespace {

const std::vector<BYTE> kBottom = Bytes({0x09, 0x19, 0x29, 0x39, 0x0A, 0x1A, 0x2A, 0x42});

// Gives the tests a table on which the own chair has buried and the play has begun, so each can
// start at the action it checks.
class PlayAction : public FenrowTable {
protected:
    // The leader is the chair whose turn comes first. With ME the own selection can go out at
    // once; with another chair the test first delivers that chair's play or checks something that
    // needs no turn.
    void PlayTable(WORD leader) {
        Deal(DealtHand());
        BuryAndPlay(kBottom, leader);
    }
    size_t IndexOf(BYTE card) {
        const std::vector<BYTE> shown = ShownHand();
        // Returns the place in the shown hand that the click messages expect, and the first one if
        // the card is there twice. A missing card gives the number of shown cards, which is no
        // valid index.
        return static_cast<size_t>(std::find(shown.begin(), shown.end(), card) - shown.begin());
    }
    // The own score is fixed at -10, so these ends count as lost. Passing 2 for both levels means
    // no level change, and the result comes without the climbing digits.
    GameEndRecord EndRecord(BYTE level0, BYTE level1, BYTE matchOver = 0, BYTE readyMode = 0) {
        auto end = ZeroedRecord<GameEndRecord>();
        end.wDecidingChair = 1;
        end.sScore[ME] = -10;
        end.cbLevel[0] = level0;
        end.cbLevel[1] = level1;
        end.cbMatchOver = matchOver;
        end.cbReadyMode = readyMode;
        return end;
    }
};

TEST_F(PlayAction, StatusTenDealsEveryCardAgainFromTheStart) {
    auto deal = ZeroedRecord<StatusDealRecord>();
    deal.wBankerChair = INVALID_CHAIR;
    deal.wCallerChair = INVALID_CHAIR;
    deal.cbTrumpColor = COLOR_NONE;
    deal.cbLevel[0] = deal.cbLevel[1] = 2;
    const std::vector<BYTE> cards = DealtHand();
    deal.cbDealtCount = static_cast<BYTE>(cards.size());
    std::copy(cards.begin(), cards.end(), deal.cbDealtCards);
    deal.dwAllowLookon = 1;
    ASSERT_TRUE(harness.DeliverStatus(GS_DEAL, deal));
    // Each interval deals one card: 1 after the first and 1 + 24 = 25 after the rest. The status
    // stays GS_DEAL until the last card, and the single done message follows it.
    harness.Advance(DEAL_INTERVAL);
    EXPECT_EQ(Engine().HandCount(), 1);
    EXPECT_EQ(Engine().GetGameStatus(), GS_DEAL);
    harness.Advance(DEAL_INTERVAL * 24);
    EXPECT_EQ(Engine().HandCount(), 25);
    EXPECT_EQ(Engine().GetGameStatus(), GS_CALLED);
    ASSERT_EQ(GameSends().size(), 1u);
    EXPECT_EQ(GameSends().back().sub, SUB_C_DEAL_DONE);
}

TEST_F(PlayAction, AFailedThrowReturnsTheRestToTheOwnHandAfterASecond) {
    PlayTable(ME);
    RaiseOnly(Bytes({0x08, 0x07, 0x05}));
    Send(IDM_OUT_CARD);
    ASSERT_EQ(GameSends().back().sub, SUB_C_OUT_CARD);
    EXPECT_EQ(Engine().HandCount(), 22);
    ASSERT_TRUE(harness.DeliverGame(SUB_S_THROW_FAIL,
                                    std::span<const BYTE>(Bytes({1, 0, 3, ME, 1, 0x08, 0x07, 0x05, 0x05}))));
    EXPECT_EQ(Engine().ThrowChair(), ME);
    EXPECT_EQ(Engine().LeadCount(), 1);
    // Until the delay is over, the hand stays at 22. Then the three thrown cards come back less
    // the one that stays played: 22 + 3 - 1 = 24. The clock passes to chair 1 after that.
    EXPECT_EQ(Engine().HandCount(), 22);
    harness.Advance(THROW_FAIL_DELAY);
    EXPECT_EQ(Engine().HandCount(), 24);
    EXPECT_EQ(Engine().TrickCount(ME), 1);
    EXPECT_EQ(Engine().TrickCards(ME)[0], 0x05);
    EXPECT_EQ(View().m_tableCount[OWN_SEAT], 1u);
    EXPECT_TRUE(ClockRuns(IDI_PLAY, 1));
}

TEST_F(PlayAction, TheLastTrickKeepsPlaysOffTheTableForFourSeconds) {
    PlayTable(1);
    ASSERT_TRUE(harness.DeliverGame(SUB_S_OUT_CARD, Play(1, 2, Bytes({0x36}))));
    ASSERT_TRUE(harness.DeliverGame(SUB_S_OUT_CARD, Play(2, 3, Bytes({0x37}))));
    ASSERT_TRUE(harness.DeliverGame(SUB_S_OUT_CARD, Play(3, ME, Bytes({0x38}))));
    RaiseOnly(Bytes({0x33}));
    Send(IDM_OUT_CARD);
    ASSERT_TRUE(harness.DeliverGame(SUB_S_OUT_CARD, Play(ME, 3, Bytes({0x33}), true)));
    // A new trick has to be under way, so that the table has current cards to set aside while the
    // last trick is shown.
    ASSERT_TRUE(harness.DeliverGame(SUB_S_OUT_CARD, Play(3, ME, Bytes({0x2D}))));
    EXPECT_TRUE(Enabled(View().m_btLastTrick));
    Send(IDM_LAST_ROUND, 1, 1);
    EXPECT_EQ(Engine().ShowingLastTrick(), 1u);
    EXPECT_EQ(View().m_tableCards[0][0], 0x37) << "chair 2 at the top shows its card of the last trick";
    // The play arrives during the display. It is entered into the engine's trick at once, but the
    // table goes on showing the own 0x33 of the last trick until the delay ends.
    ASSERT_TRUE(harness.DeliverGame(SUB_S_OUT_CARD, Play(ME, 1, Bytes({0x23}))));
    EXPECT_EQ(View().m_tableCards[OWN_SEAT][0], 0x33) << "the play waits off the table";
    EXPECT_EQ(Engine().TrickCards(ME)[0], 0x23);
    harness.Advance(DISPLAY_DELAY);
    EXPECT_EQ(Engine().ShowingLastTrick(), 0u);
    EXPECT_EQ(View().m_tableCards[OWN_SEAT][0], 0x23);
    // Chair 2 has not played in the new trick, so its place has to be empty again and must not
    // keep the 0x37.
    EXPECT_EQ(View().m_tableCards[0][0], 0);
}

TEST_F(PlayAction, TheBankerShowsTheBottomForFourSeconds) {
    PlayTable(1);
    Send(IDM_SHOW_BOTTOM);
    EXPECT_EQ(View().m_showBottom, 1);
    EXPECT_TRUE(Played("Fenrow\\sound\\btn.ogg"));
    harness.Advance(DISPLAY_DELAY);
    EXPECT_EQ(View().m_showBottom, 0);
}

TEST_F(PlayAction, AllCardsAndPointCardsFillTheTable) {
    PlayTable(1);
    auto all = ZeroedRecord<ShowAllRecord>();
    all.cbCount[1] = 2;
    all.cbCards[1][0] = 0x3D;
    all.cbCards[1][1] = 0x3D;
    ASSERT_TRUE(harness.DeliverGame(SUB_S_SHOW_ALL, all));
    // Chair 1 sits at seat 3 of the view. Showing all cards empties the own hand control, but the
    // engine's hand keeps its 25 cards.
    EXPECT_EQ(View().m_tableCount[3], 2u);
    EXPECT_EQ(View().m_handCardControl.CardCount(), 0);
    EXPECT_EQ(Engine().HandCount(), 25);
    auto score = ZeroedRecord<ScoreCardsRecord>();
    score.cbPoints = 10;
    score.cbCount = 1;
    score.cbCards[0] = 0x0A;
    ASSERT_TRUE(harness.DeliverGame(SUB_S_SCORE_CARDS, score));
    score.cbCards[0] = 0x1D;
    ASSERT_TRUE(harness.DeliverGame(SUB_S_SCORE_CARDS, score));
    // Each record adds to what is there: 10 + 10 points, with the second card stored behind the
    // first.
    EXPECT_EQ(View().m_points, 20u);
    EXPECT_EQ(View().m_pointCardCount, 2u);
    EXPECT_EQ(View().m_pointCards[1], 0x1D);
}

TEST_F(PlayAction, AGameEndWithoutALevelChangeShowsTheResultAfterTwoSeconds) {
    PlayTable(1);
    ASSERT_TRUE(harness.DeliverGame(SUB_S_GAME_END, EndRecord(2, 2)));
    EXPECT_EQ(View().m_resultKind, 4u);
    // The continue clock starts with the end record and does not wait for the result, which
    // appears after the delay.
    EXPECT_TRUE(ClockRuns(IDI_CONTINUE, ME));
    EXPECT_TRUE(Played("Fenrow\\sound\\lose.ogg"));
    harness.Advance(RESULT_DELAY);
    EXPECT_EQ(View().m_resultShown, 1);
    EXPECT_TRUE(Enabled(View().m_btContinue));
    EXPECT_TRUE(Enabled(View().m_btQuit));
}

TEST_F(PlayAction, AMatchOverEndsInTheFinalAnimation) {
    PlayTable(1);
    ASSERT_TRUE(harness.DeliverGame(SUB_S_GAME_END, EndRecord(2, 2, 1)));
    EXPECT_EQ(View().m_aniKind, ANI_FINAL);
    // The final picture is up after 5 intervals and gone after 20 more; the result takes its place
    // only then.
    harness.Advance(ANIMATION_INTERVAL * 5);
    EXPECT_EQ(View().m_finalShown, 1);
    harness.Advance(ANIMATION_INTERVAL * 20);
    EXPECT_EQ(View().m_finalShown, 0);
    EXPECT_EQ(View().m_resultShown, 1);
    EXPECT_TRUE(ClockRuns(IDI_CONTINUE, ME));
}

TEST_F(PlayAction, TheContinueClockQuitsInReadyMode) {
    PlayTable(1);
    ASSERT_TRUE(harness.DeliverGame(SUB_S_GAME_END, EndRecord(2, 2, 0, 1)));
    // With the ready mode set to 1, a continue clock that runs out closes the table. The duration
    // is asked from the engine, so the test holds for whatever length it has chosen.
    harness.Advance(Engine().ContinueSeconds() * 1000);
    EXPECT_TRUE(harness.Closed());
}

TEST_F(PlayAction, TheKickClockClosesTheWaitingPlayersTable) {
    auto free = ZeroedRecord<StatusFreeRecord>();
    free.cbLevel[0] = free.cbLevel[1] = 2;
    ASSERT_TRUE(harness.DeliverStatus(GS_FREE, free));
    // With the three other chairs ready, the own chair is the one the table waits for. The next
    // check, one READY_INTERVAL later, starts the kick clock for it.
    for (WORD chair : {1, 2, 3}) {
        harness.SetStatus(chair, US_READY);
    }
    harness.Advance(READY_INTERVAL);
    EXPECT_TRUE(ClockRuns(IDI_KICK, ME));
    EXPECT_EQ(Engine().WaitingChair(), ME);
    harness.Advance(KICK_SECONDS * 1000);
    EXPECT_TRUE(harness.Closed());
}

TEST_F(PlayAction, RightClickPlaysALegalSelection) {
    PlayTable(ME);
    RaiseOnly(Bytes({0x36}));
    // With 0 as the last value the right click plays the raised cards, just as the out button
    // would.
    Send(IDM_RIGHT_CLICK, 0, 0);
    ASSERT_EQ(GameSends().back().sub, SUB_C_OUT_CARD);
    EXPECT_EQ(GameSends().back().data, OutCardBytes(Bytes({0x36})));
}

TEST_F(PlayAction, RightClickOnATrumpCountsTheTrumps) {
    PlayTable(1);
    // Level 2 with diamonds trump: the six diamonds, the diamond two... and the big joker.
    auto call = CallRecord(1, 0x00, Bytes({0x02}));
    harness.DeliverGame(SUB_S_CALL_TRUMP, call);
    // The index is looked up after the call, so it fits the order in which the hand is shown once
    // diamonds are trump.
    Send(IDM_RIGHT_CLICK, IndexOf(0x03), 1);
    EXPECT_EQ(View().m_handCardControl.Tip().Text(), CString(u"7张主"));
    EXPECT_EQ(View().m_handCardControl.Tip().TextColour(), RGB(246, 70, 57));
}

TEST_F(PlayAction, ASingleLeadRaisesOnlyTheClickedCard) {
    auto cards = DealtHand();
    // The hand holds the card twice, so a completed pair would show. As the lead is a single card,
    // the twin has to stay down.
    cards[1] = 0x03;
    Deal(cards);
    BuryAndPlay(kBottom, 1);
    ASSERT_TRUE(harness.DeliverGame(SUB_S_OUT_CARD, Play(1, ME, Bytes({0x0D}))));
    RaiseOnly(Bytes({0x03}));
    Send(IDM_CARD_CLICK, IndexOf(0x03), 1);
    EXPECT_EQ(Raised(), Bytes({0x03}));
}

TEST_F(PlayAction, TheBuryPhaseNeverCompletesPairs) {
    auto cards = DealtHand();
    cards[1] = 0x03;
    Deal(cards);
    ASSERT_TRUE(harness.DeliverGame(SUB_S_BANKER_INFO, BankerInfo(ME, kBottom)));
    RaiseOnly(Bytes({0x03}));
    Send(IDM_CARD_CLICK, IndexOf(0x03), 1);
    EXPECT_EQ(Raised(), Bytes({0x03}));
    // One raised card is not enough for the button; it is enabled once exactly the eight bottom
    // cards are up.
    EXPECT_FALSE(Enabled(View().m_btBury));
    RaiseOnly(kBottom);
    Send(IDM_CARD_CLICK, IndexOf(0x09), 1);
    EXPECT_TRUE(Enabled(View().m_btBury));
    // While burying, the right click that would play cards during the game lowers every card
    // instead, and the button goes off with them.
    Send(IDM_RIGHT_CLICK, 0, 0);
    EXPECT_TRUE(Raised().empty());
    EXPECT_FALSE(Enabled(View().m_btBury));
}

TEST_F(PlayAction, AnOutsideIndexDoesNothing) {
    PlayTable(ME);
    const std::vector<BYTE> before = Raised();
    // 40 lies beyond the largest hand of 33, so the engine has to reject the index before it reads
    // a card or shows a tip.
    Send(IDM_CARD_CLICK, 40, 1);
    Send(IDM_RIGHT_CLICK, 40, 1);
    EXPECT_EQ(Raised(), before);
    EXPECT_FALSE(Shown(View().m_handCardControl.Tip()));
}

} // namespace
} // namespace Fenrow::testing

namespace Fenrow::testing {
namespace {

using HandControl = FenrowTable;

TEST_F(HandControl, ColourGroupsWidenTheHandByAGroupGapEach) {
    Deal(DealtHand());
    CCardControl& hand = View().m_handCardControl;
    // Diamonds, clubs, hearts, spades and the level two in the trump class: four gaps.
    EXPECT_EQ(hand.GapCount(), 4);
    EXPECT_EQ(hand.GroupGap(), hand.HorizontalSpacing() - 1);
    CRect rect;
    hand.GetWindowRect(&rect);
    // 25 cards make 24 steps of the spacing plus one full card of 78 px, and the four gaps come on
    // top.
    EXPECT_EQ(rect.Width(), 24 * hand.HorizontalSpacing() + 78 + 4 * hand.GroupGap());
    EXPECT_EQ(rect.Height(), 105 + hand.RaiseDistance());
}

TEST_F(HandControl, AtMostFiveGapsAreKept) {
    const BYTE gaps[] = {1, 2, 3, 4, 5, 6, 7};
    EXPECT_EQ(View().m_handCardControl.SetGroupGaps(gaps, 7), MAX_GROUP_GAPS);
}

} // namespace
} // namespace Fenrow::testing
