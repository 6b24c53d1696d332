/*
 * Runs the window side of the record dialog: it builds the template, dresses and places the
 * controls, and turns their notifications into calls on virtual hooks such as ShowNext, SelectMove
 * and OpenRecordFile. The moves and the current step belong to the derived class. After a change
 * that class calls UpdateButtonsAt, which brings the list selection and the buttons in line with
 * the step. The style decides which buttons exist, and its button list and m_buttons share one
 * index throughout.
 */
#include "BoardGame/CRecordDialogWindow.h"

#include "classlib/CFile.h"
#include "classlib/CFileDialog.h"
#include "classlib/CWinApp.h"
#include "classlib/DialogTemplate.h"
#include "classlib/MessageBox.h"
#include "classlib/WindowDC.h"

namespace BoardGame {

namespace {

constexpr short TemplateWidth = 391;
constexpr short TemplateHeight = 390;

CString CurrentDirectory() {
    WCHAR buffer[MAX_PATH] = {};
    GetCurrentDirectory(MAX_PATH, buffer);
    return CString(buffer);
}

} // namespace

// Only the buttons named in the style become items, and OnInitDialog later attaches to them by the
// same ids.
DialogTemplate RecordDialogTemplate(const RecordDialogStyle& style) {
    DialogTemplate dialog;
    dialog.cx = TemplateWidth;
    dialog.cy = TemplateHeight;
    dialog.caption = style.title;
    dialog.style = DS_MODALFRAME | WS_POPUP | WS_CAPTION;
    dialog.faceName = u"宋体";
    dialog.pointSize = 9;
    // The places are the set-up's; these only keep the controls apart before it runs.
    short x = 10;
    for (const RecordButton& button : style.buttons) {
        dialog.items.push_back({WC_BUTTON, nullptr, button.id, BS_PUSHBUTTON | WS_TABSTOP, x, 360, 36, 16});
        // Buttons 36 wide start at 10, 50, 90 and so on, which leaves 4 units between them.
        x = static_cast<short>(x + 40);
    }
    // LBS_NOTIFY is needed for the LBN_SELCHANGE that OnCommand waits for. LBS_NOINTEGRALHEIGHT
    // keeps the list at the exact height LayoutControls gives it, instead of rounding to whole
    // lines.
    dialog.items.push_back({WC_LISTBOX, nullptr, IDC_RECORD_LIST,
                            LBS_NOTIFY | LBS_NOINTEGRALHEIGHT | WS_VSCROLL | WS_BORDER | WS_TABSTOP, 300, 16,
                            80, 300});
    return dialog;
}

CString MoveListLine(BYTE colour, BYTE x, BYTE y) {
    CString line;
    // Points count from 0 but are printed from 1: colour 1 at (3, 15) gives "黑 [ 4，16 ]". Any
    // colour other than 1 is printed as white. The casts match the %ld arguments.
    line.Format(u"%s [ %ld，%ld ]", colour == 1 ? u"黑" : u"白", static_cast<long>(x + 1),
                static_cast<long>(y + 1));
    return line;
}

BEGIN_MESSAGE_MAP(CRecordDialogWindow, CDialog)
ON_WM_PAINT()
ON_WM_ERASEBKGND()
ON_WM_LBUTTONDOWN()
END_MESSAGE_MAP()

CRecordDialogWindow::CRecordDialogWindow(const RecordDialogStyle& style)
    : CDialog(IDD_RECORD), m_style(style) {
    // Cut once here, so that loops over the style's buttons can index m_buttons without a check.
    if (m_style.buttons.size() > MaxRecordButtons) {
        m_style.buttons.resize(MaxRecordButtons);
    }
}

CRecordDialogWindow::~CRecordDialogWindow() = default;

void CRecordDialogWindow::Open(CWnd* parent) {
    // The window is created at the first call and reused afterwards. OnInitDialog, and with it
    // LoadCurrentGame, does not run again on a reopening, so the dialog comes back with the record
    // it last held.
    if (GetSafeHwnd() == nullptr && !Create(IDD_RECORD, parent)) {
        return;
    }
    CenterWindow();
    ShowWindow(SW_SHOW);
}

// Gives nullptr for an id the style does not use, which the caller has to expect.
CSkinButton* CRecordDialogWindow::Button(UINT id) {
    for (std::size_t k = 0; k < m_style.buttons.size(); ++k) {
        if (m_style.buttons[k].id == id) {
            return &m_buttons[k];
        }
    }
    return nullptr;
}

BOOL CRecordDialogWindow::OnInitDialog() {
    CDialog::OnInitDialog();
    SetWindowText(m_style.title);
    const HINSTANCE instance = AfxGetInstanceHandle();
    if (m_background.IsNull()) {
        m_background.LoadFromResource(instance, IDB_RECORD_BACK);
    }
    if (!m_background.IsNull()) {
        SetWindowPos(nullptr, 0, 0, m_background.GetWidth(), m_background.GetHeight(),
                     SWP_NOMOVE | SWP_NOZORDER);
    }
    // The order matters: the board and the controls must exist before LayoutControls can place
    // them, and LoadCurrentGame comes last because it fills the list, draws the board and enables
    // buttons.
    CreateBoardWindow();
    for (std::size_t k = 0; k < m_style.buttons.size(); ++k) {
        m_buttons[k].SubclassDlgItem(m_style.buttons[k].id, this);
        m_buttons[k].SetButtonImage(m_style.buttons[k].bitmap, instance, false, false);
    }
    m_moveList.SubclassDlgItem(IDC_RECORD_LIST, this);
    LayoutControls();
    LoadCurrentGame();
    return TRUE;
}

void CRecordDialogWindow::LayoutControls() {
    CRect client;
    GetClientRect(&client);
    const int cw = client.Width();
    const int ch = client.Height();
    const int n = static_cast<int>(m_style.buttons.size());
    // The first button's size is applied to the whole row, so the bitmaps are expected to be
    // equally large.
    if (n > 0 && m_buttons[0].GetSafeHwnd() != nullptr) {
        CRect first;
        m_buttons[0].GetWindowRect(&first);
        const int bw = first.Width();
        const int bh = first.Height();
        // There is a gap before, between and after the n buttons. With cw 600, six buttons of 60
        // and a margin of 30, gap is (600 - 360 - 30) / 7 = 30, and the buttons start at x 50,
        // 140, 230 and so on.
        const int gap = (cw - n * bw - m_style.gapMargin) / (n + 1);
        const int y = ch - bh - m_style.bottomMargin;
        for (int k = 0; k < n; ++k) {
            if (m_buttons[k].GetSafeHwnd() != nullptr) {
                m_buttons[k].SetWindowPos(nullptr, 20 + (k + 1) * gap + k * bw, y, bw, bh, SWP_NOZORDER);
            }
        }
    }
    const CSize board = BoardPictureSize();
    if (BoardWindow().GetSafeHwnd() != nullptr) {
        BoardWindow().SetWindowPos(nullptr, m_style.boardOrigin.x, m_style.boardOrigin.y, board.cx, board.cy,
                                   SWP_NOZORDER);
    }
    // The list takes the width the board leaves: client 600, board 400 and a shrink of 20 make it
    // 180 wide.
    if (m_moveList.GetSafeHwnd() != nullptr) {
        m_moveList.SetWindowPos(nullptr, board.cx + m_style.listOffset.x, m_style.listOffset.y,
                                cw - board.cx - m_style.listShrink.cx, board.cy - m_style.listShrink.cy,
                                SWP_NOZORDER);
    }
}

BOOL CRecordDialogWindow::OnCommand(WPARAM wParam, LPARAM lParam) {
    const UINT id = LOWORD(wParam);
    const UINT code = HIWORD(wParam);
    // List notifications end here, and only a changed selection has an effect.
    if (id == IDC_RECORD_LIST) {
        if (code == LBN_SELCHANGE) {
            SelectMove(m_moveList.GetCurSel());
        }
        return TRUE;
    }
    if (code != BN_CLICKED) {
        return CDialog::OnCommand(wParam, lParam);
    }
    switch (id) {
    case IDC_RECORD_OPEN:
        LoadRecordFile();
        return TRUE;
    case IDC_RECORD_SAVE:
        SaveRecord();
        return TRUE;
    case IDC_RECORD_CURRENT:
        LoadCurrentGame();
        return TRUE;
    case IDC_RECORD_FIRST:
        ShowFirst();
        return TRUE;
    case IDC_RECORD_PREVIOUS:
        ShowPrevious();
        return TRUE;
    case IDC_RECORD_NEXT:
        ShowNext();
        return TRUE;
    case IDC_RECORD_LAST:
        ShowLast();
        return TRUE;
    default:
        return CDialog::OnCommand(wParam, lParam);
    }
}

void CRecordDialogWindow::LoadRecordFile() {
    CString path;
    if (ChooseFile(true, path)) {
        // The result is not needed: OpenRecordFile shows its own error, and a refused file leaves
        // the loaded moves as they were.
        OpenRecordFile(path);
    }
}

void CRecordDialogWindow::SaveRecord() {
    CString path;
    if (ChooseFile(false, path)) {
        SaveRecordFile(path);
    }
}

bool CRecordDialogWindow::ChooseFile(bool open, CString& path) {
    // OFN_NOCHANGEDIR restores the process's current directory after browsing. CurrentDirectory
    // therefore gives the same starting folder next time, and relative paths elsewhere keep
    // working.
    CFileDialog dialog(open ? TRUE : FALSE, m_style.extension, nullptr,
                       OFN_OVERWRITEPROMPT | OFN_HIDEREADONLY | OFN_NOCHANGEDIR, m_style.filter, this);
    // The dialog structure holds just a pointer to the text, so folder must live until DoModal
    // returns.
    const CString folder = CurrentDirectory();
    dialog.m_ofn.lpstrInitialDir = folder;
    if (dialog.DoModal() != IDOK) {
        return false;
    }
    path = dialog.GetPathName();
    return true;
}

void CRecordDialogWindow::UpdateButtonsAt(DWORD step, DWORD count) {
    if (m_moveList.GetSafeHwnd() != nullptr) {
        // Step counts the moves shown, so step 5 selects row 4 and step 0 clears the selection
        // with -1. SetCurSel sends no LBN_SELCHANGE, so this does not lead back into SelectMove.
        m_moveList.SetCurSel(step > 0 ? static_cast<int>(step) - 1 : -1);
    }
    for (std::size_t k = 0; k < m_style.buttons.size(); ++k) {
        if (m_buttons[k].GetSafeHwnd() == nullptr) {
            continue;
        }
        // With 10 moves, step 0 disables the AfterFirst buttons and step 10 the BeforeLast ones.
        // An empty record has step and count 0 and disables both kinds.
        switch (m_style.buttons[k].rule) {
        case RecordButtonRule::Always:
            break;
        case RecordButtonRule::AfterFirst:
            m_buttons[k].EnableWindow(step > 0);
            break;
        case RecordButtonRule::BeforeLast:
            m_buttons[k].EnableWindow(step < count);
            break;
        }
    }
}

void CRecordDialogWindow::ShowError(LPCWSTR text) {
    MessageBox(text, nullptr, MB_OK | MB_ICONSTOP);
}

void CRecordDialogWindow::OnPaint() {
    CPaintDC dc(this);
    if (!m_background.IsNull()) {
        m_background.BitBlt(dc.GetSafeHdc(), 0, 0);
    }
}

BOOL CRecordDialogWindow::OnEraseBkgnd(CDC*) {
    // The picture is redrawn by OnPaint instead of being erased first, and FALSE avoids a further
    // erase request.
    Invalidate(FALSE);
    return TRUE;
}

void CRecordDialogWindow::OnLButtonDown(UINT flags, CPoint point) {
    CDialog::OnLButtonDown(flags, point);
    // Posted, not sent, so this handler finishes before Windows starts its move loop for the
    // caption press.
    PostMessage(WM_NCLBUTTONDOWN, HTCAPTION, MAKELPARAM(point.x, point.y));
}

} // namespace BoardGame
