// Scripted games at a four-chair table, asserting the exact bytes the client sends.
#include "KelsaryTable.h"

#include "classlib/CComboBox.h"

namespace Kelsary::testing {
namespace {

// Builds the expected body of a record: eight bytes for each value, lowest first. 10000 is 0x2710,
// so it gives 10 27 and six zero bytes. The cast to unsigned before the shift keeps negative
// values well defined.
std::vector<BYTE> LittleEndian(std::initializer_list<INT64> values) {
    std::vector<BYTE> bytes;
    for (INT64 value : values) {
        for (int i = 0; i < 8; ++i) {
            bytes.push_back(static_cast<BYTE>(static_cast<UINT64>(value) >> (8 * i)));
        }
    }
    return bytes;
}

// Each test plays the server by delivering records and the player by clicking, then compares the
// view and the sent records. UpToBetting is the common path to the bets, and DealtGame builds its
// deal on it.
class GameScript : public KelsaryTable {
protected:
    // The game up to the betting: TOP is the banker with the cap.
    void UpToBetting(WORD acting, INT64 limit, INT64 cap = 50000) {
        SeatFour();
        ASSERT_TRUE(harness.DeliverGame(SUB_S_ROUND_START, RoundStart(TOP, 0)));
        harness.Advance(ROUND_START_DELAY);
        ASSERT_TRUE(harness.DeliverGame(SUB_S_CAP_SET, CapSet(cap, TOP)));
        // Agreeing sends a record of its own, so tests that use this helper already have one game
        // record sent before any bet.
        ClickChild(*View().m_confirmDialog.GetDlgItem(IDOK));
        // The last argument asks for no shuffle, so the betting begins at once and the helper
        // needs no waiting time.
        ASSERT_TRUE(harness.DeliverGame(SUB_S_BET_TURN, BetTurn(acting, limit, false)));
    }
    void ClickChip(int kind) { ClickChild(View().m_btChip[kind]); }
};

// --- the free table ---

TEST_F(GameScript, AFreeTableWithAFreshWallOffersTheStartButtonAndTheStartSendsReady) {
    SeatFour();
    // The helper builds the raw bytes of the status and the lambda fills in the fields that matter
    // here. INVALID_CHAIR stands for no banker, which the view turns into NO_SEAT.
    const std::vector<BYTE> status = Status<StatusFreeRecord>({}, [](StatusFreeRecord& r) {
        r.banker = INVALID_CHAIR;
        r.lastScores[1] = 300;
        r.totalScores[1] = 900;
    });
    // Pins the size of the record on the wire, so a changed field or packing is noticed before the
    // client reads it.
    ASSERT_EQ(status.size(), 92U);
    ASSERT_TRUE(harness.DeliverStatus(GS_FREE, status));
    EXPECT_EQ(View().WallRemaining(), 0);
    EXPECT_EQ(View().BankerSeat(), NO_SEAT);
    EXPECT_TRUE(View().m_btStart.IsWindowVisible());
    EXPECT_TRUE(View().m_btScore.IsWindowVisible());
    EXPECT_TRUE(View().m_btHistory.IsWindowVisible());
    EXPECT_EQ(harness.RunningClockId(), IDI_START_GAME);
    // The totals are stored by chair, so index 1 of the record belongs to RIGHT.
    EXPECT_EQ(Engine().HistoryScore().Get(RIGHT)->lTotalScore, 900);

    ClickChild(View().m_btStart);
    // Readiness goes out as a record of the frame with an empty body, not as a game sub-command.
    // The click also stops the start clock, which would otherwise close the client.
    ASSERT_EQ(harness.Sent().size(), 1U);
    EXPECT_EQ(harness.Sent()[0].kind, SentRecord::Kind::Ready);
    EXPECT_TRUE(harness.Sent()[0].data.empty());
    EXPECT_FALSE(View().m_btStart.IsWindowVisible());
    EXPECT_EQ(harness.RunningClockId(), 0);
}

TEST_F(GameScript, TheFreeClockRunningOutClosesTheClient) {
    SeatFour();
    ASSERT_TRUE(harness.DeliverStatus(
        GS_FREE, Status<StatusFreeRecord>({}, [](StatusFreeRecord& r) { r.banker = INVALID_CHAIR; })));
    harness.Advance(START_SECONDS * 1000 - 1000);
    EXPECT_FALSE(harness.Closed());
    // One second before the end the client must still be open. The step then goes a second past
    // the end, so the check does not hang on the very last tick.
    harness.Advance(2000);
    EXPECT_TRUE(harness.Closed());
}

// --- the cap ---

TEST_F(GameScript, AsBankerThePlayerPicksTheCapFromTheListAfter50Milliseconds) {
    SeatFour();
    // No start tiles are given, so the short delay applies before the cap dialog opens.
    ASSERT_TRUE(harness.DeliverGame(SUB_S_ROUND_START, RoundStart(ME, 50000)));
    EXPECT_TRUE(Played("GAME_START"));
    harness.Advance(ROUND_START_DELAY - 1);
    EXPECT_FALSE(View().m_capDialog.IsWindowVisible());
    harness.Advance(1);
    ASSERT_TRUE(View().m_capDialog.IsWindowVisible());
    EXPECT_EQ(View().m_capDialog.GetCountdown(), 30);
    EXPECT_EQ(View().BankerSeat(), OWN_SEAT);
    auto* list = static_cast<CComboBox*>(View().m_capDialog.GetDlgItem(IDC_CAP_LIST));
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->GetCount(), 6) << "100 .. 50000";
    // Index 4 of 100, 500, 1000, 5000, 10000. The number itself is sent, not the index.
    list->SetCurSel(4);
    ClickChild(*View().m_capDialog.GetDlgItem(IDC_CAP_SET));
    const auto sent = GameSent();
    ASSERT_EQ(sent.size(), 1U);
    EXPECT_EQ(sent[0].sub, SUB_C_CAP);
    EXPECT_EQ(sent[0].data, LittleEndian({10000}));
    EXPECT_FALSE(View().m_capDialog.IsWindowVisible());
    // Answering must stop the countdown as well as hide the dialog, or its end would send a second
    // cap.
    EXPECT_EQ(View().m_capDialog.GetCountdown(), 0);
    EXPECT_TRUE(Played("INVEST"));
}

TEST_F(GameScript, StartTilesHoldTheCapForTwoSecondsAndOthersWaitOnTheBankersClock) {
    SeatFour();
    // The tiles are listed by chair and a zero means none, so RIGHT, at seat 3, stays empty. With
    // tiles to show, the longer delay replaces ROUND_START_DELAY.
    ASSERT_TRUE(harness.DeliverGame(SUB_S_ROUND_START, RoundStart(TOP, 0, {0x05, 0, 0x2A, 0x13})));
    EXPECT_EQ(View().m_tileWindows[OWN_SEAT].GetCardCount(), 1);
    EXPECT_TRUE(View().m_tileWindows[OWN_SEAT].IsShowFace());
    EXPECT_EQ(View().m_tileWindows[3].GetCardCount(), 0) << "no tile for the right chair";
    harness.Advance(ROUND_START_SHOWN_DELAY - 1);
    EXPECT_EQ(View().GameStep(), STEP_NONE);
    harness.Advance(1);
    EXPECT_EQ(View().GameStep(), STEP_PICK_CAP);
    // The start tiles are taken away when the cap step begins, leaving the windows empty for the
    // deal.
    EXPECT_EQ(View().m_tileWindows[OWN_SEAT].GetCardCount(), 0);
    EXPECT_FALSE(View().m_capDialog.IsWindowVisible());
    EXPECT_EQ(harness.RunningClockId(), IDI_DECIDE);
    // TOP is the banker, so his chair carries the clock and the own dialog stays hidden.
    EXPECT_EQ(harness.ClockChair(), TOP);
}

TEST_F(GameScript, TheConfirmationAgreesOrRefusesAndTheOwnRefusalClosesTheClient) {
    // Each answer gets an application and a table of its own, because the refusal closes the
    // client and would leave nothing to test the other answer with.
    for (const bool agree : {true, false}) {
        SCOPED_TRACE(agree);
        CClientApp localApp;
        TableHarness table(localApp, FourChairs());
        table.SetMe(ME);
        for (WORD chair = 0; chair < GAME_PLAYER; ++chair) {
            ASSERT_TRUE(table.Seat(chair, u"玩家", 500000));
        }
        ASSERT_TRUE(table.Start());
        auto& view = table.EngineAs<CClientEngine>().TableView();
        ASSERT_TRUE(table.DeliverGame(SUB_S_ROUND_START, RoundStart(TOP, 0)));
        table.Advance(ROUND_START_DELAY);
        ASSERT_TRUE(table.DeliverGame(SUB_S_CAP_SET, CapSet(15000, TOP)));
        ASSERT_TRUE(view.m_confirmDialog.IsWindowVisible());
        // The cap is 15000, yet the question says 1万: above 10000 the text counts whole
        // ten-thousands and drops the rest. Exactly 10000 is written in plain digits, as the
        // countdown test below shows.
        EXPECT_EQ(view.m_confirmDialog.Question(), CString(u"庄家设置每门最高下注1万,是否同意?"));
        EXPECT_EQ(view.m_confirmDialog.GetCountdown(), CONFIRM_SECONDS);
        // Marks go by seat. Every chair but the banker at seat 0 still owes an answer.
        EXPECT_TRUE(view.WaitMark(OWN_SEAT) && view.WaitMark(1) && view.WaitMark(3) && !view.WaitMark(0));
        EXPECT_EQ(table.RunningClockId(), IDI_DECIDE);
        CRect rect;
        view.m_confirmDialog.GetDlgItem(agree ? IDOK : IDCANCEL)->GetWindowRect(&rect);
        view.ScreenToClient(&rect);
        table.Click(rect.CenterPoint().x, rect.CenterPoint().y);
        ASSERT_EQ(table.SentWith(SUB_C_CAP_ANSWER).size(), 1U);
        // The answer is a single byte, 1 for agreement and 0 for refusal.
        EXPECT_EQ(table.SentWith(SUB_C_CAP_ANSWER)[0].data,
                  std::vector<BYTE>{static_cast<BYTE>(agree ? 1 : 0)});
        EXPECT_FALSE(view.m_confirmDialog.IsWindowVisible());
        // The own mark goes with the click, before the server has repeated the answer. The mark at
        // seat 3 waits for RIGHT's record.
        EXPECT_FALSE(view.WaitMark(OWN_SEAT));
        ASSERT_TRUE(table.DeliverGame(SUB_S_CAP_ANSWER, CapAnswer(RIGHT, 1)));
        EXPECT_FALSE(view.WaitMark(3));
        ASSERT_TRUE(table.DeliverGame(SUB_S_CAP_ANSWER, CapAnswer(ME, agree ? 1 : 0)));
        // Checked after the server has passed on the own answer: a refusal ends the client, an
        // agreement leaves it open.
        EXPECT_EQ(table.Closed(), !agree);
    }
}

TEST_F(GameScript, TheConfirmationCountdownRefusesAtItsEnd) {
    SeatFour();
    ASSERT_TRUE(harness.DeliverGame(SUB_S_ROUND_START, RoundStart(TOP, 0)));
    harness.Advance(ROUND_START_DELAY);
    ASSERT_TRUE(harness.DeliverGame(SUB_S_CAP_SET, CapSet(10000, TOP)));
    EXPECT_EQ(View().m_confirmDialog.Question(), CString(u"庄家设置每门最高下注10000,是否同意?"));
    harness.Advance(CONFIRM_SECONDS * 1000 - 1000);
    EXPECT_TRUE(GameSent().empty());
    // Silence counts as refusal here, unlike the cap dialog, whose countdown picks the first
    // entry.
    harness.Advance(1000);
    ASSERT_EQ(GameSent().size(), 1U);
    EXPECT_EQ(GameSent()[0].data, std::vector<BYTE>{0});
}

// --- the betting ---

TEST_F(GameScript, TheShuffleRunsThreeTimesThenTheWallShows36AndTheTurnClockRuns) {
    SeatFour();
    ASSERT_TRUE(harness.DeliverGame(SUB_S_ROUND_START, RoundStart(TOP, 0)));
    harness.Advance(ROUND_START_DELAY);
    ASSERT_TRUE(harness.DeliverGame(SUB_S_CAP_SET, CapSet(50000, TOP)));
    // The turn arrives while the own confirmation is unanswered, and the shuffle starts all the
    // same.
    ASSERT_TRUE(harness.DeliverGame(SUB_S_BET_TURN, BetTurn(RIGHT, 80000, true)));
    EXPECT_TRUE(View().IsShuffling());
    // Stops one tick short of three full rounds. Until that last tick the wall stays at 0 and the
    // turn clock waits, so both appear together with the end of the shuffle.
    harness.Advance(3 * SHUFFLE_FRAMES * IDI_SHUFFLE_PERIOD - IDI_SHUFFLE_PERIOD);
    EXPECT_TRUE(View().IsShuffling());
    EXPECT_EQ(View().WallRemaining(), 0);
    harness.Advance(IDI_SHUFFLE_PERIOD);
    EXPECT_FALSE(View().IsShuffling());
    EXPECT_EQ(View().WallRemaining(), WALL_TILES);
    EXPECT_EQ(View().GameStep(), STEP_BETTING);
    EXPECT_EQ(harness.RunningClockId(), IDI_ADD_SCORE);
    EXPECT_EQ(harness.ClockChair(), RIGHT);
    EXPECT_FALSE(View().BetControlsShown()) << "not the player's turn";
}

TEST_F(GameScript, ChipsAllInAndDoorsMakeTheSubmittedAmountsByChair) {
    UpToBetting(ME, 120000);
    ASSERT_TRUE(View().BetControlsShown());
    EXPECT_EQ(View().ActiveDoor(), OWN_SEAT);
    for (int kind = 0; kind < CHIP_KINDS; ++kind) {
        // A chip is enabled while its value fits what the door can still take. The cap of 50000 is
        // the tighter bound here, as the limit is 120000 and no bet is pending.
        EXPECT_EQ(View().m_btChip[kind].IsWindowEnabled() != FALSE, CHIP_VALUES[kind] <= 50000) << kind;
    }
    ClickChip(4); // 10000
    EXPECT_EQ(View().PendingBet(OWN_SEAT), 10000);
    // Adds to the pending bet instead of replacing it: 40000 on top of the chip's 10000 fill the
    // door up to its cap.
    ClickChild(View().m_btAllIn);
    EXPECT_EQ(View().PendingBet(OWN_SEAT), 50000) << "the cap left on the door";
    EXPECT_FALSE(View().m_btChip[0].IsWindowEnabled()) << "nothing left on this door";
    EXPECT_TRUE(Played("SHOW_HAND"));
    ClickChild(View().m_btDoor[2]); // the banker's previous chair: RIGHT at seat 3
    EXPECT_EQ(View().ActiveDoor(), 3);
    ClickChip(3); // 5000
    // The cap is counted afresh for this door, so 45000 join the 5000. Both doors together now use
    // 100000 of the limit.
    ClickChild(View().m_btAllIn);
    EXPECT_EQ(View().PendingBet(3), 50000) << "the cap again on the new door";
    ClickChild(View().m_btDoor[0]); // LEFT at seat 1: the limit's 20000 remains
    ClickChild(View().m_btAllIn);
    EXPECT_EQ(View().PendingBet(1), 20000);
    ClickChild(View().m_btSubmit);
    const auto sent = GameSent();
    // The first record is the agreement from UpToBetting, the second carries the bets.
    ASSERT_EQ(sent.size(), 2U);
    EXPECT_EQ(sent[1].sub, SUB_C_BETS);
    // The doors on screen are seats, but the record lists them by chair: ME 50000, RIGHT 50000,
    // the banker 0, LEFT 20000.
    EXPECT_EQ(sent[1].data, LittleEndian({50000, 50000, 0, 20000}));
    EXPECT_FALSE(View().BetControlsShown());
    // One mover for each door that got a bet. The amounts appear on the doors only once the movers
    // arrive, which the later step waits for.
    EXPECT_EQ(View().BusyMovers(), 3);
    EXPECT_EQ(harness.RunningClockId(), 0);
    harness.Advance(3000);
    EXPECT_EQ(View().Bet(OWN_SEAT, 3), 50000) << "the chips arrived";
    EXPECT_EQ(View().DoorTotal(1), 20000);
}

TEST_F(GameScript, AnEmptySubmitDoesNothingAndTheTurnClockSendsFourZeros) {
    UpToBetting(ME, 120000);
    ClickChild(View().m_btSubmit);
    // A submit with nothing pending leaves the turn open. When the clock runs out, the same record
    // is sent with zeros, so the server still receives an answer.
    EXPECT_EQ(GameSent().size(), 1U) << "only the answer";
    EXPECT_TRUE(View().BetControlsShown());
    harness.Advance(BET_SECONDS * 1000);
    const auto bets = harness.SentWith(SUB_C_BETS);
    ASSERT_EQ(bets.size(), 1U);
    EXPECT_EQ(bets[0].data, LittleEndian({0, 0, 0, 0}));
}

TEST_F(GameScript, AllInIsBoundByScoreLimitAndCapAndAddsNothingWhenNoneIsLeft) {
    // Each row makes a different bound the smallest. Score and limit are cut down to hundreds, the
    // cap is taken as it is: 12345 gives 12300, 4567 gives 4500, while a cap of 250 stays 250. A
    // score of 50 is cut to 0, and then no bet is added.
    const struct {
        INT64 score;
        INT64 limit;
        INT64 cap;
        INT64 expected;
    } cases[] = {
        {1000000, 120000, 50000, 50000}, // the cap
        {1000000, 12345, 50000, 12300},  // the limit, cut to hundreds
        {4567, 120000, 50000, 4500},     // the score, cut to hundreds
        {1000000, 120000, 250, 250},     // the cap need not be a multiple of 100
        {50, 120000, 50000, 0},          // nothing to add
    };
    // The own score is fixed when the seat is filled, so each case needs a table of its own.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.expected);
        CClientApp localApp;
        TableHarness table(localApp, FourChairs());
        table.SetMe(ME);
        ASSERT_TRUE(table.Seat(ME, u"我", c.score));
        ASSERT_TRUE(table.Seat(TOP, u"庄", 900000));
        ASSERT_TRUE(table.Start());
        ASSERT_TRUE(table.DeliverGame(SUB_S_ROUND_START, RoundStart(TOP, 0)));
        table.Advance(ROUND_START_DELAY);
        ASSERT_TRUE(table.DeliverGame(SUB_S_CAP_SET, CapSet(c.cap, TOP)));
        ASSERT_TRUE(table.DeliverGame(SUB_S_BET_TURN, BetTurn(ME, c.limit, false)));
        auto& engine = table.EngineAs<CClientEngine>();
        // The command goes straight to the engine, so the result does not depend on whether the
        // button can be clicked. The bet lands on the own door, which is active when the turn
        // starts.
        engine.SendMessage(IDM_ALL_IN, 0, 0);
        EXPECT_EQ(engine.TableView().PendingBet(OWN_SEAT), c.expected);
    }
}

