// The demo table: one whole game as the server sends it, watched from chair 0, written as the table
// file the program opens with --table; and that file played back through the frame to its end.
//
// The committed Lomaris.table is this test's output. Run the test with ORVANTA_WRITE_DEMO_TABLE set to
// write it anew after a change to the game below.
#include "testing/DemoTable.h"
#include "LomarisTable.h"

#include "tovrel/TableFile.h"

namespace Lomaris::testing {
namespace {

using orvanta::frame::ParseTableFile;
using orvanta::frame::TableFile;
using orvanta::frame::TableRecord;

// The build hands in this path. One test compares its output with the file there and the playback
// test reads its input from it, so both work on the same file.
constexpr const char* kDemoTableFile = LOMARIS_DEMO_TABLE_SOURCE;
constexpr const char* kFileHeader =
    "# Lomaris's demo table: one game watched from chair 0. Written by DemoTableTest;\n"
    "# run it with ORVANTA_WRITE_DEMO_TABLE=1 to write it anew.\n";

constexpr WORD kRedChair = 0;
constexpr WORD kGameTime = 600;
// The scores by chair before the game. The stake then moves from black to red, so the seats end at
// 1440 and 2360.
constexpr INT64 kScoresBefore[GAME_PLAYER] = {1420, 2380};
constexpr INT64 kStake = 20;
// The score window shows this reason unchanged only because the game is long enough. The client
// puts reasons of its own in place of the server's for games of 9 or 19 moves, while 20 moves keep
// it.
constexpr BYTE kMateReason = 8;

constexpr DWORD kFreeAt = 400;
constexpr DWORD kReadyPause = 800;
// The clock records count whole seconds, so a pause of 1500 ms costs the mover 1500 / 1000 = 1
// second of game time.
constexpr DWORD kThinkTime = 1500;
constexpr DWORD kEndPause = 1500;
constexpr DWORD kShowEnd = 6000;

// A red opening with a cannon check, captures both ways, a take-back of one red move and a chariot
// mate on the file of black's general, which the facing generals keep from stepping aside.
struct DemoMove {
    // Squares run from x 0 to 8 and y 0 to 9, with black's general starting at (4, 0) and red's at
    // (4, 9).
    Step step;
    // Set on a move that is delivered and then withdrawn by the same player, who moves again. Such
    // a move is played and charged but does not stay in the move list.
    bool takenBack;
};
// 22 moves are played and 21 stand, so the last one has index 20 and is red's. The soldier's step
// from (4, 4) to (5, 4) empties the middle file between red's general and (4, 0), which is what
// denies black's general on (3, 0) that square. Changing an early move can therefore undo the
// mate.
const DemoMove kMoves[] = {
    {{7, 7, 4, 7}, false}, {{3, 0, 4, 1}, false}, {{4, 7, 4, 3}, false}, {{4, 0, 3, 0}, false},
    {{4, 3, 8, 3}, false}, {{4, 1, 5, 2}, false}, {{4, 6, 4, 5}, false}, {{1, 2, 1, 9}, false},
    {{0, 9, 1, 9}, false}, {{0, 3, 0, 4}, false}, {{4, 5, 4, 4}, false}, {{0, 4, 0, 5}, false},
    {{8, 6, 8, 5}, true},  {{4, 4, 5, 4}, false}, {{0, 5, 0, 6}, false}, {{1, 9, 1, 8}, false},
    {{2, 3, 2, 4}, false}, {{7, 9, 6, 7}, false}, {{6, 3, 6, 4}, false}, {{6, 6, 6, 5}, false},
    {{6, 0, 8, 2}, false}, {{1, 8, 3, 8}, false},
};

// Plays the moves as the server judges them: the side to move, a valid move that captures no own
// piece and leaves no own general attacked.
class Referee {
public:
    Referee() { m_rules.ResetPosition(); }

