// The demo table: one whole game as the server sends it, watched from chair 0 by a looker with
// permission, refereed by the client's own rules and written as the table file the program opens with
// --table; and that file played back through the frame to its end.
//
// The committed Galmire.table is this test's output. Run the test with ORVANTA_WRITE_DEMO_TABLE set to
// write it anew after a change to the game below.
#include "testing/DemoTable.h"
#include "GalmireTable.h"

#include "tovrel/TableFile.h"

#include <array>
#include <cstdlib>
#include <map>

namespace Galmire::testing {
namespace {

using orvanta::frame::ParseTableFile;
using orvanta::frame::TableFile;
using orvanta::frame::TableRecord;
using orvanta::testing::ViewImage;

// Used by both tests: the first compares its game with this file and the second plays the file
// back.
constexpr const char* kDemoTableFile = GALMIRE_DEMO_TABLE_SOURCE;
constexpr const char* kFileHeader =
    "# Galmire's demo table: one game watched from chair 0. Written by DemoTableTest;\n"
    "# run it with ORVANTA_WRITE_DEMO_TABLE=1 to write it anew.\n";

constexpr INT64 kCellScore = 20;
constexpr WORD kBanker = ME;

// Indexed by chair. The banker holds 14 tiles and so opens with a discard, while the other chair
// holds 13 and draws first.
const std::array<Tiles, GAME_PLAYER> kDealt = {
    Tiles{W(1), W(2), W(3), W(4), W(5), W(7), W(8), W(9), T(2), T(2), Z(5), Z(5), Z(1), S(9)},
    Tiles{S(2), S(3), S(4), T(5), T(6), T(7), Z(2), Z(3), Z(4), Z(5), Z(6), Z(7), T(9)},
};
// The wall after the deal, in the order it is drawn.
const Tiles kWall = {T(8), T(1), S(1), S(7), W(6)};

// One step of the game as the server runs it.
struct Step {
    // DrawTile leaves tile at 0 because the referee takes it from the wall, and Declare does not
    // use it.
    enum Kind { DrawTile, DiscardTile, Pung, Declare, SelfDrawnWin } kind;
    WORD chair;
    BYTE tile;
};
// The banker drops 1z, claims 5z for a pung and declares. After 9s goes, 1 2 3 4 5 7 8 9 of W and
// the pair T(2) remain, and the W(6) drawn last completes the straight from 1 to 9. The five draws
// use up the wall exactly, so a step added here may need a tile there.
const Step kSteps[] = {
    {Step::DiscardTile, ME, Z(1)}, {Step::DrawTile, OTHER, 0},       {Step::DiscardTile, OTHER, Z(5)},
    {Step::Pung, ME, Z(5)},        {Step::Declare, ME, 0},           {Step::DiscardTile, ME, S(9)},
    {Step::DrawTile, OTHER, 0},    {Step::DiscardTile, OTHER, Z(2)}, {Step::DrawTile, ME, 0},
    {Step::DiscardTile, ME, S(1)}, {Step::DrawTile, OTHER, 0},       {Step::DiscardTile, OTHER, Z(3)},
    {Step::DrawTile, ME, 0},       {Step::SelfDrawnWin, ME, W(6)},
};

// Times at the table, in milliseconds.
constexpr DWORD kFreeAt = 400;
// These pauses fix the times of the records in the written table, so changing one makes the
// committed file differ.
constexpr DWORD kReadyPause = 700;
constexpr DWORD kDealPause = 1800;
// Waited before what a player decides: a discard, a declaration or a win. Draws and pungs come
// after the shorter claim pause.
constexpr DWORD kThinkTime = 1600;
constexpr DWORD kClaimPause = 1200;
constexpr DWORD kEndPause = 1200;
constexpr DWORD kResultTime = 6000;

// Keeps the hands, the wall and the groups as the server does, and checks every step against the
// client's own rules.
class Referee {
public:
    // Starts from the same hands that are dealt to the client, so both sides follow one game.
    Referee() {
        for (WORD chair = 0; chair < GAME_PLAYER; ++chair) {
            CRuleLogic::TilesToCounts(kDealt[chair].data(), static_cast<BYTE>(kDealt[chair].size()),
                                      m_counts[chair]);
        }
    }