TEST_F(GameScript, OthersBetsFlyToTheirDoorsAndTheNextPlayersTurnShowsTheControls) {
    UpToBetting(RIGHT, 120000);
    // The amounts are listed by door and the chair names the bettor: RIGHT puts 3000 on the door
    // of ME, so the chips fly from seat 3 to the own seat. The record also passes the turn on,
    // with a new limit that replaces the old one.
    ASSERT_TRUE(harness.DeliverGame(SUB_S_ADD_SCORE, AddScore(RIGHT, {3000, 0, 0, 0}, ME, 90000)));
    EXPECT_EQ(View().BusyMovers(), 1);
    EXPECT_EQ(View().Mover(0).fromSeat, 3);
    EXPECT_EQ(View().Mover(0).toDoor, OWN_SEAT);
    EXPECT_TRUE(View().BetControlsShown());
    EXPECT_EQ(Engine().BetLimit(), 90000);
    EXPECT_EQ(harness.ClockChair(), ME);
    harness.Advance(3000);
    // Bettor first, door second, both as seats. The amount counts after the flight.
    EXPECT_EQ(View().Bet(3, OWN_SEAT), 3000);
    EXPECT_EQ(View().DoorTotal(OWN_SEAT), 3000);
}

// --- the deal, the opening and the end ---

