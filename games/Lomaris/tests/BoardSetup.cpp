/*
 * Builds any test position out of the opening by moves alone, so the rule logic keeps its piece
 * table and square table in step itself. This relies on ExecuteMove carrying out moves that chess
 * forbids, such as taking a piece of the same colour. A refused move makes ArrangePosition return
 * false and leaves the position half built. The counting and image functions then read a position
 * without changing it, the images as plain numbers that can be compared.
 */
#include "BoardSetup.h"

#include <algorithm>
#include <set>

namespace Lomaris {
namespace {

bool Move(CRuleLogic& logic, int x0, int y0, int x1, int y1) {
    bool givesCheck = false;
    return logic.ExecuteMove(x0, y0, x1, y1, givesCheck);
}

bool MovePiece(CRuleLogic& logic, int piece, int x, int y) {
    const ChessPiece& record = logic.GetPieces()[piece];
    return Move(logic, record.x, record.y, x, y);
}

// Squares empty in the opening (ranks 1, 4, 5 and 8) that no placement asks for.
std::vector<std::array<int, 2>> ParkingSquares(const std::vector<Placement>& placements) {
    // The four ranks have 36 squares. Up to 18 placements always find enough: they ask for at most
    // 18 of these squares and leave 18 to park on.
    std::vector<std::array<int, 2>> parking;
    for (int y : {1, 4, 5, 8}) {
        for (int x = 0; x < BOARD_FILES; ++x) {
            const bool asked = std::ranges::any_of(
                placements, [&](const Placement& placement) { return placement.x == x && placement.y == y; });
            if (!asked) {
                parking.push_back({x, y});
            }
        }
    }
    return parking;
}

} // namespace

// The placed pieces are parked out of the way first; one unwanted piece then captures all the
// others, and a parked piece captures it and goes back; last, every placed piece takes its square.
bool ArrangePosition(CRuleLogic& logic, const std::vector<Placement>& placements) {
    logic.ResetPosition();
    if (placements.empty()) {
        return false;
    }
    const auto parking = ParkingSquares(placements);
    std::set<int> wanted;
    for (std::size_t i = 0; i < placements.size(); ++i) {
        wanted.insert(placements[i].piece);
        if (!MovePiece(logic, placements[i].piece, parking[i][0], parking[i][1])) {
            return false;
        }
    }
    std::vector<int> unwanted;
    for (int piece = 0; piece < PIECE_COUNT; ++piece) {
        if (!wanted.contains(piece)) {
            unwanted.push_back(piece);
        }
    }
    if (!unwanted.empty()) {
        // Capturing is the only way to take a piece off the board here. The sweeper takes unwanted
        // pieces of both colours, generals included, so a position without a general can be set up
        // too.
        const int sweeper = unwanted.front();
        for (std::size_t i = 1; i < unwanted.size(); ++i) {
            const ChessPiece& victim = logic.GetPieces()[unwanted[i]];
            if (!MovePiece(logic, sweeper, victim.x, victim.y)) {
                return false;
            }
        }
        const ChessPiece& last = logic.GetPieces()[sweeper];
        // Going back to the parking square matters: parking squares are never asked for, so in the
        // last step no placed piece is on another's target or already on its own.
        if (!MovePiece(logic, placements.front().piece, last.x, last.y) ||
            !MovePiece(logic, placements.front().piece, parking[0][0], parking[0][1])) {
            return false;
        }
    }
    return std::ranges::all_of(placements, [&](const Placement& placement) {
        return MovePiece(logic, placement.piece, placement.x, placement.y);
    });
}

// Returns 0 for a side that is mated or has no move left. In the opening either side has 44.
int CountLegalMoves(CRuleLogic& logic, BYTE colour) {
    int count = 0;
    for (int x0 = 0; x0 < BOARD_FILES; ++x0) {
        for (int y0 = 0; y0 < BOARD_RANKS; ++y0) {
            const ChessPiece* piece = logic.GetPieceAt(x0, y0);
            if (piece == nullptr || piece->colour != colour) {
                continue;
            }
            for (int x1 = 0; x1 < BOARD_FILES; ++x1) {
                for (int y1 = 0; y1 < BOARD_RANKS; ++y1) {
                    const ChessPiece* target = logic.GetPieceAt(x1, y1);
                    const bool ownPiece = target != nullptr && target->colour == colour;
                    // A move onto an own piece is ruled out here, before the rule logic is asked
                    // about it.
                    if (!ownPiece && logic.IsMoveValid(piece, x1, y1) &&
                        !logic.IsGeneralExposed(x0, y0, x1, y1)) {
                        ++count;
                    }
                }
            }
        }
    }
    return count;
}

// Both tables must belong to the same position, because a piece's index comes from subtracting
// pointers. In the opening the red general stands on (4, 9), so squares[49] becomes 4; an empty
// square becomes -1. Without addresses, images of two separate logics can be equal.
PositionImage ImageOf(const PieceTable& pieces, const SquareTable& squares) {
    PositionImage image{};
    for (int square = 0; square < SQUARE_COUNT; ++square) {
        image.squares[square] = squares[square] == nullptr ? -1 : static_cast<int>(squares[square] - pieces);
    }
    for (int piece = 0; piece < PIECE_COUNT; ++piece) {
        const ChessPiece& record = pieces[piece];
        image.pieces[piece] = {record.x, record.y, record.colour, record.type, record.index};
    }
    return image;
}

PositionImage ImageOf(const CRuleLogic& logic) {
    return ImageOf(logic.GetPieces(), logic.GetSquares());
}

} // namespace Lomaris
