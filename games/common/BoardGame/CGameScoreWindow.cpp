/*
 * Shows two names and scores over a background picture and hides again without being destroyed.
 * OnInitDialog loads the picture and takes the window size and the close button's place from it.
 * SetScores stores a copy of the sheet and asks for a repaint, and OnPaint draws from that copy,
 * so the caller's sheet is not needed afterwards.
 */
#include "BoardGame/CGameScoreWindow.h"

#include "classlib/CString.h"
#include "classlib/CWinApp.h"
#include "classlib/WindowDC.h"
#include "pellum/CSkinResourceManager.h"

namespace BoardGame {

namespace {

// Row k starts at 79 + 33 * k, so the two rows cover y 79 to 91 and 112 to 124.
constexpr int FIRST_ROW = 79;
constexpr int ROW_STEP = 33;
constexpr int ROW_HEIGHT = 12;
constexpr UINT CELL_FORMAT = DT_CENTER | DT_VCENTER | DT_SINGLELINE;

} // namespace

BEGIN_MESSAGE_MAP(CGameScoreWindow, CDialog)
ON_WM_PAINT()
ON_WM_ERASEBKGND()
ON_WM_LBUTTONDOWN()
END_MESSAGE_MAP()

BOOL CGameScoreWindow::OnInitDialog() {
    CDialog::OnInitDialog();
    const HINSTANCE instance = AfxGetInstanceHandle();
    if (m_background.IsNull()) {
        m_background.LoadFromResource(instance, m_backgroundBitmap);
    }
    SetWindowPos(nullptr, 0, 0, m_background.GetWidth(), m_background.GetHeight(), SWP_NOZORDER);
    m_btClose.SubclassDlgItem(IDC_SCORE_CLOSE, this);
    m_btClose.SetButtonImage(m_closeBitmap, instance, false, false);
    // SWP_NOSIZE makes the two zeros ignored; the button keeps its size.
    m_btClose.SetWindowPos(nullptr, m_background.GetWidth() - 25, 10, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    return TRUE;
}

void CGameScoreWindow::SetScores(const ScoreSheet* sheet) {
    // Null keeps the earlier sheet but still shows the window. Before the window exists, only the
    // sheet is stored.
    if (sheet != nullptr) {
        m_sheet = *sheet;
    }
    if (GetSafeHwnd() != nullptr) {
        Invalidate(FALSE);
        ShowWindow(SW_SHOW);
    }
}

BOOL CGameScoreWindow::OnCommand(WPARAM wParam, LPARAM lParam) {
    if (LOWORD(wParam) == IDC_SCORE_CLOSE && HIWORD(wParam) == BN_CLICKED) {
        ShowWindow(SW_HIDE);
        return TRUE;
    }
    return CDialog::OnCommand(wParam, lParam);
}

void CGameScoreWindow::OnPaint() {
    CPaintDC dc(this);
    m_background.BitBlt(dc.GetSafeHdc(), 0, 0);
    dc.SetBkMode(TRANSPARENT);
    CSkinResourceManager* skin = CSkinResourceManager::GetInstance();
    CFont* oldFont = nullptr;
    if (skin != nullptr && skin->GetDefaultFont().GetSafeHandle() != nullptr) {
        oldFont = dc.SelectObject(&skin->GetDefaultFont());
    }
    dc.SetTextColor(RGB(10, 10, 10));
    dc.TextOut(105, 9, u"游戏成绩单", 5);
    dc.SetTextColor(RGB(200, 200, 200));
    const int width = m_background.GetWidth();
    for (int k = 0; k < 2; ++k) {
        const int y = FIRST_ROW + ROW_STEP * k;
        // With a picture 300 wide, the name is centred in x 40 to 145 and the score in 155 to 255.
        CRect nameRect(40, y, width / 2 - 5, y + ROW_HEIGHT);
        dc.DrawText(m_sheet.name[k], -1, &nameRect, CELL_FORMAT);
        CString score;
        const INT64 value = m_sheet.score[k]; // the sheet is packed: no reference into it
        score.Format(u"%I64d", value);
        CRect scoreRect(width / 2 + 5, y, width - 45, y + ROW_HEIGHT);
        dc.DrawText(score, -1, &scoreRect, CELL_FORMAT);
    }
    if (oldFont != nullptr) {
        // The skin's font outlives this paint, so it is taken out of the dc before the dc ends.
        dc.SelectObject(oldFont);
    }
}

BOOL CGameScoreWindow::OnEraseBkgnd(CDC*) {
    // TRUE says the erasing is done, so no brush flashes under the picture. FALSE keeps the new
    // paint from asking for another erase.
    Invalidate(FALSE);
    return TRUE;
}

void CGameScoreWindow::OnLButtonDown(UINT flags, CPoint point) {
    CDialog::OnLButtonDown(flags, point);
    // Handing the press on as one on the caption lets Windows drag the window by its picture.
    PostMessage(WM_NCLBUTTONDOWN, HTCAPTION, MAKELPARAM(point.x, point.y));
}

} // namespace BoardGame
