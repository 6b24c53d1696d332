#include "CCardControl.h"

#include <algorithm>

namespace Fenrow {

namespace {

constexpr LPCWSTR COLOUR_NAMES[] = {u"方块", u"梅花", u"红桃", u"黑桃", u"主"};

} // namespace

IMPLEMENT_DYNAMIC(CAInfo, CWnd)

BEGIN_MESSAGE_MAP(CAInfo, CWnd)
ON_WM_CREATE()
END_MESSAGE_MAP()

int CAInfo::OnCreate(LPCREATESTRUCT createStruct) {
    if (CWnd::OnCreate(createStruct) == -1) {
        return -1;
    }
    SetClassLongPtr(GetSafeHwnd(), GCLP_HBRBACKGROUND, 0);
    MoveWindow(0, 0, 0, 0);
    return 0;
}

void CAInfo::SetTipText(const CString& text, int colourIndex) {
    m_text = text;
    m_colourIndex = std::clamp(colourIndex, 0, 4);
}

COLORREF CAInfo::TextColour() const {
    return m_colours[m_colourIndex];
}

BEGIN_MESSAGE_MAP(CCardControl, CWnd)
ON_WM_CREATE()
ON_WM_TIMER()
END_MESSAGE_MAP()

int CCardControl::OnCreate(LPCREATESTRUCT createStruct) {
    if (CWnd::OnCreate(createStruct) == -1) {
        return -1;
    }
    SetClassLongPtr(GetSafeHwnd(), GCLP_HBRBACKGROUND, 0);
    m_tip.Create(nullptr, nullptr, WS_CHILD, CRect(0, 0, 0, 0), this, 0);
    return 0;
}

void CCardControl::SetShowFace(BYTE show) {
    m_showFace = show;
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
    m_gapCount = std::min(count, MAX_GROUP_GAPS);
    std::copy_n(indices, m_gapCount, m_gapIndices);
    return m_gapCount;
}

bool CCardControl::SetCards(const BYTE* cards, const BYTE* raised, BYTE count) {
    count = std::min(count, MAX_HAND_CARDS);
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

// The window spans the row and the raise; the gaps widen it by a group gap each.
void CCardControl::UpdateLayout() {
    if (GetSafeHwnd() == nullptr) {
        return;
    }
    int width = 0;
    int height = 0;
    if (m_cardCount > 0) {
        width = (m_cardCount - 1) * m_horizontalSpacing + m_cardWidth + m_gapCount * m_groupGap;
        height = m_cardHeight + m_raiseDistance;
    }
    const int x = m_anchor.x - (m_xAlign == 1 ? width / 2 : m_xAlign == 2 ? width : 0);
    const int y = m_anchor.y - (m_yAlign == 1 ? height / 2 : m_yAlign == 2 ? height : 0);
    MoveWindow(x, y, width, height);
}

void CCardControl::ShowCountTip(BYTE count, BYTE colourIndex) {
    if (m_tip.GetSafeHwnd() == nullptr || m_tip.IsWindowVisible()) {
        return;
    }
    CString text;
    text.Format(u"%d张%s", static_cast<int>(count), COLOUR_NAMES[std::min<int>(colourIndex, 4)]);
    text = text.Left(TIP_MAX_CHARS);
    m_tip.SetTipText(text, colourIndex);
    m_tip.MoveWindow(m_tipPoint.x, m_tipPoint.y, TIP_CHAR_WIDTH * text.GetLength(), TIP_HEIGHT);
    m_tip.ShowWindow(SW_SHOW);
    m_tipPoint = CPoint(TIP_UNSET, TIP_UNSET);
    SetTimer(IDT_HIDE_TIP, TIP_SHOWN_MS);
}

void CCardControl::OnTimer(UINT_PTR id) {
    KillTimer(IDT_HIDE_TIP);
    m_tip.ShowWindow(SW_HIDE);
    CWnd::OnTimer(id);
}

} // namespace Fenrow
