// Rilmont's record dialog: ".ZFV" records replayed on the dialog's own model and board window, a byte
// step counter (a record holds at most the board's 225 points), and a save that writes the moves of its
// own model, that is the moves up to the current step.
#pragma once

#include "BoardGame/CRecordDialogBase.h"
#include "CGomokuBoard.h"
#include "CRuleLogic.h"

namespace Rilmont {

inline constexpr UINT IDD_RECORD = BoardGame::IDD_RECORD;
inline constexpr UINT IDB_RECORD_OPEN = 171;
inline constexpr UINT IDB_RECORD_CURRENT = 175;
inline constexpr UINT IDB_RECORD_SAVE = 177;
inline constexpr UINT IDB_RECORD_FIRST = 168;
inline constexpr UINT IDB_RECORD_PREVIOUS = 179;
inline constexpr UINT IDB_RECORD_NEXT = 170;
inline constexpr UINT IDB_RECORD_LAST = 169;
inline constexpr UINT IDB_RECORD_CLOSE = 178;

const BoardGame::RecordDialogStyle& RecordStyle();

class CRecordDialog : public BoardGame::CRecordDialogBase<GomokuMove, BYTE, CRuleLogic, CGomokuBoard> {
public:
    CRecordDialog();
    ~CRecordDialog() override = default;

protected:
    WORD PlaceMove(const GomokuMove& move) override;
    BoardGame::RecordError ReadRecord(LPCWSTR path, MoveList& moves) override;
};

} // namespace Rilmont
