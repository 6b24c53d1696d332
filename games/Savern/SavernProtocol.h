// The game protocol between the Savern client and its server: sub-commands, game statuses and the
// records of both directions. Records are little-endian with natural alignment; the sizes and offsets
// below are the server's.
#pragma once

#include "CRuleLogic.h"
#include "classlib/WinTypes.h"

#include <cstddef>

namespace Savern {

inline constexpr WORD KIND_ID = 601;
inline constexpr WORD GAME_PLAYER = 3;
inline constexpr DWORD CLIENT_VERSION = 0x06060003;

inline constexpr BYTE HAND_COUNT = 16; // cards dealt to each chair

// A chair of the table; INVALID_CHAIR (0xFFFF) stands for nobody.
constexpr bool IsTableChair(WORD chair) {
    return chair < GAME_PLAYER;
}
constexpr bool IsChairOrNobody(WORD chair) {
    return IsTableChair(chair) || chair == INVALID_CHAIR;
}

// A card byte the card sheet has a face for: suit 0..3, value 1..13.
constexpr bool IsCardByte(BYTE card) {
    const BYTE value = card & CARD_MASK_VALUE;
    return (card & CARD_MASK_COLOR) <= 0x30 && value >= 1 && value <= 13;
}

// Game statuses.
inline constexpr BYTE GS_FREE = 0;
inline constexpr BYTE GS_PLAYING = 100;

// Server to client.
inline constexpr WORD SUB_S_GAME_START = 101;
inline constexpr WORD SUB_S_OUT_CARD = 102;
inline constexpr WORD SUB_S_PASS_CARD = 103;
inline constexpr WORD SUB_S_GAME_END = 104;

// Client to server.
inline constexpr WORD SUB_C_OUT_CARD = 2;
inline constexpr WORD SUB_C_PASS_CARD = 3;

struct GameStartRecord {
    WORD startChair;   // holder of the three of spades
    WORD currentChair; // first to act
    BYTE handCards[HAND_COUNT];
};
static_assert(sizeof(GameStartRecord) == 20);
static_assert(offsetof(GameStartRecord, currentChair) == 2);
static_assert(offsetof(GameStartRecord, handCards) == 4);

// Sent as its first OUT_CARD_HEADER + cardCount bytes.
struct OutCardRecord {
    BYTE cardCount;
    WORD nextChair; // equal to outChair when nobody can beat the play
    WORD outChair;
    BYTE cards[MAX_CARD_COUNT];
};
inline constexpr WORD OUT_CARD_HEADER = 6;
static_assert(offsetof(OutCardRecord, nextChair) == 2);
static_assert(offsetof(OutCardRecord, outChair) == 4);
static_assert(offsetof(OutCardRecord, cards) == OUT_CARD_HEADER);
static_assert(sizeof(OutCardRecord) == OUT_CARD_HEADER + MAX_CARD_COUNT);

struct PassCardRecord {
    BYTE newRound; // 1: everybody passed, the round is over
    WORD passChair;
    WORD nextChair;
};
static_assert(sizeof(PassCardRecord) == 6);
static_assert(offsetof(PassCardRecord, passChair) == 2);
static_assert(offsetof(PassCardRecord, nextChair) == 4);

struct GameEndRecord {
    INT64 keptValue; // the score window keeps it without showing it
    INT64 gameScore[GAME_PLAYER];
    BYTE cardCount[GAME_PLAYER];
    BYTE cardData[FULL_CARD_COUNT]; // the cards left, chair after chair
};
static_assert(sizeof(GameEndRecord) == 88);
static_assert(offsetof(GameEndRecord, gameScore) == 8);
static_assert(offsetof(GameEndRecord, cardCount) == 32);
static_assert(offsetof(GameEndRecord, cardData) == 35);

struct StatusFreeRecord {
    INT64 cellScore;
};
static_assert(sizeof(StatusFreeRecord) == 8);

struct StatusPlayRecord {
    INT64 cellScore;
    WORD startChair;
    WORD turnChair; // whose play is standing
    WORD currentChair;
    BYTE handCards[HAND_COUNT];
    BYTE cardsLeft[GAME_PLAYER];
    BYTE bombCount[GAME_PLAYER];
    BYTE turnCount;
    BYTE turnCards[HAND_COUNT];
    INT64 totalScore[GAME_PLAYER];
    INT64 lastScore[GAME_PLAYER];
};
static_assert(sizeof(StatusPlayRecord) == 104);
static_assert(offsetof(StatusPlayRecord, startChair) == 8);
static_assert(offsetof(StatusPlayRecord, turnChair) == 10);
static_assert(offsetof(StatusPlayRecord, currentChair) == 12);
static_assert(offsetof(StatusPlayRecord, handCards) == 14);
static_assert(offsetof(StatusPlayRecord, cardsLeft) == 30);
static_assert(offsetof(StatusPlayRecord, bombCount) == 33);
static_assert(offsetof(StatusPlayRecord, turnCount) == 36);
static_assert(offsetof(StatusPlayRecord, turnCards) == 37);
static_assert(offsetof(StatusPlayRecord, totalScore) == 56);
static_assert(offsetof(StatusPlayRecord, lastScore) == 80);

// Sent as its first 1 + cardCount bytes.
struct OutCardRequest {
    BYTE cardCount;
    BYTE cards[HAND_COUNT]; // sorted
};
static_assert(sizeof(OutCardRequest) == 17);

} // namespace Savern
