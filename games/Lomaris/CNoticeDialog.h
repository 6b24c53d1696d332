// The notice that refuses a move leaving the own general attacked; its picture carries the message. It
// closes itself after 9 seconds.
#pragma once

#include "CShapedDialog.h"
#include "pellum/CSkinButton.h"

namespace Lomaris {

inline constexpr UINT IDD_NOTICE = 181;
inline constexpr INT64 NOTICE_SECONDS = 9;

class CNoticeDialog : public CShapedDialog {
public:
    CNoticeDialog();
    ~CNoticeDialog() override = default;

    // Before every showing.
    void RestartCountdown() { StartCountdown(NOTICE_SECONDS); }
    // Creates the window with the parent once, then shows it in front.
    void Open(CWnd* parent);

    BOOL PreTranslateMessage(MSG* msg) override;

protected:
    BOOL OnInitDialog() override;
    void OnOK() override { DestroyWindow(); }
    void OnCancel() override { DestroyWindow(); }
    void DrawFace(CDC& dc, int width, int height) override;

private:
    CSkinButton m_btOk;
};

} // namespace Lomaris
