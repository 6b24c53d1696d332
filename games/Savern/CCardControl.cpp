/*
 * Shows a hand of cards in a window cut to the shape of the cards and lets the mouse raise and
 * lower them. Changes to the cards or the direction go through UpdateLayout, which sizes, places
 * and shapes the window; without a window it does nothing. Painting, shaping and hit testing rest
 * on the same offsets, so a change to one has to be made in all. A click toggles a card here and
 * then tells the owner, which can read the result with GetRaisedCards. The card picture is shared
 * by all controls and lives as long as one of them does.
 */
#include "CCardControl.h"

#include "CTableView.h"
#include "classlib/CWinApp.h"
#include "classlib/Cursor.h"
#include "classlib/WindowDC.h"
#include "vanthimage/CBitImage.h"

#include <algorithm>

namespace Savern {

namespace {

// The card sheet: 13 columns of values, rows of suits; the back sits in row 4.
constexpr int SHEET_COLUMNS = 13;
constexpr int SHEET_ROWS = 5;
constexpr CPoint BACK_CELL{2, 4};
constexpr int CORNER = 2;

// The sheet every control draws from, held while any control lives.
struct SharedSheet {
    CBitImage sheet;
    int users = 0;
};

// Built on first use, so it is ready for whichever control is constructed first.
SharedSheet& Sheet() {
    static SharedSheet shared;
    return shared;
}

// Turns an anchor into a left or top edge. With anchor 100 and size 71, centring gives 100 - 35 =
// 65 and end alignment gives 29; any other value starts at the anchor.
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

// The sheet cell of a face; the back for a byte the sheet has no face for.
CPoint FaceCell(BYTE card) {
    // The low four bits hold the value from 1 and the high four the suit: 0x2B gives column 10,
    // row 2. A low half of 0 gives column -1 and one of 14 gives column 13, so both end up as the
    // back.
    const int column = (card & 0x0F) - 1;
    const int row = card >> 4;
    if (column < 0 || column >= SHEET_COLUMNS || row >= SHEET_ROWS - 1) {
        return BACK_CELL;
    }
    return {column, row};
}

} // namespace

BEGIN_MESSAGE_MAP(CCardControl, CWnd)
ON_WM_CREATE()
ON_WM_PAINT()
ON_WM_SETCURSOR()
ON_WM_LBUTTONDOWN()
ON_WM_LBUTTONUP()
ON_WM_RBUTTONUP()
END_MESSAGE_MAP()

CCardControl::CCardControl() {
    SharedSheet& shared = Sheet();
    // The count is tested before it is raised, so only the first control loads the picture.
    if (shared.users++ == 0) {
        shared.sheet.LoadFromResource(AfxGetInstanceHandle(), IDB_CARDS);
    }
}

CCardControl::~CCardControl() {
    SharedSheet& shared = Sheet();
    // The last control frees the picture; one created later loads it again.
    if (--shared.users == 0) {
        shared.sheet.DestroyImage();
    }
}

// Taken from the loaded picture, so it is meaningful only while a control exists. CellHeight has
// the same condition.
int CCardControl::CellWidth() {
    return Sheet().sheet.GetWidth() / SHEET_COLUMNS;
}

int CCardControl::CellHeight() {
    return Sheet().sheet.GetHeight() / SHEET_ROWS;
}

// The table shows through nowhere: the window's region is its cards, so no background is erased.
int CCardControl::OnCreate(LPCREATESTRUCT createStruct) {
    if (CWnd::OnCreate(createStruct) == -1) {
        return -1;
    }
    // This changes the window class, so it holds for every window of that class and not just this
    // one.
    SetClassLong(GetSafeHwnd(), GCL_HBRBACKGROUND, 0);
    return 0;
}

// --- the cards ---

void CCardControl::SetCards(const BYTE cards[], int count) {
    // A negative count is taken as an empty hand. New cards all start lowered, so a selection does
    // not outlive a new hand.
    m_items.SetSize(std::max(count, 0));
    for (int i = 0; i < m_items.GetCount(); ++i) {
        m_items[i] = CardItem{0, cards[i]};
    }
    UpdateLayout();
}

// Writes the raised cards in hand order and returns their number. The caller's array needs room
// for as many cards as the hand holds.
int CCardControl::GetRaisedCards(BYTE out[]) const {
    int raised = 0;
    for (int i = 0; i < m_items.GetCount(); ++i) {
        if (m_items[i].raised != 0) {
            out[raised++] = m_items[i].card;
        }
    }
    return raised;
}

void CCardControl::RaiseCards(const BYTE cards[], int count) {
    for (int i = 0; i < m_items.GetCount(); ++i) {
        m_items[i].raised = 0;
    }
    for (int c = 0; c < count; ++c) {
        for (int i = 0; i < m_items.GetCount(); ++i) {
            // Skipping cards already raised makes duplicates work: asking for the same byte twice
            // raises two copies. A card that is not in the hand is passed over.
            if (m_items[i].raised == 0 && m_items[i].card == cards[c]) {
                m_items[i].raised = 1;
                break;
            }
        }
    }
    UpdateLayout();
}

void CCardControl::SetAllRaised(BYTE raised) {
    bool changed = false;
    for (int i = 0; i < m_items.GetCount(); ++i) {
        // Notes whether any card really changes, so that a repeated call does not rebuild the
        // region and repaint.
        changed = changed || m_items[i].raised != raised;
        m_items[i].raised = raised;
    }
    if (changed) {
        UpdateLayout();
    }
}

void CCardControl::SetFaceUp(bool faceUp) {
    const BYTE value = faceUp ? 1 : 0;
    if (m_faceUp != value) {
        m_faceUp = value;
        if (GetSafeHwnd() != nullptr) {
            // Turning the cards alters neither size nor shape, so a repaint is enough and the
            // layout stays.
            Invalidate(FALSE);
        }
    }
}

void CCardControl::SetHorizontal(bool horizontal) {
    const BYTE value = horizontal ? 1 : 0;
    if (m_horizontal != value) {
        m_horizontal = value;
        UpdateLayout();
    }
}

// Only stores the values, as SetAnchor does; they take effect at the next layout, for instance
// through SetCards.
void CCardControl::SetCardSpacing(int horizontal, int vertical, int raise) {
    m_spacingX = horizontal;
    m_spacingY = vertical;
    m_raise = raise;
}

void CCardControl::SetAnchor(int x, int y, int alignX, int alignY) {
    m_anchorX = x;
    m_anchorY = y;
    m_alignX = alignX;
    m_alignY = alignY;
}

// --- layout ---

CSize CCardControl::CardsSize() const {
    const int count = m_items.GetCount();
    if (m_horizontal != 0) {
        // The first card counts in full and each further one adds the spacing: three cards at 20
        // are one card width plus 40. The height always includes the raise, so the window keeps
        // its size when a card goes up.
        return {count > 0 ? CellWidth() + (count - 1) * m_spacingX : 0, CellHeight() + m_raise};
    }
    return {CellWidth(), count > 0 ? CellHeight() + (count - 1) * m_spacingY : 0};
}

CPoint CCardControl::CardOrigin(int index) const {
    if (m_horizontal != 0) {
        // A raised card sits at the top edge and a lowered one m_raise below it. A vertical hand
        // has no such offset.
        return {index * m_spacingX, m_items[index].raised != 0 ? 0 : m_raise};
    }
    return {0, index * m_spacingY};
}

void CCardControl::UpdateLayout() {
    if (GetSafeHwnd() == nullptr) {
        return;
    }
    const CSize size = CardsSize();
    SetWindowPos(nullptr, AlignedStart(m_anchorX, size.cx, m_alignX),
                 AlignedStart(m_anchorY, size.cy, m_alignY), size.cx, size.cy, SWP_NOZORDER | SWP_NOACTIVATE);
    // The window frees the region it held when it takes the new one.
    m_region.DeleteObject();
    // Starts from an empty region to which the loop adds each card; an empty hand leaves it empty.
    m_region.CreateRectRgn(0, 0, 0, 0);
    for (int i = 0; i < m_items.GetCount(); ++i) {
        const CPoint origin = CardOrigin(i);
        CRgn card;
        // The region leaves out its right and bottom edges, so one is added to cover the whole
        // card.
        card.CreateRoundRectRgn(origin.x, origin.y, origin.x + CellWidth() + 1, origin.y + CellHeight() + 1,
                                CORNER, CORNER);
        m_region.CombineRgn(&m_region, &card, RGN_OR);
    }
    SetWindowRgn(m_region, TRUE);
    Invalidate(TRUE);
}

// --- drawing ---

// Drawn whole into a memory bitmap, then copied: a changed hand never shows half drawn.
void CCardControl::OnPaint() {
    CPaintDC dc(this);
    CRect client;
    GetClientRect(&client);
    CDC memory;
    memory.CreateCompatibleDC(&dc);
    CBitmap bitmap;
    if (!bitmap.CreateCompatibleBitmap(&dc, client.Width(), client.Height())) {
        return;
    }
    CBitmap* original = memory.SelectObject(&bitmap);
    // Drawn from first to last, so each card lies over the one before; HitTestCard counts on this
    // order.
    for (int i = 0; i < m_items.GetCount(); ++i) {
        DrawCard(memory, i);
    }
    dc.BitBlt(0, 0, client.Width(), client.Height(), &memory, 0, 0, SRCCOPY);
    // The bitmap is destroyed before the memory context and must be deselected by then.
    memory.SelectObject(original);
}

void CCardControl::DrawCard(CDC& dc, int index) const {
    const CardItem& item = m_items[index];
    const CPoint origin = CardOrigin(index);
    // Card 0 stands for an unknown card and shows the back even when the hand is face up.
    const CPoint cell = m_faceUp != 0 && item.card != 0 ? FaceCell(item.card) : BACK_CELL;
    Sheet().sheet.BitBlt(dc.GetSafeHdc(), origin.x, origin.y, CellWidth(), CellHeight(), cell.x * CellWidth(),
                         cell.y * CellHeight(), SRCCOPY);
}

// --- hit testing ---

int CCardControl::HitTestCard(CPoint point) const {
    // A vertical hand is not selectable by mouse: it gives -1, as an empty one does.
    const int count = m_items.GetCount();
    if (m_horizontal == 0 || count == 0) {
        return -1;
    }
    // Without spacing every card lies on the last one.
    const int index = m_spacingX > 0 ? std::clamp(point.x / m_spacingX, 0, count - 1) : count - 1;
    const auto covers = [&](int i) {
        const int top = m_items[i].raised != 0 ? 0 : m_raise;
        return point.y >= top && point.y < top + CellHeight();
    };
    // The topmost card in this column may not reach the point's height. Above a lowered card, for
    // example, a raised card further left can still show, so the search goes on to the left.
    for (int i = index; i >= 0; --i) {
        if (covers(i)) {
            return i;
        }
    }
    return 0;
}

// --- the mouse ---

BOOL CCardControl::OnSetCursor(CWnd* window, UINT hitTest, UINT message) {
    if (m_selectable != 0) {
        ::SetCursor(AfxGetApp()->LoadCursor(IDC_CARD_CURSOR));
        return TRUE;
    }
    return CWnd::OnSetCursor(window, hitTest, message);
}

void CCardControl::OnLButtonDown(UINT /*flags*/, CPoint point) {
    if (TakesMouse()) {
        // Only remembers the card; the toggle waits for a release over the same one.
        m_pressIndex = HitTestCard(point);
    }
}

void CCardControl::OnLButtonUp(UINT /*flags*/, CPoint point) {
    if (m_pressIndex == -1 || !TakesMouse()) {
        return;
    }
    // The press is used up: a later release without a press of its own toggles nothing.
    const int pressed = std::exchange(m_pressIndex, -1);
    // Besides cancelling a press that was dragged away, this keeps the index valid if the hand
    // shrank in between, since the hit test returns only cards now held or -1.
    if (HitTestCard(point) != pressed) {
        return;
    }
    // Flipped before the message goes out, so the owner finds the new state when it asks for the
    // raised cards.
    m_items[pressed].raised ^= 1;
    PostToEngine(IDM_CARD_CLICKED);
    UpdateLayout();
}

// Works anywhere on the control, whichever card lies under the pointer, and needs no earlier
// press.
void CCardControl::OnRButtonUp(UINT /*flags*/, CPoint /*point*/) {
    if (TakesMouse()) {
        PostToEngine(IDM_CARD_OUT);
    }
}

void CCardControl::PostToEngine(UINT message) {
    // Without an owner the message is dropped, and the control still raises and lowers its cards.
    if (m_owner != nullptr) {
        m_owner->PostEngineMessage(message, 0, 0);
    }
}

} // namespace Savern
