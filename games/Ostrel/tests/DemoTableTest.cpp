// The demo table: one whole game as the server sends it, watched from chair 0 (white), written as the
// table file the program opens with --table; and that file played back through the frame to its end.
//
// The committed Ostrel.table is this test's output. Run the test with ORVANTA_WRITE_DEMO_TABLE set to
// write it anew after a change to the game below.
#include "testing/DemoTable.h"
#include "OstrelTable.h"

#include "tovrel/TableFile.h"

#include <array>

namespace Ostrel::testing {
namespace {

using orvanta::frame::ParseTableFile;
using orvanta::frame::TableFile;
using orvanta::frame::TableRecord;

constexpr const char* kDemoTableFile = OSTREL_DEMO_TABLE_SOURCE;
constexpr const char* kFileHeader =
    "# Ostrel's demo table: one whole game watched from chair 0 (white). Written by DemoTableTest;\n"
    "# run it with ORVANTA_WRITE_DEMO_TABLE=1 to write it anew.\n";

// These are chair numbers, not stone colours. Black, which moves first, sits in the opponent's
// chair.
constexpr WORD BLACK = OTHER;
constexpr WORD WHITE = ME;
// Indexed by chair, so 1520 is white's score and 1380 is black's.
const std::array<INT64, GAME_PLAYER> kScoresBefore = {1520, 1380};
constexpr WORD kMainTime = 600;

struct Point {
    BYTE x, y;
};

// Black and white alternate, black first. Captures in the top left, a take-back, a ko on the line between
// the two sides, then each side closes its wall, white first (white fills its own side when black's wall
// is longer).
const Point kOpening[] = {{1, 0}, {0, 0},  {0, 1} /* takes one */, {10, 0}, {6, 1}, {6, 0}, {7, 1}, {7, 0},
                          {5, 0}, {10, 1}, {8, 0} /* takes two */, {12, 12} /* taken back */};
// White begins this list, since its stone at (12, 12) was taken back and the turn came back to it.
// The 14 moves end with black, which leaves white to start the walls.
const Point kMiddle[] = {{10, 2},
                         {9, 5},
                         {10, 5},
                         {8, 6},
                         {11, 6},
                         {9, 7},
                         {10, 7},
                         {10, 6},
                         {9, 6} /* takes the ko */,
                         {9, 0} /* a threat */,
                         {10, 8} /* answered */,
                         {10, 6} /* retakes */,
                         {10, 9},
                         {9, 6} /* fills */};

// Completes black's column 9 and white's column 10, leaving out the rows already filled by the
// earlier moves. White then stands in every row of column 10 but 6, where black's ko stone is held
// in by (11, 6).
std::vector<Point> Walls() {
    std::vector<Point> black;
    for (BYTE y : {1, 2, 3, 4, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18}) {
        black.push_back({9, y});
    }
    std::vector<Point> white;
    for (BYTE y : {3, 4, 10, 11, 12, 13, 14, 15, 16, 17, 18}) {
        white.push_back({10, y});
    }
    // Black needs 15 stones and white only 11, so white gets four more in its own area, at (15,
    // 0), (15, 2), (15, 4) and (15, 6). Equal lengths let the pairing below index both lists
    // alike.
    for (BYTE y = 0; white.size() < black.size(); y = static_cast<BYTE>(y + 2)) {
        white.push_back({15, y});
    }
    std::vector<Point> moves;
    for (std::size_t i = 0; i < black.size(); ++i) {
        moves.push_back(white[i]);
        moves.push_back(black[i]);
    }
    return moves;
}

// The server's side of the game: the turn, the clocks, and every stone refereed by the client's rules.
class Server {
public:
    explicit Server(TableHarness& harness) : m_harness(harness) {}

