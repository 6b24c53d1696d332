// Every record of the server at its size, one more and one less; unknown sub-commands and statuses;
// the fields that are outside input (chairs, counts, card bytes), each refused with nothing changed;
// and look-on mode, which sends nothing.
#include "DravinTable.h"

#include <cstring>

namespace Dravin::testing {
namespace {

// The parts of the engine and the view that a refused record must leave as they were.
struct Snapshot {
    WORD current;
    BYTE handCounts[GAME_PLAYER];
    Cards hand;
    // The full HAND_COUNT bytes are kept rather than just the counted cards, so a write behind the
    // counted part is noticed as well. The turn cards are held the same way.
    Cards other;
    BYTE turnCount;
    Cards turn;
    BYTE turnType;
    BYTE tallies[GAME_PLAYER][TALLY_COUNT];
    BYTE entryCounts[GAME_PLAYER];
    bool trustee;
    WORD standing;
    Cards ownShown;
    Cards otherShown;
    Cards ownOut;
    Cards otherOut;
    BYTE viewCounts[GAME_PLAYER];
    INT64 baseScore;
    bool resultShown;
    // For sounds, messages and sent records the number is enough: a refused record that plays,
    // writes or sends something makes one of these lists longer.
    std::size_t sounds;
    std::size_t messages;
    std::size_t sent;
    // The default comparison covers each member, so a field added here is compared without more
    // work, but Take has to fill it or it compares equal by its zero value.
    bool operator==(const Snapshot&) const = default;
};

class RecordCheck : public DravinTable {
protected:
    Snapshot Take() {
        Snapshot snapshot{};
        snapshot.current = Engine().CurrentChair();
        for (WORD chair = 0; chair < GAME_PLAYER; ++chair) {
            snapshot.handCounts[chair] = Engine().HandCount(chair);
            std::memcpy(snapshot.tallies[chair], Engine().BombTally(chair), TALLY_COUNT);
            snapshot.entryCounts[chair] = Engine().CurrentEntry(chair).count;
            snapshot.viewCounts[chair] = View().GetCardCount(chair);
        }
        snapshot.hand = StoredHand();
        snapshot.other = Cards(Engine().OtherCards(), Engine().OtherCards() + HAND_COUNT);
        snapshot.turnCount = Engine().TurnCount();
        snapshot.turn = Cards(Engine().TurnCards(), Engine().TurnCards() + HAND_COUNT);
        snapshot.turnType = Engine().TurnType();
        snapshot.trustee = Engine().Trustee();
        snapshot.standing = Engine().StandingChair();
        snapshot.ownShown = CardsOf(OwnHandControl());
        snapshot.otherShown = CardsOf(OtherHandControl());
        snapshot.ownOut = CardsOf(OwnOut());
        snapshot.otherOut = CardsOf(OtherOut());
        snapshot.baseScore = View().GetBaseScore();
        snapshot.resultShown = Shown(View().m_scoreWindow);
        snapshot.sounds = harness.Sounds().size();
        snapshot.messages = harness.Messages().size();
        snapshot.sent = harness.Sent().size();
        return snapshot;
    }
    // Mid-game: dealt, the other chair has played a pair and the own chair follows.
    void MidGame() {
        // The third argument makes the other chair the starter, so its pair is a proper lead.
        // Afterwards it holds 25 cards, a number the bad play counts rely on.
        Deal(OwnHand(), OtherHand(), OTHER);
        ASSERT_TRUE(harness.DeliverGame(SUB_S_OUT_CARD, Play(OTHER, ME, {Club(3), Diamond(3)})));
    }
};

struct SizeCase {
    WORD sub;
    std::size_t size;
};

class GameRecordSize : public RecordCheck, public ::testing::WithParamInterface<SizeCase> {};

TEST_P(GameRecordSize, OnlyTheExactSizeIsTaken) {
    MidGame();
    const std::size_t size = GetParam().size;
    // The snapshot is taken anew for each wrong size, so a change is blamed on the size that
    // caused it.
    for (const std::size_t wrong : {size - 1, size + 1}) {
        const Snapshot before = Take();
        EXPECT_FALSE(harness.DeliverGame(GetParam().sub, std::vector<BYTE>(wrong, 0))) << wrong;
        EXPECT_EQ(Take(), before) << wrong << " bytes";
    }
}

// The sizes are written as numbers and not as sizeof, so a change in a record's layout cannot pass
// unnoticed. The next test sends the real structures, which ties the two together.
INSTANTIATE_TEST_SUITE_P(Subs, GameRecordSize,
                         ::testing::Values(SizeCase{SUB_S_GAME_START, 112}, SizeCase{SUB_S_OUT_CARD, 66},
                                           SizeCase{SUB_S_PASS_CARD, 6}, SizeCase{SUB_S_GAME_END, 136},
                                           SizeCase{SUB_S_TRUSTEE, 4}));

TEST_F(RecordCheck, EveryRecordIsTakenAtItsSize) {
    EXPECT_TRUE(harness.DeliverGame(SUB_S_GAME_START, StartRecord(OwnHand(), OtherHand(), OTHER)));
    // All 27 cards and the closing tick have to pass before the first play. The records after it
    // then follow the course of a real game: lead, pass that ends the round, trustee, end.
    harness.Advance(DISPATCH_INTERVAL * (HAND_COUNT + 1));
    EXPECT_TRUE(harness.DeliverGame(SUB_S_OUT_CARD, Play(OTHER, ME, {Diamond(3)})));
    EXPECT_TRUE(harness.DeliverGame(SUB_S_PASS_CARD, Pass(ME, OTHER, true)));
    EXPECT_TRUE(harness.DeliverGame(SUB_S_TRUSTEE, TrusteeChange(OTHER, true)));
    EXPECT_TRUE(harness.DeliverGame(SUB_S_GAME_END, EndRecord(5, {}, {})));
    auto free = ZeroedRecord<StatusFreeRecord>();
    EXPECT_TRUE(harness.DeliverStatus(GS_FREE, free));
    for (const std::size_t wrong : {sizeof free - 1, sizeof free + 1}) {
        EXPECT_FALSE(harness.DeliverStatus(GS_FREE, std::vector<BYTE>(wrong, 0)));
    }
    for (const std::size_t wrong : {sizeof(StatusPlayRecord) - 1, sizeof(StatusPlayRecord) + 1}) {
        EXPECT_FALSE(harness.DeliverStatus(GS_PLAYING, std::vector<BYTE>(wrong, 0)));
    }
}

TEST_F(RecordCheck, UnknownSubCommandsAndStatusesAreAcceptedAndChangeNothing) {
    MidGame();
    const Snapshot before = Take();
    // True means the message was dealt with, not that it did anything; a known record of the wrong
    // size gives false instead. The 66 bytes sent with 200 match the size of a play, so it is the
    // sub-command and not the length that decides.
    EXPECT_TRUE(harness.DeliverGame(99, Bytes({1, 2, 3})));
    EXPECT_TRUE(harness.DeliverGame(105));
    EXPECT_TRUE(harness.DeliverGame(200, std::vector<BYTE>(66, 0)));
    EXPECT_TRUE(harness.DeliverStatus(1, Bytes({1})));
    EXPECT_TRUE(harness.DeliverStatus(101, std::vector<BYTE>(272, 0)));
    EXPECT_EQ(Take(), before);
}

// A record made bad in one field.
struct BadField {
    const char* name;
    WORD sub;
    // A plain function pointer is enough because the lambdas in the table capture nothing. The
    // record is built only when the test calls make, not when the table is set up.
    std::vector<BYTE> (*make)();
};

std::vector<BYTE> Raw(const auto& record) {
    const auto* bytes = reinterpret_cast<const BYTE*>(&record);
    // The braces build the vector from a range of two pointers, which gives one element per byte
    // of the record.
    return {bytes, bytes + sizeof record};
}

std::vector<BYTE> StartWith(void (*change)(GameStartRecord&)) {
    // The record is sound before the change, so a refusal can only come from the field the case
    // touches. PlayWith works the same way.
    auto record = StartRecord(OwnHand(), OtherHand());
    change(record);
    return Raw(record);
}
std::vector<BYTE> PlayWith(void (*change)(OutCardRecord&)) {
    auto record = Play(OTHER, ME, {Club(5), Diamond(5)});
    change(record);
    return Raw(record);
}

// Limits are tested just past their ends: the turn-up position runs from 1 to 27, so 0 and 28 are
// refused, and a play of 0 or 28 cards is refused too. A chair has to be 0 or 1, and INVALID_CHAIR
// is no answer to who played.
const BadField kBadFields[] = {
    {"StartChair", SUB_S_GAME_START, [] { return StartWith([](GameStartRecord& r) { r.wStartChair = 2; }); }},
    {"StartCard", SUB_S_GAME_START,
     [] { return StartWith([](GameStartRecord& r) { r.cbCardData[ME][3] = 0x0E; }); }},
    {"StartOtherCard", SUB_S_GAME_START,
     [] { return StartWith([](GameStartRecord& r) { r.cbOtherCards[0] = 0x50; }); }},
    {"TurnUpChair", SUB_S_GAME_START,
     [] { return StartWith([](GameStartRecord& r) { r.wTurnUpChair = 5; }); }},
    {"TurnUpPosition", SUB_S_GAME_START,
     [] { return StartWith([](GameStartRecord& r) { r.cbTurnUpPosition = 28; }); }},
    {"TurnUpPositionZero", SUB_S_GAME_START,
     [] { return StartWith([](GameStartRecord& r) { r.cbTurnUpPosition = 0; }); }},
    {"TurnUpCard", SUB_S_GAME_START,
     [] { return StartWith([](GameStartRecord& r) { r.cbTurnUpCard = 0x3E; }); }},
    {"PlayCountZero", SUB_S_OUT_CARD, [] { return PlayWith([](OutCardRecord& r) { r.cbCardCount = 0; }); }},
    {"PlayCountAbove27", SUB_S_OUT_CARD,
     [] { return PlayWith([](OutCardRecord& r) { r.cbCardCount = 28; }); }},
    {"PlayCountAboveHand", SUB_S_OUT_CARD,
     [] {
         return PlayWith([](OutCardRecord& r) {
             // MidGame leaves the other chair 27 - 2 = 25 cards, so 26 is one too many although it
             // is within the general limit of 27. The loop fills in valid card bytes so that only
             // the count is wrong.
             r.cbCardCount = 26;
             for (int i = 0; i < 26; ++i) {
                 r.cbCardData[i] = Spade(7);
             }
         });
     }},
    {"PlayChair", SUB_S_OUT_CARD, [] { return PlayWith([](OutCardRecord& r) { r.wOutChair = 2; }); }},
    {"PlayNobody", SUB_S_OUT_CARD,
     [] { return PlayWith([](OutCardRecord& r) { r.wOutChair = INVALID_CHAIR; }); }},
    {"PlayNextChair", SUB_S_OUT_CARD, [] { return PlayWith([](OutCardRecord& r) { r.wNextChair = 3; }); }},
    {"PlayZeroCard", SUB_S_OUT_CARD, [] { return PlayWith([](OutCardRecord& r) { r.cbCardData[1] = 0; }); }},
    {"PlayBadCard", SUB_S_OUT_CARD,
     [] { return PlayWith([](OutCardRecord& r) { r.cbCardData[0] = 0x4D; }); }},
    {"PassChair", SUB_S_PASS_CARD, [] { return Raw(Pass(2, ME, false)); }},
    {"PassNextChair", SUB_S_PASS_CARD, [] { return Raw(Pass(OTHER, 7, false)); }},
    {"EndCount", SUB_S_GAME_END,
     [] {
         auto record = EndRecord(0, {}, {});
         record.cbCardCount[OTHER] = 28;
         return Raw(record);
     }},
    {"EndCard", SUB_S_GAME_END, [] { return Raw(EndRecord(0, {0x3F}, {})); }},
    {"TrusteeChair", SUB_S_TRUSTEE, [] { return Raw(TrusteeChange(INVALID_CHAIR, true)); }},
};

class BadRecord : public RecordCheck, public ::testing::WithParamInterface<BadField> {};

TEST_P(BadRecord, IsRefusedAndChangesNothing) {
    MidGame();
    const Snapshot before = Take();
    // The record arrives in a running game, so a handler that clears or copies something before it
    // has checked all fields leaves a trace in the snapshot. The check has to come before the
    // first change.
    EXPECT_FALSE(harness.DeliverGame(GetParam().sub, GetParam().make()));
    EXPECT_EQ(Take(), before);
}

INSTANTIATE_TEST_SUITE_P(Fields, BadRecord, ::testing::ValuesIn(kBadFields),
                         [](const auto& info) { return std::string(info.param.name); });

struct BadStatus {
    const char* name;
    void (*change)(StatusPlayRecord&);
};

// This is the sound record from which each bad status departs by one field. Its parts agree with
// each other: the single card of the turn is also the other chair's entry for the round, and each
// count matches what is filled in.
StatusPlayRecord SoundStatus() {
    auto status = ZeroedRecord<StatusPlayRecord>();
    status.wCurrentChair = ME;
    status.wFinishOrder[0] = status.wFinishOrder[1] = INVALID_CHAIR;
    status.wTurnChair = OTHER;
    status.cbTurnCount = 1;
    status.cbTurnCards[0] = status.cbArrangedTurn[0] = Club(4);
    status.cbRoundCount[ME] = NOTHING_YET;
    status.cbRoundCount[OTHER] = 1;
    status.cbRoundCards[OTHER][0] = Club(4);
    const Cards hand = Sorted(OwnHand());
    std::copy(hand.begin(), hand.end(), status.cbHandCards);
    status.cbCardCount[ME] = HAND_COUNT;
    status.cbCardCount[OTHER] = 20;
    return status;
}

// The hand card at index 26 and the other card at index 19 are the last ones within the counts of
// 27 and 20, so a check that stops one short would miss them. A turn of one card needs an owner,
// while INVALID_CHAIR is fine with an empty turn. Hidden other cards may be zero, but a turn card
// may not.
const BadStatus kBadStatuses[] = {
    {"CurrentChair", [](StatusPlayRecord& s) { s.wCurrentChair = 2; }},
    {"TurnChair", [](StatusPlayRecord& s) { s.wTurnChair = 9; }},
    {"TurnWithoutChair", [](StatusPlayRecord& s) { s.wTurnChair = INVALID_CHAIR; }},
    {"FinishOrder", [](StatusPlayRecord& s) { s.wFinishOrder[1] = 2; }},
    {"TurnCount", [](StatusPlayRecord& s) { s.cbTurnCount = 28; }},
    {"TurnCard", [](StatusPlayRecord& s) { s.cbTurnCards[0] = 0; }},
    {"ArrangedCard", [](StatusPlayRecord& s) { s.cbArrangedTurn[0] = 0x1E; }},
    {"RoundCount", [](StatusPlayRecord& s) { s.cbRoundCount[OTHER] = 28; }},
    {"RoundCard", [](StatusPlayRecord& s) { s.cbRoundCards[OTHER][0] = 0x4A; }},
    {"HandCount", [](StatusPlayRecord& s) { s.cbCardCount[ME] = 28; }},
    {"OtherCount", [](StatusPlayRecord& s) { s.cbCardCount[OTHER] = 0xFF; }},
    {"HandCard", [](StatusPlayRecord& s) { s.cbHandCards[26] = 0x5F; }},
    {"OtherCard", [](StatusPlayRecord& s) { s.cbOtherCards[19] = 0x40; }},
};

class BadPlayStatus : public RecordCheck, public ::testing::WithParamInterface<BadStatus> {};

TEST_P(BadPlayStatus, IsRefusedAndChangesNothing) {
    StatusPlayRecord status = SoundStatus();
    GetParam().change(status);
    const Snapshot before = Take();
    EXPECT_FALSE(harness.DeliverStatus(GS_PLAYING, Raw(status)));
    EXPECT_EQ(Take(), before);
}

INSTANTIATE_TEST_SUITE_P(Fields, BadPlayStatus, ::testing::ValuesIn(kBadStatuses),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(RecordCheck, TheSoundStatusIsTaken) {
    // The counterpart of the refusals above: if this record were not taken, they would pass for
    // the wrong reason.
    EXPECT_TRUE(harness.DeliverStatus(GS_PLAYING, SoundStatus()));
    EXPECT_EQ(Engine().CurrentChair(), ME);
}

// --- look-on mode ---

class Lookon : public RecordCheck {
protected:
    void SetUp() override { StartTable(true); }
};

TEST_F(Lookon, ALookerSeesNoActionButtonsRunsNoAutomaticPlayAndSendsNothing) {
    auto status = SoundStatus();
    // The watched chair is on trustee and has the turn, the state in which a player's client would
    // be expected to act by itself. Letting the whole turn run out below must still send nothing.
    status.cbTrustee[ME] = 1;
    ASSERT_TRUE(harness.DeliverStatus(GS_PLAYING, status));
    EXPECT_FALSE(Shown(View().m_btOutCard));
    EXPECT_FALSE(Enabled(View().m_btTrustee));
    EXPECT_FALSE(Enabled(View().m_btSingles));
    EXPECT_FALSE(OwnHandControl().GetPositively());
    harness.Advance(TURN_SECONDS * 1000);
    ASSERT_TRUE(harness.DeliverGame(SUB_S_OUT_CARD, Play(ME, OTHER, {Club(5)})));
    EXPECT_TRUE(Played("OUT_CARD")) << "a looker hears the watched chair's play";
    // A looker has not played the card locally, so here the server's record itself takes it from
    // the hand, 27 - 1 = 26. For a player the press has already done that.
    EXPECT_EQ(OwnHandControl().GetCardCount(), HAND_COUNT - 1);
    Send(IDM_OUT_CARD);
    Send(IDM_PASS_CARD);
    Send(IDM_PICK_KIND, 1);
    ASSERT_TRUE(harness.DeliverGame(SUB_S_GAME_END, EndRecord(-10, {Diamond(3)}, {})));
    EXPECT_FALSE(Engine().Trustee()) << "the flag is cleared";
    EXPECT_FALSE(Shown(View().m_btStart));
    EXPECT_NE(harness.RunningClockId(), IDI_START_GAME);
    EXPECT_TRUE(OwnHandControl().GetShowFace());
    // This covers the whole script at once: the turn that ran out, the three commands and the
    // trustee flag cleared at the end, which for a player would send a record.
    EXPECT_TRUE(harness.Sent().empty());
}

TEST_F(Lookon, WithoutPermissionTheWatchedHandShowsBacks) {
    harness.SetAllowLookon(false);
    Deal();
    EXPECT_FALSE(OwnHandControl().GetShowFace());
    harness.SetAllowLookon(true);
    // The hand is checked after the event has been handled, since the event is what makes the
    // table apply the new permission to cards already on show.
    EXPECT_TRUE(Engine().OnEventLookonChange(nullptr, 0));
    EXPECT_TRUE(OwnHandControl().GetShowFace());
}

} // namespace
} // namespace Dravin::testing
