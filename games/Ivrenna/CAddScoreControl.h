// The add-score wheel: up to seven digits the player dials one by one (left click up, right click down)
// to the amount of a raise, with buttons for the maximum, the minimum, OK and close. A child window of
// the view placed by its bottom-right corner; the buttons talk to the engine through the view.
#pragma once

#include "pellum/CSkinButton.h"
#include "vanthimage/CBitImage.h"

#include "classlib/CWnd.h"

namespace Ivrenna {

inline constexpr UINT IDC_ADD_SCORE_CONTROL = 8;
inline constexpr UINT IDC_WHEEL_MAX = 101;
inline constexpr UINT IDC_WHEEL_MIN = 102;
inline constexpr UINT IDC_WHEEL_OK = 103;
inline constexpr UINT IDC_WHEEL_CLOSE = 104;

// Engine messages of the wheel's buttons.
inline constexpr UINT IDM_MAX_SCORE = WM_USER + 120;
inline constexpr UINT IDM_MIN_SCORE = WM_USER + 121;
inline constexpr UINT IDM_ADD_SCORE = WM_USER + 122;
inline constexpr UINT IDM_HIDE_ADD_SCORE = WM_USER + 123;

class CAddScoreControl : public CWnd {
public:
    static constexpr int DIGIT_COUNT = 7;
    static constexpr INT64 LARGEST_MAXIMUM = 9'999'999;
    static constexpr int HEIGHT = 75;
    static constexpr int END_WIDTH = 65;
    static constexpr int SLOT_WIDTH = 23;

    CAddScoreControl();
    ~CAddScoreControl() override;

    // A different maximum clears the digits and resizes the wheel.
    void SetMaxScore(INT64 maximum);
    // Ignored outside 0..maximum and when unchanged; the value becomes the minimum.
    void SetMinScore(INT64 minimum);
    // Held to the maximum.
    void SetScore(INT64 value);
    INT64 GetScore() const;
    // The bottom-right corner in the parent's client co-ordinates.
    void SetBasePoint(int x, int y);

    INT64 GetMaxScore() const { return m_maximum; }
    INT64 GetMinScore() const { return m_minimum; }
    int GetDigitCount() const { return m_digitCount; }
    int GetWheelWidth() const { return m_width; }
    int SlotCount() const;
    // The window x of the left edge of slot b counted from the right.
    int SlotLeft(int slot) const { return m_width - END_WIDTH - SLOT_WIDTH * (slot + 1); }

protected:
    int OnCreate(LPCREATESTRUCT createStruct) override;
    void OnPaint() override;
    BOOL OnEraseBkgnd(CDC* dc) override;
    void OnLButtonUp(UINT flags, CPoint point) override;
    void OnRButtonUp(UINT flags, CPoint point) override;
    BOOL OnSetCursor(CWnd* window, UINT hitTest, UINT message) override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

    DECLARE_MESSAGE_MAP()

private:
    static INT64 PowerOfTen(int exponent);
    void SetDigits(INT64 value);
    void Place();
    // The digit under the point, -1 for none (outside the row, or a comma slot); the slot in *slot.
    int DigitAt(CPoint point, int* slot) const;
    void InvalidateSlot(int slot);
    void SendToEngine(UINT message, INT64 amount);

    INT64 m_maximum = 0;
    INT64 m_minimum = 0;
    INT64 m_digits[DIGIT_COUNT]{};
    int m_baseX = 0;
    int m_baseY = 0;
    int m_width = 2 * END_WIDTH;
    int m_digitCount = 0;
    CSkinButton m_btMax;
    CSkinButton m_btMin;
    CSkinButton m_btOk;
    CSkinButton m_btClose;
    CBitImage m_leftEnd;
    CBitImage m_middle;
    CBitImage m_rightEnd;
    CBitImage m_digitStrip;
};

} // namespace Ivrenna
