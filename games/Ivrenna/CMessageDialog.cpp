/*
 * Shows one centred line of text with a single confirm button. The template registered under
 * IDD_MESSAGE gives the constructor its layout, and both ways of closing the box lead through
 * OnOK.
 */
#include "CMessageDialog.h"

#include "classlib/WindowDC.h"
#include "pellum/CSkinResourceManager.h"

namespace Ivrenna {

namespace {

const DialogTemplate::Registration
    messageTemplate(IDD_MESSAGE,
                    {145,
                     66,
                     u"系统信息",
                     DWORD{DS_MODALFRAME} | WS_POPUP | WS_CAPTION | WS_SYSMENU,
                     u"MS Shell Dlg",
                     8,
                     {
                         {WC_BUTTON, u"确定", IDOK, BS_DEFPUSHBUTTON | WS_TABSTOP, 53, 46, 36, 15},
                     }});

} // namespace

BEGIN_MESSAGE_MAP(CMessageDialog, CDialog)
ON_WM_PAINT()
END_MESSAGE_MAP()

CMessageDialog::CMessageDialog() : CDialog(IDD_MESSAGE, nullptr) {
    m_textFont.CreateFont(-12, 0, 0, 0, FW_NORMAL, 0, 0, 0, GB2312_CHARSET, 3, 2, 1, 1, u"Arial");
}

CMessageDialog::~CMessageDialog() = default;

BOOL CMessageDialog::PreTranslateMessage(MSG* msg) {
    // Returning TRUE marks the key as handled, so it never reaches the dialog's default button.
    // Other keys, Escape among them, go on to the base class.
    if (msg->message == WM_KEYDOWN && (msg->wParam == VK_SPACE || msg->wParam == VK_RETURN)) {
        return TRUE;
    }
    return CDialog::PreTranslateMessage(msg);
}

void CMessageDialog::OnPaint() {
    CPaintDC dc(this);
    dc.SetBkMode(TRANSPARENT);
    dc.SetTextColor(RGB(0, 0, 0));
    CFont& skinFont = CSkinResourceManager::GetInstance()->GetDefaultFont();
    if (skinFont.GetSafeHandle() != nullptr) {
        dc.SelectObject(&skinFont);
    }
    dc.SelectObject(&m_textFont);
    CRect rect(0, 30, 220, 49);
    // The text gets one line in a box of 220 by 19 pixels; a longer text ends in an ellipsis
    // instead of wrapping.
    dc.DrawText(m_text, &rect, DT_CENTER | DT_SINGLELINE | DT_VCENTER | DT_END_ELLIPSIS);
}

BOOL CMessageDialog::OnCommand(WPARAM wParam, LPARAM lParam) {
    const UINT id = LOWORD(wParam);
    // IDCANCEL comes from Escape or the title bar's close box; it is treated as a confirmation, so
    // the dialog has one result.
    if (id == IDOK || id == IDCANCEL) {
        OnOK();
        return TRUE;
    }
    return CDialog::OnCommand(wParam, lParam);
}

} // namespace Ivrenna
