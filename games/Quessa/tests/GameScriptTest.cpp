// Scripted games through the table harness: the server's records in, the exact bytes sent out.
#include "QuessaTable.h"

namespace Quessa::testing {
namespace {

using GameScript = QuessaTable;

// Hands by chair: the own chair 1 holds the pair of eights, the banker (3) shows an ace.
const std::array<std::array<BYTE, 2>, GAME_PLAYER> kPairHands = {
    {{Heart(5), Club(9)}, {Diamond(8), Club(8)}, {Spade(K), Heart(Q)}, {Club(2), Spade(A)}}};

// Works on a copy, so kPairHands stays as it is for the other tests. The banker keeps its ace, and
// a two-card own hand is therefore offered insurance unless the caller also replaces the banker's
// cards.
std::array<std::array<BYTE, 2>, GAME_PLAYER> WithOwnHand(BYTE first, BYTE second) {
    auto hands = kPairHands;
    hands[ME] = {first, second};
    return hands;
}

TEST(ClientApp, AcceptsThePlainFrameFromVersionSixSixThree) {
    CClientApp app;
    // The first two bytes must be 6 and 6, the third at least 3 and the last 0. So 0x06060800
    // passes, while 0x06060200 is too low, 0x06070300 differs in the second byte and 0x06060301
    // has a last byte that is not 0.
    const std::pair<DWORD, bool> versions[] = {{0x06060300, true},  {0x06060400, true},  {0x06060800, true},
                                               {0x06060200, false}, {0x06070300, false}, {0x05060300, false},
                                               {0x06060301, false}};
    for (const auto& [version, accepted] : versions) {
        CTovrelEngine* engine = app.CreateClientEngine(version);
        EXPECT_EQ(engine != nullptr, accepted) << std::hex << version;
        // A refused version gives null; an accepted one gives an engine that the caller has to
        // release.
        if (engine != nullptr) {
            engine->Release();
        }
    }
}

TEST_F(GameScript, TheFreeTableOffersStartWarnsAndClosesWhenTheClockRunsOut) {
    ASSERT_TRUE(harness.DeliverStatus(GS_FREE, std::span<const BYTE>()));
    EXPECT_TRUE(Shown(View().m_btStart));
    EXPECT_TRUE(ClockRuns(IDI_START_GAME, ME));
    EXPECT_TRUE(View().Hand(OWN_SEAT, 0).AllowsPeek());
    // The start clock runs 30 seconds: silence for the first 24, a warning in each of the next
    // five, and the table closes on the thirtieth. The advances are split at these borders to pin
    // both the first warning and the close.
    harness.Advance(24000);
    EXPECT_EQ(SoundCount("START_WARN"), 0);
    harness.Advance(5000);
    EXPECT_EQ(SoundCount("START_WARN"), 5);
    EXPECT_FALSE(harness.Closed());
    harness.Advance(1000);
    EXPECT_TRUE(harness.Closed());
    EXPECT_TRUE(GameSends().empty());
}

TEST_F(GameScript, AReadyPlayerGetsNoStartButton) {
    // The status has to be set before the free table arrives, because the arrival of that record
    // is what decides whether the start button and its clock appear.
    harness.SetStatus(ME, US_READY);
    ASSERT_TRUE(harness.DeliverStatus(GS_FREE, std::span<const BYTE>()));
    EXPECT_FALSE(Shown(View().m_btStart));
    EXPECT_NE(harness.RunningClockId(), IDI_START_GAME);
}

TEST_F(GameScript, StartSendsReadyAndClearsTheTable) {
    ASSERT_TRUE(harness.DeliverStatus(GS_FREE, std::span<const BYTE>()));
    // Leftovers of an earlier game are planted by hand: a stop flag, a banker and two cards at
    // another seat. Without them the checks after the click would pass on a table that was never
    // cleared.
    View().SetStopFlag(OWN_SEAT);
    View().SetBankerUser(0);
    const BYTE cards[] = {Spade(2), Spade(3)};
    View().Hand(1, 0).SetCards(cards, 2);
    harness.Click(ViewRect(View().m_btStart).CenterPoint().x, ViewRect(View().m_btStart).CenterPoint().y);
    ASSERT_FALSE(harness.Sent().empty());
    EXPECT_EQ(harness.Sent().back().kind, SentRecord::Kind::Ready);
    EXPECT_TRUE(harness.Sent().back().data.empty());
    EXPECT_FALSE(Shown(View().m_btStart));
    EXPECT_NE(harness.RunningClockId(), IDI_START_GAME);
    EXPECT_EQ(View().m_stopFlag[OWN_SEAT][0], 0);
    EXPECT_EQ(View().m_bankerView, INVALID_CHAIR);
    EXPECT_EQ(View().Hand(1, 0).GetCardCount(), 0);
}

TEST_F(GameScript, TheGameStartGivesAPlayerAThirdOfItsScoreInCells) {
    StartGame();
    EXPECT_EQ(Engine().GetGameStatus(), GS_ADD_SCORE);
    // The limit is a third of the own score, but the chooser counts in cells, so its 20 stands for
    // 20 times CELL. This is why it has two digits and a minimum of 1.
    EXPECT_EQ(Engine().MaxScore(), OWN_SCORE / 3);
    const CAddScoreControl& chooser = View().m_addScoreControl;
    EXPECT_TRUE(Shown(chooser));
    EXPECT_EQ(chooser.GetMaximum(), 20);
    EXPECT_EQ(chooser.GetMinimum(), 1);
    EXPECT_EQ(chooser.GetCurrent(), 1);
    EXPECT_EQ(chooser.GetDigitCount(), 2);
    EXPECT_TRUE(ClockRuns(IDI_USER_ACTION, ME));
    EXPECT_EQ(View().m_gamePhase, PHASE_BET);
    EXPECT_EQ(View().m_bankerView, SeatOfChair(BANKER));
    EXPECT_EQ(View().m_cellScore, CELL);
    EXPECT_EQ(SoundCount("GAME_START"), 1);
    for (WORD chair = 0; chair < GAME_PLAYER; ++chair) {
        EXPECT_TRUE(Engine().Playing(chair));
    }
    EXPECT_EQ(std::u16string(Engine().Name(2)), u"丙");
}

TEST_F(GameScript, TheBankerGetsNoChooser) {
    // With the own chair as banker the limit stays at the table's MAX_BET instead of a third of
    // the score, and no action clock starts, since a banker places no bet.
    StartGame(ME);
    EXPECT_FALSE(Shown(View().m_addScoreControl));
    EXPECT_EQ(Engine().MaxScore(), MAX_BET);
    EXPECT_NE(harness.RunningClockId(), IDI_USER_ACTION);
}

TEST_F(GameScript, ClicksOnTheUnitsAndConfirmBetThirty) {
    StartGame();
    const CAddScoreControl& chooser = View().m_addScoreControl;
    const CRect window = ViewRect(chooser);
    const CPoint column = chooser.DigitColumn(0).CenterPoint();
    const CPoint units(window.left + column.x, window.top + column.y);
    // The value starts at 1 and goes 2, 3, 2, 3: two clicks up, one down, one up. Each step
    // changes it, hence four sounds.
    harness.Click(units.x, units.y);
    harness.Click(units.x, units.y);
    harness.RightClick(units.x, units.y);
    harness.Click(units.x, units.y);
    EXPECT_EQ(chooser.GetCurrent(), 3);
    EXPECT_EQ(SoundCount("CHOOSE_SCORE"), 4);
    const CPoint confirm = ViewRect(chooser.m_btOkScore).CenterPoint();
    harness.Click(confirm.x, confirm.y);
    ASSERT_EQ(GameSends().size(), 1u);
    EXPECT_EQ(GameSends()[0].sub, SUB_C_ADD_SCORE);
    // What goes out is the amount, not the number of cells: 3 cells of 10 make 30.
    EXPECT_EQ(GameSends()[0].data, BetBytes(30));
    EXPECT_FALSE(Shown(chooser));
    EXPECT_NE(harness.RunningClockId(), IDI_USER_ACTION);
    // The bet sounds when it is sent. That is why the server's echo of it below must stay silent,
    // or the player would hear the own bet twice.
    EXPECT_EQ(SoundCount("ADD_SCORE"), 1);
    // The echo of the own bet makes no sound; another player's does.
    ASSERT_TRUE(harness.DeliverGame(SUB_S_ADD_SCORE, BetRecord(ME, 30)));
    EXPECT_EQ(SoundCount("ADD_SCORE"), 1);
    EXPECT_EQ(View().m_jettonControl[OWN_SEAT].GetScore(), 30);
    ASSERT_TRUE(harness.DeliverGame(SUB_S_ADD_SCORE, BetRecord(0, 50)));
    EXPECT_EQ(SoundCount("ADD_SCORE"), 2);
    EXPECT_EQ(View().m_jettonControl[SeatOfChair(0)].GetScore(), 50);
}

TEST_F(GameScript, TheMaximumAndMinimumButtonsSetTheBounds) {
    StartGame();
    const CAddScoreControl& chooser = View().m_addScoreControl;
    const CPoint maximum = ViewRect(chooser.m_btMaxScore).CenterPoint();
    const CPoint minimum = ViewRect(chooser.m_btMinScore).CenterPoint();
    harness.Click(maximum.x, maximum.y);
    EXPECT_EQ(chooser.GetCurrent(), 20);
    // The value is already 20, so this second click changes nothing and the count stays at the one
    // sound from going 1 to 20.
    harness.Click(maximum.x, maximum.y);
    EXPECT_EQ(SoundCount("CHOOSE_SCORE"), 1) << "no sound without a change";
    harness.Click(minimum.x, minimum.y);
    EXPECT_EQ(chooser.GetCurrent(), 1);
}

TEST_F(GameScript, TheActionClockBetsOneCellWithoutCards) {
    StartGame();
    // The action clock also runs 30 seconds but warns in the last three before it expires, not
    // five as the start clock does. On expiry the engine bets for the player, one cell, and takes
    // the chooser away.
    harness.Advance(26000);
    EXPECT_EQ(SoundCount("GAME_WARN"), 0);
    harness.Advance(3000);
    EXPECT_EQ(SoundCount("GAME_WARN"), 3);
    harness.Advance(1000);
    ASSERT_EQ(GameSends().size(), 1u);
    EXPECT_EQ(GameSends()[0].sub, SUB_C_ADD_SCORE);
    EXPECT_EQ(GameSends()[0].data, BetBytes(CELL));
    EXPECT_FALSE(Shown(View().m_addScoreControl));
}

TEST_F(GameScript, TheActionClockStandsWithCards) {
    DealHands(kPairHands);
    ASSERT_TRUE(ClockRuns(IDI_USER_ACTION, ME));
    // The same clock has another outcome once cards are held: it stands instead of betting. The
    // request carries no data, and the buttons go as they would after a press.
    harness.Advance(30000);
    ASSERT_EQ(GameSends().size(), 1u);
    EXPECT_EQ(GameSends()[0].sub, SUB_C_STOP_CARD);
    EXPECT_TRUE(GameSends()[0].data.empty());
    EXPECT_EQ(Buttons(), "");
}

TEST_F(GameScript, TheDealFliesTwoRoundsFromTheBankersLeftAndShowsTheValues) {
    StartGame();
    ASSERT_TRUE(harness.DeliverGame(SUB_S_SEND_CARD, DealRecord(kPairHands)));
    EXPECT_EQ(Engine().GetGameStatus(), GS_GET_CARD);
    EXPECT_EQ(View().m_gamePhase, PHASE_PLAY);
    // The engine has the whole hand as soon as the record arrives, while the view's hands fill
    // card by card as the flights land. Checks on OwnCards and on HandCards therefore differ until
    // LandCards.
    EXPECT_EQ(OwnCards(0), (std::vector<BYTE>{Diamond(8), Club(8)}));
    // The first card goes to chair 0 (after the banker 3), the fifth to the banker's second place.
    harness.Advance(DISPATCH_INTERVAL * DISPATCH_STEPS);
    // One interval times the steps is one flight, and cards fly one at a time, so after the first
    // flight chair 0 has its card and the own chair still has none.
    EXPECT_EQ(View().Hand(SeatOfChair(0), 0).GetCardCount(), 1);
    EXPECT_EQ(View().Hand(SeatOfChair(ME), 0).GetCardCount(), 0);
    harness.Advance(DISPATCH_INTERVAL * DISPATCH_STEPS * 3);
    // Four flights have landed, one card for each chair, the banker last. The sound count is
    // already 5 because the next card has started on its way.
    EXPECT_EQ(View().Hand(SeatOfChair(BANKER), 0).GetCardCount(), 1);
    EXPECT_EQ(SoundCount("SEND_CARD"), 5);
    LandCards();
    EXPECT_EQ(HandCards(OWN_SEAT, 0), (std::vector<BYTE>{Diamond(8), Club(8)}));
    EXPECT_EQ(HandCards(SeatOfChair(BANKER), 0), (std::vector<BYTE>{0, Spade(A)}));
    // Own cards count in full, 8 + 8 = 16. For the others the first card is hidden and arrives as
    // 0, so the value is that of the second card: 9, a queen as 10, an ace as 11.
    EXPECT_EQ(View().m_cardType[OWN_SEAT][0], 16) << "both own cards";
    EXPECT_EQ(View().m_cardType[SeatOfChair(0)][0], 9) << "the second card only";
    EXPECT_EQ(View().m_cardType[SeatOfChair(2)][0], 10);
    EXPECT_EQ(View().m_cardType[SeatOfChair(BANKER)][0], 11);
    EXPECT_EQ(Buttons(), "hit stand double split insure ");
    EXPECT_TRUE(ClockRuns(IDI_USER_ACTION, ME));
}

TEST_F(GameScript, SplitNeedsEqualValuesNotEqualPoints) {
    const struct {
        BYTE first;
        BYTE second;
        const char* buttons;
    } cases[] = {
        {Diamond(10), Club(10), "hit stand double split "},
        {Diamond(10), Club(K), "hit stand double "},
        {Diamond(A), Club(K), "stand double "}, // a two-card 21 takes no card
    };
    // Two tens may split, but a ten and a king may not, though both count 10 points. The banker is
    // given a 9 to show, so that insurance does not turn up in the button lists.
    for (const auto& test : cases) {
        auto hands = WithOwnHand(test.first, test.second);
        hands[BANKER] = {Club(2), Spade(9)};
        DealHands(hands);
        EXPECT_EQ(Buttons(), test.buttons) << int(test.first) << " " << int(test.second);
        // The game is ended and started again so that the next case is dealt onto a cleared table.
        ASSERT_TRUE(harness.DeliverGame(SUB_S_GAME_END, EndRecord({0, 0, 0, 0}, {})));
        Send(IDM_START);
    }
}

TEST_F(GameScript, AHitToABustOfTheShownCardsHidesStand) {
    DealHands(WithOwnHand(Diamond(2), Club(K)));
    Send(IDM_GET_CARD);
    ASSERT_EQ(GameSends().size(), 1u);
    EXPECT_EQ(GameSends()[0].sub, SUB_C_GET_CARD);
    EXPECT_TRUE(GameSends()[0].data.empty());
    // The buttons and the clock go as soon as the request is sent, so a second action cannot
    // follow before the server has answered.
    EXPECT_EQ(Buttons(), "");
    EXPECT_NE(harness.RunningClockId(), IDI_USER_ACTION);

    ASSERT_TRUE(harness.DeliverGame(SUB_S_GET_CARD, HitRecord(ME, Spade(5))));
    // The value is updated when the record arrives, 2 + 10 + 5 = 17, but the buttons wait for the
    // card to land. Double is gone by then because the hand has three cards.
    EXPECT_EQ(View().m_cardType[OWN_SEAT][0], 17);
    LandCards();
    EXPECT_EQ(Buttons(), "hit stand ");
    EXPECT_TRUE(ClockRuns(IDI_USER_ACTION, ME));
    Send(IDM_GET_CARD);
    ASSERT_TRUE(harness.DeliverGame(SUB_S_GET_CARD, HitRecord(ME, Heart(9))));
    LandCards();
    EXPECT_EQ(OwnCards(0), (std::vector<BYTE>{Diamond(2), Club(K), Spade(5), Heart(9)}));
    EXPECT_EQ(View().m_cardType[OWN_SEAT][0], CT_BUST);
    // Whether the hand is over is judged without its first card: 10 + 5 + 9 = 24 is a bust even
    // without the hidden 2, so no stand is asked for.
    EXPECT_EQ(Buttons(), "") << "K, 5 and 9 are bust for all to see";
    EXPECT_NE(harness.RunningClockId(), IDI_USER_ACTION);
}

TEST_F(GameScript, ABustBehindTheHiddenCardStillNeedsAStand) {
    DealHands(WithOwnHand(Diamond(K), Club(9)));
    Send(IDM_GET_CARD);
    ASSERT_TRUE(harness.DeliverGame(SUB_S_GET_CARD, HitRecord(ME, Spade(5))));
    LandCards();
    EXPECT_EQ(View().m_cardType[OWN_SEAT][0], CT_BUST);
    // In full this hand is 10 + 9 + 5 = 24, so it cannot hit. The cards others can see make just
    // 14, so the hand is not openly finished and the player still has to stand. Dropping the
    // button here would leave the player without a move.
    EXPECT_EQ(Buttons(), "stand ");
}

TEST_F(GameScript, AnotherPlayersHitShowsAllButItsHiddenCard) {
    DealHands(kPairHands);
    ASSERT_TRUE(harness.DeliverGame(SUB_S_GET_CARD, HitRecord(0, Spade(7))));
    // The hidden 5 is left out, so the table shows 16 and not the real 21.
    EXPECT_EQ(View().m_cardType[SeatOfChair(0)][0], 16) << "9 and 7";
    LandCards();
    EXPECT_EQ(HandCards(SeatOfChair(0), 0), (std::vector<BYTE>{0, Club(9), Spade(7)}));
    EXPECT_EQ(Buttons(), "hit stand double split insure ") << "the own buttons stay";
}

TEST_F(GameScript, DoubleSendsItsSubAndTheCardMarksTheHand) {
    auto hands = WithOwnHand(Diamond(5), Club(6));
    // The banker's ace is replaced by a 9, which keeps insurance out of the buttons.
    hands[BANKER] = {Club(2), Spade(9)};
    DealHands(hands);
    EXPECT_EQ(Buttons(), "hit stand double ");
    const int sounds = SoundCount("ADD_SCORE");
    Send(IDM_DOUBLE_SCORE);
    ASSERT_EQ(GameSends().size(), 1u);
    EXPECT_EQ(GameSends()[0].sub, SUB_C_DOUBLE_SCORE);
    EXPECT_TRUE(GameSends()[0].data.empty());
    EXPECT_EQ(SoundCount("ADD_SCORE"), sounds + 1);
    EXPECT_EQ(Buttons(), "");
    ASSERT_TRUE(harness.DeliverGame(SUB_S_DOUBLE_SCORE, DoubleRecord(ME, Spade(9), 30)));
    EXPECT_EQ(SoundCount("ADD_SCORE"), sounds + 1) << "the own double's echo is silent";
    // The record's 30 is added to the stake of 30 already on the table. The hand becomes 5 + 6 + 9
    // = 20, and although it is below 21 it gets no more buttons, because a doubled hand that was
    // not split is finished.
    EXPECT_EQ(View().m_jettonControl[OWN_SEAT].GetScore(), 60);
    EXPECT_EQ(Engine().OwnDoubled(0), 1);
    EXPECT_EQ(OwnCards(0), (std::vector<BYTE>{Diamond(5), Club(6), Spade(9)}));
    EXPECT_EQ(View().m_doubleFlag[OWN_SEAT][0], 1);
    EXPECT_EQ(View().m_cardType[OWN_SEAT][0], 20);
    LandCards();
    EXPECT_EQ(HandCards(OWN_SEAT, 0).size(), 3u);
    EXPECT_EQ(Buttons(), "") << "a doubled hand takes nothing more";
}

TEST_F(GameScript, InsuranceAgainstTheBankersAce) {
    auto hands = WithOwnHand(Diamond(10), Club(7));
    DealHands(hands);
    EXPECT_EQ(Buttons(), "hit stand double insure ");
    const int sounds = SoundCount("ADD_SCORE");
    Send(IDM_INSURE);
    ASSERT_EQ(GameSends().size(), 1u);
    EXPECT_EQ(GameSends()[0].sub, SUB_C_INSURE);
    EXPECT_TRUE(GameSends()[0].data.empty());
    EXPECT_EQ(SoundCount("ADD_SCORE"), sounds + 1);
    ASSERT_TRUE(harness.DeliverGame(SUB_S_INSURE, InsuranceRecord(ME, 15)));
    EXPECT_EQ(Engine().OwnInsured(0), 1);
    EXPECT_EQ(View().m_insureFlag[OWN_SEAT][0], 1);
    // The insurance of 15 is half the stake and lies on the same stack, 30 + 15 = 45. Unlike a
    // double it does not end the turn: the other buttons and the clock come back at once, without
    // waiting for a card.
    EXPECT_EQ(View().m_jettonControl[OWN_SEAT].GetScore(), 45);
    EXPECT_EQ(Buttons(), "hit stand double ") << "insured once";
    EXPECT_TRUE(ClockRuns(IDI_USER_ACTION, ME));
}

TEST_F(GameScript, ASplitCompletesWhenItsCardsHaveLanded) {
    DealHands(kPairHands);
    Send(IDM_SPLIT_CARD);
    ASSERT_EQ(GameSends().size(), 1u);
    EXPECT_EQ(GameSends()[0].sub, SUB_C_SPLIT_CARD);
    EXPECT_TRUE(GameSends()[0].data.empty());
    // The two cards are the new ones for hand 0 and hand 1, each placed first with the kept eight
    // second. The 30 is the second hand's stake, which brings the stack to 60.
    ASSERT_TRUE(harness.DeliverGame(SUB_S_SPLIT_CARD, SplitRecord(ME, Heart(3), Club(K), 30)));
    EXPECT_EQ(OwnCards(0), (std::vector<BYTE>{Heart(3), Club(8)}));
    EXPECT_EQ(OwnCards(1), (std::vector<BYTE>{Club(K), Diamond(8)})) << "hand 1 keeps the former first card";
    EXPECT_TRUE(Engine().SplitPending());
    EXPECT_EQ(View().m_jettonControl[OWN_SEAT].GetScore(), 60);
    for (WORD hand = 0; hand < HAND_COUNT; ++hand) {
        // Until the new cards land, the view shows one open card on both hands, the same club
        // eight, although hand 1 really keeps the diamond. A peek is refused meanwhile because the
        // hidden card is not there yet.
        EXPECT_EQ(HandCards(OWN_SEAT, hand), (std::vector<BYTE>{Club(8)}));
        EXPECT_TRUE(View().Hand(OWN_SEAT, hand).ShowsFirst());
        EXPECT_FALSE(View().Hand(OWN_SEAT, hand).AllowsPeek());
    }
    // The values already count the cards in flight: 3 + 8 = 11 and 10 + 8 = 18.
    EXPECT_EQ(View().m_cardType[OWN_SEAT][0], 11);
    EXPECT_EQ(View().m_cardType[OWN_SEAT][1], 18);
    EXPECT_EQ(Buttons(), "");

    LandCards();
    EXPECT_FALSE(Engine().SplitPending());
    EXPECT_EQ(HandCards(OWN_SEAT, 0), (std::vector<BYTE>{Heart(3), Club(8)}));
    // Landing ends the pending state: each hand now gets its true cards, and the diamond eight
    // replaces the shared one on hand 1.
    EXPECT_EQ(HandCards(OWN_SEAT, 1), (std::vector<BYTE>{Club(K), Diamond(8)}));
    for (WORD hand = 0; hand < HAND_COUNT; ++hand) {
        EXPECT_FALSE(View().Hand(OWN_SEAT, hand).ShowsFirst());
        EXPECT_TRUE(View().Hand(OWN_SEAT, hand).AllowsPeek());
    }
    EXPECT_EQ(Buttons(), "hit stand double insure ") << "hand 0 acts; no second split";
    EXPECT_TRUE(ClockRuns(IDI_USER_ACTION, ME));
}

TEST_F(GameScript, AnotherPlayersSplitShowsTheSharedCardOnBothHands) {
    DealHands(kPairHands);
    const WORD seat = SeatOfChair(2);
    const int sounds = SoundCount("ADD_SCORE");
    // For another player the new cards come as 0. The last argument marks the second hand as
    // insured, which the flag check below relies on.
    ASSERT_TRUE(harness.DeliverGame(SUB_S_SPLIT_CARD, SplitRecord(2, 0, 0, 30, true)));
    EXPECT_EQ(View().m_cardType[seat][1], 10);
    EXPECT_EQ(View().m_insureFlag[seat][1], 1);
    EXPECT_EQ(SoundCount("ADD_SCORE"), sounds + 1);
    LandCards();
    for (WORD hand = 0; hand < HAND_COUNT; ++hand) {
        // The queen stands on both hands, as the looker cannot know the card hand 1 really kept.
        // Its value of 10 comes from that open card alone.
        EXPECT_EQ(HandCards(seat, hand), (std::vector<BYTE>{0, Heart(Q)}));
        EXPECT_FALSE(View().Hand(seat, hand).ShowsFirst());
    }
}

TEST_F(GameScript, StandingOnHandZeroHandsTheTurnToHandOne) {
    DealHands(kPairHands);
    Send(IDM_SPLIT_CARD);
    ASSERT_TRUE(harness.DeliverGame(SUB_S_SPLIT_CARD, SplitRecord(ME, Heart(3), Club(K), 30)));
    LandCards();
    Send(IDM_STOP_CARD);
    EXPECT_EQ(GameSends().back().sub, SUB_C_STOP_CARD);
    EXPECT_TRUE(GameSends().back().data.empty());
    // The stand is not applied when it is sent. The turn passes to hand 1 when the server's record
    // comes back, so there are no buttons in between.
    EXPECT_EQ(Buttons(), "");
    // The record names the chair but no hand: the first stop closes hand 0 and the next one hand
    // 1.
    ASSERT_TRUE(harness.DeliverGame(SUB_S_STOP_CARD, StopRecord(ME)));
    EXPECT_EQ(Engine().StopCard(ME, 0), 1);
    EXPECT_EQ(View().m_stopFlag[OWN_SEAT][0], 1);
    EXPECT_EQ(Buttons(), "hit stand double insure ") << "hand 1: K, 8";
    EXPECT_TRUE(ClockRuns(IDI_USER_ACTION, ME));
    // A hit now goes to hand 1.
    Send(IDM_GET_CARD);
    // The hit names no hand either. With hand 0 stopped it goes to hand 1, 10 + 8 + 2 = 20.
    ASSERT_TRUE(harness.DeliverGame(SUB_S_GET_CARD, HitRecord(ME, Spade(2))));
    EXPECT_EQ(OwnCards(1), (std::vector<BYTE>{Club(K), Diamond(8), Spade(2)}));
    EXPECT_EQ(View().m_cardType[OWN_SEAT][1], 20);
    LandCards();
    EXPECT_EQ(HandCards(OWN_SEAT, 1).size(), 3u);
    ASSERT_TRUE(harness.DeliverGame(SUB_S_STOP_CARD, StopRecord(ME)));
    EXPECT_EQ(View().m_stopFlag[OWN_SEAT][1], 1);
    EXPECT_EQ(Buttons(), "");
}

TEST_F(GameScript, ThePlayersDoneStandHandsTheTurnToTheOwnBanker) {
    auto hands = kPairHands;
    hands[ME] = {Diamond(10), Club(6)};
    // The own chair is the banker here, so chairs 0, 2 and 3 are the players and chair 3 has the
    // last stand.
    DealHands(hands, ME);
    EXPECT_EQ(Buttons(), "") << "the banker waits for the players";
    ASSERT_TRUE(harness.DeliverGame(SUB_S_STOP_CARD, StopRecord(0)));
    ASSERT_TRUE(harness.DeliverGame(SUB_S_STOP_CARD, StopRecord(2)));
    // The flag on this record ends the players' phase and opens the banker's. The own hand is 10 +
    // 6 = 16, so it gets buttons and is not stood automatically.
    ASSERT_TRUE(harness.DeliverGame(SUB_S_STOP_CARD, StopRecord(3, true)));
    EXPECT_TRUE(Engine().PlayersDone());
    EXPECT_EQ(View().m_gamePhase, PHASE_BANKER);
    EXPECT_EQ(Buttons(), "hit stand ") << "a banker neither doubles, splits nor insures";
    EXPECT_TRUE(ClockRuns(IDI_USER_ACTION, ME));
    EXPECT_TRUE(GameSends().empty());
}

TEST_F(GameScript, TheBankerStandsByItselfAtTwentyOne) {
    auto hands = kPairHands;
    hands[ME] = {Diamond(A), Club(5)};
    DealHands(hands, ME);
    ASSERT_TRUE(harness.DeliverGame(SUB_S_STOP_CARD, StopRecord(0)));
    ASSERT_TRUE(harness.DeliverGame(SUB_S_STOP_CARD, StopRecord(2)));
    ASSERT_TRUE(harness.DeliverGame(SUB_S_STOP_CARD, StopRecord(3, true)));
    Send(IDM_GET_CARD);
    // The ace counts 11, so 11 + 5 + 5 = 21. The engine then stands without a press, but waits for
    // the landing so that the stand does not overtake the card on the screen.
    ASSERT_TRUE(harness.DeliverGame(SUB_S_GET_CARD, HitRecord(ME, Spade(5))));
    EXPECT_TRUE(GameSends().size() == 1u) << "nothing until the card has landed";
    LandCards();
    ASSERT_EQ(GameSends().size(), 2u);
    EXPECT_EQ(GameSends()[1].sub, SUB_C_STOP_CARD);
    EXPECT_EQ(Buttons(), "");
    EXPECT_NE(harness.RunningClockId(), IDI_USER_ACTION);
}

TEST_F(GameScript, ABankerWithATwoCardTwentyOneStandsWhenItsTurnComes) {
    auto hands = kPairHands;
    hands[ME] = {Diamond(A), Club(K)};
    DealHands(hands, ME);
    ASSERT_TRUE(harness.DeliverGame(SUB_S_STOP_CARD, StopRecord(0)));
    ASSERT_TRUE(harness.DeliverGame(SUB_S_STOP_CARD, StopRecord(2)));
    // The ace and king are 21 from the deal on, yet nothing may be sent while the players are
    // still acting. The stand goes out with the record that ends their phase, with no card to wait
    // for.
    EXPECT_TRUE(GameSends().empty());
    ASSERT_TRUE(harness.DeliverGame(SUB_S_STOP_CARD, StopRecord(3, true)));
    ASSERT_EQ(GameSends().size(), 1u);
    EXPECT_EQ(GameSends()[0].sub, SUB_C_STOP_CARD);
    EXPECT_EQ(Buttons(), "");
}

TEST_F(GameScript, TheGameEndListsTheRowsAndRevealsTheFirstCards) {
    // Chair 0 leaves before the deal, so it does not count as playing, but its score of -30 still
    // has to appear as a row.
    harness.Leave(0);
    DealHands(kPairHands);
    EXPECT_FALSE(Engine().Playing(0));
    // The scores add up to 0. The card table holds the first card of each hand by chair, which is
    // what the other seats lacked until now.
    auto end = EndRecord({-30, 40, 0, -10}, {{{0, 0}, {Diamond(8), 0}, {Spade(K), 0}, {Club(2), 0}}});
    end.lGameTax[1] = 2;
    ASSERT_TRUE(harness.DeliverGame(SUB_S_GAME_END, end));
    EXPECT_EQ(Engine().GetGameStatus(), GS_FREE);
    EXPECT_EQ(SoundCount("GAME_WIN"), 1);
    const CGameScoreWindow& scores = View().m_scoreWindow;
    EXPECT_TRUE(Shown(scores));
    WORD chairs[SCORE_ROWS];
    ASSERT_EQ(scores.ListedChairs(chairs), 4);
    EXPECT_EQ(std::u16string(scores.GetName(0)), u"已离开") << "left with a score";
    EXPECT_EQ(std::u16string(scores.GetName(2)), u"丙") << "listed with a score of 0";
    EXPECT_EQ(CGameScoreWindow::MarkOf(scores.GetScore(2)), MARK_DRAW);
    EXPECT_EQ(CGameScoreWindow::MarkOf(scores.GetScore(1)), MARK_WIN);
    EXPECT_EQ(CGameScoreWindow::MarkOf(scores.GetScore(3)), MARK_LOSE);
    EXPECT_EQ(scores.GetTax(1), 2);
    // The revealed card fills the place that was 0, and the values now count the whole hand: king
    // and queen 20, the banker's 2 and ace 13.
    EXPECT_EQ(HandCards(SeatOfChair(2), 0), (std::vector<BYTE>{Spade(K), Heart(Q)}));
    EXPECT_TRUE(View().Hand(SeatOfChair(2), 0).ShowsFirst());
    EXPECT_EQ(View().m_cardType[SeatOfChair(2)][0], 20);
    EXPECT_EQ(View().m_cardType[SeatOfChair(BANKER)][0], 13);
    // The stakes, the banker and the engine's own cards are reset at the end, while the hands stay
    // on view until the next start.
    EXPECT_EQ(View().m_jettonControl[OWN_SEAT].GetScore(), 0);
    EXPECT_EQ(Engine().BankerUser(), INVALID_CHAIR);
    EXPECT_EQ(Engine().OwnCardCount(0), 0);
    EXPECT_TRUE(Shown(View().m_btStart));
    EXPECT_TRUE(ClockRuns(IDI_START_GAME, ME));
    EXPECT_EQ(Buttons(), "");
}

TEST_F(GameScript, ALosingOrDrawnGameSoundsLost) {
    DealHands(kPairHands);
    // The own chair is the second entry, a score of 0. The score window marks a 0 as a draw, but
    // the sound knows two outcomes, and a 0 falls on the losing side.
    ASSERT_TRUE(harness.DeliverGame(SUB_S_GAME_END, EndRecord({10, 0, 10, -20}, {})));
    EXPECT_EQ(SoundCount("GAME_LOST"), 1);
    EXPECT_EQ(SoundCount("GAME_WIN"), 0);
}

} // namespace
} // namespace Quessa::testing
