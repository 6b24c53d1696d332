// The demo table: one whole game as the server sends it, watched from chair 0, written as the table file
// the program opens with --table; and that file played back through the frame to its end. The server's
// side is refereed by the client's own model (every stone placeable) and by the test's five-in-a-row
// referee (none before the last stone).
//
// The committed Rilmont.table is this test's output. Run the test with ORVANTA_WRITE_DEMO_TABLE set to
// write it anew after a change to the game below.
#include "testing/DemoTable.h"
#include "GomokuReferee.h"
#include "RilmontTable.h"

#include "tovrel/TableFile.h"

#include <array>

namespace Rilmont::testing {
namespace {

using orvanta::frame::ParseTableFile;
using orvanta::frame::TableFile;

// --- the referee's own cases ---

struct Stones {
    // Zeroed, which is ColourEmpty, so a case lays just the stones it needs.
    BYTE board[PointCount]{};
    void Put(int x, int y, BYTE colour) { board[PointIndex(x, y)] = colour; }
    // Neither this nor Put checks the range, so the whole line must fit on the board: five from
    // (10, 0) with step (1, 0) end at x 14.
    void Line(int x, int y, int dx, int dy, int count, BYTE colour) {
        for (int i = 0; i < count; ++i) {
            Put(x + i * dx, y + i * dy, colour);
        }
    }
};

// The winning lines touch the edges and corners, where a scan that stops one point early would
// miss them. Six stones count as five too.
TEST(Referee, FindsFiveInTheFourDirectionsAndNothingShort) {
    const struct {
        const char* what;
        std::function<void(Stones&)> lay;
        bool five;
    } cases[] = {
        {"a row at the right edge", [](Stones& s) { s.Line(10, 0, 1, 0, 5, ColourBlack); }, true},
        {"a column at the bottom edge", [](Stones& s) { s.Line(0, 10, 0, 1, 5, ColourWhite); }, true},
        {"the diagonal through (0, 0)", [](Stones& s) { s.Line(0, 0, 1, 1, 5, ColourBlack); }, true},
        {"the diagonal through (14, 14)", [](Stones& s) { s.Line(10, 10, 1, 1, 5, ColourWhite); }, true},
        {"the anti-diagonal through (14, 0)", [](Stones& s) { s.Line(14, 0, -1, 1, 5, ColourBlack); }, true},
        {"the anti-diagonal through (0, 14)", [](Stones& s) { s.Line(0, 14, 1, -1, 5, ColourWhite); }, true},
        {"six in a row", [](Stones& s) { s.Line(3, 3, 1, 0, 6, ColourBlack); }, true},
        {"four", [](Stones& s) { s.Line(3, 3, 1, 0, 4, ColourBlack); }, false},
        {"a four with a gap",
         [](Stones& s) {
             // Stones on x 3, 4, 6, 7 and 8: five in the row, but the gap at x 5 leaves no run
             // longer than three.
             s.Line(3, 3, 1, 0, 2, ColourBlack);
             s.Line(6, 3, 1, 0, 3, ColourBlack);
         },
         false},
        {"four ended by an opponent stone",
         [](Stones& s) {
             s.Line(3, 3, 0, 1, 4, ColourWhite);
             s.Put(3, 7, ColourBlack);
         },
         false},
        {"two colours in one line",
         [](Stones& s) {
             // Five occupied points from (0, 0) to (4, 4), three black and two white, so a scan
             // that tests for any stone would wrongly report five.
             s.Line(0, 0, 1, 1, 3, ColourBlack);
             s.Line(3, 3, 1, 1, 2, ColourWhite);
         },
         false},
        {"an empty board", [](Stones&) {}, false},
    };
    for (const auto& c : cases) {
        Stones stones;
        c.lay(stones);
        EXPECT_EQ(AnyFive(stones.board), c.five) << c.what;
    }
}

// --- the demo game ---

constexpr const char* kDemoTableFile = RILMONT_DEMO_TABLE_SOURCE;
constexpr const char* kFileHeader =
    "# Rilmont's demo table: one whole game watched from chair 0. Written by DemoTableTest;\n"
    "# run it with ORVANTA_WRITE_DEMO_TABLE=1 to write it anew.\n";

// The chair that is not watched starts with black, so the swap later gives black to chair 0.
constexpr WORD FIRST_BLACK = OTHER;
const std::array<INT64, GAME_PLAYER> kScoresBefore = {1240, 1310};
constexpr WORD kSeconds = 600;

struct Point {
    BYTE x, y;
};

// Black, white, black, then the colours are swapped: chair 0 takes black and the old black, now white,
// moves on.
const Point kOpening[] = {{7, 7}, {8, 6}, {8, 8}};
// White and black alternate from white; white's stone on (12, 12) is taken back and played on (3, 3).
const Point kMiddle[] = {{6, 6}, {9, 9}, {10, 10}, {7, 8}, {7, 6}, {5, 6}, {9, 6}, {10, 6}, {12, 12}};
// Black closes a column on x 7 while white builds its own on x 3.
const Point kEnd[] = {{3, 3}, {7, 9}, {3, 4}, {7, 10}, {3, 5}, {7, 11}};

// The server's side of the game: the turn, the colours, the clocks, every stone refereed.
class Server {
public:
    explicit Server(TableHarness& harness) : m_harness(harness) {}