class DealtGame : public GameScript {
protected:
    // Banker TOP, start tile 0x25: the deal starts at TOP, then LEFT, ME, RIGHT.
    void Deal() {
        // Brings the table to the moment the tiles are sent. The own bet is made by clicks and
        // then confirmed by the server's record, while LEFT and RIGHT appear through records
        // alone. Passing the turn to the banker with a limit of 0 closes the betting.
        UpToBetting(ME, 120000);
        ClickChip(4);
        ClickChild(View().m_btSubmit);
        ASSERT_TRUE(harness.DeliverGame(SUB_S_ADD_SCORE, AddScore(ME, {10000, 0, 0, 0}, LEFT, 90000)));
        ASSERT_TRUE(harness.DeliverGame(SUB_S_ADD_SCORE, AddScore(LEFT, {0, 0, 0, 20000}, RIGHT, 90000)));
        ASSERT_TRUE(harness.DeliverGame(SUB_S_ADD_SCORE, AddScore(RIGHT, {0, 7000, 0, 0}, TOP, 0)));
        // Lets the bets reach their doors before the deal begins.
        harness.Advance(4000);
        ASSERT_TRUE(harness.DeliverGame(SUB_S_SEND_CARD, SendCard(hands, 0x25)));
    }
    // By chair: ME, RIGHT, TOP, LEFT, each tile pair in the order it is dealt. The settlement test
    // relies on these hands, so changing one may turn its result.
    std::array<std::array<BYTE, 2>, 4> hands = {{{0x09, 0x1A}, {0x03, 0x14}, {0x22, 0x25}, {0x05, 0x15}}};
};

