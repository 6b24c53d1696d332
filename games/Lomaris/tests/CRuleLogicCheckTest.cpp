/*
 * Tests the attack and exposure queries, the search for an escape, and the check flag that a move
 * returns. A position is either the opening that a new CRuleLogic holds or a list of placements
 * passed through ArrangePosition, and the queries then run on that same object. Some queries have
 * to answer as if a move had been made, so several tests take an ImageOf before the query and
 * compare it afterwards, to show that the board was put back. CountLegalMoves serves as a second
 * opinion on HasNoEscape.
 */
#include "BoardSetup.h"

#include <gtest/gtest.h>

namespace Lomaris {
namespace {

const int B_GENERAL = Black(R_GENERAL);

// Black's general is checked along its back rank and cannot step away.
const std::vector<Placement> CHECKMATE = {
    {R_GENERAL, 3, 9}, {B_GENERAL, 4, 0}, {R_CHARIOT, 0, 0}, {R_CHARIOT_2, 8, 1}};
// Black's general is not attacked, but every step it has is: the red general faces file 3, the
// chariot holds file 5, the horse covers the palace centre.
const std::vector<Placement> STALEMATE = {
    {R_GENERAL, 3, 9}, {B_GENERAL, 4, 0}, {R_CHARIOT, 5, 8}, {R_HORSE, 6, 2}};
// Red's chariot stands between its general and black's chariot.
const std::vector<Placement> PINNED_CHARIOT = {
    {R_GENERAL, 4, 9}, {R_CHARIOT, 4, 5}, {Black(R_CHARIOT), 4, 0}, {B_GENERAL, 3, 0}};

// Each test gets a new fixture, so logic starts in the opening. A test that doesn't call Arrange
// is a test of the opening.
class LomarisCheck : public testing::Test {
protected:
    // Returns void because ASSERT_TRUE needs that. A refused arrangement is recorded as a failure
    // but ends only this helper, not the test that called it.
    void Arrange(const std::vector<Placement>& placements) {
        ASSERT_TRUE(ArrangePosition(logic, placements));
    }
    // Points into logic's own table, so comparisons with it check which piece was found, not
    // merely an equal record.
    const ChessPiece* Piece(int index) const { return &logic.GetPieces()[index]; }

