/*
 * Asks the player one yes-or-no question and passes the answer on to the engine through the table
 * view. The type is set first and the window opened after it; each creation loads what it needs,
 * places the buttons and starts the countdown. OK and Cancel both end in the same answer step,
 * which removes the window.
 */
#include "CRequestDialog.h"

#include "CTableView.h"
#include "classlib/CWinApp.h"
#include "classlib/DialogTemplate.h"

namespace Lomaris {

namespace {

constexpr UINT IDB_REQUEST_BACK = 1043;
constexpr UINT IDB_REQUEST_OK = 1044;
constexpr UINT IDB_REQUEST_CANCEL = 1045;
constexpr UINT IDB_REGRET_QUESTION = 1047;
constexpr UINT IDB_PEACE_QUESTION = 1048;
constexpr COLORREF KEY_COLOUR = RGB(255, 0, 255);

// The button positions here lie below the 120-unit height of the template; OnInitDialog moves both
// buttons into view.
const DialogTemplate::Registration
    requestTemplate(IDD_REQUEST,
                    {210,
                     120,
                     u"用户请求",
                     WS_POPUP,
                     u"宋体",
                     9,
                     {
                         {WC_BUTTON, u"同意", IDOK, BS_PUSHBUTTON | WS_TABSTOP, 40, 130, 50, 16},
                         {WC_BUTTON, u"拒绝", IDCANCEL, BS_PUSHBUTTON | WS_TABSTOP, 120, 130, 50, 16},
                     }});

} // namespace

CRequestDialog::CRequestDialog() : CShapedDialog(IDD_REQUEST, IDB_REQUEST_BACK) {}

void CRequestDialog::Open(CWnd* parent) {
    // A window that already exists is just brought forward, and its running countdown is not
    // restarted.
    if (GetSafeHwnd() == nullptr && !Create(IDD_REQUEST, parent)) {
        return;
    }
    ShowWindow(SW_SHOW);
    SetForegroundWindow();
}

BOOL CRequestDialog::OnInitDialog() {
    CShapedDialog::OnInitDialog();
    const HINSTANCE instance = AfxGetInstanceHandle();
    // The images outlive the window, so a second creation skips loading them. Their order follows
    // the type less one: draw offer, then take-back.
    if (m_question[0].IsNull()) {
        m_question[0].LoadFromResource(instance, IDB_PEACE_QUESTION);
        m_question[1].LoadFromResource(instance, IDB_REGRET_QUESTION);
    }
    m_btOk.SubclassDlgItem(IDOK, this);
    m_btCancel.SubclassDlgItem(IDCANCEL, this);
    m_btOk.SetButtonImage(IDB_REQUEST_OK, instance, false, false);
    m_btCancel.SetButtonImage(IDB_REQUEST_CANCEL, instance, false, false);
    CRect client;
    GetClientRect(&client);
    CRect button;
    m_btOk.GetWindowRect(&button);
    const int y = client.Height() - 50;
    // The buttons stand 30 pixels apart around the centre: with a client width of 400 and a button
    // width of 80 they start at 105 and 215.
    m_btOk.SetWindowPos(nullptr, client.Width() / 2 - button.Width() - 15, y, 0, 0,
                        SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    m_btCancel.SetWindowPos(nullptr, client.Width() / 2 + 15, y, 0, 0,
                            SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    CenterWindow(GetParent());
    StartCountdown(REQUEST_SECONDS);
    return TRUE;
}

BOOL CRequestDialog::PreTranslateMessage(MSG* msg) {
    // A dialog turns Return into OK and Escape into Cancel, which here would answer the opponent
    // by a stray key press.
    if (SwallowKey(msg, {VK_RETURN, VK_ESCAPE})) {
        return TRUE;
    }
    return CShapedDialog::PreTranslateMessage(msg);
}

void CRequestDialog::DrawFace(CDC& dc, int width, int height) {
    // This test also guards the index below, as the initial type 0 would give -1.
    if (m_type == REQUEST_TYPE_PEACE || m_type == REQUEST_TYPE_REGRET) {
        CBitImage& question = m_question[m_type - 1];
        if (!question.IsNull()) {
            question.TransDrawImage(&dc, (width - question.GetWidth()) / 2, 88, KEY_COLOUR);
        }
    }
    DrawCountdown(dc, width / 2, height - 85);
}

// The window goes first, then the answer: a new request may open the dialog again at once.
void CRequestDialog::Answer(BYTE answer) {
    const BYTE type = m_type;
    DestroyWindow();
    if (CTovrelView* view = CTovrelView::GetInstance()) {
        view->SendEngineMessage(IDM_REQUEST_ANSWER, type, answer);
    }
}

} // namespace Lomaris