    BYTE Draw(WORD chair) {
        EXPECT_LT(m_next, kWall.size()) << "the wall is empty";
        const BYTE tile = kWall[m_next++];
        ++m_counts[chair][CRuleLogic::TileToIndex(tile)];
        // Counts concealed tiles only, as a pung has left the counts by then.
        EXPECT_LE(Total(chair), 14);
        return tile;
    }
    void Discard(WORD chair, BYTE tile) {
        EXPECT_TRUE(CRuleLogic::RemoveTiles(m_counts[chair], tile))
            << "chair " << chair << " lacks its discard";
        // Checked after the tile is gone, when the hand must still wait for something. For the
        // banker this first applies to 9s, the discard that follows the declaration.
        if (m_ready[chair]) {
            EXPECT_NE(m_rules.AnalyseListen(m_counts[chair], m_weaves[chair], m_weaveCount[chair]), 0)
                << "the discard breaks a ready hand";
        }
    }
    void Pung(WORD chair, BYTE tile) {
        // Only the pair leaves this hand. The third tile is the other chair's discard and was
        // taken from that hand when it was discarded.
        const BYTE pair[2] = {tile, tile};
        EXPECT_TRUE(CRuleLogic::RemoveTiles(m_counts[chair], pair, 2))
            << "chair " << chair << " lacks the pair";
        auto& weave = m_weaves[chair][m_weaveCount[chair]++];
        weave = ZeroedRecord<WeaveItem>();
        weave.weaveKind = Mahjong::ACTION_PUNG;
        weave.centreTile = tile;
        weave.isPublic = 1;
        weave.provider = OtherOf(chair);
    }
    void Declare(WORD chair) {
        // The banker declares right after the pung, with 11 tiles in hand and one group, so the
        // rules look for a discard that leaves the hand ready.
        EXPECT_EQ(m_rules.AnalyseListen(m_counts[chair], m_weaves[chair], m_weaveCount[chair]),
                  Mahjong::ACTION_LISTEN)
            << "chair " << chair << " declares a hand that is not ready";
        m_ready[chair] = true;
    }
    // The drawn tile wins: the end record with the fans the rules find.
    GameEndRecord Win(WORD chair, BYTE tile) {
        // CheckWin expects the hand without the winning tile, so the drawn tile is taken out first
        // and put back below for the hand shown in the end record.
        EXPECT_TRUE(CRuleLogic::RemoveTiles(m_counts[chair], tile))
            << "the winning tile is not the drawn one";
        CWinRights rights;
        EXPECT_EQ(m_rules.CheckWin(m_counts[chair], m_weaves[chair], m_weaveCount[chair], tile, rights, true),
                  Mahjong::ACTION_WIN);
        ++m_counts[chair][CRuleLogic::TileToIndex(tile)];
        auto end = ZeroedRecord<GameEndRecord>();
        end.wProvideChair = chair;
        end.cbWinTile = tile;
        end.dwWinKind[chair] = 1;
        int fans = 0;
        for (const FanEntry& fan : FAN_TABLE) {
            if (!(rights & fan.mask).IsEmpty()) {
                // Bit 0x10000000 of a mask selects the second word and is not a right itself, so
                // it is stripped before the bits are stored. A mask of 0x10000004 would set 0x04
                // in word 1.
                const DWORD word = (fan.mask & 0x10000000) != 0 ? 1 : 0;
                end.dwWinRights[word] |= fan.mask & 0x0FFFFFFF;
                fans += FanOf(fan.text);
            }
        }
        end.cbTotalFan = static_cast<BYTE>(fans);
        for (WORD seat = 0; seat < GAME_PLAYER; ++seat) {
            const LONG score = static_cast<LONG>(kCellScore * fans);
            // The winner gains what the other chair loses. The straight is worth 2 fan, so the
            // scores are 20 * 2 = 40 and -40.
            end.lGameScore[seat] = seat == chair ? score : -score;
            BYTE tiles[Mahjong::MAX_HAND_COUNT];
            // The tiles are listed from the counts and leave out declared groups: 11 for the
            // winner, 13 for the other chair.
            end.cbHandCount[seat] = CRuleLogic::CountsToTiles(m_counts[seat], tiles);
            std::copy(tiles, tiles + end.cbHandCount[seat], end.cbHandTiles[seat]);
        }
        return end;
    }

private:
    static WORD OtherOf(WORD chair) { return static_cast<WORD>((chair + 1) % GAME_PLAYER); }
    // The number before "番" in a fan's text.
    static int FanOf(LPCWSTR text) {
        const std::u16string name(text);
        const std::size_t end = name.find(u'番');
        std::size_t start = end;
        // Walks back from the sign over the digits, so 一气通贯2番 gives 2. The text must have a number
        // directly before the sign, as stoi throws when there are no digits.
        while (start > 0 && name[start - 1] >= u'0' && name[start - 1] <= u'9') {
            --start;
        }
        return std::stoi(
            std::string(name.begin() + static_cast<long>(start), name.begin() + static_cast<long>(end)));
    }
    int Total(WORD chair) const {
        int total = 0;
        for (BYTE count : m_counts[chair]) {
            total += count;
        }
        return total;
    }