    CRuleLogic logic;
};

TEST_F(LomarisCheck, AttackerIsTheLowestPieceOfTheOtherColour) {
    Arrange({{R_GENERAL, 3, 9}, {B_GENERAL, 4, 0}, {R_CHARIOT, 0, 0}, {R_CHARIOT_2, 8, 0}});
    // Both chariots reach (4, 0) along rank 0, one from each side. Index 0 is reported rather than
    // index 8.
    EXPECT_EQ(logic.IsSquareAttacked(4, 0), Piece(R_CHARIOT));
    EXPECT_EQ(logic.IsSquareAttacked(3, 9), nullptr);
}

// The chariot on (4, 5) has a clear file down to (4, 9), so only its colour keeps it from counting
// as an attacker.
TEST_F(LomarisCheck, OwnPiecesDoNotAttack) {
    Arrange({{R_GENERAL, 4, 9}, {R_CHARIOT, 4, 5}, {B_GENERAL, 3, 0}});
    EXPECT_EQ(logic.IsSquareAttacked(4, 9), nullptr);
    EXPECT_EQ(logic.IsSquareAttacked(4, 5), nullptr);
}

// The red cannon on (1, 7) has exactly one piece, black's cannon on (1, 2), between it and the
// horse on (1, 0). Black's cannon reaches (1, 9) over the red one in the same way. The generals'
// file holds two soldiers, so neither general attacks the other.
TEST_F(LomarisCheck, OpeningCannonAttacksTheHorseOverTheOtherCannon) {
    EXPECT_EQ(logic.IsSquareAttacked(1, 0), Piece(R_CANNON));
    EXPECT_EQ(logic.IsSquareAttacked(1, 9), Piece(Black(R_CANNON)));
    EXPECT_EQ(logic.IsSquareAttacked(4, 0), nullptr);
}

TEST_F(LomarisCheck, EmptySquaresAndSquaresOffTheBoardAreNotAttacked) {
    // Black's soldier on (4, 3) could step here, yet the answer is null: an empty square has no
    // colour to be attacked.
    EXPECT_EQ(logic.IsSquareAttacked(4, 4), nullptr);
    EXPECT_EQ(logic.IsSquareAttacked(9, 0), nullptr);
    EXPECT_EQ(logic.IsSquareAttacked(0, 10), nullptr);
    EXPECT_EQ(logic.IsSquareAttacked(-1, 0), nullptr);
}

// Moving to (3, 5) opens file 4 to black's chariot. On (4, 1) the red chariot still stands
// between, and on (4, 0) it captures the attacker, so the answer has to take the capture into
// account.
TEST_F(LomarisCheck, PinnedPieceExposesItsGeneralOnlyWhenItLeavesTheFile) {
    Arrange(PINNED_CHARIOT);
    const PositionImage before = ImageOf(logic);
    EXPECT_TRUE(logic.IsGeneralExposed(4, 5, 3, 5));
    EXPECT_FALSE(logic.IsGeneralExposed(4, 5, 4, 1));
    EXPECT_FALSE(logic.IsGeneralExposed(4, 5, 4, 0));
    EXPECT_EQ(ImageOf(logic), before);
}

// The horse's move to (5, 3) leaves file 4 empty between the generals, which counts as exposure
// although no other black piece is on the board.
TEST_F(LomarisCheck, LeavingTheFileBetweenTheGeneralsExposes) {
    Arrange({{R_GENERAL, 4, 9}, {B_GENERAL, 4, 0}, {R_HORSE, 4, 5}});
    EXPECT_TRUE(logic.IsGeneralExposed(4, 5, 5, 3));
    EXPECT_EQ(logic.GetPieceAt(4, 5), Piece(R_HORSE));
}

TEST_F(LomarisCheck, GeneralMayNotStepOntoAFileFacingTheOther) {
    Arrange({{R_GENERAL, 4, 8}, {B_GENERAL, 3, 0}});
    EXPECT_TRUE(logic.IsGeneralExposed(4, 8, 3, 8));
    EXPECT_FALSE(logic.IsGeneralExposed(4, 8, 5, 8));
    // The steps left are (5, 8), (4, 7) and (4, 9); (3, 8) would face black's general on file 3.
    EXPECT_EQ(CountLegalMoves(logic, COLOUR_RED), 3);
}

// False covers moves that can't be played as well as harmless ones, so it doesn't prove that a
// move is legal.
TEST_F(LomarisCheck, ExposureOfAMoveThatCannotBePlayedIsFalse) {
    EXPECT_FALSE(logic.IsGeneralExposed(4, 4, 4, 5));
    EXPECT_FALSE(logic.IsGeneralExposed(9, 0, 0, 0));
    EXPECT_FALSE(logic.IsGeneralExposed(0, 9, 0, 10));
    EXPECT_EQ(ImageOf(logic), ImageOf(CRuleLogic{}));
}

// Black has no general here. Its chariot's move next to the red chariot therefore exposes nothing,
// and black still has an escape because it has moves.
TEST_F(LomarisCheck, CapturedGeneralIsNeverAttacked) {
    Arrange({{R_GENERAL, 4, 9}, {R_CHARIOT, 4, 5}, {Black(R_CHARIOT), 3, 0}});
    EXPECT_FALSE(logic.IsGeneralExposed(3, 0, 3, 5));
    EXPECT_FALSE(logic.HasNoEscape(COLOUR_BLACK));
}

// Having no escape means having no legal move, so a side without pieces qualifies although nothing
// attacks it.
TEST_F(LomarisCheck, SideWithoutPiecesHasNoEscape) {
    Arrange({{R_GENERAL, 4, 9}, {R_CHARIOT, 4, 5}});
    EXPECT_TRUE(logic.HasNoEscape(COLOUR_BLACK));
    EXPECT_FALSE(logic.HasNoEscape(COLOUR_RED));
}

TEST_F(LomarisCheck, OpeningHasEscapes) {
    EXPECT_FALSE(logic.HasNoEscape(COLOUR_RED));
    EXPECT_FALSE(logic.HasNoEscape(COLOUR_BLACK));
}

// The step to (5, 0) is the subtle one: the chariot on (0, 0) covers that square only once the
// general has left (4, 0), so the trial move must empty the origin before attacks are looked for.
TEST_F(LomarisCheck, CheckmateLeavesNoEscape) {
    Arrange(CHECKMATE);
    const PositionImage before = ImageOf(logic);
    EXPECT_NE(logic.IsSquareAttacked(4, 0), nullptr);
    EXPECT_TRUE(logic.HasNoEscape(COLOUR_BLACK));
    EXPECT_EQ(CountLegalMoves(logic, COLOUR_BLACK), 0);
    EXPECT_EQ(ImageOf(logic), before);
}

// The horse covers (4, 1) from (6, 2) because its leg square (5, 2) is empty. HasNoEscape is true
// here as in checkmate; only IsSquareAttacked on the general's square tells the two apart.
TEST_F(LomarisCheck, StalemateLeavesNoEscapeWithoutCheck) {
    Arrange(STALEMATE);
    EXPECT_EQ(logic.IsSquareAttacked(4, 0), nullptr);
    EXPECT_TRUE(logic.HasNoEscape(COLOUR_BLACK));
    EXPECT_EQ(CountLegalMoves(logic, COLOUR_BLACK), 0);
}

TEST_F(LomarisCheck, CheckWithOneWayOut) {
    // Stepping to file 3 faces the red general, staying on file 4 meets the chariot.
    Arrange({{R_GENERAL, 3, 9}, {B_GENERAL, 4, 0}, {R_CHARIOT, 4, 5}});
    EXPECT_FALSE(logic.HasNoEscape(COLOUR_BLACK));
    EXPECT_EQ(CountLegalMoves(logic, COLOUR_BLACK), 1);
    EXPECT_FALSE(logic.IsGeneralExposed(4, 0, 5, 0));
}

// The general's other sideways step, to (3, 9), isn't counted because it would face black's
// general on file 3.
TEST_F(LomarisCheck, PinnedChariotMovesOnlyAlongItsFile) {
    Arrange(PINNED_CHARIOT);
    // Chariot: three squares back, four ahead and the capture; general: one step back, one aside.
    EXPECT_EQ(CountLegalMoves(logic, COLOUR_RED), 10);
}

struct CheckCase {
    const char* name;
    std::vector<Placement> position;
    int x0;
    int y0;
    int x1;
    int y1;
    bool givesCheck;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// CheckCase. Failures then show the name instead of raw bytes.
void PrintTo(const CheckCase& check, std::ostream* out) {
    *out << check.name;
}

class LomarisGivesCheck : public testing::TestWithParam<CheckCase> {};

TEST_P(LomarisGivesCheck, IsReportedByTheMove) {
    const CheckCase& check = GetParam();
    CRuleLogic logic;
    ASSERT_TRUE(ArrangePosition(logic, check.position));
    // Starts as the opposite of the expected value, so the test passes only if ExecuteMove writes
    // the flag.
    bool givesCheck = !check.givesCheck;
    ASSERT_TRUE(logic.ExecuteMove(check.x0, check.y0, check.x1, check.y1, givesCheck));
    EXPECT_EQ(givesCheck, check.givesCheck);
}

// The moved piece needn't be the one that gives check. From (3, 1) the horse doesn't attack (4,
// 0); it only uncovers the chariot on (4, 5). On (4, 3) it is the single screen for the cannon on
// (4, 7). In the last row black's horse attacks (4, 9) from (3, 7) over the empty leg (3, 8).
const CheckCase CHECK_CASES[] = {
    {"chariot onto the general's file",
     {{R_GENERAL, 3, 9}, {B_GENERAL, 4, 0}, {R_CHARIOT, 0, 5}},
     0,
     5,
     4,
     5,
     true},
    {"chariot elsewhere", {{R_GENERAL, 3, 9}, {B_GENERAL, 4, 0}, {R_CHARIOT, 0, 5}}, 0, 5, 0, 4, false},
    {"discovered by the horse leaving the file",
     {{R_GENERAL, 3, 9}, {B_GENERAL, 4, 0}, {R_CHARIOT, 4, 5}, {R_HORSE, 4, 3}},
     4,
     3,
     3,
     1,
     true},
    {"horse becomes the cannon's screen",
     {{R_GENERAL, 3, 9}, {B_GENERAL, 4, 0}, {R_CANNON, 4, 7}, {R_HORSE, 2, 4}},
     2,
     4,
     4,
     3,
     true},
    {"black checks red", {{R_GENERAL, 4, 9}, {B_GENERAL, 3, 0}, {Black(R_HORSE), 4, 5}}, 4, 5, 3, 7, true},
};
INSTANTIATE_TEST_SUITE_P(Moves, LomarisGivesCheck, testing::ValuesIn(CHECK_CASES));

} // namespace
} // namespace Lomaris
