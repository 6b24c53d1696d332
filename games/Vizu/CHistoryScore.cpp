/*
 * Keeps the last score and running total of each chair, updated game by game or replaced whole
 * from a history record.
 */
#include "CHistoryScore.h"

namespace Vizu {

void CHistoryScore::AddScore(WORD chair, INT64 score) {
    if (chair >= GAME_PLAYER) {
        return;
    }
    m_entries[chair].lastScore = score;
    // Added as unsigned, so an overflow wraps instead of being undefined.
    m_entries[chair].totalScore =
        static_cast<INT64>(static_cast<unsigned long long>(m_entries[chair].totalScore) +
                           static_cast<unsigned long long>(score));
}

void CHistoryScore::SetEntries(const HistoryRecord& history) {
    for (WORD chair = 0; chair < GAME_PLAYER; ++chair) {
        m_entries[chair].lastScore = history.lastScore[chair];
        m_entries[chair].totalScore = history.totalScore[chair];
    }
}

} // namespace Vizu
