// Every record at its size, one more and one less; every field the client relies on checked, and a
// rejected record changing nothing; the status restores with walls of every fill.
#include "KelsaryTable.h"

#include <functional>
#include <tuple>

namespace Kelsary::testing {
namespace {

// What a record could change.
struct Snapshot {
    WORD banker, acting;
    INT64 limit, cap;
    std::array<BYTE, 4> playing;
    // Two tiles per chair, with chair c at c * 2 and c * 2 + 1.
    std::array<BYTE, 8> dealt;
    BYTE status, step, wall, start;
    WORD bankerSeat, activeDoor;
    int history, queued, movers;
    std::array<int, 4> tiles;
    std::array<INT64, 4> doors;
    // Counts of what went out and which messages were shown, so a rejected record that still
    // caused a reply or a notice makes two snapshots differ.
    std::size_t sent, messages;
    bool pending, shuffling;
    // The default compares member by member, so a field added here takes part in every comparison,
    // provided Take fills it.
    bool operator==(const Snapshot&) const = default;
};

class RecordChecks : public KelsaryTable {
protected:
    // Reads the engine and the view together, because a record could be refused by one after the
    // other had already changed.
    Snapshot Take() {
        CClientEngine& e = Engine();
        CTableView& v = View();
        // The values are given by position, so their order must follow the declaration of
        // Snapshot. The empty braces stand for the arrays, which the loop below fills.
        Snapshot s{e.BankerChair(),
                   e.ActingChair(),
                   e.BetLimit(),
                   e.Cap(),
                   {},
                   {},
                   e.GetGameStatus(),
                   v.GameStep(),
                   v.WallRemaining(),
                   v.StartTile(),
                   v.BankerSeat(),
                   v.ActiveDoor(),
                   v.HistoryCount(),
                   v.DealQueued(),
                   v.BusyMovers(),
                   {},
                   {},
                   harness.Sent().size(),
                   harness.Messages().size(),
                   e.ChangePending(),
                   v.IsShuffling()};
        // The same index serves as a chair for the engine and as a seat for the view. No mapping
        // between them is needed, since all four of each are read and snapshots are only compared
        // with one another.
        for (WORD c = 0; c < 4; ++c) {
            s.playing[c] = e.IsPlaying(c) ? 1 : 0;
            s.dealt[c * 2] = e.DealtTile(c, 0);
            s.dealt[c * 2 + 1] = e.DealtTile(c, 1);
            s.tiles[c] = v.m_tileWindows[c].GetCardCount();
            s.doors[c] = v.DoorTotal(c);
        }
        return s;
    }
    // A game in its betting, TOP the banker.
    void Betting() {
        // Everyone must be seated and the frame started before the status record can put the table
        // into a running game.
        SeatFour();
        ASSERT_TRUE(harness.DeliverStatus(
            GS_BETTING, Status<StatusBettingRecord>(WallTiles(9), [](StatusBettingRecord& r) {
                r.playing[0] = r.playing[1] = r.playing[2] = r.playing[3] = 1;
                r.banker = TOP;
                r.actingChair = RIGHT;
                r.betLimit = 50000;
                r.cap = 20000;
                // LEFT has bet 3000 on the own door: the first index is the bettor's chair, the
                // second the door. It gives the snapshots a door total that is not zero and could
                // be seen to change.
                r.bets[LEFT][ME] = 3000;
            })));
    }
};

// Gives one acceptable record for each sub, which the tests then lengthen, shorten or spoil.
std::vector<BYTE> ValidRecord(WORD sub) {
    switch (sub) {
    case SUB_S_BET_TURN:
        return BetTurn(RIGHT, 1000, false);
    case SUB_S_ADD_SCORE:
        return AddScore(RIGHT, {100, 0, 0, 0}, LEFT, 900);
    case SUB_S_SEND_CARD:
        // Eight different tiles of suit 0 and a start tile of suit 1. With the four shown flags
        // left at zero that makes 8 + 1 + 4 = 13 bytes.
        return SendCard({{{0x02, 0x03}, {0x04, 0x05}, {0x06, 0x07}, {0x08, 0x09}}}, 0x1A);
    case SUB_S_GAME_END:
        return GameEnd(4, {0, 0, 0, 0});
    case SUB_S_BANKER_CHANGE:
        return BankerChange(LEFT, CHANGE_BANKER_LEFT);
    case SUB_S_ROUND_START:
        return RoundStart(TOP, 0);
    case SUB_S_CAP_SET:
        return CapSet(5000, TOP);
    case SUB_S_CAP_ANSWER:
        return CapAnswer(RIGHT, 1);
    default:
        // Serves the subs whose whole record is one chair of 2 bytes, such as SUB_S_PLAYER_EXIT
        // and SUB_S_OPEN_CARD. A new sub with more fields needs a case of its own, or it gets this
        // record.
        return Chair(RIGHT);
    }
}

TEST_F(RecordChecks, EveryGameRecordIsTakenAtItsSizeOnly) {
    // Pairs of sub and size in bytes, padding included. Sub 101 has 56: the chair padded to 8,
    // four bets of 8 each, the next chair padded to 8, and its limit of 8.
    const std::pair<WORD, std::size_t> sizes[] = {{100, 24}, {101, 56}, {102, 2},  {103, 13}, {104, 80},
                                                  {105, 2},  {109, 4},  {110, 16}, {111, 16}, {112, 4}};
    Betting();
    for (const auto& [sub, size] : sizes) {
        SCOPED_TRACE(sub);
        std::vector<BYTE> record = ValidRecord(sub);
        // Checks the builder's own record first. Without this a changed struct would make the
        // shorter and longer records below wrong by some other amount.
        ASSERT_EQ(record.size(), size);
        const Snapshot before = Take();
        std::vector<BYTE> shorter(record.begin(), record.end() - 1);
        std::vector<BYTE> longer = record;
        longer.push_back(0);
        EXPECT_FALSE(harness.DeliverGame(sub, shorter));
        EXPECT_FALSE(harness.DeliverGame(sub, longer));
        EXPECT_EQ(Take(), before) << "a record of the wrong size changes nothing";
    }
    // The valid records come in a second pass, since each may change the game and would disturb
    // the comparisons of the first. They are delivered in one running game, so every record must
    // be accepted in the state its predecessors left.
    for (const auto& [sub, size] : sizes) {
        EXPECT_TRUE(harness.DeliverGame(sub, ValidRecord(sub))) << sub;
    }
    // Neither 99 nor 113 is in the table above, and both are reported as taken, with a payload or
    // with none. A false answer therefore marks a record that failed its checks, not a sub without
    // any.
    EXPECT_TRUE(harness.DeliverGame(99, std::vector<BYTE>{1, 2, 3}));
    EXPECT_TRUE(harness.DeliverGame(113));
}

TEST_F(RecordChecks, BadChairsTilesFlagsAndKindsAreRejectedAndChangeNothing) {
    Betting();
    // Each entry spoils single bytes of a valid record and leaves the length alone, so the refusal
    // must come from the field and not from the size. The indexes are byte offsets: in the card
    // record chair c has its tiles at c * 2 and c * 2 + 1, the start tile is at 8 and the shown
    // flags begin at 9. Two bytes of 0xFF make a chair of 0xFFFF.
    const std::pair<WORD, std::function<void(std::vector<BYTE>&)>> cases[] = {
        {SUB_S_BET_TURN, [](auto& r) { r[0] = 4; }},                    // acting chair
        {SUB_S_BET_TURN, [](auto& r) { r[16] = 2; }},                   // shuffle flag
        {SUB_S_ADD_SCORE, [](auto& r) { r[0] = 4; }},                   // bettor
        {SUB_S_ADD_SCORE, [](auto& r) { r[40] = 0xFF, r[41] = 0xFF; }}, // next chair nobody
        {SUB_S_PLAYER_EXIT, [](auto& r) { r[0] = 9; }},
        {SUB_S_SEND_CARD, [](auto& r) { r[3] = 0x01; }}, // face 1
        {SUB_S_SEND_CARD, [](auto& r) { r[5] = 0x0B; }}, // face 11
        {SUB_S_SEND_CARD, [](auto& r) { r[6] = 0x45; }}, // suit 4
        {SUB_S_SEND_CARD, [](auto& r) { r[8] = 0; }},    // no start tile
        {SUB_S_SEND_CARD, [](auto& r) { r[10] = 2; }},   // shown flag
        {SUB_S_GAME_END, [](auto& r) { r[0] = 0; }},     // end kind
        {SUB_S_GAME_END, [](auto& r) { r[0] = 6; }},
        {SUB_S_OPEN_CARD, [](auto& r) { r[0] = 4; }},
        {SUB_S_BANKER_CHANGE, [](auto& r) { r[0] = 0xFF, r[1] = 0xFF; }},
        {SUB_S_ROUND_START, [](auto& r) { r[0] = 4; }},
        {SUB_S_ROUND_START, [](auto& r) { r[3] = 0x3B; }}, // a start tile of no face
        {SUB_S_CAP_SET, [](auto& r) { r[8] = 0xFF, r[9] = 0xFF; }},
        {SUB_S_CAP_ANSWER, [](auto& r) { r[0] = 5; }},
        {SUB_S_CAP_ANSWER, [](auto& r) { r[2] = 2; }},
    };
    for (const auto& [sub, spoil] : cases) {
        SCOPED_TRACE(sub);
        std::vector<BYTE> record = ValidRecord(sub);
        spoil(record);
        // Taken anew for each case, so a change that slipped through is reported for the record
        // that made it and not for those after it.
        const Snapshot before = Take();
        EXPECT_FALSE(harness.DeliverGame(sub, record));
        EXPECT_EQ(Take(), before);
    }
}

TEST_F(RecordChecks, StatusRecordsAreSizedByTheirWallAndCheckedBeforeAnySizeIsUsed) {
    SeatFour();
    // A free status whose history holds the first historyCount tiles of the wall.
    const auto free = [](int historyCount, std::function<void(StatusFreeRecord&)> fill) {
        return Status<StatusFreeRecord>(WallTiles(historyCount), fill);
    };
    // Starts with 36 tiles in the wall, the most there can be. The count at byte 72 is then raised
    // to 37 and the record cut to 128 - 37 = 91 bytes, so that length and count agree and only a
    // check of the count's range can refuse it.
    std::vector<BYTE> tooMuchWall = free(0, [](StatusFreeRecord& r) { r.banker = 0; });
    tooMuchWall[72] = 37;
    tooMuchWall.resize(128 - 37);
    // Cut to 72 bytes, the record ends just before the wall count, so its length has to be checked
    // before that byte is read.
    std::vector<BYTE> tooShort = free(0, [](StatusFreeRecord& r) { r.banker = 0; });
    tooShort.resize(72);
    // Nine tiles of history make a record of 101 bytes. This one has 102 and the next 100, while
    // the wall count in both still calls for 101.
    std::vector<BYTE> oneMore = free(9, [](StatusFreeRecord& r) { r.banker = 0; });
    oneMore.push_back(0);
    std::vector<BYTE> oneLess = free(9, [](StatusFreeRecord& r) { r.banker = 0; });
    oneLess.pop_back();
    std::vector<BYTE> badHistory = free(3, [](StatusFreeRecord& r) { r.banker = 0; });
    // The history begins at byte 88, so this spoils its second tile with face 1, below the lowest
    // face of 2. The first tile stays good, so checking only that one would not be enough.
    badHistory[88 + 1] = 0x01;
    // The entries after the free records built above have the right length and one bad field each:
    // a banker or acting chair out of range, a flag other than 0 or 1, or a tile of face 15.
    const std::pair<BYTE, std::vector<BYTE>> cases[] = {
        {GS_FREE, tooMuchWall},
        {GS_FREE, tooShort},
        {GS_FREE, oneMore},
        {GS_FREE, oneLess},
        {GS_FREE, badHistory},
        {GS_FREE, free(0, [](StatusFreeRecord& r) { r.banker = 4; })},
        {GS_PICK_CAP, free(0, [](StatusFreeRecord& r) { r.banker = INVALID_CHAIR; })},
        {GS_PICK_CAP, free(0, [](StatusFreeRecord& r) { r.playing[1] = 2; })},
        {GS_BETTING, Status<StatusBettingRecord>({}, [](StatusBettingRecord& r) { r.actingChair = 4; })},
        {GS_OPENING, Status<StatusOpeningRecord>({}, [](StatusOpeningRecord& r) { r.tiles[2][1] = 0x0F; })},
        {GS_OPENING, Status<StatusOpeningRecord>({}, [](StatusOpeningRecord& r) { r.opened[0] = 3; })},
        {GS_CONFIRM_CAP, Status<StatusConfirmRecord>({}, [](StatusConfirmRecord& r) { r.banker = 7; })},
    };
    for (const auto& [status, record] : cases) {
        SCOPED_TRACE(::testing::Message() << int(status) << " of " << record.size() << " bytes");
        // No status has been accepted yet at this point, so the comparison is with a table that
        // has only been seated and started.
        const Snapshot before = Take();
        EXPECT_FALSE(harness.DeliverStatus(status, record));
        EXPECT_EQ(Take(), before);
    }
    // A status without a record of its own is taken whatever its bytes, just as the unlisted subs
    // are among the game records.
    EXPECT_TRUE(harness.DeliverStatus(42, std::vector<BYTE>{1}));
    EXPECT_TRUE(harness.DeliverStatus(GS_FREE, free(WALL_TILES, [](StatusFreeRecord& r) { r.banker = 1; })));
    EXPECT_EQ(View().HistoryCount(), WALL_TILES) << "128 bytes with n = 0: the whole history";
}

TEST_F(RecordChecks, StatusRestoresShowTheWallAndHistoryOfEveryFill) {
    // Here n is the number of tiles remaining in the wall, so the histories hold 36, 27 and no
    // tiles.
    for (const int n : {0, 9, 36}) {
        const std::vector<BYTE> history = WallTiles(WALL_TILES - n);
        // Each entry holds the status, its record and the size the record has when no tile
        // remains. The real size is that less n: a betting record with n = 9 has 264 - 9 = 255
        // bytes.
        const std::tuple<BYTE, std::vector<BYTE>, std::size_t> statuses[] = {
            {GS_PICK_CAP,
             Status<StatusFreeRecord>(history,
                                      [](StatusFreeRecord& r) {
                                          r.banker = TOP;
                                          r.playing[0] = r.playing[2] = 1;
                                          r.cap = 1000;
                                      }),
             128},
            {GS_CONFIRM_CAP,
             Status<StatusConfirmRecord>(history,
                                         [](StatusConfirmRecord& r) {
                                             r.banker = TOP;
                                             r.playing[0] = r.playing[1] = r.playing[2] = 1;
                                             // Chair 1 is RIGHT, which the view shows at seat 3,
                                             // so that seat must carry no waiting mark below.
                                             r.confirmed[1] = 1;
                                             r.cap = 15000;
                                         }),
             136},
            {GS_BETTING,
             Status<StatusBettingRecord>(history,
                                         [](StatusBettingRecord& r) {
                                             r.banker = TOP;
                                             r.playing[0] = r.playing[1] = r.playing[2] = 1;
                                             r.actingChair = ME;
                                             r.betLimit = 3000;
                                             r.cap = 2000;
                                             // RIGHT has 500 on the own door, which the view must
                                             // give back as the bet of seat 3 on OWN_SEAT.
                                             r.bets[RIGHT][ME] = 500;
                                         }),
             264},
            {GS_OPENING,
             Status<StatusOpeningRecord>(history,
                                         [](StatusOpeningRecord& r) {
                                             r.banker = TOP;
                                             r.playing[0] = r.playing[1] = r.playing[2] = 1;
                                             r.tiles[0][0] = 0x02, r.tiles[0][1] = 0x18;
                                             r.tiles[1][0] = 0x13, r.tiles[1][1] = 0x24;
                                             r.tiles[2][0] = 0x35, r.tiles[2][1] = 0x25;
                                             // Only RIGHT has opened, so the checks below can tell
                                             // an opened hand from the own closed one and from the
                                             // banker's, which is still waited for.
                                             r.opened[1] = 1;
                                             r.startTile = 0x33;
                                             r.bets[RIGHT][RIGHT] = 700;
                                         }),
             272},
        };
        for (const auto& [status, record, fixed] : statuses) {
            SCOPED_TRACE(::testing::Message() << "status " << int(status) << ", n = " << n);
            // Each status gets a new app and table of its own, so nothing left by an earlier
            // restore can make a check pass.
            CClientApp localApp;
            TableHarness table(localApp, FourChairs());
            table.SetMe(ME);
            // The chair LEFT stays empty, in line with the records, none of which mark it as
            // playing.
            for (WORD chair = 0; chair < 3; ++chair) {
                ASSERT_TRUE(table.Seat(chair, u"玩家", 100000));
            }
            ASSERT_TRUE(table.Start());
            ASSERT_EQ(record.size(), fixed - static_cast<std::size_t>(n));
            ASSERT_TRUE(table.DeliverStatus(status, record));
            CTableView& view = table.EngineAs<CClientEngine>().TableView();
            // A full wall with no history is shown as 0, not as 36. The other two fills are shown
            // as they are.
            EXPECT_EQ(view.WallRemaining(), n == 36 ? 0 : n);
            EXPECT_EQ(view.HistoryCount(), WALL_TILES - n);
            // The banker is TOP in every record, and chair 2 sits at view seat 0.
            EXPECT_EQ(view.BankerSeat(), 0);
            EXPECT_TRUE(view.m_btScore.IsWindowVisible());
            // An empty slot holds 0, and WallTiles makes no tile of that value, so the nonzero
            // slots are the tiles placed. Counting them catches a history whose count is right but
            // whose slots were not filled, or where one tile overwrote another.
            const int placed =
                static_cast<int>(std::count_if(view.HistoryTiles(), view.HistoryTiles() + HISTORY_SLOTS,
                                               [](BYTE tile) { return tile != 0; }));
            EXPECT_EQ(placed, WALL_TILES - n);
            if (status == GS_CONFIRM_CAP) {
                EXPECT_TRUE(view.m_confirmDialog.IsWindowVisible());
                EXPECT_FALSE(view.WaitMark(3)) << "RIGHT confirmed";
                EXPECT_FALSE(view.WaitMark(OWN_SEAT)) << "the own mark only for a looker";
            } else if (status == GS_BETTING) {
                EXPECT_TRUE(view.BetControlsShown());
                EXPECT_EQ(view.Bet(3, OWN_SEAT), 500);
                EXPECT_EQ(table.RunningClockId(), IDI_ADD_SCORE);
            } else if (status == GS_OPENING) {
                EXPECT_EQ(view.StartTile(), 0x33);
                EXPECT_TRUE(view.m_btOpen.IsWindowVisible());
                EXPECT_TRUE(view.m_tileWindows[3].IsShowFace());
                EXPECT_FALSE(view.m_tileWindows[OWN_SEAT].IsShowFace());
                EXPECT_TRUE(view.OpenWaitMark(0));
                EXPECT_EQ(view.DoorTotal(3), 700);
            } else {
                // GS_PICK_CAP is the one status left for this branch. A status added to the list
                // above needs a branch of its own.
                EXPECT_EQ(view.GameStep(), STEP_PICK_CAP);
            }
        }
    }
}

} // namespace
} // namespace Kelsary::testing
