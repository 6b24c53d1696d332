/*
 * Shows a hand of cards as a row or column in a child window and turns clicks and drags into
 * raised cards. Changes to the items or to the geometry go through UpdateLayout, which measures
 * the cards, places the window by its anchor and cuts its region from the same CardOrigin that
 * DrawCard uses, so shape and picture agree. A press stores a card index, moves mark the cards up
 * to the pointer, and the release turns the run into toggled cards before the owner is told. The
 * pictures and the cell size taken from them are shared by all controls and exist only while at
 * least one control lives.
 */
#include "CCardControl.h"

#include "CTableView.h"
#include "classlib/CWinApp.h"
#include "classlib/Cursor.h"
#include "classlib/Exceptions.h"
#include "classlib/WindowDC.h"
#include "vanthimage/CPngImage.h"

#include <algorithm>

namespace Corlith {

namespace {

// The card sheet: 13 columns of values, rows of suits; row 4 holds the two jokers and the back.
constexpr int SHEET_COLUMNS = 13;
constexpr int SHEET_ROWS = 5;
// Column 2 of row 4, the same cell FaceCell would work out for a card byte of 0x43.
constexpr CPoint BACK_CELL{2, 4};
constexpr int CORNER = 2;

// The pictures every control draws with, held while any control lives.
struct SharedPictures {
    CPngImage sheet;
    CPngImage mark;
    // Number of living controls; the pictures are loaded when it leaves 0 and destroyed when it
    // returns to 0.
    int users = 0;
};

SharedPictures& Pictures() {
    static SharedPictures pictures;
    return pictures;
}

// Gives the start coordinate of a span so that the anchor falls on its start, middle or end. With
// anchor 100 and size 51, centring gives 100 - 25 = 75 and end alignment 49; an unknown align
// value acts like ALIGN_START.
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

// The sheet cell of a face; the back for a card byte the sheet has no cell for.
CPoint FaceCell(BYTE card) {
    // The low four bits count values from 1 and the high four bits are the sheet row: 0x2D gives
    // column 12, row 2. A low part of 0 gives column -1 and so the back.
    const int column = (card & 0x0F) - 1;
    const int row = card / 16;
    if (column < 0 || row >= SHEET_ROWS) {
        return BACK_CELL;
    }
    return {column, row};
}

} // namespace

BEGIN_MESSAGE_MAP(CCardControl, CWnd)
ON_WM_PAINT()
ON_WM_SETCURSOR()
ON_WM_RBUTTONUP()
ON_WM_LBUTTONUP()
ON_WM_LBUTTONDOWN()
ON_WM_MOUSEMOVE()
END_MESSAGE_MAP()

CCardControl::CCardControl() {
    SharedPictures& pictures = Pictures();
    // The count is read before it is raised, so only the control that finds 0 loads the pictures.
    if (pictures.users++ == 0) {
        pictures.sheet.LoadImageW(u"Corlith\\Images\\base\\card.png");
        pictures.mark.LoadImageW(u"Corlith\\Images\\base\\shadow1.png");
    }
}

CCardControl::~CCardControl() {
    SharedPictures& pictures = Pictures();
    // The last control to go releases the pictures; one made after that finds 0 again and reloads
    // them.
    if (--pictures.users == 0) {
        pictures.sheet.DestroyImage();
        pictures.mark.DestroyImage();
    }
}

// Derived from the loaded sheet, so it has a meaning only while a control holds the pictures. The
// division drops any remainder.
int CCardControl::CellWidth() {
    return Pictures().sheet.GetWidth() / SHEET_COLUMNS;
}

int CCardControl::CellHeight() {
    return Pictures().sheet.GetHeight() / SHEET_ROWS;
}

// --- the cards ---

void CCardControl::SetCards(const BYTE cards[], int count) {
    // Checked before the list is resized, so the old hand stays as it was when the exception is
    // raised.
    if (count < 0) {
        AfxThrowInvalidArgException();
    }
    m_items.SetSize(count);
    for (int i = 0; i < count; ++i) {
        // The fields are raised, card, marked: a new hand starts lowered and without marks.
        m_items[i] = CardItem{0, cards[i], 0};
    }
    UpdateLayout();
}

int CCardControl::GetCards(BYTE out[]) const {
    for (int i = 0; i < m_items.GetCount(); ++i) {
        out[i] = m_items[i].card;
    }
    return m_items.GetCount();
}

int CCardControl::GetRaisedCards(BYTE out[]) const {
    int raised = 0;
    for (int i = 0; i < m_items.GetCount(); ++i) {
        if (m_items[i].raised != 0) {
            // Written without gaps, so entries of out from the returned number on keep what they
            // held.
            out[raised++] = m_items[i].card;
        }
    }
    return raised;
}

void CCardControl::RaiseCards(const BYTE cards[], int n, int count) {
    if (n <= 0) {
        return;
    }
    // Limits a count larger than the hand; a negative one leaves the loop without a step.
    const int last = std::min(count, m_items.GetCount());
    bool matched = false;
    for (int i = 0; i < last; ++i) {
        // Matching is by card byte, so one entry in cards raises every item that carries the same
        // byte.
        if (std::find(cards, cards + n, m_items[i].card) != cards + n) {
            m_items[i].raised = 1;
            matched = true;
        }
    }
    if (matched) {
        UpdateLayout();
    }
}

void CCardControl::LowerCards(int count) {
    const int last = std::min(count, m_items.GetCount());
    for (int i = 0; i < last; ++i) {
        m_items[i].raised = 0;
    }
    UpdateLayout();
}

void CCardControl::SetAllRaised(bool raised) {
    const BYTE value = raised ? 1 : 0;
    bool changed = false;
    for (int i = 0; i < m_items.GetCount(); ++i) {
        // Compared before the write on the next line; the other way round no change would ever be
        // seen.
        changed = changed || m_items[i].raised != value;
        m_items[i].raised = value;
    }
    if (changed) {
        UpdateLayout();
    }
}

// --- layout ---

void CCardControl::SetCardSpacing(int spacingX, int spacingY, int raiseHeight) {
    m_spacingX = spacingX;
    m_spacingY = spacingY;
    m_raiseHeight = raiseHeight;
    UpdateLayout();
}

void CCardControl::SetAnchor(int x, int y, int alignX, int alignY) {
    m_anchorX = x;
    m_anchorY = y;
    m_alignX = alignX;
    m_alignY = alignY;
    UpdateLayout();
}

void CCardControl::SetDirection(bool horizontal) {
    if (m_horizontal != horizontal) {
        m_horizontal = horizontal;
        UpdateLayout();
    }
}

void CCardControl::SetFaceUp(bool faceUp) {
    if (m_faceUp != faceUp) {
        m_faceUp = faceUp;
        // Size and shape do not depend on the face, so a repaint is enough. No erase is needed, as
        // OnPaint copies over the whole client area.
        if (GetSafeHwnd() != nullptr) {
            Invalidate(FALSE);
        }
    }
}

CSize CCardControl::CardsSize() const {
    const int count = m_items.GetCount();
    if (m_horizontal) {
        // Each card but the last adds only the spacing: 17 cards at spacing 20 are 320 pixels plus
        // one cell wide. The height includes the raise height even when no card is raised, so
        // raising one does not move the window.
        const int width = count == 0 ? 0 : CellWidth() + (count - 1) * m_spacingX;
        return {width, m_raiseHeight + CellHeight()};
    }
    const int height = count == 0 ? 0 : CellHeight() + (count - 1) * m_spacingY;
    return {CellWidth(), height};
}

CPoint CCardControl::CardOrigin(int index) const {
    if (m_horizontal) {
        // A raised card is drawn at the top edge and a lowered one m_raiseHeight below it. With
        // the default values card 3 lies at (60, 0) raised and at (60, 20) lowered; a column
        // ignores the raised state.
        return {m_spacingX * index, m_items[index].raised != 0 ? 0 : m_raiseHeight};
    }
    return {0, m_spacingY * index};
}

// Places the window at the anchor and shapes it to the cards.
void CCardControl::UpdateLayout() {
    // Setters may run before the window is created; the stored values take effect at the first
    // layout after that.
    if (GetSafeHwnd() == nullptr) {
        return;
    }
    const CSize size = CardsSize();
    m_origin = CPoint(AlignedStart(m_anchorX, size.cx, m_alignX), AlignedStart(m_anchorY, size.cy, m_alignY));
    SetWindowPos(nullptr, m_origin.x, m_origin.y, size.cx, size.cy, SWP_NOZORDER | SWP_NOACTIVATE);
    // The old region is dropped and an empty one made first, because CombineRgn needs an existing
    // region to add each card to.
    m_region.DeleteObject();
    m_region.CreateRectRgn(0, 0, 0, 0);
    for (int i = 0; i < m_items.GetCount(); ++i) {
        const CPoint origin = CardOrigin(i);
        CRgn card;
        // The extra one to the right and below makes up for GDI regions leaving out those two
        // edges.
        card.CreateRoundRectRgn(origin.x, origin.y, origin.x + CellWidth() + 1, origin.y + CellHeight() + 1,
                                CORNER, CORNER);
        m_region.CombineRgn(&m_region, &card, RGN_OR);
    }
    // TRUE has the window redrawn with its new shape, which is why callers of the layout need no
    // Invalidate of their own.
    SetWindowRgn(m_region, TRUE);
}

// --- drawing ---

// Drawn whole into a memory bitmap, then copied: a moving card never shows half drawn.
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
    // Ascending order lets each card cover the one to its left; HitTestCard relies on this
    // overlap.
    for (int i = 0; i < m_items.GetCount(); ++i) {
        DrawCard(memory, i);
    }
    dc.BitBlt(0, 0, client.Width(), client.Height(), &memory, 0, 0, SRCCOPY);
    // The bitmap is destroyed before the memory context, being declared after it, so it must be
    // deselected here.
    memory.SelectObject(original);
}

