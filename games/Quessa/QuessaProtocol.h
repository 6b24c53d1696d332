// The game protocol between the Quessa client and its server: sub-commands, game statuses and the
// records of both directions. Records are byte-packed and little-endian; the sizes and offsets below
// are the server's.
#pragma once

#include "CRuleLogic.h"
#include "classlib/WinTypes.h"

#include <cstddef>

namespace Quessa {

inline constexpr WORD KIND_ID = 16;
inline constexpr WORD GAME_PLAYER = 4;
inline constexpr DWORD CLIENT_VERSION = 0x06060003;

// Hands a chair plays: hand 1 only after a split.
inline constexpr BYTE HAND_COUNT = 2;

// A chair of the table; INVALID_CHAIR (0xFFFF) stands for nobody.
constexpr bool IsTableChair(WORD chair) {
    return chair < GAME_PLAYER;
}

// Game statuses.
inline constexpr BYTE GS_FREE = 0;
inline constexpr BYTE GS_ADD_SCORE = 100;
inline constexpr BYTE GS_GET_CARD = 101;

// Server to client.
inline constexpr WORD SUB_S_GAME_START = 100;
inline constexpr WORD SUB_S_GAME_END = 101;
inline constexpr WORD SUB_S_SEND_CARD = 102;
inline constexpr WORD SUB_S_SPLIT_CARD = 103;
inline constexpr WORD SUB_S_STOP_CARD = 104;
inline constexpr WORD SUB_S_DOUBLE_SCORE = 105;
inline constexpr WORD SUB_S_INSURE = 106;
inline constexpr WORD SUB_S_ADD_SCORE = 107;
inline constexpr WORD SUB_S_GET_CARD = 108;

// Client to server.
inline constexpr WORD SUB_C_ADD_SCORE = 1;
inline constexpr WORD SUB_C_GET_CARD = 2;
inline constexpr WORD SUB_C_DOUBLE_SCORE = 3;
inline constexpr WORD SUB_C_INSURE = 4;
inline constexpr WORD SUB_C_SPLIT_CARD = 5;
inline constexpr WORD SUB_C_STOP_CARD = 6;

#pragma pack(push, 1)

struct GameStartRecord {
    INT64 lCellScore;
    INT64 lMaxScore;
    WORD wBankerUser;
};
static_assert(sizeof(GameStartRecord) == 18);
static_assert(offsetof(GameStartRecord, lMaxScore) == 8);
static_assert(offsetof(GameStartRecord, wBankerUser) == 16);

struct GameEndRecord {
    INT64 lGameTax[GAME_PLAYER];
    INT64 lGameScore[GAME_PLAYER];
    BYTE cbCardData[GAME_PLAYER][HAND_COUNT]; // every hand's hidden first card
};
static_assert(sizeof(GameEndRecord) == 72);
static_assert(offsetof(GameEndRecord, lGameScore) == 32);
static_assert(offsetof(GameEndRecord, cbCardData) == 64);

struct SendCardRecord {
    BYTE cbHandCardData[GAME_PLAYER][2]; // the first card is 0 for the other chairs
};
static_assert(sizeof(SendCardRecord) == 8);

struct SplitCardRecord {
    WORD wSplitUser;
    BYTE cbInsureFlag; // of the new second hand
    INT64 lAddScore;
    BYTE cbCardData[HAND_COUNT]; // the new card of hand 0, of hand 1
};
static_assert(sizeof(SplitCardRecord) == 13);
static_assert(offsetof(SplitCardRecord, cbInsureFlag) == 2);
static_assert(offsetof(SplitCardRecord, lAddScore) == 3);
static_assert(offsetof(SplitCardRecord, cbCardData) == 11);

struct StopCardRecord {
    WORD wStopUser;
    BYTE cbPlayersDone; // every player has finished: the banker plays
};
static_assert(sizeof(StopCardRecord) == 3);
static_assert(offsetof(StopCardRecord, cbPlayersDone) == 2);

struct DoubleScoreRecord {
    WORD wDoubleUser;
    BYTE cbCardData;
    INT64 lAddScore;
};
static_assert(sizeof(DoubleScoreRecord) == 11);
static_assert(offsetof(DoubleScoreRecord, cbCardData) == 2);
static_assert(offsetof(DoubleScoreRecord, lAddScore) == 3);

struct InsureRecord {
    WORD wInsureUser;
    INT64 lAddScore;
};
static_assert(sizeof(InsureRecord) == 10);
static_assert(offsetof(InsureRecord, lAddScore) == 2);

struct AddScoreRecord {
    WORD wAddScoreUser;
    INT64 lAddScore;
};
static_assert(sizeof(AddScoreRecord) == 10);
static_assert(offsetof(AddScoreRecord, lAddScore) == 2);

struct GetCardRecord {
    WORD wGetCardUser;
    BYTE cbCardData;
};
static_assert(sizeof(GetCardRecord) == 3);
static_assert(offsetof(GetCardRecord, cbCardData) == 2);

struct StatusAddScoreRecord {
    INT64 lCellScore;
    INT64 lMaxScore;
    WORD wBankerUser;
    INT64 lTableScore[GAME_PLAYER];
};
static_assert(sizeof(StatusAddScoreRecord) == 50);
static_assert(offsetof(StatusAddScoreRecord, lMaxScore) == 8);
static_assert(offsetof(StatusAddScoreRecord, wBankerUser) == 16);
static_assert(offsetof(StatusAddScoreRecord, lTableScore) == 18);

struct StatusGetCardRecord {
    INT64 lCellScore;
    WORD wBankerUser;
    INT64 lTableScore[GAME_PLAYER];
    BYTE cbCardCount[GAME_PLAYER][HAND_COUNT];
    BYTE cbHandCardData[GAME_PLAYER][HAND_COUNT][MAX_HAND_COUNT];
    BYTE cbStopCard[GAME_PLAYER][HAND_COUNT];
    BYTE cbDoubleCard[GAME_PLAYER][HAND_COUNT];
    BYTE cbInsureCard[GAME_PLAYER][HAND_COUNT];
};
static_assert(sizeof(StatusGetCardRecord) == 162);
static_assert(offsetof(StatusGetCardRecord, wBankerUser) == 8);
static_assert(offsetof(StatusGetCardRecord, lTableScore) == 10);
static_assert(offsetof(StatusGetCardRecord, cbCardCount) == 42);
static_assert(offsetof(StatusGetCardRecord, cbHandCardData) == 50);
static_assert(offsetof(StatusGetCardRecord, cbStopCard) == 138);
static_assert(offsetof(StatusGetCardRecord, cbDoubleCard) == 146);
static_assert(offsetof(StatusGetCardRecord, cbInsureCard) == 154);

struct AddScoreRequest {
    INT64 lScore; // cell score x multiple
};
static_assert(sizeof(AddScoreRequest) == 8);

#pragma pack(pop)

} // namespace Quessa
