// The Gomoku model: placing on the board and only on empty points, the numbers, the counts, take-backs.
#include "CRuleLogic.h"
#include "CGomokuBoard.h"
#include "classlib/Exceptions.h"

#include <gtest/gtest.h>

#include <vector>

namespace Rilmont {
namespace {

// Copies of the model's arrays and counts. Keeping the model's own pointers would compare its
// present state with itself and hide a change.
struct Snapshot {
    std::vector<BYTE> board;
    std::vector<BYTE> numbers;
    WORD moves;
    BYTE black;
    BYTE white;
    bool operator==(const Snapshot&) const = default;
};

Snapshot SnapshotOf(const CRuleLogic& model) {
    return {{model.GetBoard(), model.GetBoard() + PointCount},
            {model.GetMoveNumbers(), model.GetMoveNumbers() + PointCount},
            model.GetMoveCount(),
            model.GetStoneCount(ColourBlack),
            model.GetStoneCount(ColourWhite)};
}

TEST(RuleLogic, TheLastPointIsTakenAndDrawnInTheLastCell) {
    CRuleLogic model;
    EXPECT_EQ(model.PlaceStone(14, 14, ColourBlack), 1);
    EXPECT_EQ(model.GetColour(14, 14), ColourBlack);
    EXPECT_EQ(CGomokuBoard::CellOrigin(14, 14), CPoint(444, 444));
    EXPECT_EQ(CGomokuBoard::PointFromCursor(445, 445), CPoint(14, 14));
    // The cursor cases sit on the edges: x 474 still belongs to column 14 and 475 to none, y 11 is
    // still in row 0, and x 10 lies left of the board.
    EXPECT_EQ(CGomokuBoard::PointFromCursor(474, 11), CPoint(14, 0));
    EXPECT_EQ(CGomokuBoard::PointFromCursor(475, 100), CPoint(NoPoint, NoPoint));
    EXPECT_EQ(CGomokuBoard::PointFromCursor(10, 100), CPoint(NoPoint, NoPoint));
}

TEST(RuleLogic, OffTheBoardAndOccupiedPointsAreRefusedWithNothingChanged) {
    CRuleLogic model;
    ASSERT_EQ(model.PlaceStone(7, 7, ColourBlack), 1);
    const Snapshot before = SnapshotOf(model);
    const struct {
        // One coordinate too large, then both, then the value of NoPoint as x, and last an
        // occupied point in either colour: a stone cannot be replaced even by its own colour.
        BYTE x, y, colour;
    } refused[] = {{15, 0, ColourWhite},  {0, 15, ColourWhite}, {15, 15, ColourBlack},
                   {255, 3, ColourWhite}, {7, 7, ColourWhite},  {7, 7, ColourBlack}};
    for (const auto& r : refused) {
        EXPECT_EQ(model.PlaceStone(r.x, r.y, r.colour), 0) << int(r.x) << "," << int(r.y);
        EXPECT_TRUE(SnapshotOf(model) == before);
    }
}

TEST(RuleLogic, TwoHundredTwentyFiveStonesFillTheBoardNumberedInOrder) {
    CRuleLogic model;
    int expected = 1;
    // Stones go down row by row, while PointIndex runs column by column, so number and index
    // differ: the second stone, on (1, 0), has number 2 at index 15. A model that mixed up x and y
    // would fail here.
    for (BYTE y = 0; y < BoardSize; ++y) {
        for (BYTE x = 0; x < BoardSize; ++x) {
            const BYTE colour = expected % 2 == 1 ? ColourBlack : ColourWhite;
            ASSERT_EQ(model.PlaceStone(x, y, colour), expected);
            EXPECT_EQ(model.GetMoveNumbers()[PointIndex(x, y)], expected);
            ++expected;
        }
    }
    EXPECT_EQ(model.GetMoveCount(), 225);
    // Black has the odd numbers, and 1..225 holds 113 odd and 112 even ones.
    EXPECT_EQ(model.GetStoneCount(ColourBlack), 113);
    EXPECT_EQ(model.GetStoneCount(ColourWhite), 112);
    EXPECT_EQ(model.GetLastMove()->x, 14);
    EXPECT_EQ(model.GetLastMove()->y, 14);
    for (BYTE colour : {ColourBlack, ColourWhite}) {
        EXPECT_EQ(model.PlaceStone(3, 3, colour), 0) << "the board is full";
    }
}

TEST(RuleLogic, ATakeBackEmptiesThePointsAndKeepsTheirOldNumbersUnshown) {
    CRuleLogic model;
    model.PlaceStone(7, 7, ColourBlack);
    model.PlaceStone(8, 8, ColourWhite);
    model.PlaceStone(9, 9, ColourBlack);
    // Moves come off the end of the list, here (9, 9) and then (8, 8), which leaves the first
    // stone as the last move.
    ASSERT_TRUE(model.TakeBackMoves(2));
    EXPECT_EQ(model.GetMoveCount(), 1);
    EXPECT_EQ(model.GetColour(8, 8), ColourEmpty);
    EXPECT_EQ(model.GetColour(9, 9), ColourEmpty);
    // Code that shows numbers must therefore look at the point's colour first: a number other than
    // 0 does not mean that a stone is there.
    EXPECT_EQ(model.GetMoveNumbers()[PointIndex(9, 9)], 3) << "the old number stays in the model";
    EXPECT_EQ(model.GetStoneCount(ColourBlack), 1);
    EXPECT_EQ(model.GetStoneCount(ColourWhite), 0);
    EXPECT_EQ(model.GetLastMove()->x, 7);
    // The number comes from the moves still in the list, 1 + 1 = 2, and overwrites the old 3.
    EXPECT_EQ(model.PlaceStone(9, 9, ColourWhite), 2) << "the point is free again, numbered anew";
}

TEST(RuleLogic, TakingBackMoreThanTheMovesThrowsBeforeAnythingChanges) {
    CRuleLogic model;
    model.PlaceStone(7, 7, ColourBlack);
    const Snapshot before = SnapshotOf(model);
    // The count is refused as a whole: asking for two with one move made does not take that one
    // back.
    EXPECT_THROW(model.TakeBackMoves(2), CInvalidArgException);
    EXPECT_TRUE(SnapshotOf(model) == before);
}

TEST(RuleLogic, APlaceableMoveIsOnTheBoardBlackOrWhiteAndOnAnEmptyPoint) {
    CRuleLogic model;
    model.PlaceStone(4, 4, ColourBlack);
    // Colours 0 and 3 lie just outside the two valid ones, and both are tried on an empty point so
    // that the colour alone decides.
    const struct {
        GomokuMove move;
        bool placeable;
    } cases[] = {{{0, 0, ColourBlack}, true},
                 {{14, 14, ColourWhite}, true},
                 {{15, 0, ColourBlack}, false},
                 {{0, 15, ColourWhite}, false},
                 {{0, 0, 0}, false},
                 {{0, 0, 3}, false},
                 {{4, 4, ColourWhite}, false}};
    for (const auto& c : cases) {
        EXPECT_EQ(IsPlaceable(model, c.move), c.placeable)
            << int(c.move.x) << "," << int(c.move.y) << " colour " << int(c.move.colour);
    }
}

} // namespace
} // namespace Rilmont
