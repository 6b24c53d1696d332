/*
 * Stores a name and a score for each row and paints them over a background picture. SetScore and
 * SetKeptValue change the stored values and request a repaint, which is skipped while no window
 * exists; OnPaint then draws the rows that have a name. OnCreate empties the rows, so scores must
 * be set after the window is created.
 */
#include "CGameScoreWindow.h"

#include "classlib/CString.h"
#include "classlib/CWinApp.h"
#include "classlib/WindowDC.h"

#include <algorithm>

namespace Savern {

namespace {

constexpr int FIRST_ROW_TOP = 63;
constexpr int ROW_HEIGHT = 19;
constexpr int NAME_LEFT = 15;
constexpr int SCORE_LEFT = 141;
constexpr int SCORE_RIGHT = 197;
constexpr UINT CELL_FORMAT = DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_END_ELLIPSIS;

} // namespace

BEGIN_MESSAGE_MAP(CGameScoreWindow, CWnd)
ON_WM_CREATE()
ON_WM_PAINT()
END_MESSAGE_MAP()

int CGameScoreWindow::OnCreate(LPCREATESTRUCT createStruct) {
    if (CWnd::OnCreate(createStruct) == -1) {
        return -1;
    }
    for (ScoreRow& row : m_rows) {
        row = ScoreRow{};
    }
    // Without a class brush Windows does not erase the background before painting; the picture,
    // drawn first in OnPaint, covers it instead.
    SetClassLong(GetSafeHwnd(), GCL_HBRBACKGROUND, 0);
    m_picture.LoadFromResource(AfxGetInstanceHandle(), IDB_SCORE_WINDOW);
    SetWindowPos(nullptr, 0, 0, m_picture.GetWidth(), m_picture.GetHeight(),
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    return 0;
}

void CGameScoreWindow::SetScore(int row, LPCWSTR name, INT64 score) {
    if (row < 0 || row >= SCORE_ROWS) {
        return;
    }
    ScoreRow& target = m_rows[row];
    target = ScoreRow{};
    if (name != nullptr) {
        // Stops after 31 characters, so the zero left by the reset above ends the name.
        for (int i = 0; i < SCORE_NAME_LENGTH - 1 && name[i] != 0; ++i) {
            target.name[i] = name[i];
        }
    }
    target.score = score;
    Repaint();
}

void CGameScoreWindow::SetKeptValue(INT64 value) {
    if (m_keptValue != value) {
        m_keptValue = value;
        Repaint();
    }
}

void CGameScoreWindow::Repaint() {
    if (GetSafeHwnd() != nullptr) {
        Invalidate(FALSE);
    }
}

void CGameScoreWindow::OnPaint() {
    CPaintDC dc(this);
    m_picture.BitBlt(dc.GetSafeHdc(), 0, 0, SRCCOPY);
    dc.SetBkMode(TRANSPARENT);
    dc.SetTextColor(RGB(0, 0, 0));
    for (int i = 0; i < SCORE_ROWS; ++i) {
        const ScoreRow& row = m_rows[i];
        if (row.name[0] == 0) {
            continue;
        }
        // Rows follow at a fixed pitch: row 2 starts at 63 + 19 * 2 = 101.
        const int top = FIRST_ROW_TOP + ROW_HEIGHT * i;
        CRect nameRect(NAME_LEFT, top, SCORE_LEFT, top + ROW_HEIGHT);
        dc.DrawText(row.name, -1, &nameRect, CELL_FORMAT);
        CString score;
        score.Format(u"%I64d", row.score);
        CRect scoreRect(SCORE_LEFT, top, SCORE_RIGHT, top + ROW_HEIGHT);
        dc.DrawText(score, -1, &scoreRect, CELL_FORMAT);
    }
}

} // namespace Savern
