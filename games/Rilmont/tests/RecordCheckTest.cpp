// Every record at its size, one more and one less; unknown sub-commands and statuses; out-of-range
// chairs, points, colours and counts; a looker sends nothing. A rejected record changes nothing.
#include "RilmontTable.h"

namespace Rilmont::testing {
namespace {

using RecordCheck = RilmontTable;

// A copy of the game as the engine, the model and the drawn board hold it, taken before and after
// a record to show that it changed nothing. The defaulted comparison covers each member, so a
// field added here is compared as soon as StateOf fills it.
struct State {
    std::vector<BYTE> board;
    std::vector<BYTE> cells;
    WORD moves;
    WORD black;
    WORD current;
    WORD left0;
    WORD left1;
    bool pending;
    bool operator==(const State&) const = default;
};

State StateOf(CClientEngine& engine) {
    const CRuleLogic& model = engine.Model();
    // The board window keeps its own colours and numbers apart from the model. Both are recorded,
    // so a rejected record that touched only one of them is still noticed.
    const CGomokuBoard& board = engine.TableView().m_gomokuBoard;
    std::vector<BYTE> cells;
    for (BYTE x = 0; x < BoardSize; ++x) {
        for (BYTE y = 0; y < BoardSize; ++y) {
            cells.push_back(board.Cell(x, y).colour);
            cells.push_back(board.Cell(x, y).number);
        }
    }
    // The values fill State by position and must stay in the order of its members. Several
    // neighbours are WORDs, so two that changed places would still compile.
    return {{model.GetBoard(), model.GetBoard() + PointCount},
            cells,
            model.GetMoveCount(),
            engine.BlackChair(),
            engine.CurrentChair(),
            engine.SecondsLeft(0),
            engine.SecondsLeft(1),
            engine.OwnMovePending()};
}

TEST_F(RecordCheck, EveryFixedRecordIsTakenAtItsSizeOnly) {
    const struct {
        WORD sub;
        std::size_t size;
    } records[] = {{SUB_S_GAME_START, 8},
                   {SUB_S_PLACE_STONE, 10},
                   {SUB_S_REGRET_RESULT, 1},
                   {SUB_S_REGRET_FINISH, 10},
                   {SUB_S_GAME_END, 24}};
    for (const auto& r : records) {
        // One byte short and one byte long. For the record of size 1 this means an empty one and
        // one of 2 bytes.
        for (std::size_t size : {r.size - 1, r.size + 1}) {
            // Every try starts from a running game, so a refusal comes from the size and not from
            // a missing game.
            StartGame(ME);
            const State before = StateOf(Engine());
            EXPECT_FALSE(harness.DeliverGame(r.sub, std::vector<BYTE>(size, 0))) << r.sub << " at " << size;
            EXPECT_TRUE(StateOf(Engine()) == before) << r.sub;
        }
    }
    // From here the exact sizes are delivered, and their order matters: the zeroed start makes
    // chair 0 black, the stone needs a game, and the take-back needs a stone.
    EXPECT_TRUE(harness.DeliverGame(SUB_S_GAME_START, std::vector<BYTE>(8, 0)));
    // x = 1, y = 1, then the low byte first of each WORD: chair 1 played and chair 0 is next, with
    // no seconds left.
    EXPECT_TRUE(harness.DeliverGame(SUB_S_PLACE_STONE, Bytes({1, 1, 1, 0, 0, 0, 0, 0, 0, 0})));
    EXPECT_TRUE(harness.DeliverGame(SUB_S_REGRET_RESULT, Bytes({2})));
    // Requested by chair 0, chair 0 to move, count 1: exactly the one stone placed above. A larger
    // count would be refused.
    EXPECT_TRUE(harness.DeliverGame(SUB_S_REGRET_FINISH, Bytes({0, 0, 0, 0, 1, 0, 0, 0, 0, 0})));
    EXPECT_TRUE(harness.DeliverGame(SUB_S_GAME_END, std::vector<BYTE>(24, 0)));
}

TEST_F(RecordCheck, StatusRecordsAreTakenAtTheirSizesAndUnknownOnesRefused) {
    const struct {
        BYTE status;
        std::size_t size;
        bool taken;
    } cases[] = {{GS_FREE, 2, true},     {GS_FREE, 1, false},     {GS_FREE, 3, false},
                 {GS_PLAYING, 18, true}, {GS_PLAYING, 17, false}, {GS_PLAYING, 19, false},
                 {1, 2, false},          {99, 18, false},         {101, 18, false}};
    for (const auto& c : cases) {
        EXPECT_EQ(harness.DeliverStatus(c.status, std::vector<BYTE>(c.size, 0)), c.taken)
            << int(c.status) << " at " << c.size;
    }
}

TEST_F(RecordCheck, AnySizeRecordsAndUnknownSubCommands) {
    StartGame(ME);
    for (WORD sub : {SUB_S_REGRET_REQUEST, SUB_S_PEACE_REQUEST, SUB_S_PEACE_REFUSED, SUB_S_SWAP_COLOR}) {
        // These records carry no data that the client needs, so an empty body, 3 bytes and 40
        // bytes are all accepted.
        for (std::size_t size : {std::size_t{0}, std::size_t{3}, std::size_t{40}}) {
            EXPECT_TRUE(harness.DeliverGame(sub, std::vector<BYTE>(size, 7))) << sub << " at " << size;
        }
    }
    for (WORD sub : {0, 1, 7, 99, 110, 200, 0xFFFF}) {
        EXPECT_FALSE(harness.DeliverGame(static_cast<WORD>(sub))) << sub;
    }
}

TEST_F(RecordCheck, MoveListsMustBeWholeItemsOfPlaceableStones) {
    // Three bytes per stone, x, y and colour, so this list has 6. At 4, 5 and 7 bytes it still
    // begins with whole, valid items, and the list must be refused as a whole all the same.
    const std::vector<BYTE> two = MoveList({{7, 7, 1}, {8, 8, 2}});
    for (std::size_t size :
         {std::size_t{1}, std::size_t{2}, std::size_t{4}, std::size_t{5}, std::size_t{7}}) {
        std::vector<BYTE> bytes = two;
        bytes.resize(size, 0);
        EXPECT_FALSE(harness.DeliverGame(SUB_S_RECORD_MOVES, bytes)) << size;
    }
    // Coordinates end at 14 and a stone's colour is 1 or 2. A point may appear once in a list. The
    // last list has two good stones before the bad one, so checking must be finished before the
    // first stone is placed.
    const std::vector<std::vector<BYTE>> bad = {
        MoveList({{15, 0, 1}}),
        MoveList({{0, 15, 2}}),
        MoveList({{0, 0, 0}}),
        MoveList({{0, 0, 3}}),
        MoveList({{3, 3, 1}, {3, 3, 2}}),
        MoveList({{1, 1, 1}, {2, 2, 2}, {14, 14, 9}}),
    };
    for (const auto& list : bad) {
        const State before = StateOf(Engine());
        EXPECT_FALSE(harness.DeliverGame(SUB_S_RECORD_MOVES, list));
        EXPECT_TRUE(StateOf(Engine()) == before);
    }
    EXPECT_TRUE(harness.DeliverGame(SUB_S_RECORD_MOVES, two));
    EXPECT_EQ(Engine().Model().GetMoveCount(), 2);
    // A second list adds to the first and does not replace it, so (7, 7) is already taken, even
    // for the other colour.
    EXPECT_FALSE(harness.DeliverGame(SUB_S_RECORD_MOVES, MoveList({{7, 7, 2}}))) << "on the list before";
    EXPECT_EQ(Engine().Model().GetMoveCount(), 2);
    // No bytes means zero whole items, which is a valid list.
    EXPECT_TRUE(harness.DeliverGame(SUB_S_RECORD_MOVES, std::vector<BYTE>{}));
}

TEST_F(RecordCheck, BadChairsPointsAndCountsChangeNothing) {
    StartGame(ME);
    ClickPoint(7, 7);
    ASSERT_TRUE(harness.DeliverGame(SUB_S_PLACE_STONE, Stone(7, 7, ME, OTHER)));
    ASSERT_TRUE(harness.DeliverGame(SUB_S_PLACE_STONE, Stone(8, 8, OTHER, ME)));
    ClickPoint(9, 9);
    ASSERT_TRUE(Engine().OwnMovePending());
    // One snapshot serves all the cases below, since none of them may change anything. It includes
    // the pending stone, which a refused record must leave pending.
    const State before = StateOf(Engine());
    const struct {
        WORD sub;
        std::vector<BYTE> bytes;
        const char* what;
    } cases[] = {
        {SUB_S_PLACE_STONE, BytesOf(Stone(15, 3, OTHER, ME)), "x off the board"},
        {SUB_S_PLACE_STONE, BytesOf(Stone(3, 15, OTHER, ME)), "y off the board"},
        {SUB_S_PLACE_STONE, BytesOf(Stone(8, 8, OTHER, ME)), "occupied"},
        {SUB_S_PLACE_STONE, BytesOf(Stone(4, 4, 2, ME)), "played by chair 2"},
        {SUB_S_PLACE_STONE, BytesOf(Stone(4, 4, INVALID_CHAIR, ME)), "played by nobody"},
        {SUB_S_PLACE_STONE, BytesOf(Stone(4, 4, OTHER, 2)), "chair 2 to move"},
        {SUB_S_REGRET_FINISH, BytesOf(TakeBack(2, ME, 1)), "requested by chair 2"},
        {SUB_S_REGRET_FINISH, BytesOf(TakeBack(ME, 5, 1)), "chair 5 to move"},
        // Two moves and the pending stone: 2 + 1 is all three, 3 + 1 is one too many.
        {SUB_S_REGRET_FINISH, BytesOf(TakeBack(ME, ME, 3)), "more than the moves"},
        {SUB_S_GAME_START, BytesOf(Start(2)), "black chair 2"},
        {SUB_S_GAME_START, BytesOf(Start(INVALID_CHAIR)), "black nobody"},
    };
    for (const auto& c : cases) {
        EXPECT_FALSE(harness.DeliverGame(c.sub, c.bytes)) << c.what;
        EXPECT_TRUE(StateOf(Engine()) == before) << c.what;
    }
    // Status records are held to the same chair checks, even in the middle of a game.
    EXPECT_FALSE(harness.DeliverStatus(GS_FREE, FreeStatus(2)));
    EXPECT_FALSE(harness.DeliverStatus(GS_PLAYING, PlayStatus(2, ME)));
    EXPECT_FALSE(harness.DeliverStatus(GS_PLAYING, PlayStatus(OTHER, 7)));
    EXPECT_TRUE(StateOf(Engine()) == before);
    // 2 counted by the server plus the pending stone is 3, all that lie on the board. The refused
    // case above asked for 3 + 1.
    EXPECT_TRUE(harness.DeliverGame(SUB_S_REGRET_FINISH, TakeBack(ME, ME, 2))) << "exactly all";
    EXPECT_EQ(Engine().Model().GetMoveCount(), 0);
}

TEST_F(RecordCheck, TheEndTakesAnyWinnerAndTheSwapNeedsABlackChair) {
    // Runs before any game has started, so there is no black chair to exchange.
    EXPECT_FALSE(harness.DeliverGame(SUB_S_SWAP_COLOR)) << "no game, no black chair";
    StartGame(ME);
    // 0xFFFF is no chair at the table, yet the record is taken. The player is not the winner, so
    // the losing sound is played.
    ASSERT_TRUE(harness.DeliverGame(SUB_S_GAME_END, End(0xFFFF, 0, 0)));
    EXPECT_EQ(SoundCount("GAME_LOST"), 1);
}

class LookOn : public RilmontTable {
protected:
    // Replaces the base class's set-up, so the table is started once, with the player as a looker.
    void SetUp() override { StartTable(true); }
};

TEST_F(LookOn, ALookerSeesEveryStoneSendsNothingAndOpensNoDialog) {
    // Zero seconds would make a player give up at each tick on the own turn. A looker must let the
    // clock run out without sending.
    StartGame(OTHER, 0);
    ASSERT_TRUE(harness.DeliverGame(SUB_S_PLACE_STONE, Stone(7, 7, OTHER, ME)));
    // For a player this would be the echo of an own stone. A looker never clicked, so the stone
    // has to be placed from the record.
    ASSERT_TRUE(harness.DeliverGame(SUB_S_PLACE_STONE, Stone(8, 8, ME, OTHER)));
    EXPECT_EQ(Board().Cell(8, 8).colour, ColourWhite) << "the watched chair's stone is placed for a looker";
    EXPECT_EQ(Board().ClickMask(), 0);
    ASSERT_TRUE(harness.DeliverGame(SUB_S_REGRET_REQUEST));
    ASSERT_TRUE(harness.DeliverGame(SUB_S_PEACE_REQUEST));
    EXPECT_FALSE(View().m_regretRequest.IsOpen());
    EXPECT_FALSE(View().m_peaceRequest.IsOpen());
    ASSERT_TRUE(harness.DeliverGame(SUB_S_PEACE_REFUSED));
    EXPECT_FALSE(Enabled(View().m_btPeace));
    ASSERT_TRUE(harness.DeliverGame(SUB_S_SWAP_COLOR));
    EXPECT_EQ(Board().ClickMask(), 0);
    // Sent past the buttons, which are no protection here: the engine itself has to ignore each
    // command from a looker.
    for (UINT message : {IDM_START, IDM_REGRET, IDM_PEACE, IDM_GIVE_UP, IDM_SWAP_COLOR}) {
        Send(message);
    }
    Send(IDM_REGRET_ANSWER, 1, 1);
    Send(IDM_PEACE_ANSWER, 1, 1);
    Send(IDM_BOARD_CLICK, 9, 9);
    // Longer than the 15 seconds after which a request is refused by itself, so a hidden countdown
    // would show up as a send.
    harness.Advance(20 * 1000);
    ASSERT_TRUE(harness.DeliverGame(SUB_S_GAME_END, End(OTHER, 5, -5)));
    // A looker has neither won nor lost and hears the neutral end sound, though the lines and the
    // score window appear as for a player.
    EXPECT_EQ(SoundCount("GAME_END"), 1);
    EXPECT_EQ(MessageTexts(), (std::vector<std::u16string>{u"本局结束,成绩统计:", u"甲方:+5", u"乙方:-5"}));
    EXPECT_TRUE(Shown(View().m_scoreWindow));
    EXPECT_EQ(harness.RunningClockId(), 0) << "no ready clock for a looker";
    // Looks at everything sent since the table started, not only game records, so one check covers
    // all the steps above.
    EXPECT_TRUE(harness.Sent().empty());
    EXPECT_TRUE(ModalScript::Log().empty()) << "no confirmation box was shown";
}

} // namespace
} // namespace Rilmont::testing
