/*
 * Replays stored Go moves on a rule model and shows them on the board window, supplying a shared
 * record dialog with its Go parts. PlaceMove puts a move on the dialog's own model and keeps the
 * captured points in m_captured; OnMoveShown then takes those stones off the board window, so it
 * has to follow the PlaceMove of the same move. ToggleCountMap asks the model for an area count
 * and leaves the position as it is.
 */
#include "CRecordDialog.h"

#include "GoRecordFile.h"
#include "classlib/MessageBox.h"

namespace Ostrel {

namespace {

using BoardGame::RecordButtonRule;

const BoardGame::RecordDialogStyle goStyle{
    u"围棋棋谱：",
    {
        {BoardGame::IDC_RECORD_OPEN, IDB_RECORD_OPEN, RecordButtonRule::Always},
        {BoardGame::IDC_RECORD_SAVE, IDB_RECORD_SAVE, RecordButtonRule::Always},
        {BoardGame::IDC_RECORD_COUNT, IDB_RECORD_COUNT, RecordButtonRule::AfterFirst},
        {BoardGame::IDC_RECORD_CURRENT, IDB_RECORD_CURRENT, RecordButtonRule::Always},
        {BoardGame::IDC_RECORD_FIRST, IDB_RECORD_FIRST, RecordButtonRule::AfterFirst},
        {BoardGame::IDC_RECORD_PREVIOUS, IDB_RECORD_PREVIOUS, RecordButtonRule::AfterFirst},
        {BoardGame::IDC_RECORD_NEXT, IDB_RECORD_NEXT, RecordButtonRule::BeforeLast},
        {BoardGame::IDC_RECORD_LAST, IDB_RECORD_LAST, RecordButtonRule::BeforeLast},
        {IDCANCEL, IDB_RECORD_CLOSE, RecordButtonRule::Always},
    },
    34,
    21,
    {22, 22},
    {29, 25},
    {54, 7},
    BoardGame::GoRecordVersion,
    u"ZGR",
    RECORD_FILTER,
    true,
};

// goStyle has to stay above this object: objects in one file are constructed in order of
// definition, and the template is built from it.
const DialogTemplate::Registration recordTemplate(BoardGame::IDD_RECORD,
                                                  BoardGame::RecordDialogTemplate(goStyle));

} // namespace

const BoardGame::RecordDialogStyle& RecordDialogStyle() {
    return goStyle;
}

CRecordDialog::CRecordDialog() : CRecordDialogBase(goStyle) {}

BOOL CRecordDialog::OnCommand(WPARAM wParam, LPARAM lParam) {
    if (LOWORD(wParam) == BoardGame::IDC_RECORD_COUNT && HIWORD(wParam) == BN_CLICKED) {
        ToggleCountMap();
        return TRUE;
    }
    // Every other command, the other record buttons included, goes to the base dialog.
    return CRecordDialogBase::OnCommand(wParam, lParam);
}

void CRecordDialog::ToggleCountMap() {
    CGoBoard& board = BoardView();
    if (board.CountMapShown()) {
        board.HideCountMap();
        return;
    }
    auto result = ZeroedRecord<CountResult>();
    // The count fails while no stone has been placed; the board then stays without a map.
    if (!DialogModel().CountArea(&result)) {
        MessageBox(NO_STONE_TO_COUNT, nullptr, MB_OK | MB_ICONQUESTION);
        return;
    }
    board.SetCountMap(result.map);
}

// Loaded moves were replayed once already (file or game), so only a model out of step refuses one.
WORD CRecordDialog::PlaceMove(const GoMove& move) {
    // Cleared before the test, so a refused move leaves no captures of an earlier move for
    // OnMoveShown to remove.
    m_capturedCount = 0;
    if (!IsReplayable(DialogModel(), move)) {
        return 0;
    }
    const WORD number = OwnModel().ReplayStone(move.x, move.y, move.colour, m_captured, m_capturedCount);
    return number == PlaceSuicide ? 0 : number;
}

void CRecordDialog::OnMoveShown(const GoMove&) {
    if (m_capturedCount > 0) {
        BoardView().RemoveStones(m_captured, m_capturedCount);
    }
}

void CRecordDialog::ShowEmptyBoard() {
    // NoPoint drops the last-move mark. The stones are copied from the model, so the board comes
    // out empty only if the model already is.
    BoardView().SetLastMove(NoPoint, NoPoint);
    BoardView().SetBoard(DialogModel().GetBoard(), DialogModel().GetMoveNumbers());
}

BoardGame::RecordError CRecordDialog::ReadRecord(LPCWSTR path, MoveList& moves) {
    return LoadGoRecord(path, moves);
}

} // namespace Ostrel
