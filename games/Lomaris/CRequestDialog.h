// The question whether to accept the opponent's draw offer (type 1) or take-back request (type 2). The
// answer goes to the engine as IDM_REQUEST_ANSWER (type, 1 agree or 0 refuse); no answer within 30
// seconds refuses. Every creation starts a new count.
#pragma once

#include "CShapedDialog.h"
#include "pellum/CSkinButton.h"

namespace Lomaris {

inline constexpr UINT IDD_REQUEST = 169;
inline constexpr INT64 REQUEST_SECONDS = 30;

class CRequestDialog : public CShapedDialog {
public:
    CRequestDialog();
    ~CRequestDialog() override = default;

    void SetType(BYTE type) { m_type = type; }
    BYTE Type() const { return m_type; }
    // Creates the window with the parent if it has none, then shows it in front.
    void Open(CWnd* parent);

    BOOL PreTranslateMessage(MSG* msg) override;

protected:
    BOOL OnInitDialog() override;
    void OnOK() override { Answer(1); }
    void OnCancel() override { Answer(0); }
    void DrawFace(CDC& dc, int width, int height) override;

private:
    void Answer(BYTE answer);

    BYTE m_type = 0;
    CBitImage m_question[2];
    CSkinButton m_btOk;
    CSkinButton m_btCancel;
};

} // namespace Lomaris
