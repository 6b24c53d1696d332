/*
 * Paints the names, scores and result marks of a game over a background bitmap. SetRow stores the
 * data of one chair and asks for a repaint once the window exists; OnPaint then draws the
 * background and calls DrawRow for each chair. The pictures are loaded in the constructor because
 * Create takes the window size from the bitmap. A left press is passed on as a caption press,
 * which lets Windows move the window.
 */
#include "CGameScoreWindow.h"

#include "classlib/CString.h"
#include "classlib/CWinApp.h"
#include "classlib/WideText.h"
#include "classlib/WindowDC.h"
#include "pellum/CSkinResourceManager.h"

#include <algorithm>

namespace Dravin {

namespace {

constexpr int WIN_LOSE_CELLS = 3;

} // namespace

BEGIN_MESSAGE_MAP(CGameScoreWindow, CWnd)
ON_WM_PAINT()
ON_WM_ERASEBKGND()
ON_WM_LBUTTONDOWN()
ON_WM_MOUSEMOVE()
END_MESSAGE_MAP()

CGameScoreWindow::CGameScoreWindow() {
    m_background.LoadFromResource(AfxGetInstanceHandle(), IDB_GAME_SCORE);
    m_winLose.LoadImageW(AfxGetInstanceHandle(), u"WIN_LOSE");
}

CGameScoreWindow::~CGameScoreWindow() = default;

BOOL CGameScoreWindow::Create(CWnd* parent) {
    // No class background: erasing paints nothing, the painting covers the window.
    LPCWSTR windowClass = AfxRegisterWndClass(0, nullptr, nullptr);
    const CRect rect(0, 0, m_background.GetWidth(), m_background.GetHeight());
    return CWnd::Create(windowClass, u"", WS_CHILD | WS_CLIPSIBLINGS, rect, parent, IDC_GAME_SCORE);
}

void CGameScoreWindow::SetRow(WORD chair, LPCWSTR name, INT64 score) {
    if (chair >= GAME_PLAYER) {
        return;
    }
    m_score[chair] = score;
    // lstrcpynW counts the terminator in its limit, so at most 31 characters of the name are kept
    // and the rest is cut off.
    lstrcpynW(m_name[chair], name != nullptr ? name : u"", NAME_LENGTH);
    if (GetSafeHwnd() != nullptr) {
        Invalidate(FALSE);
    }
}

BOOL CGameScoreWindow::OnEraseBkgnd(CDC* /*dc*/) {
    Invalidate(FALSE);
    UpdateWindow();
    return TRUE;
}

void CGameScoreWindow::OnPaint() {
    CPaintDC dc(this);
    dc.SetBkMode(TRANSPARENT);
    dc.SetTextColor(RGB(0, 0, 0));
    CFont& font = CSkinResourceManager::GetInstance()->GetDefaultFont();
    // Without a font handle the device context keeps its own font and oldFont stays null, which
    // also skips the restore at the end.
    CFont* oldFont = font.GetSafeHandle() != nullptr ? dc.SelectObject(&font) : nullptr;
    m_background.BitBlt(dc.GetSafeHdc(), 0, 0);
    for (int row = 0; row < GAME_PLAYER; ++row) {
        DrawRow(&dc, row);
    }
    if (oldFont != nullptr) {
        dc.SelectObject(oldFont);
    }
}

void CGameScoreWindow::DrawRow(CDC* dc, int row) {
    const int top = 90 + 32 * row;
    CRect nameBox(30, top, 114, top + 12);
    dc->DrawText(m_name[row], -1, &nameBox, DT_CENTER | DT_SINGLELINE | DT_VCENTER | DT_END_ELLIPSIS);
    CString score;
    score.Format(u"%I64d", m_score[row]);
    CRect scoreBox(128, top, 198, top + 12);
    dc->DrawText(score, -1, &scoreBox, DT_CENTER | DT_SINGLELINE | DT_VCENTER | DT_END_ELLIPSIS);
    if (m_winLose.IsNull()) {
        return;
    }
    // A score of 5 takes cell 0, -5 takes cell 1 and 0 takes cell 2. In a picture 90 pixels wide,
    // cell 1 is copied from x = 30 on.
    const int cell = m_score[row] > 0 ? 0 : m_score[row] < 0 ? 1 : 2;
    const int cellWidth = m_winLose.GetWidth() / WIN_LOSE_CELLS;
    m_winLose.DrawImage(dc, 265 - m_winLose.GetWidth() / 9, 90 + 29 * row - m_winLose.GetHeight() / 3,
                        cellWidth, m_winLose.GetHeight(), cell * cellWidth, 0);
}

void CGameScoreWindow::OnLButtonDown(UINT /*flags*/, CPoint point) {
    PostMessage(WM_NCLBUTTONDOWN, HTCAPTION, MAKELPARAM(point.x, point.y));
}

void CGameScoreWindow::OnMouseMove(UINT /*flags*/, CPoint /*point*/) {
    Invalidate(FALSE);
}

} // namespace Dravin
