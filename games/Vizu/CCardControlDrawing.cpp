// The row's geometry, drawing and hit testing.
#include "CCardControl.h"
#include "CCardTextureSet.h"

#include "brannic/CD3DDevice.h"
#include "classlib/CWinApp.h"
#include "classlib/Cursor.h"

#include <algorithm>

namespace Vizu {

namespace {
// StepFlyIn's end, 2 * m_count + 4, is worked out from this 6 and the two steps between cards;
// change them together.
constexpr int FLY_TRAVEL_STEPS = 6;
constexpr int STACK_SHIFT_X = 6;
constexpr int STACK_SHIFT_Y = 12;

// 1 centres on the anchor, 2 ends at it, and any other value starts there. Centring 401 pixels on
// 512 starts at 312.
int AlignedStart(int anchor, int size, int align) {
    if (align == 1) {
        return anchor - size / 2;
    }
    return align == 2 ? anchor - size : anchor;
}

bool IsStackKind(int kind) {
    return kind == CARD_BACK_LEFT || kind == CARD_BACK_RIGHT;
}
} // namespace

CSize CCardControl::GetRowSize() const {
    const CSize cell = CCardTextureSet::Instance().GetCardSize(m_kind);
    if (m_horizontal) {
        // The height includes the raise offset even when no card is raised, so the origin stays
        // put when one goes up. At the default spacing 17 cards are one cell plus 352 pixels wide.
        return CSize(m_count == 0 ? 0 : cell.cx + (m_count - 1) * m_spacingX, m_raiseOffset + cell.cy);
    }
    // A stack measures one cell although its cards are drawn shifted, so the anchor aligns the
    // first card.
    if (IsStackKind(m_kind)) {
        return cell;
    }
    return CSize(cell.cx, m_count == 0 ? 0 : cell.cy + (m_count - 1) * m_spacingY);
}

CPoint CCardControl::GetRowOrigin() const {
    const CSize size = GetRowSize();
    return CPoint(AlignedStart(m_anchorX, size.cx, m_alignX), AlignedStart(m_anchorY, size.cy, m_alignY));
}

// The index is not checked against the row; the caller must pass one inside it.
CPoint CCardControl::CardPlace(BYTE index) const {
    if (m_horizontal) {
        return CPoint(index * m_spacingX, m_cards[index].raised ? 0 : m_raiseOffset);
    }
    return CPoint(0, index * m_spacingY);
}

bool CCardControl::CardCell(BYTE card, int& column, int& row) const {
    // Byte 0 is a back even in a face-up row, so hidden cards can stand among open ones.
    const bool back = !m_faceUp || card == 0;
    if (back) {
        if (m_backDesign > 1) {
            return false;
        }
        // Designs 0 and 1 are in columns 2 and 3, right after the two jokers.
        column = 2 + m_backDesign;
        row = 4;
        return true;
    }
    if (card == 0x4E || card == 0x4F) {
        column = card - 0x4E;
        row = 4;
        return true;
    }
    // 0x2B, for example, is suit 2 and value 11, so column 10 of row 2.
    const int suit = card >> 4;
    const int value = card & 0x0F;
    if (suit > 3 || value < 1 || value > 13) {
        return false;
    }
    column = value - 1;
    row = suit;
    return true;
}

void CCardControl::DrawCards(CD3DDevice* device) const {
    const CD3DTexture* sheet = CCardTextureSet::Instance().Sheet(m_kind);
    const CSize cell = CCardTextureSet::Instance().GetCardSize(m_kind);
    // A flying row is drawn even when m_visible is false. A cell width of 0 means the sheet is not
    // loaded.
    if (m_count == 0 || sheet == nullptr || cell.cx == 0 || (!m_flying && !m_visible)) {
        return;
    }
    const CPoint origin = GetRowOrigin();
    // Card places are relative to the row's origin, so the starting point is converted to match.
    const CPoint flyFrom(m_flyOriginX - origin.x, m_flyOriginY - origin.y);
    for (BYTE i = 0; i < m_count && i < m_visibleCount; ++i) {
        int column = 0;
        int row = 0;
        if (!CardCell(m_cards[i].card, column, row)) {
            continue;
        }
        CPoint place = CardPlace(i);
        if (m_flying) {
            if (m_flyStep < 2 * i) {
                continue;
            }
            // The cap holds landed cards in place while later ones travel. At step 7 card 0 has
            // landed, card 2 is halfway and card 4 has not left.
            const int t = std::min(m_flyStep - 2 * i, FLY_TRAVEL_STEPS);
            // Multiplying before dividing makes step 6 end exactly on the card's place.
            place = CPoint(flyFrom.x + t * (place.x - flyFrom.x) / FLY_TRAVEL_STEPS,
                           flyFrom.y + t * (place.y - flyFrom.y) / FLY_TRAVEL_STEPS);
        } else if (IsStackKind(m_kind)) {
            place =
                CPoint((m_kind == CARD_BACK_LEFT ? -STACK_SHIFT_X : STACK_SHIFT_X) * i, STACK_SHIFT_Y * i);
        }
        const int x = origin.x + place.x;
        const int y = origin.y + place.y;
        sheet->DrawImage(device, x, y, cell.cx, cell.cy, column * cell.cx, row * cell.cy);
        // The overlay is drawn straight after its own card, so the next card covers both alike.
        if (!m_flying && m_markFrom != NO_INDEX && i >= std::min(m_markFrom, m_markTo) &&
            i <= std::max(m_markFrom, m_markTo)) {
            sheet->DrawImage(device, x, y, cell.cx, cell.cy, MARK_COLUMN * cell.cx, 4 * cell.cy);
        }
    }
}

BYTE CCardControl::HitTestCard(CPoint point) const {
    // The spacing is a divisor below, so zero must be turned away here.
    if (!m_horizontal || m_count == 0 || m_spacingX <= 0) {
        return NO_INDEX;
    }
    const CSize cell = CCardTextureSet::Instance().GetCardSize(m_kind);
    const CPoint origin = GetRowOrigin();
    const CSize size = GetRowSize();
    if (point.x < origin.x || point.y < origin.y || point.x >= origin.x + size.cx ||
        point.y >= origin.y + size.cy) {
        return NO_INDEX;
    }
    const int dx = point.x - origin.x;
    const int dy = point.y - origin.y;
    // The rightmost card that starts at or before the point; the last card's full width also
    // counts for the last card.
    const int candidate = std::min(dx / m_spacingX, m_count - 1);
    // Later cards lie on top, so the search runs leftwards and the first cover wins. At spacing
    // 22, dx 50 starts with card 2; if the point is above that lowered card, a raised card 1 can
    // still be hit.
    for (int i = candidate; i >= 0; --i) {
        if (i >= m_visibleCount || i * m_spacingX + cell.cx < dx) {
            continue;
        }
        const bool covers = m_cards[i].raised ? dy <= cell.cy : dy >= m_raiseOffset;
        if (covers) {
            return static_cast<BYTE>(i);
        }
    }
    return NO_INDEX;
}

bool CCardControl::SetHandCursor(CPoint point) const {
    if (!m_selectable || HitTestCard(point) == NO_INDEX) {
        return false;
    }
    SetCursor(LoadCursor(AfxGetInstanceHandle(), MAKEINTRESOURCE(HAND_CURSOR_ID)));
    return true;
}

} // namespace Vizu
