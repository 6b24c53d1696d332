/*
 * Paints a chess board with its pieces, square marks and overlays, and turns clicks on it back
 * into board squares. SetBoardSize picks the images and cell measures that both drawing and hit
 * testing use, and the setters store the position to show. CellCorner maps a square to pixels and
 * HitTest does the reverse; both turn the board round when black is the side at the bottom, so
 * they must change together. OnClick passes a hit square to the engine as a message and alters
 * nothing in the painter itself.
 */
#include "CChessBoardPainter.h"

#include "classlib/CWinApp.h"
#include "tovrel/CTovrelView.h"

#include <algorithm>

namespace Lomaris {

namespace {

constexpr COLORREF KEY_COLOUR = RGB(255, 0, 255);
// The piece sheet has one column for each piece type and one row for each colour. SetBoardSize
// divides by these counts to get the size of a single piece.
constexpr int PIECE_COLUMNS = 7;
constexpr int PIECE_ROWS = 2;
constexpr int FLAG_BELOW = 108;
constexpr int FLAG_ABOVE = 120;

} // namespace

// Loads the two images that are the same for both board sizes. The others wait for SetBoardSize.
CChessBoardPainter::CChessBoardPainter() {
    const HINSTANCE instance = AfxGetInstanceHandle();
    m_manualFlag.LoadImageW(instance, u"MANUAL_FLAG");
    m_waitingImage.LoadFromResource(instance, IDB_WAITING);
}

// May be called again to switch sizes. It changes neither the squares, the marks nor the board's
// position.
void CChessBoardPainter::SetBoardSize(bool small) {
    const HINSTANCE instance = AfxGetInstanceHandle();
    m_cellOrigin = small ? 10 : 16;
    m_cellWidth = small ? 45 : 57;
    m_cellHeight = m_cellWidth;
    // The old sheet is released before another is loaded into the same object.
    m_pieceImage.DestroyImage();
    m_pieceImage.LoadImageW(instance, small ? u"CHESS_ITEM_S" : u"CHESS_ITEM");
    m_boardImage.LoadFromResource(instance, small ? IDB_BOARD_S : IDB_BOARD);
    m_selectImage.LoadFromResource(instance, small ? IDB_SELECT_MARK_S : IDB_SELECT_MARK);
    // The measures are read from the images just loaded, so these lines must stay below the
    // loading, or they would give the sizes of the previous set.
    m_boardWidth = m_boardImage.GetWidth();
    m_boardHeight = m_boardImage.GetHeight();
    m_pieceWidth = m_pieceImage.GetWidth() / PIECE_COLUMNS;
    m_pieceHeight = m_pieceImage.GetHeight() / PIECE_ROWS;
}

// Also turns the board back to red's view. The browsing and waiting states, the size and the
// position on screen are kept.
void CChessBoardPainter::Clear() {
    m_fromX = m_fromY = m_toX = m_toY = NO_SQUARE;
    m_selectX = m_selectY = NO_SQUARE;
    m_side = COLOUR_RED;
    std::fill(std::begin(m_squares), std::end(m_squares), nullptr);
}

void CChessBoardPainter::SetSquares(const SquareTable& squares) {
    // Copies the pointers and not the pieces, so the pieces must live for as long as the board may
    // be drawn. A null entry is an empty square.
    std::copy(std::begin(squares), std::end(squares), std::begin(m_squares));
}

void CChessBoardPainter::SetSelection(BYTE x, BYTE y) {
    m_selectX = x;
    m_selectY = y;
}

void CChessBoardPainter::SetLastMove(BYTE x0, BYTE y0, BYTE x1, BYTE y1) {
    m_fromX = x0;
    m_fromY = y0;
    m_toX = x1;
    m_toY = y1;
}

void CChessBoardPainter::SetBoardPosition(int x, int y) {
    m_boardX = x;
    m_boardY = y;
}

CRect CChessBoardPainter::BoardRect() const {
    return {m_boardX, m_boardY, m_boardX + m_boardWidth, m_boardY + m_boardHeight};
}

// For black both axes are reversed, so file 0 is drawn in the last column. On the small board file
// 2 seen from red begins 10 + 2 * 45 = 100 pixels from the board's left edge.
CPoint CChessBoardPainter::CellCorner(int x, int y) const {
    const int column = m_side == COLOUR_BLACK ? BOARD_FILES - 1 - x : x;
    const int row = m_side == COLOUR_BLACK ? BOARD_RANKS - 1 - y : y;
    return {m_boardX + m_cellOrigin + column * m_cellWidth, m_boardY + m_cellOrigin + row * m_cellHeight};
}

bool CChessBoardPainter::IsMarked(int x, int y) const {
    return (x == m_fromX && y == m_fromY) || (x == m_toX && y == m_toY) || (x == m_selectX && y == m_selectY);
}

// Later steps paint over earlier ones: board, flags, pieces with their marks, and the waiting
// image on top of everything.
void CChessBoardPainter::DrawBoard(CDC* dc) {
    m_boardImage.BitBlt(dc->GetSafeHdc(), m_boardX, m_boardY);
    if (m_browsing && !m_manualFlag.IsNull()) {
        const int flagX = m_boardX + (m_boardWidth - m_manualFlag.GetWidth()) / 2;
        m_manualFlag.DrawImage(dc, flagX, m_boardY + m_boardHeight / 2 + FLAG_BELOW);
        m_manualFlag.DrawImage(dc, flagX,
                               m_boardY + m_boardHeight / 2 - m_manualFlag.GetHeight() - FLAG_ABOVE);
    }
    for (int x = 0; x < BOARD_FILES; ++x) {
        for (int y = 0; y < BOARD_RANKS; ++y) {
            const CPoint corner = CellCorner(x, y);
            // Besides empty squares this skips pieces whose type or colour is out of range, since
            // both are used below to work out the place in the sheet.
            if (const ChessPiece* piece = m_squares[SquareIndex(x, y)];
                piece != nullptr && piece->type >= PIECE_GENERAL && piece->type <= PIECE_SOLDIER &&
                (piece->colour == COLOUR_RED || piece->colour == COLOUR_BLACK)) {
                // Centres the piece in its cell. Type and colour count from 1, so type 3 is taken
                // from 2 piece widths into the sheet.
                m_pieceImage.DrawImage(dc, corner.x + (m_cellWidth - m_pieceWidth) / 2,
                                       corner.y + (m_cellHeight - m_pieceHeight) / 2, m_pieceWidth,
                                       m_pieceHeight, (piece->type - 1) * m_pieceWidth,
                                       (piece->colour - 1) * m_pieceHeight);
            }
            // Tested for every square, with or without a piece, because the square a piece has
            // just left is marked too.
            if (IsMarked(x, y)) {
                m_selectImage.TransDrawImage(dc, corner.x, corner.y, KEY_COLOUR);
            }
        }
    }
    if (m_waiting) {
        m_waitingImage.TransDrawImage(dc, m_boardX + (m_boardWidth - m_waitingImage.GetWidth()) / 2,
                                      m_boardY + (m_boardHeight - m_waitingImage.GetHeight()) / 2,
                                      KEY_COLOUR);
    }
}

// Takes pixels counted from the board's corner, not from the view's. The comparisons are strict,
// so a point exactly on the outer border of the cells is a miss.
CPoint CChessBoardPainter::HitTest(int px, int py) const {
    const bool inside = px > m_cellOrigin && px < m_cellOrigin + BOARD_FILES * m_cellWidth &&
                        py > m_cellOrigin && py < m_cellOrigin + BOARD_RANKS * m_cellHeight;
    if (!inside) {
        return {NO_SQUARE, NO_SQUARE};
    }
    // Whole division gives the cell: on the small board px = 101 gives (101 - 10) / 45 = 2. The
    // test above has already ruled out points left of or above the first cell, which would
    // otherwise round to 0.
    const int x = (px - m_cellOrigin) / m_cellWidth;
    const int y = (py - m_cellOrigin) / m_cellHeight;
    if (m_side == COLOUR_BLACK) {
        return {BOARD_FILES - 1 - x, BOARD_RANKS - 1 - y};
    }
    return {x, y};
}

void CChessBoardPainter::OnClick(int px, int py) {
    if (!m_clicksEnabled || m_browsing) {
        return;
    }
    // Takes off the board's position, as HitTest expects.
    const CPoint square = HitTest(px - m_boardX, py - m_boardY);
    if (square.x == NO_SQUARE) {
        return;
    }
    // Without a view there is nobody to tell, and the click is dropped.
    if (CTovrelView* view = CTovrelView::GetInstance()) {
        view->SendEngineMessage(IDM_BOARD_CLICK, static_cast<WPARAM>(square.x),
                                static_cast<LPARAM>(square.y));
    }
}

} // namespace Lomaris
