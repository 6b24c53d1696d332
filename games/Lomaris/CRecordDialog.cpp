/*
 * Loads a saved game, lists its moves and steps through them on a board. ShowLoadedRecord plays
 * the loaded moves through m_ruleLogic, which from then on holds the whole game, while
 * m_replayPieces and m_replaySquares hold the position at m_shownStep. The navigation buttons,
 * list clicks and the play timer meet in ShowStep, which keeps the board, the last-move mark, the
 * buttons and the list selection in agreement. Step 0 is the position before the first move, and
 * list row r stands for step r + 1.
 */
#include "CRecordDialog.h"

#include "classlib/CFileDialog.h"
#include "classlib/CString.h"
#include "classlib/CWinApp.h"
#include "classlib/DialogTemplate.h"
#include "classlib/MessageBox.h"

#include <algorithm>
#include <iterator>

namespace Lomaris {

namespace {

constexpr UINT IDB_RECORD_BACK = 1052;
constexpr COLORREF HEADER_COLOUR = RGB(64, 0, 0);
constexpr UINT LBN_SELECTION_CHANGE = 1;
constexpr int NAME_SHOWN = 16;

struct RecordButton {
    UINT id;
    LPCWSTR tip;
    UINT bitmap;
};
// In the order of the dialog's button members.
constexpr RecordButton BUTTONS[] = {
    {IDC_RECORD_MINIMISE, u"最小化", 1063},      {IDC_RECORD_CLOSE, u"关闭", 1059},
    {IDC_RECORD_OPEN, u"打开棋谱", 1060},        {IDC_RECORD_SAVE, u"保存棋谱", 1061},
    {IDC_RECORD_COMMENT, u"编辑棋谱解说", 1062}, {IDC_RECORD_FIRST, u"最前", 1057},
    {IDC_RECORD_PREVIOUS, u"前一步", 1058},      {IDC_RECORD_PLAY, u"播放棋谱", 1056},
    {IDC_RECORD_NEXT, u"下一步", 1055},          {IDC_RECORD_LAST, u"最后", 1054},
};

// The position is a placeholder: LayoutControls moves each button once the dialog exists.
DialogItem ButtonItem(UINT id, bool enabled) {
    return {WC_BUTTON, u"",
            id,        static_cast<DWORD>(BS_PUSHBUTTON) | (enabled ? 0U : static_cast<DWORD>(WS_DISABLED)),
            0,         0,
            20,        10};
}

// Buttons that need a record start disabled. OpenRecordFile enables Save, ShowLoadedRecord enables
// Play, and UpdateButtons handles the rest by the shown step.
const DialogTemplate::Registration recordTemplate(IDD_RECORD, {420,
                                                               340,
                                                               u"象棋棋谱",
                                                               WS_POPUP | WS_MINIMIZEBOX,
                                                               u"宋体",
                                                               9,
                                                               {
                                                                   ButtonItem(IDC_RECORD_MINIMISE, true),
                                                                   ButtonItem(IDC_RECORD_CLOSE, true),
                                                                   ButtonItem(IDC_RECORD_OPEN, true),
                                                                   ButtonItem(IDC_RECORD_SAVE, false),
                                                                   ButtonItem(IDC_RECORD_COMMENT, false),
                                                                   ButtonItem(IDC_RECORD_FIRST, false),
                                                                   ButtonItem(IDC_RECORD_PREVIOUS, false),
                                                                   ButtonItem(IDC_RECORD_PLAY, false),
                                                                   ButtonItem(IDC_RECORD_NEXT, false),
                                                                   ButtonItem(IDC_RECORD_LAST, false),
                                                               }});

// A button without a window is passed over, so the record and step code can run while the dialog
// is closed.
void EnableButton(CWnd& button, bool enabled) {
    if (button.GetSafeHwnd() != nullptr) {
        button.EnableWindow(enabled ? TRUE : FALSE);
    }
}

// A name of 20 UTF-16 units is cut to its first 16 without any mark; DrawHeader adds an ellipsis
// only if the rest is still too wide.
std::u16string ShownName(LPCWSTR name) {
    return std::u16string(name).substr(0, NAME_SHOWN);
}

} // namespace

CRecordDialog::CRecordDialog() : CShapedDialog(IDD_RECORD, IDB_RECORD_BACK) {
    m_painter.SetBoardSize(true);
    m_painter.SetBoardPosition(16, 38);
}

// Finds the button object through its row in BUTTONS, as both share one index. An id that is not
// in the table yields the minimise button, so callers must pass ids listed there.
CSkinButton& CRecordDialog::Button(UINT id) {
    for (std::size_t k = 0; k < std::size(BUTTONS); ++k) {
        if (BUTTONS[k].id == id) {
            return m_buttons[k];
        }
    }
    return m_buttons[0];
}

// A window that is still open keeps its record and step, because OnInitDialog runs only on
// creation. After a close, the next Open starts with an empty record.
void CRecordDialog::Open() {
    if (GetSafeHwnd() == nullptr && !Create(IDD_RECORD, CWnd::GetDesktopWindow())) {
        return;
    }
    ShowWindow(SW_SHOW);
    SetForegroundWindow();
}

BOOL CRecordDialog::OnInitDialog() {
    CShapedDialog::OnInitDialog();
    SetWindowText(u"象棋棋谱");
    const HINSTANCE instance = AfxGetInstanceHandle();
    for (std::size_t k = 0; k < std::size(BUTTONS); ++k) {
        // This has to come before LayoutControls, which measures and moves the buttons through
        // these objects.
        m_buttons[k].SubclassDlgItem(BUTTONS[k].id, this);
        m_buttons[k].SetButtonImage(BUTTONS[k].bitmap, instance, false, false);
    }
    // The empty rectangle is replaced in LayoutControls. LBS_NOTIFY is needed for the selection
    // messages that OnCommand handles.
    m_moveList.Create(WS_CHILD | WS_VISIBLE | WS_VSCROLL | LBS_NOINTEGRALHEIGHT | LBS_NOTIFY,
                      CRect(0, 0, 0, 0), this, IDC_RECORD_LIST);
    // The dialog object can outlive its window, so the step, header and board of an earlier record
    // are cleared for the new window.
    m_shownStep = 0;
    m_header = CRecordHeader();
    m_ruleLogic.ResetPosition();
    m_painter.Clear();
    m_painter.SetSquares(m_ruleLogic.GetSquares());
    m_toolTip.Create(this);
    m_toolTip.Activate(TRUE);
    for (std::size_t k = 0; k < std::size(BUTTONS); ++k) {
        m_toolTip.AddTool(&m_buttons[k], BUTTONS[k].tip);
    }
    CRect client;
    GetClientRect(&client);
    LayoutControls(client.Width());
    return TRUE;
}

// Places the controls in client pixels. The minimise and close buttons hang from the right edge
// and are both taken to be as wide as the minimise button: with width 630 and buttons 20 wide they
// start at 570 and 595, which leaves a gap of 5.
void CRecordDialog::LayoutControls(int width) {
    CRect minimise;
    Button(IDC_RECORD_MINIMISE).GetWindowRect(&minimise);
    const int bw = minimise.Width();
    const UINT flags = SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE;
    // The list is the one control that also gets its size here, so it does not use the shared
    // flags with SWP_NOSIZE.
    m_moveList.SetWindowPos(nullptr, 461, 175, 160, 288, SWP_NOZORDER | SWP_NOACTIVATE);
    Button(IDC_RECORD_MINIMISE).SetWindowPos(nullptr, width - 2 * bw - 20, 6, 0, 0, flags);
    Button(IDC_RECORD_CLOSE).SetWindowPos(nullptr, width - bw - 15, 6, 0, 0, flags);
    Button(IDC_RECORD_OPEN).SetWindowPos(nullptr, 471, 511, 0, 0, flags);
    Button(IDC_RECORD_SAVE).SetWindowPos(nullptr, 543, 511, 0, 0, flags);
    Button(IDC_RECORD_COMMENT).SetWindowPos(nullptr, 370, 522, 0, 0, flags);
    const UINT navigation[] = {IDC_RECORD_FIRST, IDC_RECORD_PREVIOUS, IDC_RECORD_PLAY, IDC_RECORD_NEXT,
                               IDC_RECORD_LAST};
    for (int i = 0; i < 5; ++i) {
        // The five buttons start at x = 464, 495, 526, 557 and 588.
        Button(navigation[i]).SetWindowPos(nullptr, 464 + 31 * i, 481, 0, 0, flags);
    }
}

BOOL CRecordDialog::PreTranslateMessage(MSG* msg) {
    // The tool tip learns of mouse movement over the buttons only through relayed messages, so
    // this runs before a key can end the method.
    if (m_toolTip.GetSafeHwnd() != nullptr) {
        m_toolTip.RelayEvent(msg);
    }
    if (SwallowKey(msg, {VK_RETURN, VK_ESCAPE})) {
        return TRUE;
    }
    return CShapedDialog::PreTranslateMessage(msg);
}

BOOL CRecordDialog::OnCommand(WPARAM wParam, LPARAM lParam) {
    const UINT id = LOWORD(wParam);
    // The row selected before the command acts; -1 means step 0 is shown or there is no list
    // window.
    const int selected = m_moveList.GetSafeHwnd() != nullptr ? m_moveList.GetCurSel() : -1;
    switch (id) {
    case IDC_RECORD_MINIMISE:
        ShowWindow(SW_MINIMIZE);
        return TRUE;
    case IDC_RECORD_CLOSE:
        // Playing stops first, while the timer and the list still have their windows.
        StopPlay();
        DestroyWindow();
        return TRUE;
    case IDC_RECORD_OPEN:
        ChooseAndOpen();
        return TRUE;
    case IDC_RECORD_SAVE:
        ChooseAndSave();
        return TRUE;
    case IDC_RECORD_COMMENT:
        return TRUE;
    case IDC_RECORD_FIRST:
        ShowStep(0);
        return TRUE;
    case IDC_RECORD_PREVIOUS:
        // Row r shows step r + 1, so the step before it is r itself: from row 4, which is step 5,
        // this goes to step 4.
        if (selected >= 0) {
            ShowStep(static_cast<WORD>(selected));
        }
        return TRUE;
    case IDC_RECORD_PLAY:
        TogglePlay();
        return TRUE;
    case IDC_RECORD_NEXT:
        // With nothing selected, -1 + 2 gives step 1. On the last row the result lies past the end
        // and ShowStep ignores it.
        ShowStep(static_cast<WORD>(selected + 2));
        return TRUE;
    case IDC_RECORD_LAST:
        ShowStep(static_cast<WORD>(m_moveList.GetCount()));
        return TRUE;
    case IDC_RECORD_LIST:
        // The list sends this for a choice by the user, not for SetCurSel, so the selection set in
        // UpdateButtons does not lead back here.
        if (HIWORD(wParam) == LBN_SELECTION_CHANGE && selected >= 0) {
            ShowStep(static_cast<WORD>(selected + 1));
        }
        return TRUE;
    default:
        return CShapedDialog::OnCommand(wParam, lParam);
    }
}

void CRecordDialog::ChooseAndOpen() {
    CFileDialog dialog(TRUE, RECORD_EXTENSION, nullptr,
                       OFN_HIDEREADONLY | OFN_NOCHANGEDIR | OFN_OVERWRITEPROMPT, RECORD_FILTER, this);
    if (dialog.DoModal() == IDOK) {
        OpenRecordFile(dialog.GetPathName());
    }
}

void CRecordDialog::ChooseAndSave() {
    CFileDialog dialog(FALSE, RECORD_EXTENSION, nullptr,
                       OFN_HIDEREADONLY | OFN_NOCHANGEDIR | OFN_OVERWRITEPROMPT, RECORD_FILTER, this);
    if (dialog.DoModal() == IDOK) {
        SaveRecordFile(dialog.GetPathName());
    }
}

// A file that does not read as a record says why and changes nothing shown.
bool CRecordDialog::OpenRecordFile(LPCWSTR path) {
    // The file is read into local copies that replace the members only after success, so a failed
    // load leaves m_header and the current game whole.
    CRecordHeader header = m_header;
    CDynamicArray<ChessMove> moves;
    if (!header.LoadRecordFile(path, moves)) {
        AfxMessageBox(header.FailureText(), MB_OK | MB_ICONSTOP);
        return false;
    }
    m_header = header;
    EnableButton(Button(IDC_RECORD_SAVE), true);
    ShowLoadedRecord(moves);
    return true;
}

// Writes the moves held by m_ruleLogic, not the list that came from the file, together with the
// loaded header.
bool CRecordDialog::SaveRecordFile(LPCWSTR path) {
    if (!m_header.SaveRecordFile(path, m_ruleLogic.GetMoves())) {
        AfxMessageBox(m_header.FailureText(), MB_OK | MB_ICONSTOP);
        return false;
    }
    return true;
}

// Rebuilds the game from the start position and ends at step 0. Playing is stopped first, so that
// no timer tick goes on stepping through the new record.
void CRecordDialog::ShowLoadedRecord(const CDynamicArray<ChessMove>& moves) {
    StopPlay();
    m_shownStep = 0;
    if (m_moveList.GetSafeHwnd() != nullptr) {
        m_moveList.ResetContent();
    }
    m_ruleLogic.ResetPosition();
    m_painter.SetSquares(m_ruleLogic.GetSquares());
    m_painter.SetSelection(NO_SQUARE, NO_SQUARE);
    m_painter.SetLastMove(NO_SQUARE, NO_SQUARE, NO_SQUARE, NO_SQUARE);
    for (int k = 0; k < moves.GetCount(); ++k) {
        const ChessMove& move = moves[k];
        bool givesCheck = false;
        std::u16string text;
        // PlayMove comes first in the condition because it has to run even without a list window;
        // it also supplies the row's text. A refused move gets no row and the loop goes on.
        if (m_ruleLogic.PlayMove(move.x0, move.y0, move.x1, move.y1, givesCheck, &text) &&
            m_moveList.GetSafeHwnd() != nullptr) {
            m_moveList.AddString(text.c_str());
        }
    }
    // The rule logic now stands at the end of the game, so the board is given separately replayed
    // squares for step 0.
    m_ruleLogic.ReplayToStep(m_replayPieces, m_replaySquares, 0);
    m_painter.SetSquares(m_replaySquares);
    // Play depends on the record having moves and not on the shown step, so it is set here and not
    // in UpdateButtons.
    EnableButton(Button(IDC_RECORD_PLAY), m_ruleLogic.GetMoves().GetCount() > 0);
    UpdateButtons();
    if (GetSafeHwnd() != nullptr) {
        Invalidate(FALSE);
    }
}

// Shows the position after the given number of moves. The current step and steps past the end are
// ignored, so callers may pass a step that is one too far.
void CRecordDialog::ShowStep(WORD step) {
    const int count = m_ruleLogic.GetMoves().GetCount();
    if (step == m_shownStep || step > count) {
        return;
    }
    // Has to be set before UpdateButtons, which reads it to choose the enabled buttons and the
    // selected row.
    m_shownStep = step;
    m_ruleLogic.ReplayToStep(m_replayPieces, m_replaySquares, step);
    UpdateButtons();
    m_painter.SetSelection(NO_SQUARE, NO_SQUARE);
    m_painter.SetSquares(m_replaySquares);
    if (step > 0) {
        // Step 3 is reached by the third move, which has index 2; step 0 has no move to mark.
        const ChessMove& move = m_ruleLogic.GetMoves()[step - 1];
        m_painter.SetLastMove(move.x0, move.y0, move.x1, move.y1);
    } else {
        m_painter.SetLastMove(NO_SQUARE, NO_SQUARE, NO_SQUARE, NO_SQUARE);
    }
    if (GetSafeHwnd() != nullptr) {
        Invalidate(FALSE);
    }
}

// In a game of 40 moves, step 0 disables the backward buttons, step 40 disables Next and Last, and
// the steps between enable both directions.
void CRecordDialog::UpdateButtons() {
    const int count = m_ruleLogic.GetMoves().GetCount();
    EnableButton(Button(IDC_RECORD_COMMENT), m_shownStep > 0);
    EnableButton(Button(IDC_RECORD_FIRST), m_shownStep > 0);
    EnableButton(Button(IDC_RECORD_PREVIOUS), m_shownStep > 0);
    EnableButton(Button(IDC_RECORD_NEXT), m_shownStep < count);
    EnableButton(Button(IDC_RECORD_LAST), m_shownStep < count);
    if (m_moveList.GetSafeHwnd() != nullptr) {
        // Step 0 gives -1, which clears the selection; step 5 selects row 4.
        m_moveList.SetCurSel(static_cast<int>(m_shownStep) - 1);
    }
}

// The enabled state of the list serves as the play flag: a disabled list means that playing is
// under way. Code that disables the list for another purpose would make the next press stop
// instead of start.
void CRecordDialog::TogglePlay() {
    if (m_moveList.GetSafeHwnd() == nullptr) {
        return;
    }
    if (m_moveList.IsWindowEnabled()) {
        // Pressing Play at the end starts over from the beginning.
        if (m_shownStep == m_ruleLogic.GetMoves().GetCount()) {
            ShowStep(0);
        }
        m_moveList.EnableWindow(FALSE);
        // The first move follows one second after the press, then one each second.
        SetTimer(IDI_AUTO_PLAY, 1000, nullptr);
    } else {
        StopPlay();
    }
}

// Can be called at any time, also when nothing is playing or the window is gone, since both
// handles are checked.
void CRecordDialog::StopPlay() {
    if (GetSafeHwnd() != nullptr) {
        KillTimer(IDI_AUTO_PLAY);
    }
    if (m_moveList.GetSafeHwnd() != nullptr) {
        m_moveList.EnableWindow(TRUE);
    }
}

void CRecordDialog::OnTimer(UINT_PTR id) {
    if (id != IDI_AUTO_PLAY) {
        CShapedDialog::OnTimer(id);
        return;
    }
    const int count = m_ruleLogic.GetMoves().GetCount();
    // With three moves and step 2 shown, this tick shows step 3, and the second test then stops
    // playing in the same tick.
    if (m_shownStep < count) {
        ShowStep(static_cast<WORD>(m_shownStep + 1));
    }
    if (m_shownStep >= count) {
        StopPlay();
    }
}

void CRecordDialog::DrawFace(CDC& dc, int /*width*/, int /*height*/) {
    m_painter.DrawBoard(&dc);
    DrawHeader(dc);
}

void CRecordDialog::DrawHeader(CDC& dc) {
    const WORD red = m_header.RedChair();
    // Without a valid red chair the names cannot be assigned to sides, so no header is drawn. The
    // check also keeps 1 - red within 0 and 1 below.
    if (red > 1) {
        return;
    }
    const SYSTEMTIME& time = m_header.Time();
    CString date;
    date.Format(u"日期：%02d 月 %02d 日", static_cast<int>(time.wMonth), static_cast<int>(time.wDay));
    CString clock;
    clock.Format(u"时间：%02d 时 %02d 分", static_cast<int>(time.wHour), static_cast<int>(time.wMinute));
    const std::u16string redName = ShownName(m_header.Name(red));
    const std::u16string blackName = ShownName(m_header.Name(1 - red));
    // These pointers refer to the local strings above, which must stay alive and unchanged until
    // the loop has drawn them.
    const LPCWSTR lines[] = {date.GetString(), clock.GetString(), redName.c_str(), blackName.c_str()};
    dc.SetTextColor(HEADER_COLOUR);
    for (int k = 0; k < 4; ++k) {
        // The lines start at y = 55, 80, 105 and 130, each 12 high.
        CRect rect(470, 55 + 25 * k, 617, 67 + 25 * k);
        dc.DrawText(lines[k], -1, &rect, DT_SINGLELINE | DT_VCENTER | DT_END_ELLIPSIS | DT_LEFT);
    }
}

} // namespace Lomaris
