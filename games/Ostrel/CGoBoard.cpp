/*
 * Keeps its own copy of the stones to show, separate from the rule model, and paints it. Callers
 * change cells, marks or the count map, and those calls ask for a repaint. Painting starts from
 * the empty board, lays stones over it through an off-screen cache that redraws a cell only when
 * its look has changed, then adds count marks and the hover image. Clicks travel the other way:
 * PostClick hands the point to the engine, which decides about the move and calls back to add or
 * remove stones.
 */
#include "CGoBoard.h"

#include "classlib/CBitmap.h"
#include "classlib/CString.h"
#include "pellum/CSkinResourceManager.h"
#include "tovrel/CTovrelEngine.h"

#include <algorithm>
#include <cstring>

namespace Ostrel {

int CGoBoard::OnCreate(LPCREATESTRUCT createStruct) {
    if (CBoardWindow::OnCreate(createStruct) == -1) {
        return -1;
    }
    // A window made again (the record dialog's) draws its cells afresh.
    std::fill(&m_cached[0][0], &m_cached[0][0] + PointCount, CachedCell{});
    return 0;
}

// Zeroing the cells makes them empty only while ColourEmpty is 0 and BoardCell stays plain data.
void CGoBoard::ClearBoard() {
    m_lastX = m_lastY = NoPoint;
    m_countShown = false;
    std::memset(m_countMap, 0, sizeof m_countMap);
    std::memset(m_cells, 0, sizeof m_cells);
    Redraw();
}

// Replaces the whole position; both arrays are read through PointIndex and need PointCount
// entries. The last-move mark is dropped, so a caller that wants one must set it afterwards.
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

// A new stone makes a shown count out of date, so the map goes first, even if the point then
// proves to be off the board. Whatever the cell held is overwritten, and just that point is
// invalidated.
void CGoBoard::AddStone(BYTE x, BYTE y, BYTE colour, WORD number) {
    HideCountMap();
    if (x >= BoardSize || y >= BoardSize) {
        return;
    }
    m_cells[x][y] = {colour, number};
    InvalidatePoint(x, y);
}

// Also clears the last-move mark and the count map, even for a count of zero, so SetLastMove
// belongs after this call. Points off the board are skipped.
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

void CGoBoard::SetCountMap(const BYTE map[PointCount]) {
    std::memcpy(m_countMap, map, sizeof m_countMap);
    m_countShown = true;
    Redraw();
}

void CGoBoard::HideCountMap() {
    // The early return spares a full repaint on each stone, since AddStone calls this whether or
    // not a map is shown.
    if (!m_countShown) {
        return;
    }
    m_countShown = false;
    std::memset(m_countMap, 0, sizeof m_countMap);
    if (GetSafeHwnd() != nullptr) {
        Invalidate(TRUE);
    }
}

// Each mask bit admits one kind of cell and bits may be combined. The engine sets the mask to 0
// after its own move, which makes the whole board unclickable.
bool CGoBoard::IsClickable(BYTE x, BYTE y) const {
    if (ClickMask() == 0 || x >= BoardSize || y >= BoardSize) {
        return false;
    }
    const BYTE colour = m_cells[x][y].colour;
    const BYTE mask = ClickMask();
    return ((mask & CLICK_EMPTY) != 0 && colour == ColourEmpty) ||
           ((mask & CLICK_BLACK) != 0 && colour == ColourBlack) ||
           ((mask & CLICK_WHITE) != 0 && colour == ColourWhite);
}

// The comparisons are strict: a cursor exactly on BOARD_LEFT is outside, BOARD_LEFT + 1 gives
// column 0, and BOARD_LEFT + CELL_SIZE gives column 1. Outside the grid both coordinates are
// NoPoint.
CPoint CGoBoard::PointFromCursor(int px, int py) {
    const int right = BOARD_LEFT + CELL_SIZE * BoardSize;
    const int bottom = BOARD_TOP + CELL_SIZE * BoardSize;
    if (px > BOARD_LEFT && px < right && py > BOARD_TOP && py < bottom) {
        return {(px - BOARD_LEFT) / CELL_SIZE, (py - BOARD_TOP) / CELL_SIZE};
    }
    return {NoPoint, NoPoint};
}

// The rectangle is 27 pixels wide and high: point (0, 0) spans 17 to 44 across and 16 to 43 down,
// and further points shift by whole cells.
CRect CGoBoard::PointRect(BYTE x, BYTE y) const {
    return {17 + CELL_SIZE * x, 16 + CELL_SIZE * y, 44 + CELL_SIZE * x, 43 + CELL_SIZE * y};
}

// Black digits on white stones, white on the rest. Font and transparent background mode are
// expected to be set on the DC by the caller.
void CGoBoard::DrawNumber(CDC& dc, CPoint at, const BoardCell& cell) {
    CString text;
    text.Format(u"%d", static_cast<int>(cell.number));
    dc.SetTextColor(cell.colour == ColourWhite ? RGB(0, 0, 0) : RGB(255, 255, 255));
    CRect rect(at.x, at.y, at.x + CELL_SIZE, at.y + CELL_SIZE);
    dc.DrawText(text, -1, &rect, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
}

void CGoBoard::DrawStone(CDC& dc, BYTE x, BYTE y, const BoardCell& cell, bool last) {
    const CPoint at = CellOrigin(x, y);
    // The strip holds the plain stones first and the marked ones two cells further on: a colour
    // value of 1 starts at 0, or at 2 cells when it is the last move; a value of 2 starts at 1
    // cell, or at 3.
    const int source = last ? cell.colour * CELL_SIZE + CELL_SIZE : cell.colour * CELL_SIZE - CELL_SIZE;
    m_stones.TransDrawImage(&dc, at.x, at.y, CELL_SIZE, CELL_SIZE, source, 0, STONE_KEY);
}

// Builds the cache on first use. The bitmap is made before the DC, so an existing DC means that
// both are there. On failure the caller draws straight to the target.
bool CGoBoard::MakeCellCache(CDC& dc) {
    if (m_cacheDC.GetSafeHdc() != nullptr) {
        return true;
    }
    // Made from the target DC because a bitmap compatible with a fresh memory DC would be
    // monochrome.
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
    // The number enters the comparison only while numbers are shown. Stone 12 is cached with 0
    // when they are hidden, so switching them on makes 12 differ from 0 and the cell is redrawn.
    const CachedCell shown{cell.colour, last, m_showNumbers ? cell.number : WORD{0}};
    if (!MakeCellCache(dc)) {
        DrawStone(dc, x, y, cell, last);
        if (shown.number != 0) {
            DrawNumber(dc, at, cell);
        }
        return;
    }
    if (!(m_cached[x][y] == shown)) {
        // The empty board goes in first: stones are drawn with a transparent colour, so the old
        // stone or number would otherwise show through.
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
    // Drawn last so that it lies over stones and marks. NoPoint fails the range test, so nothing
    // is drawn when the cursor is off the board.
    if (m_hoverX < BoardSize && m_hoverY < BoardSize) {
        const CPoint at = CellOrigin(m_hoverX, m_hoverY);
        m_hover.TransDrawImage(&dc, at.x, at.y, STONE_KEY);
    }
    if (oldFont != nullptr) {
        dc.SelectObject(oldFont);
    }
}

// Posted so that the engine handles the click after the mouse handler has returned. Without an
// engine the click is dropped.
void CGoBoard::PostClick(BYTE x, BYTE y) {
    if (CTovrelEngine* engine = CTovrelEngine::GetInstance()) {
        engine->PostMessage(IDM_BOARD_CLICK, x, y);
    }
}

} // namespace Ostrel
