// Every server record is outside input: sizes, chairs, counts and card bytes are checked before use,
// and a rejected record leaves the engine as it was.
#include "CorlithTable.h"

#include <array>
#include <cstring>
#include <functional>

namespace Corlith::testing {
namespace {

// What a record changes. The game status is left out: the frame takes it from every status record.
struct EngineState {
    // The own cards as the engine holds them, not as the hand control shows them.
    std::vector<BYTE> hand;
    std::array<BYTE, 3> cardCounts;
    WORD banker;
    WORD current;
    // The cards to beat, copied out because the engine only hands out a pointer and a count.
    std::vector<BYTE> turn;
    // This moves when a play opens a new entry in the round history, so a refused play that was
    // half recorded would show up here.
    LONG roundCount;
    WORD multiple;
    std::array<BYTE, 3> passMarks;
    std::array<BYTE, 3> callMarks;
    std::array<BYTE, 3> playedCounts;
    LONG stake;
    LONG cap;
    // Played and remaining cards per card value, COUNTER_VALUES entries each, with index 0
    // standing for the threes.
    std::vector<BYTE> played;
    std::vector<BYTE> remaining;
    // The numbers of messages and sounds so far. A refused record must not send or play anything,
    // and one extra entry is enough to tell.
    std::size_t sends;
    std::size_t sounds;
    // The running clock and its chair, because a record that is refused late might already have
    // stopped or moved it.
    WORD clockId;
    WORD clockChair;
    bool gameEnded;
    // The defaulted comparison covers each member, so a new field is compared as soon as State()
    // fills it.
    bool operator==(const EngineState&) const = default;
};

// Copies a record byte for byte into the form the harness delivers. This is valid only for
// trivially copyable types, so a record must not own strings or containers.
template <class Record> std::vector<BYTE> BytesOf(const Record& record) {
    std::vector<BYTE> bytes(sizeof(Record));
    std::memcpy(bytes.data(), &record, sizeof(Record));
    return bytes;
}

class RecordChecks : public CorlithTable {
protected:
    // A game in play: the own chair leads with seven cards against a pair on the table.
    void SetUp() override {
        // The base set-up has to run first, since it starts the table that the status is delivered
        // to. The state is then deliberately not empty: with cards in the hand and on the table, a
        // refused record that cleared something would be noticed.
        CorlithTable::SetUp();
        ASSERT_TRUE(harness.DeliverStatus(
            GS_PLAY, PlayStatus(Cards("2s As Kh Qd 9c 7h 3d"), ME, LEFT, Cards("5s 5h"))));
    }
    // Takes a snapshot to compare before and after a delivery. Lists and arrays are copied, so the
    // earlier snapshot does not follow later changes in the engine.
    EngineState State() {
        CClientEngine& engine = Engine();
        CTableView& view = View();
        // The values are matched to the fields by position. A field added to or moved in
        // EngineState must be added or moved here too; two neighbours of the same type would
        // otherwise swap without an error from the compiler.
        return EngineState{Hand(),
                           {engine.CardCount(0), engine.CardCount(1), engine.CardCount(2)},
                           engine.BankerChair(),
                           engine.CurrentChair(),
                           {engine.TurnCards(), engine.TurnCards() + engine.TurnCount()},
                           engine.RoundCount(),
                           view.m_multiple,
                           {view.m_passMark[0], view.m_passMark[1], view.m_passMark[2]},
                           {view.m_callMark[0], view.m_callMark[1], view.m_callMark[2]},
                           {view.m_playedCounts[0], view.m_playedCounts[1], view.m_playedCounts[2]},
                           view.m_stakeScore,
                           view.m_capScore,
                           {engine.PlayedPerValue(), engine.PlayedPerValue() + COUNTER_VALUES},
                           {engine.RemainingPerValue(), engine.RemainingPerValue() + COUNTER_VALUES},
                           harness.Sent().size(),
                           harness.Sounds().size(),
                           harness.RunningClockId(),
                           harness.ClockChair(),
                           engine.GameEnded()};
    }
};

// One kind of record for the size tests, with a valid example of its bytes.
struct SizedRecord {
    std::string name;
    bool status; // a status record (the number is the game status) rather than a game record
    WORD number;
    // Builds the bytes afresh on each call, so a test can cut or lengthen its own copy without
    // disturbing the others.
    std::function<std::vector<BYTE>()> bytes;
    // With this default the table entries may leave the value out; just the play sets it.
    bool longerAccepted = false;
};

// A valid end record that the bad-field cases start from, each spoiling one value. It has to be
// accepted as it stands, or those cases would be refused for the wrong reason.
GameEndRecord EndRecord() {
    auto record = ZeroedRecord<GameEndRecord>();
    record.lGameScore[0] = 60;
    record.lGameScore[1] = -30;
    record.lGameScore[2] = -30;
    // Two cards are left at this chair so that a case can spoil the second one and still be inside
    // the count.
    record.cbCardCount[1] = 2;
    record.cbCardData[1][0] = 0x33;
    record.cbCardData[1][1] = 0x23;
    record.cbEndAnimation = END_BANKER_WINS;
    record.cbLastCards[0] = 0x03;
    // One last card makes the last chair matter: with cards present a chair is required, which the
    // case without a chair relies on.
    record.cbLastCount = 1;
    record.wLastChair = ME;
    record.wFinalMultiple = 2;
    return record;
}

// The size tests run once for each entry. They arrive at a table that is already in play, so a
// start, a call or a free status has to be accepted there as well.
std::vector<SizedRecord> SizedRecords() {
    return {
        {"GameStart", false, SUB_S_GAME_START,
         [] { return BytesOf(StartRecord(Cards("3d 4d 5d 6d 7d 8d 9d 10d Jd Qd Kd Ad 2d 3c 4c 5c 6c"))); }},
        {"CallScore", false, SUB_S_CALL_SCORE, [] { return BytesOf(CallRecord(RIGHT, LEFT, 1, 1)); }},
        {"Banker", false, SUB_S_BANKER_INFO, [] { return BytesOf(BankerInfo(RIGHT, 2, Cards("3h 4h 5h"))); }},
        {"OutCard", false, SUB_S_OUT_CARD, [] { return BytesOf(Play(LEFT, ME, Cards("8s 8h"))); }, true},
        {"PassCard", false, SUB_S_PASS_CARD, [] { return BytesOf(Pass(LEFT, ME)); }},
        {"GameEnd", false, SUB_S_GAME_END, [] { return BytesOf(EndRecord()); }},
        {"StatusFree", true, GS_FREE, [] { return BytesOf(FreeStatus(BASE_SCORE)); }},
        {"StatusCall", true, GS_CALL,
         [] {
             // The call status has no helper here and is filled in by hand. Its seventeen places
             // get real cards, because the card bytes are checked along with the chair.
             auto record = ZeroedRecord<StatusCallRecord>();
             record.lBaseScore = BASE_SCORE;
             record.wCurrentCaller = RIGHT;
             const auto hand = Cards("3d 4d 5d 6d 7d 8d 9d 10d Jd Qd Kd Ad 2d 3c 4c 5c 6c");
             std::copy(hand.begin(), hand.end(), record.cbHandCards);
             return BytesOf(record);
         }},
        {"StatusPlay", true, GS_PLAY,
         [] { return BytesOf(PlayStatus(Cards("3d 4d"), RIGHT, LEFT, Cards("9s"))); }},
    };
}

class RecordSizes : public RecordChecks, public ::testing::WithParamInterface<SizedRecord> {
protected:
    // Status and game records enter through different doors of the harness. The number is kept as
    // a WORD for both, and a status takes it as a byte.
    bool Deliver(const std::vector<BYTE>& bytes) {
        const SizedRecord& record = GetParam();
        return record.status ? harness.DeliverStatus(static_cast<BYTE>(record.number), bytes)
                             : harness.DeliverGame(record.number, bytes);
    }
};

TEST_P(RecordSizes, OneByteShortIsRejectedAndChangesNothing) {
    std::vector<BYTE> bytes = GetParam().bytes();
    // One byte less is the smallest shortage, which a check that is off by one would let through.
    bytes.pop_back();
    const EngineState before = State();
    EXPECT_FALSE(Deliver(bytes));
    EXPECT_EQ(State(), before);
}

TEST_P(RecordSizes, OneByteLongIsRejectedExceptThePlay) {
    std::vector<BYTE> bytes = GetParam().bytes();
    // The extra byte is arbitrary. The play alone may be longer than its record; the others need
    // the exact size.
    bytes.push_back(0x5A);
    const EngineState before = State();
    EXPECT_EQ(Deliver(bytes), GetParam().longerAccepted);
    // An accepted play is meant to change the table, so comparing the state makes sense only for
    // the refused records.
    if (!GetParam().longerAccepted) {
        EXPECT_EQ(State(), before);
    }
}

TEST_P(RecordSizes, TheExactSizeIsAccepted) {
    // This is the counterpart to the refusals: it shows that the example bytes are good and that
    // the size alone made the other deliveries fail.
    EXPECT_TRUE(Deliver(GetParam().bytes()));
}

TEST_P(RecordSizes, NoDataIsRejected) {
    const EngineState before = State();
    // An empty vector stands for a message without data, for which nothing may be read at all.
    EXPECT_FALSE(Deliver({}));
    EXPECT_EQ(State(), before);
}

// The name becomes part of the test name, where googletest accepts only letters, digits and
// underscores and wants no duplicates.
INSTANTIATE_TEST_SUITE_P(EveryRecord, RecordSizes, ::testing::ValuesIn(SizedRecords()),
                         [](const auto& info) { return info.param.name; });

TEST_F(RecordChecks, ALongerPlayIsReadAsItsThirtyBytes) {
    std::vector<BYTE> bytes = BytesOf(Play(LEFT, ME, Cards("8s 8h")));
    // Everything after the record itself is filler. If the engine took the count or the cards from
    // the message length, these bytes would turn up among the turn cards.
    bytes.resize(64, 0x7F);
    ASSERT_TRUE(harness.DeliverGame(SUB_S_OUT_CARD, bytes));
    EXPECT_EQ(std::vector<BYTE>(Engine().TurnCards(), Engine().TurnCards() + Engine().TurnCount()),
              Cards("8s 8h"));
    // The left player started with seventeen cards, and two of them were played.
    EXPECT_EQ(Engine().CardCount(LEFT), 15);
}

TEST_F(RecordChecks, UnknownSubCommandsAndStatusesAreRejected) {
    const EngineState before = State();
    // The data is a well-formed pass, so only the sub-command can be the reason for the refusal.
    // The status numbers below are tried with a well-formed free status in the same way.
    for (WORD sub : {0, 1, 99, 106, 200}) {
        EXPECT_FALSE(harness.DeliverGame(sub, BytesOf(Pass(LEFT, ME)))) << sub;
    }
    for (BYTE status : {1, 99, 102, 255}) {
        // The cast makes a failure print the number; a BYTE would be written as a character.
        EXPECT_FALSE(harness.DeliverStatus(status, BytesOf(FreeStatus()))) << int(status);
    }
    EXPECT_EQ(State(), before);
}

// A record that is right except for one value, delivered at its correct size so that the size
// check does not hide the field check.
struct BadField {
    std::string name;
    bool status;
    WORD number;
    std::function<std::vector<BYTE>()> bytes;
};

// Returns a builder that spoils a copy of a good record when the test asks for its bytes. Callers
// name the record type, as in Spoilt<S>, because the compiler cannot deduce it from a lambda
// passed as a std::function.
template <class Record>
std::function<std::vector<BYTE>()> Spoilt(Record record, std::function<void(Record&)> spoil) {
    // The lambda owns its copy of the record and must be mutable to change it. Calling it twice
    // gives the same bytes, since each case merely assigns a fixed value.
    return [record, spoil]() mutable {
        spoil(record);
        return BytesOf(record);
    };
}

// Seventeen distinct valid cards, so that a start record is refused for the spoiled value and not
// for its hand. The unnamed namespace keeps it apart from the hand of the same name in the script
// tests.
const auto kHand = Cards("3d 4d 5d 6d 7d 8d 9d 10d Jd Qd Kd Ad 2d 3c 4c 5c 6c");

std::vector<BadField> BadFields() {
    using S = GameStartRecord;
    using C = CallScoreRecord;
    using B = BankerRecord;
    using O = OutCardRecord;
    using P = PassCardRecord;
    using E = GameEndRecord;
    using SC = StatusCallRecord;
    using SP = StatusPlayRecord;
    // The shared base for the play status. It has one card on the table, because the cases for the
    // turn chair and the turn card need a turn to spoil.
    const StatusPlayRecord play = PlayStatus(Cards("3d 4d"), RIGHT, LEFT, Cards("9s"));
    // The bad values sit close to the limits. Chairs run from 0 to 2, so 3 is the first wrong one,
    // and INVALID_CHAIR is tried where a real chair is needed. A play or turn of 21 cards is one
    // more than a banker can hold, and 18 is already too many at the end. Bad cards lie inside the
    // count: zero, a rank of 14 such as 0x0E, or a suit digit that no card has, as in 0x5D.
    return {
        {"StartFirstCallerChair3", false, SUB_S_GAME_START,
         Spoilt<S>(StartRecord(kHand), [](S& r) { r.wFirstCaller = 3; })},
        {"StartFaceUpChairNobody", false, SUB_S_GAME_START,
         Spoilt<S>(StartRecord(kHand), [](S& r) { r.wFaceUpChair = INVALID_CHAIR; })},
        {"StartCardNotACard", false, SUB_S_GAME_START,
         Spoilt<S>(StartRecord(kHand), [](S& r) { r.cbCardData[5] = 0x4F; })},
        {"StartFaceUpCardNotACard", false, SUB_S_GAME_START,
         Spoilt<S>(StartRecord(kHand), [](S& r) { r.cbFaceUpCard = 0x0E; })},
        {"CallChair3", false, SUB_S_CALL_SCORE,
         Spoilt<C>(CallRecord(RIGHT, LEFT, 1, 1), [](C& r) { r.wCallChair = 3; })},
        {"CallNextChair7", false, SUB_S_CALL_SCORE,
         Spoilt<C>(CallRecord(RIGHT, LEFT, 1, 1), [](C& r) { r.wNextCaller = 7; })},
        {"BankerChair3", false, SUB_S_BANKER_INFO,
         Spoilt<B>(BankerInfo(RIGHT, 2, Cards("3h 4h 5h")), [](B& r) { r.wBankerChair = 3; })},
        {"BankerFirstNobody", false, SUB_S_BANKER_INFO,
         Spoilt<B>(BankerInfo(RIGHT, 2, Cards("3h 4h 5h")), [](B& r) { r.wFirstPlayer = INVALID_CHAIR; })},
        {"BankerBottomNotACard", false, SUB_S_BANKER_INFO,
         Spoilt<B>(BankerInfo(RIGHT, 2, Cards("3h 4h 5h")), [](B& r) { r.cbBottomCards[2] = 0x3E; })},
        {"PlayCount21", false, SUB_S_OUT_CARD,
         Spoilt<O>(Play(LEFT, ME, Cards("8s 8h")), [](O& r) { r.cbCardCount = 21; })},
        {"PlayChair3", false, SUB_S_OUT_CARD,
         Spoilt<O>(Play(LEFT, ME, Cards("8s 8h")), [](O& r) { r.wOutChair = 3; })},
        {"PlayChairNobody", false, SUB_S_OUT_CARD,
         Spoilt<O>(Play(LEFT, ME, Cards("8s 8h")), [](O& r) { r.wOutChair = INVALID_CHAIR; })},
        {"PlayNextChair4", false, SUB_S_OUT_CARD,
         Spoilt<O>(Play(LEFT, ME, Cards("8s 8h")), [](O& r) { r.wNextChair = 4; })},
        {"PlayCardZero", false, SUB_S_OUT_CARD,
         Spoilt<O>(Play(LEFT, ME, Cards("8s 8h")), [](O& r) { r.cbCardData[1] = 0; })},
        {"PlayCardNotACard", false, SUB_S_OUT_CARD,
         Spoilt<O>(Play(LEFT, ME, Cards("8s 8h")), [](O& r) { r.cbCardData[0] = 0x5D; })},
        {"PassChair3", false, SUB_S_PASS_CARD, Spoilt<P>(Pass(LEFT, ME), [](P& r) { r.wPassChair = 3; })},
        {"PassNextNobody", false, SUB_S_PASS_CARD,
         Spoilt<P>(Pass(LEFT, ME), [](P& r) { r.wNextChair = INVALID_CHAIR; })},
        {"EndCardsLeft18", false, SUB_S_GAME_END,
         Spoilt<E>(EndRecord(), [](E& r) { r.cbCardCount[2] = 18; })},
        {"EndLastCount21", false, SUB_S_GAME_END, Spoilt<E>(EndRecord(), [](E& r) { r.cbLastCount = 21; })},
        {"EndLastChair3", false, SUB_S_GAME_END, Spoilt<E>(EndRecord(), [](E& r) { r.wLastChair = 3; })},
        {"EndLastNobodyWithCards", false, SUB_S_GAME_END,
         Spoilt<E>(EndRecord(), [](E& r) { r.wLastChair = INVALID_CHAIR; })},
        {"EndCardLeftNotACard", false, SUB_S_GAME_END,
         Spoilt<E>(EndRecord(), [](E& r) { r.cbCardData[1][1] = 0; })},
        {"StatusCallCaller3", true, GS_CALL, Spoilt<SC>(SC{}, [](SC& r) { r.wCurrentCaller = 3; })},
        {"StatusCallCardNotACard", true, GS_CALL, Spoilt<SC>(SC{}, [](SC& r) { r.cbHandCards[16] = 0x43; })},
        {"StatusPlayCardsLeft21", true, GS_PLAY, Spoilt<SP>(play, [](SP& r) { r.cbCardsLeft[ME] = 21; })},
        {"StatusPlayTurnCount21", true, GS_PLAY, Spoilt<SP>(play, [](SP& r) { r.cbTurnCount = 21; })},
        {"StatusPlayBanker3", true, GS_PLAY, Spoilt<SP>(play, [](SP& r) { r.wBankerChair = 3; })},
        {"StatusPlayCurrentNobody", true, GS_PLAY,
         Spoilt<SP>(play, [](SP& r) { r.wCurrentChair = INVALID_CHAIR; })},
        {"StatusPlayTurnChairNobody", true, GS_PLAY,
         Spoilt<SP>(play, [](SP& r) { r.wTurnChair = INVALID_CHAIR; })},
        {"StatusPlayTurnCardZero", true, GS_PLAY, Spoilt<SP>(play, [](SP& r) { r.cbTurnCards[0] = 0; })},
    };
}

class BadFieldRecords : public RecordChecks, public ::testing::WithParamInterface<BadField> {};

TEST_P(BadFieldRecords, AreRejectedAndChangeNothing) {
    const BadField& bad = GetParam();
    // The snapshot is taken before delivery and compared as a whole afterwards, so a record that
    // was partly applied before its bad field was found fails here as well.
    const EngineState before = State();
    const std::vector<BYTE> bytes = bad.bytes();
    const bool accepted = bad.status ? harness.DeliverStatus(static_cast<BYTE>(bad.number), bytes)
                                     : harness.DeliverGame(bad.number, bytes);
    EXPECT_FALSE(accepted);
    EXPECT_EQ(State(), before);
}

INSTANTIATE_TEST_SUITE_P(ChairsCountsAndCards, BadFieldRecords, ::testing::ValuesIn(BadFields()),
                         [](const auto& info) { return info.param.name; });

TEST_F(RecordChecks, TheCardCounterNeverGoesBelowZero) {
    // The same three nines are played three times, nine cards of a value that has four. The left
    // player's seventeen cards cover this, so only the counter reaches its limit.
    for (int round = 0; round < 3; ++round) {
        ASSERT_TRUE(harness.DeliverGame(SUB_S_OUT_CARD, Play(LEFT, RIGHT, Cards("9s 9h 9d"))));
    }
    // Index 9 - 3 is the place of the nines. What remains stops at 0, while the played number goes
    // on to 9; the counter window must show the same 0 as the engine.
    EXPECT_EQ(Engine().RemainingPerValue()[9 - 3], 0);
    EXPECT_EQ(Engine().PlayedPerValue()[9 - 3], 9);
    EXPECT_EQ(View().m_cardCounter.Remaining()[9 - 3], 0);
}

TEST_F(RecordChecks, ACardCountNeverGoesBelowZero) {
    StatusPlayRecord status = PlayStatus(Cards("3d"), RIGHT, LEFT, {});
    // Two cards left and four played. The count is a byte, so a plain subtraction would wrap round
    // to 254 and not become negative.
    status.cbCardsLeft[LEFT] = 2;
    ASSERT_TRUE(harness.DeliverStatus(GS_PLAY, status));
    ASSERT_TRUE(harness.DeliverGame(SUB_S_OUT_CARD, Play(LEFT, ME, Cards("8s 8h 8d 8c"))));
    EXPECT_EQ(Engine().CardCount(LEFT), 0);
    EXPECT_EQ(View().m_leftCount, 0);
}

TEST_F(RecordChecks, ALongGameKeepsTheRoundHistoryInItsTwentyEntries) {
    // Each play hands the turn to the own chair, which opens a new history entry, so thirty plays
    // need more entries than there are. The card changes with the round, so neighbouring entries
    // can be told apart.
    for (int round = 0; round < 30; ++round) {
        ASSERT_TRUE(
            harness.DeliverGame(SUB_S_OUT_CARD, Play(RIGHT, ME, {static_cast<BYTE>(0x01 + round % 13)})));
    }
    // The count is the index of the newest entry and stops at the last place; from then on the
    // older entries move down and the oldest drop out.
    EXPECT_EQ(Engine().RoundCount(), ROUND_HISTORY - 1);
    const RoundCards& latest = Engine().RoundHistory(ROUND_HISTORY - 1);
    EXPECT_EQ(latest.counts[RIGHT], 1);
    // The last loop value is 29, and 29 % 13 is 3, so the newest card is 0x04. The entry before it
    // is from round 28 and holds 0x03.
    EXPECT_EQ(latest.cards[RIGHT][0], 0x01 + 29 % 13);
    const RoundCards& before = Engine().RoundHistory(ROUND_HISTORY - 2);
    EXPECT_EQ(before.cards[RIGHT][0], 0x01 + 28 % 13) << "the last-round display shows the round before";
}

} // namespace
} // namespace Corlith::testing
