// The Go rule model: replays moves on a 19 x 19 board with captures, refuses suicide and the immediate
// return of the mover's own previous position, takes moves back, counts stones and captures, and counts
// the area.
#pragma once

#include "CDynamicArray.h"
#include "GoMove.h"

namespace Ostrel {

inline constexpr WORD PlaceSuicide = 0;
inline constexpr WORD PlaceRepetition = 0xFFFF;

// The work area of a group search: the group's points in finding order and a mark per point
// (1 stone of the group, 2 liberty counted).
struct GroupArea {
    WORD count;
    WORD liberties;
    BYTE points[PointCount][2];
    BYTE mark[PointCount];
};

// The work area of an area count: one queue of points to walk from.
struct FloodWork {
    WORD head;
    WORD tail;
    BYTE queue[PointCount * 2][2];
};

class CRuleLogic {
public:
    CRuleLogic();

    void ClearGame();
    // The new stone's move number, PlaceSuicide or PlaceRepetition (the model then stays as it was).
    // captured receives up to 361 (x, y) pairs. The caller guarantees a point on the board that is empty.
    WORD PlaceStone(BYTE x, BYTE y, BYTE colour, BYTE captured[][2], WORD& capturedCount);
    // As PlaceStone, without the repetition refusal: a replayed server or file move may follow passes,
    // which the model does not know.
    WORD ReplayStone(BYTE x, BYTE y, BYTE colour, BYTE captured[][2], WORD& capturedCount);
    // Undoes the last n moves; false (nothing changed) when there are fewer. The snapshots are rebuilt from
    // the remaining moves, so a move taken back is legal again.
    bool TakeBackMoves(WORD n);

    // Colour 1 reads black's value, any other white's.
    WORD GetStoneCount(BYTE colour) const;
    WORD GetCaptureCount(BYTE colour) const;
    const GoMove* GetLastMove() const;
    WORD GetMoveCount() const { return static_cast<WORD>(m_moves.GetCount()); }
    const GoMove* GetMoves() const { return m_moves.GetData(); }
    const BYTE* GetBoard() const { return m_board; }
    const WORD* GetMoveNumbers() const { return m_numbers; }
    BYTE GetColour(BYTE x, BYTE y) const { return m_board[PointIndex(x, y)]; }

    // False, out untouched, when no stone has been placed.
    bool CountArea(CountResult* out) const;

    // Steps of the searches, on the current board.
    WORD CaptureStones(BYTE x, BYTE y, BYTE out[][2]);
    // stopAtLiberty ends the search at the first liberty found (the suicide test needs no more).
    void SearchGroup(BYTE x, BYTE y, GroupArea& group, bool stopAtLiberty = false) const;

private:
    bool ExpandGroup(BYTE x, BYTE y, GroupArea& group, bool stopAtLiberty) const;
    void FloodArea(BYTE colour, CountResult& result, FloodWork& work) const;
    WORD Place(BYTE x, BYTE y, BYTE colour, BYTE captured[][2], WORD& capturedCount, bool refuseRepetition);
    void RebuildSnapshots();

    WORD m_stones[2];
    WORD m_captures[2];
    BYTE m_snapshots[2][PointCount];
    WORD m_numbers[PointCount];
    BYTE m_board[PointCount];
    CDynamicArray<CapturedStone> m_captured;
    CDynamicArray<GoMove> m_moves;
};

// A server or file move that may be replayed: on the board, black or white, on an empty point.
bool IsReplayable(const CRuleLogic& model, const GoMove& move);

} // namespace Ostrel
