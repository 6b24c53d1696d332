/*
 * Holds the colour and number of each point and paints them over the board picture, with the hover
 * marker on top. Changes to the cells only invalidate the window; DrawBoard later reads them. The
 * first paint that can do so composes a sheet of numbered stones, from which later paints copy
 * single cells. Cursor positions are turned into points here, and accepted clicks go to the parent
 * as posted messages.
 */
#include "CGomokuBoard.h"

#include "classlib/CBitmap.h"
#include "classlib/CString.h"
#include "pellum/CSkinResourceManager.h"

#include <cstring>

namespace Rilmont {

namespace {

// A move number is a BYTE, so 256 columns cover every value and the number itself is the column.
// The plain stone follows in column 256, which makes the sheet 257 x 30 = 7710 pixels wide and 4 x
// 30 = 120 high.
constexpr int NUMBER_CELLS = 256;
constexpr int PLAIN_CELL = NUMBER_CELLS; // the stone without a number
constexpr int STONE_COLUMNS = NUMBER_CELLS + 1;
constexpr int STONE_ROWS = 4; // black, white, black last move, white last move

// The x offset in the loaded stone picture, where the cells lie in one row. Colour 1 gives 0 plain
// and 60 as last move, colour 2 gives 30 and 90.
int StoneSource(BYTE colour, bool last) {
    return last ? colour * CELL_SIZE + CELL_SIZE : colour * CELL_SIZE - CELL_SIZE;
}

// The row in the composed sheet, whose order differs from the picture's: a white last move is row
// 1 + 2 = 3.
int StoneRow(BYTE colour, bool last) {
    return (colour == ColourBlack ? 0 : 1) + (last ? 2 : 0);
}

} // namespace

void CGomokuBoard::ClearBoard() {
    m_lastX = m_lastY = NoPoint;
    std::memset(m_cells, 0, sizeof m_cells);
    Redraw();
}

// Rebuilds all cells from flat arrays indexed by PointIndex. The last-move mark is dropped too, so
// it has to be set after this call, not before.
void CGomokuBoard::SetBoard(const BYTE colours[PointCount], const BYTE numbers[PointCount]) {
    m_lastX = m_lastY = NoPoint;
    std::memset(m_cells, 0, sizeof m_cells);
    for (BYTE x = 0; x < BoardSize; ++x) {
        for (BYTE y = 0; y < BoardSize; ++y) {
            const int index = PointIndex(x, y);
            if (colours[index] != ColourEmpty) {
                m_cells[x][y] = {colours[index], numbers[index]};
            }
        }
    }
    Redraw();
}

// Replaces whatever the point held and repaints that point alone. The last-move mark is not
// touched.
void CGomokuBoard::AddStone(BYTE x, BYTE y, BYTE colour, BYTE number) {
    if (x >= BoardSize || y >= BoardSize) {
        return;
    }
    m_cells[x][y] = {colour, number};
    InvalidatePoint(x, y);
}

// The range tests stand before the cell lookup, so the off-board point (255, 255) never indexes
// m_cells.
bool CGomokuBoard::IsClickable(BYTE x, BYTE y) const {
    return (ClickMask() & CLICK_EMPTY) != 0 && x < BoardSize && y < BoardSize &&
           m_cells[x][y].colour == ColourEmpty;
}

CPoint CGomokuBoard::PointFromCursor(int px, int py) {
    const auto axis = [](int p) {
        // The limits are exclusive, and 475 - 10 is 15 steps of 31, so the result stays within 0
        // to 14: 41 gives 31 / 31 = 1 and 474 gives 464 / 31 = 14.
        return p > BOARD_LEFT && p < BOARD_RIGHT ? (p - BOARD_LEFT) / CELL_STEP : NoPoint;
    };
    const int x = axis(px);
    const int y = axis(py);
    if (x == NoPoint || y == NoPoint) {
        return {NoPoint, NoPoint};
    }
    return {x, y};
}

CRect CGomokuBoard::PointRect(BYTE x, BYTE y) const {
    // One pixel wider than the stone cell on the left and top, where the hover marker starts:
    // point 0 spans 9 to 42, while its stone covers 10 to 39.
    return {9 + CELL_STEP * x, 9 + CELL_STEP * y, 42 + CELL_STEP * x, 42 + CELL_STEP * y};
}

void CGomokuBoard::DrawBoard(CDC& dc) {
    m_board.BitBlt(dc.GetSafeHdc(), 0, 0);
    // Composing waits until a paint because it needs a device context to be compatible with. Once
    // done, the call returns at once.
    ComposeStoneCells(dc);
    for (BYTE x = 0; x < BoardSize; ++x) {
        for (BYTE y = 0; y < BoardSize; ++y) {
            const BoardCell& cell = m_cells[x][y];
            if (cell.colour != ColourBlack && cell.colour != ColourWhite) {
                continue;
            }
            const CPoint at = CellOrigin(x, y);
            const bool last = x == m_lastX && y == m_lastY;
            if (m_stonesComposed) {
                const int column = m_showNumbers ? cell.number : PLAIN_CELL;
                dc.TransparentBlt(at.x, at.y, CELL_SIZE, CELL_SIZE, &m_stoneDC, column * CELL_SIZE,
                                  StoneRow(cell.colour, last) * CELL_SIZE, CELL_SIZE, CELL_SIZE, STONE_KEY);
            } else {
                // Without the composed sheet the stones come straight from the picture and carry
                // no numbers, whatever m_showNumbers says.
                m_stones.TransDrawImage(&dc, at.x, at.y, CELL_SIZE, CELL_SIZE, StoneSource(cell.colour, last),
                                        0, STONE_KEY);
            }
        }
    }
    if (m_hoverX < BoardSize && m_hoverY < BoardSize) {
        m_hover.TransDrawImage(&dc, 9 + CELL_STEP * m_hoverX, 9 + CELL_STEP * m_hoverY, STONE_KEY);
    }
}

// Every stone cell plain and with every move number "%d" on it (black on white stones, white on black
// ones), drawn once: a paint then copies one cell a stone instead of laying out its text.
void CGomokuBoard::ComposeStoneCells(CDC& like) {
    if (m_stonesComposed || m_stones.IsNull()) {
        return;
    }
    if (!m_stoneDC.CreateCompatibleDC(&like) ||
        !m_stoneCells.CreateCompatibleBitmap(&like, STONE_COLUMNS * CELL_SIZE, STONE_ROWS * CELL_SIZE)) {
        return;
    }
    m_stoneDC.SelectObject(&m_stoneCells);
    // The key colour fills what the stones leave uncovered, so DrawBoard's TransparentBlt drops it
    // and the board shows through.
    m_stoneDC.FillSolidRect(0, 0, STONE_COLUMNS * CELL_SIZE, STONE_ROWS * CELL_SIZE, STONE_KEY);
    m_stoneDC.SetBkMode(TRANSPARENT);
    if (m_skin != nullptr && m_skin->GetDefaultFont().GetSafeHandle() != nullptr) {
        m_stoneDC.SelectObject(&m_skin->GetDefaultFont());
    }
    for (BYTE colour : {ColourBlack, ColourWhite}) {
        for (bool last : {false, true}) {
            const int top = StoneRow(colour, last) * CELL_SIZE;
            m_stoneDC.SetTextColor(colour == ColourWhite ? RGB(0, 0, 0) : RGB(255, 255, 255));
            for (int column = 0; column < STONE_COLUMNS; ++column) {
                const int left = column * CELL_SIZE;
                m_stones.TransDrawImage(&m_stoneDC, left, top, CELL_SIZE, CELL_SIZE,
                                        StoneSource(colour, last), 0, STONE_KEY);
                if (column == PLAIN_CELL) {
                    continue;
                }
                const int number = column;
                CString text;
                text.Format(u"%d", number);
                CRect rect(left, top, left + CELL_SIZE, top + CELL_SIZE);
                m_stoneDC.DrawText(text, -1, &rect, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
            }
        }
    }
    m_stonesComposed = true;
}

void CGomokuBoard::PostClick(BYTE x, BYTE y) {
    if (CWnd* parent = GetParent()) {
        // Posted, not sent, so the mouse handling here finishes before the parent acts on the
        // click. Without a parent the click is dropped.
        parent->PostMessage(IDM_BOARD_CLICK, x, y);
    }
}

} // namespace Rilmont