    // Plays a stone for the chair whose turn it is. The time is charged before the turn changes,
    // and the record is built afterwards, so it names the next chair and carries clocks that
    // include this move.
    void Play(Point p, DWORD thinkMs) {
        Think(thinkMs);
        const WORD chair = m_current;
        WORD captured = 0;
        BYTE points[PointCount][2];
        const WORD number =
            m_rules.PlaceStone(p.x, p.y, chair == BLACK ? ColourBlack : ColourWhite, points, captured);
        // A refused stone means the game lists are wrong. Expectations, not assertions, let the
        // rest of the game run on and report its own failures.
        EXPECT_NE(number, PlaceSuicide) << int(p.x) << "," << int(p.y);
        EXPECT_NE(number, PlaceRepetition) << int(p.x) << "," << int(p.y);
        m_captures += captured;
        m_multiCapture |= captured > 1;
        m_current = Other(chair);
        auto record = Stone(p.x, p.y, chair, m_current);
        Clocks(record.usedSeconds, record.leftSeconds);
        EXPECT_TRUE(m_harness.DeliverGame(SUB_S_PLACE_STONE, record));
    }
    void Pass(DWORD thinkMs) {
        Think(thinkMs);
        const WORD chair = m_current;
        m_current = Other(chair);
        // The full name is needed because this method hides the free function of the same name.
        auto record = Ostrel::testing::Pass(chair, m_current);
        Clocks(record.usedSeconds, record.leftSeconds);
        EXPECT_TRUE(m_harness.DeliverGame(SUB_S_PASS_STONE, record));
    }
    // The last stone, taken back at its player's request; that player moves again.
    void TakeBack(DWORD thinkMs) {
        // Time passes at the table, but no chair's clock is charged, unlike with a stone or a
        // pass.
        m_harness.Advance(thinkMs);
        // The turn had already gone to the other player, so the owner of the last stone is the
        // chair not on turn. After white's stone at (12, 12) black was on turn, so white asks and
        // then moves again.
        const WORD requester = Other(m_current);
        EXPECT_TRUE(m_rules.TakeBackMoves(1));
        m_current = requester;
        auto record = Ostrel::testing::TakeBack(requester, m_current, 1);
        Clocks(record.usedSeconds, record.leftSeconds);
        EXPECT_TRUE(m_harness.DeliverGame(SUB_S_REGRET_FINISH, record));
    }
    // Counts on the referee's own board, so the result does not depend on what the client shows.
    CountResult Count() const {
        auto result = ZeroedRecord<CountResult>();
        EXPECT_TRUE(m_rules.CountArea(&result));
        return result;
    }
    const CRuleLogic& Rules() const { return m_rules; }
    int Captures() const { return m_captures; }
    bool MultiCapture() const { return m_multiCapture; }

private:
    static WORD Other(WORD chair) { return static_cast<WORD>((chair + 1) % GAME_PLAYER); }
    void Think(DWORD thinkMs) {
        m_harness.Advance(thinkMs);
        // Only whole seconds are charged: 2000 ms adds 2 and 1500 ms adds 1, the rest being
        // dropped for each move.
        m_used[m_current] = static_cast<WORD>(m_used[m_current] + thinkMs / 1000);
    }
    void Clocks(WORD used[GAME_PLAYER], WORD left[GAME_PLAYER]) const {
        for (WORD chair = 0; chair < GAME_PLAYER; ++chair) {
            used[chair] = m_used[chair];
            // The difference is unsigned once stored, so the script must keep each chair's use
            // within the main time of 600 seconds.
            left[chair] = static_cast<WORD>(kMainTime - m_used[chair]);
        }
    }