TEST_F(DealtGame, TwoPassesFromTheStartChairThenTheWallCountsTwentySevenAndTimer3Opens) {
    Deal();
    // Two tiles for each of four chairs.
    EXPECT_EQ(View().DealQueued(), 8);
    EXPECT_EQ(View().StartTile(), 0x25);
    int guard = 0;
    // Goes tick by tick to catch the moment when the first tile has landed and no other has. The
    // counter, shared with the loop below, ends a deal that never finishes, so the checks fail
    // instead of hanging.
    while (View().m_tileWindows[0].GetCardCount() == 0 && guard++ < 100) {
        harness.Advance(IDI_MOVE_PERIOD);
    }
    for (WORD seat : {1, 2, 3}) {
        EXPECT_EQ(View().m_tileWindows[seat].GetCardCount(), 0) << "TOP (seat 0) is dealt first";
    }
    while (View().GameStep() != STEP_OPENING && guard++ < 1000) {
        harness.Advance(IDI_MOVE_PERIOD);
    }
    EXPECT_EQ(View().DealQueued(), 0);
    // Maps chair to seat as seen from ME: the own chair is at seat 2 and the banker TOP at seat 0.
    const WORD seatOf[4] = {2, 3, 0, 1};
    for (WORD chair = 0; chair < GAME_PLAYER; ++chair) {
        const CCardControl& window = View().m_tileWindows[seatOf[chair]];
        ASSERT_EQ(window.GetCardCount(), 2);
        EXPECT_EQ(window.GetCard(0), hands[chair][0]);
        EXPECT_EQ(window.GetCard(1), hands[chair][1]);
    }
    // 36 less eight dealt tiles and the start tile, which has left the wall as well.
    EXPECT_EQ(View().WallRemaining(), 27);
    EXPECT_EQ(View().GameStep(), STEP_OPENING);
    EXPECT_TRUE(View().m_btOpen.IsWindowVisible());
    EXPECT_TRUE(View().m_tileWindows[OWN_SEAT].IsPeekEnabled());
    for (WORD seat = 0; seat < SEATS; ++seat) {
        EXPECT_TRUE(View().OpenWaitMark(seat));
    }
    // The loop above saw the opening step at the end of a tick, so the wait is also measured in
    // ticks: one short of the delay sends nothing, one more opens the hand.
    harness.Advance(AUTO_OPEN_DELAY - IDI_MOVE_PERIOD);
    EXPECT_TRUE(harness.SentWith(SUB_C_OPEN_CARD).empty());
    harness.Advance(IDI_MOVE_PERIOD);
    ASSERT_EQ(harness.SentWith(SUB_C_OPEN_CARD).size(), 1U);
    EXPECT_TRUE(harness.SentWith(SUB_C_OPEN_CARD)[0].data.empty());
    // The own tiles turn at once. Other hands turn when the server's record for their chair comes.
    EXPECT_TRUE(View().m_tileWindows[OWN_SEAT].IsShowFace());
    EXPECT_FALSE(View().m_btOpen.IsWindowVisible());
    EXPECT_FALSE(View().OpenWaitMark(OWN_SEAT));
    ASSERT_TRUE(harness.DeliverGame(SUB_S_OPEN_CARD, Chair(LEFT)));
    EXPECT_TRUE(View().m_tileWindows[1].IsShowFace());
    EXPECT_FALSE(View().OpenWaitMark(1));
}

