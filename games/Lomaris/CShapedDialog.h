// The base of Lomaris's skinless pop-ups: the window takes its outline and size from its background
// picture (magenta keyed out), paints through a memory bitmap without erasing, is dragged by any point
// of its client area and may close itself after a countdown of whole seconds on timer 10.
#pragma once

#include "classlib/CDialog.h"
#include "vanthimage/CBitImage.h"

namespace Lomaris {

inline constexpr UINT_PTR IDI_COUNTDOWN = 10;
inline constexpr COLORREF COUNTDOWN_COLOUR = RGB(125, 125, 125);

// The countdown line: the 64-bit count formatted in full.
CString CountdownText(INT64 seconds);

class CShapedDialog : public CDialog {
public:
    CShapedDialog(UINT templateId, UINT backgroundId) : CDialog(templateId), m_backgroundId(backgroundId) {}
    ~CShapedDialog() override = default;

    INT64 Countdown() const { return m_countdown; }
    bool IsOpen() const { return GetSafeHwnd() != nullptr; }
    void Close();

protected:
    DECLARE_MESSAGE_MAP()

    BOOL OnInitDialog() override;
    void OnPaint() override;
    BOOL OnEraseBkgnd(CDC* dc) override;
    void OnLButtonDown(UINT flags, CPoint point) override;
    void OnTimer(UINT_PTR id) override;

    // Draws the dialog's face on the memory bitmap; the background picture is already there.
    virtual void DrawFace(CDC& dc, int width, int height) = 0;
    void StartCountdown(INT64 seconds);
    void DrawCountdown(CDC& dc, int centreX, int y) const;
    // Key-down messages of these keys do nothing.
    bool SwallowKey(const MSG* msg, std::initializer_list<UINT> keys) const;

    CBitImage m_background;
    INT64 m_countdown = 0;

private:
    UINT m_backgroundId;
};

} // namespace Lomaris