void CCardControl::DrawCard(CDC& dc, int index) const {
    const CardItem& item = m_items[index];
    const CPoint origin = CardOrigin(index);
    // A card byte of 0 stands for an unknown card and shows the back even when the hand is face
    // up.
    const CPoint cell = m_faceUp && item.card != 0 ? FaceCell(item.card) : BACK_CELL;
    SharedPictures& pictures = Pictures();
    pictures.sheet.DrawImage(&dc, origin.x, origin.y, CellWidth(), CellHeight(), cell.x * CellWidth(),
                             cell.y * CellHeight());
    if (item.marked != 0) {
        pictures.mark.DrawImage(&dc, origin.x, origin.y);
    }
}

// --- hit testing ---

int CCardControl::HitTestCard(CPoint point) const {
    const int count = m_items.GetCount();
    if (!m_horizontal || count == 0) {
        return -1;
    }
    // Without spacing every card lies on the last one.
    const int index = m_spacingX > 0 ? std::clamp(point.x / m_spacingX, 0, count - 1) : count - 1;
    // Tests the height only, as the column already comes from the division: at spacing 20, x = 65
    // gives card 3. A raised card leaves the bottom band free, a lowered one the top band.
    const auto covers = [&](int i) {
        return m_items[i].raised != 0 ? point.y <= CellHeight() : point.y >= m_raiseHeight;
    };
    if (covers(index)) {
        return index;
    }
    // The point lies in the band the card leaves free: the nearest card to its left that fills it.
    for (int i = index - 1; i >= 0; --i) {
        const bool raised = m_items[i].raised != 0;
        if ((!raised && point.y > CellHeight()) || (raised && point.y < m_raiseHeight)) {
            return i;
        }
    }
    return 0;
}