TEST_F(DealtGame, TheEndSettlesEachDoorByTheRulesThenThePlayerWinsAndMayStartAgain) {
    Deal();
    // Enough for the deal to finish, yet short of the automatic opening, so the click sends the
    // one opening record.
    harness.Advance(8000);
    ClickChild(View().m_btOpen);
    ASSERT_EQ(harness.SentWith(SUB_C_OPEN_CARD).size(), 1U);
    // Larger than a signed 32-bit number can hold. It must come through the record, the message
    // and the history whole. The four scores still sum to zero, since TOP carries the counterpart.
    const INT64 big = 3000000000LL;
    ASSERT_TRUE(
        harness.DeliverGame(SUB_S_GAME_END, GameEnd(2, {big, -7000, -3000000000LL + 7000 - 20000, 20000})));
    EXPECT_EQ(harness.RunningClockId(), 0);
    // Banker 2+5 (7 points, two even suits) against ME 9+10 (9), RIGHT 3+4 (7, one even), LEFT a pair of 5s.
    CRuleLogic rules;
    // Confirms with the rules themselves that this deal has a winning door for ME and a losing one
    // for RIGHT, before the chips are followed.
    EXPECT_FALSE(rules.CompareHands(hands[TOP].data(), hands[ME].data(), 2));
    EXPECT_TRUE(rules.CompareHands(hands[TOP].data(), hands[RIGHT].data(), 2));
    EXPECT_GE(View().SettlementDoor(), 0);
    INT64 ownDoorPaid = 0;
    int guard = 0;
    while (View().SettlementDoor() >= 0 && guard++ < 1000) {
        harness.Advance(IDI_MOVE_PERIOD);
        // A payment exists only while its chips are moving, so the slots are searched after every
        // tick. A slot counts when its frames are not zero, and the filter keeps chips going from
        // the own door to the own seat.
        for (int slot = 0; slot < CHIP_MOVERS; ++slot) {
            const ChipMover& mover = View().Mover(slot);
            if (mover.frames != 0 && mover.kind == MOVE_LEAVE_DOOR && mover.toDoor == OWN_SEAT &&
                mover.fromSeat == OWN_SEAT) {
                ownDoorPaid = mover.amount;
            }
        }
    }
    EXPECT_EQ(View().SettlementDoor(), -1);
    // The stake of 10000 and as much again from the banker leave the door in one movement.
    EXPECT_EQ(ownDoorPaid, 20000) << "the own door won: twice its bet back";
    for (WORD door = 0; door < SEATS; ++door) {
        EXPECT_EQ(View().DoorTotal(door), 0) << door;
    }
    EXPECT_TRUE(Played("GAME_WIN"));
    EXPECT_TRUE(View().m_btStart.IsWindowVisible());
    EXPECT_EQ(harness.RunningClockId(), IDI_START_GAME);
    ASSERT_FALSE(harness.Messages().empty());
    const std::u16string text = harness.Messages().back().text;
    // Found at position 0, so the message has to begin with this heading. The score lines may
    // follow in whatever order.
    EXPECT_EQ(text.rfind(u"\n 游戏结束：\n", 0), 0U);
    EXPECT_NE(text.find(u"小雨： +3000000000\n"), std::u16string::npos)
        << std::string(text.begin(), text.end());
    EXPECT_NE(text.find(u"阿兰： -7000\n"), std::u16string::npos);
    EXPECT_EQ(Engine().HistoryScore().Get(ME)->lTotalScore, big);
    EXPECT_EQ(View().HistoryCount(), 9) << "8 dealt tiles and the start tile";
    // The start tile is entered under its own slot, though no hand contains it.
    EXPECT_EQ(View().HistoryTiles()[HistorySlot(0x25)], 0x25);
}

