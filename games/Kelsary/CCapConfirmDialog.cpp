/*
 * Asks the player whether the banker's limit on bets is acceptable and tells the engine the
 * answer. SetCap stores the amount, Question puts it into words and DrawFace paints them. Both
 * buttons end in Reply, which sends 1 for yes or 0 for no and stops the countdown before the base
 * class handles the click.
 */
#include "CCapConfirmDialog.h"

#include "CTableView.h"
#include "classlib/CDataExchange.h"
#include "classlib/CWinApp.h"
#include "classlib/DialogTemplate.h"
#include "tovrel/CTovrelEngine.h"

namespace Kelsary {

namespace {

const DialogTemplate::Registration
    confirmTemplate(IDD_CAP_CONFIRM,
                    {186,
                     94,
                     nullptr,
                     WS_CHILD,
                     u"MS Shell Dlg",
                     8,
                     {
                         {WC_BUTTON, u"确定", IDOK, BS_DEFPUSHBUTTON | WS_TABSTOP, 61, 47, 50, 14},
                         {WC_BUTTON, u"取消", IDCANCEL, BS_PUSHBUTTON | WS_TABSTOP, 125, 47, 50, 14},
                     }});

} // namespace

CCapConfirmDialog::CCapConfirmDialog() : CCountdownDialog(IDD_CAP_CONFIRM, IDB_CAP_CONFIRM) {
    MakeFont(14);
}

CCapConfirmDialog::~CCapConfirmDialog() = default;

void CCapConfirmDialog::DoDataExchange(CDataExchange* dx) {
    CCountdownDialog::DoDataExchange(dx);
    DDX_Control(dx, IDOK, m_btOk);
    DDX_Control(dx, IDCANCEL, m_btCancel);
}

BOOL CCapConfirmDialog::OnInitDialog() {
    CCountdownDialog::OnInitDialog();
    Invalidate(FALSE);
    UpdateWindow();
    return TRUE;
}

void CCapConfirmDialog::SkinButtons() {
    m_btOk.SetButtonImage(IDB_DIALOG_BUTTON, AfxGetInstanceHandle(), false, false);
    m_btCancel.SetButtonImage(IDB_DIALOG_BUTTON, AfxGetInstanceHandle(), false, false);
}

void CCapConfirmDialog::SetCap(INT64 cap) {
    m_cap = cap;
    // The cap may be set before the window exists; it is then just stored and appears with the
    // first painting.
    if (GetSafeHwnd() != nullptr) {
        Invalidate(FALSE);
    }
}

CString CCapConfirmDialog::Question() const {
    CString text;
    // Above 10000 the amount is given in units of ten thousand, so 20000 reads 2万; 10000 itself is
    // still written out.
    if (m_cap > 10000) {
        text.Format(u"庄家设置每门最高下注%I64d万,是否同意?", m_cap / 10000);
    } else {
        text.Format(u"庄家设置每门最高下注%I64d,是否同意?", m_cap);
    }
    return text;
}

void CCapConfirmDialog::Reply(WPARAM answer) {
    // Without an engine the answer goes nowhere, but the countdown still stops.
    if (CTovrelEngine* engine = CTovrelEngine::GetInstance()) {
        engine->SendMessage(IDM_CAP_ANSWER, answer, static_cast<LPARAM>(answer));
    }
    StopCountdown();
}

void CCapConfirmDialog::OnOK() {
    Reply(1);
    CCountdownDialog::OnOK();
}

void CCapConfirmDialog::OnCancel() {
    Reply(0);
    CCountdownDialog::OnCancel();
}

void CCapConfirmDialog::DrawFace(CDC& dc) {
    dc.TextOut(70, 48, Question());
}

} // namespace Kelsary
