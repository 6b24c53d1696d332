// The demo table: one whole game as the server sends it, watched from chair 0, written as the table
// file the program opens with --table; and that file played back through the frame to its end.
//
// The committed Kelsary.table is this test's output. Run the test with ORVANTA_WRITE_DEMO_TABLE set to
// write it anew after a change to the game below.
#include "testing/DemoTable.h"
#include "KelsaryTable.h"

#include "tovrel/TableFile.h"

#include <map>

namespace Kelsary::testing {
namespace {

using orvanta::frame::ParseTableFile;
using orvanta::frame::TableFile;
using orvanta::frame::TableRecord;

// The game test compares its session with this file and the playback test reads it back, so after
// a change to the game the file must be written anew before the comparison can hold.
constexpr const char* kDemoTableFile = KELSARY_DEMO_TABLE_SOURCE;
constexpr const char* kFileHeader =
    "# Kelsary's demo table: one game watched from chair 0. Written by DemoTableTest;\n"
    "# run it with ORVANTA_WRITE_DEMO_TABLE=1 to write it anew.\n";

// Indexed by chair. A tenth of each score, at most 200000, becomes the chair's betting limit:
// 120000, 85000, 200000 and 64000. Lowering a score can therefore push the bets below over their
// limit.
const std::array<INT64, GAME_PLAYER> kScoresBefore = {1200000, 850000, 2000000, 640000};
constexpr WORD kBanker = TOP;
constexpr INT64 kCapLimit = 100000;
constexpr INT64 kCap = 50000;
// The tiles each chair shows at the start.
constexpr std::array<BYTE, 4> kStartTiles = {0x04, 0x17, 0x2A, 0x33};

// One wall, shuffled: the start tile first, then the tiles of the deal in its order.
const std::vector<BYTE> kWall = {0x18, 0x13, 0x23, 0x0A, 0x22, 0x04, 0x14, 0x19, 0x07, 0x08, 0x3A, 0x15,
                                 0x24, 0x36, 0x32, 0x16, 0x17, 0x2A, 0x37, 0x28, 0x39, 0x34, 0x27, 0x33,
                                 0x26, 0x38, 0x1A, 0x05, 0x06, 0x03, 0x25, 0x12, 0x29, 0x09, 0x35, 0x02};

// Each bettor's bets on the doors, by door chair, in the order they bet.
struct Bet {
    WORD chair;
    std::array<INT64, 4> bets;
};
// The rows are also the order of the turns: the first row gets the opening turn, and each later
// chair is named as the next one in the record before it. The banker TOP has no row, and his
// column, index 2, is zero throughout.
const Bet kBets[] = {
    {LEFT, {0, 0, 0, 30000}},
    {ME, {20000, 5000, 0, 0}},
    {RIGHT, {0, 45000, 0, 10000}},
};

// Times at the table, in milliseconds.
constexpr DWORD kFreeAt = 400;
constexpr DWORD kReadyPause = 600;
constexpr DWORD kStartTilesShown = 2500;
constexpr DWORD kCapThink = 2500;
constexpr DWORD kAnswerPause = 700;
constexpr DWORD kShuffle = 3200;
constexpr DWORD kBetThink = 2200;
constexpr DWORD kDealPause = 900;
constexpr DWORD kDealTime = 4500;
constexpr DWORD kOpenPause = 1300;
// Must outlast the whole settlement, since the scores are updated and the chairs sit down again
// right after it, and the test then expects no door left to settle.
constexpr DWORD kSettlement = 9000;
constexpr DWORD kShowEnd = 5000;

// Keeps the wall, the hands and the bets as the server does, and judges every door by the client's rules.
class Referee {
public:
    // Deals the hands from the wall once, so the cards sent to the client and the hands judged in
    // Scores are the same data. The sorted comparison catches a tile that was doubled or lost
    // while editing the wall.
    Referee() {
        std::vector<BYTE> sorted = kWall;
        std::sort(sorted.begin(), sorted.end());
        EXPECT_EQ(sorted, WallTiles(WALL_TILES)) << "one wall: every tile once";
        start = kWall[0];
        // The start tile's whole byte picks the first chair, not just its low digit. Here 2 + 0x18
        // + 3 = 29, and 29 % 4 = 1, so RIGHT gets the first tile, then TOP, LEFT and ME.
        const WORD first = static_cast<WORD>((kBanker + start + 3) % GAME_PLAYER);
        std::size_t next = 1;
        // Two rounds of one tile each, not two tiles at once: RIGHT gets wall entries 1 and 5,
        // which are 0x13 and 0x04. Entry 0 is the start tile and goes to nobody.
        for (int pass = 0; pass < 2; ++pass) {
            for (WORD step = 0; step < GAME_PLAYER; ++step) {
                hands[(first + step) % GAME_PLAYER][pass] = kWall[next++];
            }
        }
    }

    // The most this chair may still put down in all.
    INT64 Limit(WORD chair) const { return std::min<INT64>(kScoresBefore[chair] / 10, 200000); }

