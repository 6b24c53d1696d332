// Ostrel's wire records: the server's sub-commands 100..113, the status records of the free (0) and
// playing (100) phases, and the client's sub-commands 1..10. Byte-packed, little-endian.
#pragma once

#include "GoMove.h"
#include "classlib/WinTypes.h"

#include <cstddef>

namespace Ostrel {

inline constexpr WORD KIND_ID = 403;
inline constexpr WORD GAME_PLAYER = 2;
inline constexpr DWORD CLIENT_VERSION = 0x06060003;

inline constexpr BYTE GS_FREE = 0;
inline constexpr BYTE GS_PLAYING = 100;

// Server to client.
inline constexpr WORD SUB_S_GAME_START = 100;
inline constexpr WORD SUB_S_PLACE_STONE = 101;
inline constexpr WORD SUB_S_PASS_STONE = 102;
inline constexpr WORD SUB_S_REGRET_REQUEST = 103;
inline constexpr WORD SUB_S_REGRET_RESULT = 104;
inline constexpr WORD SUB_S_REGRET_FINISH = 105;
inline constexpr WORD SUB_S_PEACE_REQUEST = 106;
inline constexpr WORD SUB_S_PEACE_REFUSED = 107;
inline constexpr WORD SUB_S_GAME_END = 108;
inline constexpr WORD SUB_S_RECORD_MOVES = 109;
inline constexpr WORD SUB_S_SET_RULES = 110;
inline constexpr WORD SUB_S_CONFIRM_RULES = 111;
inline constexpr WORD SUB_S_COUNT_REQUEST = 112;
inline constexpr WORD SUB_S_COUNT_REFUSED = 113;

// Client to server.
inline constexpr WORD SUB_C_PLACE_STONE = 1;
inline constexpr WORD SUB_C_PASS_STONE = 2;
inline constexpr WORD SUB_C_TIME_OUT = 3;
inline constexpr WORD SUB_C_REGRET_REQUEST = 4;
inline constexpr WORD SUB_C_REGRET_ANSWER = 5;
inline constexpr WORD SUB_C_PEACE_REQUEST = 6;
inline constexpr WORD SUB_C_PEACE_ANSWER = 7;
inline constexpr WORD SUB_C_GIVE_UP = 8;
inline constexpr WORD SUB_C_COUNT_AGREE = 9;
inline constexpr WORD SUB_C_COUNT_REFUSE = 10;

inline constexpr BYTE REGRET_REFUSED = 3;

// Request flags of the playing status, per chair.
inline constexpr WORD FLAG_PEACE = 0x01;
inline constexpr WORD FLAG_REGRET = 0x02;
inline constexpr WORD FLAG_COUNT = 0x04;

#pragma pack(push, 1)
struct GoRules {
    BYTE friendly;      // 1 friendly game, 0 match
    BYTE coaching;      // 1 talking allowed during the game
    BYTE regretAllowed; // 1 the take-back button may be enabled
    BYTE padding;
    WORD byoYomiSeconds; // 0 no byo-yomi
    WORD mainTime;       // seconds, 0 none
    WORD periods;        // byo-yomi periods
};

struct GameStartRecord {
    WORD blackChair;
    GoRules rules;
};

struct PlaceStoneRecord {
    BYTE x;
    BYTE y;
    WORD playedChair;
    WORD currentChair;
    WORD usedSeconds[GAME_PLAYER];
    WORD leftSeconds[GAME_PLAYER];
};

struct PassStoneRecord {
    WORD passedChair;
    WORD currentChair;
    WORD usedSeconds[GAME_PLAYER];
    WORD leftSeconds[GAME_PLAYER];
};

struct RegretResultRecord {
    BYTE result; // REGRET_REFUSED, or the server's take-back follows
};

struct RegretFinishRecord {
    WORD requestChair;
    WORD currentChair;
    WORD moveCount;
    WORD usedSeconds[GAME_PLAYER];
    WORD leftSeconds[GAME_PLAYER];
};

struct GameEndRecord {
    SHORT result; // only -1 is told apart
    BYTE unread[6];
    INT64 score[GAME_PLAYER];
};

struct StatusFreeRecord {
    WORD blackChair;
    BYTE confirm; // 1: the other player is to confirm the rules
    BYTE padding;
    GoRules rules;
};

struct StatusPlayRecord {
    WORD blackChair;
    WORD currentChair;
    WORD unread;
    WORD usedSeconds[GAME_PLAYER];
    WORD leftSeconds[GAME_PLAYER];
    WORD requestFlags[GAME_PLAYER];
    GoRules rules;
};

struct PlaceStoneRequest {
    BYTE x;
    BYTE y;
};

struct AnswerRequest {
    BYTE answer;
};
#pragma pack(pop)

static_assert(sizeof(GoRules) == 10 && offsetof(GoRules, byoYomiSeconds) == 4 &&
              offsetof(GoRules, mainTime) == 6 && offsetof(GoRules, periods) == 8);
static_assert(sizeof(GameStartRecord) == 12 && offsetof(GameStartRecord, rules) == 2);
static_assert(sizeof(PlaceStoneRecord) == 14 && offsetof(PlaceStoneRecord, playedChair) == 2 &&
              offsetof(PlaceStoneRecord, usedSeconds) == 6 && offsetof(PlaceStoneRecord, leftSeconds) == 10);
static_assert(sizeof(PassStoneRecord) == 12 && offsetof(PassStoneRecord, leftSeconds) == 8);
static_assert(sizeof(RegretResultRecord) == 1);
static_assert(sizeof(RegretFinishRecord) == 14 && offsetof(RegretFinishRecord, moveCount) == 4 &&
              offsetof(RegretFinishRecord, leftSeconds) == 10);
static_assert(sizeof(GameEndRecord) == 24 && offsetof(GameEndRecord, score) == 8);
static_assert(sizeof(StatusFreeRecord) == 14 && offsetof(StatusFreeRecord, confirm) == 2 &&
              offsetof(StatusFreeRecord, rules) == 4);
static_assert(sizeof(StatusPlayRecord) == 28 && offsetof(StatusPlayRecord, usedSeconds) == 6 &&
              offsetof(StatusPlayRecord, leftSeconds) == 10 &&
              offsetof(StatusPlayRecord, requestFlags) == 14 && offsetof(StatusPlayRecord, rules) == 18);
static_assert(sizeof(PlaceStoneRequest) == 2 && sizeof(AnswerRequest) == 1);

// A chair's clock and counts, kept by the engine per table chair and shown by the view per view chair.
struct ChairClock {
    WORD stones;
    WORD usedSeconds;
    WORD leftSeconds;
    WORD captures;
};

} // namespace Ostrel
