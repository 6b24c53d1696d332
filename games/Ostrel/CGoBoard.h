// The Go board window: the board picture, the stones with their move numbers, the last-move mark, the
// hover marker and the area-count map; a click on a clickable point is posted to the engine window as
// IDM_BOARD_CLICK (x, y). The record dialog's board never gets a click mask and never posts.
#pragma once

#include "BoardGame/CBoardWindow.h"
#include "GoMove.h"
#include "classlib/CBitmap.h"

namespace Ostrel {

inline constexpr UINT IDM_BOARD_CLICK = WM_USER + 200;
inline constexpr UINT IDB_BOARD = 148;
inline constexpr UINT IDB_HOVER = 149;
inline constexpr UINT IDB_STONES = 150;
inline constexpr UINT IDC_CURSOR_ARROW = 151;
inline constexpr UINT IDC_CURSOR_STONE = 152;

// Click mask bits.
inline constexpr BYTE CLICK_EMPTY = 0x01;
inline constexpr BYTE CLICK_BLACK = 0x02;
inline constexpr BYTE CLICK_WHITE = 0x04;

inline constexpr int CELL_SIZE = 25;
inline constexpr int BOARD_LEFT = 18;
inline constexpr int BOARD_TOP = 17;
inline constexpr COLORREF STONE_KEY = RGB(255, 0, 255);

struct BoardCell {
    BYTE colour;
    WORD number;
};

class CGoBoard : public BoardGame::CBoardWindow {
public:
    CGoBoard()
        : CBoardWindow(BoardSize, {IDB_BOARD, IDB_STONES, IDB_HOVER, IDC_CURSOR_ARROW, IDC_CURSOR_STONE}) {}
    ~CGoBoard() override = default;

    void ClearBoard();
    void SetBoard(const BYTE colours[PointCount], const WORD numbers[PointCount]);
    void AddStone(BYTE x, BYTE y, BYTE colour, WORD number);
    void RemoveStones(const BYTE points[][2], WORD count);
    void SetCountMap(const BYTE map[PointCount]);
    void HideCountMap();

    bool IsClickable(BYTE x, BYTE y) const override;
    // The point under a client position, (255, 255) off the board.
    static CPoint PointFromCursor(int px, int py);

    // What the window shows.
    const BoardCell& Cell(BYTE x, BYTE y) const { return m_cells[x][y]; }
    bool CountMapShown() const { return m_countShown; }
    // The window's client position of a point's cell.
    static CPoint CellOrigin(BYTE x, BYTE y) {
        return {BOARD_LEFT + CELL_SIZE * x, BOARD_TOP + CELL_SIZE * y};
    }

    void DrawBoard(CDC& dc) override;

protected:
    int OnCreate(LPCREATESTRUCT createStruct) override;
    CPoint PointAt(int px, int py) const override { return PointFromCursor(px, py); }
    CRect PointRect(BYTE x, BYTE y) const override;
    // The engine takes the click.
    void PostClick(BYTE x, BYTE y) override;

private:
    // What a cached stone cell shows: colour 0, nothing cached; number 0, no number shown.
    struct CachedCell {
        BYTE colour;
        bool last;
        WORD number;
        bool operator==(const CachedCell&) const = default;
    };

    void DrawStone(CDC& dc, BYTE x, BYTE y, const BoardCell& cell, bool last);
    // A stone on its piece of the board, with its number when shown, drawn once into the cell cache and
    // copied from there until the cell shows something else: laying out every number's text on every
    // paint costs more than the rest of the board, and a keyed draw more than a copy.
    void DrawCachedStone(CDC& dc, BYTE x, BYTE y, const BoardCell& cell, bool last);
    bool MakeCellCache(CDC& dc);
    void DrawNumber(CDC& dc, CPoint at, const BoardCell& cell);

    bool m_countShown = false;
    BYTE m_countMap[PointCount]{};
    BoardCell m_cells[BoardSize][BoardSize]{};
    // The stone cells at their places on the board picture (the bitmap outlives the context).
    CBitmap m_cacheBitmap;
    CDC m_cacheDC;
    CachedCell m_cached[BoardSize][BoardSize]{};
};

} // namespace Ostrel