    // Checks one bettor's row against the table's rules and stores it for Scores. Failures are
    // reported but do not stop the game. A second call for the same chair would replace its first
    // bets, so each bettor is taken once.
    void Take(const Bet& bet) {
        INT64 total = 0;
        for (WORD door = 0; door < GAME_PLAYER; ++door) {
            EXPECT_GE(bet.bets[door], 0);
            EXPECT_LE(bet.bets[door], kCap) << "a door's bet within the cap";
            EXPECT_TRUE(door != kBanker || bet.bets[door] == 0) << "nobody bets on the banker";
            total += bet.bets[door];
            onDoor[bet.chair][door] = bet.bets[door];
        }
        // The cap holds for one door, the limit for the sum over the doors. RIGHT's 45000 and
        // 10000 pass the cap one by one and make 55000, inside his 85000.
        EXPECT_LE(total, Limit(bet.chair)) << "within the chair's limit";
    }

    // Each door against the banker: a door wins only when the banker's hand does not beat it.
    std::array<INT64, 4> Scores() const {
        CRuleLogic rules;
        std::array<INT64, 4> scores{};
        for (WORD door = 0; door < GAME_PLAYER; ++door) {
            if (door == kBanker) {
                continue;
            }
            // The banker's hand must come first: the rule answers whether the first hand beats the
            // second, and the door wins on the opposite answer.
            const bool doorWins = !rules.CompareHands(hands[kBanker].data(), hands[door].data(), 2);
            for (WORD bettor = 0; bettor < GAME_PLAYER; ++bettor) {
                const INT64 amount = onDoor[bettor][door];
                scores[bettor] += doorWins ? amount : -amount;
                // The banker takes the reverse of every amount, which keeps the four scores at a
                // sum of zero. A bettor with 45000 on a losing door and 10000 on a winning one
                // ends at -35000, and the banker gains 35000 from him.
                scores[kBanker] -= doorWins ? amount : -amount;
            }
        }
        return scores;
    }

    BYTE start = 0;
    // First index the chair, second the pass of the deal.
    std::array<std::array<BYTE, 2>, 4> hands{};
    // First index the bettor, second the door, both by chair. Chairs that never bet keep their
    // zeros, so the banker's own row adds nothing in Scores.
    INT64 onDoor[4][4]{};
};

class DemoGame : public KelsaryTable {
protected:
    // Runs the game from the free table to the chairs sitting again, with the referee supplying
    // hands, limits and scores. A failed ASSERT leaves this method but not the test that called
    // it, so later expectations there may fail as a consequence.
    void Play() {
        // The second argument makes the client a looker, which is why every answer and bet below
        // is delivered as a server record and the test finds nothing sent.
        harness.SetMe(ME, true);
        const char16_t* names[] = {u"小雨", u"阿兰", u"老周", u"大海"};
        for (WORD chair = 0; chair < GAME_PLAYER; ++chair) {
            ASSERT_TRUE(harness.Seat(chair, names[chair], kScoresBefore[chair], US_SIT,
                                     chair % 2 == 0 ? GENDER_MALE : GENDER_FEMALE,
                                     static_cast<WORD>(3 + 4 * chair)));
        }
        ASSERT_TRUE(harness.Start());
        harness.Advance(kFreeAt);
        ASSERT_TRUE(harness.DeliverStatus(
            GS_FREE, Status<StatusFreeRecord>({}, [](StatusFreeRecord& r) { r.banker = INVALID_CHAIR; })));
        for (WORD chair : {RIGHT, TOP, LEFT, ME}) {
            harness.Advance(kReadyPause);
            harness.SetStatus(chair, US_READY);
        }
        harness.Advance(kReadyPause);
        for (WORD chair = 0; chair < GAME_PLAYER; ++chair) {
            harness.SetStatus(chair, US_PLAYING);
        }
        ASSERT_TRUE(harness.DeliverGame(SUB_S_ROUND_START, RoundStart(kBanker, kCapLimit, kStartTiles)));
        harness.Advance(kStartTilesShown + kCapThink);
        ASSERT_TRUE(harness.DeliverGame(SUB_S_CAP_SET, CapSet(kCap, kBanker)));
        // The banker set the cap himself, so only the other three chairs answer.
        for (WORD chair : {RIGHT, LEFT, ME}) {
            harness.Advance(kAnswerPause);
            ASSERT_TRUE(harness.DeliverGame(SUB_S_CAP_ANSWER, CapAnswer(chair, 1)));
        }
        harness.Advance(kAnswerPause);
        ASSERT_TRUE(harness.DeliverGame(SUB_S_BET_TURN,
                                        BetTurn(kBets[0].chair, referee.Limit(kBets[0].chair), true)));
        // The opening turn asks for a shuffle, and this time lets it finish before the first bet
        // arrives.
        harness.Advance(kShuffle);
        for (std::size_t i = 0; i < std::size(kBets); ++i) {
            harness.Advance(kBetThink);
            referee.Take(kBets[i]);
            // After the last bettor the turn passes to the banker, which ends the betting.
            const WORD next = i + 1 < std::size(kBets) ? kBets[i + 1].chair : kBanker;
            ASSERT_TRUE(harness.DeliverGame(
                SUB_S_ADD_SCORE, AddScore(kBets[i].chair, kBets[i].bets, next, referee.Limit(next))));
        }
        harness.Advance(kDealPause);
        ASSERT_TRUE(harness.DeliverGame(SUB_S_SEND_CARD, SendCard(referee.hands, referee.start)));
        harness.Advance(kDealTime);
        for (WORD chair : {LEFT, RIGHT, ME, TOP}) {
            harness.Advance(kOpenPause);
            ASSERT_TRUE(harness.DeliverGame(SUB_S_OPEN_CARD, Chair(chair)));
        }
        harness.Advance(kOpenPause);
        scores = referee.Scores();
        ASSERT_TRUE(harness.DeliverGame(SUB_S_GAME_END, GameEnd(2, scores)));
        harness.Advance(kSettlement);
        for (WORD chair = 0; chair < GAME_PLAYER; ++chair) {
            // Uses the same scores as the end record, so the seats agree with the settlement just
            // shown.
            harness.SetScore(chair, kScoresBefore[chair] + scores[chair]);
            harness.SetStatus(chair, US_SIT);
        }
        harness.Advance(kShowEnd);
    }

