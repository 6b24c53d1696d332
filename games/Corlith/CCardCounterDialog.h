// The card counter: per card value, how many cards have been played and how many are still out. A
// small modeless window of its own that the view creates hidden and the engine shows, hides and fills.
// It is dragged by any point, and its tab switches between the two tables.
#pragma once

#include "classlib/CDialog.h"
#include "vanthimage/CPngImage.h"

namespace Corlith {

inline constexpr UINT IDD_CARD_COUNTER = 103;

// Indexed by logic value - 3: three .. king, ace, two, small joker, big joker.
inline constexpr int COUNTER_VALUES = 15;

class CCardCounterDialog : public CDialog {
public:
    CCardCounterDialog();
    ~CCardCounterDialog() override = default;

    // played[15] followed by remaining[15].
    void SetCounts(const BYTE tables[2 * COUNTER_VALUES]);
    const BYTE* Played() const { return m_played; }
    const BYTE* Remaining() const { return m_remaining; }
    bool IsShowingRemaining() const { return m_showRemaining; }
    bool IsTabHovered() const { return m_tabHover; }

    // Where the tab and the counts lie in the window.
    static CRect CountRect(int index) { return {97 + 23 * index, 70, 122 + 23 * index, 105}; }
    static bool InTab(CPoint point) {
        return point.x >= 15 && point.x <= 87 && point.y > 64 && point.y <= 90;
    }

protected:
    DECLARE_MESSAGE_MAP()

    BOOL OnInitDialog() override;
    void OnPaint() override;
    BOOL OnEraseBkgnd(CDC* dc) override;
    void OnLButtonDown(UINT flags, CPoint point) override;
    void OnMouseMove(UINT flags, CPoint point) override;

private:
    void DrawCounts(CDC& dc);

    CPngImage m_background;
    CPngImage m_playedTab;
    CPngImage m_remainingTab;
    bool m_tabHover = false;
    bool m_showRemaining = false;
    BYTE m_played[COUNTER_VALUES]{};
    BYTE m_remaining[COUNTER_VALUES]{4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 1, 1};
};

} // namespace Corlith
