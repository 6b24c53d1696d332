/*
 * Keeps m_pressed as the record of whether the button is down, for a timer that starts with the
 * window and keeps ticking. Press, release, loss of focus and the drawing of the item set it; each
 * tick reads it to decide whether the parent gets another command.
 */
#include "CRepeatButton.h"

namespace Jorvale {

BEGIN_MESSAGE_MAP(CRepeatButton, CSkinButton)
ON_WM_CREATE()
ON_WM_TIMER()
ON_WM_LBUTTONDOWN()
ON_WM_LBUTTONUP()
ON_WM_KILLFOCUS()
END_MESSAGE_MAP()

int CRepeatButton::OnCreate(LPCREATESTRUCT createStruct) {
    if (CSkinButton::OnCreate(createStruct) == -1) {
        return -1;
    }
    SetTimer(IDI_REPEAT, REPEAT_INTERVAL);
    return 0;
}

void CRepeatButton::DrawItem(LPDRAWITEMSTRUCT drawItem) {
    if (drawItem != nullptr) {
        m_pressed = (drawItem->itemState & ODS_SELECTED) != 0 ? 1 : 0;
    }
    CSkinButton::DrawItem(drawItem);
}

void CRepeatButton::OnLButtonDown(UINT flags, CPoint point) {
    m_pressed = 1;
    m_pressTime = GetTickCount();
    CSkinButton::OnLButtonDown(flags, point);
}

void CRepeatButton::OnLButtonUp(UINT flags, CPoint point) {
    m_pressed = 0;
    CSkinButton::OnLButtonUp(flags, point);
}

void CRepeatButton::OnKillFocus(CWnd* newWindow) {
    m_pressed = 0;
    CSkinButton::OnKillFocus(newWindow);
}

void CRepeatButton::OnTimer(UINT_PTR id) {
    // The unsigned subtraction stays right when the tick count wraps: pressed at 0xFFFFFF00 and
    // read at 0x300, the difference is 0x400, or 1024 ms.
    if (id == IDI_REPEAT && m_bTracking && m_pressed != 0 && GetTickCount() - m_pressTime > REPEAT_DELAY) {
        if (CWnd* parent = GetParent()) {
            parent->SendMessage(WM_COMMAND, MAKEWPARAM(static_cast<WORD>(GetDlgCtrlID()), BN_CLICKED),
                                reinterpret_cast<LPARAM>(GetSafeHwnd()));
        }
    }
    CSkinButton::OnTimer(id);
}

} // namespace Jorvale
