// Lomaris's records on the wire: the rule record, the server's game and status records and the
// client's requests. All byte-packed and little-endian.
#pragma once

#include "classlib/WinTypes.h"

#include <cstddef>

namespace Lomaris {

inline constexpr WORD GAME_PLAYER = 2;
inline constexpr WORD KIND_ID = 400;
inline constexpr DWORD CLIENT_VERSION = 0x06060003;

// Time modes of the rule record.
inline constexpr BYTE MODE_FAST = 1;
inline constexpr BYTE MODE_SLOW = 2;
inline constexpr BYTE MODE_CUSTOM = 3;

// Game statuses.
inline constexpr BYTE GS_FREE = 0;
inline constexpr BYTE GS_PLAYING = 100;

// Server to client.
inline constexpr WORD SUB_S_GAME_START = 100;
inline constexpr WORD SUB_S_MOVE_CHESS = 101;
inline constexpr WORD SUB_S_REGRET_RESULT = 102;
inline constexpr WORD SUB_S_REGRET_FINISH = 103;
inline constexpr WORD SUB_S_REGRET_REQUEST = 104;
inline constexpr WORD SUB_S_PEACE_REFUSED = 105;
inline constexpr WORD SUB_S_PEACE_REQUEST = 106;
inline constexpr WORD SUB_S_GAME_END = 107;
inline constexpr WORD SUB_S_RECORD_MOVES = 108;
inline constexpr WORD SUB_S_SET_RULES = 109;
inline constexpr WORD SUB_S_CONFIRM_RULES = 110;

// Client to server.
inline constexpr WORD SUB_C_MOVE_CHESS = 1;
inline constexpr WORD SUB_C_PEACE_REQUEST = 2;
inline constexpr WORD SUB_C_PEACE_ANSWER = 3;
inline constexpr WORD SUB_C_REGRET_REQUEST = 4;
inline constexpr WORD SUB_C_REGRET_ANSWER = 5;
inline constexpr WORD SUB_C_GAME_OVER = 6;

// Reasons of a game over sent by this side.
inline constexpr BYTE GIVE_UP = 2;
inline constexpr BYTE TIME_OUT = 3;

// The take-back answer that means refused.
inline constexpr BYTE REGRET_REFUSED = 3;

// Request flags of a chair in the playing status.
inline constexpr BYTE REQUEST_PEACE = 0x01;
inline constexpr BYTE REQUEST_REGRET = 0x02;

// End reasons the client sets itself for short games.
inline constexpr BYTE REASON_SHORT_GAME = 1;
inline constexpr BYTE REASON_TOO_SHORT = 12;

#pragma pack(push, 1)

struct GameRules {
    BYTE cbAllowCoach;
    BYTE cbAllowRegret;
    BYTE cbTimeMode;
    BYTE cbReserved;
    WORD wStepTime;
    WORD wGameTime;
    WORD wByoYomi;
};
static_assert(sizeof(GameRules) == 10);
static_assert(offsetof(GameRules, wStepTime) == 4);
static_assert(offsetof(GameRules, wByoYomi) == 8);

struct GameStartRecord {
    WORD wRedChair;
    GameRules rules;
};
static_assert(sizeof(GameStartRecord) == 12);

struct MoveChessRecord {
    WORD wMoveChair;
    WORD wNextChair;
    WORD wGameTimeLeft;
    BYTE x0;
    BYTE y0;
    BYTE x1;
    BYTE y1;
};
static_assert(sizeof(MoveChessRecord) == 10);
static_assert(offsetof(MoveChessRecord, x0) == 6);

struct RegretResultRecord {
    BYTE cbAnswer;
};
static_assert(sizeof(RegretResultRecord) == 1);

struct RegretFinishRecord {
    WORD wMoveCount;
    WORD wRequestChair;
    WORD wCurrentChair;
    WORD wGameTimeLeft[GAME_PLAYER];
};
static_assert(sizeof(RegretFinishRecord) == 10);
static_assert(offsetof(RegretFinishRecord, wGameTimeLeft) == 6);

struct GameEndRecord {
    BYTE cbReason;
    BYTE cbReserved[7];
    INT64 lScore[GAME_PLAYER];
};
static_assert(sizeof(GameEndRecord) == 24);
static_assert(offsetof(GameEndRecord, lScore) == 8);

struct RulesRecord {
    WORD wReserved;
    GameRules rules;
};
static_assert(sizeof(RulesRecord) == 12);

struct StatusFreeRecord {
    BYTE cbRulesSet;
    BYTE cbReserved;
    WORD wRedChair;
    WORD wReserved;
    GameRules rules;
};
static_assert(sizeof(StatusFreeRecord) == 16);
static_assert(offsetof(StatusFreeRecord, wRedChair) == 2);
static_assert(offsetof(StatusFreeRecord, rules) == 6);

struct StatusPlayRecord {
    WORD wRedChair;
    WORD wCurrentChair;
    WORD wGameTimeLeft[GAME_PLAYER];
    BYTE cbRequestFlags[GAME_PLAYER];
    GameRules rules;
};
static_assert(sizeof(StatusPlayRecord) == 20);
static_assert(offsetof(StatusPlayRecord, cbRequestFlags) == 8);
static_assert(offsetof(StatusPlayRecord, rules) == 10);

struct MoveChessRequest {
    BYTE x0;
    BYTE y0;
    BYTE x1;
    BYTE y1;
    WORD wTimeUsed;
};
static_assert(sizeof(MoveChessRequest) == 6);

struct AnswerRequest {
    BYTE cbAnswer;
};
static_assert(sizeof(AnswerRequest) == 1);

struct GameOverRequest {
    BYTE cbReason;
};
static_assert(sizeof(GameOverRequest) == 1);

#pragma pack(pop)

// The local clock of a chair, in seconds.
struct ChairClock {
    WORD wGameTime;
    WORD wStepTime;
    WORD wByoYomi;
};

} // namespace Lomaris
