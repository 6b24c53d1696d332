// The bet panel's plus and minus: a skinned button that, held down, repeats its command to the parent
// from 800 ms after the press at every tick of its 30-ms timer; the ordinary click on release comes on
// top.
#pragma once

#include "pellum/CSkinButton.h"

namespace Jorvale {

inline constexpr UINT_PTR IDI_REPEAT = 21;
inline constexpr UINT REPEAT_INTERVAL = 30;
inline constexpr DWORD REPEAT_DELAY = 800;

class CRepeatButton : public CSkinButton {
public:
    void DrawItem(LPDRAWITEMSTRUCT drawItem) override;

    BYTE m_pressed = 0;
    DWORD m_pressTime = 0;

protected:
    int OnCreate(LPCREATESTRUCT createStruct) override;
    void OnTimer(UINT_PTR id) override;
    void OnLButtonDown(UINT flags, CPoint point) override;
    void OnLButtonUp(UINT flags, CPoint point) override;
    void OnKillFocus(CWnd* newWindow) override;

    DECLARE_MESSAGE_MAP()
};

} // namespace Jorvale
