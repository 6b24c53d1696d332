// The demo table: one whole game as the server sends it, watched from chair 0, written as the table
// file the program opens with --table; and that file played back through the frame to its end.
//
// The game is refereed by the client's own tile routines: the deal and every draw come from one wall of
// the 108 tiles, every discard, claim and kong is checked against the hand that makes it, and every
// win is a complete hand by the test's own decomposition. The committed Mennick.table is this test's
// output; run it with ORVANTA_WRITE_DEMO_TABLE set to write it anew after a change to the game below.
#include "testing/DemoTable.h"
#include "MennickTable.h"

#include "tovrel/TableFile.h"

#include <deque>
#include <map>

namespace Mennick::testing {
namespace {

using Mahjong::ACTION_KONG;
using Mahjong::ACTION_PUNG;
using Mahjong::CTileLogic;
using Mahjong::TILE_KIND_COUNT;
using orvanta::frame::ParseTableFile;
using orvanta::frame::TableFile;
using orvanta::frame::TableRecord;

constexpr const char* kDemoTableFile = MENNICK_DEMO_TABLE_SOURCE;
constexpr const char* kFileHeader =
    "# Mennick's demo table: one game of blood-battle mahjong watched from chair 0. Written by\n"
    "# DemoTableTest; run it with ORVANTA_WRITE_DEMO_TABLE=1 to write it anew.\n";

const std::array<INT64, GAME_PLAYER> kScoresBefore = {1200, 860, 1530, 990};
const std::array<const char16_t*, GAME_PLAYER> kNames = {u"小雨", u"阿兰", u"老周", u"春生"};

// The deal: the banker (chair 0) 14 tiles, the others 13.
const std::array<std::string_view, GAME_PLAYER> kDealt = {
    "1w 2w 3w 4w 5w 6w 7w 8w 9w 9w 2t 2t 3t 4t",
    "9w 9w 3s 3s 3s 8s 8s 8s 4t 4t 5t 6t 1t",
    "9s 9s 9s 6t 1t 1t 3t 3t 8t 8t 9t 9t 5s",
    "1s 1s 1s 2s 3s 4s 5s 6s 7s 6t 7t 8t 6t",
};
// The draws from the head, in turn order, and the one replacement tile from the tail.
constexpr std::string_view kHeadDraws = "9s 5t 7t";
constexpr std::string_view kTailDraw = "2w";

// The 108 tiles: the deal, the head draws, the rest in index order, the tail draw last.
std::vector<BYTE> BuildWall() {
    std::vector<BYTE> wall;
    for (std::string_view hand : kDealt) {
        const std::vector<BYTE> tiles = Tiles(hand);
        wall.insert(wall.end(), tiles.begin(), tiles.end());
    }
    const std::vector<BYTE> head = Tiles(kHeadDraws);
    wall.insert(wall.end(), head.begin(), head.end());
    std::map<BYTE, int> used;
    for (BYTE tile : wall) {
        ++used[tile];
    }
    const BYTE tail = Tile(kTailDraw);
    ++used[tail];
    for (BYTE index = 0; index < 27; ++index) {
        const BYTE tile = CTileLogic::IndexToTile(index);
        for (int copy = used[tile]; copy < 4; ++copy) {
            wall.push_back(tile);
        }
    }
    wall.push_back(tail);
    return wall;
}

// Four sets and a pair, some of the sets laid down already.
bool IsComplete(BYTE counts[TILE_KIND_COUNT], int setsNeeded, bool pairNeeded) {
    int first = 0;
    while (first < TILE_KIND_COUNT && counts[first] == 0) {
        ++first;
    }
    if (first == TILE_KIND_COUNT) {
        return setsNeeded == 0 && !pairNeeded;
    }
    bool complete = false;
    if (pairNeeded && counts[first] >= 2) {
        counts[first] -= 2;
        complete = IsComplete(counts, setsNeeded, false);
        counts[first] += 2;
    }
    if (!complete && setsNeeded > 0 && counts[first] >= 3) {
        counts[first] -= 3;
        complete = IsComplete(counts, setsNeeded - 1, pairNeeded);
        counts[first] += 3;
    }
    const bool runFits = first % 9 <= 6 && counts[first + 1] > 0 && counts[first + 2] > 0;
    if (!complete && setsNeeded > 0 && runFits) {
        --counts[first];
        --counts[first + 1];
        --counts[first + 2];
        complete = IsComplete(counts, setsNeeded - 1, pairNeeded);
        ++counts[first];
        ++counts[first + 1];
        ++counts[first + 2];
    }
    return complete;
}

// Keeps the wall, the hands and the groups as the server does, and checks every move with the tile
// routines against the hand that makes it.
class Referee {
public:
    Referee() {
        const std::vector<BYTE> wall = BuildWall();
        m_wall.assign(wall.begin(), wall.end());
        for (WORD chair = 0; chair < GAME_PLAYER; ++chair) {
            const std::size_t count = chair == 0 ? MAX_TILE_COUNT : DEALT_COUNT;
            std::vector<BYTE> hand(m_wall.begin(), m_wall.begin() + count);
            m_wall.erase(m_wall.begin(), m_wall.begin() + count);
            CTileLogic::TilesToCounts(hand.data(), static_cast<BYTE>(hand.size()), m_counts[chair]);
        }
    }