TEST_F(DealtGame, ABankerChangeWaitsForTheSettlementAndAnEndQueuedDealIsCompletedFaceUp) {
    Deal();
    // Three ticks leave part of the deal still queued, which the check below makes certain.
    harness.Advance(IDI_MOVE_PERIOD * 3);
    const int queued = View().DealQueued();
    ASSERT_GT(queued, 0);
    // Kind 0 is not accepted. The record has to be rejected before it touches anything, so the
    // queue keeps its length.
    EXPECT_FALSE(harness.DeliverGame(SUB_S_GAME_END, GameEnd(0, {10000, -7000, 17000, -20000})));
    EXPECT_EQ(View().DealQueued(), queued) << "a bad end kind is refused before the deal is finished";
    ASSERT_TRUE(harness.DeliverGame(SUB_S_GAME_END, GameEnd(2, {10000, -7000, 17000, -20000})));
    // A valid end does not wait for the animation: the queued tiles go straight to their windows
    // and all hands are turned up, because the settlement needs complete hands.
    EXPECT_EQ(View().DealQueued(), 0);
    for (WORD seat = 0; seat < SEATS; ++seat) {
        EXPECT_EQ(View().m_tileWindows[seat].GetCardCount(), 2);
        EXPECT_TRUE(View().m_tileWindows[seat].IsShowFace());
    }
    ASSERT_TRUE(harness.DeliverGame(SUB_S_BANKER_CHANGE, BankerChange(RIGHT, CHANGE_LOWEST_HAND)));
    // The engine keeps the new banker back while the doors are settled. Moving the banker earlier
    // would change the table under a settlement that still pays from his seat.
    EXPECT_TRUE(Engine().ChangePending());
    EXPECT_EQ(View().BankerSeat(), 0) << "held while the settlement runs";
    harness.Advance(20000);
    EXPECT_FALSE(Engine().ChangePending());
    // RIGHT sits at seat 3. The change also clears the cap and the tile history, which without it
    // would still hold nine tiles.
    EXPECT_EQ(View().BankerSeat(), 3);
    EXPECT_EQ(View().DoorCap(), 0);
    EXPECT_EQ(View().HistoryCount(), 0);
    // The reason given in the record chooses the wording, and the name is that of the player at
    // the new banker's chair.
    EXPECT_EQ(harness.Messages().back().text, u"\n庄家牌最小,下局由[阿兰]做庄!");
}

