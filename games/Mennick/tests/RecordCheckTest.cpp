// Every record at its size, one more and one less; unknown sub-commands and statuses; and each bad
// field rejected with the engine's and the view's state as it was.
#include "MennickTable.h"

#include <cstring>
#include <functional>

namespace Mennick::testing {
namespace {

using Mahjong::ACTION_CHI_LOW;
using Mahjong::ACTION_KONG;
using Mahjong::ACTION_PUNG;

// The fixture packs the state of engine and view into one run of bytes, so that "nothing changed"
// is a single comparison. Both Expect helpers take that run, deliver the record, want false back
// and take the run again. State that Snapshot() doesn't read can change without a test here
// noticing, so new state has to be added there as well.
class RecordCheck : public MennickTable {
protected:
    // What a rejected record must leave as it was.
    std::vector<BYTE> Snapshot() {
        std::vector<BYTE> bytes;
        auto add = [&bytes](const void* data, std::size_t size) {
            const auto* start = static_cast<const BYTE*>(data);
            bytes.insert(bytes.end(), start, start + size);
        };
        // Takes its argument by copy, because the getters' results are often temporaries and add()
        // needs something with an address. The width written is that of the getter's own type, so
        // two snapshots line up byte for byte.
        auto value = [&add](auto v) { add(&v, sizeof v); };
        CClientEngine& engine = Engine();
        value(engine.BankerChair());
        value(engine.CurrentChair());
        value(engine.ActionMask());
        value(engine.TilesLeft());
        value(engine.WallHeadChair());
        value(engine.WallTailChair());
        value(engine.PendingChair());
        value(engine.PendingTile());
        // The length is counted in bytes, which is right only while each count is one byte wide.
        add(engine.HandCounts(), Mahjong::TILE_KIND_COUNT);
        for (WORD chair = 0; chair < GAME_PLAYER; ++chair) {
            value(engine.WallTaken(chair, 0));
            value(engine.WallTaken(chair, 1));
            value(engine.WeaveCount(chair));
            // Every slot goes in, not just the first WeaveCount(chair), so a rejected record that
            // wrote a group without raising the count is noticed too. The discard pile below is
            // copied whole for the same reason.
            for (int i = 0; i < MAX_WEAVE; ++i) {
                add(&engine.Weave(chair, i), sizeof(WeaveItem));
            }
            value(engine.DiscardCount(chair));
            add(engine.Discards(chair), MAX_DISCARD_PILE);
        }
        CTableView& view = View();
        // From the tile controls only the counts are read, not the tiles themselves; those are
        // covered by the engine's part above.
        for (WORD seat = 0; seat < SEAT_COUNT; ++seat) {
            value(view.m_discardControl[seat].GetTileCount());
            value(view.m_tableControl[seat].GetTileCount());
            value(view.m_weaveControl[seat][0].GetTileCount());
            value(view.m_resultCard[seat].IsShown());
            value(view.WinOrder(seat));
            value(view.Trustee(seat));
        }
        for (const auto& user : view.m_userControl) {
            value(user.GetTileCount());
        }
        value(view.m_handControl.GetTileCount());
        value(view.m_handControl.GetDrawnTile());
        value(view.OutCardSeat());
        value(view.KongSeat());
        value(view.CurrentSeat());
        value(Engine().GetGameStatus());
        // A record that had sent something or started a sound before it was refused would change
        // one of these sizes.
        value(harness.Sent().size());
        value(harness.Messages().size());
        value(harness.Sounds().size());
        return bytes;
    }

