/*
 * Shows a modeless notice with a countdown and a single button. Open creates the window when there
 * is none, restarts the count and brings the window to the front. OK and Cancel both destroy the
 * window, so the next Open creates it again.
 */
#include "CNoticeDialog.h"

#include "classlib/CWinApp.h"
#include "classlib/DialogTemplate.h"

namespace Lomaris {

namespace {

constexpr UINT IDB_NOTICE_BACK = 182;
constexpr UINT IDB_NOTICE_OK = 189;

const DialogTemplate::Registration
    noticeTemplate(IDD_NOTICE,
                   {200,
                    100,
                    u"提示",
                    WS_POPUP,
                    u"宋体",
                    9,
                    {
                        {WC_BUTTON, u"确定", IDOK, BS_DEFPUSHBUTTON | WS_TABSTOP, 75, 118, 50, 16},
                    }});

} // namespace

CNoticeDialog::CNoticeDialog() : CShapedDialog(IDD_NOTICE, IDB_NOTICE_BACK) {}

void CNoticeDialog::Open(CWnd* parent) {
    if (GetSafeHwnd() == nullptr && !Create(IDD_NOTICE, parent)) {
        return;
    }
    // A window that is still open does not pass through OnInitDialog again, so its count has to be
    // restarted here.
    RestartCountdown();
    ShowWindow(SW_SHOW);
    SetForegroundWindow();
}

BOOL CNoticeDialog::OnInitDialog() {
    CShapedDialog::OnInitDialog();
    m_btOk.SubclassDlgItem(IDOK, this);
    m_btOk.SetButtonImage(IDB_NOTICE_OK, AfxGetInstanceHandle(), false, false);
    CRect client;
    GetClientRect(&client);
    CRect button;
    m_btOk.GetWindowRect(&button);
    // In a client area 300 wide, a button 60 wide lands at x = 120.
    m_btOk.SetWindowPos(nullptr, (client.Width() - button.Width()) / 2, client.Height() - 45, 0, 0,
                        SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    CenterWindow(GetParent());
    StartCountdown(NOTICE_SECONDS);
    return TRUE;
}

BOOL CNoticeDialog::PreTranslateMessage(MSG* msg) {
    // Return and Escape would otherwise turn into OK and Cancel, and Space would press the focused
    // button.
    if (SwallowKey(msg, {VK_RETURN, VK_ESCAPE, VK_SPACE})) {
        return TRUE;
    }
    return CShapedDialog::PreTranslateMessage(msg);
}

void CNoticeDialog::DrawFace(CDC& dc, int width, int height) {
    DrawCountdown(dc, width / 2, height - 75);
}

} // namespace Lomaris
