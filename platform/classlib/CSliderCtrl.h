// Sliders (trackbars) over the platform's slider, horizontal or TBS_VERT. A person's moves reach the
// parent as WM_HSCROLL (WM_VSCROLL when vertical) with the TB_* code, the position in the high word for
// TB_THUMBTRACK and TB_THUMBPOSITION, and the slider as the scroll bar; TB_ENDTRACK follows each move.
// SetPos and SetRange notify nobody.
#pragma once

#include "CScrollBar.h"
#include "ControlTypes.h"

class CSliderCtrl : public CWnd {
public:
    using CWnd::Create;
    virtual BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT id);

    void SetRange(int minimum, int maximum, BOOL redraw = FALSE);
    void SetRangeMin(int minimum, BOOL redraw = FALSE);
    void SetRangeMax(int maximum, BOOL redraw = FALSE);
    void GetRange(int& minimum, int& maximum) const;
    int GetRangeMin() const;
    int GetRangeMax() const;
    // Kept inside the range.
    void SetPos(int position);
    int GetPos() const;
    // Return the size before.
    int SetPageSize(int size);
    int GetPageSize() const;
    int SetLineSize(int size);
    int GetLineSize() const;
    void SetTicFreq(int frequency);

protected:
    QWidget* MakeWidget(QWidget* parent) override;
};
