/*
 * Holds a hand of up to five card bytes and draws it as an overlapping row around an anchor point.
 * The row's origin is not stored but worked out from the card count, cell size and alignment at
 * each use, so drawing and hit testing agree after any change. LoadCardImages supplies the cell
 * size and spacing they need. The peek methods act on the first card alone and flip the flag that
 * Draw reads.
 */
#include "CCardControl.h"

#include "classlib/CWinApp.h"
#include "classlib/Cursor.h"

#include <algorithm>
#include <cstring>

namespace Jorvale {
namespace {

constexpr int BACK_COLUMN = 2;
constexpr int BACK_ROW = 4;

bool IsFaceDown(BYTE card) {
    return card == 0 || card == 0xFF;
}

} // namespace

bool CCardControl::SetCards(const BYTE* cards, WORD count) {
    // A refused call leaves the previous hand untouched.
    if (count > 5 || (count > 0 && cards == nullptr)) {
        return false;
    }
    m_cardCount = count;
    if (count > 0) {
        std::memcpy(m_cards, cards, count);
    }
    return true;
}

WORD CCardControl::GetCards(BYTE* buffer, WORD size) const {
    // A buffer that is too small gets nothing, not a part of the hand. The result 0 can also mean
    // an empty hand.
    if (size < m_cardCount || buffer == nullptr) {
        return 0;
    }
    std::memcpy(buffer, m_cards, m_cardCount);
    return m_cardCount;
}

void CCardControl::SetCardPosition(int x, int y, int horizontal, int vertical) {
    m_x = x;
    m_y = y;
    m_horizontal = horizontal;
    m_vertical = vertical;
}

void CCardControl::LoadCardImages(bool small) {
    m_cardImage.LoadImageW(AfxGetInstanceHandle(), small ? u"GAME_CARD_MID" : u"GAME_CARD");
    m_spacing = small ? 17 : 21;
    // The sheet has 13 columns and 5 rows; a failed load gives cells of size 0, which no point can
    // hit.
    m_cellWidth = m_cardImage.IsNull() ? 0 : m_cardImage.GetWidth() / 13;
    m_cellHeight = m_cardImage.IsNull() ? 0 : m_cardImage.GetHeight() / 5;
}

int CCardControl::RowWidth() const {
    // Each card but the last shows just its spacing: three cards 71 wide at spacing 21 take 71 +
    // 42 = 113.
    return m_cardCount == 0 ? 0 : m_cellWidth + (m_cardCount - 1) * m_spacing;
}

CPoint CCardControl::GetOriginPoint() const {
    const int width = RowWidth();
    // An alignment of 1 centres the row on the anchor, 2 ends it there, and any other value starts
    // it there.
    const int x = m_horizontal == 1 ? m_x - width / 2 : m_horizontal == 2 ? m_x - width : m_x;
    const int y = m_vertical == 1 ? m_y - m_cellHeight / 2 : m_vertical == 2 ? m_y - m_cellHeight : m_y;
    return CPoint(x, y);
}

CPoint CCardControl::GetNextCardPoint() const {
    const CPoint origin = GetOriginPoint();
    return CPoint(origin.x + m_cardCount * m_spacing, origin.y);
}

CPoint CCardControl::GetCenterPoint() const {
    const CPoint origin = GetOriginPoint();
    return CPoint(origin.x + RowWidth() / 2, origin.y + m_cellHeight / 2);
}

void CCardControl::Draw(CDC* dc) {
    if (dc == nullptr || m_cardImage.IsNull()) {
        return;
    }
    const CPoint origin = GetOriginPoint();
    for (int i = 0; i < m_cardCount; ++i) {
        const BYTE card = m_cards[i];
        // The first card stays face down until a peek, even when its value is known.
        const bool back = IsFaceDown(card) || (i == 0 && m_holeShown == 0);
        const int column = back ? BACK_COLUMN : (card & CARD_MASK_VALUE) - 1;
        const int row = back ? BACK_ROW : card >> 4;
        m_cardImage.DrawImage(dc, origin.x + i * m_spacing, origin.y, m_cellWidth, m_cellHeight,
                              column * m_cellWidth, row * m_cellHeight);
    }
}

int CCardControl::HitTestCard(CPoint point) const {
    const CPoint origin = GetOriginPoint();
    const int dx = point.x - origin.x;
    const int dy = point.y - origin.y;
    // The comparisons are strict, so the outline's own edges miss, and so does every point of an
    // empty row.
    if (!(dx > 0 && dx < RowWidth() && dy > 0 && dy < m_cellHeight)) {
        return -1;
    }
    // The last card is wider than one spacing, so the index is capped: at 100 px into three cards,
    // 100 / 21 = 4 becomes 2.
    return std::min(dx / m_spacing, m_cardCount - 1);
}

bool CCardControl::OnSetCursorAt(CPoint point) {
    if (m_peekAllowed == 0 || HitTestCard(point) != 0) {
        return false;
    }
    SetCursor(LoadCursor(AfxGetInstanceHandle(), MAKEINTRESOURCE(IDC_CARD_CURSOR)));
    return true;
}

bool CCardControl::OnPeekClick(CPoint point) {
    if (m_peekAllowed == 0 || HitTestCard(point) != 0) {
        return false;
    }
    // Each click turns the card over or back; nothing is redrawn here, so the change shows at the
    // next Draw.
    m_holeShown = m_holeShown != 0 ? 0 : 1;
    return true;
}

} // namespace Jorvale
