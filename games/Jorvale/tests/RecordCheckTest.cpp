// Records from the server are outside input: each at its size, one more and one less; chairs, counts and
// card bytes out of range; unknown sub-commands and statuses. A rejected record changes nothing.
#include "JorvaleTable.h"

#include "Amounts.h"

#include <cstring>

namespace Jorvale::testing {
namespace {

// Copies the object's raw bytes, padding included, so the result is exactly sizeof(Record) long
// and passes the size check. Only for plain structs without pointers or owned memory.
template <class Record> std::vector<BYTE> BytesOf(const Record& record) {
    const auto* bytes = reinterpret_cast<const BYTE*>(&record);
    return std::vector<BYTE>(bytes, bytes + sizeof record);
}

// What a rejected record must leave as it was.
struct EngineSnapshot {
    BYTE status;
    LONG cell;
    INT64 charge, showHand, turnMax, high;
    std::array<INT64, GAME_PLAYER> street, table;
    std::array<BYTE, GAME_PLAYER> playing;
    WORD current;
    BYTE flag;
    int dealQueue, chipsInPot, chipsToSeat;
    INT64 pot;
    std::array<INT64, VIEW_CHAIRS> shown, tableScores, endTargets;
    // The defaulted comparison goes through every member and array element, so a field added above
    // is compared without further work. It still has to be filled in Snapshot, or it stays zero on
    // both sides and proves nothing.
    bool operator==(const EngineSnapshot&) const = default;
};

class RecordCheck : public JorvaleTable {
protected:
    EngineSnapshot Snapshot() {
        EngineSnapshot s{};
        s.status = harness.Frame().GameStatus();
        s.cell = Engine().CellScore();
        s.charge = Engine().GameCharge();
        s.showHand = Engine().ShowHandTotal();
        s.turnMax = Engine().TurnMaximum();
        s.high = Engine().HighTotal();
        // The engine's values are indexed by the server's chair number, the view's arrays further
        // down by view chair. The two loops must not be merged, because the same index means
        // different seats.
        for (WORD chair = 0; chair < GAME_PLAYER; ++chair) {
            s.street[chair] = Engine().StreetBet(chair);
            s.table[chair] = Engine().TableBet(chair);
            s.playing[chair] = Engine().Playing(chair);
        }
        s.current = Engine().CurrentChair();
        s.flag = Engine().ShowHandFlag();
        s.dealQueue = View().m_dealQueue.GetCount();
        s.chipsInPot = View().m_chipsInPot.GetCount();
        s.chipsToSeat = View().m_chipsToSeat.GetCount();
        s.pot = View().m_potAmount;
        for (WORD view = 0; view < VIEW_CHAIRS; ++view) {
            s.shown[view] = View().m_shownScore[view];
            s.tableScores[view] = View().m_tableScore[view];
            s.endTargets[view] = View().m_endScoreTarget[view];
        }
        return s;
    }
    // A game under way with chips and cards still flying: a bet, then a street's cards queued.
    void GameInFlight() {
        // No time is advanced between these deliveries. That keeps the cards in the queue, so a
        // snapshot taken afterwards can reveal a rejected record that cleared or finished them.
        ASSERT_TRUE(harness.DeliverGame(SUB_S_GAME_START, StartRecord(FACE_UP, OWN_HOLE, 3)));
        ASSERT_TRUE(harness.DeliverGame(SUB_S_ADD_SCORE, BetRecord(3, 4, 40, 30)));
        ASSERT_TRUE(
            harness.DeliverGame(SUB_S_SEND_CARD, Street(4, 4, 100, {{0x06, 0x17, 0x28, 0x39, 0x0A}})));
        // Chair 4 puts in 20 on the new street: 40 from before plus 20 gives the high of 60.
        ASSERT_TRUE(harness.DeliverGame(SUB_S_ADD_SCORE, BetRecord(4, 0, 60, 20)));
        ASSERT_TRUE(
            harness.DeliverGame(SUB_S_SEND_CARD, Street(4, 4, 100, {{0x07, 0x18, 0x29, 0x3A, 0x0B}})));
    }
};

struct SizeCase {
    WORD sub;
    std::size_t size;
};

TEST_F(RecordCheck, GameRecordsAreTakenAtTheirSizeOnly) {
    const SizeCase cases[] = {{SUB_S_GAME_START, sizeof(GameStartRecord)},
                              {SUB_S_ADD_SCORE, sizeof(AddScoreRecord)},
                              {SUB_S_GIVE_UP, sizeof(GiveUpRecord)},
                              {SUB_S_SEND_CARD, sizeof(SendCardRecord)},
                              {SUB_S_GAME_END, sizeof(GameEndRecord)}};
    // The zero-filled records below would hardly differ from an idle table. Against a running
    // game, a wrongly accepted one shows up in the snapshot.
    GameInFlight();
    for (const SizeCase& c : cases) {
        // Size zero stands beside the two near misses because an empty record has no first byte to
        // read.
        for (const std::size_t size : {c.size - 1, c.size + 1, std::size_t{0}}) {
            const EngineSnapshot before = Snapshot();
            EXPECT_FALSE(harness.DeliverGame(c.sub, std::vector<BYTE>(size, 0))) << c.sub << " at " << size;
            EXPECT_EQ(Snapshot(), before) << c.sub << " at " << size;
        }
    }
    // At the exact size (all zero: chair 0 everywhere, no cards) each is taken.
    for (const SizeCase& c : cases) {
        EXPECT_TRUE(harness.DeliverGame(c.sub, std::vector<BYTE>(c.size, 0))) << c.sub;
    }
}

TEST_F(RecordCheck, StatusRecordsAreTakenAtTheirSizeOnly) {
    const std::pair<BYTE, std::size_t> cases[] = {{GS_FREE, sizeof(StatusFreeRecord)},
                                                  {GS_PLAYING, sizeof(StatusPlayRecord)}};
    for (const auto& [status, size] : cases) {
        for (const std::size_t wrong : {size - 1, size + 1}) {
            const EngineSnapshot before = Snapshot();
            EXPECT_FALSE(harness.DeliverStatus(status, std::vector<BYTE>(wrong, 0)))
                << int{status} << " at " << wrong;
            EXPECT_EQ(Snapshot(), before);
        }
        // Shows that the size alone caused the two rejections above, as the content is zero in all
        // three deliveries.
        EXPECT_TRUE(harness.DeliverStatus(status, std::vector<BYTE>(size, 0))) << int{status};
    }
}

TEST_F(RecordCheck, UnknownSubCommandsAreAcceptedAndUnknownStatusesRejected) {
    for (const WORD sub : {WORD{0}, WORD{1}, WORD{99}, WORD{105}, WORD{300}}) {
        // The seven bytes fit no particular record, so the result shows that an unknown
        // sub-command is passed over without a look at its data.
        EXPECT_TRUE(harness.DeliverGame(sub, std::vector<BYTE>(7, 0xAB))) << sub;
    }
    for (const BYTE status : {BYTE{1}, BYTE{99}, BYTE{101}, BYTE{255}}) {
        // The data has the size of a full playing record, so a short record can't be the reason
        // for the refusal.
        EXPECT_FALSE(harness.DeliverStatus(status, std::vector<BYTE>(sizeof(StatusPlayRecord), 0)))
            << int{status};
    }
    EXPECT_TRUE(GameSends().empty());
}

// One bad field, written into an otherwise sound record.
struct BadField {
    const char* name;
    WORD sub;
    std::vector<BYTE> bytes;
};

// Each case takes a record that would be accepted and spoils one field, so a rejection points to
// the check of that field. The name appears in the failure message.
std::vector<BadField> BadFields() {
    std::vector<BadField> cases;
    // Takes the record by value: the change hits a copy, and the base record stays sound for the
    // next case.
    const auto with = [](auto record, auto change) {
        change(record);
        return BytesOf(record);
    };
    const auto start = StartRecord(FACE_UP, OWN_HOLE, 3);
    cases.push_back(
        {"start: current chair 5", SUB_S_GAME_START, with(start, [](auto& r) { r.wCurrentUser = 5; })});
    // Low nibble 14 is one past the king, the highest rank.
    cases.push_back(
        {"start: hole card 0x0E", SUB_S_GAME_START, with(start, [](auto& r) { r.cbHoleCard = 0x0E; })});
    cases.push_back(
        {"start: face-up card 0x40", SUB_S_GAME_START, with(start, [](auto& r) { r.cbCardData[2] = 0x41; })});
    const auto bet = BetRecord(3, 4, 40, 30);
    // NO_CHAIR can stand for "nobody to act" as the current chair, but a bet needs a chair that
    // made it.
    cases.push_back(
        {"bet: chair 0xFFFF", SUB_S_ADD_SCORE, with(bet, [](auto& r) { r.wAddScoreUser = NO_CHAIR; })});
    cases.push_back(
        {"bet: current chair 7", SUB_S_ADD_SCORE, with(bet, [](auto& r) { r.wCurrentUser = 7; })});
    const auto giveUp = GiveUp(3, 4, 500, 80);
    cases.push_back({"give-up: chair 5", SUB_S_GIVE_UP, with(giveUp, [](auto& r) { r.wGiveUpUser = 5; })});
    cases.push_back(
        {"give-up: current chair 6", SUB_S_GIVE_UP, with(giveUp, [](auto& r) { r.wCurrentUser = 6; })});
    const auto street = Street(2, 2, 200, {{0x06, 0x17, 0x28, 0x39, 0x0A}});
    // Only the count is raised; the record keeps its size, so the size check lets it through and
    // the count check has to catch it.
    cases.push_back(
        {"street: 4 rows", SUB_S_SEND_CARD, with(street, [](auto& r) { r.cbSendCardCount = 4; })});
    cases.push_back(
        {"street: first chair 5", SUB_S_SEND_CARD, with(street, [](auto& r) { r.wStartChair = 5; })});
    cases.push_back(
        {"street: current chair 5", SUB_S_SEND_CARD, with(street, [](auto& r) { r.wCurrentUser = 5; })});
    // The bad byte sits in the last chair's column, so a check that stops before the end of the
    // row would miss it.
    cases.push_back(
        {"street: card 0x3E", SUB_S_SEND_CARD, with(street, [](auto& r) { r.cbCardData[0][4] = 0x3E; })});
    const auto end = EndRecord({0x11, 0, 0, 0, 0}, {10, -10, 0, 0, 0});
    cases.push_back(
        {"end: hole card 0x50", SUB_S_GAME_END, with(end, [](auto& r) { r.cbCardData[1] = 0x50; })});
    return cases;
}

TEST_F(RecordCheck, BadChairsCountsAndCardsRejectTheRecordAndChangeNothing) {
    GameInFlight();
    // Without cards in the queue, the claim that they stay queued would hold for an empty table as
    // well.
    ASSERT_GT(View().m_dealQueue.GetCount(), 0);
    for (const BadField& c : BadFields()) {
        const EngineSnapshot before = Snapshot();
        EXPECT_FALSE(harness.DeliverGame(c.sub, c.bytes)) << c.name;
        EXPECT_EQ(Snapshot(), before) << c.name << ": the flying cards stay queued too";
    }
    EXPECT_TRUE(GameSends().empty());
}

TEST_F(RecordCheck, BadPlayingStatusIsRejected) {
    // The base for the three bad copies, and itself valid: delivered at the end, it proves that
    // nothing but the changed fields led to the rejections.
    auto record = ZeroedRecord<StatusPlayRecord>();
    record.wCurrentUser = NO_CHAIR;
    auto countSix = record;
    // One card more than a hand of five.
    countSix.cbCardCount[2] = 6;
    auto badCard = record;
    // The count must reach the bad card: with a count of 2, index 1 is the last card in use. At
    // count 0 the byte would lie outside the hand.
    badCard.cbCardCount[2] = 2;
    badCard.cbHandCardData[2][1] = 0x0F;
    auto badChair = record;
    badChair.wCurrentUser = 5;
    for (const auto& bad : {countSix, badCard, badChair}) {
        const EngineSnapshot before = Snapshot();
        EXPECT_FALSE(harness.DeliverStatus(GS_PLAYING, bad));
        EXPECT_EQ(Snapshot(), before);
    }
    EXPECT_TRUE(harness.DeliverStatus(GS_PLAYING, record)) << "nobody to act is sound";
}

TEST_F(RecordCheck, CardBytesZeroAndFFAreTakenAsHidden) {
    auto start = StartRecord({0xFF, 0x12, 0, 0x34, 0x05}, 0xFF, 3);
    EXPECT_TRUE(harness.DeliverGame(SUB_S_GAME_START, start));
    // A byte of 0xFF is a hidden card, so chair 0 plays; zero means no card, so chair 2 sits the
    // game out.
    EXPECT_EQ(Engine().Playing(0), 1);
    EXPECT_EQ(Engine().Playing(2), 0);
}

TEST_F(RecordCheck, HugeAmountsSaturateAndBoundTheChips) {
    auto start = StartRecord(FACE_UP, OWN_HOLE, 3, AMOUNT_MAX, AMOUNT_MAX, CELL);
    // The largest value a 32-bit LONG holds.
    start.lCellScore = 0x7FFFFFFF;
    ASSERT_TRUE(harness.DeliverGame(SUB_S_GAME_START, start));
    // Widened before the multiplication, since five times this cell is 10737418235 and doesn't fit
    // in 32 bits.
    EXPECT_EQ(View().m_potAmount, INT64{0x7FFFFFFF} * GAME_PLAYER);
    EXPECT_LE(View().m_chipsInPot.GetCount(), GAME_PLAYER * MAX_SPLIT_CHIPS);
    ASSERT_TRUE(harness.DeliverGame(SUB_S_ADD_SCORE, BetRecord(3, 4, AMOUNT_MAX, AMOUNT_MAX)));
    EXPECT_LE(View().m_chipsToSeat.GetCount(), MAX_SPLIT_CHIPS);
    EXPECT_EQ(View().m_tableScore[ViewOf(3)], AMOUNT_MAX) << "the total saturates";
    // The saturated total is what comes off the start score; the cell is not taken off a second
    // time.
    EXPECT_EQ(View().m_shownScore[ViewOf(3)], START_SCORE - AMOUNT_MAX);
    // Gives the flying chips time to land, as the stack amount is read only after their flight.
    harness.Advance(1000);
    EXPECT_EQ(View().m_stackAmount[ViewOf(3)], AMOUNT_MAX) << "the chips carry the amount exactly";
    EXPECT_EQ(View().TableTotal(), AMOUNT_MAX);
    // A street without cards still gathers the bets into the pot. The pot already holds five
    // cells, so adding the stack has to saturate again.
    ASSERT_TRUE(harness.DeliverGame(SUB_S_SEND_CARD, Street(4, 4, AMOUNT_MAX, {})));
    EXPECT_EQ(View().m_potAmount, AMOUNT_MAX);
    // No pixels are compared; the drawing code just has to get through amounts of this size.
    harness.RenderView();
}

class LookOn : public JorvaleTable {
protected:
    void SetUp() override { StartTable(true); }
};

TEST_F(LookOn, LookerSendsNothingAndShowsNoControls) {
    ASSERT_TRUE(harness.DeliverStatus(GS_FREE, ZeroedRecord<StatusFreeRecord>()));
    EXPECT_FALSE(Shown(View().m_btStart));
    // The watched chair is to act, which is the moment a player in that chair would get the
    // controls.
    StartGame(ME);
    EXPECT_FALSE(Panel().IsVisible());
    EXPECT_EQ(View().m_cardControl[OWN_VIEW_CHAIR].m_peekAllowed, 0);
    ASSERT_TRUE(harness.DeliverGame(SUB_S_ADD_SCORE, BetRecord(ME, 2, 30, 20)));
    EXPECT_EQ(Engine().StreetBet(ME), 20) << "a looker shows the watched chair's bet from the record";
    ASSERT_TRUE(harness.DeliverGame(SUB_S_ADD_SCORE, BetRecord(2, ME, 30, 20)));
    // Waits half a second beyond the turn time, so a move made on time-out would show up among the
    // sends.
    harness.Advance(TURN_SECONDS * 1000 + 500);
    Press(IDC_FOLLOW);
    Press(IDC_SHOW_HAND);
    Press(IDC_GIVE_UP);
    ASSERT_TRUE(harness.DeliverGame(SUB_S_GAME_END, EndRecord({}, {0, 10, -10, 0, 0})));
    harness.Advance(20000);
    // Looks at every kind of send, not just the game records that GameSends filters out.
    EXPECT_TRUE(harness.Sent().empty());
    EXPECT_FALSE(harness.Closed());
}

TEST(ClientApp, AcceptsTheFrameFromVersionSixSixThree) {
    CClientApp app;
    const std::pair<DWORD, bool> cases[] = {{0x06060300, true},  {0x06060800, true},  {0x06060200, false},
                                            {0x06070300, false}, {0x05060300, false}, {0x06060301, false}};
    for (const auto& [version, accepted] : cases) {
        CTovrelEngine* engine = app.CreateClientEngine(version);
        EXPECT_EQ(engine != nullptr, accepted) << std::hex << version;
        if (engine != nullptr) {
            // This engine was made outside a harness, so the test has to release it itself.
            engine->Release();
        }
    }
}

} // namespace
} // namespace Jorvale::testing
