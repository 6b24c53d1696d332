/*
 * Draws tiles out of one shared bitmap sheet and runs the child window that shows a seat's row of
 * them. Every change to the tiles goes through UpdateLayout, which sizes the window, cuts its
 * region to the tiles and invalidates it; OnPaint then draws the row off screen and copies it
 * over. The sheet is counted by live controls, so the static drawing functions draw only while at
 * least one control exists. A peek begins and ends in OnMouseMove, and m_peeking makes OnPaint
 * agree with what the peek drew directly.
 */
#include "CCardControl.h"

#include "classlib/CWinApp.h"
#include "classlib/WindowDC.h"
#include "vanthimage/CBitImage.h"

#include <algorithm>

namespace Kelsary {

namespace {

constexpr int SHEET_COLUMNS = 13;
constexpr int SHEET_ROWS = 5;
// Column 2 of the last row; Cell therefore accepts faces from the first four rows only.
constexpr CPoint BACK_CELL{2, 4};
constexpr int CORNER = 2;
constexpr COLORREF KEY = RGB(255, 0, 255);
constexpr COLORREF EDGE_COLOUR = RGB(40, 40, 40);

struct SharedSheet {
    CBitImage sheet;
    int users = 0;
};

// A function-local static, so the sheet holder exists by the time the first control's constructor
// asks for it.
SharedSheet& Sheet() {
    static SharedSheet shared;
    return shared;
}

// Turns an anchor into a left or top edge. With anchor 100 and size 56, centre gives 72, end gives
// 44 and start gives 100.
int AlignedStart(int anchor, int size, int align) {
    switch (align) {
    case ALIGN_CENTRE:
        return anchor - size / 2;
    case ALIGN_END:
        return anchor - size;
    default:
        return anchor;
    }
}

// The cell of a face: column face - 1, row suit; the back for anything else.
CPoint Cell(BYTE tile, bool face) {
    // The low four bits count from 1 and the high four pick the row: 0x23 gives column 2, row 2. A
    // low part of 0 gives column -1 and so falls back to the back cell.
    const int column = (tile & 0x0F) - 1;
    const int row = tile >> 4;
    if (!face || tile == 0 || column < 0 || column >= SHEET_COLUMNS || row >= SHEET_ROWS - 1) {
        return BACK_CELL;
    }
    return {column, row};
}

} // namespace

BEGIN_MESSAGE_MAP(CCardControl, CWnd)
ON_WM_PAINT()
ON_WM_MOUSEMOVE()
END_MESSAGE_MAP()

CCardControl::CCardControl() {
    SharedSheet& shared = Sheet();
    if (shared.users++ == 0) {
        shared.sheet.LoadFromResource(AfxGetInstanceHandle(), IDB_TILES);
    }
}

CCardControl::~CCardControl() {
    // The window goes first, while this object can still handle its messages and before the sheet
    // may be released.
    DestroyWindow();
    SharedSheet& shared = Sheet();
    if (--shared.users == 0) {
        shared.sheet.DestroyImage();
    }
}

// The window starts with no size; a later UpdateLayout gives it its place, size and shape.
BOOL CCardControl::Create(CWnd* parent, UINT id) {
    if (!CWnd::Create(nullptr, nullptr, WS_CHILD | WS_CLIPSIBLINGS, CRect(0, 0, 0, 0), parent, id)) {
        return FALSE;
    }
    // The tiles cover the window's whole shape: nothing needs erasing first.
    SetClassLongPtr(GetSafeHwnd(), GCLP_HBRBACKGROUND, 0);
    return TRUE;
}

int CCardControl::CellWidth() {
    return Sheet().sheet.GetWidth() / SHEET_COLUMNS;
}

int CCardControl::CellHeight() {
    return Sheet().sheet.GetHeight() / SHEET_ROWS;
}

void CCardControl::DrawTile(CDC& dc, int x, int y, BYTE tile, bool face) {
    DrawTile(dc, x, y, CellWidth(), CellHeight(), tile, face);
}

// The source is one whole cell whatever the target size, so width and height scale the tile.
// Without a loaded sheet nothing is drawn.
void CCardControl::DrawTile(CDC& dc, int x, int y, int width, int height, BYTE tile, bool face) {
    CBitImage& sheet = Sheet().sheet;
    if (sheet.IsNull()) {
        return;
    }
    const CPoint cell = Cell(tile, face);
    sheet.TransDrawImage(&dc, x, y, width, height, cell.x * CellWidth(), cell.y * CellHeight(), CellWidth(),
                         CellHeight(), KEY);
}

// --- the tiles ---

int CCardControl::SetCards(const BYTE tiles[], int count) {
    m_tiles.SetSize(count);
    for (int i = 0; i < count; ++i) {
        // Null tiles with a positive count give that many zeros, which draw as backs.
        m_tiles[i] = tiles != nullptr ? tiles[i] : 0;
    }
    m_peeking = false;
    UpdateLayout();
    return count;
}

void CCardControl::AddCard(BYTE tile) {
    m_tiles.Add(tile);
    UpdateLayout();
}

int CCardControl::GetCards(BYTE out[], int maxCount) const {
    // A negative maxCount counts as 0, so nothing is written to out.
    const int count = std::clamp(m_tiles.GetCount(), 0, std::max(maxCount, 0));
    for (int i = 0; i < count; ++i) {
        out[i] = m_tiles[i];
    }
    return count;
}

void CCardControl::SetShowFace(bool showFace) {
    if (m_showFace == showFace) {
        return;
    }
    m_showFace = showFace;
    if (GetSafeHwnd() != nullptr) {
        Invalidate(FALSE);
    }
}

// --- layout ---

void CCardControl::SetAnchor(int x, int y, int alignX, int alignY) {
    m_anchorX = x;
    m_anchorY = y;
    m_alignX = alignX;
    m_alignY = alignY;
    if (GetSafeHwnd() != nullptr) {
        UpdateLayout();
    }
}

CSize CCardControl::LayoutSize() const {
    const int count = m_tiles.GetCount();
    // Each tile after the first adds only its uncovered strip: with cells 40 wide, three tiles
    // take 40 + 2 * 18 = 76. No tiles give width 0 but keep the cell height.
    return {count > 0 ? CellWidth() + (count - 1) * SPACING : 0, CellHeight()};
}

void CCardControl::UpdateLayout() {
    if (GetSafeHwnd() == nullptr) {
        return;
    }
    const CSize size = LayoutSize();
    SetWindowPos(nullptr, AlignedStart(m_anchorX, size.cx, m_alignX),
                 AlignedStart(m_anchorY, size.cy, m_alignY), size.cx, size.cy, SWP_NOZORDER | SWP_NOACTIVATE);
    m_region.DeleteObject();
    m_region.CreateRectRgn(0, 0, 0, 0);
    for (int i = 0; i < m_tiles.GetCount(); ++i) {
        CRgn tile;
        // A region's right and bottom edges are exclusive, hence the added 1. The union of the
        // rounded tiles leaves the corners between them outside the window.
        tile.CreateRoundRectRgn(i * SPACING, 0, i * SPACING + CellWidth() + 1, CellHeight() + 1, CORNER,
                                CORNER);
        m_region.CombineRgn(&m_region, &tile, RGN_OR);
    }
    SetWindowRgn(m_region, TRUE);
    Invalidate(FALSE);
}

// --- drawing ---

void CCardControl::OnPaint() {
    // Constructed before the early returns: it validates the update region, without which WM_PAINT
    // would keep coming.
    CPaintDC dc(this);
    CRect client;
    GetClientRect(&client);
    if (client.IsRectEmpty()) {
        return;
    }
    CDC memory;
    memory.CreateCompatibleDC(&dc);
    CBitmap bitmap;
    if (!bitmap.CreateCompatibleBitmap(&dc, client.Width(), client.Height())) {
        return;
    }
    CBitmap* original = memory.SelectObject(&bitmap);
    // The sheet's keyed margins show as the tiles' dark edges.
    memory.FillSolidRect(&client, EDGE_COLOUR);
    for (int i = 0; i < m_tiles.GetCount(); ++i) {
        // An empty place is not drawn but keeps its position, so the tiles after it do not shift.
        if (m_tiles[i] == EMPTY_PLACE) {
            continue;
        }
        // Only the first tile can be hidden by m_showFace; the later ones always ask for their
        // face, and a 0 among them still shows the back.
        DrawTile(memory, i * SPACING, 0, m_tiles[i], i > 0 || m_showFace || (i == 0 && m_peeking));
    }
    dc.BitBlt(0, 0, client.Width(), client.Height(), &memory, 0, 0, SRCCOPY);
    // The bitmap must be out of the device context before it is destroyed.
    memory.SelectObject(original);
}

// --- the peek ---

int CCardControl::PeekStripWidth() const {
    // A single tile is not covered by a neighbour, so its whole width counts as the strip.
    return m_tiles.GetCount() == 1 ? CellWidth() : SPACING;
}

bool CCardControl::OverPeekStrip(CPoint point) const {
    return point.x >= 0 && point.x <= (m_tiles.GetCount() == 1 ? CellWidth() : SPACING) && point.y >= 0 &&
           point.y <= CellHeight();
}

// Draws straight to the window for an immediate result; later paints keep the face because
// m_peeking is already set.
void CCardControl::DrawPeekStrip() {
    CClientDC dc(this);
    const CBitImage& sheet = Sheet().sheet;
    if (sheet.IsNull() || m_tiles.GetCount() == 0) {
        return;
    }
    const CPoint cell = Cell(m_tiles[0], true);
    Sheet().sheet.TransDrawImage(&dc, 0, 0, PeekStripWidth(), CellHeight(), cell.x * CellWidth(),
                                 cell.y * CellHeight(), PeekStripWidth(), CellHeight(), KEY);
}

void CCardControl::RepaintPeekStrip() {
    const CRect strip(0, 0, PeekStripWidth(), CellHeight());
    InvalidateRect(&strip, FALSE);
}

void CCardControl::OnMouseMove(UINT flags, CPoint point) {
    CWnd::OnMouseMove(flags, point);
    if (!m_peekEnabled || m_showFace || m_tiles.GetCount() == 0) {
        return;
    }
    const bool over = OverPeekStrip(point);
    if (over && !m_peeking) {
        m_peeking = true;
        // With the capture, moves outside this window still arrive here, and such a move is what
        // ends the peek.
        SetCapture();
        DrawPeekStrip();
    } else if (!over && m_peeking) {
        EndPeek();
    }
}

void CCardControl::EndPeek() {
    if (!m_peeking) {
        return;
    }
    if (GetCapture() == this) {
        ReleaseCapture();
    }
    // Cleared so that the paint requested next shows the back again.
    m_peeking = false;
    RepaintPeekStrip();
}

} // namespace Kelsary
