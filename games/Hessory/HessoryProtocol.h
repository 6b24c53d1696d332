// The game protocol between the Hessory client and its server: sub-commands, game statuses and the
// records of both directions. Records are little-endian with natural alignment (64-bit fields on 8-byte
// boundaries, sizes rounded up to 8); the sizes and offsets below are the server's. The padding is
// spelled out as reserved members: a store to a member may write over unnamed padding, and the
// records leave the program byte for byte.
#pragma once

#include "CRuleLogic.h"
#include "classlib/WinTypes.h"

#include <cstddef>

namespace Hessory {

inline constexpr WORD KIND_ID = 6;
inline constexpr WORD GAME_PLAYER = 5;
inline constexpr DWORD CLIENT_VERSION = 0x06060003;

constexpr bool IsTableChair(WORD chair) {
    return chair < GAME_PLAYER;
}
// A chair field that may also say nobody.
constexpr bool IsChairOrNobody(WORD chair) {
    return IsTableChair(chair) || chair == INVALID_CHAIR;
}
// 0 is a card not shown; otherwise a suit 0..3 and a value 1..13.
constexpr bool IsCardByte(BYTE card) {
    const BYTE value = card & CARD_MASK_VALUE;
    return card == 0 || ((card >> 4) <= 3 && value >= 1 && value <= 13);
}

// Game statuses.
inline constexpr BYTE GS_FREE = 0;
inline constexpr BYTE GS_PLAYING = 100;

// Server to client.
inline constexpr WORD SUB_S_GAME_START = 100;
inline constexpr WORD SUB_S_ADD_SCORE = 101;
inline constexpr WORD SUB_S_GIVE_UP = 102;
inline constexpr WORD SUB_S_SEND_CARD = 103; // any size, ignored
inline constexpr WORD SUB_S_GAME_END = 104;
inline constexpr WORD SUB_S_COMPARE_CARD = 105;
inline constexpr WORD SUB_S_LOOK_CARD = 106;
inline constexpr WORD SUB_S_PLAYER_EXIT = 107;
inline constexpr WORD SUB_S_OPEN_CARD = 108;
inline constexpr WORD SUB_S_WAIT_COMPARE = 109;

// Client to server.
inline constexpr WORD SUB_C_ADD_SCORE = 1;
inline constexpr WORD SUB_C_GIVE_UP = 2;
inline constexpr WORD SUB_C_COMPARE_CARD = 3;
inline constexpr WORD SUB_C_LOOK_CARD = 4;
inline constexpr WORD SUB_C_OPEN_CARD = 5;
inline constexpr WORD SUB_C_WAIT_COMPARE = 6;
inline constexpr WORD SUB_C_FINISH_FLASH = 7;

// Kinds of an add-score request.
inline constexpr WORD ADD_KIND_BET = 0;
inline constexpr WORD ADD_KIND_COMPARE = 1;
inline constexpr WORD ADD_KIND_OPEN = 2;

// End kind of the game end: every hand still in play is shown to a player still in the hand.
inline constexpr WORD END_KIND_SHOW_ALL = 1;
inline constexpr int COMPARE_ENTRIES = 4;

struct GameStartRecord {
    INT64 lMaxScore;     // the bet cap
    INT64 lCellScore;    // the base bet unit
    INT64 lCurrentTimes; // the multiple of the cell
    INT64 lUserMaxScore; // the most the own chair may put on the table
    WORD wBankerUser;
    WORD wCurrentUser; // first to act
    BYTE cbReserved[4];
};
static_assert(sizeof(GameStartRecord) == 40);
static_assert(offsetof(GameStartRecord, lCellScore) == 8);
static_assert(offsetof(GameStartRecord, lCurrentTimes) == 16);
static_assert(offsetof(GameStartRecord, lUserMaxScore) == 24);
static_assert(offsetof(GameStartRecord, wBankerUser) == 32);
static_assert(offsetof(GameStartRecord, wCurrentUser) == 34);

struct AddScoreRecord {
    WORD wCurrentUser;  // next to act
    WORD wAddScoreUser; // the chair that paid
    WORD wCompareState; // non-zero: the payment belongs to a compare or an open; no turn starts
    WORD wReserved;
    INT64 lAddScoreCount;
    INT64 lCurrentTimes;
};
static_assert(sizeof(AddScoreRecord) == 24);
static_assert(offsetof(AddScoreRecord, wAddScoreUser) == 2);
static_assert(offsetof(AddScoreRecord, wCompareState) == 4);
static_assert(offsetof(AddScoreRecord, lAddScoreCount) == 8);
static_assert(offsetof(AddScoreRecord, lCurrentTimes) == 16);

struct GiveUpRecord {
    WORD wGiveUpUser;
};
static_assert(sizeof(GiveUpRecord) == 2);

struct GameEndRecord {
    INT64 lGameTax; // the score window shows cell x figure / 1000
    INT64 lGameScore[GAME_PLAYER];
    BYTE cbCardData[GAME_PLAYER][HAND_CARD_COUNT];
    BYTE cbReserved1;
    WORD wCompareUser[GAME_PLAYER][COMPARE_ENTRIES]; // INVALID_CHAIR: no entry
    WORD wEndState;
    BYTE cbReserved2[6];
};
static_assert(sizeof(GameEndRecord) == 112);
static_assert(offsetof(GameEndRecord, lGameScore) == 8);
static_assert(offsetof(GameEndRecord, cbCardData) == 48);
static_assert(offsetof(GameEndRecord, wCompareUser) == 64);
static_assert(offsetof(GameEndRecord, wEndState) == 104);

struct CompareCardRecord {
    WORD wCurrentUser; // INVALID_CHAIR: the hand is over
    WORD wCompareUser[2];
    WORD wLostUser;
};
static_assert(sizeof(CompareCardRecord) == 8);
static_assert(offsetof(CompareCardRecord, wCompareUser) == 2);
static_assert(offsetof(CompareCardRecord, wLostUser) == 6);

struct LookCardRecord {
    WORD wLookCardUser;
    BYTE cbCardData[HAND_CARD_COUNT]; // meaningful to the looker only
    BYTE cbReserved;
};
static_assert(sizeof(LookCardRecord) == 6);
static_assert(offsetof(LookCardRecord, cbCardData) == 2);

struct PlayerExitRecord {
    WORD wPlayerID;
};
static_assert(sizeof(PlayerExitRecord) == 2);

struct OpenCardRecord {
    WORD wWinner;
};
static_assert(sizeof(OpenCardRecord) == 2);

struct WaitCompareRecord {
    WORD wCompareUser; // not read: the chooser is the current chair
};
static_assert(sizeof(WaitCompareRecord) == 2);

struct AddScoreRequest {
    INT64 lScore;
    WORD wState; // ADD_KIND_*
    BYTE cbReserved[6];
};
static_assert(sizeof(AddScoreRequest) == 16);
static_assert(offsetof(AddScoreRequest, wState) == 8);

struct CompareCardRequest {
    WORD wCompareUser; // INVALID_CHAIR when a clicked seat matches no chair
};
static_assert(sizeof(CompareCardRequest) == 2);

struct StatusFreeRecord {
    INT64 lCellScore; // not read
};
static_assert(sizeof(StatusFreeRecord) == 8);

struct StatusPlayRecord {
    INT64 lMaxScore;
    INT64 lCellScore;
    INT64 lCurrentTimes;
    INT64 lUserMaxScore;
    WORD wBankerUser;
    WORD wCurrentUser;
    BYTE cbPlayStatus[GAME_PLAYER];
    BYTE bMingZhu[GAME_PLAYER]; // looked flags
    BYTE cbReserved1[2];
    INT64 lTableScore[GAME_PLAYER];
    BYTE cbHandCardData[HAND_CARD_COUNT];
    BYTE bCompareState; // non-zero while the current chair chooses a compare target
    BYTE cbReserved2[4];
};
static_assert(sizeof(StatusPlayRecord) == 96);
static_assert(offsetof(StatusPlayRecord, wBankerUser) == 32);
static_assert(offsetof(StatusPlayRecord, wCurrentUser) == 34);
static_assert(offsetof(StatusPlayRecord, cbPlayStatus) == 36);
static_assert(offsetof(StatusPlayRecord, bMingZhu) == 41);
static_assert(offsetof(StatusPlayRecord, lTableScore) == 48);
static_assert(offsetof(StatusPlayRecord, cbHandCardData) == 88);
static_assert(offsetof(StatusPlayRecord, bCompareState) == 91);

} // namespace Hessory
