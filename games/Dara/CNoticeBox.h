// Centred notices that stack below each other, time out, may show a countdown, and delete themselves
// once closed.
#pragma once

#include "CPopupBox.h"

namespace Dara {

class CNoticeBox : public CPopupBox {
public:
    static constexpr int FirstTop = 115;
    static constexpr int CountdownPitch = 100;
    static constexpr int PlainPitch = 55;
    static constexpr int SlideStep = 5;

    CNoticeBox() = default;
    ~CNoticeBox() override;

    void Animate() override;
    void OnClosed() override;

    // The space a notice takes in the stack.
    int Pitch() const { return m_countdown != 0 ? CountdownPitch : PlainPitch; }

    int m_kind = 0;
};

// The notices in stacking order.
CDynamicArray<CNoticeBox*>& NoticeList();

// A plain text already listed is not shown twice; a countdown notice goes before the first plain one.
void ShowNotice(LPCWSTR text, int kind, DWORD argb, int seconds, bool countdown);
void CloseNotices(int kind);
void ClearNotices();

} // namespace Dara
