// Hand-made positions, legal-move counts and position comparison for the rule model's tests.
#pragma once

#include "CRuleLogic.h"

#include <array>
#include <vector>

namespace Lomaris {

// Piece indices of red; black's piece is Black(red index).
enum PieceId : int {
    R_CHARIOT = 0,
    R_HORSE = 1,
    R_ELEPHANT = 2,
    R_ADVISOR = 3,
    R_GENERAL = 4,
    R_ADVISOR_2 = 5,
    R_ELEPHANT_2 = 6,
    R_HORSE_2 = 7,
    R_CHARIOT_2 = 8,
    R_SOLDIER = 9,
    R_SOLDIER_2 = 10,
    R_SOLDIER_3 = 11,
    R_CANNON = 14,
    R_CANNON_2 = 15,
};

constexpr int Black(int redIndex) {
    return redIndex + SIDE_PIECE_COUNT;
}

struct Placement {
    int piece;
    int x;
    int y;
};

// Leaves exactly the placed pieces on the board, on their squares, with an empty move list. Built
// with ExecuteMove alone; false when one of its moves was refused.
bool ArrangePosition(CRuleLogic& logic, const std::vector<Placement>& placements);

// Every from/to pair whose move is valid, takes no own piece and leaves the own general safe.
int CountLegalMoves(CRuleLogic& logic, BYTE colour);

// A position by value: the piece index on each square (-1 empty) and every piece's record.
struct PositionImage {
    std::array<int, SQUARE_COUNT> squares;
    std::array<std::array<BYTE, 5>, PIECE_COUNT> pieces;
    bool operator==(const PositionImage&) const = default;
};

PositionImage ImageOf(const PieceTable& pieces, const SquareTable& squares);
PositionImage ImageOf(const CRuleLogic& logic);

} // namespace Lomaris