    // Returns the chair that played.
    WORD Play(Point p, DWORD thinkMs) {
        // Comes before the turn changes, because the time is charged to m_current, the chair about
        // to play.
        Think(thinkMs);
        // Looks at the board before the new stone, so a five may be made by the last stone of the
        // game and by no earlier one.
        EXPECT_FALSE(AnyFive(m_rules.GetBoard())) << "the game went on after five in a row";
        const WORD chair = m_current;
        const BYTE colour = chair == m_black ? ColourBlack : ColourWhite;
        // m_lastColour starts as white, so the first stone must be black. Comparing colours and
        // not chairs keeps the check valid across the swap, where one chair plays twice in a row.
        EXPECT_EQ(colour, m_lastColour == ColourBlack ? ColourWhite : ColourBlack) << "colours alternate";
        m_lastColour = colour;
        EXPECT_TRUE(IsPlaceable(m_rules, GomokuMove{p.x, p.y, colour})) << int(p.x) << "," << int(p.y);
        m_rules.PlaceStone(p.x, p.y, colour);
        m_current = Other(chair);
        auto record = Stone(p.x, p.y, chair, m_current);
        Clocks(record.leftSeconds);
        EXPECT_TRUE(m_harness.DeliverGame(SUB_S_PLACE_STONE, record));
        return chair;
    }
    void Swap(DWORD thinkMs) {
        m_harness.Advance(thinkMs);
        // Must precede the change of m_black, since the old black chair is the one to move. After
        // three stones black is chair 1 and the turn is with chair 0; the swap makes chair 0 black
        // and lets chair 1 go on as white.
        m_current = m_black;
        m_black = Other(m_black);
        EXPECT_TRUE(m_harness.DeliverGame(SUB_S_SWAP_COLOR));
    }
    // The last stone, taken back at its player's request; that player moves again.
    void TakeBack(DWORD thinkMs) {
        // Plain waiting, unlike Think: the time passes on the table but is charged to neither
        // player.
        m_harness.Advance(thinkMs);
        // Play has already passed the turn on, so the last stone's player is the other chair.
        const WORD requester = Other(m_current);
        m_rules.TakeBackMoves(1);
        // Turns the colour check back with the stone: after white's (12, 12) is removed the last
        // colour is black again, and white's (3, 3) is accepted.
        m_lastColour = m_lastColour == ColourBlack ? ColourWhite : ColourBlack;
        m_current = requester;
        // Qualified because this member function hides the helper of the same name that builds the
        // record.
        auto record = Rilmont::testing::TakeBack(requester, m_current, 1);
        Clocks(record.leftSeconds);
        EXPECT_TRUE(m_harness.DeliverGame(SUB_S_REGRET_FINISH, record));
    }
    const CRuleLogic& Rules() const { return m_rules; }
    WORD Black() const { return m_black; }

private:
    static WORD Other(WORD chair) { return static_cast<WORD>((chair + 1) % GAME_PLAYER); }
    void Think(DWORD thinkMs) {
        m_harness.Advance(thinkMs);
        // Whole seconds for each move, the rest dropped: 2300 ms counts as 2 and 1300 ms as 1.
        m_used[m_current] = static_cast<WORD>(m_used[m_current] + thinkMs / 1000);
    }
    void Clocks(WORD left[GAME_PLAYER]) const {
        for (WORD chair = 0; chair < GAME_PLAYER; ++chair) {
            // Cannot fall below zero in this game: 18 stones at no more than 2 seconds each use at
            // most 36 of the 600.
            left[chair] = static_cast<WORD>(kSeconds - m_used[chair]);
        }
    }