    struct Result {
        bool check;
        bool capture;
    };
    // Checks one move against a board of its own, separate from the client's, then plays it and
    // passes the turn. Failed expectations do not stop it, but an empty start square returns early
    // with neither check nor capture and leaves the turn where it was.
    Result Play(const Step& step) {
        const ChessPiece* piece = m_rules.GetPieceAt(step.x0, step.y0);
        EXPECT_NE(piece, nullptr);
        if (piece == nullptr) {
            return {};
        }
        EXPECT_EQ(piece->colour, m_colour) << "out of turn";
        EXPECT_TRUE(m_rules.IsMoveValid(piece, step.x1, step.y1));
        // The target has to be looked up before PlayMove, since afterwards the moved piece stands
        // on that square and every move would look like a capture.
        const ChessPiece* target = m_rules.GetPieceAt(step.x1, step.y1);
        EXPECT_TRUE(target == nullptr || target->colour != m_colour);
        EXPECT_FALSE(m_rules.IsGeneralExposed(step.x0, step.y0, step.x1, step.y1));
        bool check = false;
        EXPECT_TRUE(m_rules.PlayMove(step.x0, step.y0, step.x1, step.y1, check, nullptr));
        m_colour = m_colour == COLOUR_RED ? COLOUR_BLACK : COLOUR_RED;
        return {check, target != nullptr};
    }
    // The argument is the number of moves to keep, not the number to withdraw. Red moves first, so
    // an even count puts red on turn: keeping 12 of 13 moves gives the turn back to red.
    void TakeBack(int n) {
        EXPECT_TRUE(m_rules.TakeBackMoves(n));
        m_colour = n % 2 == 0 ? COLOUR_RED : COLOUR_BLACK;
    }
    int Count() const { return m_rules.GetMoves().GetCount(); }
    // Asks for both conditions, so a side that is out of moves without its general being attacked
    // does not count as mated.
    bool Mated(BYTE colour) {
        const int general = colour == COLOUR_RED ? RED_GENERAL : BLACK_GENERAL;
        const ChessPiece& piece = m_rules.GetPieces()[general];
        return m_rules.HasNoEscape(colour) && m_rules.IsSquareAttacked(piece.x, piece.y) != nullptr;
    }

private:
    CRuleLogic m_rules;
    BYTE m_colour = COLOUR_RED;
};

// Red plays the even indexes, so index 12 belongs to chair 0 and index 13 to chair 1. Called with
// the number of moves played so far, it names the chair to move next.
WORD ChairOf(int moveIndex) {
    return static_cast<WORD>(moveIndex % 2 == 0 ? kRedChair : 1 - kRedChair);
}

class DemoGame : public LomarisTable {
protected:
    void SetUp() override {
        // The second argument makes the client a looker in this chair. It comes before Start, as
        // the seats do, so the table starts with its people in place.
        harness.SetMe(ME, true);
        // Their games won, lost and drawn before this one: the score window's win rates.
        ASSERT_TRUE(harness.Seat(0, u"江南棋客", kScoresBefore[0], US_SIT, GENDER_MALE, 4, 0, 0, 58, 31, 6));
        ASSERT_TRUE(
            harness.Seat(1, u"小楼听雨", kScoresBefore[1], US_SIT, GENDER_FEMALE, 9, 0, 0, 97, 40, 11));
        ASSERT_TRUE(harness.Start());
    }

    // Brings the table from the free state to a running game. The start record goes out 400 + 3 *
    // 800 = 2800 ms after SetUp and the first move follows 1500 ms later. These pauses become
    // record times in the table file, so changing one changes the committed file.
    void Handshake() {
        harness.Advance(kFreeAt);
        ASSERT_TRUE(harness.DeliverStatus(GS_FREE, FreeStatus(kRedChair, 0, Rules(60, kGameTime, 30))));
        for (WORD chair : {WORD{0}, WORD{1}}) {
            harness.Advance(kReadyPause);
            harness.SetStatus(chair, US_READY);
        }
        harness.Advance(kReadyPause);
        ASSERT_TRUE(harness.DeliverGame(SUB_S_GAME_START, StartRecord(kRedChair, Rules(60, kGameTime, 30))));
        for (WORD chair = 0; chair < GAME_PLAYER; ++chair) {
            harness.SetStatus(chair, US_PLAYING);
        }
    }

