// The count dialog: black's and white's area less half the shared points, and the shared points. OK
// agrees to end the game by this count, Cancel plays on (IDM_COUNT_ANSWER 1 or 0).
#pragma once

#include "classlib/CDialog.h"
#include "classlib/CGdiObjects.h"
#include "pellum/CSkinButton.h"
#include "vanthimage/CBitImage.h"

namespace Ostrel {

inline constexpr UINT IDM_COUNT_ANSWER = WM_USER + 400;
inline constexpr UINT IDD_COUNT = 177;
inline constexpr UINT IDB_COUNT_BACK = 178;
inline constexpr UINT IDB_COUNT_CANCEL = 179;
inline constexpr UINT IDB_COUNT_OK = 180;

class CCountDialog : public CDialog {
public:
    CCountDialog() : CDialog(IDD_COUNT) {}
    ~CCountDialog() override = default;

    void SetCountResult(float black, float white, float shared);
    float Black() const { return m_black; }
    float White() const { return m_white; }
    float Shared() const { return m_shared; }

protected:
    DECLARE_MESSAGE_MAP()
    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;
    void OnPaint() override;
    BOOL OnEraseBkgnd(CDC* dc) override;
    void OnLButtonDown(UINT flags, CPoint point) override;
    HBRUSH OnCtlColor(CDC* dc, CWnd* window, UINT ctlColor) override;

private:
    void Answer(WPARAM answer);

    float m_black = 0;
    float m_white = 0;
    float m_shared = 0;
    CBrush m_brush;
    CBitImage m_background;
    CSkinButton m_btOk;
    CSkinButton m_btCancel;
};

} // namespace Ostrel
