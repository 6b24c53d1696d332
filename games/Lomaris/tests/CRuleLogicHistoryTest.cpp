/*
 * Plays one fixed game through PlayMove and checks the move list, replay and take-back against it.
 * PlayGame stores an image of the board before the first move and after each one, so positions[n]
 * is the expected board after n moves, and both ReplayToStep and TakeBackMoves are compared with
 * it. Replay starts from the opening, which matters for a board set up by ArrangePosition. The
 * remaining tests cover the text and check flag that PlayMove returns and the input it refuses.
 */
#include "BoardSetup.h"

#include <gtest/gtest.h>

#include <string>

namespace Lomaris {
namespace {

// Nine moves with three captures: the red cannon takes a soldier and is taken by a horse, a black
// cannon takes a horse and is taken by a chariot.
const ChessMove GAME[] = {
    {7, 7, 4, 7}, {7, 0, 6, 2}, {7, 9, 6, 7}, {8, 0, 7, 0}, {4, 7, 4, 3},
    {6, 2, 4, 3}, {8, 9, 8, 8}, {1, 2, 1, 9}, {0, 9, 1, 9},
};
// A signed int, so that a list such as {GAME_LENGTH + 1, 65535, -1} has a single element type.
constexpr int GAME_LENGTH = static_cast<int>(std::size(GAME));

// Uses PlayMove because it records the move in the list, which these tests need. The check flag is
// dropped and no text is requested.
bool Play(CRuleLogic& logic, const ChessMove& move) {
    bool givesCheck = false;
    return logic.PlayMove(move.x0, move.y0, move.x1, move.y1, givesCheck, nullptr);
}

// A null move compares as different, so a missing last move fails the expectation instead of being
// dereferenced.
bool SameMove(const ChessMove* played, const ChessMove& expected) {
    return played != nullptr && played->x0 == expected.x0 && played->y0 == expected.y0 &&
           played->x1 == expected.x1 && played->y1 == expected.y1;
}

class LomarisHistory : public testing::Test {
protected:
    // The live position before the game and after each of its moves.
    void PlayGame() {
        // Storing the opening first makes the index equal to the number of moves played: ten
        // images for nine moves.
        positions.push_back(ImageOf(logic));
        for (const ChessMove& move : GAME) {
            ASSERT_TRUE(Play(logic, move));
            positions.push_back(ImageOf(logic));
        }
    }

    // Rebuilds the board after n moves in local tables. The squares point into the local pieces,
    // so the image has to be taken by value before both go out of scope.
    PositionImage Replayed(int n) const {
        PieceTable pieces{};
        SquareTable squares{};
        logic.ReplayToStep(pieces, squares, n);
        return ImageOf(pieces, squares);
    }