    void PlayOut() {
        WORD timeLeft[GAME_PLAYER] = {kGameTime, kGameTime};
        int played = 0;
        for (const DemoMove& move : kMoves) {
            // The mover is read before the referee plays the move. After that the same call names
            // the opponent, which is how the record gets its next chair.
            const WORD mover = ChairOf(referee.Count());
            harness.Advance(kThinkTime);
            // Nothing gives this second back when a move is withdrawn. Red plays 12 moves, the
            // withdrawn one included, and ends at 588, while black plays 10 and ends at 590.
            timeLeft[mover] = static_cast<WORD>(timeLeft[mover] - kThinkTime / 1000);
            const Referee::Result result = referee.Play(move.step);
            checks += result.check ? 1 : 0;
            captures += result.capture ? 1 : 0;
            const Step& s = move.step;
            ASSERT_TRUE(harness.DeliverGame(SUB_S_MOVE_CHESS, Move(mover, ChairOf(referee.Count()),
                                                                   timeLeft[mover], s.x0, s.y0, s.x1, s.y1)));
            ++played;
            if (move.takenBack) {
                harness.Advance(kThinkTime);
                // The referee goes back first, because the record below carries the count of moves
                // that remain. The mover is named twice there: as the chair whose request was
                // granted and as the one to move.
                referee.TakeBack(referee.Count() - 1);
                ASSERT_TRUE(harness.DeliverGame(SUB_S_REGRET_FINISH,
                                                RegretFinish(static_cast<WORD>(referee.Count()), mover, mover,
                                                             timeLeft[0], timeLeft[1])));
            }
        }
        EXPECT_EQ(played, static_cast<int>(std::size(kMoves)));
    }

    // The end record comes before the new scores and statuses, while both users are still playing.
    // The last pause leaves the final picture standing after the last change.
    void EndTheGame() {
        harness.Advance(kEndPause);
        ASSERT_TRUE(harness.DeliverGame(SUB_S_GAME_END, EndRecord(kMateReason, kStake, -kStake)));
        harness.Advance(kEndPause);
        harness.SetScore(0, kScoresBefore[0] + kStake);
        harness.SetScore(1, kScoresBefore[1] - kStake);
        for (WORD chair = 0; chair < GAME_PLAYER; ++chair) {
            harness.SetStatus(chair, US_SIT);
        }
        harness.Advance(kShowEnd);
    }

