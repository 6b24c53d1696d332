/*
 * Keeps each chair's last and total score in a fixed array; the writers ignore a chair outside it.
 */
#include "CHistoryScore.h"

#include "SaturatingMath.h"

namespace Kelsary {

void CHistoryScore::Reset() {
    for (tagHistoryScore& score : m_scores) {
        score = {0, 0};
    }
}

// The pointer leads into the array itself, so its holder sees every later AddScore, Clear or
// Reset.
tagHistoryScore* CHistoryScore::Get(WORD chair) {
    return chair < CHAIRS ? &m_scores[chair] : nullptr;
}

const tagHistoryScore* CHistoryScore::Get(WORD chair) const {
    return chair < CHAIRS ? &m_scores[chair] : nullptr;
}

void CHistoryScore::Clear(WORD chair) {
    if (chair < CHAIRS) {
        m_scores[chair] = {0, 0};
    }
}

void CHistoryScore::AddScore(WORD chair, INT64 score) {
    if (chair < CHAIRS) {
        m_scores[chair].lLastScore = score;
        m_scores[chair].lTotalScore = orvanta::SaturatingAdd(m_scores[chair].lTotalScore, score);
    }
}

} // namespace Kelsary
