// The Gomoku rule model: a 15 x 15 board on which stones are placed and taken back, with the stone
// counts and move numbers. It checks only that a point is on the board and empty: the server decides
// five in a row.
#pragma once

#include "CDynamicArray.h"
#include "GomokuMove.h"

namespace Rilmont {

class CRuleLogic {
public:
    CRuleLogic();

    void ClearGame();
    // The new stone's move number, 0 (nothing changed) off the board or on an occupied point.
    BYTE PlaceStone(BYTE x, BYTE y, BYTE colour);
    // Takes the last n moves back, newest first; a point's old number stays but shows nowhere. More
    // than the moves: the move list's invalid-argument exception, as the array throws it.
    bool TakeBackMoves(WORD n);

    // Colour 1 reads black's count, any other white's.
    BYTE GetStoneCount(BYTE colour) const { return m_stones[colour == ColourBlack ? 0 : 1]; }
    const GomokuMove* GetLastMove() const;
    WORD GetMoveCount() const { return static_cast<WORD>(m_moves.GetCount()); }
    const GomokuMove* GetMoves() const { return m_moves.GetData(); }
    const BYTE* GetBoard() const { return m_board; }
    const BYTE* GetMoveNumbers() const { return m_numbers; }
    BYTE GetColour(BYTE x, BYTE y) const { return m_board[PointIndex(x, y)]; }
    // Copies the other model's game (checks on a copy leave this one unchanged).
    void CopyFrom(const CRuleLogic& other);

private:
    BYTE m_stones[2];
    BYTE m_numbers[PointCount];
    BYTE m_board[PointCount];
    CDynamicArray<GomokuMove> m_moves;
};

// A server or file move that the model takes: on the board, black or white, on an empty point.
bool IsPlaceable(const CRuleLogic& model, const GomokuMove& move);

} // namespace Rilmont
