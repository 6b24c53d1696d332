// Kelsary's game protocol: the server's records, the client's records and the status records that
// restore a table. Little-endian, natural alignment (64-bit values on 8-byte offsets); every gap the
// alignment leaves is named as a reserved field, so a zeroed record leaves with zero bytes only.
#pragma once

#include "classlib/WinTypes.h"

#include <cstddef>

namespace Kelsary {

// Fixes the byte layout of the messages a table's client and server exchange. A message number
// picks the struct that its bytes are read as, and the number beside each struct ties the two
// together. Per-player arrays are indexed by chair, and the compile-time checks after the structs
// stop the build when a size or a checked offset moves. A status record carries a whole table at
// once, and which one applies depends on the game status, while the other server records each
// report a single step of a round.
inline constexpr WORD KIND_ID = 8;
inline constexpr WORD GAME_PLAYER = 4;
inline constexpr DWORD CLIENT_VERSION = 0x06060003;
// Four suits of nine faces, 2 to 10. It also sizes the history array in each status record, so a
// different value trips their size checks.
inline constexpr int WALL_TILES = 36;
inline constexpr int HAND_TILES = 2;

// Game status.
inline constexpr BYTE GS_FREE = 0;
// Shares its status record with GS_FREE, so the record's length or layout can't tell the two
// states apart; only the status value does.
inline constexpr BYTE GS_PICK_CAP = 101;
inline constexpr BYTE GS_CONFIRM_CAP = 102;
inline constexpr BYTE GS_BETTING = 103;
inline constexpr BYTE GS_OPENING = 104;

// Server to client.
inline constexpr WORD SUB_S_BET_TURN = 100;
inline constexpr WORD SUB_S_ADD_SCORE = 101;
inline constexpr WORD SUB_S_PLAYER_EXIT = 102;
inline constexpr WORD SUB_S_SEND_CARD = 103;
inline constexpr WORD SUB_S_GAME_END = 104;
inline constexpr WORD SUB_S_OPEN_CARD = 105;
// The numbering jumps from 105 to 109. These are wire values, so closing the gap would turn one
// message into another.
inline constexpr WORD SUB_S_BANKER_CHANGE = 109;
inline constexpr WORD SUB_S_ROUND_START = 110;
inline constexpr WORD SUB_S_CAP_SET = 111;
inline constexpr WORD SUB_S_CAP_ANSWER = 112;

// Client to server.
inline constexpr WORD SUB_C_CAP = 1;
inline constexpr WORD SUB_C_BETS = 2;
inline constexpr WORD SUB_C_OPEN_CARD = 3;
inline constexpr WORD SUB_C_CAP_ANSWER = 5;

// Banker-change reasons.
inline constexpr BYTE CHANGE_LOWEST_HAND = 1;
inline constexpr BYTE CHANGE_BANKER_LEFT = 3;

// The layout adds up as 2 + 6 + 8 + 1 + 7 = 24. The first gap brings the 64-bit limit to offset 8,
// and the second rounds the record up to a multiple of 8.
struct BetTurnRecord { // 100
    WORD actingChair;
    BYTE reserved[6];
    INT64 betLimit;
    BYTE shuffle;
    BYTE reserved2[7];
};
static_assert(sizeof(BetTurnRecord) == 24);
// The size alone would not notice two fields trading places within the same total, so the offsets
// are pinned as well.
static_assert(offsetof(BetTurnRecord, betLimit) == 8 && offsetof(BetTurnRecord, shuffle) == 16);

// Holds the bets together with the next chair and its limit. The four bets fill offsets 8 to 39,
// and nextChair needs six bytes after it before nextLimit can start at 48.
struct AddScoreRecord { // 101
    WORD chair;
    BYTE reserved[6];
    INT64 bets[GAME_PLAYER];
    WORD nextChair;
    BYTE reserved2[6];
    INT64 nextLimit;
};
static_assert(sizeof(AddScoreRecord) == 56);
static_assert(offsetof(AddScoreRecord, bets) == 8 && offsetof(AddScoreRecord, nextChair) == 40 &&
              offsetof(AddScoreRecord, nextLimit) == 48);

// Two messages use this same two-byte body, so only the message number says whether the chair left
// or opened its tiles.
struct ChairRecord { // 102 and 105
    WORD chair;
};
static_assert(sizeof(ChairRecord) == 2);

// Every field is a byte array or a byte, so there is no alignment to fill: 8 + 1 + 4 = 13. A wider
// field added here would open gaps that need naming.
struct SendCardRecord { // 103
    BYTE tiles[GAME_PLAYER][HAND_TILES];
    BYTE startTile;
    BYTE shown[GAME_PLAYER];
};
static_assert(sizeof(SendCardRecord) == 13);
static_assert(offsetof(SendCardRecord, startTile) == 8 && offsetof(SendCardRecord, shown) == 9);

struct GameEndRecord { // 104
    BYTE endKind;
    // Seven bytes would already align the next array, but fifteen put it at offset 16. Shortening
    // this still compiles as a struct and then fails the offset check.
    BYTE reserved[15];
    INT64 keptValues[GAME_PLAYER];
    INT64 gameScores[GAME_PLAYER];
};
static_assert(sizeof(GameEndRecord) == 80);
static_assert(offsetof(GameEndRecord, keptValues) == 16 && offsetof(GameEndRecord, gameScores) == 48);

struct BankerChangeRecord { // 109
    WORD banker;
    BYTE reason;
    // The WORD at the front gives the struct an alignment of 2, so its three used bytes are
    // rounded up to four.
    BYTE reserved;
};
static_assert(sizeof(BankerChangeRecord) == 4 && offsetof(BankerChangeRecord, reason) == 2);

struct RoundStartRecord { // 110
    WORD capChair;
    BYTE startTiles[GAME_PLAYER];
    // The chair and the four start tiles end at offset 6, and these two bytes bring capLimit to 8.
    BYTE reserved[2];
    INT64 capLimit;
};
static_assert(sizeof(RoundStartRecord) == 16);
static_assert(offsetof(RoundStartRecord, startTiles) == 2 && offsetof(RoundStartRecord, capLimit) == 8);

struct CapSetRecord { // 111
    INT64 cap;
    WORD banker;
    // Padding at the tail: 8 + 2 leaves 10, and the 64-bit cap makes the size a multiple of 8.
    BYTE reserved[6];
};
static_assert(sizeof(CapSetRecord) == 16 && offsetof(CapSetRecord, banker) == 8);

struct CapAnswerRecord { // 112
    WORD chair;
    BYTE agreed;
    BYTE reserved;
};
static_assert(sizeof(CapAnswerRecord) == 4 && offsetof(CapAnswerRecord, agreed) == 2);

// --- client to server ---

struct CapChosenRecord { // 1
    INT64 cap;
};
static_assert(sizeof(CapChosenRecord) == 8);

struct BetsRecord { // 2: the bet on each door, by chair
    INT64 bets[GAME_PLAYER];
};
static_assert(sizeof(BetsRecord) == 32);

// Holds just the answer. The server's CapAnswerRecord has a chair in front of it, so the two are
// not interchangeable.
struct CapReplyRecord { // 5
    BYTE agree;
};
static_assert(sizeof(CapReplyRecord) == 1);

// --- status records: each carries 36 - n history tiles, n the wall remaining, so it arrives
// sizeof - n bytes long ---

struct StatusFreeRecord { // 0 and 101
    WORD banker;
    BYTE playing[GAME_PLAYER];
    BYTE reserved[2];
    INT64 lastScores[GAME_PLAYER];
    INT64 totalScores[GAME_PLAYER];
    // Placed ahead of the history, so a reader can learn how many tiles follow before touching the
    // part whose length varies.
    BYTE wallRemaining;
    BYTE reserved2[7];
    INT64 cap;
    // With 27 tiles left in the wall, nine history tiles start at offset 88 and the message is 128
    // - 27 = 101 bytes long. That is 88 + 9 plus the four bytes after the array, which still count
    // in the shortened length.
    BYTE history[WALL_TILES];
    BYTE reserved3[4];
};
static_assert(sizeof(StatusFreeRecord) == 128);
static_assert(offsetof(StatusFreeRecord, playing) == 2 && offsetof(StatusFreeRecord, lastScores) == 8 &&
              offsetof(StatusFreeRecord, totalScores) == 40 &&
              offsetof(StatusFreeRecord, wallRemaining) == 72 && offsetof(StatusFreeRecord, cap) == 80 &&
              offsetof(StatusFreeRecord, history) == 88);

// Here the playing flags come before the banker, the reverse of StatusFreeRecord, so the two can't
// be read through a common prefix.
struct StatusConfirmRecord { // 102
    BYTE playing[GAME_PLAYER];
    WORD banker;
    BYTE confirmed[GAME_PLAYER];
    BYTE reserved[6];
    INT64 lastScores[GAME_PLAYER];
    INT64 totalScores[GAME_PLAYER];
    BYTE wallRemaining;
    BYTE reserved2[7];
    INT64 cap;
    BYTE history[WALL_TILES];
    BYTE reserved3[4];
};
static_assert(sizeof(StatusConfirmRecord) == 136);
static_assert(offsetof(StatusConfirmRecord, banker) == 4 && offsetof(StatusConfirmRecord, confirmed) == 6 &&
              offsetof(StatusConfirmRecord, lastScores) == 16 &&
              offsetof(StatusConfirmRecord, totalScores) == 48 &&
              offsetof(StatusConfirmRecord, wallRemaining) == 80 &&
              offsetof(StatusConfirmRecord, cap) == 88 && offsetof(StatusConfirmRecord, history) == 96);

struct StatusBettingRecord { // 103
    BYTE playing[GAME_PLAYER];
    WORD banker;
    // The flags, banker and this chair fill exactly eight bytes, so betLimit needs no gap before
    // it.
    WORD actingChair;
    INT64 betLimit;
    // Row-major: the bet of chair 1 on door 2 lies at 16 + (1 * 4 + 2) * 8 = 64.
    INT64 bets[GAME_PLAYER][GAME_PLAYER]; // chair x door
    INT64 lastScores[GAME_PLAYER];
    INT64 totalScores[GAME_PLAYER];
    BYTE wallRemaining;
    BYTE reserved[7];
    INT64 cap;
    BYTE history[WALL_TILES];
    BYTE reserved2[4];
};
static_assert(sizeof(StatusBettingRecord) == 264);
static_assert(offsetof(StatusBettingRecord, banker) == 4 && offsetof(StatusBettingRecord, actingChair) == 6 &&
              offsetof(StatusBettingRecord, betLimit) == 8 && offsetof(StatusBettingRecord, bets) == 16 &&
              offsetof(StatusBettingRecord, lastScores) == 144 &&
              offsetof(StatusBettingRecord, totalScores) == 176 &&
              offsetof(StatusBettingRecord, wallRemaining) == 208 &&
              offsetof(StatusBettingRecord, cap) == 216 && offsetof(StatusBettingRecord, history) == 224);

struct StatusOpeningRecord { // 104
    BYTE playing[GAME_PLAYER];
    WORD banker;
    BYTE reserved[2];
    INT64 bets[GAME_PLAYER][GAME_PLAYER]; // chair x door
    BYTE tiles[GAME_PLAYER][HAND_TILES];
    BYTE startTile;
    BYTE opened[GAME_PLAYER];
    // The tiles end at 144, the start tile takes one byte and the opened flags end at 149, so
    // three bytes are needed to reach 152.
    BYTE reserved2[3];
    INT64 lastScores[GAME_PLAYER];
    INT64 totalScores[GAME_PLAYER];
    BYTE wallRemaining;
    BYTE reserved3[7];
    INT64 cap;
    BYTE history[WALL_TILES];
    BYTE reserved4[4];
};
static_assert(sizeof(StatusOpeningRecord) == 272);
static_assert(offsetof(StatusOpeningRecord, banker) == 4 && offsetof(StatusOpeningRecord, bets) == 8 &&
              offsetof(StatusOpeningRecord, tiles) == 136 &&
              offsetof(StatusOpeningRecord, startTile) == 144 &&
              offsetof(StatusOpeningRecord, opened) == 145 &&
              offsetof(StatusOpeningRecord, lastScores) == 152 &&
              offsetof(StatusOpeningRecord, totalScores) == 184 &&
              offsetof(StatusOpeningRecord, wallRemaining) == 216 &&
              offsetof(StatusOpeningRecord, cap) == 224 && offsetof(StatusOpeningRecord, history) == 232);

} // namespace Kelsary
