// The add-score panel: the player builds a raise by clicking its three chip pictures. Its amount is
// what the engine sends for an add; after looking, the amount shown is doubled.
#pragma once

#include "classlib/CWnd.h"
#include "vanthimage/CBitImage.h"

namespace Hessory {

inline constexpr INT64 ADD_SCORE_LIMIT = 999999999;
inline constexpr int PANEL_CHIPS = 3;

class CAddScoreControl : public CWnd {
public:
    CAddScoreControl();
    ~CAddScoreControl() override;

    // Cell 0 or less: 10, 20, 50; otherwise each of them times cell / 10.
    void SetCellScore(INT64 cell);
    void SetMaxScore(INT64 maxScore);
    // A larger amount raises the maximum to it.
    void SetScore(INT64 amount);
    void MoveTo(int x, int y);

    INT64 GetChipValue(int index) const { return m_chipValues[index]; }
    INT64 GetMaxScore() const { return m_maxScore; }
    // The chip picked at a point of the panel (0..2), -1 outside the click zones.
    int ChipAt(CPoint point) const;

    // Read and written by the engine.
    BYTE m_lookedFlag = 0;
    INT64 m_amount = 0;

protected:
    DECLARE_MESSAGE_MAP()

    void OnPaint() override;
    BOOL OnEraseBkgnd(CDC* dc) override;
    BOOL OnSetCursor(CWnd* window, UINT hitTest, UINT message) override;
    void OnLButtonUp(UINT flags, CPoint point) override;

private:
    int FirstChipFrame() const;

    INT64 m_chipValues[PANEL_CHIPS] = {10, 20, 50};
    INT64 m_maxScore = 0;
    CBitImage m_background;
    CBitImage m_chips;
    CBitImage m_digits;
};

} // namespace Hessory
