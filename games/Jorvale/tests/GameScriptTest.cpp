// Scripted games through the table harness: what the client sends, shows and sounds at each step.
#include "JorvaleTable.h"

namespace Jorvale::testing {
namespace {

using Sends = std::vector<std::pair<WORD, std::vector<BYTE>>>;

// Adds to the table fixture a turn with a bet to answer and a check of the action mark.
class GameScript : public JorvaleTable {
protected:
    // The own turn with something to follow: chair 0 raised its street bet to 30 (total 40).
    void OwnTurnToFollow() {
        // BetRecord takes the acting chair, the next chair, the high total and the street bet. The
        // ante of 10 and the street bet of 30 make the total of 40.
        StartGame(0);
        ASSERT_TRUE(harness.DeliverGame(SUB_S_ADD_SCORE, BetRecord(0, ME, 40, 30)));
    }
    // The view keeps one action mark for the table, so this holds for the latest marked chair and
    // fails for an earlier one.
    bool Marked(WORD chair, BYTE action) {
        return View().m_actionChair == ViewOf(chair) && View().m_action == action;
    }
};

// --- the ready clock and ready ---

struct ReadyCase {
    const char* name;
    // Whether the table rule lets the ready clock run for a chair sitting alone.
    bool ruleAlone;
    bool othersSeated;
    bool othersReady;
    // The expected result: whether the ready clock runs for the own chair.
    bool clock;
};

class ReadyClock : public JorvaleTable, public ::testing::WithParamInterface<ReadyCase> {};

// The clock runs if the others are all ready, or if nobody else sits there and the rule is set.
// The start button shows in every case.
TEST_P(ReadyClock, StartsByTheTableRule) {
    const ReadyCase& c = GetParam();
    harness.SetRules(c.ruleAlone ? TABLE_RULE_READY_CLOCK_ALONE : 0);
    harness.SetStatus(ME, US_SIT);
    for (WORD chair = 0; chair < GAME_PLAYER; ++chair) {
        if (chair == ME) {
            continue;
        }
        // An empty chair differs from a seated one that is not ready: the first can start the
        // clock through the rule, the second keeps it off.
        if (!c.othersSeated) {
            harness.Leave(chair);
        } else {
            harness.SetStatus(chair, c.othersReady ? US_READY : US_SIT);
        }
    }
    ASSERT_TRUE(harness.DeliverStatus(GS_FREE, ZeroedRecord<StatusFreeRecord>()));
    EXPECT_EQ(ClockRuns(IDI_READY, ME), c.clock) << c.name;
    EXPECT_TRUE(Shown(View().m_btStart)) << c.name;
}

// The cases are named by index because gtest allows only letters, digits and underscores in test
// names, and the texts here have spaces and commas.
INSTANTIATE_TEST_SUITE_P(Cases, ReadyClock,
                         ::testing::Values(ReadyCase{"alone, rule bit 6 set", true, false, false, true},
                                           ReadyCase{"alone, rule bit 6 clear", false, false, false, false},
                                           ReadyCase{"every other ready", false, true, true, true},
                                           ReadyCase{"others not ready", false, true, false, false}),
                         [](const auto& info) { return std::to_string(info.index); });

TEST_F(GameScript, ReadyClockRunsOutAndClosesTheTable) {
    harness.SetRules(TABLE_RULE_READY_CLOCK_ALONE);
    harness.SetStatus(ME, US_SIT);
    ASSERT_TRUE(harness.DeliverStatus(GS_FREE, ZeroedRecord<StatusFreeRecord>()));
    // The extra half second carries the clock past its last tick.
    harness.Advance(READY_SECONDS * 1000 + 500);
    EXPECT_TRUE(harness.Closed());
    EXPECT_TRUE(Played("GAME_WARN"));
}

TEST_F(GameScript, StartButtonReportsReadyWithoutARecord) {
    harness.SetRules(TABLE_RULE_READY_CLOCK_ALONE);
    harness.SetStatus(ME, US_SIT);
    ASSERT_TRUE(harness.DeliverStatus(GS_FREE, ZeroedRecord<StatusFreeRecord>()));
    ASSERT_TRUE(ClockRuns(IDI_READY, ME));
    Press(IDC_START);
    // Ready goes out as its own kind of message with no data, not as a game record, and pressing
    // the button also stops the ready clock.
    ASSERT_EQ(harness.Sent().size(), 1u);
    EXPECT_EQ(harness.Sent()[0].kind, SentRecord::Kind::Ready);
    EXPECT_TRUE(harness.Sent()[0].data.empty());
    EXPECT_FALSE(Shown(View().m_btStart));
    EXPECT_NE(harness.RunningClockId(), IDI_READY);
}

// --- the game start and the deal ---

TEST_F(GameScript, GameStartTakesTheAnteAndDealsHoleThenFaceUp) {
    // Chair 3 has the first turn, yet the opening deal below goes round from chair 0.
    ASSERT_TRUE(harness.DeliverGame(SUB_S_GAME_START, StartRecord(FACE_UP, OWN_HOLE, 3)));
    EXPECT_EQ(View().m_potAmount, CELL * GAME_PLAYER);
    EXPECT_EQ(View().m_chipsInPot.GetCount(), GAME_PLAYER) << "one chip of 10 a chair";
    for (WORD chair = 0; chair < GAME_PLAYER; ++chair) {
        EXPECT_EQ(Engine().TableBet(chair), CELL);
        EXPECT_EQ(View().m_tableScore[ViewOf(chair)], CELL);
        // The ante leaves the shown score at once, before a card has landed.
        EXPECT_EQ(View().m_shownScore[ViewOf(chair)], START_SCORE - CELL);
    }
    // The queue holds two full rounds: entries 0 to 4 are the hole cards, 5 to 9 the face-up
    // cards. The client knows its own hole card; the others are queued as 0.
    ASSERT_EQ(View().m_dealQueue.GetCount(), 2 * GAME_PLAYER);
    for (WORD chair = 0; chair < GAME_PLAYER; ++chair) {
        EXPECT_EQ(View().m_dealQueue[chair].chair, ViewOf(chair));
        EXPECT_EQ(View().m_dealQueue[chair].card, chair == ME ? OWN_HOLE : 0);
        EXPECT_EQ(View().m_dealQueue[GAME_PLAYER + chair].card, FACE_UP[chair]);
    }
    EXPECT_TRUE(Played("GAME_START"));
    EXPECT_TRUE(Played("SEND_CARD"));
    EXPECT_EQ(View().m_cardControl[OWN_VIEW_CHAIR].m_peekAllowed, 1);
    EXPECT_NE(harness.RunningClockId(), IDI_TURN) << "the turn clock waits for the deal";

    // Ten cards at CARD_TIME each, with a little over, so the deal is finished and the turn clock
    // may start.
    harness.Advance(CARD_TIME * 2 * GAME_PLAYER + 50);
    BYTE cards[HAND_CARD_COUNT]{};
    ASSERT_EQ(View().m_cardControl[OWN_VIEW_CHAIR].GetCards(cards, HAND_CARD_COUNT), 2);
    EXPECT_EQ(cards[0], OWN_HOLE);
    EXPECT_EQ(cards[1], FACE_UP[ME]);
    ASSERT_EQ(View().m_cardControl[ViewOf(3)].GetCards(cards, HAND_CARD_COUNT), 2);
    // Another chair's hole card stays 0 in the control, as it was queued.
    EXPECT_EQ(cards[0], 0);
    EXPECT_TRUE(ClockRuns(IDI_TURN, 3));
    EXPECT_EQ(harness.ClocksSet().back(), (orvanta::frame::ClockEvent{3, IDI_TURN, TURN_SECONDS}));
    EXPECT_FALSE(Panel().IsVisible());
    EXPECT_TRUE(GameSends().empty());
}

TEST_F(GameScript, DealShownOpensTheOwnTurnWithTheRange) {
    StartGame(ME);
    EXPECT_TRUE(ClockRuns(IDI_TURN, ME));
    ASSERT_TRUE(Panel().IsVisible());
    // The panel counts raises above the high total: 100 - 10 leaves 90.
    EXPECT_EQ(Panel().MaxScore(), 100 - CELL) << "turn maximum - high total";
    // With nothing to follow the smallest raise is one cell. When there is a bet to follow the
    // minimum is 0, as the next tests show.
    EXPECT_EQ(Panel().MinScore(), CELL) << "matched: at least one cell";
    EXPECT_EQ(Panel().FollowImage(), IDB_NOTHING_TO_FOLLOW);
    for (const CWnd* button : {&Panel().m_btAdd, &Panel().m_btFollow, &Panel().m_btGiveUp}) {
        EXPECT_TRUE(Shown(*button));
        EXPECT_TRUE(Enabled(*button));
    }
    EXPECT_FALSE(Enabled(Panel().m_btShowHand)) << "show-hand total 1000 is not the turn maximum 100";
}

// --- own bets ---

TEST_F(GameScript, MatchedFollowSendsZero) {
    StartGame(ME);
    Press(IDC_FOLLOW);
    // The client sends its street bet, which is still 0, and shows the pass at once, before a
    // server record arrives.
    EXPECT_EQ(SendsOf(), (Sends{{SUB_C_ADD_SCORE, BetBytes(0)}}));
    EXPECT_EQ(LastSound(), "NO_ADD");
    EXPECT_TRUE(Marked(ME, AC_NO_ADD));
    EXPECT_FALSE(Panel().IsVisible());
    EXPECT_NE(harness.RunningClockId(), IDI_TURN);
}

// Adding a raise of 0 is the same as following. The own total must go from 10 to 40, so the street
// bet sent is 30, and both sound and mark are those of a follow.
TEST_F(GameScript, PanelRaiseOfZeroSendsExactlyTheFollow) {
    OwnTurnToFollow();
    ASSERT_TRUE(Panel().IsVisible());
    EXPECT_EQ(Panel().MinScore(), 0);
    EXPECT_EQ(Panel().FollowImage(), IDB_FOLLOW);
    Press(IDC_ADD);
    EXPECT_EQ(SendsOf(), (Sends{{SUB_C_ADD_SCORE, BetBytes(30)}}));
    EXPECT_EQ(LastSound(), "FOLLOW");
    EXPECT_TRUE(Marked(ME, AC_FOLLOW));
    EXPECT_EQ(View().m_tableScore[OWN_VIEW_CHAIR], 40);
    EXPECT_EQ(View().m_shownScore[OWN_VIEW_CHAIR], START_SCORE - 40);
}

TEST_F(GameScript, PresetRaisesByCellsOnTopOfTheFollow) {
    OwnTurnToFollow();
    Press(IDC_PRESET_FIRST + 1);
    // The second preset stands for two cells: 30 to follow and 20 on top make a street bet of 50.
    EXPECT_EQ(SendsOf(), (Sends{{SUB_C_ADD_SCORE, BetBytes(30 + 2 * CELL)}}));
    EXPECT_EQ(LastSound(), "ADD_SCORE");
    EXPECT_TRUE(Marked(ME, AC_ADD_SCORE));
}

// 6,000,000,000 does not fit in 32 bits; cut down to them it would arrive as 1,705,032,704. The
// show-hand total and turn maximum are set higher still, so that the bet is within the limits.
TEST_F(GameScript, RaiseAboveFourBillionArrivesWhole) {
    const INT64 big = 6'000'000'000;
    StartGame(ME, 4 * big, 2 * big);
    Engine().SendMessage(IDM_ADD_SCORE, static_cast<WPARAM>(big), 0);
    EXPECT_EQ(SendsOf(), (Sends{{SUB_C_ADD_SCORE, BetBytes(big)}}));
}

TEST_F(GameScript, ShowHandBetsUpToTheShowHandTotal) {
    StartGame(ME, 100, 100);
    // The button is enabled here because the show-hand total equals the turn maximum, both 100.
    ASSERT_TRUE(Enabled(Panel().m_btShowHand));
    Press(IDC_SHOW_HAND);
    // The ante of 10 already counts towards the show-hand total, so the bet is 90.
    EXPECT_EQ(SendsOf(), (Sends{{SUB_C_ADD_SCORE, BetBytes(100 - CELL)}}));
    EXPECT_EQ(LastSound(), "SHOW_HAND");
    EXPECT_EQ(Engine().ShowHandFlag(), 1);
    EXPECT_TRUE(Marked(ME, AC_SHOW_HAND));
}

// The client applied its bet when the button was pressed. The server's record of the same bet must
// not be applied a second time, but it still moves the turn on.
TEST_F(GameScript, OwnEchoChangesOnlyCurrentHighTotalAndClock) {
    OwnTurnToFollow();
    Press(IDC_ADD);
    const std::size_t sounds = SoundCount();
    // The high total of 45 and street bet of 999 differ on purpose from the client's own 40 and
    // 30, so the checks tell which fields are taken from the record.
    ASSERT_TRUE(harness.DeliverGame(SUB_S_ADD_SCORE, BetRecord(ME, 2, 45, 999)));
    EXPECT_EQ(Engine().StreetBet(ME), 30);
    EXPECT_EQ(View().m_tableScore[OWN_VIEW_CHAIR], 40);
    EXPECT_EQ(View().m_shownScore[OWN_VIEW_CHAIR], START_SCORE - 40);
    EXPECT_EQ(Engine().CurrentChair(), 2);
    EXPECT_EQ(Engine().HighTotal(), 45);
    EXPECT_TRUE(ClockRuns(IDI_TURN, 2));
    EXPECT_EQ(SoundCount(), sounds);
}

// --- the other chairs ---

TEST_F(GameScript, ShowHandSoundsForEveryChairThatReachesTheTotal) {
    // The sound depends on the chair's own total reaching 100, not on the flag changing, so the
    // second chair gets it too.
    StartGame(3, 100, 100);
    ASSERT_TRUE(harness.DeliverGame(SUB_S_ADD_SCORE, BetRecord(3, 4, 100, 90)));
    EXPECT_EQ(LastSound(), "SHOW_HAND");
    ASSERT_EQ(Engine().ShowHandFlag(), 1);
    ASSERT_TRUE(harness.DeliverGame(SUB_S_ADD_SCORE, BetRecord(4, 0, 100, 90)));
    EXPECT_EQ(LastSound(), "SHOW_HAND") << "the flag was already set";
    EXPECT_TRUE(Marked(4, AC_SHOW_HAND));
}

TEST_F(GameScript, OtherBetsMarkPassFollowAndRaise) {
    StartGame(3);
    // A street bet of 0 at a high total of one cell is a pass.
    ASSERT_TRUE(harness.DeliverGame(SUB_S_ADD_SCORE, BetRecord(3, 4, CELL, 0)));
    EXPECT_EQ(LastSound(), "NO_ADD");
    // 10 + 20 = 30 exceeds the high total of 10, so this is a raise.
    ASSERT_TRUE(harness.DeliverGame(SUB_S_ADD_SCORE, BetRecord(4, 0, 30, 20)));
    EXPECT_EQ(LastSound(), "ADD_SCORE");
    EXPECT_TRUE(Marked(4, AC_ADD_SCORE));
    // Chair 0 also reaches 30, which is now the high total, so the same bet counts as a follow.
    ASSERT_TRUE(harness.DeliverGame(SUB_S_ADD_SCORE, BetRecord(0, ME, 30, 20)));
    EXPECT_EQ(LastSound(), "FOLLOW");
    EXPECT_EQ(View().m_shownScore[ViewOf(0)], START_SCORE - 30);
    EXPECT_TRUE(Panel().IsVisible()) << "the own turn";
    EXPECT_TRUE(ClockRuns(IDI_TURN, ME));
}

TEST_F(GameScript, StreetChangeTurnsFlyingChipsToThePotAndDealsTwoRows) {
    StartGame(3);
    ASSERT_TRUE(harness.DeliverGame(SUB_S_ADD_SCORE, BetRecord(3, 4, 40, 30)));
    // The street record below must arrive while these chips are still flying, so no time passes in
    // between.
    ASSERT_EQ(View().m_chipsToSeat.GetCount(), 3) << "three chips of 10 on their way";
    const std::array<BYTE, GAME_PLAYER> rowA = {0x06, 0x17, 0x28, 0x39, 0x0A};
    const std::array<BYTE, GAME_PLAYER> rowB = {0x1B, 0x2C, 0x3C, 0x0C, 0x1C};
    ASSERT_TRUE(harness.DeliverGame(SUB_S_SEND_CARD, Street(2, 2, 200, {rowA, rowB})));
    EXPECT_EQ(View().m_chipsToSeat.GetCount(), 0);
    // Five ante chips and the three in flight. The amount follows: 50 + 30 = 80.
    EXPECT_EQ(View().m_chipsInPot.GetCount(), GAME_PLAYER + 3) << "the flying chips, not split again";
    EXPECT_EQ(View().m_potAmount, CELL * GAME_PLAYER + 30);
    // The total of the game stays at 40 while the street bet and the stack in front of the chair
    // are cleared.
    EXPECT_EQ(Engine().TableBet(3), 40);
    EXPECT_EQ(Engine().StreetBet(3), 0);
    EXPECT_EQ(View().m_stackAmount[ViewOf(3)], 0);
    EXPECT_EQ(Engine().TurnMaximum(), 200);
    ASSERT_EQ(View().m_dealQueue.GetCount(), 2 * GAME_PLAYER);
    for (WORD k = 0; k < GAME_PLAYER; ++k) {
        // The deal goes round from chair 2: 2, 3, 4, 0, 1. The rows are indexed by chair, so the
        // second entry, for chair 3, takes rowA[3], which is 0x39.
        const WORD chair = static_cast<WORD>((2 + k) % GAME_PLAYER);
        EXPECT_EQ(View().m_dealQueue[k].chair, ViewOf(chair));
        EXPECT_EQ(View().m_dealQueue[k].card, rowA[chair]);
        EXPECT_EQ(View().m_dealQueue[GAME_PLAYER + k].card, rowB[chair]);
    }
    harness.Advance(CARD_TIME * 2 * GAME_PLAYER + 50);
    // Two cards from the start and one from each row.
    EXPECT_EQ(View().m_cardControl[ViewOf(0)].GetCardCount(), 4);
    EXPECT_TRUE(ClockRuns(IDI_TURN, 2));
}

TEST_F(GameScript, OtherGiveUpTurnsItsCardsDown) {
    StartGame(3);
    // The record also brings a new show-hand total of 500 and a turn maximum of 80, both checked
    // below.
    ASSERT_TRUE(harness.DeliverGame(SUB_S_GIVE_UP, GiveUp(3, 4, 500, 80)));
    // Filled with a value other than 0, so the zeros below must have been written by GetCards.
    BYTE cards[HAND_CARD_COUNT]{0xEE, 0xEE};
    ASSERT_EQ(View().m_cardControl[ViewOf(3)].GetCards(cards, HAND_CARD_COUNT), 2);
    EXPECT_EQ(cards[0], 0);
    EXPECT_EQ(cards[1], 0);
    EXPECT_TRUE(Marked(3, AC_GIVE_UP));
    EXPECT_EQ(LastSound(), "GIVE_UP");
    EXPECT_EQ(Engine().Playing(3), 0);
    EXPECT_EQ(Engine().ShowHandTotal(), 500);
    EXPECT_EQ(View().m_showHandTotal, 500);
    EXPECT_EQ(Engine().TurnMaximum(), 80);
    EXPECT_TRUE(ClockRuns(IDI_TURN, 4));
}

// When the turn clock runs out the client gives up by itself: it sends the record without data,
// turns its cards down and no longer allows a peek.
TEST_F(GameScript, TurnClockGivesUpForTheOwnChair) {
    StartGame(ME);
    harness.Advance(TURN_SECONDS * 1000 + 500);
    EXPECT_EQ(SendsOf(), (Sends{{SUB_C_GIVE_UP, {}}}));
    const auto& sounds = harness.Sounds();
    // The number of warning sounds must equal WARN_SECONDS exactly.
    EXPECT_EQ(std::count_if(sounds.begin(), sounds.end(),
                            [](const FrameSound& s) { return s.name == "GAME_WARN"; }),
              WARN_SECONDS);
    EXPECT_EQ(LastSound(), "GIVE_UP");
    BYTE cards[HAND_CARD_COUNT]{};
    View().m_cardControl[OWN_VIEW_CHAIR].GetCards(cards, HAND_CARD_COUNT);
    EXPECT_EQ(cards[0], 0);
    EXPECT_EQ(View().m_cardControl[OWN_VIEW_CHAIR].m_peekAllowed, 0);
}

// --- the game end ---

class GameEnd : public GameScript {
protected:
    // A pot of 21 chips: an ante of four 1-chips a chair, and chair 3's bet of 1 swept in by a street.
    void TwentyOneChipPot() {
        auto start = StartRecord(FACE_UP, OWN_HOLE, 3, 1000, 100, 4);
        start.lCellScore = 4;
        ASSERT_TRUE(harness.DeliverGame(SUB_S_GAME_START, start));
        // Chair 3 goes from 4 to 5; the street record that follows sweeps this chip from the stack
        // into the pot.
        ASSERT_TRUE(harness.DeliverGame(SUB_S_ADD_SCORE, BetRecord(3, 4, 5, 1)));
        ASSERT_TRUE(
            harness.DeliverGame(SUB_S_SEND_CARD, Street(4, 4, 100, {{0x06, 0x17, 0x28, 0x39, 0x0A}})));
        ASSERT_EQ(View().m_chipsInPot.GetCount(), 21);
        // Lets the dealing finish, so that the chip transfer is the movement the tests then watch.
        harness.Advance(2000);
    }
    // Indexed by chair, summing to 0. The own chair wins 4 + 4 + 5 + 4 = 17; with its own ante of
    // 4 that is the pot of 21.
    static constexpr std::array<INT64, GAME_PLAYER> kScores = {-4, 17, -4, -5, -4};
};

TEST_F(GameEnd, TransferTakesAFifthOfThePotEachTickAndRollsTheScores) {
    TwentyOneChipPot();
    ASSERT_TRUE(harness.DeliverGame(SUB_S_GAME_END, EndRecord({0, OWN_HOLE, 0, 0, 0}, kScores)));
    // The frame's new score comes after the end record and gives the rolling its target. The test
    // after this one leaves it out.
    harness.SetScore(ME, START_SCORE + 17);
    EXPECT_EQ(View().m_scoreChange[OWN_VIEW_CHAIR], 21) << "the whole pot comes back to the winner";
    EXPECT_EQ(LastSound(), "GAME_WIN");
    ASSERT_EQ(View().m_chipsToWinner.GetCount(), 1);
    EXPECT_EQ(View().m_chipsToWinner.At(0).m_chair, OWN_VIEW_CHAIR);
    std::vector<int> taken;
    // One chip leaves with the end record, so the count starts at 20. A fifth rounded down gives
    // 4, 3, 2, 2 and 1, leaving 16, 13, 11, 9 and 8, where the loop stops.
    for (int pot = View().m_chipsInPot.GetCount(); pot > 8;) {
        harness.Advance(CHIP_INTERVAL);
        taken.push_back(pot - View().m_chipsInPot.GetCount());
        pot = View().m_chipsInPot.GetCount();
    }
    EXPECT_EQ(taken, (std::vector<int>{4, 3, 2, 2, 1}));

    // Mid-way (the first chips arrive at the eleventh tick) the end scores stand at target x rolled / change.
    harness.Advance(8 * CHIP_INTERVAL);
    // Thirteen ticks have passed, so some chips have arrived but not all; the two asserts hold the
    // test to that middle state.
    const INT64 rolled = View().m_rolledAmount[OWN_VIEW_CHAIR];
    ASSERT_GT(rolled, 0);
    ASSERT_LT(rolled, 21);
    // Integer division rounds towards 0: with 5 of the 21 arrived, 17 * 5 / 21 shows 4.
    EXPECT_EQ(View().m_endScoreShown[OWN_VIEW_CHAIR], 17 * rolled / 21);
    EXPECT_GT(View().m_shownScore[OWN_VIEW_CHAIR], START_SCORE - 4);

    harness.Advance(3000);
    EXPECT_EQ(View().m_chipsToWinner.GetCount(), 0);
    EXPECT_EQ(View().m_chipsInPot.GetCount(), 0);
    // The score rolls up by the whole pot from where the ante left it: -4 + 21 = +17.
    EXPECT_EQ(View().m_shownScore[OWN_VIEW_CHAIR], START_SCORE + 17);
    for (WORD chair = 0; chair < GAME_PLAYER; ++chair) {
        EXPECT_EQ(View().m_endScoreShown[ViewOf(chair)], kScores[chair]) << "chair " << chair;
    }
    EXPECT_TRUE(Shown(View().m_btStart));
}

// Here SetScore is not called, so the end scores stay at 0 while chips are moving and appear in
// full once the transfer is over.
TEST_F(GameEnd, WithoutTheFramesScoreTheEndScoresWaitForTheTransferToEnd) {
    TwentyOneChipPot();
    ASSERT_TRUE(harness.DeliverGame(SUB_S_GAME_END, EndRecord({0, OWN_HOLE, 0, 0, 0}, kScores)));
    harness.Advance(10 * CHIP_INTERVAL);
    EXPECT_FALSE(View().m_chipsToWinner.IsEmpty());
    EXPECT_EQ(View().m_endScoreShown[OWN_VIEW_CHAIR], 0);
    harness.Advance(3000);
    EXPECT_EQ(View().m_endScoreShown[OWN_VIEW_CHAIR], 17);
}

// Chairs 2 and 3 both win 20, and the chips go to chair 2. The own chair lost 20, hence the losing
// sound.
TEST_F(GameEnd, TieGoesToTheLowerChair) {
    StartGame(3);
    ASSERT_TRUE(
        harness.DeliverGame(SUB_S_GAME_END, EndRecord({0x11, 0, 0x22, 0x33, 0}, {0, -20, 20, 20, -20})));
    ASSERT_EQ(View().m_chipsToWinner.GetCount(), 1);
    EXPECT_EQ(View().m_chipsToWinner.At(0).m_chair, ViewOf(2));
    BYTE cards[HAND_CARD_COUNT]{};
    View().m_cardControl[ViewOf(2)].GetCards(cards, HAND_CARD_COUNT);
    EXPECT_EQ(cards[0], 0x22);
    EXPECT_EQ(View().m_cardControl[ViewOf(2)].m_holeShown, 1);
    // Chair 0's hole card 0x11 was in the record, but a score of 0 means it took no part in the
    // result.
    EXPECT_EQ(View().m_cardControl[ViewOf(0)].m_holeShown, 0) << "a score of 0 keeps the hole hidden";
    EXPECT_EQ(LastSound(), "GAME_LOSE");
}

// Without a winner the five ante chips stay in the pot, a neutral end sound plays, and the game
// status still returns to free.
TEST_F(GameEnd, AllScoresZeroMoveNoChips) {
    StartGame(3);
    ASSERT_TRUE(harness.DeliverGame(SUB_S_GAME_END, EndRecord({}, {0, 0, 0, 0, 0})));
    EXPECT_TRUE(View().m_chipsToWinner.IsEmpty());
    EXPECT_EQ(View().m_chipsInPot.GetCount(), GAME_PLAYER);
    EXPECT_EQ(LastSound(), "GAME_END");
    EXPECT_EQ(harness.Frame().GameStatus(), GS_FREE);
}

TEST_F(GameEnd, EmptyPotShowsTheEndScoresAtOnce) {
    StartGame(3);
    // Empties the pot before the end record, so there is no transfer for the end scores to wait
    // for.
    View().FreeAllChips();
    ASSERT_TRUE(harness.DeliverGame(SUB_S_GAME_END, EndRecord({}, {-10, 40, -10, -10, -10})));
    EXPECT_EQ(View().m_endScoreShown[OWN_VIEW_CHAIR], 40);
    EXPECT_EQ(View().m_endScoreShown[ViewOf(0)], -10);
    // With no chips to roll the score up, the frame's new score is shown directly.
    harness.SetScore(ME, START_SCORE + 40);
    EXPECT_EQ(View().m_shownScore[OWN_VIEW_CHAIR], START_SCORE + 40) << "nothing to roll it up with";
}

// --- the playing status ---

TEST_F(GameScript, PlayingStatusAfterTheOwnGiveUpShowsFaceDownCards) {
    // Builds the state of a running game as a client receives it on joining in the middle: three
    // cards a chair, one ante each, and the own chair already out.
    auto record = ZeroedRecord<StatusPlayRecord>();
    record.lCellScore = CELL;
    record.lShowHandScore = 1000;
    record.lTurnMaxScore = 100;
    record.lTurnLessScore = 30;
    record.wCurrentUser = 2;
    for (WORD chair = 0; chair < GAME_PLAYER; ++chair) {
        record.lTableScore[chair] = CELL;
        // Only the own chair is out of play. That one field turns its cards down and leaves its
        // ante out of the shown score.
        record.cbPlayStatus[chair] = chair == ME ? 0 : 1;
        record.cbCardCount[chair] = 3;
        // The own cards are sent with real values, 0x3D, 0x02 and 0x12, so the zeros checked below
        // come from the give-up and not from the record.
        record.cbHandCardData[chair][0] = chair == ME ? 0x3D : 0;
        record.cbHandCardData[chair][1] = static_cast<BYTE>(0x01 + chair);
        record.cbHandCardData[chair][2] = static_cast<BYTE>(0x11 + chair);
    }
    // Chair 0 has 20 on this street besides its ante of 10, so its shown score is 30 lower and its
    // stack holds 20, while the pot counts the antes alone.
    record.lUserScore[0] = 20;
    ASSERT_TRUE(harness.DeliverStatus(GS_PLAYING, record));
    BYTE cards[HAND_CARD_COUNT]{0xEE, 0xEE, 0xEE};
    ASSERT_EQ(View().m_cardControl[OWN_VIEW_CHAIR].GetCards(cards, HAND_CARD_COUNT), 3);
    EXPECT_EQ(cards[0], 0);
    EXPECT_EQ(cards[1], 0);
    EXPECT_EQ(cards[2], 0);
    ASSERT_EQ(View().m_cardControl[ViewOf(2)].GetCards(cards, HAND_CARD_COUNT), 3);
    // A playing chair keeps its face-up cards: 0x01 + 2 for chair 2.
    EXPECT_EQ(cards[1], 0x03);
    EXPECT_EQ(View().m_shownScore[OWN_VIEW_CHAIR], START_SCORE) << "a chair out of the game shows its score";
    EXPECT_EQ(View().m_shownScore[ViewOf(0)], START_SCORE - 30);
    EXPECT_EQ(View().m_stackAmount[ViewOf(0)], 20);
    EXPECT_EQ(View().m_potAmount, CELL * GAME_PLAYER);
    // The pot is built from its sum here, unlike at a game start, where each chair puts in a chip
    // of its own.
    EXPECT_EQ(View().m_chipsInPot.GetCount(), 1) << "the pot of 50 as one chip";
    EXPECT_TRUE(ClockRuns(IDI_TURN, 2));
    EXPECT_FALSE(Panel().IsVisible());
}

} // namespace
} // namespace Jorvale::testing