    TableHarness& m_harness;
    CRuleLogic m_rules;
    WORD m_current = BLACK;
    WORD m_used[GAME_PLAYER] = {0, 0};
    int m_captures = 0;
    bool m_multiCapture = false;
};

// Replaces the inherited set-up with an empty one, so that the recorded game and the playback can
// each prepare and start the harness in their own way.
class DemoTable : public OstrelTable {
protected:
    void SetUp() override {}
};

class DemoGame : public DemoTable {
protected:
    // Seats both players before the harness starts, with the user as a looker at white's chair.
    void SeatTheTable() {
        harness.SetMe(WHITE, true);
        ASSERT_TRUE(harness.Seat(WHITE, u"白石", kScoresBefore[WHITE], US_SIT, GENDER_MALE, 4));
        ASSERT_TRUE(harness.Seat(BLACK, u"黑川", kScoresBefore[BLACK], US_SIT, GENDER_FEMALE, 9));
        ASSERT_TRUE(harness.Start());
    }
};

TEST_F(DemoGame, IsRefereedByTheRulesAndWrittenAsTheCommittedTableFile) {
    SeatTheTable();
    // The same rules go into the free status and the start record, and their main time is also the
    // one the server's clocks count down from.
    const GoRules rules = Ostrel::testing::Rules(kMainTime, 30, 3);
    harness.Advance(400);
    ASSERT_TRUE(harness.DeliverStatus(GS_FREE, FreeStatus(BLACK, 0, rules)));
    harness.Advance(800);
    harness.SetStatus(BLACK, US_READY);
    harness.Advance(1500);
    harness.SetStatus(WHITE, US_READY);
    harness.Advance(600);
    ASSERT_TRUE(harness.DeliverGame(SUB_S_GAME_START, Start(BLACK, rules)));
    harness.SetStatus(BLACK, US_PLAYING);
    harness.SetStatus(WHITE, US_PLAYING);

    Server server(harness);
    DWORD think = 1200;
    // Each pause is worked out from the one before and stays between 900 and 2299 ms. No random
    // source is involved, so writing the table anew gives the same times.
    auto nextThink = [&think]() { return think = 900 + (think * 7 + 300) % 1400; };
    for (const Point& p : kOpening) {
        server.Play(p, nextThink());
    }
    server.TakeBack(1500);
    // The client must have undone the stone as well, or white's next move would be played on a
    // different position.
    EXPECT_EQ(Engine().Model().GetColour(12, 12), ColourEmpty);
    for (const Point& p : kMiddle) {
        server.Play(p, nextThink());
    }
    for (const Point& p : Walls()) {
        server.Play(p, nextThink());
    }
    // White passes first because the walls end with a black stone.
    server.Pass(2000);
    server.Pass(1500);

    // No dead stone: every stone's colour owns all the empty points it reaches.
    const CountResult count = server.Count();
    for (WORD i = 0; i < PointCount; ++i) {
        EXPECT_NE(count.map[i], 3) << "point " << i << " is shared";
    }
    EXPECT_GT(count.black, count.white);
    // Black takes one stone in the corner, two on the top edge and one when it retakes the ko, and
    // white takes one in the ko: five in all.
    EXPECT_EQ(server.Captures(), 5);
    EXPECT_TRUE(server.MultiCapture());
    // The client built its board from the delivered records alone, so equality shows that it
    // removed the same stones as the referee.
    EXPECT_EQ(std::vector<BYTE>(Engine().Model().GetBoard(), Engine().Model().GetBoard() + PointCount),
              std::vector<BYTE>(server.Rules().GetBoard(), server.Rules().GetBoard() + PointCount));

    harness.Advance(2500);
    // Black has columns 0 to 9 and the stone at (10, 6), 191 points, against 170 for white. Half
    // the difference of 21, cut to a whole number, is 10, which black wins and white loses.
    const INT64 margin = (count.black - count.white) / 2;
    auto end = ZeroedRecord<GameEndRecord>();
    end.score[BLACK] = margin;
    end.score[WHITE] = -margin;
    ASSERT_TRUE(harness.DeliverGame(SUB_S_GAME_END, end));
    harness.Advance(1500);
    for (WORD chair = 0; chair < GAME_PLAYER; ++chair) {
        // The new totals follow from the end record: 1510 for white and 1390 for black.
        harness.SetScore(chair, kScoresBefore[chair] + end.score[chair]);
        harness.SetStatus(chair, US_SIT);
    }
    harness.Advance(6000);
    EXPECT_TRUE(Shown(View().m_scoreWindow));
    EXPECT_TRUE(harness.Sent().empty()) << "a looker sends nothing";
    EXPECT_TRUE(orvanta::testing::IsTheCommittedTable(harness.Frame().Session(), "Ostrel", kFileHeader,
                                                      kDemoTableFile));
}

class DemoPlayback : public DemoTable {
protected:
    void SetUp() override {
        // Reads the committed file itself, so this fixture does not depend on the other test
        // having run first.
        const auto parsed = ParseTableFile(orvanta::testing::ReadTextFile(kDemoTableFile));
        ASSERT_EQ(parsed.error, "");
        table = parsed.table;
        ASSERT_TRUE(harness.Start());
        harness.Frame().Play(table);
    }
    TableFile table;
};

TEST_F(DemoPlayback, PlaysToTheEndWithoutARejectedRecordAndShowsTheStones) {
    ASSERT_EQ(table.client, "Ostrel");
    // Runs one second past the last record's time, so that the closing records are delivered too.
    harness.Advance(table.records.back().at + 1000);
    EXPECT_EQ(harness.Frame().Session().records, table.records) << "every record delivered at its time";
    // A record the client refuses leaves a line in the log, so the log is searched as well as the
    // list of delivered records.
    for (const std::string& line : harness.FrameLog()) {
        EXPECT_EQ(line.find("rejected"), std::string::npos) << line;
    }
    const ViewImage shot = harness.RenderView();
    // The picture is saved only when the variable names a folder. The checks below work on the
    // image in memory either way.
    if (const char* folder = std::getenv("OSTREL_SCREENSHOTS")) {
        shot.Save(std::string(folder) + "/demo-end.png");
    }
    const CPoint origin = BoardOrigin();
    auto centre = [&](BYTE x, BYTE y) {
        const CPoint cell = CGoBoard::CellOrigin(x, y);
        return shot.Pixel(origin.x + cell.x + 12, origin.y + cell.y + 12);
    };
    // The stand-in white stone is a ring: its edge shows near the top of the cell.
    auto edge = [&](BYTE x, BYTE y) {
        const CPoint cell = CGoBoard::CellOrigin(x, y);
        return shot.Pixel(origin.x + cell.x + 12, origin.y + cell.y + 4);
    };
    // Point (3, 10) lies inside black's area and never gets a stone, so it gives the look of an
    // empty cell at the same offset.
    const COLORREF empty = centre(3, 10);
    EXPECT_EQ(Board().Cell(9, 10).colour, ColourBlack);
    EXPECT_EQ(Board().Cell(10, 10).colour, ColourWhite);
    EXPECT_NE(centre(9, 10), empty);
    EXPECT_NE(edge(10, 10), edge(3, 10));
    EXPECT_NE(centre(9, 10), centre(10, 10)) << "black and white cells differ";
    // White played this stone on move 2 and black took it on move 3.
    EXPECT_EQ(Board().Cell(0, 0).colour, ColourEmpty) << "the captured corner stone";
    EXPECT_TRUE(Shown(View().m_scoreWindow));
    EXPECT_FALSE(harness.Closed());
}

} // namespace
} // namespace Ostrel::testing