    CRuleLogic m_rules;
    BYTE m_counts[GAME_PLAYER][TILE_KIND_COUNT] = {};
    WeaveItem m_weaves[GAME_PLAYER][MAX_WEAVE_COUNT] = {};
    BYTE m_weaveCount[GAME_PLAYER] = {};
    // Set by Declare and never taken back, so each later discard of that chair is checked.
    bool m_ready[GAME_PLAYER] = {};
    // Index of the next wall tile; the wall is shared, so both chairs move it forward.
    std::size_t m_next = 0;
};

class DemoTable : public ::testing::Test {
protected:
    CClientEngine& Engine() { return harness.EngineAs<CClientEngine>(); }
    CTableView& View() { return Engine().TableView(); }

    // Declared before the harness, which is built with a reference to it and must be destroyed
    // first.
    CClientApp app;
    TableHarness harness{app, [] {
                             orvanta::testing::HarnessOptions options;
                             options.version = TOVREL3D_FRAME_VERSION;
                             options.chairs = GAME_PLAYER;
                             return options;
                         }()};
};

// The four helpers are the phases of one game and must run in the order seat, deal, play, settle,
// because each goes on from the table and clock the one before left behind. They return void
// because ASSERT needs that.
class DemoGame : public DemoTable {
protected:
    void SeatTheTable() {
        ASSERT_TRUE(harness.Seat(ME, u"小雨", 1260, US_SIT, GENDER_MALE, 3));
        ASSERT_TRUE(harness.Seat(OTHER, u"阿兰", 2310, US_SIT, GENDER_FEMALE, 7));
        harness.SetMe(ME, true, true);
        ASSERT_TRUE(harness.Start());
    }

    void WaitAndDeal() {
        harness.Advance(kFreeAt);
        auto free = ZeroedRecord<StatusFreeRecord>();
        free.wBankerChair = kBanker;
        ASSERT_TRUE(harness.DeliverStatus(GS_FREE, free));
        // The other chair gets ready first and the watched one 700 ms later. With the pauses
        // around them the free record comes 400 ms after the start and the deal at 2500 ms.
        for (WORD chair : {OTHER, ME}) {
            harness.Advance(kReadyPause);
            harness.SetStatus(chair, US_READY);
        }
        harness.Advance(kReadyPause);
        auto start = ZeroedRecord<GameStartRecord>();
        start.lCellScore = kCellScore;
        start.wBankerChair = kBanker;
        start.wCurrentChair = kBanker;
        // Only the watched chair's hand is put into the record; the other hand is known to the
        // referee alone.
        std::copy(kDealt[ME].begin(), kDealt[ME].end(), start.cbTiles);
        const char16_t* tasks[2] = {u"自摸", u"杠上花"};
        for (int task = 0; task < 2; ++task) {
            // Copies the text without its terminator, which the zeroed record already provides.
            std::copy(tasks[task], tasks[task] + std::u16string(tasks[task]).size(), start.szTaskText[task]);
        }
        start.lTaskValue[0] = 50;
        start.lTaskValue[1] = 100;
        start.cbFaceTiles[0] = Z(7);
        start.cbFaceTiles[1] = W(1);
        start.cbFaceTiles[2] = T(9);
        ASSERT_TRUE(harness.DeliverGame(SUB_S_GAME_START, start));
        for (WORD chair = 0; chair < GAME_PLAYER; ++chair) {
            harness.SetStatus(chair, US_PLAYING);
        }
        harness.Advance(kDealPause);
    }

