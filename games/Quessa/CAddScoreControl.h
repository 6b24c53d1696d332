// The bet chooser: a child window of the table view showing the multiple of the cell score to bet,
// one clickable column per decimal digit of the maximum. A left release on a digit adds its power of
// ten, a right release takes it away, both kept inside [minimum, maximum]; the maximum and minimum
// buttons set a bound and the confirm button posts the multiple to the engine.
#pragma once

#include "classlib/CWnd.h"
#include "pellum/CSkinButton.h"
#include "vanthimage/CBitImage.h"

class CTovrelView;

namespace Quessa {

inline constexpr UINT IDC_ADD_SCORE = 20;
// The chooser's own buttons.
inline constexpr UINT IDC_MAX_SCORE = 100;
inline constexpr UINT IDC_MIN_SCORE = 101;
inline constexpr UINT IDC_OK_SCORE = 102;
// To the engine: lParam the multiple.
inline constexpr UINT IDM_ADD_SCORE = WM_USER + 101;

inline constexpr WORD NO_DIGIT = 0xFFFF;

class CAddScoreControl : public CWnd {
public:
    CAddScoreControl() = default;
    ~CAddScoreControl() override = default;

    void SetView(CTovrelView* view) { m_view = view; }
    // Stores the bounds, clamps the current multiple into them, fits the window to the digits of the
    // maximum with its bottom-right corner at the anchor and shows it.
    void SetScoreRange(INT64 maximum, INT64 minimum, INT64 current);
    void SetAnchor(int x, int y);

    INT64 GetMaximum() const { return m_maximum; }
    INT64 GetMinimum() const { return m_minimum; }
    INT64 GetCurrent() const { return m_current; }
    WORD GetDigitCount() const { return m_digitCount; }
    WORD GetHoverDigit() const { return m_hoverDigit; }
    // The digit under a client point (0 = units), NO_DIGIT when none.
    WORD HitTestDigit(CPoint point) const;
    // The client rectangle of digit k's column.
    CRect DigitColumn(WORD digit) const;
    CSize ControlSize() const;

    CSkinButton m_btMaxScore;
    CSkinButton m_btMinScore;
    CSkinButton m_btOkScore;

protected:
    DECLARE_MESSAGE_MAP()

    int OnCreate(LPCREATESTRUCT createStruct) override;
    void OnPaint() override;
    BOOL OnEraseBkgnd(CDC* dc) override;
    BOOL OnSetCursor(CWnd* window, UINT hitTest, UINT message) override;
    void OnLButtonUp(UINT flags, CPoint point) override;
    void OnRButtonUp(UINT flags, CPoint point) override;
    void OnMouseLeave() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

private:
    void LoadPictures();
    void PlaceWindow();
    void PlaceButtons();
    // Sets the current multiple; the sound and the repaint only when it changed.
    void ChangeCurrent(INT64 multiple);
    void StepDigit(CPoint point, bool up);

    CBitImage m_leftEnd;
    CBitImage m_digitColumn;
    CBitImage m_rightEnd;
    CBitImage m_hoverMark;
    CBitImage m_digits;

    INT64 m_maximum = 1;
    INT64 m_minimum = 1;
    INT64 m_current = 1;
    WORD m_digitCount = 1;
    WORD m_hoverDigit = NO_DIGIT;
    CPoint m_anchor;
    CTovrelView* m_view = nullptr;
};

} // namespace Quessa
