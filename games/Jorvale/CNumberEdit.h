// The bet panel's raise box: digits only, the value kept within the panel's range and written grouped.
#pragma once

#include "classlib/CEdit.h"
#include "classlib/CGdiObjects.h"

namespace Jorvale {

class CAddScoreControl;

inline constexpr UINT IDC_SCORE_EDIT = 2021;
// Posted by the box to itself: the box takes a character after its handler has passed it on.
inline constexpr UINT WM_CLAMP_VALUE = WM_USER + 1;

class CNumberEdit : public CEdit {
public:
    CNumberEdit();

    INT64 m_maxScore = 0;
    INT64 m_minScore = 0;
    CAddScoreControl* m_panel = nullptr;

protected:
    void OnChar(UINT key, UINT repeatCount, UINT flags) override;
    void OnKeyDown(UINT key, UINT repeatCount, UINT flags) override;
    void OnRButtonDown(UINT flags, CPoint point) override;
    HBRUSH OnCtlColor(CDC* dc, CWnd* window, UINT ctlColor) override;
    HBRUSH CtlColor(CDC* dc, UINT ctlColor);
    LRESULT OnClampValue(WPARAM wParam, LPARAM lParam);

    DECLARE_MESSAGE_MAP()

private:
    void ClampTypedValue();

    CBrush m_blackBrush;
};

} // namespace Jorvale
