/*
 * Runs one request as a modeless countdown. SetRequest stores the text, the seconds and the
 * message to post, Open creates the window, and OnInitDialog fills it from those values and starts
 * a one-second timer. The agree button, cancelling and the expired countdown end in Answer, which
 * posts the reply and destroys the window. SetRequest has to precede Open, as a later call changes
 * neither the shown text nor the running countdown.
 */
#include "BoardGame/CRequestDialog.h"

#include "classlib/CWinApp.h"
#include "tovrel/CTovrelEngine.h"

namespace BoardGame {

BEGIN_MESSAGE_MAP(CRequestDialog, CSkinDialog)
ON_WM_TIMER()
END_MESSAGE_MAP()

void CRequestDialog::SetRequest(UINT message, DWORD seconds, LPCWSTR text) {
    m_message = message;
    m_seconds = seconds;
    m_text = text != nullptr ? text : u"";
}

void CRequestDialog::Open(CWnd* parent) {
    if (GetSafeHwnd() != nullptr) {
        return;
    }
    Create(m_templateId, parent);
    ShowWindow(SW_SHOW);
}

// Takes the window away without posting an answer.
void CRequestDialog::Close() {
    if (GetSafeHwnd() != nullptr) {
        DestroyWindow();
    }
}

BOOL CRequestDialog::OnInitDialog() {
    CSkinDialog::OnInitDialog();
    SetWindowText(u"用户请求");
    if (CWnd* text = GetDlgItem(IDC_REQUEST_TEXT)) {
        text->SetWindowText(m_text);
    }
    m_btAgree.SubclassDlgItem(IDC_REQUEST_AGREE, this);
    m_btRefuse.SubclassDlgItem(IDCANCEL, this);
    m_secondsLeft = static_cast<int>(m_seconds);
    SetTimer(IDI_REQUEST_COUNTDOWN, 1000, nullptr);
    return TRUE;
}

void CRequestDialog::OnTimer(UINT_PTR id) {
    if (id != IDI_REQUEST_COUNTDOWN) {
        CSkinDialog::OnTimer(id);
        return;
    }
    // The title shows the value before it is lowered: from 15 the ticks show 15 down to 1, and the
    // sixteenth tick refuses.
    if (m_secondsLeft > 0) {
        CString title;
        title.Format(u"用户请求 -- %ld 秒", static_cast<long>(m_secondsLeft));
        SetWindowText(title);
        --m_secondsLeft;
        return;
    }
    KillTimer(IDI_REQUEST_COUNTDOWN);
    Answer(0);
}

BOOL CRequestDialog::OnCommand(WPARAM wParam, LPARAM lParam) {
    if (LOWORD(wParam) == IDC_REQUEST_AGREE && HIWORD(wParam) == BN_CLICKED) {
        Answer(1);
        return TRUE;
    }
    return CSkinDialog::OnCommand(wParam, lParam);
}

// Enter does nothing.
void CRequestDialog::OnOK() {}

void CRequestDialog::OnCancel() {
    Answer(0);
}

void CRequestDialog::Answer(BYTE answer) {
    CWnd* target = m_target == AnswerTarget::EngineWindow ? static_cast<CWnd*>(CTovrelEngine::GetInstance())
                                                          : AfxGetMainWnd();
    if (target != nullptr) {
        target->PostMessage(m_message, answer, answer);
    }
    DestroyWindow();
}

} // namespace BoardGame
