// Every record at its size, one more and one less; out-of-range chairs, points, colours and counts; a
// looker sends nothing. A rejected record changes nothing.
#include "OstrelTable.h"

namespace Ostrel::testing {
namespace {

using RecordCheck = OstrelTable;

// What a refused record must leave alone. The board is held as a copy, since a pointer into the
// model would change along with it and the comparison would prove nothing.
struct State {
    std::vector<BYTE> board;
    WORD moves;
    WORD black;
    WORD current;
    bool playing;
    bool operator==(const State&) const = default;
};

// Reads the board as PointCount consecutive bytes from the model, and the chairs and the playing
// flag from the engine.
State StateOf(CClientEngine& engine) {
    const CRuleLogic& model = engine.Model();
    return {{model.GetBoard(), model.GetBoard() + PointCount},
            model.GetMoveCount(),
            engine.BlackChair(),
            engine.CurrentChair(),
            engine.Playing()};
}

// Two halves: each record one byte short and one byte long is refused without changing the state,
// then a run of records at their exact sizes is taken. The zeroed contents keep the length the
// point in question.
TEST_F(RecordCheck, EveryFixedRecordIsTakenAtItsSizeOnly) {
    const struct {
        WORD sub;
        std::size_t size;
    } records[] = {{SUB_S_GAME_START, 12},   {SUB_S_PLACE_STONE, 14},   {SUB_S_PASS_STONE, 12},
                   {SUB_S_REGRET_RESULT, 1}, {SUB_S_REGRET_FINISH, 14}, {SUB_S_GAME_END, 24},
                   {SUB_S_SET_RULES, 10},    {SUB_S_CONFIRM_RULES, 10}};
    for (const auto& r : records) {
        // For SUB_S_REGRET_RESULT, whose size is 1, the lengths tried are 0 and 2.
        for (std::size_t size : {r.size - 1, r.size + 1}) {
            // A new game before each attempt gives the snapshot a running game to protect and
            // keeps one case from leaning on the one before it.
            StartGame(ME, Rules(0, 0, 0));
            const State before = StateOf(Engine());
            EXPECT_FALSE(harness.DeliverGame(r.sub, std::vector<BYTE>(size, 0))) << r.sub << " at " << size;
            EXPECT_TRUE(StateOf(Engine()) == before) << r.sub;
        }
    }
    // From here the records form one game, so their order counts: the take-back comes after a
    // stone has been placed, because a count above the moves made is refused.
    EXPECT_TRUE(harness.DeliverGame(SUB_S_GAME_START, std::vector<BYTE>(12, 0)));
    EXPECT_TRUE(harness.DeliverGame(SUB_S_PLACE_STONE, Bytes({1, 1, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0})));
    EXPECT_TRUE(harness.DeliverGame(SUB_S_PASS_STONE, std::vector<BYTE>(12, 0)));
    EXPECT_TRUE(harness.DeliverGame(SUB_S_REGRET_RESULT, Bytes({3})));
    EXPECT_TRUE(harness.DeliverGame(SUB_S_REGRET_FINISH, Bytes({0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0})));
    EXPECT_TRUE(harness.DeliverGame(SUB_S_SET_RULES, std::vector<BYTE>(10, 0)));
    EXPECT_TRUE(harness.DeliverGame(SUB_S_GAME_END, std::vector<BYTE>(24, 0)));
}

TEST_F(RecordCheck, AnySizeRecordsUnknownSubCommandsAndStatuses) {
    StartGame(ME, Rules(0, 0, 0));
    // The contents of these records do not matter to the engine: three bytes of 7 are taken like
    // an empty record.
    for (WORD sub : {SUB_S_REGRET_REQUEST, SUB_S_PEACE_REQUEST, SUB_S_PEACE_REFUSED, SUB_S_COUNT_REQUEST,
                     SUB_S_COUNT_REFUSED}) {
        EXPECT_TRUE(harness.DeliverGame(sub, std::vector<BYTE>(3, 7))) << sub;
    }
    for (WORD sub : {0, 1, 99, 114, 200}) {
        EXPECT_FALSE(harness.DeliverGame(static_cast<WORD>(sub))) << sub;
    }
    // One byte below and above 14 for the free status, and below and above 28 for the playing
    // status. The unknown status 1 then gets 14 bytes, a length not refused above, so that its
    // refusal rests on the status.
    EXPECT_FALSE(harness.DeliverStatus(GS_FREE, std::vector<BYTE>(13, 0)));
    EXPECT_FALSE(harness.DeliverStatus(GS_FREE, std::vector<BYTE>(15, 0)));
    EXPECT_FALSE(harness.DeliverStatus(GS_PLAYING, std::vector<BYTE>(27, 0)));
    EXPECT_FALSE(harness.DeliverStatus(GS_PLAYING, std::vector<BYTE>(29, 0)));
    EXPECT_FALSE(harness.DeliverStatus(1, std::vector<BYTE>(14, 0)));
    EXPECT_TRUE(harness.DeliverStatus(GS_FREE, FreeStatus(OTHER, 0, Rules(0, 0, 0))));
}

// A move takes six bytes: x, y, colour, a zero byte and the captured count, low byte first. The
// list below is therefore 12 bytes long, black at (3, 3) and white at (15, 15).
TEST_F(RecordCheck, MoveListsMustBeWholeMovesOfLegalStones) {
    std::vector<BYTE> two = Bytes({3, 3, 1, 0, 0, 0, 15, 15, 2, 0, 0, 0});
    // The lengths around one move (6) and around two (12). The copy is cut short, or filled up
    // with a zero byte for 13.
    for (std::size_t size : {std::size_t{5}, std::size_t{7}, std::size_t{11}, std::size_t{13}}) {
        std::vector<BYTE> bytes = two;
        bytes.resize(size, 0);
        EXPECT_FALSE(harness.DeliverGame(SUB_S_RECORD_MOVES, bytes)) << size;
    }
    // One broken rule for each list: x past 18, y past 18, colour 0, colour 3, a point already
    // taken, and a stone without liberties.
    const std::vector<std::vector<BYTE>> bad = {
        Bytes({19, 0, 1, 0, 0, 0}), Bytes({0, 19, 1, 0, 0, 0}), Bytes({0, 0, 0, 0, 0, 0}),
        Bytes({0, 0, 3, 0, 0, 0}), Bytes({3, 3, 1, 0, 0, 0, 3, 3, 2, 0, 0, 0}),
        // white's suicide in black's corner
        Bytes({1, 0, 1, 0, 0, 0, 0, 1, 1, 0, 0, 0, 0, 0, 2, 0, 0, 0})};
    for (const auto& list : bad) {
        EXPECT_FALSE(harness.DeliverGame(SUB_S_RECORD_MOVES, list));
        // The last two lists begin with legal moves, so a count of 0 also shows that no part of a
        // refused list is kept.
        EXPECT_EQ(Engine().Model().GetMoveCount(), 0);
    }
    EXPECT_TRUE(harness.DeliverGame(SUB_S_RECORD_MOVES, two));
    EXPECT_EQ(Engine().Model().GetMoveCount(), 2);
    // An empty list is zero whole moves and is accepted.
    EXPECT_TRUE(harness.DeliverGame(SUB_S_RECORD_MOVES, std::vector<BYTE>{}));
}

TEST_F(RecordCheck, BadChairsPointsAndCountsChangeNothing) {
    StartGame(ME, Rules(0, 0, 0));
    // An own stone takes two steps here, the click and then the server's record for the same
    // point.
    ClickPoint(3, 3);
    ASSERT_TRUE(harness.DeliverGame(SUB_S_PLACE_STONE, Stone(3, 3, ME, OTHER)));
    ASSERT_EQ(Engine().Model().GetColour(3, 3), ColourBlack);
    const State before = StateOf(Engine());
    // It is now OTHER's turn. The stones that follow each carry one wrong value, while their other
    // values would suit the next move.
    EXPECT_FALSE(harness.DeliverGame(SUB_S_PLACE_STONE, Stone(19, 3, OTHER, ME)));
    EXPECT_FALSE(harness.DeliverGame(SUB_S_PLACE_STONE, Stone(3, 3, OTHER, ME))) << "occupied";
    EXPECT_FALSE(harness.DeliverGame(SUB_S_PLACE_STONE, Stone(4, 4, 2, ME)));
    EXPECT_FALSE(harness.DeliverGame(SUB_S_PLACE_STONE, Stone(4, 4, OTHER, 5)));
    EXPECT_FALSE(harness.DeliverGame(SUB_S_PLACE_STONE, Stone(4, 4, INVALID_CHAIR, ME)));
    EXPECT_FALSE(harness.DeliverGame(SUB_S_PASS_STONE, Pass(7, ME)));
    // Here the count of 1 would fit and the next chair 3 is wrong; in the following record the
    // chairs are right and the count is too high.
    EXPECT_FALSE(harness.DeliverGame(SUB_S_REGRET_FINISH, TakeBack(ME, 3, 1)));
    EXPECT_FALSE(harness.DeliverGame(SUB_S_REGRET_FINISH, TakeBack(ME, ME, 2))) << "more than the moves";
    EXPECT_FALSE(harness.DeliverGame(SUB_S_GAME_START, Start(2, Rules(0, 0, 0))));
    EXPECT_FALSE(harness.DeliverGame(SUB_S_GAME_START, Start(INVALID_CHAIR, Rules(0, 0, 0))));
    // Compared once after the whole series, so a difference here does not tell which record caused
    // it.
    EXPECT_TRUE(StateOf(Engine()) == before);
}

class LookOn : public OstrelTable {
protected:
    // Does not call the base SetUp, which would start the table with the own chair as a player.
    void SetUp() override { StartTable(true); }
};

TEST_F(LookOn, ALookerSendsNothingAndOpensNoDialog) {
    StartGame(OTHER, Rules(0, 30, 3));
    ASSERT_TRUE(harness.DeliverGame(SUB_S_PLACE_STONE, Stone(3, 3, OTHER, ME)));
    ASSERT_TRUE(harness.DeliverGame(SUB_S_PLACE_STONE, Stone(4, 4, ME, OTHER)));
    EXPECT_EQ(Board().Cell(4, 4).colour, ColourWhite) << "the watched chair's stone is placed for a looker";
    // The requests themselves are accepted from the server; what a looker must not get is the
    // dialog asking for an answer.
    ASSERT_TRUE(harness.DeliverGame(SUB_S_REGRET_REQUEST));
    ASSERT_TRUE(harness.DeliverGame(SUB_S_PEACE_REQUEST));
    ASSERT_TRUE(harness.DeliverGame(SUB_S_COUNT_REQUEST));
    EXPECT_FALSE(View().m_regretRequest.IsOpen());
    EXPECT_FALSE(View().m_peaceRequest.IsOpen());
    EXPECT_EQ(View().m_countDialog.GetSafeHwnd(), nullptr);
    // Sent to the engine directly, as if a dialog, the pass button or the board had reported. The
    // engine itself has to hold these back, since no closed dialog stands in the way.
    Send(IDM_REGRET_ANSWER, 1);
    Send(IDM_PEACE_ANSWER, 1);
    Send(IDM_COUNT_ANSWER, 1);
    Send(IDM_PASS);
    Send(IDM_BOARD_CLICK, 9, 9);
    // 200 seconds, beyond the 3 periods of 30 seconds (90 in all) that the rules give, so a
    // time-out would have had its chance to send something.
    harness.Advance(200 * 1000);
    EXPECT_TRUE(harness.Sent().empty());
}

} // namespace
} // namespace Ostrel::testing
