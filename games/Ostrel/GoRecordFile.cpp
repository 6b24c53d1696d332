/*
 * Binds the shared record file routines to Go's version and move type, and supplies the replay
 * check that decides whether loaded moves are accepted.
 */
#include "GoRecordFile.h"

#include "BoardGame/CRecordDialogWindow.h"

namespace Ostrel {

bool SaveGoRecord(LPCWSTR path, const CRuleLogic& model) {
    return BoardGame::WriteRecordFile(path, BoardGame::GoRecordVersion, model.GetMoves(),
                                      model.GetMoveCount());
}

CString MoveLine(const GoMove& move) {
    return BoardGame::MoveListLine(move.colour, move.x, move.y);
}

bool AreReplayable(const GoMove* moves, DWORD count) {
    if (count > PointCount * 8) {
        return false;
    }
    CRuleLogic scratch;
    BYTE captured[PointCount][2];
    WORD capturedCount = 0;
    for (DWORD i = 0; i < count; ++i) {
        // Order matters: the item is checked against the current position before ReplayStone puts
        // it on the scratch board, where later items meet it. An empty list passes.
        if (!IsReplayable(scratch, moves[i]) ||
            scratch.ReplayStone(moves[i].x, moves[i].y, moves[i].colour, captured, capturedCount) ==
                PlaceSuicide) {
            return false;
        }
    }
    return true;
}

BoardGame::RecordError LoadGoRecord(LPCWSTR path, CDynamicArray<GoMove>& moves) {
    return BoardGame::ReadRecordFile(path, BoardGame::GoRecordVersion, moves, AreReplayable);
}

} // namespace Ostrel