    void PlayOut() {
        // Each step lets time pass, has the referee check or supply the move and then delivers the
        // record, so the client receives the moves the rules were asked about.
        for (const Step& step : kSteps) {
            switch (step.kind) {
            case Step::DrawTile: {
                harness.Advance(kClaimPause);
                const BYTE tile = referee.Draw(step.chair);
                ASSERT_TRUE(harness.DeliverGame(SUB_S_SEND_CARD, Draw(step.chair, tile)));
                break;
            }
            case Step::DiscardTile:
                harness.Advance(kThinkTime);
                referee.Discard(step.chair, step.tile);
                ASSERT_TRUE(harness.DeliverGame(SUB_S_OUT_CARD, Discard(step.chair, step.tile)));
                break;
            case Step::Pung:
                harness.Advance(kClaimPause);
                referee.Pung(step.chair, step.tile);
                ASSERT_TRUE(harness.DeliverGame(SUB_S_OPERATE_RESULT,
                                                Claim(step.chair, OTHER, Mahjong::ACTION_PUNG, step.tile)));
                break;
            case Step::Declare:
                harness.Advance(kThinkTime);
                referee.Declare(step.chair);
                ASSERT_TRUE(harness.DeliverGame(SUB_S_LISTEN_CARD, Listen(step.chair)));
                break;
            case Step::SelfDrawnWin:
                harness.Advance(kThinkTime);
                ASSERT_TRUE(harness.DeliverGame(
                    SUB_S_OPERATE_RESULT,
                    Claim(step.chair, step.chair, Mahjong::ACTION_SELF_DRAWN_WIN, step.tile)));
                harness.Advance(kEndPause);
                // Win() fills end, which is sent here and read again by SettleScores().
                end = referee.Win(step.chair, step.tile);
                ASSERT_TRUE(harness.DeliverGame(SUB_S_GAME_END, end));
                break;
            }
        }
    }

    void SettleScores() {
        harness.Advance(kClaimPause);
        // Starts from the scores given in SeatTheTable(), so keep the numbers equal. The result is
        // 1260 + 40 = 1300 and 2310 - 40 = 2270.
        harness.SetScore(ME, 1260 + end.lGameScore[ME]);
        harness.SetScore(OTHER, 2310 + end.lGameScore[OTHER]);
        for (WORD chair = 0; chair < GAME_PLAYER; ++chair) {
            harness.SetStatus(chair, US_SIT);
        }
        harness.Advance(kResultTime);
    }

