// The Gomoku board window: the board picture, the stones with their move numbers, the last-move cell and
// the hover marker. A click on a clickable point is posted to the parent window as IDM_BOARD_CLICK
// (x, y); the record dialog's board never gets a click mask and never posts.
#pragma once

#include "BoardGame/CBoardWindow.h"
#include "GomokuMove.h"
#include "classlib/CBitmap.h"

namespace Rilmont {

inline constexpr UINT IDM_BOARD_CLICK = WM_USER + 200;
inline constexpr UINT IDB_BOARD = 147;
inline constexpr UINT IDB_STONES = 149;
inline constexpr UINT IDB_HOVER = 151;
inline constexpr UINT IDC_CURSOR_ARROW = 150;
inline constexpr UINT IDC_CURSOR_STONE = 151;

// Click mask bit: empty points may be clicked.
inline constexpr BYTE CLICK_EMPTY = 0x01;

inline constexpr int CELL_SIZE = 30;
inline constexpr int CELL_STEP = 31;
inline constexpr int BOARD_LEFT = 10;
inline constexpr int BOARD_RIGHT = 475; // a cursor at x 475 or more is off the board
inline constexpr COLORREF STONE_KEY = RGB(255, 0, 255);

struct BoardCell {
    BYTE colour;
    BYTE number;
};

class CGomokuBoard : public BoardGame::CBoardWindow {
public:
    CGomokuBoard()
        : CBoardWindow(BoardSize, {IDB_BOARD, IDB_STONES, IDB_HOVER, IDC_CURSOR_ARROW, IDC_CURSOR_STONE}) {}
    ~CGomokuBoard() override = default;

    void ClearBoard();
    // Every occupied point's colour and number; the hover point stays.
    void SetBoard(const BYTE colours[PointCount], const BYTE numbers[PointCount]);
    void AddStone(BYTE x, BYTE y, BYTE colour, BYTE number);

    bool IsClickable(BYTE x, BYTE y) const override;
    // The point under a client position, (255, 255) off the board.
    static CPoint PointFromCursor(int px, int py);

    // What the window shows.
    const BoardCell& Cell(BYTE x, BYTE y) const { return m_cells[x][y]; }
    // The window's client position of a point's cell.
    static CPoint CellOrigin(BYTE x, BYTE y) {
        return {BOARD_LEFT + CELL_STEP * x, BOARD_LEFT + CELL_STEP * y};
    }

    void DrawBoard(CDC& dc) override;

protected:
    CPoint PointAt(int px, int py) const override { return PointFromCursor(px, py); }
    CRect PointRect(BYTE x, BYTE y) const override;
    // The parent window takes the click.
    void PostClick(BYTE x, BYTE y) override;

private:
    void ComposeStoneCells(CDC& like);

    BoardCell m_cells[BoardSize][BoardSize]{};
    // The stone cells with and without their numbers, drawn once.
    bool m_stonesComposed = false;
    CDC m_stoneDC;
    CBitmap m_stoneCells;
};

} // namespace Rilmont