// --- the mouse ---

BOOL CCardControl::OnSetCursor(CWnd* window, UINT hitTest, UINT message) {
    if (m_selectable) {
        ::SetCursor(AfxGetApp()->LoadCursor(IDC_CARD_CURSOR));
        return TRUE;
    }
    return CWnd::OnSetCursor(window, hitTest, message);
}

void CCardControl::OnLButtonDown(UINT /*flags*/, CPoint point) {
    if (!TakesMouse()) {
        return;
    }
    // The last point starts at the press point, so the first move compares itself with the press
    // card.
    m_pressPoint = m_lastPoint = point;
    m_dragActive = true;
    m_pressIndex = HitTestCard(point);
}

// The marks cover the cards from the press card to the card under the pointer; cards the pointer
// has come back over lose their marks.
void CCardControl::OnMouseMove(UINT /*flags*/, CPoint point) {
    if (!TakesMouse() || !m_dragActive) {
        return;
    }
    m_edgeDrag = true;
    const int pointer = HitTestCard(point);
    const int previous = HitTestCard(m_lastPoint);
    if (m_pressIndex != -1 && pointer != -1) {
        // Pressed on card 3, moved to 7 and back to 5: cards 3 to 5 stay marked, 6 and 7 are
        // unmarked. Left of the press point the same happens mirrored.
        if (point.x > m_pressPoint.x) {
            SetMarks(m_pressIndex, pointer, 1);
            if (point.x < m_lastPoint.x) {
                SetMarks(pointer + 1, previous, 0);
            }
        } else if (point.x < m_pressPoint.x) {
            SetMarks(pointer, m_pressIndex, 1);
            if (point.x > m_lastPoint.x) {
                SetMarks(previous, pointer - 1, 0);
            }
        }
    }
    m_lastPoint = point;
    Invalidate(FALSE);
}

