// Draws a Chinese chess position with its selection and last-move marks, in either orientation and in
// two sizes, and turns a click on the board into a square.
#pragma once

#include "ChessPiece.h"
#include "classlib/CDC.h"
#include "vanthimage/CBitImage.h"
#include "vanthimage/CPngImage.h"

namespace Lomaris {

inline constexpr UINT IDB_BOARD = 1000;
inline constexpr UINT IDB_SELECT_MARK = 1001;
inline constexpr UINT IDB_WAITING = 1049;
inline constexpr UINT IDB_BOARD_S = 1050;
inline constexpr UINT IDB_SELECT_MARK_S = 1053;
inline constexpr UINT IDM_BOARD_CLICK = WM_USER + 500;

class CChessBoardPainter {
public:
    CChessBoardPainter();

    void SetBoardSize(bool small);
    // Marks and selection none, red at the bottom, no piece shown.
    void Clear();
    void SetSquares(const SquareTable& squares);
    void SetSelection(BYTE x, BYTE y);
    void SetLastMove(BYTE x0, BYTE y0, BYTE x1, BYTE y1);
    void SetSide(BYTE side) { m_side = side; }
    void SetBrowsing(bool browsing) { m_browsing = browsing; }
    void EnableClicks(bool enabled) { m_clicksEnabled = enabled; }
    void SetWaiting(bool waiting) { m_waiting = waiting; }
    void SetBoardPosition(int x, int y);

    void DrawBoard(CDC* dc);
    // The square under a point relative to the board's corner; (255, 255) off the board.
    CPoint HitTest(int px, int py) const;
    // A click at view co-ordinates: a hit sends the square to the engine.
    void OnClick(int px, int py);

    BYTE Side() const { return m_side; }
    bool Browsing() const { return m_browsing; }
    bool ClicksEnabled() const { return m_clicksEnabled; }
    bool Waiting() const { return m_waiting; }
    CPoint Selection() const { return {m_selectX, m_selectY}; }
    CRect BoardRect() const;
    int CellOrigin() const { return m_cellOrigin; }
    int CellWidth() const { return m_cellWidth; }
    int CellHeight() const { return m_cellHeight; }
    // The top-left corner of a square's cell on the screen.
    CPoint CellCorner(int x, int y) const;
    const ChessPiece* PieceAt(int x, int y) const { return m_squares[SquareIndex(x, y)]; }

private:
    bool IsMarked(int x, int y) const;

    BYTE m_side = COLOUR_RED;
    bool m_browsing = false;
    bool m_clicksEnabled = false;
    bool m_waiting = false;
    BYTE m_fromX = NO_SQUARE;
    BYTE m_fromY = NO_SQUARE;
    BYTE m_selectX = NO_SQUARE;
    BYTE m_selectY = NO_SQUARE;
    BYTE m_toX = NO_SQUARE;
    BYTE m_toY = NO_SQUARE;
    const ChessPiece* m_squares[SQUARE_COUNT]{};
    int m_cellOrigin = 16;
    int m_cellWidth = 57;
    int m_cellHeight = 57;
    int m_pieceWidth = 0;
    int m_pieceHeight = 0;
    int m_boardWidth = 0;
    int m_boardHeight = 0;
    int m_boardX = 0;
    int m_boardY = 0;
    CPngImage m_pieceImage;
    CPngImage m_manualFlag;
    CBitImage m_boardImage;
    CBitImage m_selectImage;
    CBitImage m_waitingImage;
};

} // namespace Lomaris