    BYTE Draw(WORD chair, bool fromTail) {
        EXPECT_FALSE(m_wall.empty());
        const BYTE tile = fromTail ? m_wall.back() : m_wall.front();
        fromTail ? m_wall.pop_back() : m_wall.pop_front();
        ++m_counts[chair][CTileLogic::TileToIndex(tile)];
        return tile;
    }
    void Discard(WORD chair, BYTE tile) {
        EXPECT_TRUE(CTileLogic::RemoveTiles(m_counts[chair], tile))
            << "chair " << chair << " discards " << int(tile);
        m_lastDiscard = tile;
    }
    // A pung of the last discard: the group's tiles but the claimed one come from the hand.
    void Pung(WORD chair, BYTE tile) {
        EXPECT_EQ(tile, m_lastDiscard);
        BYTE group[4]{};
        const BYTE count = CTileLogic::GetWeaveTiles(ACTION_PUNG, tile, group);
        ASSERT_EQ(count, 3);
        EXPECT_TRUE(CTileLogic::RemoveTiles(m_counts[chair], group, 2)) << "a pung of tiles not held";
        ++m_sets[chair];
    }
    void ConcealedKong(WORD chair, BYTE tile) {
        BYTE group[4]{};
        ASSERT_EQ(CTileLogic::GetWeaveTiles(ACTION_KONG, tile, group), 4);
        EXPECT_TRUE(CTileLogic::RemoveTiles(m_counts[chair], group, 4)) << "a kong of tiles not held";
        ++m_sets[chair];
    }
    // A win on a discard (the tile joins the hand) or on the own draw (already in it).
    void Win(WORD chair, BYTE tile, bool onDiscard) {
        if (onDiscard) {
            EXPECT_EQ(tile, m_lastDiscard);
            ++m_counts[chair][CTileLogic::TileToIndex(tile)];
        }
        BYTE counts[TILE_KIND_COUNT];
        std::copy_n(m_counts[chair], TILE_KIND_COUNT, counts);
        EXPECT_TRUE(IsComplete(counts, 4 - m_sets[chair], true))
            << "chair " << chair << " wins a broken hand";
    }
    std::vector<BYTE> Hand(WORD chair) const {
        BYTE tiles[MAX_TILE_COUNT]{};
        const BYTE count = CTileLogic::CountsToTiles(m_counts[chair], tiles);
        return {tiles, tiles + count};
    }
    std::size_t WallLeft() const { return m_wall.size(); }

private:
    std::deque<BYTE> m_wall;
    BYTE m_counts[GAME_PLAYER][TILE_KIND_COUNT]{};
    int m_sets[GAME_PLAYER]{};
    BYTE m_lastDiscard = 0;
};

// Times at the table, in milliseconds.
constexpr DWORD kFreeAt = 400;
constexpr DWORD kReadyPause = 600;
constexpr DWORD kDicePause = 6500;
constexpr DWORD kThink = 1600;
constexpr DWORD kClaimPause = 1200;
constexpr DWORD kKongPause = 1800;
constexpr DWORD kWinPause = 3200;
constexpr DWORD kShowEnd = 8000;

class DemoTable : public ::testing::Test {
protected:
    CClientEngine& Engine() { return harness.EngineAs<CClientEngine>(); }
    CTableView& View() { return Engine().TableView(); }
    WORD SeatOf(WORD chair) { return harness.Frame().SwitchViewChair(chair); }

    CClientApp app;
    TableHarness harness{app, FourChairs()};
};

class DemoGame : public DemoTable {
protected:
    void SeatTheTable() {
        harness.SetMe(ME, true);
        const BYTE genders[GAME_PLAYER] = {GENDER_MALE, GENDER_FEMALE, GENDER_MALE, GENDER_MALE};
        for (WORD chair = 0; chair < GAME_PLAYER; ++chair) {
            ASSERT_TRUE(
                harness.Seat(chair, kNames[chair], kScoresBefore[chair], US_SIT, genders[chair], 5 + chair));
        }
        ASSERT_TRUE(harness.Start());
    }

