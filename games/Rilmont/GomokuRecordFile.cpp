/*
 * Writes the model's moves to a record file and reads such a file back, with AreReplayable handed
 * to the reader as its check on the items. That check plays the items in order on an empty scratch
 * board, and MoveLine turns one move into display text.
 */
#include "GomokuRecordFile.h"

namespace Rilmont {

bool SaveGomokuRecord(LPCWSTR path, const CRuleLogic& model) {
    return BoardGame::WriteRecordFile(path, BoardGame::GomokuRecordVersion, model.GetMoves(),
                                      model.GetMoveCount());
}

bool AreReplayable(const GomokuMove* moves, DWORD count) {
    if (count > PointCount) {
        return false;
    }
    CRuleLogic scratch;
    for (DWORD i = 0; i < count; ++i) {
        // Tested against the stones replayed so far, so a second item on (7, 7) fails although the
        // point is on the board.
        if (!IsPlaceable(scratch, moves[i])) {
            return false;
        }
        scratch.PlaceStone(moves[i].x, moves[i].y, moves[i].colour);
    }
    return true;
}

BoardGame::RecordError LoadGomokuRecord(LPCWSTR path, CDynamicArray<GomokuMove>& moves) {
    return BoardGame::ReadRecordFile(path, BoardGame::GomokuRecordVersion, moves, AreReplayable);
}

CString MoveLine(const GomokuMove& move) {
    CString line;
    line.Format(u"%s [ %ld，%ld ]", move.colour == ColourBlack ? u"黑" : u"白", static_cast<long>(move.x + 1),
                static_cast<long>(move.y + 1));
    return line;
}

} // namespace Rilmont