    // The first snapshot is taken just before the delivery, so whatever earlier sound records did
    // counts as the state to keep. Many cases share these two checks, and `what` is what tells
    // them apart in a failure.
    void ExpectRejected(WORD sub, const std::vector<BYTE>& bytes, const std::string& what) {
        const std::vector<BYTE> before = Snapshot();
        EXPECT_FALSE(harness.DeliverGame(sub, bytes)) << what;
        EXPECT_EQ(Snapshot(), before) << what;
    }
    void ExpectStatusRejected(BYTE status, const std::vector<BYTE>& bytes, const std::string& what) {
        const std::vector<BYTE> before = Snapshot();
        EXPECT_FALSE(harness.DeliverStatus(status, bytes)) << what;
        EXPECT_EQ(Snapshot(), before) << what;
    }
};

// The size is written out as a number beside the bytes, so a change in a record's layout fails the
// test even if sender and receiver share the struct.
struct SizedRecord {
    WORD sub;
    std::size_t size;
    std::vector<BYTE> bytes;
};

TEST_F(RecordCheck, TakesEveryRecordAtItsSizeOnly) {
    DealAsBanker();
    auto end = ZeroedRecord<GameEndRecord>();
    // Left at zero, this field would name chair 0; INVALID_CHAIR says that nobody ran away.
    end.runawayChair = INVALID_CHAIR;
    // In an order in which each is sound where it comes.
    const SizedRecord records[] = {
        {SUB_S_OUT_CARD, 4, BytesOf(OutCard(LEFT, Tile("1w")))},
        {SUB_S_SEND_CARD, 6, BytesOf(SendCard(TOP, Tile("1s")))},
        {SUB_S_OPERATE_NOTIFY, 4, BytesOf(OperateNotify(ACTION_PUNG, Tile("1w")))},
        {SUB_S_OPERATE_RESULT, 6, BytesOf(OperateResult(LEFT, TOP, 0, 0))},
        {SUB_S_TRUSTEE, 4, BytesOf(TrusteeSwitch(LEFT, true))},
        {SUB_S_CHI_HU, 24, BytesOf(ChiHu(LEFT, TOP, Tile("1w"), 14, 1))},
        {SUB_S_GANG_SCORE, 40, BytesOf(GangScore(LEFT, false, {3, -1, -1, -1}))},
        {SUB_S_GAME_END, 216, BytesOf(end)},
        {SUB_S_GAME_START, 80, BytesOf(GameStart(ME, BankerHand()))},
    };
    // The two wrong lengths go first, in the very state in which the exact record is then
    // accepted, so only the length can be the cause of the refusal. The discard shows it: 5 bytes
    // refused, 3 refused, 4 taken. The accepted record also moves the game on for the next entry.
    for (const SizedRecord& record : records) {
        // An assertion that stops the test, since "one more" and "one less" mean nothing if the
        // starting length is wrong. It also guarantees that there is a last byte to cut off below.
        ASSERT_EQ(record.bytes.size(), record.size) << record.sub;
        std::vector<BYTE> longer = record.bytes;
        // The bytes before the added one stay as they were, so each field would still read as
        // sound.
        longer.push_back(0);
        const std::vector<BYTE> shorter(record.bytes.begin(), record.bytes.end() - 1);
        ExpectRejected(record.sub, longer, "one more, sub " + std::to_string(record.sub));
        ExpectRejected(record.sub, shorter, "one less, sub " + std::to_string(record.sub));
        EXPECT_TRUE(harness.DeliverGame(record.sub, record.bytes)) << record.sub;
    }
}

TEST_F(RecordCheck, TakesEveryStatusAtItsSizeOnlyAndRefusesOthers) {
    const std::pair<BYTE, std::vector<BYTE>> statuses[] = {
        {GS_MJ_FREE, BytesOf(FreeStatus())},
        {GS_MJ_PLAY, BytesOf(PlayStatus(BankerHand(), ME))},
    };
    // As with the game records, each status is refused at both wrong lengths before it is accepted
    // at its own. The playing status comes last and stays in force for the checks after the loop.
    for (const auto& [status, bytes] : statuses) {
        std::vector<BYTE> longer = bytes;
        longer.push_back(0);
        ExpectStatusRejected(status, longer, "one more");
        ExpectStatusRejected(status, {bytes.begin(), bytes.end() - 1}, "one less");
        EXPECT_TRUE(harness.DeliverStatus(status, bytes));
    }
    EXPECT_EQ(BytesOf(FreeStatus()).size(), 16u);
    EXPECT_EQ(BytesOf(PlayStatus(BankerHand(), ME)).size(), 408u);
    // These bytes have just been accepted under GS_MJ_FREE, so only the status number can get them
    // refused here.
    for (BYTE status : {1, 100, 102, 255}) {
        ExpectStatusRejected(status, BytesOf(FreeStatus()), "status " + std::to_string(status));
    }
}

// An unknown sub-command is not an error: the answer is true, where a known one with a bad field
// gets false. The three bytes fit none of the record sizes above, which shows that no length is
// asked of an unknown sub-command.
TEST_F(RecordCheck, AcceptsAndIgnoresUnknownSubCommands) {
    DealAsBanker();
    for (WORD sub : {0, 1, 99, 103, 109, 111, 500}) {
        const std::vector<BYTE> before = Snapshot();
        EXPECT_TRUE(harness.DeliverGame(sub, Bytes({1, 2, 3}))) << sub;
        EXPECT_EQ(Snapshot(), before) << sub;
    }
}

// A record made sound, then spoilt by one field.
template <class Record> std::vector<BYTE> Spoilt(Record record, const std::function<void(Record&)>& spoil) {
    // The record came in by value, so the change stays in this copy and the caller's sound record
    // can serve the next case.
    spoil(record);
    return BytesOf(record);
}

struct BadRecord {
    std::string what;
    WORD sub;
    std::vector<BYTE> bytes;
};

TEST_F(RecordCheck, RejectsBadFieldsWithoutChangingAnything) {
    DealAsBanker();
    const GameStartRecord start = GameStart(ME, BankerHand());
    auto end = ZeroedRecord<GameEndRecord>();
    end.runawayChair = INVALID_CHAIR;
    using Start = GameStartRecord;
    using End = GameEndRecord;
    // Many values stand just past a limit whose sound side is accepted elsewhere in these tests.
    // Chairs run from 0 to 3, so 4 is the first bad one; a win count of 14 and a win order of 1
    // are taken, while 0 and 15, or 0 and 4, are not. In the throw 0x0701 the dice are the two
    // bytes, 7 and 1. Other cases are sound alone and wrong only in this state: 8w is a proper
    // tile, but the banker already holds 14.
    const BadRecord cases[] = {
        {"banker 4", SUB_S_GAME_START, Spoilt<Start>(start, [](Start& r) { r.bankerChair = 4; })},
        {"current 5", SUB_S_GAME_START, Spoilt<Start>(start, [](Start& r) { r.currentChair = 5; })},
        {"a hidden own tile", SUB_S_GAME_START, Spoilt<Start>(start, [](Start& r) { r.tiles[13] = 0; })},
        {"a tile 0x0A", SUB_S_GAME_START, Spoilt<Start>(start, [](Start& r) { r.tiles[3] = 0x0A; })},
        {"five of a tile", SUB_S_GAME_START,
         Spoilt<Start>(start, [](Start& r) { std::fill_n(r.tiles, 5, Tile("1w")); })},
        {"a die of 7", SUB_S_GAME_START, Spoilt<Start>(start, [](Start& r) { r.firstThrow = 0x0701; })},
        {"a die of 0 in a throw", SUB_S_GAME_START,
         Spoilt<Start>(start, [](Start& r) { r.secondThrow = 0x0300; })},
        {"27 taken of a wall", SUB_S_GAME_START,
         Spoilt<Start>(start, [](Start& r) { r.wallTaken[0][1] = 27; })},
        {"wall head chair 4", SUB_S_GAME_START, Spoilt<Start>(start, [](Start& r) { r.wallHeadChair = 4; })},
        {"discard by chair 4", SUB_S_OUT_CARD, BytesOf(OutCard(4, Tile("1w")))},
        {"discard of tile 0", SUB_S_OUT_CARD, BytesOf(OutCard(LEFT, 0))},
        {"discard of 0x38", SUB_S_OUT_CARD, BytesOf(OutCard(LEFT, 0x38))},
        {"draw by chair 0xFFFF", SUB_S_SEND_CARD, BytesOf(SendCard(INVALID_CHAIR, Tile("1w")))},
        {"draw of 0x0A", SUB_S_SEND_CARD, BytesOf(SendCard(LEFT, 0x0A))},
        {"a 15th own tile", SUB_S_SEND_CARD, BytesOf(SendCard(ME, Tile("8w")))},
        {"offer of 0x3A", SUB_S_OPERATE_NOTIFY, BytesOf(OperateNotify(ACTION_PUNG, 0x3A))},
        {"operator 4", SUB_S_OPERATE_RESULT, BytesOf(OperateResult(4, TOP, ACTION_PUNG, Tile("1s")))},
        {"provider nobody", SUB_S_OPERATE_RESULT,
         BytesOf(OperateResult(LEFT, INVALID_CHAIR, ACTION_PUNG, Tile("1s")))},
        {"action 0x20", SUB_S_OPERATE_RESULT, BytesOf(OperateResult(LEFT, TOP, 0x20, Tile("1s")))},
        {"action 0x03", SUB_S_OPERATE_RESULT, BytesOf(OperateResult(LEFT, TOP, 0x03, Tile("1s")))},
        {"chi beyond nine", SUB_S_OPERATE_RESULT,
         BytesOf(OperateResult(LEFT, TOP, ACTION_CHI_LOW, Tile("9w")))},
        {"pung of 0", SUB_S_OPERATE_RESULT, BytesOf(OperateResult(LEFT, TOP, ACTION_PUNG, 0))},
        {"own pung not held", SUB_S_OPERATE_RESULT, BytesOf(OperateResult(ME, TOP, ACTION_PUNG, Tile("8s")))},
        {"15 end tiles", SUB_S_GAME_END, Spoilt<End>(end, [](End& r) { r.tileCount[2] = 15; })},
        {"a hidden end tile", SUB_S_GAME_END, Spoilt<End>(end, [](End& r) { r.tileCount[2] = 1; })},
        {"win order 5", SUB_S_GAME_END, Spoilt<End>(end, [](End& r) { r.winOrder[1] = 5; })},
        {"runaway 7", SUB_S_GAME_END, Spoilt<End>(end, [](End& r) { r.runawayChair = 7; })},
        {"a winner without a provider", SUB_S_GAME_END,
         Spoilt<End>(end,
                     [](End& r) {
                         // Neither value is bad by itself: a chair without win rights may have no
                         // provider. It is rights together with INVALID_CHAIR that must be
                         // refused, so this case has to set both.
                         r.provider[3] = INVALID_CHAIR;
                         r.winRights[3] = CHR_SU_FAN;
                     })},
        {"trustee of chair 4", SUB_S_TRUSTEE, BytesOf(TrusteeSwitch(4, true))},
        {"win count 0", SUB_S_CHI_HU, BytesOf(ChiHu(LEFT, TOP, Tile("1w"), 0, 1))},
        {"win count 15", SUB_S_CHI_HU, BytesOf(ChiHu(LEFT, TOP, Tile("1w"), 15, 1))},
        {"win order 0", SUB_S_CHI_HU, BytesOf(ChiHu(LEFT, TOP, Tile("1w"), 14, 0))},
        {"win order 4", SUB_S_CHI_HU, BytesOf(ChiHu(LEFT, TOP, Tile("1w"), 14, 4))},
        {"winner 4", SUB_S_CHI_HU, BytesOf(ChiHu(4, TOP, Tile("1w"), 14, 1))},
        {"winning tile 0", SUB_S_CHI_HU, BytesOf(ChiHu(LEFT, TOP, 0, 14, 1))},
        {"kong by chair 4", SUB_S_GANG_SCORE, BytesOf(GangScore(4, false, {1, 1, 1, -3}))},
    };
    // All cases run against the one deal made at the top. Since each must leave the state alone,
    // their order doesn't matter, but a case wrongly accepted can make later ones fail as well.
    for (const BadRecord& bad : cases) {
        ExpectRejected(bad.sub, bad.bytes, bad.what);
    }
}

TEST_F(RecordCheck, RejectsABadPlayingStatusWithoutChangingAnything) {
    // Own turn with the banker's 14 tiles. Some cases below rely on that pairing: moving the turn
    // to LEFT, with the tiles untouched, is enough to make 14 one too many.
    const StatusPlayRecord sound = PlayStatus(BankerHand(), ME);
    using Play = StatusPlayRecord;
    // The wall case writes only 12 at one end. That alone would fit a wall of 26, so it is the sum
    // with what PlayStatus() already took at the other end that goes too far.
    const std::pair<std::string, std::function<void(Play&)>> spoils[] = {
        {"banker nobody", [](Play& r) { r.bankerChair = INVALID_CHAIR; }},
        {"current 4", [](Play& r) { r.currentChair = 4; }},
        {"56 discards", [](Play& r) { r.discardCount[1] = 56; }},
        {"a hidden discard", [](Play& r) { r.discardCount[1] = 1; }},
        {"five groups", [](Play& r) { r.weaveCount[2] = 5; }},
        {"a group of 0x20",
         [](Play& r) {
             // The count has to cover slot 0, so that the group written there is part of the
             // record's groups.
             r.weaveCount[2] = 1;
             r.weaves[2][0] = {0x20, Tile("1w"), 1, 0, 1};
         }},
        {"a group from chair 9",
         [](Play& r) {
             r.weaveCount[2] = 1;
             // Kind and tile are those of a proper pung; only the last value, the chair it came
             // from, is out of range.
             r.weaves[2][0] = {ACTION_PUNG, Tile("1w"), 1, 0, 9};
         }},
        {"15 own tiles", [](Play& r) { r.tileCount = 15; }},
        {"no own tiles on the own turn", [](Play& r) { r.tileCount = 0; }},
        {"14 own tiles off the own turn", [](Play& r) { r.currentChair = LEFT; }},
        {"28 taken of a wall", [](Play& r) { r.wallTaken[3][1] = 12; }},
        {"a pending discard of 0", [](Play& r) { r.pendingChair = LEFT; }},
        {"win order 6", [](Play& r) { r.winOrder[0] = 6; }},
        {"drawn tile 0x0A", [](Play& r) { r.drawnTile = 0x0A; }},
        {"action tile 0x3F", [](Play& r) { r.actionTile = 0x3F; }},
    };
    for (const auto& [what, spoil] : spoils) {
        // A fresh copy for each case keeps the faults from adding up, so each refusal is due to
        // one entry alone.
        StatusPlayRecord record = sound;
        spoil(record);
        ExpectStatusRejected(GS_MJ_PLAY, BytesOf(record), what);
    }
    ExpectStatusRejected(GS_MJ_FREE, BytesOf(FreeStatus(4)), "free banker 4");
}

TEST_F(RecordCheck, RefusesAFifthGroup) {
    auto status = PlayStatus(Tiles("1w"), LEFT);
    status.weaveCount[LEFT] = 4;
    for (int i = 0; i < 4; ++i) {
        // The four pungs are 1s, 2s, 3s and 4s, which puts 2s at index 1, where the kong below is
        // looked for.
        status.weaves[LEFT][i] = {ACTION_PUNG, static_cast<BYTE>(Tile("1s") + i), 1, 0, TOP};
    }
    ASSERT_TRUE(harness.DeliverStatus(GS_MJ_PLAY, status));
    // The pung of 9t is sound in every field; it fails only because LEFT has no free slot for it.
    ExpectRejected(SUB_S_OPERATE_RESULT, BytesOf(OperateResult(LEFT, TOP, ACTION_PUNG, Tile("9t"))),
                   "a fifth pung");
    // LEFT is its own provider and already has 2s as a pung. The group changes its kind in place
    // and the count stays at 4, so the limit may be applied only when a new slot is needed.
    EXPECT_TRUE(harness.DeliverGame(SUB_S_OPERATE_RESULT, OperateResult(LEFT, LEFT, ACTION_KONG, Tile("2s"))))
        << "a pung becoming a kong adds no group";
    EXPECT_EQ(Engine().WeaveCount(LEFT), 4);
    EXPECT_EQ(Engine().Weave(LEFT, 1).weaveKind, ACTION_KONG);
}

TEST_F(RecordCheck, RefusesADrawFromAWallTakenWhole) {
    auto status = PlayStatus(Tiles("1w 2w 3w 4w 5w 6w 7w 8w 9w 1s 2s 3s 4s"), LEFT);
    // 26 is the whole of a wall and still accepted, whereas 27 is refused in a game start. With
    // all four walls gone there is nothing to draw from either end.
    for (auto& taken : status.wallTaken) {
        taken[0] = 26;
    }
    status.tilesLeft = 0;
    ASSERT_TRUE(harness.DeliverStatus(GS_MJ_PLAY, status));
    ExpectRejected(SUB_S_SEND_CARD, BytesOf(SendCard(TOP, Tile("1w"))), "no wall tile left");
}

// The counterpart of the test above: the counter says 0, but the walls still have tiles. So a draw
// is judged by the walls and not by the counter, which stays at 0 instead of going below it.
TEST_F(RecordCheck, KeepsTheTilesLeftAtZero) {
    auto status = PlayStatus(Tiles("1w 2w 3w 4w 5w 6w 7w 8w 9w 1s 2s 3s 4s"), LEFT);
    status.tilesLeft = 0;
    ASSERT_TRUE(harness.DeliverStatus(GS_MJ_PLAY, status));
    ASSERT_TRUE(harness.DeliverGame(SUB_S_SEND_CARD, SendCard(TOP, Tile("1w"))));
    EXPECT_EQ(Engine().TilesLeft(), 0);
}

TEST_F(RecordCheck, DiscardsOnlyWhatTheOwnHandHolds) {
    DealAsBanker();
    const std::vector<BYTE> before = Snapshot();
    // 8w is a real tile that the hand lacks; 0 and 0x38 are refused as discards in records too.
    // The casts give all three the one type that a braced list in a range loop needs.
    for (BYTE tile : {Tile("8w"), BYTE{0}, BYTE{0x38}}) {
        Send(IDM_OUT_CARD, tile);
    }
    // The snapshot includes the number of messages sent, so this also proves that no discard went
    // out.
    EXPECT_EQ(Snapshot(), before);
}

TEST_F(RecordCheck, ATimeOutWithoutADrawnTileDiscardsTheHandsLast) {
    ASSERT_TRUE(harness.DeliverStatus(GS_MJ_FREE, FreeStatus()));
    Send(IDM_START);
    Deal(LEFT, Tiles("1w 2w 3w 4w 5w 6w 7s 7s 7s 9s 2t 2t 5t"));
    ASSERT_TRUE(harness.DeliverGame(SUB_S_OUT_CARD, OutCard(LEFT, Tile("9w"))));
    // The own draw arrives with tile 0 and is accepted, so the hand has its turn without a drawn
    // tile to throw.
    ASSERT_TRUE(harness.DeliverGame(SUB_S_SEND_CARD, SendCard(ME, 0)));
    EXPECT_EQ(Hand().GetDrawnTile(), 0);
    // Half a second beyond the limit, so that the last second's tick has certainly come.
    harness.Advance(OPERATE_SECONDS * 1000 + 500);
    // 5t is the last of the thirteen tiles dealt above.
    const std::vector<Payload> expected = {{SUB_C_OUT_CARD, {Tile("5t")}}};
    EXPECT_EQ(Payloads(GameSends()), expected);
}

} // namespace
} // namespace Mennick::testing
