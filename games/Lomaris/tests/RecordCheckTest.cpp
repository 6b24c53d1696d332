// Every server record at its size, one byte more and one less; out-of-range chairs and unplayable
// moves are refused and change nothing.
#include "LomarisTable.h"

#include <cstring>

namespace Lomaris::testing {
namespace {

using RecordCheck = LomarisTable;

struct SizeCase {
    WORD sub;
    size_t size;
};

// Builds a payload of the asked size, zero filled. An all-zero move would run from (0, 0) to (0,
// 0), which is no move and is refused for its content, so a playable one is written in when there
// is room. One byte too few leaves the zeros, since copying the whole record would run past the
// end.
std::vector<BYTE> ValidBytes(WORD sub, size_t size) {
    std::vector<BYTE> bytes(size, 0);
    if (sub == SUB_S_MOVE_CHESS && size >= sizeof(MoveChessRecord)) {
        const auto record = Move(OTHER, ME, 600, 1, 2, 1, 5);
        std::memcpy(bytes.data(), &record, sizeof record);
    }
    if (sub == SUB_S_REGRET_FINISH && size >= sizeof(RegretFinishRecord)) {
        const auto record = RegretFinish(0, ME, ME, 600, 600);
        std::memcpy(bytes.data(), &record, sizeof record);
    }
    return bytes;
}

// Starts a game before each case, with the other chair red, because moves, take-backs and the
// game's end are meant for a running game.
class GameRecordSizes : public LomarisTable, public ::testing::WithParamInterface<SizeCase> {
protected:
    void SetUp() override {
        LomarisTable::SetUp();
        ASSERT_TRUE(harness.DeliverGame(SUB_S_GAME_START, StartRecord(OTHER)));
    }
};

TEST_P(GameRecordSizes, OnlyTheExactSizeIsTaken) {
    const SizeCase& c = GetParam();
    // The two wrong sizes go first, while the table is still as SetUp left it; the exact size
    // comes last because an accepted record may change the game. The printed sub-command tells
    // which case failed.
    EXPECT_FALSE(harness.DeliverGame(c.sub, ValidBytes(c.sub, c.size + 1))) << c.sub;
    EXPECT_FALSE(harness.DeliverGame(c.sub, ValidBytes(c.sub, c.size - 1))) << c.sub;
    EXPECT_TRUE(harness.DeliverGame(c.sub, ValidBytes(c.sub, c.size))) << c.sub;
}

// Sizes come from the client's own structs, so the cases follow a changed layout by themselves.
// Records that carry no fixed struct, such as the move list, have a test of their own below.
INSTANTIATE_TEST_SUITE_P(Lomaris, GameRecordSizes,
                         ::testing::Values(SizeCase{SUB_S_GAME_START, sizeof(GameStartRecord)},
                                           SizeCase{SUB_S_MOVE_CHESS, sizeof(MoveChessRecord)},
                                           SizeCase{SUB_S_REGRET_RESULT, sizeof(RegretResultRecord)},
                                           SizeCase{SUB_S_REGRET_FINISH, sizeof(RegretFinishRecord)},
                                           SizeCase{SUB_S_GAME_END, sizeof(GameEndRecord)},
                                           SizeCase{SUB_S_SET_RULES, sizeof(RulesRecord)},
                                           SizeCase{SUB_S_CONFIRM_RULES, sizeof(RulesRecord)}));

TEST_F(RecordCheck, StatusRecordsAtTheirSizes) {
    const auto free = FreeStatus(OTHER, 0);
    // The record is viewed as raw bytes so that its length can be altered while its content stays
    // valid; only the size can then be the reason for a refusal.
    const auto* freeBytes = reinterpret_cast<const BYTE*>(&free);
    std::vector<BYTE> bytes(freeBytes, freeBytes + sizeof free);
    bytes.push_back(0);
    EXPECT_FALSE(harness.DeliverStatus(GS_FREE, bytes));
    // The vector holds one byte too many at this point, so this cuts two bytes and leaves the
    // record one byte short.
    bytes.resize(sizeof free - 1);
    EXPECT_FALSE(harness.DeliverStatus(GS_FREE, bytes));
    EXPECT_TRUE(harness.DeliverStatus(GS_FREE, free));

    const auto play = PlayStatus(ME, ME, 600, 600);
    const auto* playBytes = reinterpret_cast<const BYTE*>(&play);
    bytes.assign(playBytes, playBytes + sizeof play);
    bytes.push_back(0);
    EXPECT_FALSE(harness.DeliverStatus(GS_PLAYING, bytes));
    bytes.resize(sizeof play - 1);
    EXPECT_FALSE(harness.DeliverStatus(GS_PLAYING, bytes));
    EXPECT_TRUE(harness.DeliverStatus(GS_PLAYING, play));
}

// The two paths differ: a game sub-command the client does not know counts as handled, and so do
// these two requests with stray bytes after them, while a status other than free or playing is
// refused.
TEST_F(RecordCheck, UnknownSubCommandsAreTakenUnknownStatusesRefused) {
    EXPECT_TRUE(harness.DeliverGame(99, Bytes({1, 2, 3})));
    EXPECT_TRUE(harness.DeliverGame(111));
    EXPECT_TRUE(harness.DeliverGame(SUB_S_REGRET_REQUEST, Bytes({1, 2, 3})));
    EXPECT_TRUE(harness.DeliverGame(SUB_S_PEACE_REFUSED, Bytes({9})));
    EXPECT_FALSE(harness.DeliverStatus(1, std::vector<BYTE>(16, 0)));
    EXPECT_FALSE(harness.DeliverStatus(101, std::vector<BYTE>(20, 0)));
}

TEST_F(RecordCheck, TheMoveListTakesWholeMovesOnly) {
    EXPECT_TRUE(harness.DeliverGame(SUB_S_RECORD_MOVES, Bytes({})));
    // Six bytes are one move of four and half of another. The whole list is refused and even its
    // complete first move is not played, so the count below stays 0.
    EXPECT_FALSE(harness.DeliverGame(SUB_S_RECORD_MOVES, Bytes({1, 7, 4, 7, 1, 2})));
    EXPECT_EQ(Engine().RuleLogic().GetMoves().GetCount(), 0);
    EXPECT_TRUE(harness.DeliverGame(SUB_S_RECORD_MOVES, Bytes({1, 7, 4, 7, 1, 2, 1, 5})));
    EXPECT_EQ(Engine().RuleLogic().GetMoves().GetCount(), 2);
    // The rule logic and the list in the view have to grow together; a list that is accepted must
    // reach both.
    EXPECT_EQ(View().m_moveList.GetCount(), 2);
}

// What a refused record must leave as it was.
struct Snapshot {
    WORD red;
    WORD current;
    int moves;
    int lines;
    ChairClock clocks[GAME_PLAYER];
    // The clocks are compared byte by byte, so a change in any of their fields counts as a
    // difference, not just the time left.
    bool operator==(const Snapshot& other) const {
        return red == other.red && current == other.current && moves == other.moves && lines == other.lines &&
               std::memcmp(clocks, other.clocks, sizeof clocks) == 0;
    }
};

// Plays one move before each test so that there is something to lose: one move on the list, the
// turn passed to ME and a clock set from 590. On a fresh table a record that wrongly reset the
// game might go unnoticed.
class BadRecords : public LomarisTable {
protected:
    void SetUp() override {
        LomarisTable::SetUp();
        ASSERT_TRUE(harness.DeliverGame(SUB_S_GAME_START, StartRecord(OTHER)));
        ASSERT_TRUE(harness.DeliverGame(SUB_S_MOVE_CHESS, Move(OTHER, ME, 590, 1, 7, 4, 7)));
    }
    // Holds copies, so a snapshot taken earlier keeps its values while the engine goes on.
    Snapshot Take() {
        return {Engine().RedChair(),
                Engine().CurrentChair(),
                Engine().RuleLogic().GetMoves().GetCount(),
                View().m_moveList.GetCount(),
                {Engine().Clock(0), Engine().Clock(1)}};
    }
};

TEST_F(BadRecords, BadChairsAndUnplayableMovesChangeNothing) {
    // Each record below spoils one thing and keeps the rest plausible. Their times, 500 or 1,
    // differ from the 590 already delivered, so a record that is refused only after its clock was
    // stored would show up in the comparison.
    const Snapshot before = Take();
    EXPECT_FALSE(harness.DeliverGame(SUB_S_GAME_START, StartRecord(2)));
    EXPECT_FALSE(harness.DeliverGame(SUB_S_GAME_START, StartRecord(INVALID_CHAIR)));
    EXPECT_FALSE(harness.DeliverGame(SUB_S_MOVE_CHESS, Move(2, ME, 500, 1, 2, 1, 5)));
    EXPECT_FALSE(harness.DeliverGame(SUB_S_MOVE_CHESS, Move(INVALID_CHAIR, ME, 500, 1, 2, 1, 5)));
    EXPECT_FALSE(harness.DeliverGame(SUB_S_MOVE_CHESS, Move(OTHER, 2, 500, 1, 2, 1, 5)));
    EXPECT_FALSE(harness.DeliverGame(SUB_S_MOVE_CHESS, Move(OTHER, ME, 500, 4, 4, 4, 5)));   // empty square
    EXPECT_FALSE(harness.DeliverGame(SUB_S_MOVE_CHESS, Move(OTHER, ME, 500, 1, 2, 1, 2)));   // no move
    // Columns run from 0 to 8 and rows from 0 to 9, so x = 9 is the first column outside.
    EXPECT_FALSE(harness.DeliverGame(SUB_S_MOVE_CHESS, Move(OTHER, ME, 500, 1, 2, 9, 2)));   // off the board
    EXPECT_FALSE(harness.DeliverGame(SUB_S_MOVE_CHESS, Move(OTHER, ME, 500, 200, 2, 1, 2))); // off the board
    EXPECT_FALSE(harness.DeliverGame(SUB_S_REGRET_FINISH, RegretFinish(2, ME, ME, 1, 1))); // above the count
    EXPECT_FALSE(harness.DeliverGame(SUB_S_REGRET_FINISH, RegretFinish(0, 2, ME, 1, 1)));
    EXPECT_FALSE(harness.DeliverGame(SUB_S_REGRET_FINISH, RegretFinish(0, ME, 2, 1, 1)));
    EXPECT_FALSE(
        harness.DeliverGame(SUB_S_RECORD_MOVES, Bytes({1, 2, 1, 5, 4, 4, 4, 5}))); // second unplayable
    EXPECT_FALSE(harness.DeliverStatus(GS_FREE, FreeStatus(2, 0)));
    EXPECT_FALSE(harness.DeliverStatus(GS_PLAYING, PlayStatus(2, ME, 1, 1)));
    EXPECT_FALSE(harness.DeliverStatus(GS_PLAYING, PlayStatus(ME, INVALID_CHAIR, 1, 1)));
    // One comparison after all the refusals is enough, since a change made by any of them would
    // still be there unless a later one undid it.
    EXPECT_EQ(Take(), before);
    // A refusal is silent towards the server: no game message goes out in answer.
    EXPECT_TRUE(GameSends().empty());
}

TEST_F(BadRecords, AMissingOpponentGivesAnEmptyName) {
    // The chair is emptied before the game starts, so both the start and the end of the game have
    // to cope with no user in it.
    harness.Leave(OTHER);
    ASSERT_TRUE(harness.DeliverGame(SUB_S_GAME_START, StartRecord(ME)));
    EXPECT_EQ(Engine().Name(OTHER), u"");
    EXPECT_EQ(Engine().Name(ME), u"红方甲");
    ASSERT_TRUE(harness.DeliverGame(SUB_S_GAME_END, EndRecord(4, 5, -5)));
    EXPECT_EQ(View().Score().name[OTHER], u"");
    // The line joins name, colon and signed score, so a gain of 5 reads +5.
    EXPECT_TRUE(HasSystemText(u"红方甲:+5"));
}

} // namespace
} // namespace Lomaris::testing
