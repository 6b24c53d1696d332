/*
 * Lays out, draws and hit-tests a row of overlapping cards and flips a card's raised state on a
 * click. Drawing and hit testing both start from the origin worked out from anchor, alignment and
 * row size, so what is clicked matches what is seen. A click needs press and release on the same
 * card and then posts a message to the engine. The pictures are shared and live as long as some
 * control does.
 */
#include "CCardControl.h"

#include "CRuleLogic.h"
#include "classlib/CWinApp.h"
#include "classlib/Cursor.h"
#include "tovrel/CTovrelEngine.h"
#include "vanthimage/CBitImage.h"

#include <algorithm>

namespace Dravin {

namespace {

constexpr COLORREF TRANSPARENT_KEY = RGB(255, 0, 255);
constexpr int SHEET_COLUMNS = 13;
constexpr int SHEET_ROWS = 5;
constexpr int JOKER_ROW = 4;
constexpr int BACK_COLUMN = 2;

// The pictures every control shares, held while any control lives.
struct SharedPictures {
    CBitImage cardSheet;
    CBitImage smallBack;
    int users = 0;
};

SharedPictures& Pictures() {
    static SharedPictures pictures;
    return pictures;
}

// A suit 0..3 with a face 1..13; anything else is drawn as a back.
bool IsFace(BYTE card) {
    const int value = card & CARD_MASK_VALUE;
    return value >= 1 && value <= 13 && (card >> 4) < 4;
}

} // namespace

CCardControl::CCardControl() {
    SharedPictures& pictures = Pictures();
    // Only the step from no users to one loads, and the destructor releases at zero, so a control
    // created later loads afresh.
    if (pictures.users++ == 0) {
        pictures.cardSheet.LoadFromResource(AfxGetInstanceHandle(), IDB_CARD_SHEET);
        pictures.smallBack.LoadFromResource(AfxGetInstanceHandle(), IDB_SMALL_BACK);
    }
}

CCardControl::~CCardControl() {
    SharedPictures& pictures = Pictures();
    if (--pictures.users == 0) {
        pictures.cardSheet.DestroyImage();
        pictures.smallBack.DestroyImage();
    }
}

void CCardControl::SetCardSpacing(DWORD horizontal, DWORD vertical, DWORD raise) {
    m_spacingX = horizontal;
    m_spacingY = vertical;
    m_raiseHeight = raise;
}

void CCardControl::SetAnchor(int x, int y, DWORD alignX, DWORD alignY) {
    m_anchorX = x;
    m_anchorY = y;
    m_alignX = alignX;
    m_alignY = alignY;
}

void CCardControl::SetCards(const BYTE* cards, int count) {
    m_cards.SetSize(count);
    for (int i = 0; i < count; ++i) {
        m_cards[i] = CardItem{0, cards[i]};
    }
}

int CCardControl::GetRaisedCards(BYTE* out, int max) const {
    int raised = 0;
    for (int i = 0; i < m_cards.GetCount() && raised < max; ++i) {
        if (m_cards[i].raised != 0) {
            out[raised++] = m_cards[i].card;
        }
    }
    return raised;
}

void CCardControl::RaiseCards(const BYTE* cards, int count) {
    SetAllRaised(0);
    for (int n = 0; n < count; ++n) {
        for (int i = 0; i < m_cards.GetCount(); ++i) {
            CardItem& item = m_cards[i];
            // Skipping raised cards is what matches duplicates: in the row 5 5 7, a request for 5
            // 5 raises item 0, then item 1. A requested card that is not in the row is ignored.
            if (item.raised == 0 && item.card == cards[n]) {
                item.raised = 1;
                break;
            }
        }
    }
}

void CCardControl::SetAllRaised(BYTE raised) {
    for (int i = 0; i < m_cards.GetCount(); ++i) {
        m_cards[i].raised = raised;
    }
}

CSize CCardControl::CellSize() const {
    const SharedPictures& pictures = Pictures();
    if (m_cardKind == CARD_KIND_SMALL_BACK) {
        return {pictures.smallBack.GetWidth(), pictures.smallBack.GetHeight()};
    }
    return {pictures.cardSheet.GetWidth() / SHEET_COLUMNS, pictures.cardSheet.GetHeight() / SHEET_ROWS};
}

CSize CCardControl::GetControlSize() const {
    const CSize cell = CellSize();
    const int count = m_cards.GetCount();
    // Each card but the last adds one spacing: 5 cards 70 wide at spacing 12 take 70 + 4 * 12 =
    // 118. The raise height is always part of the height, so the origin holds still when cards go
    // up or down.
    const int width = count == 0 ? 0 : cell.cx + (count - 1) * static_cast<int>(m_spacingX);
    return {width, cell.cy + static_cast<int>(m_raiseHeight)};
}

CPoint CCardControl::GetOrigin() const {
    const CSize size = GetControlSize();
    // Centring a width of 118 on anchor 400 gives an origin of 400 - 59 = 341.
    const auto offset = [](DWORD alignment, int extent) {
        return alignment == ALIGN_CENTRE ? extent / 2 : alignment == ALIGN_END ? extent : 0;
    };
    return {m_anchorX - offset(m_alignX, size.cx), m_anchorY - offset(m_alignY, size.cy)};
}

int CCardControl::HitTestCard(CPoint point) const {
    const int count = m_cards.GetCount();
    if (m_horizontal == 0 || count == 0) {
        return -1;
    }
    const CSize size = GetControlSize();
    const CPoint origin = GetOrigin();
    const int dx = point.x - origin.x;
    const int dy = point.y - origin.y;
    if (dx < 0 || dy < 0 || dx > size.cx || dy > size.cy) {
        return -1;
    }
    const CSize cell = CellSize();
    // A spacing of 0 would otherwise divide by zero below.
    const int spacing = std::max(static_cast<int>(m_spacingX), 1);
    // Later cards lie on top, so the search starts at the rightmost candidate and goes left when
    // the point misses it vertically. With spacing 12, dx 30 starts at card 2; above a lowered
    // card 2, a raised card 1 can still be hit. Cards further left end sooner, so one ending
    // before dx settles the miss.
    for (int index = std::min(dx / spacing, count - 1); index >= 0; --index) {
        if (cell.cx + static_cast<int>(m_spacingX) * index < dx) {
            return -1;
        }
        const bool raised = m_cards[index].raised != 0;
        if ((raised && dy <= cell.cy) || (!raised && dy >= static_cast<int>(m_raiseHeight))) {
            return index;
        }
    }
    return -1;
}

void CCardControl::OnMouseDown(CPoint point) {
    if (m_horizontal != 0 && m_positively != 0) {
        m_pressedIndex = HitTestCard(point);
    }
}

void CCardControl::OnMouseUp(CPoint point) {
    // A hit on the pressed index also proves that it still lies within the row, should SetCards
    // have changed the cards since the press.
    if (m_pressedIndex == -1 || m_horizontal == 0 || m_positively == 0 ||
        HitTestCard(point) != m_pressedIndex) {
        return;
    }
    CardItem& item = m_cards[m_pressedIndex];
    item.raised = item.raised != 0 ? 0 : 1;
    if (CTovrelEngine* engine = CTovrelEngine::m_pTovrelEngine) {
        engine->PostMessage(IDM_CARD_CLICKED, 0, 0);
    }
}

bool CCardControl::OnSetCursor() {
    if (m_positively == 0) {
        return false;
    }
    SetCursor(LoadCursor(AfxGetInstanceHandle(), MAKEINTRESOURCE(IDC_CARD_CURSOR)));
    return true;
}

void CCardControl::DrawCards(CDC* dc) {
    const CPoint origin = GetOrigin();
    // Drawing from left to right lets each card cover its left neighbour, an order HitTestCard
    // counts on.
    for (int i = 0; i < m_cards.GetCount(); ++i) {
        const CardItem& item = m_cards[i];
        const int x = origin.x + i * static_cast<int>(m_spacingX);
        const int y = origin.y + (item.raised != 0 ? 0 : static_cast<int>(m_raiseHeight));
        DrawCard(dc, item.card, x, y);
    }
}

void CCardControl::DrawCard(CDC* dc, BYTE card, int x, int y) {
    SharedPictures& pictures = Pictures();
    if (m_cardKind == CARD_KIND_SMALL_BACK) {
        pictures.smallBack.TransDrawImage(dc, x, y, TRANSPARENT_KEY);
        return;
    }
    const CSize cell = CellSize();
    // The joker row holds the small joker, the big joker and the back in columns 0 to 2. The back
    // stays chosen when faces are hidden or the byte is no card. Suit 2 with value 11 gives column
    // 10, row 2.
    int column = BACK_COLUMN;
    int row = JOKER_ROW;
    if (m_showFace != 0 && card == SMALL_JOKER) {
        column = 0;
    } else if (m_showFace != 0 && card == BIG_JOKER) {
        column = 1;
    } else if (m_showFace != 0 && IsFace(card)) {
        column = (card & CARD_MASK_VALUE) - 1;
        row = (card & CARD_MASK_COLOR) >> 4;
    }
    pictures.cardSheet.TransDrawImage(dc, x, y, cell.cx, cell.cy, column * cell.cx, row * cell.cy,
                                      TRANSPARENT_KEY);
}

} // namespace Dravin
