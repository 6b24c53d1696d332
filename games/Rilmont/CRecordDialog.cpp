/*
 * Fits the shared record dialog to Gomoku by supplying its style, its template and two overrides.
 * The base calls on ReadRecord to turn a file into moves and on PlaceMove to put one move on the
 * dialog's own model, separate from any game in play.
 */
#include "CRecordDialog.h"

#include "GomokuRecordFile.h"

#include "classlib/DialogTemplate.h"

namespace Rilmont {

using BoardGame::RecordButtonRule;

const BoardGame::RecordDialogStyle& RecordStyle() {
    // A function-local static is built on the first call, so recordTemplate below can use it
    // during static initialisation, whatever the order among source files. The reference stays
    // valid while dialogs exist.
    static const BoardGame::RecordDialogStyle style{
        u"五子棋棋谱：",
        {
            {BoardGame::IDC_RECORD_OPEN, IDB_RECORD_OPEN, RecordButtonRule::Always},
            {BoardGame::IDC_RECORD_SAVE, IDB_RECORD_SAVE, RecordButtonRule::Always},
            {BoardGame::IDC_RECORD_CURRENT, IDB_RECORD_CURRENT, RecordButtonRule::Always},
            {BoardGame::IDC_RECORD_FIRST, IDB_RECORD_FIRST, RecordButtonRule::AfterFirst},
            {BoardGame::IDC_RECORD_PREVIOUS, IDB_RECORD_PREVIOUS, RecordButtonRule::AfterFirst},
            {BoardGame::IDC_RECORD_NEXT, IDB_RECORD_NEXT, RecordButtonRule::BeforeLast},
            {BoardGame::IDC_RECORD_LAST, IDB_RECORD_LAST, RecordButtonRule::BeforeLast},
            {IDCANCEL, IDB_RECORD_CLOSE, RecordButtonRule::Always},
        },
        40,
        26,
        CPoint(27, 29),
        CPoint(40, 33),
        CSize(74, 12),
        BoardGame::GomokuRecordVersion,
        RECORD_EXTENSION,
        RECORD_FILTER,
        false,
    };
    return style;
}

namespace {

const DialogTemplate::Registration recordTemplate(IDD_RECORD, BoardGame::RecordDialogTemplate(RecordStyle()));

} // namespace

CRecordDialog::CRecordDialog() : CRecordDialogBase(RecordStyle()) {}

WORD CRecordDialog::PlaceMove(const GomokuMove& move) {
    // The result is the stone's move number, or 0 when the model refuses the point and stays
    // unchanged.
    return OwnModel().PlaceStone(move.x, move.y, move.colour);
}

BoardGame::RecordError CRecordDialog::ReadRecord(LPCWSTR path, MoveList& moves) {
    return LoadGomokuRecord(path, moves);
}

} // namespace Rilmont
