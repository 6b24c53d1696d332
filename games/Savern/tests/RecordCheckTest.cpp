// Every record at its size, one byte more and one less; records whose chairs, counts or card bytes are
// out of range are rejected and change nothing.
#include "SavernTable.h"

#include <cstring>

namespace Savern::testing {
namespace {

// Sixteen cards fill the hand of a record, so index 15 is a counted card in the cases below. The
// three of spades lets the own chair lead with it.
const std::vector<BYTE> kHand = Cards("3s 4d 5h 6c 7d 8s 9h 10c Jd Qs Kh 4c 5d 6h 7s 8d");

// Copies the object's memory as it lies, padding included, so it suits only plain records without
// pointers or owned data.
template <class Record> std::vector<BYTE> BytesOf(const Record& record) {
    const auto* bytes = reinterpret_cast<const BYTE*>(&record);
    return {bytes, bytes + sizeof record};
}

std::vector<BYTE> Resized(std::vector<BYTE> bytes, int delta) {
    // The sum is made in int because delta can be -1. Growing adds a zero byte and shrinking drops
    // the last one; an empty vector must not be shrunk.
    bytes.resize(static_cast<std::size_t>(static_cast<int>(bytes.size()) + delta), 0);
    return bytes;
}

// What a rejected record must leave as it was.
struct Snapshot {
    WORD startChair;
    std::array<BYTE, GAME_PLAYER> bombCount;
    std::array<BYTE, GAME_PLAYER> cardsLeft;
    // The engine's own hand; shownHand below is what the view displays. They are kept apart
    // because a record could change one and not the other.
    std::vector<BYTE> hand;
    BYTE turnType;
    std::vector<BYTE> turnCards;
    WORD leadChair;
    // Three values for each seat, starting at seat times 3: pass mark, bomb count and card count.
    // Seat 2 has indexes 6, 7 and 8.
    std::array<BYTE, SEAT_COUNT * 3> marks;
    std::array<std::vector<BYTE>, SEAT_COUNT> played;
    std::vector<BYTE> shownHand;
    BYTE status;
    WORD clockId;
    WORD clockChair;
    std::size_t sent;
    std::size_t sounds;
    // Compares each field, vector lengths included. A field added later is compared without
    // further work, but Take must fill it too, or both sides would hold the same empty value.
    bool operator==(const Snapshot&) const = default;
};

class RecordCheck : public SavernTable {
protected:
    Snapshot Take() {
        CClientEngine& engine = Engine();
        Snapshot snapshot{};
        snapshot.startChair = engine.StartChair();
        // The engine is asked by chair and the view by seat, so the two loops must not be merged
        // under one index without mapping chairs to seats.
        for (WORD chair = 0; chair < GAME_PLAYER; ++chair) {
            snapshot.bombCount[chair] = engine.BombCount(chair);
            snapshot.cardsLeft[chair] = engine.CardsLeft(chair);
        }
        snapshot.hand = EngineHand();
        snapshot.turnType = engine.TurnType();
        // Takes just the cards that count, so it is empty when no play stands and leftovers behind
        // the count do not matter.
        snapshot.turnCards.assign(engine.TurnCards(), engine.TurnCards() + engine.TurnCount());
        snapshot.leadChair = engine.LeadChair();
        for (WORD seat = 0; seat < SEAT_COUNT; ++seat) {
            snapshot.marks[seat * 3] = View().PassMark(seat);
            snapshot.marks[seat * 3 + 1] = View().BombCount(seat);
            snapshot.marks[seat * 3 + 2] = View().CardCount(seat);
            snapshot.played[seat] = CardsOf(View().m_playedCardControl[seat]);
        }
        snapshot.shownHand = CardsOf(Hand());
        snapshot.status = engine.GetGameStatus();
        snapshot.clockId = harness.RunningClockId();
        snapshot.clockChair = harness.ClockChair();
        snapshot.sent = harness.Sent().size();
        snapshot.sounds = harness.Sounds().size();
        return snapshot;
    }
    // A hand under way: the own chair leads, a pass mark at the left, a play standing at the right.
    void PlayAHand() {
        // A failing ASSERT returns from this helper only; the failure is recorded, but the calling
        // test runs on.
        ASSERT_TRUE(harness.DeliverGame(SUB_S_GAME_START, Deal(ME, ME, kHand)));
        ASSERT_TRUE(DeliverPlay(ME, RIGHT, Cards("3s")));
        // After the two plays the own chair and the right one have 15 cards each and the left one
        // has 16.
        ASSERT_TRUE(DeliverPlay(RIGHT, LEFT, Cards("9s")));
        ASSERT_TRUE(harness.DeliverGame(SUB_S_PASS_CARD, Pass(LEFT, ME)));
    }
};

// The wrong sizes all come first, while the table is still as PlayAHand left it. The right sizes
// follow in a second loop because an accepted record changes the table.
TEST_F(RecordCheck, EveryRecordIsTakenAtItsSizeOnly) {
    PlayAHand();
    struct Case {
        const char* name;
        bool status;
        WORD code;
        std::vector<BYTE> bytes;
    };
    const Case cases[] = {
        {"deal", false, SUB_S_GAME_START, BytesOf(Deal(ME, ME, kHand))},
        {"play", false, SUB_S_OUT_CARD, Play(ME, RIGHT, Cards("Jd Qs Kh 9h 10c"))},
        {"pass", false, SUB_S_PASS_CARD, Pass(RIGHT, LEFT)},
        {"end", false, SUB_S_GAME_END, BytesOf(End({Cards("4c"), {}, Cards("5s")}, {-5, 10, -5}))},
        {"free", true, GS_FREE, BytesOf(FreeStatus())},
        {"playing", true, GS_PLAYING, BytesOf(PlayStatus(kHand, ME, LEFT, Cards("9s")))},
    };
    // Status records and game records enter by different calls, and a status code is a single
    // byte, hence the cast.
    const auto deliver = [&](const Case& c, const std::vector<BYTE>& bytes) {
        return c.status ? harness.DeliverStatus(static_cast<BYTE>(c.code), bytes)
                        : harness.DeliverGame(c.code, bytes);
    };
    for (const Case& c : cases) {
        for (int delta : {1, -1}) {
            // A fresh snapshot for each attempt ties a change to the one record and size that
            // caused it.
            const Snapshot before = Take();
            EXPECT_FALSE(deliver(c, Resized(c.bytes, delta))) << c.name << " " << delta;
            EXPECT_TRUE(Take() == before) << c.name << " " << delta << " changed the table";
        }
    }
    for (const Case& c : cases) {
        EXPECT_TRUE(deliver(c, c.bytes)) << c.name;
        // Sub-commands and status codes are separate sets of numbers, so the kind is tested along
        // with the code. After the end a new hand is played, so that the two status records arrive
        // in the middle of one.
        if (c.code == SUB_S_GAME_END && !c.status) {
            PlayAHand();
        }
    }
}

TEST_F(RecordCheck, APlayIsItsHeadAndExactlyTheCardsItCounts) {
    PlayAHand();
    const Snapshot before = Take();
    std::vector<BYTE> play = Play(ME, RIGHT, Cards("10c"));
    // Sizes 0 to 5 cut the six-byte head itself, so the count or the chairs are not fully there.
    for (std::size_t size = 0; size < OUT_CARD_HEADER; ++size) {
        EXPECT_FALSE(
            harness.DeliverGame(SUB_S_OUT_CARD, std::vector<BYTE>(play.begin(), play.begin() + size)))
            << size << " bytes";
    }
    // The length agrees with the count of 0 here, so an empty play is refused for its count and
    // not for its size.
    EXPECT_FALSE(harness.DeliverGame(SUB_S_OUT_CARD, Play(ME, RIGHT, {}))) << "no cards";
    auto seventeen = Play(ME, RIGHT, Cards("3d 4d 5d 6d 7d 8d 9d 10d Jd Qd Kd 3c 4c 5c 6c 7c 8c"));
    EXPECT_FALSE(harness.DeliverGame(SUB_S_OUT_CARD, seventeen)) << "more cards than a hand holds";
    // Built by hand because Play copies at most MAX_CARD_COUNT cards, which would leave the record
    // shorter than its count says. Byte 0 is the count.
    std::vector<BYTE> overlong(OUT_CARD_HEADER + 21, 0x03);
    overlong[0] = 21;
    EXPECT_FALSE(harness.DeliverGame(SUB_S_OUT_CARD, overlong)) << "more than the turn holds";
    EXPECT_TRUE(Take() == before);
    // The same play that was cut short above is taken when whole, so its chairs and its card were
    // not the reason for the refusals.
    EXPECT_TRUE(harness.DeliverGame(SUB_S_OUT_CARD, play));
}

// The two kinds answer differently: an unknown sub-command reports true and does nothing, an
// unknown status reports false. Both must leave the table as it was.
TEST_F(RecordCheck, UnknownSubCommandsAreIgnoredAndUnknownStatusesRejected) {
    PlayAHand();
    const Snapshot before = Take();
    for (WORD sub : {WORD{0}, WORD{1}, WORD{100}, WORD{105}, WORD{0xFFFF}}) {
        EXPECT_TRUE(harness.DeliverGame(sub, Bytes({1, 2, 3}))) << sub;
    }
    for (BYTE status : {BYTE{1}, BYTE{99}, BYTE{101}, BYTE{255}}) {
        // The cast makes a failure print the status as a number and not as a character.
        EXPECT_FALSE(harness.DeliverStatus(status, BytesOf(FreeStatus()))) << int(status);
    }
    EXPECT_TRUE(Take() == before);
}

TEST_F(RecordCheck, BadChairsCountsAndCardBytesAreRejectedAndChangeNothing) {
    PlayAHand();
    // Starts from a valid record and lets the case change it before it becomes bytes, so each case
    // below is wrong in one field only.
    auto dealWith = [](auto change) {
        GameStartRecord record = Deal(ME, ME, kHand);
        change(record);
        return BytesOf(record);
    };
    auto endWith = [](auto change) {
        GameEndRecord record = End({Cards("4c"), {}, Cards("5s")}, {-5, 10, -5});
        change(record);
        return BytesOf(record);
    };
    auto statusWith = [](auto change) {
        StatusPlayRecord record = PlayStatus(kHand, ME, LEFT, Cards("9s"));
        change(record);
        return BytesOf(record);
    };
    struct Case {
        const char* name;
        bool status;
        WORD code;
        std::vector<BYTE> bytes;
    };
    // A card byte needs a suit of 0 to 3 and a value of 1 to 13: 0x0E has value 14, 0x41 has suit
    // 4 and 0x10 has value 0. The play of 16 cards would fit a full hand, but RIGHT has already
    // played its nine and holds 15.
    const std::vector<Case> cases = {
        {"deal: start chair 3", false, SUB_S_GAME_START, dealWith([](auto& r) { r.startChair = 3; })},
        {"deal: no start chair", false, SUB_S_GAME_START,
         dealWith([](auto& r) { r.startChair = INVALID_CHAIR; })},
        {"deal: current chair 3", false, SUB_S_GAME_START, dealWith([](auto& r) { r.currentChair = 3; })},
        {"deal: value 14", false, SUB_S_GAME_START, dealWith([](auto& r) { r.handCards[5] = 0x0E; })},
        {"deal: suit 4", false, SUB_S_GAME_START, dealWith([](auto& r) { r.handCards[0] = 0x41; })},
        {"deal: value 0", false, SUB_S_GAME_START, dealWith([](auto& r) { r.handCards[15] = 0x10; })},
        {"play: chair 3", false, SUB_S_OUT_CARD, Play(3, ME, Cards("10s"))},
        {"play: nobody played", false, SUB_S_OUT_CARD, Play(INVALID_CHAIR, ME, Cards("10s"))},
        {"play: next chair 3", false, SUB_S_OUT_CARD, Play(LEFT, 3, Cards("10s"))},
        {"play: not a card", false, SUB_S_OUT_CARD, Play(LEFT, ME, Bytes({0x3E}))},
        {"play: more than the chair holds", false, SUB_S_OUT_CARD,
         Play(RIGHT, ME, Cards("3d 4d 5d 6d 7d 8d 9d 10d Jd Qd Kd 3c 4c 5c 6c 7c"))},
        {"pass: chair 3", false, SUB_S_PASS_CARD, Pass(3, ME)},
        {"pass: nobody passed", false, SUB_S_PASS_CARD, Pass(INVALID_CHAIR, ME)},
        {"pass: next chair 5", false, SUB_S_PASS_CARD, Pass(ME, 5)},
        {"end: 17 cards left", false, SUB_S_GAME_END, endWith([](auto& r) { r.cardCount[1] = 17; })},
        {"end: a left card not a card", false, SUB_S_GAME_END,
         endWith([](auto& r) { r.cardData[1] = 0x4F; })},
        {"playing: 17 cards left", true, GS_PLAYING, statusWith([](auto& r) { r.cardsLeft[RIGHT] = 17; })},
        {"playing: 17 turn cards", true, GS_PLAYING, statusWith([](auto& r) { r.turnCount = 17; })},
        {"playing: start chair 3", true, GS_PLAYING, statusWith([](auto& r) { r.startChair = 3; })},
        {"playing: current chair 3", true, GS_PLAYING, statusWith([](auto& r) { r.currentChair = 3; })},
        {"playing: nobody's play stands", true, GS_PLAYING,
         statusWith([](auto& r) { r.turnChair = INVALID_CHAIR; })},
        {"playing: an own card not a card", true, GS_PLAYING,
         statusWith([](auto& r) { r.handCards[15] = 0x0F; })},
        {"playing: a turn card not a card", true, GS_PLAYING,
         statusWith([](auto& r) { r.turnCards[0] = 0; })},
    };
    for (const Case& c : cases) {
        // Taken again for each case, so one case that does change the table does not make the
        // later ones fail too.
        const Snapshot before = Take();
        const bool taken = c.status ? harness.DeliverStatus(static_cast<BYTE>(c.code), c.bytes)
                                    : harness.DeliverGame(c.code, c.bytes);
        EXPECT_FALSE(taken) << c.name;
        EXPECT_TRUE(Take() == before) << c.name << " changed the table";
    }
}

TEST_F(RecordCheck, OnlyTheBytesARecordCountsAreChecked) {
    PlayAHand();
    GameEndRecord end = End({Cards("4c"), {}, Cards("5s")}, {-5, 10, -5});
    // The chairs have 1, 0 and 1 cards left, so indexes 0 and 1 are checked and index 2 is not.
    // 0xEE has suit 14 and value 14 and would be refused if it were read.
    end.cardData[2] = 0xEE; // past the two cards left
    EXPECT_TRUE(harness.DeliverGame(SUB_S_GAME_END, end));
    // With no turn cards the turn chair may be INVALID_CHAIR, and turnCards[0] is not looked at.
    // With a turn card counted, the same chair is refused in the test above.
    StatusPlayRecord status = PlayStatus(Cards("3d 5d"), ME, INVALID_CHAIR, {});
    status.handCards[2] = 0xEE; // past the own two cards
    status.turnCards[0] = 0xEE; // no play stands
    EXPECT_TRUE(harness.DeliverStatus(GS_PLAYING, status));
}

TEST_F(RecordCheck, APassWithNobodyNextClearsNoOtherSeat) {
    PlayAHand();
    // The right player's nine stands; the left passed; the own turn.
    ASSERT_TRUE(harness.DeliverGame(SUB_S_PASS_CARD, Pass(ME, INVALID_CHAIR)));
    EXPECT_EQ(View().PassMark(0), 1) << "the left seat keeps its mark";
    EXPECT_EQ(CardsOf(View().m_playedCardControl[2]), Cards("9s")) << "the right seat keeps its play";
    EXPECT_EQ(View().PassMark(OWN_SEAT), 0) << "the own pass is marked at the click only";
}

TEST_F(RecordCheck, ANewRoundCountsAStandingBombOnlyForATableChair) {
    ASSERT_TRUE(harness.DeliverGame(SUB_S_GAME_START, Deal(LEFT, LEFT, kHand)));
    // Four kings stand as a bomb. The pass that ends the round names no next chair, so there is no
    // chair to credit.
    ASSERT_TRUE(DeliverPlay(LEFT, ME, Cards("Ks Kh Kc Kd")));
    ASSERT_TRUE(harness.DeliverGame(SUB_S_PASS_CARD, Pass(ME, INVALID_CHAIR, true)));
    for (WORD chair = 0; chair < GAME_PLAYER; ++chair) {
        EXPECT_EQ(Engine().BombCount(chair), 0);
    }
    // The round is over all the same: the bomb no longer stands.
    EXPECT_EQ(Engine().TurnCount(), 0);
}

TEST(SavernApp, MakesAnEngineForTheFrameFrom636On) {
    CClientApp app;
    struct Case {
        DWORD version;
        bool engine;
    };
    // In the accepted versions the two high bytes are 06 06, the third byte is 03 or more and the
    // last is 00. The refused ones each break one of these: third byte 02, last byte 01, second
    // byte 07, first byte 05.
    for (const Case c : {Case{0x06060300, true}, Case{0x06060800, true}, Case{0x06060200, false},
                         Case{0x06060301, false}, Case{0x06070300, false}, Case{0x05060300, false}}) {
        CTovrelEngine* engine = app.CreateClientEngine(c.version);
        EXPECT_EQ(engine != nullptr, c.engine) << std::hex << c.version;
        if (engine != nullptr) {
            // The engine belongs to the caller and is given back with Release; a refused version
            // returns null and has nothing to release.
            engine->Release();
        }
    }
}

} // namespace
} // namespace Savern::testing
