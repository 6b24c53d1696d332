/*
 * Keeps a row of at most five overlapping small cards and works out where it lies from an anchor
 * and two alignments. The origin is computed afresh at each Draw, so count, spacing and anchor may
 * be set in any order. Sizes come from the shared picture, which LoadImages must have loaded
 * first.
 */
#include "CSmallCardControl.h"

#include "classlib/CWinApp.h"

namespace Ivrenna {

namespace {

CPngImage& SmallCard() {
    static CPngImage picture;
    return picture;
}

} // namespace

bool CSmallCardControl::SetCardCount(BYTE count) {
    // A refused count leaves the old row unchanged.
    if (count > MAX_CONTROL_CARDS) {
        return false;
    }
    m_count = count;
    for (Item& item : m_items) {
        item = Item{0, 0};
    }
    return true;
}

bool CSmallCardControl::SetCards(const BYTE* cards, BYTE count) {
    // A null pointer is accepted with a count of 0, which empties the row.
    if (count > MAX_CONTROL_CARDS || (count > 0 && cards == nullptr)) {
        return false;
    }
    m_count = count;
    for (BYTE i = 0; i < MAX_CONTROL_CARDS; ++i) {
        m_items[i] = Item{0, i < count ? cards[i] : BYTE{0}};
    }
    return true;
}

void CSmallCardControl::SetSpacing(int horizontal, int vertical, int raise) {
    m_horizontalSpacing = horizontal;
    m_verticalSpacing = vertical;
    m_raise = raise;
}

void CSmallCardControl::SetAnchor(CPoint anchor, int xAlign, int yAlign) {
    m_anchor = anchor;
    m_xAlign = xAlign;
    m_yAlign = yAlign;
}

CSize CSmallCardControl::GetSize() const {
    // Each card after the first adds just the spacing: two cards 20 wide at spacing 5 take 25. An
    // empty row has no width but keeps its height.
    const int width = m_count > 0 ? CellWidth() + (m_count - 1) * m_horizontalSpacing : 0;
    return CSize(width, CellHeight() + m_raise);
}

CPoint CSmallCardControl::GetOrigin() const {
    const CSize size = GetSize();
    CPoint origin = m_anchor;
    if (m_xAlign == ALIGN_CENTRE) {
        origin.x -= size.cx / 2;
    } else if (m_xAlign == ALIGN_RIGHT) {
        origin.x -= size.cx;
    }
    if (m_yAlign == ALIGN_CENTRE) {
        // The same alignment values serve both axes; ALIGN_RIGHT here means the bottom edge.
        origin.y -= size.cy / 2;
    } else if (m_yAlign == ALIGN_RIGHT) {
        origin.y -= size.cy;
    }
    return origin;
}

void CSmallCardControl::Draw(CDC* dc) {
    const CPoint origin = GetOrigin();
    for (BYTE i = 0; i < m_count; ++i) {
        if (m_items[i].card == NO_CARD) {
            continue;
        }
        // The origin is the top of a raised card; the others lie m_raise lower, which is why
        // GetSize adds it to the height.
        DrawCardAt(dc, origin.x + i * m_horizontalSpacing, origin.y + (m_items[i].raised != 0 ? 0 : m_raise));
    }
}

void CSmallCardControl::LoadImages() {
    if (SmallCard().IsNull()) {
        SmallCard().LoadImageW(AfxGetInstanceHandle(), u"SMALL_CARD");
    }
}

int CSmallCardControl::CellWidth() {
    return SmallCard().GetWidth();
}

int CSmallCardControl::CellHeight() {
    return SmallCard().GetHeight();
}

void CSmallCardControl::DrawCardAt(CDC* dc, int x, int y) {
    if (dc != nullptr) {
        SmallCard().DrawImage(dc, x, y);
    }
}

} // namespace Ivrenna
