// The request dialog of the board games: the opponent's draw offer or take-back request, answered within
// a countdown. The answer (1 agree, 0 refuse; no answer in time refuses) is posted as
// (message, answer, answer) to the engine window or to the application's main window.
//
// The client registers the dialog template (controls 1000 agree, 2 refuse, static 1001 the text) and
// names it in the constructor; SetRequest is called before the window exists.
#pragma once

#include "classlib/CString.h"
#include "pellum/CSkinButton.h"
#include "pellum/CSkinDialog.h"

namespace BoardGame {

inline constexpr UINT IDC_REQUEST_AGREE = 1000;
inline constexpr UINT IDC_REQUEST_TEXT = 1001;
inline constexpr UINT_PTR IDI_REQUEST_COUNTDOWN = 10;
inline constexpr DWORD REQUEST_SECONDS = 15;

enum class AnswerTarget { EngineWindow, MainWindow };

class CRequestDialog : public CSkinDialog {
public:
    explicit CRequestDialog(UINT templateId, AnswerTarget target = AnswerTarget::EngineWindow)
        : CSkinDialog(templateId, nullptr), m_target(target), m_templateId(templateId) {}
    ~CRequestDialog() override = default;

    void SetRequest(UINT message, DWORD seconds, LPCWSTR text);
    // Creates the window with the parent and shows it, unless it is open already (the countdown goes on).
    void Open(CWnd* parent);
    void Close();
    bool IsOpen() const { return GetSafeHwnd() != nullptr; }
    int SecondsLeft() const { return m_secondsLeft; }
    UINT AnswerMessage() const { return m_message; }

protected:
    DECLARE_MESSAGE_MAP()
    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    void OnTimer(UINT_PTR id) override;

private:
    void Answer(BYTE answer);

    AnswerTarget m_target;
    UINT m_templateId = 0;
    DWORD m_seconds = REQUEST_SECONDS;
    UINT m_message = 0;
    CString m_text;
    int m_secondsLeft = 0;
    CSkinButton m_btAgree;
    CSkinButton m_btRefuse;
};

} // namespace BoardGame
