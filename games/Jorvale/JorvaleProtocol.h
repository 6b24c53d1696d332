// The game protocol between the Jorvale client and its server: sub-commands, game statuses and the
// records of both directions. Records are little-endian with natural alignment (64-bit fields on 8-byte
// boundaries); the sizes and offsets below are the server's.
#pragma once

#include "CRuleLogic.h"
#include "classlib/WinTypes.h"

#include <cstddef>

namespace Jorvale {

inline constexpr WORD KIND_ID = 25;
inline constexpr WORD GAME_PLAYER = 5;
inline constexpr DWORD CLIENT_VERSION = 0x06060003;
inline constexpr WORD NO_CHAIR = 0xFFFF;
// The street record holds this many rows of cards.
inline constexpr BYTE MAX_STREET_ROWS = 3;

constexpr bool IsTableChair(WORD chair) {
    return chair < GAME_PLAYER;
}
// A chair to act: a table chair or nobody.
constexpr bool IsCurrentChair(WORD chair) {
    return chair < GAME_PLAYER || chair == NO_CHAIR;
}
// A card byte as the server sends it: a card, or 0 / 0xFF for a card not shown.
constexpr bool IsCardByte(BYTE card) {
    const BYTE value = card & CARD_MASK_VALUE;
    return card == 0 || card == 0xFF || ((card >> 4) < 4 && value >= 1 && value <= 13);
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

// Client to server.
inline constexpr WORD SUB_C_GIVE_UP = 1;
inline constexpr WORD SUB_C_ADD_SCORE = 2;

struct GameStartRecord {
    LONG lCellScore;
    LONG lGameCharge; // sign-extended into the engine's 64-bit charge
    INT64 lShowHandScore;
    INT64 lTurnMaxScore;
    INT64 lTurnLessScore; // the high total
    WORD wCurrentUser;
    BYTE cbHoleCard;              // the own chair's hole card
    BYTE cbCardData[GAME_PLAYER]; // face-up card of each chair; 0: the chair does not play
};
static_assert(sizeof(GameStartRecord) == 40);
static_assert(offsetof(GameStartRecord, lGameCharge) == 4);
static_assert(offsetof(GameStartRecord, lShowHandScore) == 8);
static_assert(offsetof(GameStartRecord, lTurnMaxScore) == 16);
static_assert(offsetof(GameStartRecord, lTurnLessScore) == 24);
static_assert(offsetof(GameStartRecord, wCurrentUser) == 32);
static_assert(offsetof(GameStartRecord, cbHoleCard) == 34);
static_assert(offsetof(GameStartRecord, cbCardData) == 35);

struct AddScoreRecord {
    WORD wCurrentUser;
    WORD wAddScoreUser;
    INT64 lTurnLessScore;  // the new high total
    INT64 lUserScoreCount; // the betting chair's new street bet
};
static_assert(sizeof(AddScoreRecord) == 24);
static_assert(offsetof(AddScoreRecord, wAddScoreUser) == 2);
static_assert(offsetof(AddScoreRecord, lTurnLessScore) == 8);
static_assert(offsetof(AddScoreRecord, lUserScoreCount) == 16);

struct GiveUpRecord {
    WORD wGiveUpUser;
    WORD wCurrentUser;
    INT64 lShowHandScore;
    INT64 lTurnMaxScore;
};
static_assert(sizeof(GiveUpRecord) == 24);
static_assert(offsetof(GiveUpRecord, wCurrentUser) == 2);
static_assert(offsetof(GiveUpRecord, lShowHandScore) == 8);
static_assert(offsetof(GiveUpRecord, lTurnMaxScore) == 16);

struct SendCardRecord {
    WORD wCurrentUser;
    WORD wStartChair; // the chair dealt first
    INT64 lTurnMaxScore;
    BYTE cbSendCardCount; // rows dealt, 1..3
    BYTE cbCardData[MAX_STREET_ROWS][GAME_PLAYER];
};
static_assert(sizeof(SendCardRecord) == 32);
static_assert(offsetof(SendCardRecord, wStartChair) == 2);
static_assert(offsetof(SendCardRecord, lTurnMaxScore) == 8);
static_assert(offsetof(SendCardRecord, cbSendCardCount) == 16);
static_assert(offsetof(SendCardRecord, cbCardData) == 17);

struct GameEndRecord {
    BYTE cbCardData[GAME_PLAYER]; // hole cards; 0: not shown
    INT64 lGameScore[GAME_PLAYER];
};
static_assert(sizeof(GameEndRecord) == 48);
static_assert(offsetof(GameEndRecord, lGameScore) == 8);

struct AddScoreRequest {
    INT64 lScore; // what the own chair adds; 0 passes
};
static_assert(sizeof(AddScoreRequest) == 8);

struct StatusFreeRecord {
    LONG lCellScore;
    INT64 lLastScore[GAME_PLAYER];
    INT64 lTotalScore[GAME_PLAYER];
    BYTE cbReserved[64];
};
static_assert(sizeof(StatusFreeRecord) == 152);
static_assert(offsetof(StatusFreeRecord, lLastScore) == 8);
static_assert(offsetof(StatusFreeRecord, lTotalScore) == 48);
static_assert(offsetof(StatusFreeRecord, cbReserved) == 88);

struct StatusPlayRecord {
    LONG lCellScore;
    LONG lGameCharge;
    BYTE cbReserved[64];
    INT64 lShowHandScore;
    INT64 lTurnMaxScore;
    INT64 lTurnLessScore;
    INT64 lUserScore[GAME_PLAYER];  // street bets
    INT64 lTableScore[GAME_PLAYER]; // bets of the earlier streets, the ante included
    BYTE cbShowHand;
    WORD wCurrentUser;
    BYTE cbPlayStatus[GAME_PLAYER];
    BYTE cbCardCount[GAME_PLAYER];
    BYTE cbHandCardData[GAME_PLAYER][HAND_CARD_COUNT]; // first: the hole card
    INT64 lLastScore[GAME_PLAYER];
    INT64 lTotalScore[GAME_PLAYER];
    BYTE cbTail[8];
};
static_assert(sizeof(StatusPlayRecord) == 304);
static_assert(offsetof(StatusPlayRecord, lGameCharge) == 4);
static_assert(offsetof(StatusPlayRecord, cbReserved) == 8);
static_assert(offsetof(StatusPlayRecord, lShowHandScore) == 72);
static_assert(offsetof(StatusPlayRecord, lTurnMaxScore) == 80);
static_assert(offsetof(StatusPlayRecord, lTurnLessScore) == 88);
static_assert(offsetof(StatusPlayRecord, lUserScore) == 96);
static_assert(offsetof(StatusPlayRecord, lTableScore) == 136);
static_assert(offsetof(StatusPlayRecord, cbShowHand) == 176);
static_assert(offsetof(StatusPlayRecord, wCurrentUser) == 178);
static_assert(offsetof(StatusPlayRecord, cbPlayStatus) == 180);
static_assert(offsetof(StatusPlayRecord, cbCardCount) == 185);
static_assert(offsetof(StatusPlayRecord, cbHandCardData) == 190);
static_assert(offsetof(StatusPlayRecord, lLastScore) == 216);
static_assert(offsetof(StatusPlayRecord, lTotalScore) == 256);
static_assert(offsetof(StatusPlayRecord, cbTail) == 296);

} // namespace Jorvale
