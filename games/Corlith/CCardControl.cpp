#include "CCardControl.h"

#include "classlib/Exceptions.h"

#include <algorithm>

namespace Corlith {

void CCardControl::SetCards(const BYTE cards[], int count) {
    if (count < 0) {
        AfxThrowInvalidArgException();
    }
    m_items.SetSize(count);
    for (int i = 0; i < count; ++i) {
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
            out[raised++] = m_items[i].card;
        }
    }
    return raised;
}

void CCardControl::RaiseCards(const BYTE cards[], int n, int count) {
    const int last = std::min(count, m_items.GetCount());
    for (int i = 0; i < last; ++i) {
        if (std::find(cards, cards + n, m_items[i].card) != cards + n) {
            m_items[i].raised = 1;
            UpdateLayout();
        }
    }
}

void CCardControl::SetAllRaised(bool raised) {
    bool changed = false;
    for (int i = 0; i < m_items.GetCount(); ++i) {
        const BYTE value = raised ? 1 : 0;
        changed = changed || m_items[i].raised != value;
        m_items[i].raised = value;
    }
    if (changed) {
        UpdateLayout();
    }
}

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

void CCardControl::SetFaceUp(bool faceUp) {
    if (m_faceUp != faceUp) {
        m_faceUp = faceUp;
        if (GetSafeHwnd() != nullptr) {
            Invalidate(FALSE);
        }
    }
}

void CCardControl::UpdateLayout() {
    if (GetSafeHwnd() != nullptr) {
        Invalidate(TRUE);
    }
}

} // namespace Corlith