    Referee referee;
    int checks = 0;
    int captures = 0;
};

TEST_F(DemoGame, IsRefereedAndWrittenAsTheCommittedTableFile) {
    Handshake();
    PlayOut();
    EXPECT_GE(referee.Count(), 20);
    EXPECT_GE(checks, 2) << "a check before the mate";
    EXPECT_GE(captures, 3);
    EXPECT_TRUE(referee.Mated(COLOUR_BLACK)) << "black has no escape";
    EndTheGame();
    // The engine, the move list on screen and the referee must all arrive at 21 moves, which fails
    // if the take-back was missed by one of them.
    EXPECT_EQ(Engine().RuleLogic().GetMoves().GetCount(), referee.Count());
    EXPECT_EQ(View().m_moveList.GetCount(), referee.Count());
    EXPECT_TRUE(View().ScoreShown());
    EXPECT_EQ(View().Score().reason, kMateReason);
    EXPECT_TRUE(harness.Sent().empty()) << "a looker sends nothing";
    harness.RenderView().Save("/tmp/lomaris_demo_end.png");

    // The win rates include the game just finished: red had 58 + 31 + 6 = 95 games and wins the
    // 96th, black had 148 and loses the 149th, so only red's wins rise.
    EXPECT_FLOAT_EQ(View().Score().winRate[0], 100.0F * 59 / 96);
    EXPECT_FLOAT_EQ(View().Score().winRate[1], 100.0F * 97 / 149);

    // The harness's table file carries the users' game counts.
    const auto written = ParseTableFile(harness.WriteTableFile());
    ASSERT_EQ(written.error, "");
    EXPECT_TRUE(orvanta::testing::IsTheCommittedTable(written.table, "Lomaris", kFileHeader, kDemoTableFile));
}

// --- the committed file, played by the frame ---

class DemoPlayback : public LomarisTable {
protected:
    // Seats nobody and does not call the base SetUp, since the people, their scores and the game
    // all come out of the file. The frame has to be started before it can play the table.
    void SetUp() override {
        const auto parsed = ParseTableFile(orvanta::testing::ReadTextFile(kDemoTableFile));
        ASSERT_EQ(parsed.error, "");
        table = parsed.table;
        ASSERT_TRUE(harness.Start());
        harness.Frame().Play(table);
    }
    // Turns a time in the table into a pause from now. The subtraction is unsigned, so the times
    // asked for must never go backwards.
    void AdvanceTo(DWORD at) { harness.Advance(at - harness.Frame().Elapsed()); }
    DWORD MoveTime(int n) const {
        for (const TableRecord& record : table.records) {
            // The countdown of n stands last in the condition, so it falls only on move records
            // and other records leave it alone. For n = 1 the first move lowers it to 0 and the
            // second is returned.
            if (record.kind == TableRecord::Kind::Game && record.sub == SUB_S_MOVE_CHESS && n-- == 0) {
                return record.at;
            }
        }
        ADD_FAILURE() << "the table has no move " << n;
        return 0;
    }

    TableFile table;
};

TEST_F(DemoPlayback, ShowsThePiecesAndEndsWithoutARejectedRecord) {
    ASSERT_EQ(table.client, "Lomaris");
    constexpr COLORREF board = RGB(0xE3, 0xC5, 0x8E);
    const CChessBoardPainter& painter = View().m_painter;
    auto inside = [&](int x, int y) {
        const CPoint corner = painter.CellCorner(x, y);
        return CPoint(corner.x + 8, corner.y + painter.CellHeight() / 2);
    };
    // After red's first move the cannon stands on the middle file and its square is empty.
    AdvanceTo(MoveTime(0) + 200);
    auto shot = harness.RenderView();
    EXPECT_NE(shot.Pixel(inside(4, 7).x, inside(4, 7).y), board);
    EXPECT_EQ(shot.Pixel(inside(7, 6).x, inside(7, 6).y), board);

    // One second after the last record everything has been delivered, so the final position, the
    // score window and the full list of records can be checked together.
    AdvanceTo(table.records.back().at + 1000);
    shot = harness.RenderView();
    shot.Save("/tmp/lomaris_demo_playback.png");
    // The mating chariot below black's general.
    EXPECT_NE(shot.Pixel(inside(3, 8).x, inside(3, 8).y), board);
    // Red's chariot left this corner in the ninth move to retake on (1, 9), and no later move
    // comes back to it.
    EXPECT_EQ(shot.Pixel(inside(0, 9).x, inside(0, 9).y), board);
    EXPECT_TRUE(View().ScoreShown());
    EXPECT_GT(View().Score().winRate[0], 50.0F) << "the counts came with the table";
    // The comparison covers the times as well as the contents, so a record delivered late fails
    // here even when the final picture is right.
    EXPECT_EQ(harness.Frame().Session().records, table.records) << "every record delivered at its time";
    for (const std::string& line : harness.FrameLog()) {
        EXPECT_EQ(line.find("rejected"), std::string::npos) << line;
    }
    EXPECT_FALSE(harness.Closed());
}

} // namespace
} // namespace Lomaris::testing
