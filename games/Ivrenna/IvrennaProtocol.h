// The game protocol between the Ivrenna client and its server: sub-commands, game statuses and the
// records of both directions. Records are little-endian with natural alignment (64-bit fields on 8-byte
// boundaries, sizes rounded up to 8); the sizes and offsets below are the server's.
#pragma once

#include "CRuleLogic.h"
#include "SaturatingMath.h"
#include "classlib/WinTypes.h"

#include <cstddef>

namespace Ivrenna {

inline constexpr WORD KIND_ID = 3;
inline constexpr WORD GAME_PLAYER = CHAIR_COUNT;
inline constexpr DWORD CLIENT_VERSION = 0x06060003;

inline constexpr BYTE HOLE_COUNT = 2;
inline constexpr BYTE BOARD_COUNT = 5;
// The chair the board's card queue stands for.
inline constexpr WORD BOARD_CHAIR = GAME_PLAYER;

constexpr bool IsTableChair(WORD chair) {
    return chair < GAME_PLAYER;
}

// Game statuses.
inline constexpr BYTE GS_FREE = 0;
inline constexpr BYTE GS_PLAYING = 100;

// Server to client.
inline constexpr WORD SUB_S_GAME_START = 100;
inline constexpr WORD SUB_S_ADD_SCORE = 101;
inline constexpr WORD SUB_S_GIVE_UP = 102;
inline constexpr WORD SUB_S_SEND_CARD = 103;
inline constexpr WORD SUB_S_GAME_END = 104;
inline constexpr WORD SUB_S_OPEN_CARD = 105; // not handled
inline constexpr WORD SUB_S_SHOW_CARD = 106;

// Client to server.
inline constexpr WORD SUB_C_ADD_SCORE = 1;
inline constexpr WORD SUB_C_GIVE_UP = 2;
inline constexpr WORD SUB_C_SHOW_CARD = 3;

// Game end kinds.
inline constexpr BYTE END_SHOW_DOWN = 1;

struct GameStartRecord {
    WORD currentChair;
    WORD bankerChair;
    WORD bigBlindChair;
    INT64 cellScore;
    INT64 maxScore;
    INT64 followScore;
    INT64 minAddScore;
    BYTE handCards[GAME_PLAYER][HOLE_COUNT];
};
static_assert(sizeof(GameStartRecord) == 56);
static_assert(offsetof(GameStartRecord, bankerChair) == 2);
static_assert(offsetof(GameStartRecord, bigBlindChair) == 4);
static_assert(offsetof(GameStartRecord, cellScore) == 8);
static_assert(offsetof(GameStartRecord, maxScore) == 16);
static_assert(offsetof(GameStartRecord, followScore) == 24);
static_assert(offsetof(GameStartRecord, minAddScore) == 32);
static_assert(offsetof(GameStartRecord, handCards) == 40);

struct AddScoreRecord {
    WORD currentChair; // INVALID_CHAIR: the betting round is over
    WORD addChair;
    INT64 addScore; // 0: a pass
    INT64 followScore;
    INT64 maxScore;
    INT64 minAddScore;
    BYTE reserved[8];
};
static_assert(sizeof(AddScoreRecord) == 48);
static_assert(offsetof(AddScoreRecord, addChair) == 2);
static_assert(offsetof(AddScoreRecord, addScore) == 8);
static_assert(offsetof(AddScoreRecord, followScore) == 16);
static_assert(offsetof(AddScoreRecord, maxScore) == 24);
static_assert(offsetof(AddScoreRecord, minAddScore) == 32);
static_assert(offsetof(AddScoreRecord, reserved) == 40);

struct GiveUpRecord {
    WORD giveUpChair;
    INT64 lostScore;
};
static_assert(sizeof(GiveUpRecord) == 16);
static_assert(offsetof(GiveUpRecord, lostScore) == 8);

struct SendCardRecord {
    BYTE runOutMode; // 0 normal; 1, 2, 3 the all-in run-out from the flop, the turn, the river
    WORD currentChair;
    BYTE cardCount;
    BYTE boardCards[BOARD_COUNT];
};
static_assert(sizeof(SendCardRecord) == 10);
static_assert(offsetof(SendCardRecord, currentChair) == 2);
static_assert(offsetof(SendCardRecord, cardCount) == 4);
static_assert(offsetof(SendCardRecord, boardCards) == 5);

struct GameEndRecord {
    BYTE endKind; // END_SHOW_DOWN, else all others gave up
    BYTE reserved[71];
    INT64 endScore[GAME_PLAYER];
    BYTE handCards[GAME_PLAYER][HOLE_COUNT];
    BYTE bestCards[GAME_PLAYER][HAND_CARD_COUNT];
};
static_assert(sizeof(GameEndRecord) == 192);
static_assert(offsetof(GameEndRecord, endScore) == 72);
static_assert(offsetof(GameEndRecord, handCards) == 136);
static_assert(offsetof(GameEndRecord, bestCards) == 152);

struct ShowCardRecord {
    WORD showChair;
};
static_assert(sizeof(ShowCardRecord) == 2);

struct StatusFreeRecord {
    INT64 keptFirst;
    INT64 keptSecond;
};
static_assert(sizeof(StatusFreeRecord) == 16);
static_assert(offsetof(StatusFreeRecord, keptSecond) == 8);

struct StatusPlayRecord {
    INT64 cellScore;
    INT64 maxScore;
    INT64 followScore;
    INT64 keptValue;
    INT64 minAddScore;
    INT64 streetScore[GAME_PLAYER];
    INT64 handScore[GAME_PLAYER];
    INT64 potScore;
    WORD bankerChair;
    WORD currentChair;
    BYTE playing[GAME_PLAYER];
    BYTE boardRound; // 0 before the flop; n: n + 2 board cards are out
    BYTE boardCards[BOARD_COUNT];
    BYTE handCards[HOLE_COUNT];
};
static_assert(sizeof(StatusPlayRecord) == 200);
static_assert(offsetof(StatusPlayRecord, maxScore) == 8);
static_assert(offsetof(StatusPlayRecord, followScore) == 16);
static_assert(offsetof(StatusPlayRecord, keptValue) == 24);
static_assert(offsetof(StatusPlayRecord, minAddScore) == 32);
static_assert(offsetof(StatusPlayRecord, streetScore) == 40);
static_assert(offsetof(StatusPlayRecord, handScore) == 104);
static_assert(offsetof(StatusPlayRecord, potScore) == 168);
static_assert(offsetof(StatusPlayRecord, bankerChair) == 176);
static_assert(offsetof(StatusPlayRecord, currentChair) == 178);
static_assert(offsetof(StatusPlayRecord, playing) == 180);
static_assert(offsetof(StatusPlayRecord, boardRound) == 188);
static_assert(offsetof(StatusPlayRecord, boardCards) == 189);
static_assert(offsetof(StatusPlayRecord, handCards) == 194);

struct AddScoreRequest {
    INT64 score; // 0: a pass
};
static_assert(sizeof(AddScoreRequest) == 8);

// A card byte of a record: 0 (face down, or none) or a card of the deck (suit 0..3, value 1..13).
constexpr bool IsCardOrNone(BYTE card) {
    const BYTE value = card & CARD_MASK_VALUE;
    const BYTE suit = static_cast<BYTE>(card >> 4);
    return card == 0 || (suit <= 3 && value >= 1 && value <= 13);
}

// Sums and differences of amounts from the server, held at the int64 limits instead of overflowing.
using orvanta::SaturatingAdd;
using orvanta::SaturatingSub;

} // namespace Ivrenna
