// What each chair did in the current round and in the round before: for the last-turn display and for
// restoring the table after it.
#pragma once

#include "VizuProtocol.h"

namespace Vizu {

inline constexpr UINT IDM_LAST_TURN_AVAILABLE = WM_USER + 500;

inline constexpr BYTE PLAY_NONE = 0;
inline constexpr BYTE PLAY_PASSED = 1;
inline constexpr BYTE PLAY_CARDS = 2;

class CPlayHistory {
public:
    virtual ~CPlayHistory() = default;

    void ResetHistory();
    void RecordPlay(WORD chair, const BYTE cards[], BYTE count);
    void RecordPass(WORD chair);
    // The first archive after construction or ResetHistory tells the engine a previous round exists.
    void ArchiveRound(WORD chair);

    BYTE GetCurrentState(WORD chair) const { return chair < GAME_PLAYER ? m_state[chair][0] : PLAY_NONE; }
    BYTE GetPreviousState(WORD chair) const { return chair < GAME_PLAYER ? m_state[chair][1] : PLAY_NONE; }
    // The count copied; 0 for a chair above 2 or a buffer of fewer than 20 bytes.
    BYTE GetCurrentCards(WORD chair, BYTE buffer[], BYTE size) const {
        return CopyCards(chair, 0, buffer, size);
    }
    BYTE GetPreviousCards(WORD chair, BYTE buffer[], BYTE size) const {
        return CopyCards(chair, 1, buffer, size);
    }

private:
    void MoveToPrevious(WORD chair);
    BYTE CopyCards(WORD chair, int slot, BYTE buffer[], BYTE size) const;

    bool m_lastTurnNotified = false;
    BYTE m_state[GAME_PLAYER][2] = {};
    BYTE m_count[GAME_PLAYER][2] = {};
    BYTE m_cards[GAME_PLAYER][2][MAX_CARD_COUNT] = {};
};

} // namespace Vizu
