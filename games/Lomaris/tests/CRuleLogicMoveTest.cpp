/*
 * Checks which squares a piece can reach and when the way between two squares is blocked. The
 * tables for the piece kinds all feed one parameterised test, which arrages the row's position and
 * asks IsMoveValid about a single target without making the move. Many rows place no general at
 * all, since the question is about geometry and blocking pieces, not about check. IsPathBlocked
 * has its own table, read against the opening, and separate tests cover null, captured and
 * off-board input.
 */
#include "BoardSetup.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace Lomaris {
namespace {

// A row names the moving piece by index and not by origin, because IsMoveValid takes the origin
// from the piece's record.
struct MoveCase {
    const char* name;
    std::vector<Placement> position;
    // Must be one of the placed pieces. A piece that isn't placed has no square, so a row
    // expecting false would pass for the wrong reason.
    int piece;
    int x;
    int y;
    bool valid;
};

// Makes GoogleTest show the row's name in a failure; it is found through the namespace of
// MoveCase.
void PrintTo(const MoveCase& move, std::ostream* out) {
    *out << move.name;
}

class LomarisMoveValidity : public testing::TestWithParam<MoveCase> {};

TEST_P(LomarisMoveValidity, FollowsTheGeometryOfThePiece) {
    const MoveCase& move = GetParam();
    CRuleLogic logic;
    ASSERT_TRUE(ArrangePosition(logic, move.position));
    EXPECT_EQ(logic.IsMoveValid(&logic.GetPieces()[move.piece], move.x, move.y), move.valid);
}

const int B_GENERAL = Black(R_GENERAL);

// The leg is the square next to the horse in the direction of its longer stretch. From (4, 5) to
// (5, 3) that is (4, 4), and to (6, 4) it is (5, 5). A soldier on (4, 4) therefore stops the first
// move but not the second.
const MoveCase HORSE_CASES[] = {
    {"two ranks and a file", {{R_HORSE, 4, 5}}, R_HORSE, 5, 3, true},
    {"leg on its file blocks", {{R_HORSE, 4, 5}, {R_SOLDIER, 4, 4}}, R_HORSE, 5, 3, false},
    {"two files and a rank", {{R_HORSE, 4, 5}}, R_HORSE, 6, 4, true},
    {"leg on its rank blocks", {{R_HORSE, 4, 5}, {R_SOLDIER, 5, 5}}, R_HORSE, 6, 4, false},
    {"other leg does not block", {{R_HORSE, 4, 5}, {R_SOLDIER, 4, 4}}, R_HORSE, 6, 4, true},
    {"diagonal step", {{R_HORSE, 4, 5}}, R_HORSE, 5, 4, false},
    {"two by two", {{R_HORSE, 4, 5}}, R_HORSE, 6, 7, false},
};
INSTANTIATE_TEST_SUITE_P(Horse, LomarisMoveValidity, testing::ValuesIn(HORSE_CASES));

// The eye is the midpoint of the move: (3, 8) between (2, 9) and (4, 7). The river runs between
// ranks 4 and 5, so red must land on rank 5 or higher and black on rank 4 or lower. The river rows
// start on the rank next to it, where a two-step diagonal would cross.
const MoveCase ELEPHANT_CASES[] = {
    {"red two diagonal steps", {{R_ELEPHANT, 2, 9}}, R_ELEPHANT, 4, 7, true},
    {"red eye blocked", {{R_ELEPHANT, 2, 9}, {R_SOLDIER, 3, 8}}, R_ELEPHANT, 4, 7, false},
    {"red stays on its side", {{R_ELEPHANT, 4, 5}}, R_ELEPHANT, 6, 7, true},
    {"red never crosses the river", {{R_ELEPHANT, 4, 5}}, R_ELEPHANT, 2, 3, false},
    {"one diagonal step", {{R_ELEPHANT, 2, 9}}, R_ELEPHANT, 3, 8, false},
    {"black two diagonal steps", {{Black(R_ELEPHANT), 2, 0}}, Black(R_ELEPHANT), 4, 2, true},
    {"black stays on its side", {{Black(R_ELEPHANT), 4, 4}}, Black(R_ELEPHANT), 2, 2, true},
    {"black never crosses the river", {{Black(R_ELEPHANT), 4, 4}}, Black(R_ELEPHANT), 6, 6, false},
};
INSTANTIATE_TEST_SUITE_P(Elephant, LomarisMoveValidity, testing::ValuesIn(ELEPHANT_CASES));

// The palace covers files 3 to 5, on ranks 7 to 9 for red and 0 to 2 for black. The leaving rows
// start on a corner and make a proper diagonal step, so only the palace border can refuse them.
const MoveCase ADVISOR_CASES[] = {
    {"red corner to centre", {{R_ADVISOR, 3, 9}}, R_ADVISOR, 4, 8, true},
    {"red centre to corner", {{R_ADVISOR, 4, 8}}, R_ADVISOR, 3, 7, true},
    {"red leaves the palace", {{R_ADVISOR, 5, 7}}, R_ADVISOR, 6, 6, false},
    {"red orthogonal step", {{R_ADVISOR, 4, 8}}, R_ADVISOR, 4, 7, false},
    {"black corner to centre", {{Black(R_ADVISOR), 3, 0}}, Black(R_ADVISOR), 4, 1, true},
    {"black centre to corner", {{Black(R_ADVISOR), 4, 1}}, Black(R_ADVISOR), 5, 2, true},
    {"black leaves the palace", {{Black(R_ADVISOR), 5, 2}}, Black(R_ADVISOR), 6, 3, false},
};
INSTANTIATE_TEST_SUITE_P(Advisor, LomarisMoveValidity, testing::ValuesIn(ADVISOR_CASES));

// Besides the single step inside the palace, a general may take the other general along an open
// file, however far away, as from (4, 9) to (4, 0). The exception needs an empty path and the
// opposing general as target: a soldier on (4, 5) cancels it, and a chariot two squares ahead
// isn't a valid target.
const MoveCase GENERAL_CASES[] = {
    {"red one step", {{R_GENERAL, 4, 9}}, R_GENERAL, 4, 8, true},
    {"red two steps", {{R_GENERAL, 4, 9}}, R_GENERAL, 4, 7, false},
    {"red diagonal step", {{R_GENERAL, 4, 8}}, R_GENERAL, 5, 7, false},
    {"red leaves the palace sideways", {{R_GENERAL, 3, 7}}, R_GENERAL, 2, 7, false},
    {"red leaves the palace forwards", {{R_GENERAL, 3, 7}}, R_GENERAL, 3, 6, false},
    {"black one step", {{B_GENERAL, 4, 0}}, B_GENERAL, 4, 1, true},
    {"black leaves the palace", {{B_GENERAL, 4, 2}}, B_GENERAL, 4, 3, false},
    {"red onto black on an open file", {{R_GENERAL, 4, 9}, {B_GENERAL, 4, 0}}, R_GENERAL, 4, 0, true},
    {"black onto red on an open file", {{R_GENERAL, 4, 9}, {B_GENERAL, 4, 0}}, B_GENERAL, 4, 9, true},
    {"facing with a piece between",
     {{R_GENERAL, 4, 9}, {B_GENERAL, 4, 0}, {R_SOLDIER, 4, 5}},
     R_GENERAL,
     4,
     0,
     false},
    {"generals on different files", {{R_GENERAL, 3, 9}, {B_GENERAL, 4, 0}}, R_GENERAL, 4, 0, false},
    {"onto another piece far away", {{R_GENERAL, 4, 9}, {Black(R_CHARIOT), 4, 7}}, R_GENERAL, 4, 7, false},
};
INSTANTIATE_TEST_SUITE_P(General, LomarisMoveValidity, testing::ValuesIn(GENERAL_CASES));

// Only squares strictly between origin and target can block. A piece on (0, 6) stops the move to
// (0, 0) but may itself be the target.
const MoveCase CHARIOT_CASES[] = {
    {"along an open file", {{R_CHARIOT, 0, 9}}, R_CHARIOT, 0, 0, true},
    {"along an open rank", {{R_CHARIOT, 0, 9}}, R_CHARIOT, 8, 9, true},
    {"past a piece", {{R_CHARIOT, 0, 9}, {R_SOLDIER, 0, 6}}, R_CHARIOT, 0, 0, false},
    {"onto the first piece", {{R_CHARIOT, 0, 9}, {Black(R_SOLDIER), 0, 6}}, R_CHARIOT, 0, 6, true},
    {"diagonal", {{R_CHARIOT, 0, 9}}, R_CHARIOT, 1, 8, false},
};
INSTANTIATE_TEST_SUITE_P(Chariot, LomarisMoveValidity, testing::ValuesIn(CHARIOT_CASES));

// The number of pieces strictly between decides. An empty target needs none, and an occupied one
// needs exactly one. For the capture on (1, 2), a soldier on (1, 5) makes one screen and is
// accepted, while another on (1, 4) makes two and is refused.
const MoveCase CANNON_CASES[] = {
    {"to an empty square on a clear path", {{R_CANNON, 1, 7}}, R_CANNON, 1, 0, true},
    {"to an empty square past a piece", {{R_CANNON, 1, 7}, {R_SOLDIER, 1, 5}}, R_CANNON, 1, 3, false},
    {"captures over one screen",
     {{R_CANNON, 1, 7}, {R_SOLDIER, 1, 5}, {Black(R_CHARIOT), 1, 2}},
     R_CANNON,
     1,
     2,
     true},
    {"captures along a rank over one screen",
     {{R_CANNON, 1, 7}, {R_SOLDIER, 4, 7}, {Black(R_CHARIOT), 8, 7}},
     R_CANNON,
     8,
     7,
     true},
    {"cannot capture over two screens",
     {{R_CANNON, 1, 7}, {R_SOLDIER, 1, 5}, {R_SOLDIER_2, 1, 4}, {Black(R_CHARIOT), 1, 2}},
     R_CANNON,
     1,
     2,
     false},
    {"cannot capture without a screen", {{R_CANNON, 1, 7}, {Black(R_CHARIOT), 1, 6}}, R_CANNON, 1, 6, false},
    {"diagonal", {{R_CANNON, 1, 7}}, R_CANNON, 2, 6, false},
};
INSTANTIATE_TEST_SUITE_P(Cannon, LomarisMoveValidity, testing::ValuesIn(CANNON_CASES));

// Red advances towards rank 0 and black towards rank 9. Sideways steps start once the soldier has
// crossed the river: red gains them on rank 4 and black on rank 5, so the same step is refused one
// rank earlier. On the last rank a soldier has no square ahead but can still step sideways.
const MoveCase SOLDIER_CASES[] = {
    {"red on rank 5 ahead", {{R_SOLDIER, 4, 5}}, R_SOLDIER, 4, 4, true},
    {"red on rank 5 sideways", {{R_SOLDIER, 4, 5}}, R_SOLDIER, 3, 5, false},
    {"red on rank 6 ahead", {{R_SOLDIER, 4, 6}}, R_SOLDIER, 4, 5, true},
    {"red on rank 6 backwards", {{R_SOLDIER, 4, 6}}, R_SOLDIER, 4, 7, false},
    {"red across the river ahead", {{R_SOLDIER, 4, 4}}, R_SOLDIER, 4, 3, true},
    {"red across the river sideways", {{R_SOLDIER, 4, 4}}, R_SOLDIER, 3, 4, true},
    {"red across the river backwards", {{R_SOLDIER, 4, 4}}, R_SOLDIER, 4, 5, false},
    {"red across the river diagonal", {{R_SOLDIER, 4, 4}}, R_SOLDIER, 3, 3, false},
    {"red two steps", {{R_SOLDIER, 4, 4}}, R_SOLDIER, 4, 2, false},
    {"red on black's back rank sideways", {{R_SOLDIER, 4, 0}}, R_SOLDIER, 5, 0, true},
    {"black on rank 4 ahead", {{Black(R_SOLDIER), 4, 4}}, Black(R_SOLDIER), 4, 5, true},
    {"black on rank 4 sideways", {{Black(R_SOLDIER), 4, 4}}, Black(R_SOLDIER), 3, 4, false},
    {"black on rank 4 backwards", {{Black(R_SOLDIER), 4, 4}}, Black(R_SOLDIER), 4, 3, false},
    {"black across the river ahead", {{Black(R_SOLDIER), 4, 5}}, Black(R_SOLDIER), 4, 6, true},
    {"black across the river sideways", {{Black(R_SOLDIER), 4, 5}}, Black(R_SOLDIER), 3, 5, true},
    {"black across the river backwards", {{Black(R_SOLDIER), 4, 5}}, Black(R_SOLDIER), 4, 4, false},
    {"black across the river diagonal", {{Black(R_SOLDIER), 4, 5}}, Black(R_SOLDIER), 5, 6, false},
};
INSTANTIATE_TEST_SUITE_P(Soldier, LomarisMoveValidity, testing::ValuesIn(SOLDIER_CASES));

TEST(LomarisMoveValidityInput, RefusesNoPieceATargetOffTheBoardAndAStandstill) {
    const CRuleLogic logic;
    const ChessPiece* chariot = logic.GetPieceAt(0, 9);
    // Shows that this chariot can move, so the refusals below come from the altered input alone.
    EXPECT_TRUE(logic.IsMoveValid(chariot, 0, 7));
    EXPECT_FALSE(logic.IsMoveValid(nullptr, 0, 7));
    EXPECT_FALSE(logic.IsMoveValid(chariot, 0, 9));
    // The first pair fixes the element type, which lets the others be written as plain braces.
    for (auto [x, y] : {std::pair{9, 9}, {0, 10}, {-1, 9}, {0, -1}, {255, 9}}) {
        EXPECT_FALSE(logic.IsMoveValid(chariot, x, y)) << x << "," << y;
    }
}

// The arrangement keeps only red's general, so the chariot is off the board. Its target lies one
// step from its opening square (0, 9) and would be valid if the record still held that square.
TEST(LomarisMoveValidityInput, ACapturedPieceHasNoMove) {
    CRuleLogic logic;
    ASSERT_TRUE(ArrangePosition(logic, {{R_GENERAL, 4, 9}}));
    const ChessPiece& chariot = logic.GetPieces()[R_CHARIOT];
    ASSERT_EQ(chariot.x, NO_SQUARE);
    EXPECT_FALSE(logic.IsMoveValid(&chariot, 0, 8));
}

// Has no position because its rows are read against the opening.
struct PathCase {
    const char* name;
    int x0;
    int y0;
    int x1;
    int y1;
    bool blocked;
};

void PrintTo(const PathCase& path, std::ostream* out) {
    *out << path.name;
}

class LomarisPathBlocked : public testing::TestWithParam<PathCase> {};

// Neither end of the path counts, so a piece standing on the origin or the target doesn't block
// it.
TEST_P(LomarisPathBlocked, LooksOnlyBetweenTheSquares) {
    const PathCase& path = GetParam();
    const CRuleLogic logic;
    EXPECT_EQ(logic.IsPathBlocked(path.x0, path.y0, path.x1, path.y1), path.blocked);
}

// True also answers for squares that have no path between them: a knight-like offset such as (0,
// 0) to (2, 1), or an end off the board. A diagonal does count as a line, and the one from (0, 4)
// to (4, 0) passes the empty squares (1, 3), (2, 2) and (3, 1). Neighbouring squares and a square
// to itself have nothing between them and are never blocked.
const PathCase PATH_CASES[] = {
    {"file with a soldier between", 0, 9, 0, 0, true},
    {"file up to the soldier", 0, 9, 0, 6, false},
    {"neighbouring squares", 0, 9, 0, 8, false},
    {"file between the generals", 4, 9, 4, 0, true},
    {"rank of the back row", 0, 9, 8, 9, true},
    {"empty rank", 0, 4, 8, 4, false},
    {"one square to itself", 0, 9, 0, 9, false},
    {"open diagonal", 0, 4, 4, 0, false},
    {"no straight line", 0, 0, 2, 1, true},
    {"target off the board", 0, 0, 9, 0, true},
    {"origin off the board", 255, 0, 0, 0, true},
};
INSTANTIATE_TEST_SUITE_P(Opening, LomarisPathBlocked, testing::ValuesIn(PATH_CASES));

} // namespace
} // namespace Lomaris
