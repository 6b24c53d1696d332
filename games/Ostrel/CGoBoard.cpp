#include "CGoBoard.h"

#include "classlib/CBitmap.h"
#include "classlib/CString.h"
#include "classlib/CWinApp.h"
#include "classlib/Cursor.h"
#include "classlib/WindowDC.h"
#include "pellum/CSkinResourceManager.h"
#include "tovrel/CTovrelEngine.h"

#include <algorithm>
#include <cstring>

namespace Ostrel {

BEGIN_MESSAGE_MAP(CGoBoard, CWnd)
ON_WM_CREATE()
ON_WM_PAINT()
ON_WM_SETCURSOR()
ON_WM_LBUTTONDOWN()
ON_WM_LBUTTONDBLCLK()
END_MESSAGE_MAP()

int CGoBoard::OnCreate(LPCREATESTRUCT createStruct) {
    if (CWnd::OnCreate(createStruct) == -1) {
        return -1;
    }
    SetClassLongPtr(GetSafeHwnd(), GCLP_HBRBACKGROUND, 0);
    m_skin = CSkinResourceManager::GetInstance();
    const HINSTANCE instance = AfxGetInstanceHandle();
    m_board.LoadFromResource(instance, IDB_BOARD);
    m_stones.LoadFromResource(instance, IDB_STONES);
    m_hover.LoadFromResource(instance, IDB_HOVER);
    m_size = CSize(m_board.GetWidth(), m_board.GetHeight());
    // A window made again (the record dialog's) draws its cells afresh.
    std::fill(&m_cached[0][0], &m_cached[0][0] + PointCount, CachedCell{});
    SetWindowPos(nullptr, 0, 0, m_size.cx, m_size.cy, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    return 0;
}

void CGoBoard::Redraw() {
    if (GetSafeHwnd() != nullptr) {
        Invalidate(FALSE);
    }
}

void CGoBoard::ClearBoard() {
    m_lastX = m_lastY = NoPoint;
    m_countShown = false;
    std::memset(m_countMap, 0, sizeof m_countMap);
    std::memset(m_cells, 0, sizeof m_cells);
    Redraw();
}

void CGoBoard::SetBoard(const BYTE colours[PointCount], const WORD numbers[PointCount]) {
    m_hoverX = m_hoverY = NoPoint;
    m_lastX = m_lastY = NoPoint;
    m_countShown = false;
    std::memset(m_countMap, 0, sizeof m_countMap);
    for (BYTE x = 0; x < BoardSize; ++x) {
        for (BYTE y = 0; y < BoardSize; ++y) {
            m_cells[x][y].colour = colours[PointIndex(x, y)];
            m_cells[x][y].number = numbers[PointIndex(x, y)];
        }
    }
    Redraw();
}

void CGoBoard::AddStone(BYTE x, BYTE y, BYTE colour, WORD number) {
    HideCountMap();
    if (x >= BoardSize || y >= BoardSize) {
        return;
    }
    m_cells[x][y] = {colour, number};
    InvalidatePoint(x, y);
}

void CGoBoard::RemoveStones(const BYTE points[][2], WORD count) {
    m_lastX = m_lastY = NoPoint;
    m_countShown = false;
    std::memset(m_countMap, 0, sizeof m_countMap);
    for (WORD i = 0; i < count; ++i) {
        if (points[i][0] < BoardSize && points[i][1] < BoardSize) {
            m_cells[points[i][0]][points[i][1]] = {ColourEmpty, 0};
        }
    }
    Redraw();
}

void CGoBoard::SetLastMove(BYTE x, BYTE y) {
    if (m_lastX < BoardSize && m_lastY < BoardSize) {
        InvalidatePoint(m_lastX, m_lastY);
    }
    const bool onBoard = x < BoardSize && y < BoardSize;
    m_lastX = onBoard ? x : NoPoint;
    m_lastY = onBoard ? y : NoPoint;
    if (onBoard) {
        InvalidatePoint(x, y);
    }
}

void CGoBoard::SetCountMap(const BYTE map[PointCount]) {
    std::memcpy(m_countMap, map, sizeof m_countMap);
    m_countShown = true;
    Redraw();
}

void CGoBoard::HideCountMap() {
    if (!m_countShown) {
        return;
    }
    m_countShown = false;
    std::memset(m_countMap, 0, sizeof m_countMap);
    if (GetSafeHwnd() != nullptr) {
        Invalidate(TRUE);
    }
}

void CGoBoard::SetClickMask(BYTE mask) {
    if (mask == m_clickMask) {
        return;
    }
    m_clickMask = mask;
    if (mask == 0) {
        const BYTE oldX = m_hoverX;
        const BYTE oldY = m_hoverY;
        m_hoverX = m_hoverY = NoPoint;
        ::SetCursor(AfxGetApp()->LoadStandardCursor(IDC_ARROW));
        if (oldX < BoardSize && oldY < BoardSize) {
            InvalidatePoint(oldX, oldY);
        }
    }
}

void CGoBoard::SetShowNumbers(bool show) {
    if (show != m_showNumbers) {
        m_showNumbers = show;
        Redraw();
    }
}

bool CGoBoard::IsClickable(BYTE x, BYTE y) const {
    if (m_clickMask == 0 || x >= BoardSize || y >= BoardSize) {
        return false;
    }
    const BYTE colour = m_cells[x][y].colour;
    return ((m_clickMask & CLICK_EMPTY) != 0 && colour == ColourEmpty) ||
           ((m_clickMask & CLICK_BLACK) != 0 && colour == ColourBlack) ||
           ((m_clickMask & CLICK_WHITE) != 0 && colour == ColourWhite);
}

CPoint CGoBoard::PointFromCursor(int px, int py) {
    const int right = BOARD_LEFT + CELL_SIZE * BoardSize;
    const int bottom = BOARD_TOP + CELL_SIZE * BoardSize;
    if (px > BOARD_LEFT && px < right && py > BOARD_TOP && py < bottom) {
        return {(px - BOARD_LEFT) / CELL_SIZE, (py - BOARD_TOP) / CELL_SIZE};
    }
    return {NoPoint, NoPoint};
}

void CGoBoard::InvalidatePoint(BYTE x, BYTE y) {
    if (GetSafeHwnd() == nullptr) {
        return;
    }
    const CRect cell(17 + CELL_SIZE * x, 16 + CELL_SIZE * y, 44 + CELL_SIZE * x, 43 + CELL_SIZE * y);
    InvalidateRect(&cell, TRUE);
}

void CGoBoard::DrawNumber(CDC& dc, CPoint at, const BoardCell& cell) {
    CString text;
    text.Format(u"%d", static_cast<int>(cell.number));
    dc.SetTextColor(cell.colour == ColourWhite ? RGB(0, 0, 0) : RGB(255, 255, 255));
    CRect rect(at.x, at.y, at.x + CELL_SIZE, at.y + CELL_SIZE);
    dc.DrawText(text, -1, &rect, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
}

void CGoBoard::DrawStone(CDC& dc, BYTE x, BYTE y, const BoardCell& cell, bool last) {
    const CPoint at = CellOrigin(x, y);
    const int source = last ? cell.colour * CELL_SIZE + CELL_SIZE : cell.colour * CELL_SIZE - CELL_SIZE;
    m_stones.TransDrawImage(&dc, at.x, at.y, CELL_SIZE, CELL_SIZE, source, 0, STONE_KEY);
}

bool CGoBoard::MakeCellCache(CDC& dc) {
    if (m_cacheDC.GetSafeHdc() != nullptr) {
        return true;
    }
    if (!m_cacheBitmap.CreateCompatibleBitmap(&dc, m_size.cx, m_size.cy) ||
        !m_cacheDC.CreateCompatibleDC(&dc)) {
        return false;
    }
    m_cacheDC.SelectObject(&m_cacheBitmap);
    m_cacheDC.SetBkMode(TRANSPARENT);
    if (m_skin != nullptr && m_skin->GetDefaultFont().GetSafeHandle() != nullptr) {
        m_cacheDC.SelectObject(&m_skin->GetDefaultFont());
    }
    return true;
}

void CGoBoard::DrawCachedStone(CDC& dc, BYTE x, BYTE y, const BoardCell& cell, bool last) {
    const CPoint at = CellOrigin(x, y);
    const CachedCell shown{cell.colour, last, m_showNumbers ? cell.number : WORD{0}};
    if (!MakeCellCache(dc)) {
        DrawStone(dc, x, y, cell, last);
        if (shown.number != 0) {
            DrawNumber(dc, at, cell);
        }
        return;
    }
    if (!(m_cached[x][y] == shown)) {
        m_board.BitBlt(m_cacheDC.GetSafeHdc(), at.x, at.y, CELL_SIZE, CELL_SIZE, at.x, at.y, SRCCOPY);
        DrawStone(m_cacheDC, x, y, cell, last);
        if (shown.number != 0) {
            DrawNumber(m_cacheDC, at, cell);
        }
        m_cached[x][y] = shown;
    }
    dc.BitBlt(at.x, at.y, CELL_SIZE, CELL_SIZE, &m_cacheDC, at.x, at.y, SRCCOPY);
}

void CGoBoard::DrawBoard(CDC& dc) {
    m_board.BitBlt(dc.GetSafeHdc(), 0, 0);
    dc.SetBkMode(TRANSPARENT);
    CFont* oldFont = nullptr;
    if (m_skin != nullptr && m_skin->GetDefaultFont().GetSafeHandle() != nullptr) {
        oldFont = dc.SelectObject(&m_skin->GetDefaultFont());
    }
    for (BYTE x = 0; x < BoardSize; ++x) {
        for (BYTE y = 0; y < BoardSize; ++y) {
            const CPoint at = CellOrigin(x, y);
            const BoardCell& cell = m_cells[x][y];
            if (cell.colour == ColourBlack || cell.colour == ColourWhite) {
                DrawCachedStone(dc, x, y, cell, x == m_lastX && y == m_lastY);
            } else if (m_countShown) {
                const BYTE mark = m_countMap[PointIndex(x, y)];
                if (mark >= 1 && mark <= 3) {
                    m_stones.TransDrawImage(&dc, at.x, at.y, CELL_SIZE, CELL_SIZE, 75 + CELL_SIZE * mark, 0,
                                            STONE_KEY);
                }
            }
        }
    }
    if (m_hoverX < BoardSize && m_hoverY < BoardSize) {
        const CPoint at = CellOrigin(m_hoverX, m_hoverY);
        m_hover.TransDrawImage(&dc, at.x, at.y, STONE_KEY);
    }
    if (oldFont != nullptr) {
        dc.SelectObject(oldFont);
    }
}

void CGoBoard::OnPaint() {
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
    memory.SelectObject(original);
}

void CGoBoard::SetHover(BYTE x, BYTE y) {
    if (x == m_hoverX && y == m_hoverY) {
        return;
    }
    if (m_hoverX < BoardSize && m_hoverY < BoardSize) {
        InvalidatePoint(m_hoverX, m_hoverY);
    }
    if (IsClickable(x, y)) {
        m_hoverX = x;
        m_hoverY = y;
        InvalidatePoint(x, y);
    } else {
        m_hoverX = m_hoverY = NoPoint;
    }
}

BOOL CGoBoard::OnSetCursor(CWnd* window, UINT hitTest, UINT message) {
    if (m_clickMask == 0) {
        return CWnd::OnSetCursor(window, hitTest, message);
    }
    POINT cursor{};
    GetCursorPos(&cursor);
    ScreenToClient(&cursor);
    const CPoint point = PointFromCursor(cursor.x, cursor.y);
    SetHover(static_cast<BYTE>(point.x), static_cast<BYTE>(point.y));
    const bool onHover = m_hoverX < BoardSize;
    ::SetCursor(AfxGetApp()->LoadCursor(onHover ? IDC_CURSOR_STONE : IDC_CURSOR_ARROW));
    return TRUE;
}

void CGoBoard::Click() {
    if (m_clickMask == 0 || m_hoverX >= BoardSize || !IsClickable(m_hoverX, m_hoverY)) {
        return;
    }
    if (CTovrelEngine* engine = CTovrelEngine::GetInstance()) {
        engine->PostMessage(IDM_BOARD_CLICK, m_hoverX, m_hoverY);
    }
}

void CGoBoard::OnLButtonDown(UINT flags, CPoint point) {
    CWnd::OnLButtonDown(flags, point);
    if (!m_doubleClick) {
        Click();
    }
}

void CGoBoard::OnLButtonDblClk(UINT flags, CPoint point) {
    CWnd::OnLButtonDblClk(flags, point);
    if (m_doubleClick) {
        Click();
    }
}

} // namespace Ostrel
