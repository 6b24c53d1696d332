// What the Go and Gomoku board windows share: the board, stone and hover pictures, the double-buffered
// paint, the last-move point, and the click mask with its hover marker and cursors. A click on the hover
// point (a single or a double click, as set) goes to PostClick; a window without a click mask (the record
// dialog's) never posts. Each board keeps its cells, geometry and stone drawing.
#pragma once

#include "classlib/CDC.h"
#include "classlib/CWnd.h"
#include "vanthimage/CBitImage.h"

class CSkinResourceManager;

namespace BoardGame {

inline constexpr BYTE NoBoardPoint = 255;

// The resources a board window loads.
struct BoardResources {
    UINT board;
    UINT stones;
    UINT hover;
    UINT arrowCursor;
    UINT stoneCursor;
};

class CBoardWindow : public CWnd {
public:
    ~CBoardWindow() override = default;

    void SetLastMove(BYTE x, BYTE y);
    void SetClickMask(BYTE mask);
    void SetShowNumbers(bool show);
    void SetDoubleClick(bool doubleClick) { m_doubleClick = doubleClick; }
    void InvalidatePoint(BYTE x, BYTE y);
    virtual bool IsClickable(BYTE x, BYTE y) const = 0;

    // What the window shows.
    BYTE ClickMask() const { return m_clickMask; }
    bool ShowNumbers() const { return m_showNumbers; }
    bool DoubleClick() const { return m_doubleClick; }
    CPoint HoverPoint() const { return {m_hoverX, m_hoverY}; }
    CPoint LastMove() const { return {m_lastX, m_lastY}; }
    CSize PictureSize() const { return m_size; }

    // Paints the whole board into dc (the window's paint and the benchmark).
    virtual void DrawBoard(CDC& dc) = 0;

protected:
    CBoardWindow(BYTE boardSize, const BoardResources& resources)
        : m_boardSize(boardSize), m_resources(resources) {}

    DECLARE_MESSAGE_MAP()
    int OnCreate(LPCREATESTRUCT createStruct) override;
    void OnPaint() override;
    BOOL OnSetCursor(CWnd* window, UINT hitTest, UINT message) override;
    void OnLButtonDown(UINT flags, CPoint point) override;
    void OnLButtonDblClk(UINT flags, CPoint point) override;

    // The point under a client position, (NoBoardPoint, NoBoardPoint) off the board.
    virtual CPoint PointAt(int px, int py) const = 0;
    // The client area a point's repaint covers.
    virtual CRect PointRect(BYTE x, BYTE y) const = 0;
    virtual void PostClick(BYTE x, BYTE y) = 0;

    bool OnBoard(BYTE x, BYTE y) const { return x < m_boardSize && y < m_boardSize; }
    void Redraw();

    bool m_showNumbers = false;
    BYTE m_hoverX = NoBoardPoint;
    BYTE m_hoverY = NoBoardPoint;
    BYTE m_lastX = NoBoardPoint;
    BYTE m_lastY = NoBoardPoint;
    CSize m_size{0, 0};
    CBitImage m_stones;
    CBitImage m_board;
    CBitImage m_hover;
    CSkinResourceManager* m_skin = nullptr;

private:
    void Click();
    void SetHover(BYTE x, BYTE y);

    BYTE m_boardSize;
    BoardResources m_resources;
    bool m_doubleClick = false;
    BYTE m_clickMask = 0;
};

} // namespace BoardGame
