/*
 * Keeps a game as a move list together with a board, move numbers and stone counts that follow
 * from it. Placing and taking back change the list and the board side by side, so each occupied
 * point has one entry in the list. Turn order and winning lines are not looked at.
 */
#include "CRuleLogic.h"

#include <cstring>

namespace Rilmont {

CRuleLogic::CRuleLogic() {
    ClearGame();
}

void CRuleLogic::ClearGame() {
    std::memset(m_stones, 0, sizeof m_stones);
    std::memset(m_numbers, 0, sizeof m_numbers);
    std::memset(m_board, 0, sizeof m_board);
    m_moves.RemoveAll();
}

BYTE CRuleLogic::PlaceStone(BYTE x, BYTE y, BYTE colour) {
    if (x >= BoardSize || y >= BoardSize || m_board[PointIndex(x, y)] != ColourEmpty) {
        return 0;
    }
    const int index = PointIndex(x, y);
    m_board[index] = colour;
    ++m_stones[colour == ColourBlack ? 0 : 1];
    // Taken before the move is added, so the first stone gets 1. Each move fills an empty point,
    // so the number ends at 225 and fits a BYTE.
    const BYTE number = static_cast<BYTE>(m_moves.GetCount() + 1);
    m_numbers[index] = number;
    m_moves.Add(GomokuMove{x, y, colour});
    return number;
}

bool CRuleLogic::TakeBackMoves(WORD n) {
    const int count = m_moves.GetCount();
    if (n > count) {
        AfxThrowInvalidArgException(); // before anything changes
    }
    for (int i = 0; i < n; ++i) {
        // With five moves and n = 2 this visits entries 4 and 3. The list is cut only after the
        // loop, which still reads them.
        const GomokuMove& move = m_moves.ElementAt(count - 1 - i);
        --m_stones[move.colour == ColourBlack ? 0 : 1];
        m_board[PointIndex(move.x, move.y)] = ColourEmpty;
    }
    m_moves.SetSize(count - n);
    return true;
}

// The pointer leads into the move list, so use it before the list changes again.
const GomokuMove* CRuleLogic::GetLastMove() const {
    const int count = m_moves.GetCount();
    return count > 0 ? &m_moves.GetData()[count - 1] : nullptr;
}

void CRuleLogic::CopyFrom(const CRuleLogic& other) {
    std::memcpy(m_stones, other.m_stones, sizeof m_stones);
    std::memcpy(m_numbers, other.m_numbers, sizeof m_numbers);
    std::memcpy(m_board, other.m_board, sizeof m_board);
    // The list is emptied before it is refilled, so other must be a different model.
    m_moves.RemoveAll();
    for (int i = 0; i < other.m_moves.GetCount(); ++i) {
        m_moves.Add(other.m_moves.GetData()[i]);
    }
}

bool IsPlaceable(const CRuleLogic& model, const GomokuMove& move) {
    // The range tests come first because GetColour indexes the board unchecked.
    return move.x < BoardSize && move.y < BoardSize &&
           (move.colour == ColourBlack || move.colour == ColourWhite) &&
           model.GetColour(move.x, move.y) == ColourEmpty;
}

} // namespace Rilmont
