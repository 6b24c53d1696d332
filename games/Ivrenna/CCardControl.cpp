/*
 * Lays out and paints a small row or column of cards taken from one sheet image. SetCards fills
 * the items and clears their marks, so the marking calls have to follow it. Draw asks GetCardPoint
 * for each position, which goes back through GetOrigin and GetSize to the anchor, the alignment
 * and the spacing. Cell sizes come from the card sheet, so LoadImages must run before sizes or
 * positions mean anything.
 */
#include "CCardControl.h"

#include "CRuleLogic.h"
#include "classlib/CWinApp.h"

namespace Ivrenna {

namespace {

constexpr int BACK_COLUMN = 2;
constexpr int BACK_ROW = 4;

} // namespace

// A refused call leaves the previous cards and marks as they were. A null pointer is accepted with
// a count of 0, which is how the row is emptied.
bool CCardControl::SetCards(const BYTE* cards, BYTE count) {
    if (count > MAX_CONTROL_CARDS || (count > 0 && cards == nullptr)) {
        return false;
    }
    m_count = count;
    for (BYTE i = 0; i < MAX_CONTROL_CARDS; ++i) {
        m_items[i] = Item{0, 0, 0, i < count ? cards[i] : BYTE{0}};
    }
    return true;
}

// Works for either mark through a pointer to the member. Items already marked are passed over, so
// a card listed twice needs two matching items. When a card is not found the result is false, but
// the marks set for the others stay.
bool CCardControl::Mark(const BYTE* cards, BYTE count, BYTE Item::*mark) {
    BYTE found = 0;
    for (BYTE c = 0; c < count; ++c) {
        for (BYTE i = 0; i < m_count; ++i) {
            if (m_items[i].card == cards[c] && m_items[i].*mark == 0) {
                m_items[i].*mark = 1;
                ++found;
                break;
            }
        }
    }
    return found == count;
}

bool CCardControl::MarkWinningCards(const BYTE* cards, BYTE count) {
    return Mark(cards, count, &Item::winning);
}

bool CCardControl::MarkBestCards(const BYTE* cards, BYTE count) {
    return Mark(cards, count, &Item::best);
}

void CCardControl::SetSpacing(int horizontal, int vertical, int raise) {
    m_horizontalSpacing = horizontal;
    m_verticalSpacing = vertical;
    m_raise = raise;
}

void CCardControl::SetAnchor(CPoint anchor, int xAlign, int yAlign) {
    m_anchor = anchor;
    m_xAlign = xAlign;
    m_yAlign = yAlign;
}

void CCardControl::LoadImages(CWnd* /*owner*/) {
    const HINSTANCE instance = AfxGetInstanceHandle();
    m_cardSheet.LoadImageW(instance, u"PNG_CARD");
    m_bestMark.LoadImageW(instance, u"PNG_MAX");
    m_winningFrame.LoadImageW(instance, u"CARD_MASK");
}

CSize CCardControl::GetSize() const {
    if (m_horizontal != 0) {
        // Cards overlap by the spacing, so only one counts with its full width: two cards at a
        // spacing of 19 take one cell plus 19 pixels.
        const int width = m_count > 0 ? CellWidth() + (m_count - 1) * m_horizontalSpacing : 0;
        // The height includes the raise, which leaves room above the row for lifted cards.
        return CSize(width, CellHeight() + m_raise);
    }
    const int height = m_count > 0 ? CellHeight() + (m_count - 1) * m_verticalSpacing : 0;
    return CSize(CellWidth(), height);
}

CPoint CCardControl::GetOrigin() const {
    const CSize size = GetSize();
    CPoint origin = m_anchor;
    if (m_xAlign == ALIGN_CENTRE) {
        origin.x -= size.cx / 2;
    } else if (m_xAlign == ALIGN_RIGHT) {
        origin.x -= size.cx;
    }
    if (m_yAlign == ALIGN_CENTRE) {
        origin.y -= size.cy / 2;
    } else if (m_yAlign == ALIGN_RIGHT) {
        origin.y -= size.cy;
    }
    return origin;
}

CPoint CCardControl::GetCardPoint(BYTE index) const {
    const CPoint origin = GetOrigin();
    if (m_horizontal != 0) {
        // Cards normally sit m_raise pixels below the origin; a raised one moves up to the origin
        // itself.
        return CPoint(origin.x + index * m_horizontalSpacing,
                      origin.y + (m_items[index].raised != 0 ? 0 : m_raise));
    }
    return CPoint(origin.x, origin.y + index * m_verticalSpacing);
}

void CCardControl::Draw(CDC* dc, bool blinkOn) {
    if (dc == nullptr || m_count == 0) {
        return;
    }
    const int width = CellWidth();
    const int height = CellHeight();
    for (BYTE i = 0; i < m_count; ++i) {
        const Item& item = m_items[i];
        // The item is skipped but its place is kept, because positions follow the index.
        if (item.card == NO_CARD) {
            continue;
        }
        const CPoint at = GetCardPoint(i);
        int column = BACK_COLUMN;
        int row = BACK_ROW;
        // Card 0 is drawn as a back even when the row is face up.
        if (m_faceUp != 0 && item.card != 0) {
            // Values count from 1 and columns from 0. The upper four bits choose the row, so 0x23
            // lies in row 2.
            column = (item.card & CARD_MASK_VALUE) - 1;
            row = item.card >> 4;
        }
        m_cardSheet.DrawImage(dc, at.x, at.y, width, height, column * width, row * height);
        if (item.winning != 0 && blinkOn) {
            m_winningFrame.DrawImage(dc, at.x - 2, at.y - 2);
        }
        if (item.best != 0) {
            int markY = at.y + height - m_bestMark.GetHeight();
            // The mark normally rests on the card's bottom edge. In a top-aligned row it moves up:
            // with a card 100 high and a mark 20 high, from 80 to 10 pixels below the card's top.
            if (m_yAlign == ALIGN_LEFT) {
                markY -= height / 2 + m_bestMark.GetHeight();
            }
            m_bestMark.DrawImage(dc, at.x, markY);
        }
    }
}

} // namespace Ivrenna
