// Every record at its size, one more and one less; unknown sub-commands and statuses; fields out of
// range rejected against a snapshot of the engine state, nothing sent.
#include "NorwynTable.h"

namespace Norwyn::testing {
namespace {

// Record sizes and offsets below are written in terms of N, so the same tables hold for each
// player count.
constexpr size_t N = GAME_PLAYER;

struct SizedRecord {
    WORD id;
    size_t size;
};

// Sizes are spelled out as byte counts instead of sizeof, so a changed record layout fails here.
// With four players the deal takes 20 bytes and the game end 68.
const SizedRecord GAME_RECORDS[] = {
    {SUB_S_GAME_START, 10},   {SUB_S_ADD_SCORE, 10}, {SUB_S_PLAYER_EXIT, 2}, {SUB_S_SEND_CARD, 5 * N},
    {SUB_S_GAME_END, 17 * N}, {SUB_S_OPEN_CARD, 3},  {SUB_S_CALL_BANKER, 3}, {SUB_S_TOOL_DATA, 22},
};
// With four players these come to 136, 135, 175 and 199 bytes. The ids share the WORD field of
// SizedRecord and are narrowed to BYTE when delivered.
const SizedRecord STATUS_RECORDS[] = {
    {GS_TK_FREE, 8 + 16 * N + 64},
    {GS_TK_CALL, 3 + 17 * N + 64},
    {GS_TK_SCORE, 75 + 25 * N},
    {GS_TK_PLAYING, 75 + 31 * N},
};

// The fixture starts from a running game because a rejected record could hardly be told from an
// ignored one on an empty table: with a banker and a bet present, a stray write of zeros shows up.
class RecordCheck : public NorwynTable {
protected:
    // A game under way: the banker chosen, bets offered, a bet placed.
    void SetUp() override {
        NorwynTable::SetUp();
        StartGame(40, NEXT);
        ASSERT_TRUE(harness.DeliverGame(SUB_S_ADD_SCORE, BetRecord(NEXT, 7)));
    }
    // What a rejected record must leave alone: the engine's state, the count of messages sent, and
    // two values held by the view. The defaulted comparison covers each member, so a field added
    // here joins the checks by itself.
    struct Seen {
        EngineState state;
        size_t sent;
        WORD banker;
        INT64 seatScore;
        bool operator==(const Seen&) const = default;
    };
    Seen Look() {
        return {Engine().Snapshot(), harness.Sent().size(), View().GetBankerUser(),
                View().GetUserTableScore(ViewOf(NEXT))};
    }
};

TEST_F(RecordCheck, GameRecordsAreTakenAtTheirSizeOnly) {
    for (const SizedRecord& record : GAME_RECORDS) {
        // The bytes are all zero, as in the accepted records further down, so the size is the only
        // reason left for a refusal.
        for (const size_t size : {record.size - 1, record.size + 1}) {
            const Seen before = Look();
            EXPECT_FALSE(harness.DeliverGame(record.id, std::vector<BYTE>(size, 0)))
                << record.id << " " << size;
            EXPECT_EQ(Look(), before) << record.id << " " << size;
        }
    }
    // In an order the client takes: each record at its size is accepted.
    for (const WORD sub : {SUB_S_TOOL_DATA, SUB_S_OPEN_CARD, SUB_S_ADD_SCORE, SUB_S_CALL_BANKER,
                           SUB_S_GAME_START, SUB_S_SEND_CARD, SUB_S_PLAYER_EXIT, SUB_S_GAME_END}) {
        // The iterator is used without a check for the end, so each sub-command in the list above
        // must have a row in GAME_RECORDS.
        const auto found = std::find_if(std::begin(GAME_RECORDS), std::end(GAME_RECORDS),
                                        [&](const SizedRecord& record) { return record.id == sub; });
        EXPECT_TRUE(harness.DeliverGame(sub, std::vector<BYTE>(found->size, 0))) << sub;
    }
}

TEST_F(RecordCheck, ToolDataForTheSecondModuleIsTakenAtAnySize) {
    // 21 is one byte short of the size SUB_S_TOOL_DATA demands, and 0 covers an empty record;
    // neither limit applies to this sub-command.
    for (const size_t size : {size_t{0}, size_t{1}, size_t{21}, size_t{300}}) {
        EXPECT_TRUE(harness.DeliverGame(SUB_S_CONTROL_DATA, std::vector<BYTE>(size, 0x5A))) << size;
    }
}

TEST_F(RecordCheck, StatusRecordsAreTakenAtTheirSizeOnly) {
    for (const SizedRecord& record : STATUS_RECORDS) {
        for (const size_t size : {record.size - 1, record.size + 1}) {
            // The snapshot is taken anew for each size, because the accepted record at the end of
            // the previous pass may have changed the state.
            const Seen before = Look();
            EXPECT_FALSE(harness.DeliverStatus(static_cast<BYTE>(record.id), std::vector<BYTE>(size, 0)))
                << record.id << " " << size;
            EXPECT_EQ(Look(), before) << record.id << " " << size;
        }
        EXPECT_TRUE(harness.DeliverStatus(static_cast<BYTE>(record.id), std::vector<BYTE>(record.size, 0)))
            << record.id;
    }
}

TEST_F(RecordCheck, UnknownSubCommandsAndStatusesAreRejected) {
    // One snapshot serves both loops, since nothing delivered between here and the last check may
    // be taken.
    const Seen before = Look();
    for (const WORD sub : {0, 1, 5, 99, 109, 200}) {
        EXPECT_FALSE(harness.DeliverGame(sub, std::vector<BYTE>(3, 0))) << sub;
    }
    for (const int status : {1, 5, 99, 103, 255}) {
        // 136 bytes is the right size for GS_TK_FREE with four players, so in that build the
        // refusal has to come from the status itself.
        EXPECT_FALSE(harness.DeliverStatus(static_cast<BYTE>(status), std::vector<BYTE>(136, 0))) << status;
    }
    EXPECT_EQ(Look(), before);
}

// One field to spoil: bytes are written at offset into a zeroed record of the given size, and
// status picks whether it goes out as a status or as a game record.
struct BadField {
    const char* what;
    bool status;
    WORD id;
    size_t size;
    size_t offset;
    std::vector<BYTE> bytes;
};

std::vector<BadField> BadFields() {
    // Chairs are two bytes, low byte first, so {n, 0} is chair N, the first one past the last
    // seat, and {0xFF, 0xFF} is no chair at all.
    const BYTE n = static_cast<BYTE>(N);
    // In the playing status with four players, the banker sits at 45 and the 20 card bytes start
    // at 47, so the bad card at 50 is the fourth. The opened flags follow at 67, and the spoiled
    // one at 68 is the second.
    return {
        {"start banker N", false, SUB_S_GAME_START, 10, 8, {n, 0}},
        {"start banker none", false, SUB_S_GAME_START, 10, 8, {0xFF, 0xFF}},
        {"bet chair N", false, SUB_S_ADD_SCORE, 10, 0, {n, 0}},
        {"exit chair N", false, SUB_S_PLAYER_EXIT, 2, 0, {n, 0}},
        {"exit chair none", false, SUB_S_PLAYER_EXIT, 2, 0, {0xFF, 0xFF}},
        {"deal value 14", false, SUB_S_SEND_CARD, 5 * N, 7, {0x0E}},
        {"deal suit 5", false, SUB_S_SEND_CARD, 5 * N, 0, {0x51}},
        {"deal joker row value", false, SUB_S_SEND_CARD, 5 * N, 4, {0x41}},
        {"open chair N", false, SUB_S_OPEN_CARD, 3, 0, {n, 0}},
        {"open flag 2", false, SUB_S_OPEN_CARD, 3, 2, {2}},
        {"open flag not yet", false, SUB_S_OPEN_CARD, 3, 2, {0xFF}},
        {"call chair N", false, SUB_S_CALL_BANKER, 3, 0, {n, 0}},
        {"call chair none", false, SUB_S_CALL_BANKER, 3, 0, {0xFF, 0xFF}},
        {"status call chair N", true, GS_TK_CALL, 3 + 17 * N + 64, 0, {n, 0}},
        {"status call chair none", true, GS_TK_CALL, 3 + 17 * N + 64, 0, {0xFF, 0xFF}},
        {"status score banker N", true, GS_TK_SCORE, 75 + 25 * N, 9 * N + 9, {n, 0}},
        {"status play banker N", true, GS_TK_PLAYING, 75 + 31 * N, 9 * N + 9, {n, 0}},
        {"status play card", true, GS_TK_PLAYING, 75 + 31 * N, 9 * N + 11 + 3, {0x3F}},
        {"status play opened 2", true, GS_TK_PLAYING, 75 + 31 * N, 14 * N + 11 + 1, {2}},
    };
}

TEST_F(RecordCheck, FieldsOutOfRangeRejectTheRecordAndChangeNothing) {
    for (const BadField& bad : BadFields()) {
        // The rest of the record stays zero, so the written field is the one thing that can be
        // refused.
        std::vector<BYTE> bytes(bad.size, 0);
        std::copy(bad.bytes.begin(), bad.bytes.end(),
                  bytes.begin() + static_cast<std::ptrdiff_t>(bad.offset));
        const Seen before = Look();
        const bool taken = bad.status ? harness.DeliverStatus(static_cast<BYTE>(bad.id), bytes)
                                      : harness.DeliverGame(bad.id, bytes);
        EXPECT_FALSE(taken) << bad.what;
        EXPECT_EQ(Look(), before) << bad.what;
    }
}

// This is the counterpart of the banker rows in BadFields: at the same offset chair N is refused
// but 0xFFFF is taken. SUB_S_GAME_START and GS_TK_CALL refuse both.
TEST_F(RecordCheck, NoBankerIsTakenInTheBettingAndOpeningStatuses) {
    for (const BYTE status : {GS_TK_SCORE, GS_TK_PLAYING}) {
        std::vector<BYTE> bytes(status == GS_TK_SCORE ? 75 + 25 * N : 75 + 31 * N, 0);
        bytes[9 * N + 9] = 0xFF;
        bytes[9 * N + 10] = 0xFF;
        EXPECT_TRUE(harness.DeliverStatus(status, bytes)) << int(status);
        EXPECT_EQ(Engine().Snapshot().wBankerUser, INVALID_CHAIR);
        EXPECT_EQ(View().GetBankerUser(), INVALID_CHAIR);
    }
}

TEST_F(RecordCheck, JokersAreCards) {
    Hand own = {0x4E, 0x4F, Spade(K), Heart(3), Club(5)};
    EXPECT_TRUE(harness.DeliverGame(SUB_S_SEND_CARD, DealRecord(HandsWithOwn(own))));
}

// The game end places the flying cards, which may open the own hand and send: only after its size holds.
TEST_F(RecordCheck, AGameEndOfTheWrongSizeLeavesTheDealFlying) {
    // Five face cards make a hand that is opened without the player's doing once its cards have
    // landed, which is what makes an early landing visible as a send.
    const Hand special = {Spade(K), Heart(Q), Club(J), Diamond(K), Spade(Q)};
    ASSERT_TRUE(harness.DeliverGame(SUB_S_SEND_CARD, DealRecord(HandsWithOwn(special))));
    ASSERT_TRUE(View().IsDispatching());
    // Marked after the deal, so the checks below speak only of what the game end records cause.
    MarkSends();
    for (const size_t size : {17 * N - 1, 17 * N + 1}) {
        EXPECT_FALSE(harness.DeliverGame(SUB_S_GAME_END, std::vector<BYTE>(size, 0)));
        EXPECT_TRUE(View().IsDispatching());
        EXPECT_TRUE(GameSends().empty());
    }
    ASSERT_TRUE(harness.DeliverGame(SUB_S_GAME_END, EndRecord({})));
    EXPECT_FALSE(View().IsDispatching());
    EXPECT_EQ(Cards(View().OwnHand()), special);
    // An assertion rather than an expectation, because the next line indexes the first send.
    ASSERT_EQ(GameSends().size(), 1U);
    EXPECT_EQ(GameSends()[0].sub, SUB_C_OPEN_CARD);
}

} // namespace
} // namespace Norwyn::testing