    void Deliver(DWORD pause, WORD sub, const std::vector<BYTE>& bytes) {
        harness.Advance(pause);
        EXPECT_TRUE(harness.DeliverGame(sub, bytes)) << "sub " << sub;
    }
    template <class Record> void Deliver(DWORD pause, WORD sub, const Record& record) {
        Deliver(pause, sub, BytesOf(record));
    }
    void Draw(DWORD pause, WORD chair, bool fromTail = false, BYTE mask = 0) {
        const BYTE tile = referee.Draw(chair, fromTail);
        Deliver(pause, SUB_S_SEND_CARD, SendCard(chair, tile, mask, fromTail));
    }
    void Discard(DWORD pause, WORD chair, std::string_view tile) {
        referee.Discard(chair, Tile(tile));
        Deliver(pause, SUB_S_OUT_CARD, OutCard(chair, Tile(tile)));
    }

    void WaitAndStart() {
        harness.Advance(kFreeAt);
        ASSERT_TRUE(harness.DeliverStatus(GS_MJ_FREE, FreeStatus()));
        for (WORD chair : {LEFT, TOP, RIGHT, ME}) {
            harness.Advance(kReadyPause);
            harness.SetStatus(chair, US_READY);
        }
        const std::vector<BYTE> own = Tiles(kDealt[ME]);
        Deliver(kReadyPause, SUB_S_GAME_START, GameStart(ME, own, 0, 0x0304, 0x0502, 55));
        for (WORD chair = 0; chair < GAME_PLAYER; ++chair) {
            harness.SetStatus(chair, US_PLAYING);
        }
    }

    void PlayTheGame() {
        // The banker's discard, pung by the left player, who discards in turn.
        Discard(kDicePause, ME, "9w");
        referee.Pung(LEFT, Tile("9w"));
        Deliver(kClaimPause, SUB_S_OPERATE_RESULT, OperateResult(LEFT, ME, ACTION_PUNG, Tile("9w")));
        Discard(kThink, LEFT, "1t");
        // The top player draws the fourth 9s, lays a concealed kong, is paid, and draws from the tail.
        Draw(kClaimPause, TOP);
        referee.ConcealedKong(TOP, Tile("9s"));
        Deliver(kThink, SUB_S_OPERATE_RESULT, OperateResult(TOP, TOP, ACTION_KONG, Tile("9s")));
        Deliver(kClaimPause, SUB_S_GANG_SCORE, GangScore(TOP, true, {-2, -2, 6, -2}));
        Draw(kKongPause, TOP, true);
        Discard(kThink, TOP, "6t");
        // The right player wins on it, and play goes on: the banker wins on its own draw, then the left
        // player on its own, the third win, which ends the game.
        referee.Win(RIGHT, Tile("6t"), true);
        Deliver(kClaimPause, SUB_S_CHI_HU, ChiHu(RIGHT, TOP, Tile("6t"), 14, 1));
        Draw(kWinPause, ME, false, Mahjong::ACTION_SELF_DRAWN_WIN);
        referee.Win(ME, Tile("5t"), false);
        Deliver(kThink, SUB_S_CHI_HU, ChiHu(ME, ME, Tile("5t"), 14, 2));
        Draw(kWinPause, LEFT);
        referee.Win(LEFT, Tile("7t"), false);
        Deliver(kThink, SUB_S_CHI_HU, ChiHu(LEFT, LEFT, Tile("7t"), 11, 3));
    }

    GameEndRecord EndRecord() const {
        auto end = ZeroedRecord<GameEndRecord>();
        for (WORD chair = 0; chair < GAME_PLAYER; ++chair) {
            const std::vector<BYTE> hand = referee.Hand(chair);
            end.tileCount[chair] = static_cast<BYTE>(hand.size());
            std::copy(hand.begin(), hand.end(), end.tiles[chair]);
            end.provider[chair] = chair;
            end.winRights[chair] = CHR_SU_FAN;
        }
        end.provider[RIGHT] = TOP;
        end.provider[TOP] = INVALID_CHAIR;
        end.winRights[TOP] = 0;
        const INT64 scores[GAME_PLAYER] = {2, -2, 0, 0};
        const INT64 kongs[GAME_PLAYER] = {-2, -2, 6, -2};
        std::copy(std::begin(scores), std::end(scores), end.gameScore);
        std::copy(std::begin(kongs), std::end(kongs), end.kongMoney);
        const WORD order[GAME_PLAYER] = {RIGHT, ME, LEFT, INVALID_CHAIR};
        std::copy(std::begin(order), std::end(order), end.winOrder);
        end.lostTo[TOP][RIGHT] = 2;
        end.lostTo[TOP][ME] = 2;
        end.lostTo[TOP][LEFT] = 2;
        end.lostTo[LEFT][ME] = 2;
        end.runawayChair = INVALID_CHAIR;
        return end;
    }

