/*
 * Pins down the opening position square by square, together with the calls that produce it. Tests
 * elsewhere use the image of a new CRuleLogic as their reference, so the table here is what that
 * reference rests on. Both tables are checked against each other: a piece's record gives its
 * square, and the square must point back to that same record. Reset and SetInitialPosition are
 * then compared with a new object.
 */
#include "BoardSetup.h"

#include <gtest/gtest.h>

namespace Lomaris {
namespace {

// Holds red's square and red's index; the test derives black's from them.
struct OpeningCase {
    int piece;
    BYTE type;
    int x;
    int y;
};

// Red's pieces by index; black's are the same with the mirrored rank.
const OpeningCase OPENING_CASES[] = {
    {R_CHARIOT, PIECE_CHARIOT, 0, 9},
    {R_HORSE, PIECE_HORSE, 1, 9},
    {R_ELEPHANT, PIECE_ELEPHANT, 2, 9},
    {R_ADVISOR, PIECE_ADVISOR, 3, 9},
    {R_GENERAL, PIECE_GENERAL, 4, 9},
    {R_ADVISOR_2, PIECE_ADVISOR, 5, 9},
    {R_ELEPHANT_2, PIECE_ELEPHANT, 6, 9},
    {R_HORSE_2, PIECE_HORSE, 7, 9},
    {R_CHARIOT_2, PIECE_CHARIOT, 8, 9},
    {R_SOLDIER, PIECE_SOLDIER, 0, 6},
    {R_SOLDIER_2, PIECE_SOLDIER, 2, 6},
    {R_SOLDIER_3, PIECE_SOLDIER, 4, 6},
    {12, PIECE_SOLDIER, 6, 6},
    {13, PIECE_SOLDIER, 8, 6},
    {R_CANNON, PIECE_CANNON, 1, 7},
    {R_CANNON_2, PIECE_CANNON, 7, 7},
};

TEST(LomarisOpeningPosition, EveryPieceStandsOnItsSquare) {
    const CRuleLogic logic;
    for (const OpeningCase& expected : OPENING_CASES) {
        SCOPED_TRACE(expected.piece);
        for (BYTE colour : {COLOUR_RED, COLOUR_BLACK}) {
            const int index = colour == COLOUR_RED ? expected.piece : Black(expected.piece);
            // Only the rank is mirrored: a soldier on rank 6 for red gives rank 3 for black, on
            // the same file.
            const int y = colour == COLOUR_RED ? expected.y : 9 - expected.y;
            const ChessPiece& piece = logic.GetPieces()[index];
            EXPECT_EQ(piece.x, expected.x);
            EXPECT_EQ(piece.y, y);
            EXPECT_EQ(piece.colour, colour);
            EXPECT_EQ(piece.type, expected.type);
            // The index stored in a piece counts within its own side, so black's record holds the
            // red index and not its place in the table.
            EXPECT_EQ(piece.index, expected.piece);
            EXPECT_EQ(logic.GetPieceAt(expected.x, y), &piece);
        }
    }
}

TEST(LomarisOpeningPosition, HoldsThirtyTwoPiecesAndNoMoves) {
    const CRuleLogic logic;
    int occupied = 0;
    for (const ChessPiece* piece : logic.GetSquares()) {
        // The comparison adds 1 for an occupied square and 0 for an empty one.
        occupied += piece != nullptr;
    }
    EXPECT_EQ(occupied, PIECE_COUNT);
    EXPECT_EQ(logic.GetMoves().GetCount(), 0);
    EXPECT_EQ(logic.GetPieces()[RED_GENERAL].type, PIECE_GENERAL);
    EXPECT_EQ(logic.GetPieces()[BLACK_GENERAL].type, PIECE_GENERAL);
}

// For each side the cannons have 12 moves each, one of them the capture of a horse. The chariots,
// horses and elephants have 2 each, the advisors 1 each, the general 1 and the five soldiers 1
// each: 24 + 12 + 2 + 1 + 5 = 44. The final comparison shows that counting leaves the board as it
// was.
TEST(LomarisOpeningPosition, EachSideHasFortyFourLegalMoves) {
    CRuleLogic logic;
    EXPECT_EQ(CountLegalMoves(logic, COLOUR_RED), 44);
    EXPECT_EQ(CountLegalMoves(logic, COLOUR_BLACK), 44);
    EXPECT_EQ(ImageOf(logic), ImageOf(CRuleLogic{}));
}

TEST(LomarisOpeningPosition, ResetRestoresTheOpeningAndKeepsTheListRoom) {
    CRuleLogic logic;
    bool givesCheck = false;
    ASSERT_TRUE(logic.PlayMove(7, 7, 4, 7, givesCheck, nullptr));
    ASSERT_TRUE(logic.PlayMove(1, 0, 2, 2, givesCheck, nullptr));
    // Read after the moves and before the reset, so that the later comparison shows the list was
    // emptied without giving up its storage.
    const int capacity = logic.GetMoves().GetCapacity();

    EXPECT_TRUE(logic.ResetPosition());
    EXPECT_EQ(ImageOf(logic), ImageOf(CRuleLogic{}));
    EXPECT_EQ(logic.GetMoves().GetCount(), 0);
    EXPECT_EQ(logic.GetMoves().GetCapacity(), capacity);
}

TEST(LomarisOpeningPosition, SetInitialPositionFillsACallersTables) {
    PieceTable pieces{};
    SquareTable squares{};
    EXPECT_TRUE(CRuleLogic::SetInitialPosition(pieces, squares));
    // The squares must point into the caller's own piece table, because the function is static and
    // has no object's table to refer to.
    EXPECT_EQ(squares[SquareIndex(4, 0)], &pieces[BLACK_GENERAL]);
    EXPECT_EQ(ImageOf(pieces, squares), ImageOf(CRuleLogic{}));
}

TEST(LomarisOpeningPosition, SquaresOffTheBoardHoldNoPiece) {
    const CRuleLogic logic;
    // The far corner is still on the board, which sets the limit that 9 and 10 overstep.
    EXPECT_NE(logic.GetPieceAt(8, 9), nullptr);
    for (auto [x, y] : {std::pair{9, 0}, {0, 10}, {-1, 0}, {0, -1}, {255, 255}}) {
        EXPECT_EQ(logic.GetPieceAt(x, y), nullptr) << x << "," << y;
    }
}

} // namespace
} // namespace Lomaris