    Referee referee;
    std::array<INT64, 4> scores{};
};

TEST_F(DemoGame, IsOneRefereedGameWrittenAsTheCommittedTableFile) {
    Play();
    EXPECT_EQ(scores[0] + scores[1] + scores[2] + scores[3], 0) << "the scores sum to zero";
    int doorsWon = 0;
    CRuleLogic rules;
    for (WORD chair : {ME, RIGHT, LEFT}) {
        doorsWon += rules.CompareHands(referee.hands[kBanker].data(), referee.hands[chair].data(), 2) ? 0 : 1;
    }
    // Of the three doors at least one must win and one must lose, so the demo shows both kinds of
    // settlement. A new wall has to keep this.
    EXPECT_GE(doorsWon, 1) << "a door beats the banker";
    EXPECT_LE(doorsWon, 2) << "and the banker beats a door";
    EXPECT_EQ(View().SettlementDoor(), -1) << "the settlement ran to its end";
    for (WORD door = 0; door < SEATS; ++door) {
        EXPECT_EQ(View().DoorTotal(door), 0);
    }
    // 36 tiles less the start tile and the eight dealt ones. The history counts those same nine.
    EXPECT_EQ(View().WallRemaining(), 27);
    EXPECT_EQ(View().HistoryCount(), 9);
    EXPECT_TRUE(harness.Sent().empty()) << "a looker sends nothing";
    EXPECT_TRUE(orvanta::testing::IsTheCommittedTable(harness.Frame().Session(), "Kelsary", kFileHeader,
                                                      kDemoTableFile));
}

// Neither chair nor player is set up here: the parsed table is handed to the frame, which delivers
// its records as the harness advances the clock.
class DemoPlayback : public KelsaryTable {
protected:
    void SetUp() override {
        const auto parsed = ParseTableFile(orvanta::testing::ReadTextFile(kDemoTableFile));
        ASSERT_EQ(parsed.error, "");
        table = parsed.table;
        ASSERT_TRUE(harness.Start());
        harness.Frame().Play(table);
    }
    // Finds the first game record with this sub-command. The kind is compared as well, since the
    // number alone does not identify a game record.
    DWORD TimeOf(WORD sub) const {
        for (const TableRecord& record : table.records) {
            if (record.kind == TableRecord::Kind::Game && record.sub == sub) {
                return record.at;
            }
        }
        ADD_FAILURE() << "the table has no sub-command " << sub;
        return 0;
    }
    // The difference is unsigned, so the target must not lie before the time already elapsed.
    // Calls therefore go forward through the table.
    void AdvanceTo(DWORD at) { harness.Advance(at - harness.Frame().Elapsed()); }

    TableFile table;
};

TEST_F(DemoPlayback, DealsOpensAndSettlesWithoutARejectedRecord) {
    ASSERT_EQ(table.client, "Kelsary");
    // The end record comes 1300 ms after the last hand is opened, so at this moment all hands lie
    // face up while the bets are still on the doors.
    AdvanceTo(TimeOf(SUB_S_GAME_END) - 100);
    for (WORD seat = 0; seat < SEATS; ++seat) {
        EXPECT_EQ(View().m_tileWindows[seat].GetCardCount(), 2) << "seat " << seat;
        EXPECT_TRUE(View().m_tileWindows[seat].IsShowFace());
    }
    EXPECT_GT(View().DoorTotal(0) + View().DoorTotal(1) + View().DoorTotal(2) + View().DoorTotal(3), 0);
    AdvanceTo(table.records.back().at + 1000);
    // The session records what was delivered, so equality covers order, content and times
    // together.
    EXPECT_EQ(harness.Frame().Session().records, table.records) << "every record delivered at its time";
    for (const std::string& line : harness.FrameLog()) {
        EXPECT_EQ(line.find("rejected"), std::string::npos) << line;
    }
    EXPECT_FALSE(harness.Closed());
}

} // namespace
} // namespace Kelsary::testing