    void EndTheGame() {
        const GameEndRecord end = EndRecord();
        Deliver(kWinPause, SUB_S_GAME_END, end);
        harness.Advance(kClaimPause);
        INT64 total = 0;
        for (WORD chair = 0; chair < GAME_PLAYER; ++chair) {
            total += end.gameScore[chair];
            harness.SetScore(chair, kScoresBefore[chair] + end.gameScore[chair]);
            harness.SetStatus(chair, US_SIT);
        }
        EXPECT_EQ(total, 0) << "the scores sum to zero";
        harness.Advance(kShowEnd);
    }

    Referee referee;
};

TEST_F(DemoGame, IsRefereedFromOneWallAndWrittenAsTheCommittedTableFile) {
    std::vector<BYTE> wall = BuildWall();
    ASSERT_EQ(wall.size(), FULL_TILE_COUNT);
    std::sort(wall.begin(), wall.end());
    std::vector<BYTE> set;
    for (BYTE index = 0; index < 27; ++index) {
        set.insert(set.end(), 4, CTileLogic::IndexToTile(index));
    }
    EXPECT_EQ(wall, set) << "the wall is the 108 tiles";

    SeatTheTable();
    WaitAndStart();
    PlayTheGame();
    EXPECT_EQ(referee.WallLeft(), 55u - 4u);
    EXPECT_EQ(Engine().TilesLeft(), 55 - 4);
    EXPECT_EQ(View().WinOrder(SeatOf(LEFT)), 3);
    EndTheGame();
    for (WORD seat = 0; seat < SEAT_COUNT; ++seat) {
        EXPECT_TRUE(View().m_resultCard[seat].IsShown());
    }
    EXPECT_TRUE(harness.Sent().empty()) << "a looker sends nothing";
    EXPECT_TRUE(orvanta::testing::IsTheCommittedTable(harness.Frame().Session(), "Mennick", kFileHeader,
                                                      kDemoTableFile));
}

// --- the committed file, played by the frame ---

class DemoPlayback : public DemoTable {
protected:
    void SetUp() override {
        const auto parsed = ParseTableFile(orvanta::testing::ReadTextFile(kDemoTableFile));
        ASSERT_EQ(parsed.error, "");
        table = parsed.table;
        ASSERT_TRUE(harness.Start());
        harness.Frame().Play(table);
    }
    // When the n-th record of a sub-command reached the table.
    DWORD RecordTime(WORD sub, int n = 0) const {
        for (const TableRecord& record : table.records) {
            if (record.kind == TableRecord::Kind::Game && record.sub == sub && n-- == 0) {
                return record.at;
            }
        }
        ADD_FAILURE() << "the table has no record " << sub;
        return 0;
    }
    void AdvanceTo(DWORD at) { harness.Advance(at - harness.Frame().Elapsed()); }

    TableFile table;
};

TEST_F(DemoPlayback, ShowsTheGameAndEndsWithoutARejectedRecord) {
    ASSERT_EQ(table.client, "Mennick");
    AdvanceTo(RecordTime(SUB_S_GANG_SCORE) + 300);
    const WORD top = SeatOf(TOP);
    EXPECT_EQ(View().KongSeat(), top);
    EXPECT_EQ(View().m_weaveControl[top][0].GetTileCount(), 4);
    EXPECT_EQ(View().m_weaveControl[SeatOf(LEFT)][0].GetTileCount(), 3);
    EXPECT_EQ(View().m_handControl.GetTileCount(), 13) << "the watched hand";

    AdvanceTo(RecordTime(SUB_S_CHI_HU) + 500);
    EXPECT_EQ(View().WinOrder(SeatOf(RIGHT)), 1);
    EXPECT_EQ(View().m_tableControl[SeatOf(RIGHT)].GetTileCount(), 14);

    AdvanceTo(table.records.back().at + 1000);
    for (WORD seat = 0; seat < SEAT_COUNT; ++seat) {
        EXPECT_TRUE(View().m_resultCard[seat].IsShown());
    }
    EXPECT_EQ(harness.Frame().Session().records, table.records) << "every record delivered at its time";
    for (const std::string& line : harness.FrameLog()) {
        EXPECT_EQ(line.find("rejected"), std::string::npos) << line;
    }
    EXPECT_FALSE(harness.Closed());
}

} // namespace
} // namespace Mennick::testing
