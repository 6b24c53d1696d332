/*
 * Keeps the display state of a board window and turns mouse input into board points, while the
 * derived class supplies geometry, drawing and the click's message. The setters change state and
 * invalidate only what it affects, and OnPaint later draws the whole board through a memory
 * bitmap. Moving the mouse reaches OnSetCursor, which finds the point under the cursor and stores
 * it as the hover point. A button press then uses that stored point, not its own coordinates, so
 * the hover must be set before a click can count.
 */
#include "BoardGame/CBoardWindow.h"

#include "classlib/CBitmap.h"
#include "classlib/CWinApp.h"
#include "classlib/Cursor.h"
#include "classlib/WindowDC.h"
#include "pellum/CSkinResourceManager.h"

namespace BoardGame {

BEGIN_MESSAGE_MAP(CBoardWindow, CWnd)
ON_WM_CREATE()
ON_WM_PAINT()
ON_WM_SETCURSOR()
ON_WM_LBUTTONDOWN()
ON_WM_LBUTTONDBLCLK()
END_MESSAGE_MAP()

int CBoardWindow::OnCreate(LPCREATESTRUCT createStruct) {
    if (CWnd::OnCreate(createStruct) == -1) {
        return -1;
    }
    // Without a class brush Windows does not fill the background before a paint, which would
    // flicker. The setting belongs to the window class, not just to this window.
    SetClassLongPtr(GetSafeHwnd(), GCLP_HBRBACKGROUND, 0);
    m_skin = CSkinResourceManager::GetInstance();
    const HINSTANCE instance = AfxGetInstanceHandle();
    m_board.LoadFromResource(instance, m_resources.board);
    m_stones.LoadFromResource(instance, m_resources.stones);
    m_hover.LoadFromResource(instance, m_resources.hover);
    m_size = CSize(m_board.GetWidth(), m_board.GetHeight());
    SetWindowPos(nullptr, 0, 0, m_size.cx, m_size.cy, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    return 0;
}

void CBoardWindow::Redraw() {
    if (GetSafeHwnd() != nullptr) {
        Invalidate(FALSE);
    }
}

void CBoardWindow::SetLastMove(BYTE x, BYTE y) {
    // The old point is invalidated before the fields are overwritten, or its mark would stay on
    // the screen.
    if (OnBoard(m_lastX, m_lastY)) {
        InvalidatePoint(m_lastX, m_lastY);
    }
    // Both coordinates are stored or neither: (3, 255) becomes (255, 255). No BYTE board size
    // exceeds 255, so OnBoard rejects that value on every board.
    const bool onBoard = OnBoard(x, y);
    m_lastX = onBoard ? x : NoBoardPoint;
    m_lastY = onBoard ? y : NoBoardPoint;
    if (onBoard) {
        InvalidatePoint(x, y);
    }
}

void CBoardWindow::SetClickMask(BYTE mask) {
    if (mask == m_clickMask) {
        return;
    }
    m_clickMask = mask;
    if (mask == 0) {
        // The old point is kept because the hover fields must already be empty when the repaint
        // draws it.
        const BYTE oldX = m_hoverX;
        const BYTE oldY = m_hoverY;
        m_hoverX = m_hoverY = NoBoardPoint;
        ::SetCursor(AfxGetApp()->LoadStandardCursor(IDC_ARROW));
        if (OnBoard(oldX, oldY)) {
            InvalidatePoint(oldX, oldY);
        }
    }
}

void CBoardWindow::SetShowNumbers(bool show) {
    if (show != m_showNumbers) {
        m_showNumbers = show;
        Redraw();
    }
}

void CBoardWindow::InvalidatePoint(BYTE x, BYTE y) {
    if (GetSafeHwnd() == nullptr) {
        return;
    }
    const CRect cell = PointRect(x, y);
    InvalidateRect(&cell, TRUE);
}

void CBoardWindow::OnPaint() {
    CPaintDC dc(this);
    CRect client;
    GetClientRect(&client);
    CDC memory;
    memory.CreateCompatibleDC(&dc);
    CBitmap bitmap;
    if (!bitmap.CreateCompatibleBitmap(&dc, client.Width(), client.Height())) {
        return;
    }
    CBitmap* original = memory.SelectObject(&bitmap);
    DrawBoard(memory);
    dc.BitBlt(0, 0, client.Width(), client.Height(), &memory, 0, 0, SRCCOPY);
    // GDI does not delete a bitmap that is still selected, and bitmap is destroyed before memory,
    // so the original goes back first.
    memory.SelectObject(original);
}

void CBoardWindow::SetHover(BYTE x, BYTE y) {
    // An unchanged point returns before IsClickable is asked, so a stored hover can outlive its
    // right to be clicked. Click therefore asks again.
    if (x == m_hoverX && y == m_hoverY) {
        return;
    }
    if (OnBoard(m_hoverX, m_hoverY)) {
        InvalidatePoint(m_hoverX, m_hoverY);
    }
    if (IsClickable(x, y)) {
        m_hoverX = x;
        m_hoverY = y;
        InvalidatePoint(x, y);
    } else {
        m_hoverX = m_hoverY = NoBoardPoint;
    }
}

BOOL CBoardWindow::OnSetCursor(CWnd* window, UINT hitTest, UINT message) {
    if (m_clickMask == 0) {
        return CWnd::OnSetCursor(window, hitTest, message);
    }
    // WM_SETCURSOR carries no position, so the cursor is read in screen coordinates and converted.
    POINT cursor{};
    GetCursorPos(&cursor);
    ScreenToClient(&cursor);
    const CPoint point = PointAt(cursor.x, cursor.y);
    SetHover(static_cast<BYTE>(point.x), static_cast<BYTE>(point.y));
    // SetHover always sets both coordinates together, so testing x is enough.
    const bool onHover = m_hoverX < m_boardSize;
    ::SetCursor(AfxGetApp()->LoadCursor(onHover ? m_resources.stoneCursor : m_resources.arrowCursor));
    return TRUE;
}

void CBoardWindow::Click() {
    if (m_clickMask == 0 || m_hoverX >= m_boardSize || !IsClickable(m_hoverX, m_hoverY)) {
        return;
    }
    PostClick(m_hoverX, m_hoverY);
}

void CBoardWindow::OnLButtonDown(UINT flags, CPoint point) {
    CWnd::OnLButtonDown(flags, point);
    // Windows sends the first press of a double click as a plain button-down. In double-click mode
    // that press must post nothing, and the second one posts from OnLButtonDblClk.
    if (!m_doubleClick) {
        Click();
    }
}

void CBoardWindow::OnLButtonDblClk(UINT flags, CPoint point) {
    CWnd::OnLButtonDblClk(flags, point);
    if (m_doubleClick) {
        Click();
    }
}

} // namespace BoardGame
