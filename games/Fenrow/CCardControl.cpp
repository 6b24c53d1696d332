/*
 * Draws a hand as one overlapping row in its own child window and turns mouse sweeps into raised
 * or lowered cards. SetCards fills the card and raised arrays that painting, hit testing and
 * layout share; UpdateLayout then fits the window and its region to them. A press and the moves
 * after it only set shadow marks, while the release changes the raised flags, lays out again and
 * then tells the view. A right click keeps a point for the tip, which ShowCountTip uses up and a
 * timer hides. Layout does nothing before the window exists, so it has to run again after
 * creation.
 */
#include "CCardControl.h"

#include "classlib/CBitmap.h"
#include "classlib/CWinApp.h"
#include "classlib/Cursor.h"
#include "classlib/WindowDC.h"
#include "tovrel/CTovrelView.h"

#include <algorithm>

namespace Fenrow {

namespace {

constexpr LPCWSTR COLOUR_NAMES[] = {u"方块", u"梅花", u"红桃", u"黑桃", u"主"};
constexpr BYTE SMALL_JOKER_BYTE = 0x41;
constexpr BYTE BIG_JOKER_BYTE = 0x42;
// Both joker cells lie in row 4 of the sheet (4 * 105 = 420), in its first two columns. They are
// fixed numbers and do not follow m_cardWidth or m_cardHeight.
constexpr CPoint SMALL_JOKER_CELL{0, 420};
constexpr CPoint BIG_JOKER_CELL{78, 420};
constexpr int CORNER = 2;

// With anchor 400 and size 200 the start is 300 for alignment 1, 200 for 2 and 400 for any other
// value.
int AlignedStart(int anchor, int size, int align) {
    switch (align) {
    case 1:
        return anchor - size / 2;
    case 2:
        return anchor - size;
    default:
        return anchor;
    }
}

} // namespace

IMPLEMENT_DYNAMIC(CAInfo, CWnd)

BEGIN_MESSAGE_MAP(CAInfo, CWnd)
ON_WM_CREATE()
ON_WM_PAINT()
END_MESSAGE_MAP()

int CAInfo::OnCreate(LPCREATESTRUCT createStruct) {
    if (CWnd::OnCreate(createStruct) == -1) {
        return -1;
    }
    // Without a class brush Windows does not erase the background before each paint, which would
    // flicker. The setting belongs to the window class, so it reaches every window of that class.
    SetClassLongPtr(GetSafeHwnd(), GCLP_HBRBACKGROUND, 0);
    MoveWindow(0, 0, 0, 0);
    return 0;
}

void CAInfo::SetTipText(const CString& text, int colourIndex) {
    m_text = text;
    // Keeps TextColour inside its five colours: -1 becomes 0 and 9 becomes 4.
    m_colourIndex = std::clamp(colourIndex, 0, 4);
}

COLORREF CAInfo::TextColour() const {
    return m_colours[m_colourIndex];
}

// Opaque text: its cell is filled with the tip's yellow.
void CAInfo::OnPaint() {
    CPaintDC dc(this);
    dc.SetBkMode(OPAQUE);
    dc.SetBkColor(TIP_BACKGROUND);
    dc.SetTextColor(TextColour());
    dc.TextOut(0, 0, m_text);
}

BEGIN_MESSAGE_MAP(CCardControl, CWnd)
ON_WM_CREATE()
ON_WM_PAINT()
ON_WM_LBUTTONDOWN()
ON_WM_LBUTTONUP()
ON_WM_SETCURSOR()
ON_WM_RBUTTONUP()
ON_WM_TIMER()
ON_WM_MOUSEMOVE()
END_MESSAGE_MAP()

CCardControl::CCardControl() {
    m_cardSheet.LoadImageW(u"Fenrow\\image\\base\\card.png");
    m_sweepShadow.LoadImageW(u"Fenrow\\image\\base\\shadow1.png");
}

int CCardControl::OnCreate(LPCREATESTRUCT createStruct) {
    if (CWnd::OnCreate(createStruct) == -1) {
        return -1;
    }
    SetClassLongPtr(GetSafeHwnd(), GCLP_HBRBACKGROUND, 0);
    // The tip needs this window's handle as its parent, so it can't be created earlier. It starts
    // hidden and without size; ShowCountTip gives it both place and size.
    m_tip.Create(nullptr, nullptr, WS_CHILD, CRect(0, 0, 0, 0), this, 0);
    return 0;
}

void CCardControl::SetShowFace(BYTE show) {
    m_showFace = show;
    // The face changes neither size nor outline, so a repaint is enough and no layout is needed.
    if (GetSafeHwnd() != nullptr) {
        Invalidate(FALSE);
    }
}

void CCardControl::SetCardSpacing(int horizontal, int vertical, int raise) {
    m_horizontalSpacing = horizontal;
    m_verticalSpacing = vertical;
    m_raiseDistance = raise;
    m_groupGap = horizontal - 1;
    UpdateLayout();
}

void CCardControl::SetAnchor(CPoint anchor, int xAlign, int yAlign) {
    m_anchor = anchor;
    m_xAlign = xAlign;
    m_yAlign = yAlign;
    UpdateLayout();
}

BYTE CCardControl::SetGroupGaps(const BYTE* indices, BYTE count) {
    // Only stores the gaps; the window takes its new width at the next UpdateLayout, for instance
    // through SetCards.
    m_gapCount = std::min(count, MAX_GROUP_GAPS);
    std::copy_n(indices, m_gapCount, m_gapIndices);
    return m_gapCount;
}

bool CCardControl::SetCards(const BYTE* cards, const BYTE* raised, BYTE count) {
    // The limit also protects m_sweepMarks, a fixed array that OnPaint indexes by card.
    count = std::min(count, MAX_HAND_CARDS);
    // The arrays grow but never shrink, so entries from m_cardCount on may be left from a larger
    // hand. Loops have to stop at m_cardCount, not at size().
    if (m_cards.size() < count) {
        m_cards.resize(count);
        m_raised.resize(count);
    }
    std::copy_n(cards, count, m_cards.begin());
    if (raised != nullptr) {
        std::copy_n(raised, count, m_raised.begin());
    } else {
        std::fill_n(m_raised.begin(), count, BYTE{0});
    }
    m_cardCount = count;
    UpdateLayout();
    return true;
}

// Copies the raised cards in hand order. With a null buffer it only counts them, so a caller can
// ask for the size first.
BYTE CCardControl::GetRaisedCards(BYTE* out) const {
    BYTE count = 0;
    for (BYTE i = 0; i < m_cardCount; ++i) {
        if (m_raised[i] != 0) {
            if (out != nullptr) {
                out[count] = m_cards[i];
            }
            ++count;
        }
    }
    return count;
}

BYTE CCardControl::GetCards(BYTE* cards, BYTE* raised) const {
    if (cards != nullptr) {
        std::copy_n(m_cards.begin(), m_cardCount, cards);
    }
    if (raised != nullptr) {
        std::copy_n(m_raised.begin(), m_cardCount, raised);
    }
    return m_cardCount;
}

CSize CCardControl::RowSize() const {
    if (m_cardCount == 0) {
        return {0, 0};
    }
    // 27 cards at spacing 18 without gaps give 26 * 18 + 78 = 546. The height includes the raise
    // distance even when no card is raised, so raising one does not resize or shift the row.
    return {m_gapCount * m_groupGap + (m_cardCount - 1) * m_horizontalSpacing + m_cardWidth,
            m_cardHeight + m_raiseDistance};
}

// The window spans the row; its region is the cards' outline, so only the cards take the mouse.
void CCardControl::UpdateLayout() {
    if (GetSafeHwnd() == nullptr) {
        return;
    }
    const CSize size = RowSize();
    MoveWindow(AlignedStart(m_anchor.x, size.cx, m_xAlign), AlignedStart(m_anchor.y, size.cy, m_yAlign),
               size.cx, size.cy, TRUE);
    Invalidate(FALSE);
    CRgn outline;
    outline.CreateRectRgn(0, 0, 0, 0);
    for (BYTE i = 0; i < m_cardCount; ++i) {
        const int left = i * m_horizontalSpacing;
        const int top = CardTop(i);
        CRgn card;
        // Region bounds leave out the right and bottom edge, hence the extra pixel on both. The
        // outline follows each card's raised state, so it has to be rebuilt whenever a card moves.
        card.CreateRoundRectRgn(left, top, left + m_cardWidth + 1, top + m_cardHeight + 1, CORNER, CORNER);
        outline.CombineRgn(&outline, &card, RGN_OR);
    }
    // The old region is released first because the object can hold one handle only, and RGN_COPY
    // needs an existing region as its target.
    m_windowRegion.DeleteObject();
    m_windowRegion.CreateRectRgn(0, 0, 0, 0);
    m_windowRegion.CombineRgn(&outline, nullptr, RGN_COPY);
    SetWindowRgn(m_windowRegion, TRUE);
}

BYTE CCardControl::HitTestCard(CPoint point) const {
    if (m_horizontal == 0 || m_cardCount == 0 || m_horizontalSpacing <= 0) {
        return NO_CARD_INDEX;
    }
    // Later cards lie on top, so the strip under x belongs to the card that starts there. The
    // clamp gives the last card its full width: with 3 cards, x = 100 yields 100 / 18 = 5 and
    // becomes 2. Points beside the row also fall to an end card, which lets a sweep run past the
    // ends.
    const int column = std::clamp(point.x / m_horizontalSpacing, 0, m_cardCount - 1);
    if (m_raised[column] != 0 ? point.y <= m_cardHeight : point.y >= m_raiseDistance) {
        return static_cast<BYTE>(column);
    }
    // The strip above a lowered or below a raised card: a card further left may show there.
    const int reach = m_cardWidth / m_horizontalSpacing;
    // With 78 / 18 = 4, no card more than four places to the left can extend under this column.
    // The search goes right to left because the nearer card lies on top. At y = 5 a lowered card 3
    // is missed, but a raised card 2 shows there and is returned.
    for (int i = column - 1; i >= 0 && i >= column - reach; --i) {
        if (m_raised[i] != 0 ? point.y < m_raiseDistance : point.y > m_cardHeight) {
            return static_cast<BYTE>(i);
        }
    }
    return NO_CARD_INDEX;
}

// --- drawing ---

void CCardControl::OnPaint() {
    // Constructed before the empty check, because CPaintDC marks the window as painted; otherwise
    // Windows would keep sending WM_PAINT.
    CPaintDC dc(this);
    if (m_cardCount == 0) {
        return;
    }
    CRect client;
    GetClientRect(&client);
    // The cards are drawn into a bitmap and copied in one step, so the overlapping draws never
    // show on screen.
    CDC memory;
    CBitmap bitmap;
    if (!memory.CreateCompatibleDC(&dc) ||
        !bitmap.CreateCompatibleBitmap(&dc, client.Width(), client.Height())) {
        return;
    }
    CBitmap* previous = memory.SelectObject(&bitmap);
    // Drawn left to right so that each card covers the one before it, the same order HitTestCard
    // assumes.
    for (BYTE i = 0; i < m_cardCount; ++i) {
        const BYTE card = m_cards[i];
        CPoint cell(0, 0);
        // The low half of the byte gives the column and the high half the row: 0x2D leads to (12 *
        // 78, 2 * 105) = (936, 210).
        if (m_showFace != 0 && card != 0) {
            cell = card == SMALL_JOKER_BYTE ? SMALL_JOKER_CELL
                   : card == BIG_JOKER_BYTE
                       ? BIG_JOKER_CELL
                       : CPoint(((card & 0x0F) - 1) * m_cardWidth, (card >> 4) * m_cardHeight);
        }
        const int left = i * m_horizontalSpacing;
        const int top = CardTop(i);
        m_cardSheet.DrawImage(&memory, left, top, m_cardWidth, m_cardHeight, cell.x, cell.y);
        // The shadow goes on before the next card is drawn, so it darkens only the visible strip
        // of a marked card.
        if (m_sweepMarks[i] != 0) {
            m_sweepShadow.DrawImage(&memory, left, top);
        }
    }
    dc.BitBlt(0, 0, client.Width(), client.Height(), &memory, 0, 0, SRCCOPY);
    // A bitmap can't be deleted while it is selected into a device context, so the old one goes
    // back before both are destroyed.
    memory.SelectObject(previous);
}

// --- the mouse ---

BOOL CCardControl::OnSetCursor(CWnd* window, UINT hitTest, UINT message) {
    if (m_selectable == 0) {
        return CWnd::OnSetCursor(window, hitTest, message);
    }
    if (const HCURSOR cursor = AfxGetApp()->LoadCursor(IDC_CARD_CURSOR)) {
        ::SetCursor(cursor);
    }
    // TRUE tells Windows that the cursor is settled; otherwise default handling could replace it.
    return TRUE;
}

void CCardControl::OnLButtonDown(UINT /*flags*/, CPoint point) {
    if (m_selectable != 0) {
        // A press on no card leaves NO_CARD_INDEX here, and the release then changes no card.
        m_dragStart = HitTestCard(point);
        if (m_dragStart != NO_CARD_INDEX) {
            m_sweepMarks[m_dragStart] = 1;
        }
    }
    m_dragging = 1;
    m_pressPoint = point;
    m_lastPoint = point;
}

void CCardControl::SetMarks(BYTE first, BYTE last, BYTE value) {
    if (first == NO_CARD_INDEX || last == NO_CARD_INDEX) {
        return;
    }
    // A first greater than last leaves the loop empty; the bound by m_cardCount keeps the marks
    // within the hand.
    for (int i = first; i <= last && i < m_cardCount; ++i) {
        m_sweepMarks[i] = value;
    }
}

// The marks follow the sweep from the press card to the card under the pointer; cards the pointer
// came back over lose theirs.
void CCardControl::OnMouseMove(UINT /*flags*/, CPoint point) {
    if (m_dragging == 0) {
        return;
    }
    const int y = point.y;
    if (point.x > m_pressPoint.x) {
        // All three points are tested at the pointer's present height, not at the heights where
        // they were recorded.
        const BYTE a = HitAt(m_pressPoint.x, y);
        const BYTE b = HitAt(point.x, y);
        const BYTE c = HitAt(m_lastPoint.x, y);
        if (point.x < m_lastPoint.x) {
            // Clearing comes before marking because both ranges include the card under the
            // pointer. Pressed on card 1, swept to 5 and back to 3: cards 3 to 5 lose their marks,
            // then 1 to 3 are set, so 3 stays marked.
            SetMarks(b, c, 0);
        }
        SetMarks(a, b, 1);
    } else {
        const BYTE a = HitAt(m_lastPoint.x, y);
        const BYTE b = HitAt(point.x, y);
        const BYTE c = HitAt(m_pressPoint.x, y);
        if (m_lastPoint.x < point.x) {
            SetMarks(a, b, 0);
        }
        SetMarks(b, c, 1);
    }
    m_lastPoint = point;
    Invalidate(FALSE);
}

// The whole sweep takes the opposite of the released card's old state. A release on no card ends the
// sweep and changes nothing.
void CCardControl::OnLButtonUp(UINT /*flags*/, CPoint point) {
    m_dragging = 0;
    std::fill(std::begin(m_sweepMarks), std::end(m_sweepMarks), BYTE{0});
    // The marks are already cleared at this point, so even a release that changes nothing takes
    // the shadows away.
    if (m_selectable == 0 || m_dragStart == NO_CARD_INDEX) {
        Invalidate(FALSE);
        return;
    }
    m_dragStart = NO_CARD_INDEX;
    const BYTE released = HitTestCard(point);
    m_releasePoint = point;
    if (released == NO_CARD_INDEX) {
        Invalidate(FALSE);
        return;
    }
    // This is also the new state of the whole range. Pressed on a lowered card 5 and released on a
    // raised card 2, it is 0, and cards 2 to 5 are all lowered.
    const BYTE wasLowered = m_raised[released] == 0 ? 1 : 0;
    BYTE pressed = HitTestCard(m_pressPoint);
    if (pressed == NO_CARD_INDEX) {
        pressed = released;
    }
    const BYTE first = std::min(pressed, released);
    const BYTE last = std::max(pressed, released);
    for (int i = first; i <= last; ++i) {
        m_raised[i] = wasLowered;
    }
    // The flags and the layout are finished before the view hears of the click, so whatever it
    // reads back is the new state.
    UpdateLayout();
    NotifyParent(IDM_CARD_CLICK, released, wasLowered);
}

void CCardControl::OnRButtonUp(UINT flags, CPoint point) {
    const BYTE hit = HitTestCard(point);
    // Only the first right click sets the place; later ones keep it until ShowCountTip has used
    // it. It is set before the view is told, so a tip opened in answer already finds it.
    if (m_tipPoint == CPoint(TIP_UNSET, TIP_UNSET)) {
        m_tipPoint = point;
    }
    NotifyParent(IDM_RIGHT_CLICK, hit, 1);
    CWnd::OnRButtonUp(flags, point);
}

void CCardControl::NotifyParent(UINT message, WPARAM wParam, LPARAM lParam) {
    // A parent of another type, or none, makes the cast null and the message is dropped.
    if (auto* view = dynamic_cast<CTovrelView*>(GetParent())) {
        view->SendEngineMessage(message, wParam, lParam);
    }
}

void CCardControl::ShowCountTip(BYTE count, BYTE colourIndex) {
    // A tip that is still showing is neither replaced nor moved, and its timer is not restarted.
    if (m_tip.GetSafeHwnd() == nullptr || m_tip.IsWindowVisible()) {
        return;
    }
    CString text;
    text.Format(u"%d张%s", static_cast<int>(count), COLOUR_NAMES[std::min<int>(colourIndex, 4)]);
    text = text.Left(TIP_MAX_CHARS);
    m_tip.SetTipText(text, colourIndex);
    // The width follows the text: 5 cards of colour 2 give "5张红桃", four characters and so 32
    // pixels.
    m_tip.MoveWindow(m_tipPoint.x, m_tipPoint.y, TIP_CHAR_WIDTH * text.GetLength(), TIP_HEIGHT);
    m_tip.ShowWindow(SW_SHOW);
    // Frees the place for the next right click; this has to come after MoveWindow has read the
    // point.
    m_tipPoint = CPoint(TIP_UNSET, TIP_UNSET);
    SetTimer(IDT_HIDE_TIP, TIP_SHOWN_MS);
}

void CCardControl::OnTimer(UINT_PTR id) {
    // Windows timers repeat until they are killed, so this makes the tip's timer fire once for
    // each showing.
    KillTimer(IDT_HIDE_TIP);
    m_tip.ShowWindow(SW_HIDE);
    CWnd::OnTimer(id);
}

} // namespace Fenrow