TEST_F(GameScript, ALookerFollowsTheGameAndSendsNothing) {
    SeatFour(true);
    // The records name ME, the chair being watched, as banker and then as bettor. A player there
    // would get the cap dialog and the bet controls, a looker gets neither.
    ASSERT_TRUE(harness.DeliverGame(SUB_S_ROUND_START, RoundStart(ME, 0)));
    harness.Advance(ROUND_START_DELAY);
    EXPECT_FALSE(View().m_capDialog.IsWindowVisible());
    ASSERT_TRUE(harness.DeliverGame(SUB_S_CAP_SET, CapSet(5000, ME)));
    EXPECT_FALSE(View().m_confirmDialog.IsWindowVisible());
    ASSERT_TRUE(harness.DeliverGame(SUB_S_BET_TURN, BetTurn(ME, 5000, false)));
    EXPECT_FALSE(View().BetControlsShown());
    // Runs past the betting time, and further below past the start time. For a player the first
    // would send zeros and the second would close the client, so both clocks must have no such
    // effect for a looker.
    harness.Advance(BET_SECONDS * 1000 + 1000);
    ASSERT_TRUE(harness.DeliverGame(SUB_S_GAME_END, GameEnd(1, {0, 0, 0, 0})));
    harness.Advance(START_SECONDS * 1000 + 1000);
    EXPECT_TRUE(harness.Sent().empty());
    EXPECT_FALSE(harness.Closed());
}

} // namespace
} // namespace Kelsary::testing
