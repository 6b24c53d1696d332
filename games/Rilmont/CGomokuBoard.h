// The Gomoku board window: the board picture, the stones with their move numbers, the last-move cell and
// the hover marker. A click on a clickable point is posted to the parent window as IDM_BOARD_CLICK
// (x, y); the record dialog's board never gets a click mask and never posts.
#pragma once

#include "GomokuMove.h"
#include "classlib/CBitmap.h"
#include "classlib/CDC.h"
#include "classlib/CWnd.h"
#include "vanthimage/CBitImage.h"

class CSkinResourceManager;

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

class CGomokuBoard : public CWnd {
public:
    CGomokuBoard() = default;
    ~CGomokuBoard() override = default;

    void ClearBoard();
    // Every occupied point's colour and number; the hover point stays.
    void SetBoard(const BYTE colours[PointCount], const BYTE numbers[PointCount]);
    void AddStone(BYTE x, BYTE y, BYTE colour, BYTE number);
    void SetLastMove(BYTE x, BYTE y);
    void SetClickMask(BYTE mask);
    void SetShowNumbers(bool show);
    void SetDoubleClick(bool doubleClick) { m_doubleClick = doubleClick; }

    bool IsClickable(BYTE x, BYTE y) const;
    // The point under a client position, (255, 255) off the board.
    static CPoint PointFromCursor(int px, int py);
    void InvalidatePoint(BYTE x, BYTE y);

    // What the window shows.
    const BoardCell& Cell(BYTE x, BYTE y) const { return m_cells[x][y]; }
    BYTE ClickMask() const { return m_clickMask; }
    bool ShowNumbers() const { return m_showNumbers; }
    bool DoubleClick() const { return m_doubleClick; }
    CPoint HoverPoint() const { return {m_hoverX, m_hoverY}; }
    CPoint LastMove() const { return {m_lastX, m_lastY}; }
    CSize PictureSize() const { return m_size; }
    // The window's client position of a point's cell.
    static CPoint CellOrigin(BYTE x, BYTE y) {
        return {BOARD_LEFT + CELL_STEP * x, BOARD_LEFT + CELL_STEP * y};
    }

    // Paints the whole board into dc (the window's paint and the benchmark).
    void DrawBoard(CDC& dc);

protected:
    DECLARE_MESSAGE_MAP()
    int OnCreate(LPCREATESTRUCT createStruct) override;
    void OnPaint() override;
    BOOL OnSetCursor(CWnd* window, UINT hitTest, UINT message) override;
    void OnLButtonDown(UINT flags, CPoint point) override;
    void OnLButtonDblClk(UINT flags, CPoint point) override;

private:
    void Click();
    void ComposeStoneCells(CDC& like);
    void SetHover(BYTE x, BYTE y);
    void Redraw();

    bool m_showNumbers = false;
    bool m_doubleClick = false;
    BYTE m_clickMask = 0;
    BYTE m_hoverX = NoPoint;
    BYTE m_hoverY = NoPoint;
    BYTE m_lastX = NoPoint;
    BYTE m_lastY = NoPoint;
    BoardCell m_cells[BoardSize][BoardSize]{};
    CBitImage m_stones;
    CBitImage m_board;
    CBitImage m_hover;
    CSize m_size{0, 0};
    CSkinResourceManager* m_skin = nullptr;
    // The stone cells with and without their numbers, drawn once.
    bool m_stonesComposed = false;
    CDC m_stoneDC;
    CBitmap m_stoneCells;
};

} // namespace Rilmont
