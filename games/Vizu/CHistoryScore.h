// Each chair's score of the last game and its running total.
#pragma once

#include "VizuProtocol.h"

namespace Vizu {

struct HistoryScoreEntry {
    INT64 lastScore = 0;
    INT64 totalScore = 0;
};

class CHistoryScore {
public:
    virtual ~CHistoryScore() = default;

    // Null for a chair above 2.
    HistoryScoreEntry* GetScoreEntry(WORD chair) { return chair < GAME_PLAYER ? &m_entries[chair] : nullptr; }
    void AddScore(WORD chair, INT64 score);
    void SetEntries(const HistoryRecord& history);

private:
    HistoryScoreEntry m_entries[GAME_PLAYER];
};

} // namespace Vizu
