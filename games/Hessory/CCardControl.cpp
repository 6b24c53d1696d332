/*
 * Draws up to three overlapping cards in a child window clipped to the outline of those cards. The
 * setters store state and, where the shape may change, pass through Reshape, which works out
 * origin, size and window region and asks for a repaint. OnPaint then takes one sheet cell per
 * card from CellOf. The card sheet is shared by all instances through a user count, so the cell
 * size can be relied on only while a control exists. A click on a selectable control is passed on
 * to the engine as a message.
 */
#include "CCardControl.h"

#include "classlib/CWinApp.h"
#include "classlib/Cursor.h"
#include "classlib/Exceptions.h"
#include "classlib/WindowDC.h"
#include "tovrel/CTovrelEngine.h"

#include <algorithm>

namespace Hessory {

namespace {

constexpr UINT IDB_CARD_SHEET = 178;
constexpr COLORREF KEY_COLOUR = RGB(255, 0, 255);
constexpr int CORNER = 2;
constexpr int MAX_CARDS = 3;
// Types 2 to 6 map to frames 0 to 4 of the type picture; any other type draws no picture.
constexpr BYTE FIRST_TYPE_PICTURE = 2;
constexpr BYTE LAST_TYPE_PICTURE = 6;
constexpr int TYPE_PICTURE_FRAMES = 5;
constexpr int TYPE_PICTURE_X = 10;
constexpr int TYPE_PICTURE_Y = 30;
// Columns of the fifth row for each mark: grey, cracked, highlighted, jokers.
constexpr int MARK_COLUMNS[MARK_COUNT] = {2, 3, 4, 5, 0, 1};

// The count tracks live controls: the step from 0 to 1 loads the sheet and the step back to 0
// destroys it.
struct SharedSheet {
    CBitImage sheet;
    int users = 0;
};

// A function-local static is built on the first call, so a control can be constructed at any point
// of program start.
SharedSheet& Shared() {
    static SharedSheet shared;
    return shared;
}

// With anchor 100 and size 61, centre gives 100 - 30 = 70 and end gives 39. Any other align value
// counts as start.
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

} // namespace

BEGIN_MESSAGE_MAP(CCardControl, CWnd)
ON_WM_CREATE()
ON_WM_PAINT()
ON_WM_ERASEBKGND()
ON_WM_SETCURSOR()
ON_WM_LBUTTONUP()
END_MESSAGE_MAP()

CCardControl::CCardControl() {
    if (Shared().users++ == 0) {
        Shared().sheet.LoadFromResource(AfxGetInstanceHandle(), IDB_CARD_SHEET);
    }
}

CCardControl::~CCardControl() {
    // After the last control is gone the count is 0 again, so a control created later reloads the
    // sheet.
    if (--Shared().users == 0) {
        Shared().sheet.DestroyImage();
    }
}

CBitImage& CCardControl::Sheet() {
    return Shared().sheet;
}

int CCardControl::CellWidth() {
    return Shared().sheet.GetWidth() / SHEET_COLUMNS;
}

int CCardControl::CellHeight() {
    return Shared().sheet.GetHeight() / SHEET_ROWS;
}

CPoint CCardControl::OriginFor(int x, int y, int alignX, int alignY, int count, int spacing) {
    // The first card counts in full and each further one adds only the spacing: a 70 pixel cell
    // with three cards at spacing 20 gives 110. No cards give width 0, so x is then the anchor for
    // every alignment.
    const int width = count == 0 ? 0 : CellWidth() + (count - 1) * spacing;
    CPoint origin(AlignedStart(x, width, alignX), AlignedStart(y, CellHeight(), alignY));
    // One negative coordinate resets both, so (-5, 40) becomes (0, 0).
    if (origin.x < 0 || origin.y < 0) {
        origin = CPoint(0, 0);
    }
    return origin;
}

int CCardControl::OnCreate(LPCREATESTRUCT createStruct) {
    if (CWnd::OnCreate(createStruct) == -1) {
        return -1;
    }
    // The control paints every pixel of its shape itself.
    SetClassLongPtr(GetSafeHwnd(), GCLP_HBRBACKGROUND, 0);
    // This picture is loaded per control, unlike the sheet. OnPaint tests it with IsNull, so a
    // control without it still draws its cards.
    m_cardTypePicture.LoadImageW(AfxGetInstanceHandle(), u"CARD_TYPE");
    return 0;
}

// --- setters: each but SetShowFace re-shapes the window ---

void CCardControl::SetCards(const BYTE cards[], int count) {
    // The throw comes before m_cards is touched, so the old hand survives a bad count.
    if (count < 0) {
        AfxThrowInvalidArgException();
    }
    const int kept = std::min(count, MAX_CARDS);
    m_cards.SetSize(kept);
    for (int i = 0; i < kept; ++i) {
        m_cards[i] = cards[i];
    }
    Reshape();
}

void CCardControl::SetCardSpace(int spacing) {
    m_spacing = spacing;
    Reshape();
}

void CCardControl::SetShowFace(bool show) {
    const BYTE value = show ? 1 : 0;
    // The face changes neither size nor region, so a repaint is enough, and only when the value
    // differs.
    if (m_showFace != value) {
        m_showFace = value;
        if (GetSafeHwnd() != nullptr) {
            Invalidate(FALSE);
        }
    }
}

void CCardControl::SetCardMark(WORD mark) {
    m_mark = mark;
    Reshape();
}

void CCardControl::SetLookMark(bool on) {
    m_lookMark = on ? 1 : 0;
    Reshape();
}

void CCardControl::SetSelectable(bool on) {
    m_selectable = on ? 1 : 0;
    Reshape();
}

void CCardControl::SetChooseMark(bool on) {
    m_chooseMark = on ? 1 : 0;
    Reshape();
}

void CCardControl::SetAnchor(int x, int y, int alignX, int alignY) {
    // The anchor is kept, not just the resulting origin, so later changes of count or spacing
    // align to the same point again.
    m_anchorX = x;
    m_anchorY = y;
    m_alignX = alignX;
    m_alignY = alignY;
    Reshape();
}

void CCardControl::SetClickMessage(WORD viewSeat, WORD message) {
    m_chair = viewSeat;
    m_clickMessage = message;
    Reshape();
}

void CCardControl::SetCardType(BYTE type) {
    m_cardType = type;
    Reshape();
}

int CCardControl::GetCards(BYTE out[], int n) const {
    // A negative n copies nothing, and n = 5 with three cards copies three.
    const int copied = std::clamp(n, 0, m_cards.GetCount());
    for (int i = 0; i < copied; ++i) {
        out[i] = m_cards[i];
    }
    return copied;
}

void CCardControl::Reshape() {
    const int count = m_cards.GetCount();
    m_origin = OriginFor(m_anchorX, m_anchorY, m_alignX, m_alignY, count, m_spacing);
    // Without a window only the origin is updated. OnCreate does not call this method, so a setter
    // must run after creation to apply size and region.
    if (GetSafeHwnd() == nullptr) {
        return;
    }
    const int width = count == 0 ? 0 : CellWidth() + (count - 1) * m_spacing;
    SetWindowPos(nullptr, m_origin.x, m_origin.y, width, CellHeight(), SWP_NOZORDER | SWP_NOACTIVATE);
    m_region.DeleteObject();
    // CombineRgn needs an existing destination region, so an empty one is made first; with no
    // cards it stays empty.
    m_region.CreateRectRgn(0, 0, 0, 0);
    for (int i = 0; i < count; ++i) {
        CRgn card;
        // At spacing 20 the cards start at x 0, 20 and 40. The extra 1 makes up for the right and
        // bottom edge that a GDI region leaves out.
        card.CreateRoundRectRgn(i * m_spacing, 0, i * m_spacing + CellWidth() + 1, CellHeight() + 1, CORNER,
                                CORNER);
        m_region.CombineRgn(&m_region, &card, RGN_OR);
    }
    SetWindowRgn(m_region, TRUE);
    Invalidate(FALSE);
}

// --- painting ---

CPoint CCardControl::CellOf(BYTE card) const {
    // A mark overrides everything, even a shown face. MARK_NONE is far above MARK_COUNT and so
    // falls through to the tests below.
    if (m_mark < MARK_COUNT) {
        return {MARK_COLUMNS[m_mark], BACK_ROW};
    }
    // The high nibble is the row and the low nibble the column plus one: 0x1D gives column 12, row
    // 1. Byte 0 and values outside the sheet fall through to a back.
    if (m_showFace == 1 && card != 0 && (card >> 4) < BACK_ROW && (card & 0x0F) >= 1 && (card & 0x0F) <= 13) {
        return {(card & 0x0F) - 1, card >> 4};
    }
    if (m_chooseMark != 0) {
        return {CHOOSING_BACK_COLUMN, BACK_ROW};
    }
    return {m_lookMark != 0 ? LOOKED_BACK_COLUMN : PLAIN_BACK_COLUMN, BACK_ROW};
}

BOOL CCardControl::OnEraseBkgnd(CDC* /*dc*/) {
    // TRUE reports the background as erased, which avoids a flash before OnPaint copies its
    // bitmap.
    return TRUE;
}

// Drawn whole into a memory bitmap of the control's size, then copied.
void CCardControl::OnPaint() {
    // This must be constructed even when nothing is drawn: it validates the update region, without
    // which WM_PAINT would keep coming.
    CPaintDC dc(this);
    CRect client;
    GetClientRect(&client);
    if (client.Width() <= 0 || client.Height() <= 0) {
        return;
    }
    CDC memory;
    memory.CreateCompatibleDC(&dc);
    CBitmap bitmap;
    // The bitmap is made compatible with the window's DC because a fresh memory DC holds only a
    // monochrome 1 by 1 bitmap.
    if (!bitmap.CreateCompatibleBitmap(&dc, client.Width(), client.Height())) {
        return;
    }
    CBitmap* original = memory.SelectObject(&bitmap);
    const int cellWidth = CellWidth();
    const int cellHeight = CellHeight();
    // Cards are drawn from left to right, so a later card covers the overlapped part of the one
    // before.
    for (int i = 0; i < m_cards.GetCount(); ++i) {
        const CPoint cell = CellOf(m_cards[i]);
        Sheet().TransDrawImage(&memory, i * m_spacing, 0, cellWidth, cellHeight, cell.x * cellWidth,
                               cell.y * cellHeight, KEY_COLOUR);
    }
    if (m_cardType >= FIRST_TYPE_PICTURE && m_cardType <= LAST_TYPE_PICTURE && !m_cardTypePicture.IsNull()) {
        // Type 4 starts at (4 - 2) * frameWidth, the third frame.
        const int frameWidth = m_cardTypePicture.GetWidth() / TYPE_PICTURE_FRAMES;
        m_cardTypePicture.DrawImage(&memory, m_spacing + TYPE_PICTURE_X, TYPE_PICTURE_Y, frameWidth,
                                    m_cardTypePicture.GetHeight(),
                                    (m_cardType - FIRST_TYPE_PICTURE) * frameWidth, 0);
    }
    dc.BitBlt(0, 0, client.Width(), client.Height(), &memory, 0, 0, SRCCOPY);
    // The bitmap is destroyed before the memory DC, and GDI cannot delete a bitmap that is still
    // selected.
    memory.SelectObject(original);
}

// --- input ---

BOOL CCardControl::OnSetCursor(CWnd* window, UINT hitTest, UINT message) {
    if (m_selectable != 0) {
        ::SetCursor(AfxGetApp()->LoadCursor(IDC_CARD_CURSOR));
        // TRUE ends the cursor handling, so the default does not replace this cursor.
        return TRUE;
    }
    return CWnd::OnSetCursor(window, hitTest, message);
}

void CCardControl::OnLButtonUp(UINT /*flags*/, CPoint /*point*/) {
    CTovrelEngine* engine = CTovrelEngine::GetInstance();
    if (m_selectable == 0 || m_chair == INVALID_CHAIR || engine == nullptr) {
        return;
    }
    // The seat goes out in both parameters, so a handler can read it from either.
    engine->SendMessage(m_clickMessage, m_chair, m_chair);
}

} // namespace Hessory
