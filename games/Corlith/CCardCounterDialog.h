// The card counter: per card value, how many cards have been played and how many are still out. A
// small window of its own that the view creates hidden and the engine shows, hides and fills.
#pragma once

#include "classlib/CWnd.h"

namespace Corlith {

// Indexed by logic value - 3: three .. king, ace, two, small joker, big joker.
inline constexpr int COUNTER_VALUES = 15;

class CCardCounterDialog : public CWnd {
public:
    CCardCounterDialog() = default;
    ~CCardCounterDialog() override = default;

    // played[15] followed by remaining[15].
    void SetCounts(const BYTE tables[2 * COUNTER_VALUES]);
    const BYTE* Played() const { return m_played; }
    const BYTE* Remaining() const { return m_remaining; }

private:
    BYTE m_played[COUNTER_VALUES]{};
    BYTE m_remaining[COUNTER_VALUES]{4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 1, 1};
};

} // namespace Corlith
