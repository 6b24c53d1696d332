/*
 * Keeps a name, score and tax for each of four chairs and paints them over a round-cornered
 * picture. The setters write the arrays and call Redraw, which invalidates the window; OnPaint
 * then rebuilds everything from those arrays. Chairs without a name are left out and the others
 * close up, so a row number is not a chair number. The background picture fixes the window's size,
 * and the rows sit at constant places in it.
 */
#include "CGameScoreWindow.h"

#include "classlib/CFont.h"
#include "classlib/CWinApp.h"
#include "classlib/WideText.h"
#include "classlib/WindowDC.h"

#include <algorithm>

namespace Quessa {

namespace {

constexpr UINT IDB_SCORE_BACK = 160;
constexpr UINT IDB_SCORE_MARKS = 165;
constexpr int MARK_CELLS = 3;
constexpr int CORNER = 10;
constexpr int ROW_HEIGHT = 29;
constexpr int ROW_TOP = 79;
constexpr int MARK_TOP = 93;
constexpr COLORREF KEY = RGB(255, 0, 255);
constexpr COLORREF TEXT_COLOUR = RGB(255, 255, 255);
constexpr UINT CELL_FORMAT = DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_END_ELLIPSIS;

// Rows touch without overlapping: row 0 spans y 79 to 108 and row 3 spans 166 to 195.
CRect RowRect(int left, int right, int row) {
    return {left, ROW_TOP + ROW_HEIGHT * row, right, ROW_TOP + ROW_HEIGHT * (row + 1)};
}

} // namespace

BEGIN_MESSAGE_MAP(CGameScoreWindow, CWnd)
ON_WM_CREATE()
ON_WM_PAINT()
ON_WM_ERASEBKGND()
ON_WM_NCHITTEST()
ON_WM_MOVE()
END_MESSAGE_MAP()

int CGameScoreWindow::OnCreate(LPCREATESTRUCT createStruct) {
    if (CWnd::OnCreate(createStruct) == -1) {
        return -1;
    }
    const HINSTANCE instance = AfxGetInstanceHandle();
    m_background.LoadFromResource(instance, IDB_SCORE_BACK);
    m_marks.LoadFromResource(instance, IDB_SCORE_MARKS);
    const int width = m_background.GetWidth();
    const int height = m_background.GetHeight();
    SetWindowPos(nullptr, 0, 0, width, height, SWP_NOZORDER | SWP_NOMOVE | SWP_NOACTIVATE);
    // CreateRoundRectRgn leaves out its right and bottom edges, so the extra pixel keeps the
    // picture's last column and row visible.
    m_region.CreateRoundRectRgn(0, 0, width + 1, height + 1, CORNER, CORNER);
    SetWindowRgn(m_region, TRUE);
    return 0;
}

// --- the rows ---

void CGameScoreWindow::ResetScore() {
    for (WORD chair = 0; chair < SCORE_ROWS; ++chair) {
        // A zero first character is enough to drop the chair from ListedChairs.
        m_name[chair][0] = 0;
    }
    std::fill_n(m_score, SCORE_ROWS, 0);
    std::fill_n(m_tax, SCORE_ROWS, 0);
    Redraw();
}

void CGameScoreWindow::SetTax(WORD chair, INT64 tax) {
    if (chair == INVALID_CHAIR) {
        std::fill_n(m_tax, SCORE_ROWS, 0);
    } else if (chair < SCORE_ROWS) {
        m_tax[chair] = tax;
    }
    Redraw();
}

void CGameScoreWindow::SetUserScore(WORD chair, LPCWSTR name, INT64 score) {
    if (chair >= SCORE_ROWS) {
        return;
    }
    // lstrcpynW counts the terminator in its 32, the length of one m_name entry, so the copy
    // cannot run past it.
    lstrcpynW(m_name[chair], name != nullptr ? name : u"", 32);
    m_score[chair] = score;
    Redraw();
}

int CGameScoreWindow::MarkOf(INT64 score) {
    return score > 0 ? MARK_WIN : score < 0 ? MARK_LOSE : MARK_DRAW;
}

// With only chairs 0 and 2 named, out starts 0, 2 and the result is 2. Entries past the result are
// not written, so callers must stop there.
int CGameScoreWindow::ListedChairs(WORD out[SCORE_ROWS]) const {
    int rows = 0;
    for (WORD chair = 0; chair < SCORE_ROWS; ++chair) {
        if (m_name[chair][0] != 0) {
            out[rows++] = chair;
        }
    }
    return rows;
}

CRect CGameScoreWindow::NameRect(int row) {
    return RowRect(28, 117, row);
}

CPoint CGameScoreWindow::MarkCentre(int row) {
    return {217, MARK_TOP + ROW_HEIGHT * row};
}

void CGameScoreWindow::Redraw() {
    // Scores may be set before the window exists; they are stored and appear at the first paint.
    if (GetSafeHwnd() != nullptr) {
        Invalidate(FALSE);
    }
}

// --- the window ---

// A press anywhere is a press on the caption: the window is dragged.
LRESULT CGameScoreWindow::OnNcHitTest(CPoint /*point*/) {
    return HTCAPTION;
}

void CGameScoreWindow::OnMove(int x, int y) {
    CWnd::OnMove(x, y);
    Redraw();
}

BOOL CGameScoreWindow::OnEraseBkgnd(CDC* /*dc*/) {
    // TRUE tells Windows that the background is done, as OnPaint covers it with the picture.
    // Erasing first would flicker.
    return TRUE;
}

void CGameScoreWindow::OnPaint() {
    CPaintDC dc(this);
    m_background.BitBlt(dc.GetSafeHdc(), 0, 0, SRCCOPY);
    CFont font;
    font.CreateFont(-12, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, GB2312_CHARSET, OUT_DEFAULT_PRECIS,
                    CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH, u"宋体");
    CFont* original = dc.SelectObject(&font);
    dc.SetBkMode(TRANSPARENT);
    dc.SetTextColor(TEXT_COLOUR);
    WORD chairs[SCORE_ROWS];
    const int rows = ListedChairs(chairs);
    for (int row = 0; row < rows; ++row) {
        DrawRow(dc, row, chairs[row]);
    }
    // The local font is destroyed before dc, being declared after it, so it must be deselected
    // here first.
    dc.SelectObject(original);
}

void CGameScoreWindow::DrawRow(CDC& dc, int row, WORD chair) {
    CRect name = NameRect(row);
    dc.DrawText(m_name[chair], -1, &name, CELL_FORMAT);
    CString text;
    text.Format(u"%I64d", m_score[chair]);
    CRect score = RowRect(117, 182, row);
    dc.DrawText(text, -1, &score, CELL_FORMAT);
    const int cellWidth = m_marks.GetWidth() / MARK_CELLS;
    const int cellHeight = m_marks.GetHeight();
    const CPoint centre = MarkCentre(row);
    // The mark's number is also its cell in the picture: a loss is 1, so copying starts one cell
    // width in.
    m_marks.TransDrawImage(&dc, centre.x - cellWidth / 2, centre.y - cellHeight / 2, cellWidth, cellHeight,
                           MarkOf(m_score[chair]) * cellWidth, 0, KEY);
    text.Format(u"%I64d", m_tax[chair]);
    CRect tax = RowRect(253, 321, row);
    dc.DrawText(text, -1, &tax, CELL_FORMAT);
}

} // namespace Quessa
