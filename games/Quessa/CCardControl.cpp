/*
 * Shows a hand of overlapping cards in a window cut to their outline, and lets the player peek at
 * the first card while the left button is held. Changes to the cards, spacing or anchor end in
 * UpdateLayout, which sizes, shapes and repaints the window from the stored values. Painting draws
 * the first card face down unless m_showFirst is set; a peek draws over that without changing it.
 * All controls share one sheet picture, loaded with the first control and released with the last,
 * so cell sizes are meaningful only while a control exists.
 */
#include "CCardControl.h"

#include "classlib/CWinApp.h"
#include "classlib/Cursor.h"
#include "classlib/WindowDC.h"
#include "vanthimage/CBitImage.h"

#include <algorithm>

namespace Quessa {

namespace {

// The card sheet: 13 columns of values, rows of suits; the back is row 4, column 2.
constexpr int SHEET_COLUMNS = 13;
constexpr int SHEET_ROWS = 5;
// Column first, then row, as in the cells FaceCell returns.
constexpr CPoint BACK_CELL{2, 4};
constexpr int CORNER = 2;
constexpr COLORREF KEY = RGB(255, 0, 255);

struct SharedSheet {
    CBitImage sheet;
    int users = 0;
};

// A function-local static, built on first use, so it exists before any control's constructor
// touches it.
SharedSheet& Sheet() {
    static SharedSheet shared;
    return shared;
}

// With anchor 100 and size 40, centre gives 80, end gives 60, and any other value starts at 100.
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

// The low four bits are the value from 1, the high four the suit row: 0x23 is column 2, row 2.
// Codes outside the faces show the back, such as 0x00 (column -1), 0x0E (column 13) and 0x41 (row
// 4).
CPoint FaceCell(BYTE card) {
    const int column = (card & 0x0F) - 1;
    const int row = card >> 4;
    if (column < 0 || column >= SHEET_COLUMNS || row >= SHEET_ROWS - 1) {
        return BACK_CELL;
    }
    return {column, row};
}

} // namespace

BEGIN_MESSAGE_MAP(CCardControl, CWnd)
ON_WM_PAINT()
ON_WM_SETCURSOR()
ON_WM_LBUTTONDOWN()
ON_WM_LBUTTONUP()
END_MESSAGE_MAP()

CCardControl::CCardControl() {
    SharedSheet& shared = Sheet();
    if (shared.users++ == 0) {
        shared.sheet.LoadFromResource(AfxGetInstanceHandle(), IDB_CARD);
    }
}

CCardControl::~CCardControl() {
    SharedSheet& shared = Sheet();
    // Each destructor undoes one constructor's count, so the picture goes only when no control is
    // left to draw from it.
    if (--shared.users == 0) {
        shared.sheet.DestroyImage();
    }
}

int CCardControl::CellWidth() {
    return Sheet().sheet.GetWidth() / SHEET_COLUMNS;
}

int CCardControl::CellHeight() {
    return Sheet().sheet.GetHeight() / SHEET_ROWS;
}

// --- the cards ---

void CCardControl::SetCards(const BYTE cards[], int count) {
    // Extra cards beyond the hand limit are dropped and a negative count empties the hand, in
    // which case the array is not read.
    const int kept = std::clamp(count, 0, static_cast<int>(MAX_HAND_COUNT));
    m_cards.SetSize(kept);
    for (int i = 0; i < kept; ++i) {
        m_cards[i] = cards[i];
    }
    UpdateLayout();
}

bool CCardControl::AddCard(BYTE card) {
    // A full hand stays as it is, and the caller learns it from the result.
    if (m_cards.GetCount() >= MAX_HAND_COUNT) {
        return false;
    }
    m_cards.Add(card);
    UpdateLayout();
    return true;
}

int CCardControl::GetCards(BYTE out[], int max) const {
    const int count = std::min(max, static_cast<int>(m_cards.GetCount()));
    for (int i = 0; i < count; ++i) {
        out[i] = m_cards[i];
    }
    // The number of cards written; a negative limit copies nothing and returns 0.
    return std::max(count, 0);
}

void CCardControl::SetShowFirst(bool show) {
    if (m_showFirst != show) {
        m_showFirst = show;
        if (GetSafeHwnd() != nullptr) {
            Invalidate(FALSE);
        }
    }
}

// --- layout ---

void CCardControl::SetCardSpacing(int spacing) {
    m_spacing = spacing;
    UpdateLayout();
}

void CCardControl::SetAnchor(int x, int y, int horizontal, int vertical) {
    m_anchorX = x;
    m_anchorY = y;
    m_horizontal = horizontal;
    m_vertical = vertical;
    UpdateLayout();
}

CSize CCardControl::CardsSize() const {
    const int count = m_cards.GetCount();
    // Each card after the first adds only the spacing: three cards 70 wide at spacing 20 take 110.
    // An empty hand has no width but keeps the card height.
    return {count == 0 ? 0 : CellWidth() + (count - 1) * m_spacing, CellHeight()};
}

CPoint CCardControl::Origin() const {
    const CSize size = CardsSize();
    return {AlignedStart(m_anchorX, size.cx, m_horizontal), AlignedStart(m_anchorY, size.cy, m_vertical)};
}

// One spacing step past the last card's left edge, measured from the present origin. With centre
// or end alignment that origin itself shifts when a card is added.
CPoint CCardControl::GetHeadPosition() const {
    const CPoint origin = Origin();
    return {origin.x + m_cards.GetCount() * m_spacing, origin.y};
}

CRect CCardControl::GetCardRect() const {
    const CPoint origin = Origin();
    const CSize size = CardsSize();
    return {origin.x, origin.y, origin.x + size.cx, origin.y + size.cy};
}

// A lone card is wholly visible. Otherwise the second card covers all but the spacing, and the
// minimum handles cards spaced wider than they are.
int CCardControl::PeekWidth() const {
    return m_cards.GetCount() == 1 ? CellWidth() : std::min(m_spacing, CellWidth());
}

// Places the window at the anchor and shapes it to the cards' rounded rectangles.
void CCardControl::UpdateLayout() {
    // Without a window the setters only store their values; a later layout call applies them.
    if (GetSafeHwnd() == nullptr) {
        return;
    }
    const CRect rect = GetCardRect();
    SetWindowPos(nullptr, rect.left, rect.top, rect.Width(), rect.Height(), SWP_NOZORDER | SWP_NOACTIVATE);
    // The old region has to go before the same object can hold a new one, which starts empty and
    // gathers the cards one by one.
    m_region.DeleteObject();
    m_region.CreateRectRgn(0, 0, 0, 0);
    for (int i = 0; i < m_cards.GetCount(); ++i) {
        CRgn card;
        // The extra pixel is needed because a GDI region leaves out its right and bottom edges.
        card.CreateRoundRectRgn(i * m_spacing, 0, i * m_spacing + CellWidth() + 1, CellHeight() + 1, CORNER,
                                CORNER);
        m_region.CombineRgn(&m_region, &card, RGN_OR);
    }
    SetWindowRgn(m_region, TRUE);
    Invalidate(FALSE);
}

// --- drawing ---

void CCardControl::DrawCard(CDC& dc, int index, bool face) const {
    const BYTE card = m_cards[index];
    const CPoint cell = face && card != 0 ? FaceCell(card) : BACK_CELL;
    Sheet().sheet.TransDrawImage(&dc, index * m_spacing, 0, CellWidth(), CellHeight(), cell.x * CellWidth(),
                                 cell.y * CellHeight(), KEY);
}

// Drawn whole into a memory bitmap, then copied.
void CCardControl::OnPaint() {
    // Constructed before the early returns, so the update region is validated even when nothing is
    // drawn; otherwise Windows would keep asking for a paint.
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
    // Drawn from left to right, so each card overlaps the one before it.
    for (int i = 0; i < m_cards.GetCount(); ++i) {
        DrawCard(memory, i, i > 0 || m_showFirst);
    }
    dc.BitBlt(0, 0, client.Width(), client.Height(), &memory, 0, 0, SRCCOPY);
    // The bitmap must be out of the device context before it is destroyed at the end of the scope.
    memory.SelectObject(original);
}

// --- the peek ---

BOOL CCardControl::OnSetCursor(CWnd* window, UINT hitTest, UINT message) {
    CPoint point;
    ::GetCursorPos(&point);
    ScreenToClient(&point);
    if (CanPeek() && point.x < PeekWidth()) {
        ::SetCursor(AfxGetApp()->LoadCursor(IDC_CARD_CURSOR));
        return TRUE;
    }
    return CWnd::OnSetCursor(window, hitTest, message);
}

// The face goes straight onto the window, outside the paint: the next paint hides it again.
void CCardControl::OnLButtonDown(UINT /*flags*/, CPoint point) {
    if (!CanPeek() || point.x > PeekWidth()) {
        return;
    }
    m_peeking = true;
    // With the mouse captured, the release reaches this window even if the pointer has left it, so
    // the peek always ends here.
    SetCapture();
    CDC* dc = GetDC();
    if (dc == nullptr) {
        return;
    }
    const BYTE card = m_cards[0];
    const CPoint cell = card != 0 ? FaceCell(card) : BACK_CELL;
    // Only the visible strip is drawn, so the face does not spill over the second card.
    Sheet().sheet.TransDrawImage(dc, 0, 0, PeekWidth(), CellHeight(), cell.x * CellWidth(),
                                 cell.y * CellHeight(), KEY);
    ReleaseDC(dc);
}

void CCardControl::OnLButtonUp(UINT /*flags*/, CPoint /*point*/) {
    // A release with no peek begun must not give up the capture.
    if (!m_peeking) {
        return;
    }
    m_peeking = false;
    ReleaseCapture();
    // Only the strip is repainted, and UpdateWindow does it at once, so the face does not linger
    // until a later paint.
    const CRect strip(0, 0, PeekWidth(), CellHeight());
    InvalidateRect(&strip, FALSE);
    UpdateWindow();
}

} // namespace Quessa