    CRuleLogic logic;
    // Empty until PlayGame has run, so a test must call that before indexing it.
    std::vector<PositionImage> positions;
};

TEST_F(LomarisHistory, MovesAreListedInPlayingOrder) {
    EXPECT_EQ(logic.GetLastMove(), nullptr);
    PlayGame();
    ASSERT_EQ(logic.GetMoves().GetCount(), GAME_LENGTH);
    for (int i = 0; i < GAME_LENGTH; ++i) {
        EXPECT_TRUE(SameMove(&logic.GetMoves()[i], GAME[i])) << i;
    }
    EXPECT_TRUE(SameMove(logic.GetLastMove(), GAME[GAME_LENGTH - 1]));
}

// The fifth move takes the soldier on (4, 3), with the red soldier on (4, 6) as the cannon's
// screen, and the horse from (6, 2) then takes that cannon. Black's other cannon jumps the red
// cannon on (1, 7) to take the horse on (1, 9), and the chariot from (0, 9) takes it there. A
// captured piece keeps its record but loses its square.
TEST_F(LomarisHistory, CapturedPiecesLeaveTheBoard) {
    PlayGame();
    EXPECT_EQ(logic.GetPieces()[Black(R_SOLDIER_3)].x, NO_SQUARE);
    EXPECT_EQ(logic.GetPieces()[R_CANNON_2].y, NO_SQUARE);
    EXPECT_EQ(logic.GetPieces()[R_HORSE].x, NO_SQUARE);
    EXPECT_EQ(logic.GetPieces()[Black(R_CANNON)].x, NO_SQUARE);
    EXPECT_EQ(logic.GetPieceAt(1, 9), &logic.GetPieces()[R_CHARIOT]);
    EXPECT_EQ(logic.GetPieceAt(0, 9), nullptr);
}

TEST_F(LomarisHistory, MoveCountSplitsTheListBetweenTheColours) {
    EXPECT_EQ(logic.MoveCount(COLOUR_RED), 0);
    EXPECT_EQ(logic.MoveCount(COLOUR_BLACK), 0);
    PlayGame();
    // Red moves first, so it has the odd move of the nine.
    EXPECT_EQ(logic.MoveCount(COLOUR_RED), 5);
    EXPECT_EQ(logic.MoveCount(COLOUR_BLACK), 4);
    // Values that are neither colour count no moves.
    EXPECT_EQ(logic.MoveCount(0), 0);
    EXPECT_EQ(logic.MoveCount(3), 0);
}

TEST_F(LomarisHistory, ReplayGivesThePositionAfterEachStep) {
    PlayGame();
    for (int n = 0; n <= GAME_LENGTH; ++n) {
        EXPECT_EQ(Replayed(n), positions[n]) << n;
    }
    // The replays above must not have touched the live board.
    EXPECT_EQ(ImageOf(logic), positions[GAME_LENGTH]);
}

// Replay clamps its step: 10 and 65535 give the board after move 9, and -1 gives the opening.
// TakeBackMoves refuses the same values.
TEST_F(LomarisHistory, ReplayBeyondTheListStopsAtTheLastMove) {
    PlayGame();
    EXPECT_EQ(Replayed(GAME_LENGTH + 1), positions[GAME_LENGTH]);
    EXPECT_EQ(Replayed(65535), positions[GAME_LENGTH]);
    EXPECT_EQ(Replayed(-1), positions[0]);
}

TEST_F(LomarisHistory, ReplayedSquaresReferToTheCallersPieces) {
    PlayGame();
    PieceTable pieces{};
    SquareTable squares{};
    // Step 4 is the board just before the first capture, so the soldier is still on (4, 3) and the
    // cannon on (4, 7). Both pointers must lead into the caller's table, not into the one logic
    // owns.
    logic.ReplayToStep(pieces, squares, 4);
    EXPECT_EQ(squares[SquareIndex(4, 3)], &pieces[Black(R_SOLDIER_3)]);
    EXPECT_EQ(squares[SquareIndex(4, 7)], &pieces[R_CANNON_2]);
}

TEST_F(LomarisHistory, TakeBackRestoresEveryEarlierPosition) {
    PlayGame();
    // The argument is the number of moves to keep, not to remove. The loop runs downwards because
    // each call shortens the list for good, and its first pass keeps all nine, which must also
    // succeed.
    for (int n = GAME_LENGTH; n >= 0; --n) {
        ASSERT_TRUE(logic.TakeBackMoves(n)) << n;
        EXPECT_EQ(ImageOf(logic), positions[n]) << n;
        EXPECT_EQ(logic.GetMoves().GetCount(), n);
        EXPECT_EQ(logic.GetLastMove() == nullptr, n == 0);
        if (n > 0) {
            EXPECT_TRUE(SameMove(logic.GetLastMove(), GAME[n - 1])) << n;
        }
    }
}

// The replayed tail starts with the first capture, so the final board matches only if the
// take-back restored the captured pieces as well.
TEST_F(LomarisHistory, PlayContinuesAfterATakeBack) {
    PlayGame();
    ASSERT_TRUE(logic.TakeBackMoves(4));
    for (int i = 4; i < GAME_LENGTH; ++i) {
        ASSERT_TRUE(Play(logic, GAME[i]));
    }
    EXPECT_EQ(ImageOf(logic), positions[GAME_LENGTH]);
    EXPECT_EQ(logic.GetMoves().GetCount(), GAME_LENGTH);
}

TEST_F(LomarisHistory, TakeBackOfMoreMovesThanPlayedIsRefused) {
    PlayGame();
    for (int n : {GAME_LENGTH + 1, 65535, -1}) {
        EXPECT_FALSE(logic.TakeBackMoves(n)) << n;
        EXPECT_EQ(logic.GetMoves().GetCount(), GAME_LENGTH);
        EXPECT_EQ(ImageOf(logic), positions[GAME_LENGTH]);
    }
    // Keeping one move of an empty list is refused too.
    EXPECT_FALSE(CRuleLogic{}.TakeBackMoves(1));
}

// A position set up with ExecuteMove is not the opening, so its moves cannot be replayed from it.
TEST_F(LomarisHistory, TakeBackThatCannotReplayChangesNothing) {
    ASSERT_TRUE(ArrangePosition(logic, {{R_GENERAL, 4, 9}, {R_CHARIOT, 4, 5}, {Black(R_GENERAL), 3, 0}}));
    ASSERT_TRUE(Play(logic, {4, 5, 2, 5}));
    const PositionImage arranged = ImageOf(logic);

    // Keeping the single move means replaying it from the opening, where (4, 5) is empty. The call
    // therefore fails, and must do so without having altered the board or the list.
    EXPECT_FALSE(logic.TakeBackMoves(1));
    EXPECT_EQ(ImageOf(logic), arranged);
    EXPECT_EQ(logic.GetMoves().GetCount(), 1);
    // ReplayToStep meets the same unplayable move and leaves the caller's tables in the opening.
    EXPECT_EQ(Replayed(1), ImageOf(CRuleLogic{}));
}

TEST_F(LomarisHistory, PlayMoveReportsCheckAndFormsTheText) {
    ASSERT_TRUE(ArrangePosition(logic, {{R_GENERAL, 3, 9}, {Black(R_GENERAL), 4, 0}, {R_CHARIOT, 0, 5}}));
    bool givesCheck = false;
    std::u16string text;
    // Red counts files as 9 - x, so x = 0 and x = 4 read as nine and five.
    ASSERT_TRUE(logic.PlayMove(0, 5, 4, 5, givesCheck, &text));
    EXPECT_TRUE(givesCheck);
    EXPECT_EQ(text, u"红方：車九平五");
    // Black counts files as x + 1, so x = 4 and x = 5 read as 5 and 6. Both outputs still hold the
    // first move's results, so this call also shows that they are overwritten.
    ASSERT_TRUE(logic.PlayMove(4, 0, 5, 0, givesCheck, &text));
    EXPECT_FALSE(givesCheck);
    EXPECT_EQ(text, u"黑方：将５平６");
}

struct RefusedMove {
    const char* name;
    int x0;
    int y0;
    int x1;
    int y1;
};

void PrintTo(const RefusedMove& move, std::ostream* out) {
    *out << move.name;
}

class LomarisRefusedMove : public testing::TestWithParam<RefusedMove> {};

// The coordinates sit just past an edge, at 9, 10 and -1, or far outside at 255. The standstill
// row starts from a square with a chariot on it, so it isn't refused for lack of a piece.
const RefusedMove REFUSED_MOVES[] = {
    {"from an empty square", 4, 4, 4, 5}, {"to its own square", 0, 9, 0, 9},   {"from file 9", 9, 9, 0, 8},
    {"from rank 10", 0, 10, 0, 8},        {"from no square", 255, 255, 0, 8},  {"to file 9", 0, 9, 9, 9},
    {"to rank 10", 0, 9, 0, 10},          {"to a negative rank", 0, 9, 0, -1},
};

// The flag and the text start with values that a refusal must clear, which shows that both outputs
// are written even when no move is made.
TEST_P(LomarisRefusedMove, ChangesNothing) {
    const RefusedMove& move = GetParam();
    CRuleLogic logic;
    const PositionImage opening = ImageOf(logic);
    bool givesCheck = true;
    std::u16string text = u"x";

    EXPECT_FALSE(logic.PlayMove(move.x0, move.y0, move.x1, move.y1, givesCheck, &text));
    EXPECT_FALSE(givesCheck);
    EXPECT_TRUE(text.empty());
    EXPECT_EQ(logic.GetMoves().GetCount(), 0);

    // Set again because PlayMove has just cleared it; otherwise ExecuteMove could leave it alone
    // unnoticed.
    givesCheck = true;
    EXPECT_FALSE(logic.ExecuteMove(move.x0, move.y0, move.x1, move.y1, givesCheck));
    EXPECT_FALSE(givesCheck);
    EXPECT_EQ(ImageOf(logic), opening);
}

INSTANTIATE_TEST_SUITE_P(Input, LomarisRefusedMove, testing::ValuesIn(REFUSED_MOVES));

// The text pointer is optional: null skips the text, while the move is still played and recorded.
TEST_F(LomarisHistory, PlayMoveWithoutATextBufferStillPlays) {
    bool givesCheck = true;
    EXPECT_TRUE(logic.PlayMove(7, 7, 4, 7, givesCheck, nullptr));
    EXPECT_FALSE(givesCheck);
    EXPECT_EQ(logic.GetMoves().GetCount(), 1);
}

} // namespace
} // namespace Lomaris
