/*
 * Remembers two slots for each chair: slot 0 for the current round and slot 1 for the one before.
 * RecordPlay and RecordPass shift slot 0 back before they write, while ArchiveRound shifts it and
 * leaves it empty. The getters read either slot through CopyCards.
 */
#include "CPlayHistory.h"

#include "tovrel/CTovrelEngine.h"

#include <algorithm>
#include <cstring>

namespace Vizu {

void CPlayHistory::ResetHistory() {
    m_lastTurnNotified = false;
    std::memset(m_state, 0, sizeof m_state);
    std::memset(m_count, 0, sizeof m_count);
    std::memset(m_cards, 0, sizeof m_cards);
}

// An empty current slot leaves the previous one as it is, so the last known action is not
// overwritten with nothing.
void CPlayHistory::MoveToPrevious(WORD chair) {
    if (m_count[chair][0] != 0) {
        m_count[chair][1] = m_count[chair][0];
        std::memcpy(m_cards[chair][1], m_cards[chair][0], MAX_CARD_COUNT);
    }
    if (m_state[chair][0] != PLAY_NONE) {
        m_state[chair][1] = m_state[chair][0];
    }
}

void CPlayHistory::RecordPlay(WORD chair, const BYTE cards[], BYTE count) {
    if (chair >= GAME_PLAYER) {
        return;
    }
    MoveToPrevious(chair);
    // Clamped to the slot's size before any copying.
    count = std::min(count, MAX_CARD_COUNT);
    m_count[chair][0] = count;
    m_state[chair][0] = PLAY_CARDS;
    std::memset(m_cards[chair][0], 0, MAX_CARD_COUNT);
    std::memcpy(m_cards[chair][0], cards, count);
}

void CPlayHistory::RecordPass(WORD chair) {
    if (chair >= GAME_PLAYER) {
        return;
    }
    MoveToPrevious(chair);
    m_state[chair][0] = PLAY_PASSED;
}

void CPlayHistory::ArchiveRound(WORD chair) {
    // A chair that did nothing keeps its previous slot, so a repeated call changes nothing.
    if (chair >= GAME_PLAYER || m_state[chair][0] == PLAY_NONE) {
        return;
    }
    if (!m_lastTurnNotified) {
        // Set even when no engine window exists, so the message is not tried again until
        // ResetHistory.
        m_lastTurnNotified = true;
        if (CTovrelEngine* engine = CTovrelEngine::GetInstance();
            engine != nullptr && engine->GetSafeHwnd()) {
            engine->PostMessage(IDM_LAST_TURN_AVAILABLE, 0, 0);
        }
    }
    m_state[chair][1] = m_state[chair][0];
    m_count[chair][1] = m_count[chair][0];
    std::memcpy(m_cards[chair][1], m_cards[chair][0], MAX_CARD_COUNT);
    m_state[chair][0] = PLAY_NONE;
    m_count[chair][0] = 0;
    std::memset(m_cards[chair][0], 0, MAX_CARD_COUNT);
}

BYTE CPlayHistory::CopyCards(WORD chair, int slot, BYTE buffer[], BYTE size) const {
    // The buffer must have room for a full hand, whatever the actual count; bytes past the
    // returned count are left untouched.
    if (chair >= GAME_PLAYER || size < MAX_CARD_COUNT || buffer == nullptr) {
        return 0;
    }
    std::memcpy(buffer, m_cards[chair][slot], m_count[chair][slot]);
    return m_count[chair][slot];
}

} // namespace Vizu
