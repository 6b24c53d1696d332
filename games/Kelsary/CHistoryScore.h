// Per chair, the last game's score and the running total.
#pragma once

#include "classlib/WinTypes.h"

namespace Kelsary {

struct tagHistoryScore {
    INT64 lLastScore;
    INT64 lTotalScore;
};

class CHistoryScore {
public:
    static constexpr WORD CHAIRS = 4;

    CHistoryScore() { Reset(); }
    virtual ~CHistoryScore() = default;

    void Reset();
    // Null for a chair above 3.
    tagHistoryScore* Get(WORD chair);
    const tagHistoryScore* Get(WORD chair) const;
    void Clear(WORD chair);
    // last = score, total += score (saturating).
    void AddScore(WORD chair, INT64 score);

private:
    tagHistoryScore m_scores[CHAIRS];
};

} // namespace Kelsary