void CCardControl::OnLButtonUp(UINT /*flags*/, CPoint point) {
    if (!TakesMouse()) {
        return;
    }
    // Cleared before the check of the press card, so a release ends the drag even when no card was
    // pressed.
    m_dragActive = false;
    if (m_pressIndex == -1) {
        return;
    }
    m_releasePoint = point;
    const int release = HitTestCard(point);
    // ToggleRaised needs its lower index first, hence the swap for a drag to the left. A plain
    // click has the same card at both ends and toggles just that one.
    if (point.x < m_pressPoint.x) {
        ToggleRaised(release, m_pressIndex);
    } else {
        ToggleRaised(m_pressIndex, release);
    }
    // Runs after the toggle, which clears the marks of its run, so only marks left outside that
    // run are raised here.
    RaiseMarkedCards();
    // The press is used up: a later release without a press of its own toggles nothing.
    m_pressIndex = -1;
    PostToEngine(IDM_CARD_RAISED);
    UpdateLayout();
}

void CCardControl::OnRButtonUp(UINT /*flags*/, CPoint /*point*/) {
    if (TakesMouse()) {
        PostToEngine(IDM_CARD_RIGHT_CLICK);
    }
}

// --- the drag over the table ---

// The selection starts at the end card itself: a hit test at the edge point, which lies in the top band,
// would give the first card for either end.
void CCardControl::StartEdgeDrag(int side) {
    if (side == EDGE_LEFT || side == EDGE_RIGHT) {
        const CPoint edge = side == EDGE_LEFT ? CPoint(1, 0) : CPoint(CardsSize().cx + m_origin.x - 1, 0);
        m_pressPoint = m_lastPoint = m_releasePoint = edge;
        const int count = m_items.GetCount();
        // A column or an empty hand has no press card, which makes a following release toggle
        // nothing.
        m_pressIndex = !m_horizontal || count == 0 ? -1 : side == EDGE_LEFT ? 0 : count - 1;
    }
    m_dragActive = true;
    if (GetSafeHwnd() != nullptr) {
        Invalidate();
    }
}

void CCardControl::ApplyMarks() {
    for (int i = 0; i < m_items.GetCount(); ++i) {
        CardItem& item = m_items[i];
        if (item.marked != 0) {
            item.marked = 0;
            // The exclusive or works because raised holds only 0 or 1.
            item.raised ^= 1;
        }
    }
    // Puts the whole drag state back, so a release that still arrives finds no press card.
    m_pressPoint = m_lastPoint = m_releasePoint = CPoint();
    m_pressIndex = -1;
    m_dragActive = false;
    PostToEngine(IDM_CARD_RAISED);
    UpdateLayout();
}

void CCardControl::SetMarks(int first, int last, BYTE marked) {
    // Callers pass pointer + 1 or pointer - 1 unchecked; the limits keep the loop inside the hand.
    const int from = std::max(first, 0);
    const int to = std::min(last, m_items.GetCount() - 1);
    for (int i = from; i <= to; ++i) {
        m_items[i].marked = marked;
    }
}

void CCardControl::ToggleRaised(int first, int last) {
    const int from = std::max(first, 0);
    const int to = std::min(last, m_items.GetCount() - 1);
    for (int i = from; i <= to; ++i) {
        m_items[i].marked = 0;
        m_items[i].raised ^= 1;
    }
}

void CCardControl::RaiseMarkedCards() {
    for (int i = 0; i < m_items.GetCount(); ++i) {
        CardItem& item = m_items[i];
        if (item.marked != 0 && item.raised == 0) {
            item.raised = 1;
            item.marked = 0;
        }
    }
}

void CCardControl::PostToEngine(UINT message) {
    // Without an owner the message is dropped.
    if (m_owner != nullptr) {
        m_owner->PostEngineMessage(message, 0, 0);
    }
}

} // namespace Corlith
