/*
 * Draws the result table of a finished game: name, score, win or lose mark and tax for each chair
 * that has a name. The setters store values by chair, and painting packs the named chairs into
 * rows without gaps. An empty name is what marks a chair as unused, so ClearScores has to run
 * before a new game's rows are entered. The values may be set before the window exists, since a
 * repaint is asked for only when there is a handle.
 */
#include "CGameScoreWindow.h"

#include "classlib/CString.h"
#include "classlib/CWinApp.h"
#include "classlib/WindowDC.h"

#include <algorithm>

namespace Hessory {

namespace {

constexpr UINT IDB_SCORE_BACK = 160;
constexpr UINT IDB_WIN_LOSE = 199;
constexpr COLORREF KEY_COLOUR = RGB(255, 0, 255);
constexpr COLORREF TEXT_COLOUR = RGB(250, 250, 250);
constexpr int CORNER = 10;
constexpr int FIRST_ROW_TOP = 80;
constexpr int ROW_HEIGHT = 29;
constexpr int MARK_CENTRE_X = 218;
constexpr int MARK_CENTRE_Y = 93;
constexpr UINT CELL_FORMAT = DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_END_ELLIPSIS;

} // namespace

BEGIN_MESSAGE_MAP(CGameScoreWindow, CWnd)
ON_WM_CREATE()
ON_WM_ERASEBKGND()
ON_WM_PAINT()
ON_WM_LBUTTONDOWN()
ON_WM_MOVE()
END_MESSAGE_MAP()

CGameScoreWindow::CGameScoreWindow() = default;

CGameScoreWindow::~CGameScoreWindow() = default;

int CGameScoreWindow::OnCreate(LPCREATESTRUCT createStruct) {
    if (CWnd::OnCreate(createStruct) == -1) {
        return -1;
    }
    // Without a class brush Windows does not fill the background before the paint, which would
    // flicker.
    SetClassLongPtr(GetSafeHwnd(), GCLP_HBRBACKGROUND, 0);
    m_background.LoadFromResource(AfxGetInstanceHandle(), IDB_SCORE_BACK);
    m_winLose.LoadFromResource(AfxGetInstanceHandle(), IDB_WIN_LOSE);
    m_skinResourceManager = CSkinResourceManager::GetInstance();
    // The window takes its size from the background picture, so the picture has to be loaded
    // first.
    SetWindowPos(nullptr, 0, 0, m_background.GetWidth(), m_background.GetHeight(),
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    return 0;
}

void CGameScoreWindow::SetGameScore(WORD chair, LPCWSTR name, INT64 score) {
    if (chair >= SCORE_ROWS) {
        return;
    }
    const CString text(name != nullptr ? name : u"");
    // One place is kept for the terminator. The whole field is zeroed before the copy, so a
    // shorter name leaves nothing of the previous one behind.
    const int length = std::min(text.GetLength(), NAME_LENGTH - 1);
    std::fill(std::begin(m_names[chair]), std::end(m_names[chair]), u'\0');
    std::copy_n(static_cast<LPCWSTR>(text), length, m_names[chair]);
    m_scores[chair] = score;
    if (GetSafeHwnd() != nullptr) {
        Invalidate(FALSE);
    }
}

void CGameScoreWindow::SetGameTax(INT64 tax, WORD chair) {
    if (chair < SCORE_ROWS) {
        // No repaint is asked for here; FillScoreWindow sets the tax first, and the SetGameScore
        // after it invalidates the window.
        m_taxes[chair] = tax;
    }
}

void CGameScoreWindow::ClearScores() {
    for (int chair = 0; chair < SCORE_ROWS; ++chair) {
        std::fill(std::begin(m_names[chair]), std::end(m_names[chair]), u'\0');
        m_scores[chair] = 0;
        m_taxes[chair] = 0;
    }
    if (GetSafeHwnd() != nullptr) {
        Invalidate(FALSE);
    }
}

WORD CGameScoreWindow::ChairOfRow(int row) const {
    for (WORD chair = 0; chair < SCORE_ROWS; ++chair) {
        // The countdown runs only for chairs with a name, as the test on the left is made first.
        // With names on chairs 1 and 3, row 1 passes chair 1, drops to 0 and returns 3. A row past
        // the last name gives INVALID_CHAIR.
        if (m_names[chair][0] != u'\0' && row-- == 0) {
            return chair;
        }
    }
    return INVALID_CHAIR;
}

// The window's shape is set here, as the window is shown; nothing is erased: the paint covers it all.
BOOL CGameScoreWindow::OnEraseBkgnd(CDC* /*dc*/) {
    CRect client;
    GetClientRect(&client);
    m_region.DeleteObject();
    m_region.CreateRoundRectRgn(0, 0, client.Width(), client.Height(), CORNER, CORNER);
    SetWindowRgn(m_region, FALSE);
    return TRUE;
}

void CGameScoreWindow::OnLButtonDown(UINT /*flags*/, CPoint point) {
    // The click is passed on as one on a title bar, so Windows lets the user drag the window by
    // its surface.
    PostMessage(WM_NCLBUTTONDOWN, HTCAPTION, MAKELPARAM(point.x, point.y));
}

void CGameScoreWindow::OnMove(int /*x*/, int /*y*/) {
    Invalidate(FALSE);
}

void CGameScoreWindow::OnPaint() {
    CPaintDC dc(this);
    m_background.TransDrawImage(&dc, 0, 0, KEY_COLOUR);
    dc.SetBkMode(TRANSPARENT);
    dc.SetTextColor(TEXT_COLOUR);
    CFont* previous = nullptr;
    if (m_skinResourceManager != nullptr &&
        m_skinResourceManager->GetDefaultFont().GetSafeHandle() != nullptr) {
        previous = dc.SelectObject(&m_skinResourceManager->GetDefaultFont());
    }
    // The picture holds two marks side by side, so one mark is half its width.
    const int markWidth = m_winLose.GetWidth() / 2;
    const int markHeight = m_winLose.GetHeight();
    int row = 0;
    for (int chair = 0; chair < SCORE_ROWS; ++chair) {
        if (m_names[chair][0] == u'\0') {
            continue;
        }
        // Rows follow the count of named chairs, not the chair number. The third row has row 2:
        // its top is 80 + 58 = 138 and its bottom 167, with the mark centred at 93 + 58 = 151.
        const int top = FIRST_ROW_TOP + ROW_HEIGHT * row;
        const int bottom = top + ROW_HEIGHT;
        CRect nameRect(26, top, 126, bottom);
        dc.DrawText(m_names[chair], -1, &nameRect, CELL_FORMAT);
        CString score;
        score.Format(u"%I64d", m_scores[chair]);
        CRect scoreRect(95, top, 195, bottom);
        dc.DrawText(score, -1, &scoreRect, CELL_FORMAT);
        // Frame 0 is for a positive score; zero and losses take frame 1.
        const int markFrame = m_scores[chair] > 0 ? 0 : 1;
        m_winLose.TransDrawImage(&dc, MARK_CENTRE_X - markWidth / 2,
                                 MARK_CENTRE_Y + ROW_HEIGHT * row - markHeight / 2, markWidth, markHeight,
                                 markFrame * markWidth, 0, KEY_COLOUR);
        CString tax;
        tax.Format(u"%I64d", m_taxes[chair]);
        CRect taxRect(235, top, 335, bottom);
        dc.DrawText(tax, -1, &taxRect, CELL_FORMAT);
        ++row;
    }
    // The old font goes back before the paint context is destroyed, so the shared skin font is not
    // left selected in it. It is null when no skin font was selected.
    if (previous != nullptr) {
        dc.SelectObject(previous);
    }
}

} // namespace Hessory