    Referee referee;
    GameEndRecord end = ZeroedRecord<GameEndRecord>();
};

TEST_F(DemoGame, IsDealtFromOneSetAndWrittenAsTheCommittedTableFile) {
    // Adds up both hands and the wall, 32 tiles in all. Z(5), for example, comes three times,
    // twice with the banker and once with the other chair.
    std::map<BYTE, int> dealt;
    for (const Tiles& hand : kDealt) {
        for (BYTE tile : hand) {
            ++dealt[tile];
        }
    }
    for (BYTE tile : kWall) {
        ++dealt[tile];
    }
    for (const auto& [tile, count] : dealt) {
        EXPECT_TRUE(CRuleLogic::IsValidTile(tile));
        EXPECT_LE(count, 4) << "tile " << int(tile) << " comes more than four times";
    }

    SeatTheTable();
    WaitAndDeal();
    PlayOut();
    SettleScores();
    const CGameScoreWindow& score = View().m_scoreWindow;
    EXPECT_TRUE(score.IsWindowVisible());
    EXPECT_EQ(score.FanText(), CString(u"一气通贯2番 "));
    // The result window must show what the referee worked out: 2 fan at 20 a fan make 40.
    EXPECT_EQ(score.GetData().lGameScore[ME], kCellScore * 2);
    EXPECT_EQ(score.GetGroupCount(), 1);
    EXPECT_TRUE(harness.Sent().empty()) << "a looker sends nothing";

    // Comes last, because the session must hold the whole game up to the settled scores before it
    // is compared.
    EXPECT_TRUE(orvanta::testing::IsTheCommittedTable(harness.Frame().Session(), "Galmire", kFileHeader,
                                                      kDemoTableFile));
}

// --- the committed file, played by the frame ---

class DemoPlayback : public DemoTable {
protected:
    void SetUp() override {
        const auto parsed = ParseTableFile(orvanta::testing::ReadTextFile(kDemoTableFile));
        ASSERT_EQ(parsed.error, "");
        table = parsed.table;
        // The frame has to run before it can play the table. The parsed table stays in the fixture
        // for looking up times and comparing records at the end.
        ASSERT_TRUE(harness.Start());
        harness.Frame().Play(table);
    }
    // When the n-th record of a sub-command reached the table.
    DWORD RecordTime(WORD sub, int n) const {
        for (const TableRecord& record : table.records) {
            // n counts from zero and goes down only on records of the wanted sub-command, as the
            // tests before it fail first for the others. So n = 2 finds the third one.
            if (record.kind == TableRecord::Kind::Game && record.sub == sub && n-- == 0) {
                return record.at;
            }
        }
        ADD_FAILURE() << "the table has no record " << sub;
        return 0;
    }
    // The difference is unsigned, so a time already passed would wrap round to a huge wait. Call
    // it with rising times.
    void AdvanceTo(DWORD at) { harness.Advance(at - harness.Frame().Elapsed()); }

    TableFile table;
};

TEST_F(DemoPlayback, ShowsTheGameAndEndsWithTheScoreWindowWithoutARejectedRecord) {
    ASSERT_EQ(table.client, "Galmire");
    ASSERT_FALSE(table.records.empty());

    // After the ready hand's discard: the pung laid down, the listen flag, the piles.
    AdvanceTo(RecordTime(SUB_S_SEND_CARD, 2) + 300);
    const ViewImage play = harness.RenderView();
    // The third drawn tile is the banker's S(1). 300 ms after it the pung lies on the table, the
    // listen flag is set and the tile has not been discarded yet, since that takes 1600 ms.
    EXPECT_EQ(View().m_weaveTileControl[OWN_SEAT][0].GetTileCount(), 3);
    EXPECT_EQ(View().m_cbListenFlag[OWN_SEAT], 1);
    EXPECT_EQ(View().m_handTileControl.GetDrawnTile(), S(1));
    // Pictures are saved only when the variable is set, so a normal run writes no files.
    if (std::getenv("GALMIRE_SCREENSHOTS") != nullptr) {
        play.Save("/tmp/galmire_demo_play.png");
    }

    // One second past the last record, so that everything has been delivered before the end state
    // is checked.
    AdvanceTo(table.records.back().at + 1000);
    if (std::getenv("GALMIRE_SCREENSHOTS") != nullptr) {
        harness.RenderView().Save("/tmp/galmire_demo_end.png");
        harness.RenderWindow(View().m_scoreWindow).Save("/tmp/galmire_demo_score.png");
    }
    EXPECT_TRUE(View().m_scoreWindow.IsWindowVisible());
    EXPECT_EQ(View().m_scoreWindow.FanText(), CString(u"一气通贯2番 "));
    // Playing the file records a session of its own, which must equal the file record by record.
    EXPECT_EQ(harness.Frame().Session().records, table.records) << "every record delivered at its time";
    for (const std::string& line : harness.FrameLog()) {
        // Looks for the frame's own message, since a refused record would not stop the playback by
        // itself.
        EXPECT_EQ(line.find("rejected"), std::string::npos) << line;
    }
    EXPECT_FALSE(harness.Closed());
}

} // namespace
} // namespace Galmire::testing
