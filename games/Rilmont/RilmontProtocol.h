// Rilmont's wire records: the server's sub-commands 100..109, the status records of the free (0) and
// playing (100) phases, and the client's sub-commands 1..7. Byte-packed, little-endian.
#pragma once

#include "GomokuMove.h"
#include "classlib/WinTypes.h"

#include <cstddef>

namespace Rilmont {

inline constexpr WORD KIND_ID = 401;
inline constexpr WORD GAME_PLAYER = 2;
inline constexpr DWORD CLIENT_VERSION = 0x06060003;

inline constexpr BYTE GS_FREE = 0;
inline constexpr BYTE GS_PLAYING = 100;

// Server to client.
inline constexpr WORD SUB_S_GAME_START = 100;
inline constexpr WORD SUB_S_PLACE_STONE = 101;
inline constexpr WORD SUB_S_REGRET_REQUEST = 102;
inline constexpr WORD SUB_S_REGRET_RESULT = 103;
inline constexpr WORD SUB_S_REGRET_FINISH = 104;
inline constexpr WORD SUB_S_PEACE_REQUEST = 105;
inline constexpr WORD SUB_S_PEACE_REFUSED = 106;
inline constexpr WORD SUB_S_SWAP_COLOR = 107;
inline constexpr WORD SUB_S_GAME_END = 108;
inline constexpr WORD SUB_S_RECORD_MOVES = 109;

// Client to server.
inline constexpr WORD SUB_C_PLACE_STONE = 1;
inline constexpr WORD SUB_C_REGRET_REQUEST = 2;
inline constexpr WORD SUB_C_REGRET_ANSWER = 3;
inline constexpr WORD SUB_C_PEACE_REQUEST = 4;
inline constexpr WORD SUB_C_PEACE_ANSWER = 5;
inline constexpr WORD SUB_C_GIVE_UP = 6;
inline constexpr WORD SUB_C_SWAP_COLOR = 7;

inline constexpr BYTE REGRET_REFUSED = 2;

// Request flags of the playing status, per chair.
inline constexpr WORD FLAG_PEACE = 0x01;
// The two flags are separate bits, so a chair with both requests open has 3 in its word.
inline constexpr WORD FLAG_REGRET = 0x02;

#pragma pack(push, 1)
struct GameStartRecord {
    WORD secondsPerPlayer;
    WORD blackChair;
    BYTE flags[3]; // not used by the client
    // Written out because the packing adds none: 2 + 2 + 3 + 1 gives the 8 bytes asserted below.
    BYTE padding;
};

// The stone's colour is not sent; it follows from whether playedChair is the black chair at that
// moment. currentChair is the one to move next, and leftSeconds is indexed by chair.
struct PlaceStoneRecord {
    BYTE x;
    BYTE y;
    WORD playedChair;
    WORD currentChair;
    WORD leftSeconds[GAME_PLAYER];
};

struct RegretResultRecord {
    BYTE result; // REGRET_REFUSED, or the server's take-back follows
};

// moveCount is how many moves come off the end of the list: taking back one last stone sends 1,
// with requestChair and currentChair both naming its player.
struct RegretFinishRecord {
    WORD requestChair;
    WORD currentChair;
    WORD moveCount;
    WORD leftSeconds[GAME_PLAYER];
};

struct GameEndRecord {
    WORD winnerChair;
    // Keeps the scores at offset 8; under this packing they would otherwise start at offset 2.
    BYTE unread[6];
    // Signed changes by chair, not totals: with 24 and -24, scores of 1240 and 1310 become 1264
    // and 1286.
    INT64 score[GAME_PLAYER];
};

struct StatusFreeRecord {
    WORD blackChair;
};

// Describes the turn, the clocks and the open requests but no stones, so the board cannot be
// rebuilt from this record alone.
struct StatusPlayRecord {
    WORD secondsPerPlayer;
    WORD blackChair;
    WORD currentChair;
    BYTE flags[3]; // not used by the client
    BYTE padding;
    WORD leftSeconds[GAME_PLAYER];
    WORD requestFlags[GAME_PLAYER];
};

struct PlaceStoneRequest {
    BYTE x;
    BYTE y;
};

struct AnswerRequest {
    BYTE answer;
};
#pragma pack(pop)

// Offsets are checked as well as sizes, because exchanging two fields of equal size, such as
// secondsPerPlayer and blackChair, would keep the 8 bytes and still change what they mean.
static_assert(sizeof(GameStartRecord) == 8 && offsetof(GameStartRecord, blackChair) == 2 &&
              offsetof(GameStartRecord, flags) == 4 && offsetof(GameStartRecord, padding) == 7);
static_assert(sizeof(PlaceStoneRecord) == 10 && offsetof(PlaceStoneRecord, playedChair) == 2 &&
              offsetof(PlaceStoneRecord, currentChair) == 4 && offsetof(PlaceStoneRecord, leftSeconds) == 6);
static_assert(sizeof(RegretResultRecord) == 1);
static_assert(sizeof(RegretFinishRecord) == 10 && offsetof(RegretFinishRecord, currentChair) == 2 &&
              offsetof(RegretFinishRecord, moveCount) == 4 && offsetof(RegretFinishRecord, leftSeconds) == 6);
static_assert(sizeof(GameEndRecord) == 24 && offsetof(GameEndRecord, unread) == 2 &&
              offsetof(GameEndRecord, score) == 8);
static_assert(sizeof(StatusFreeRecord) == 2);
static_assert(sizeof(StatusPlayRecord) == 18 && offsetof(StatusPlayRecord, blackChair) == 2 &&
              offsetof(StatusPlayRecord, currentChair) == 4 && offsetof(StatusPlayRecord, flags) == 6 &&
              offsetof(StatusPlayRecord, padding) == 9 && offsetof(StatusPlayRecord, leftSeconds) == 10 &&
              offsetof(StatusPlayRecord, requestFlags) == 14);
static_assert(sizeof(PlaceStoneRequest) == 2 && sizeof(AnswerRequest) == 1);

} // namespace Rilmont