    TableHarness& m_harness;
    CRuleLogic m_rules;
    WORD m_black = FIRST_BLACK;
    WORD m_current = FIRST_BLACK;
    BYTE m_lastColour = ColourWhite;
    WORD m_used[GAME_PLAYER] = {0, 0};
};

class DemoTable : public RilmontTable {
protected:
    // Overrides the base set-up with nothing, so the tests below seat and start the table
    // themselves, at the moment they need.
    void SetUp() override {}
};

class DemoGame : public DemoTable {
protected:
    void SeatTheTable() {
        harness.SetMe(ME, true);
        ASSERT_TRUE(harness.Seat(ME, u"白露", kScoresBefore[ME], US_SIT, GENDER_FEMALE, 3));
        ASSERT_TRUE(harness.Seat(OTHER, u"黑松", kScoresBefore[OTHER], US_SIT, GENDER_MALE, 7));
        ASSERT_TRUE(harness.Start());
    }
};

TEST_F(DemoGame, IsRefereedByTheRulesAndWrittenAsTheCommittedTableFile) {
    SeatTheTable();
    harness.Advance(400);
    ASSERT_TRUE(harness.DeliverStatus(GS_FREE, FreeStatus(FIRST_BLACK)));
    harness.Advance(900);
    harness.SetStatus(OTHER, US_READY);
    harness.Advance(1600);
    harness.SetStatus(ME, US_READY);
    harness.Advance(600);
    ASSERT_TRUE(harness.DeliverGame(SUB_S_GAME_START, Start(FIRST_BLACK, kSeconds)));
    harness.SetStatus(ME, US_PLAYING);
    harness.SetStatus(OTHER, US_PLAYING);

    Server server(harness);
    DWORD think = 1300;
    // A fixed sequence, so that the written file is the same on each run. From 1300 the first
    // result is 900 + 9400 % 1600 = 2300, the next 900 + 16400 % 1600 = 1300, and so on in turn.
    auto nextThink = [&think]() { return think = 900 + (think * 7 + 300) % 1600; };
    for (const Point& p : kOpening) {
        server.Play(p, nextThink());
    }
    server.Swap(1800);
    EXPECT_EQ(Engine().BlackChair(), ME);
    for (const Point& p : kMiddle) {
        server.Play(p, nextThink());
    }
    // The last stone of kMiddle is white's on (12, 12), so this removes that one and kEnd starts
    // with the same player.
    server.TakeBack(1500);
    EXPECT_EQ(Engine().Model().GetColour(12, 12), ColourEmpty);
    WORD last = INVALID_CHAIR;
    for (const Point& p : kEnd) {
        last = server.Play(p, nextThink());
    }
    const GomokuMove* final = server.Rules().GetLastMove();
    ASSERT_NE(final, nullptr);
    // The column is x 7, y 7 to 11. Its stone on (7, 7) was laid by chair 1 before the swap and
    // the others by chair 0 after it: the five goes by colour, not by who placed the stones.
    EXPECT_TRUE(FiveThrough(server.Rules().GetBoard(), final->x, final->y)) << "the last stone makes five";
    EXPECT_EQ(last, server.Black());
    // The client's model was fed by the delivered records alone, so equal boards show that the
    // swap and the take-back were followed correctly.
    EXPECT_EQ(std::vector<BYTE>(Engine().Model().GetBoard(), Engine().Model().GetBoard() + PointCount),
              std::vector<BYTE>(server.Rules().GetBoard(), server.Rules().GetBoard() + PointCount));

    harness.Advance(1200);
    auto end = ZeroedRecord<GameEndRecord>();
    end.winnerChair = last;
    end.score[last] = 24;
    // The two changes add up to zero; the loop below adds them to the scores from before the game.
    end.score[(last + 1) % GAME_PLAYER] = -24;
    ASSERT_TRUE(harness.DeliverGame(SUB_S_GAME_END, end));
    harness.Advance(1500);
    for (WORD chair = 0; chair < GAME_PLAYER; ++chair) {
        harness.SetScore(chair, kScoresBefore[chair] + end.score[chair]);
        harness.SetStatus(chair, US_SIT);
    }
    harness.Advance(6000);
    EXPECT_TRUE(Shown(View().m_scoreWindow));
    EXPECT_EQ(SoundCount("GAME_END"), 1);
    EXPECT_TRUE(harness.Sent().empty()) << "a looker sends nothing";
    // The session holds each record with its time, so altering a wait above changes the output as
    // much as altering a move does.
    EXPECT_TRUE(orvanta::testing::IsTheCommittedTable(harness.Frame().Session(), "Rilmont", kFileHeader,
                                                      kDemoTableFile));
}

class DemoPlayback : public DemoTable {
protected:
    void SetUp() override {
        const auto parsed = ParseTableFile(orvanta::testing::ReadTextFile(kDemoTableFile));
        // An empty error means that the file was parsed; the table is not used otherwise.
        ASSERT_EQ(parsed.error, "");
        table = parsed.table;
        ASSERT_TRUE(harness.Start());
        harness.Frame().Play(table);
    }
    TableFile table;
};

TEST_F(DemoPlayback, PlaysToTheEndWithoutARejectedRecordAndShowsTheStones) {
    ASSERT_EQ(table.client, "Rilmont");
    ASSERT_FALSE(table.records.empty());
    // The last record's time is the length of the playback, and one more second goes by after it
    // before the checks.
    harness.Advance(table.records.back().at + 1000);
    // The frame keeps a session during playback as well, so comparing it with the file finds a
    // record that is missing, doubled or late.
    EXPECT_EQ(harness.Frame().Session().records, table.records) << "every record delivered at its time";
    for (const std::string& line : harness.FrameLog()) {
        EXPECT_EQ(line.find("rejected"), std::string::npos) << line;
    }
    const ViewImage shot = harness.RenderView();
    // The picture is saved just when the variable names a folder; the checks do not depend on it.
    if (const char* folder = std::getenv("RILMONT_SCREENSHOTS")) {
        shot.Save(std::string(folder) + "/demo-end.png");
    }
    auto cell = [&](BYTE x, BYTE y) {
        const CPoint at = PointCentre(x, y);
        // A square of 30 pixels around the point's centre, compared pixel by pixel with other
        // cells.
        return Region(shot, at.x - 15, at.y - 15, 30, 30);
    };
    // The stone taken back leaves this point empty, which makes it the sample of a cell without a
    // stone.
    const auto empty = cell(12, 12);
    for (BYTE y = 7; y <= 11; ++y) {
        EXPECT_EQ(Board().Cell(7, y).colour, ColourBlack);
        EXPECT_NE(cell(7, y), empty) << "black on (7, " << int(y) << ")";
    }
    EXPECT_NE(cell(3, 3), empty) << "white's stone";
    // Differing from the empty cell would also hold if all stones were painted in one colour, so
    // white's cell is compared with a black one too.
    EXPECT_NE(cell(3, 3), cell(7, 8)) << "black and white cells differ";
    EXPECT_EQ(Board().Cell(12, 12).colour, ColourEmpty) << "the stone taken back";
    // The last stone of kEnd, so the mark has moved on past the take-back.
    EXPECT_EQ(Board().LastMove(), CPoint(7, 11));
    EXPECT_TRUE(Shown(View().m_scoreWindow));
    EXPECT_FALSE(harness.Closed());
}

} // namespace
} // namespace Rilmont::testing
