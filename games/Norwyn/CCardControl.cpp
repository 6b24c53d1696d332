/*
 * Keeps one hand of up to MAX_COUNT cards, draws it as faces or backs, and turns clicks into
 * raised and lowered cards. Positions are never stored: drawing and hit testing both work them out
 * from the anchors, the spacing and the picture sizes, so they agree after any change of layout. A
 * press remembers the card under the pointer; a release on the same card toggles it and posts to
 * the engine whether the raised cards now form a valid choice. The pictures are shared by all
 * controls and loaded when the first one is constructed.
 */
#include "CCardControl.h"

#include "classlib/CWinApp.h"
#include "classlib/Cursor.h"
#include "tovrel/CTovrelEngine.h"
#include "vanthimage/CBitImage.h"

#include <algorithm>

namespace Norwyn {

namespace {

constexpr COLORREF TRANSPARENT_KEY = RGB(255, 0, 255);
constexpr int SHEET_COLUMNS = 13;
constexpr int SHEET_ROWS = 5;
constexpr int JOKER_ROW = 4;
constexpr int BACK_COLUMN = 2;
constexpr int STACK_STEP = 6;

// The card sheet and the back pictures, loaded once for every control.
struct CardPictures {
    CBitImage sheet;
    CBitImage backs[3];
};

// A static inside the function is built at the first call, so a control constructed early still
// finds it ready.
CardPictures& Pictures() {
    static CardPictures pictures;
    return pictures;
}

void LoadPictures() {
    CardPictures& pictures = Pictures();
    // The sheet alone stands for the whole set. If it is still null, the next control constructed
    // tries all four again.
    if (!pictures.sheet.IsNull()) {
        return;
    }
    const HINSTANCE instance = AfxGetInstanceHandle();
    pictures.sheet.LoadFromResource(instance, IDB_CARD);
    pictures.backs[0].LoadFromResource(instance, IDB_CARD_BACK_TOP);
    pictures.backs[1].LoadFromResource(instance, IDB_CARD_BACK_LEFT);
    pictures.backs[2].LoadFromResource(instance, IDB_CARD_BACK_RIGHT);
}

CSize SheetCell() {
    const CBitImage& sheet = Pictures().sheet;
    return {sheet.GetWidth() / SHEET_COLUMNS, sheet.GetHeight() / SHEET_ROWS};
}

// Column and row of the card's cell in the sheet.
CPoint CellOf(BYTE card) {
    // These two need a case of their own: by the general rule 0x4E would land in column 13, past
    // the last one, 12. They take columns 0 and 1 of row 4. Any other card has its value in the
    // low four bits, from 1, and its row in the high ones: 0x2B gives column 10, row 2.
    if (card == 0x4E || card == 0x4F) {
        return {card - 0x4E, JOKER_ROW};
    }
    return {(card & 0x0F) - 1, card >> 4};
}

// The result is subtracted from the anchor. It serves both axes, so ALIGN_RIGHT also means bottom
// when used vertically, and any unknown value means left or top.
int AlignOffset(int length, int alignment) {
    switch (alignment) {
    case ALIGN_CENTRE:
        return length / 2;
    case ALIGN_RIGHT:
        return length;
    default:
        return 0;
    }
}

} // namespace

CCardControl::CCardControl() {
    LoadPictures();
}

void CCardControl::SetCards(const BYTE cards[], BYTE count) {
    m_items.RemoveAll();
    // The index refers to the old hand; kept, a release could toggle a card that was never
    // pressed.
    m_pressedIndex = -1;
    for (BYTE i = 0; i < std::min(count, MAX_COUNT); ++i) {
        m_items.Add(CardItem{0, cards[i]});
    }
}

void CCardControl::AppendCard(BYTE card) {
    if (m_items.GetCount() < MAX_COUNT) {
        m_items.Add(CardItem{0, card});
    }
}

// `out` needs room for the whole hand, at most MAX_COUNT bytes. Raised and lowered cards are both
// copied, in hand order.
BYTE CCardControl::GetCards(BYTE out[]) const {
    for (int i = 0; i < m_items.GetCount(); ++i) {
        out[i] = m_items.ElementAt(i).cbCardData;
    }
    return GetCardCount();
}

BYTE CCardControl::GetRaisedCards(BYTE out[], BYTE state) const {
    BYTE count = 0;
    for (int i = 0; i < m_items.GetCount(); ++i) {
        if (m_items.ElementAt(i).cbRaised == state) {
            out[count++] = m_items.ElementAt(i).cbCardData;
        }
    }
    return count;
}

BYTE CCardControl::GetRaisedCount() const {
    BYTE scratch[MAX_COUNT];
    return GetRaisedCards(scratch, 1);
}

void CCardControl::SetAllRaised(BYTE state) {
    for (int i = 0; i < m_items.GetCount(); ++i) {
        m_items.ElementAt(i).cbRaised = state;
    }
}

// Each wanted card raises the first equal one that is still down, so asking for the same value
// twice raises two cards if the hand has two. Values not in the hand are passed over.
void CCardControl::RaiseCards(const BYTE cards[], BYTE count) {
    SetAllRaised(0);
    for (BYTE k = 0; k < count; ++k) {
        for (int i = 0; i < m_items.GetCount(); ++i) {
            CardItem& item = m_items.ElementAt(i);
            if (item.cbRaised == 0 && item.cbCardData == cards[k]) {
                item.cbRaised = 1;
                break;
            }
        }
    }
}

void CCardControl::SetCardImageKind(int kind) {
    // CardSize() uses the kind minus one as an index into the three backs, so it must not leave
    // this range.
    m_imageKind = std::clamp(kind, CARD_IMAGE_SHEET, CARD_IMAGE_BACK_RIGHT);
}

void CCardControl::SetCardSpacing(int spacing, int raiseHeight) {
    // HitTestCard() divides by the spacing, so it may not be 0.
    m_spacing = std::max(spacing, 1);
    m_raiseHeight = std::max(raiseHeight, 0);
}

void CCardControl::SetAnchor(int x, int y, int horizontal, int vertical) {
    m_anchor = {x, y};
    m_horizontal = horizontal;
    m_vertical = vertical;
}

void CCardControl::SetStackAnchor(int x, int y) {
    m_stackAnchor = {x, y};
}

CSize CCardControl::CardSize() const {
    if (m_imageKind == CARD_IMAGE_SHEET) {
        return SheetCell();
    }
    const CBitImage& back = Pictures().backs[m_imageKind - 1];
    return {back.GetWidth(), back.GetHeight()};
}

CSize CCardControl::HandSize() const {
    const CSize card = CardSize();
    const int count = m_items.GetCount();
    // Cards overlap: five of width 80 at a spacing of 20 take 80 + 4 * 20 = 160. The raise height
    // is always included, so the hand doesn't shift when a card goes up.
    return {count == 0 ? 0 : card.cx + (count - 1) * m_spacing, m_raiseHeight + card.cy};
}

CPoint CCardControl::AlignedTopLeft(CPoint anchor, CSize size) const {
    return {anchor.x - AlignOffset(size.cx, m_horizontal), anchor.y - AlignOffset(size.cy, m_vertical)};
}

CPoint CCardControl::TopLeft() const {
    return AlignedTopLeft(m_anchor, HandSize());
}

CPoint CCardControl::StackTopLeft() const {
    // Aligned by the size of one card, so the first back stays in place however many follow.
    return AlignedTopLeft(m_stackAnchor, CardSize());
}

int CCardControl::HitTestCard(CPoint point) const {
    // Only a full hand can be clicked, so nothing can be chosen while cards are still being added.
    if (m_items.GetCount() != MAX_COUNT) {
        return -1;
    }
    const CPoint topLeft = TopLeft();
    const CSize hand = HandSize();
    const CSize card = CardSize();
    const int dx = point.x - topLeft.x;
    const int dy = point.y - topLeft.y;
    if (dx < 0 || dy < 0 || dx > hand.cx || dy > hand.cy) {
        return -1;
    }
    // Starts with the rightmost card that begins at or before the point, since later cards are
    // drawn over earlier ones: at a spacing of 20, dx = 50 gives card 2. If that card is raised
    // and the point lies below its lower edge, the search goes on to the card underneath.
    for (int index = std::min(dx / m_spacing, MAX_COUNT - 1); index >= 0; --index) {
        // Cards further left end even sooner, so the search can stop here.
        if (card.cx + m_spacing * index < dx) {
            return -1;
        }
        const bool raised = m_items.ElementAt(index).cbRaised != 0;
        if (raised ? dy <= card.cy : dy >= m_raiseHeight) {
            return index;
        }
    }
    return -1;
}

void CCardControl::OnPress(CPoint point) {
    m_pressedIndex = HitTestCard(point);
}

bool CCardControl::OnRelease(CPoint point) {
    // Taken and cleared before any test, so no way out leaves a press behind for a later release.
    const int pressed = m_pressedIndex;
    m_pressedIndex = -1;
    // Sliding off to another card before letting go cancels the click. The engine is checked here
    // because PostSelection() uses it without asking.
    if (pressed < 0 || !IsPositively() || HitTestCard(point) != pressed ||
        CTovrelEngine::GetInstance() == nullptr) {
        return false;
    }
    CardItem& item = m_items.ElementAt(pressed);
    item.cbRaised = item.cbRaised != 0 ? 0 : 1;
    PostSelection();
    return true;
}

void CCardControl::PostSelection() const {
    BYTE raised[MAX_COUNT];
    BYTE lowered[MAX_COUNT];
    const BYTE raisedCount = GetRaisedCards(raised, 1);
    GetRaisedCards(lowered, 0);
    WPARAM valid = 0;
    LPARAM which = 0;
    // With two cards raised, the three left down are tested; with three raised, those themselves
    // are, and `which` tells the engine which way it was. Any other number posts valid = 0, so a
    // choice that is undone gets withdrawn.
    if (raisedCount == 2 && m_logic.IsSumOfTen(lowered, 3)) {
        valid = 1;
    } else if (raisedCount == 3 && m_logic.IsSumOfTen(raised, 3)) {
        valid = 1;
        which = 1;
    }
    CTovrelEngine::GetInstance()->PostMessage(IDM_OX_ENABLE, valid, which);
}

bool CCardControl::OnSetCursor(CPoint point) const {
    if (!IsPositively() || HitTestCard(point) < 0) {
        return false;
    }
    SetCursor(LoadCursor(AfxGetInstanceHandle(), MAKEINTRESOURCE(IDC_CARD_CURSOR)));
    return true;
}

void CCardControl::Draw(CDC* dc) {
    if (dc == nullptr) {
        return;
    }
    const CPoint topLeft = TopLeft();
    const CPoint stackTopLeft = StackTopLeft();
    // Drawn from left to right so that each card covers part of the one before, the order
    // HitTestCard() relies on.
    for (int i = 0; i < m_items.GetCount(); ++i) {
        DrawCard(dc, i, m_items.ElementAt(i), topLeft, stackTopLeft);
    }
}

void CCardControl::DrawCard(CDC* dc, int index, const CardItem& item, CPoint topLeft, CPoint stackTopLeft) {
    CardPictures& pictures = Pictures();
    const CSize cell = SheetCell();
    const CPoint offset{index * m_spacing, item.cbRaised != 0 ? 0 : m_raiseHeight};
    // A card of value 0 is unknown and is drawn as a back even when faces are shown; CellOf()
    // would give it column -1.
    if (m_showCard != 0 && item.cbCardData != 0) {
        const CPoint source = CellOf(item.cbCardData);
        pictures.sheet.TransDrawImage(dc, topLeft.x + offset.x, topLeft.y + offset.y, cell.cx, cell.cy,
                                      source.x * cell.cx, source.y * cell.cy, TRANSPARENT_KEY);
        return;
    }
    switch (m_imageKind) {
    case CARD_IMAGE_BACK_TOP:
        pictures.backs[0].TransDrawImage(dc, stackTopLeft.x + offset.x, stackTopLeft.y + offset.y,
                                         TRANSPARENT_KEY);
        break;
    // The side stacks run diagonally by a fixed step and ignore spacing and raising: the third
    // card lies 12 pixels left and 12 down.
    case CARD_IMAGE_BACK_LEFT:
        pictures.backs[1].TransDrawImage(dc, stackTopLeft.x - STACK_STEP * index,
                                         stackTopLeft.y + STACK_STEP * index, TRANSPARENT_KEY);
        break;
    case CARD_IMAGE_BACK_RIGHT:
        pictures.backs[2].TransDrawImage(dc, stackTopLeft.x + STACK_STEP * index,
                                         stackTopLeft.y + STACK_STEP * index, TRANSPARENT_KEY);
        break;
    default:
        // The back in the sheet shares the last row with the two special cards and stands right
        // after them.
        pictures.sheet.TransDrawImage(dc, topLeft.x + offset.x, topLeft.y + offset.y, cell.cx, cell.cy,
                                      BACK_COLUMN * cell.cx, JOKER_ROW * cell.cy, TRANSPARENT_KEY);
        break;
    }
}

} // namespace Norwyn
