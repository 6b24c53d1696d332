// Galmire's game protocol: the server's records, the status records that restore a table and the
// client's requests. Every record is byte-packed; the fields named "notRead" are ignored.
#pragma once

#include "WeaveItem.h"
#include "classlib/WinTypes.h"

#include <cstddef>
#include <cstring>

namespace Galmire {

inline constexpr WORD KIND_ID = 306;
// Sizes the per-chair arrays in the records, so changing it moves the fields behind them and
// breaks the layout assertions.
inline constexpr WORD GAME_PLAYER = 2;
inline constexpr DWORD CLIENT_VERSION = 0x06060003;
inline constexpr UINT IDI_CLIENT_ICON = 128;
inline constexpr LPCWSTR GAME_TITLE = u"二人麻将";

inline constexpr BYTE GS_FREE = 0;
inline constexpr BYTE GS_PLAYING = 101;

// This and the three constants below are array sizes inside the records and so part of the wire
// format. The task texts alone take 3 * 32 * 2 = 192 bytes.
inline constexpr BYTE TASK_COUNT = 3;
inline constexpr BYTE TASK_TEXT_LENGTH = 32;
inline constexpr BYTE FACE_TILE_COUNT = 5;
inline constexpr BYTE MAX_DISCARD_COUNT = 55;
// GameStartRecord has no field for the tiles left, whereas StatusPlayRecord sends the current
// number in cbLeftTiles.
inline constexpr BYTE WALL_TILES = 44; // the tiles left after the deal

// Server to client.
inline constexpr WORD SUB_S_GAME_START = 100;
// Server and client commands are numbered separately: discarding is 101 when the server reports it
// and 1 when the client asks for it.
inline constexpr WORD SUB_S_OUT_CARD = 101;
inline constexpr WORD SUB_S_SEND_CARD = 102;
inline constexpr WORD SUB_S_LISTEN_CARD = 103;
inline constexpr WORD SUB_S_OPERATE_NOTIFY = 104;
inline constexpr WORD SUB_S_OPERATE_RESULT = 105;
inline constexpr WORD SUB_S_GAME_END = 106;
inline constexpr WORD SUB_S_TRUSTEE = 107;
inline constexpr WORD SUB_S_TASK_CLEAR = 108;
inline constexpr WORD SUB_S_TASK_INFO = 109;

// Client to server.
inline constexpr WORD SUB_C_OUT_CARD = 1;
inline constexpr WORD SUB_C_LISTEN_CARD = 2;
inline constexpr WORD SUB_C_OPERATE_CARD = 3;
inline constexpr WORD SUB_C_TRUSTEE = 4;
inline constexpr WORD SUB_C_SCORE_CONFIRM = 5;

#pragma pack(push, 1)

// Opens a game. The same task, face-tile and trustee fields return in StatusPlayRecord, but at
// other offsets, so code can't treat one record as a prefix of the other.
struct GameStartRecord {
    INT64 lCellScore; // the coins of one fan
    WORD wNotRead;
    WORD wBankerChair;
    WORD wCurrentChair;
    BYTE cbActionMask;
    // Fourteen slots at offsets 15 to 28. A hand that isn't the banker's fills the first 13.
    BYTE cbTiles[Mahjong::MAX_HAND_COUNT]; // 13, and the banker's drawn tile last
    BYTE cbTrustee[GAME_PLAYER];
    BYTE cbNotRead;
    WCHAR szTaskText[TASK_COUNT][TASK_TEXT_LENGTH];
    LONG lTaskValue[TASK_COUNT];
    BYTE cbFaceTiles[FACE_TILE_COUNT];
    BYTE cbNotReadEnd[3];
};
// The assertions pin the size and offsets to the bytes the server sends. A field that is added,
// resized or moved stops the build here, where it would otherwise shift each later value without
// notice.
static_assert(sizeof(GameStartRecord) == 244);
static_assert(offsetof(GameStartRecord, wNotRead) == 8);
static_assert(offsetof(GameStartRecord, wBankerChair) == 10);
static_assert(offsetof(GameStartRecord, wCurrentChair) == 12);
static_assert(offsetof(GameStartRecord, cbActionMask) == 14);
static_assert(offsetof(GameStartRecord, cbTiles) == 15);
// Offset 28 is the fourteenth slot, the place of the banker's drawn tile.
static_assert(offsetof(GameStartRecord, cbTiles) + 13 == 28);
static_assert(offsetof(GameStartRecord, cbTrustee) == 29);
static_assert(offsetof(GameStartRecord, cbNotRead) == 31);
static_assert(offsetof(GameStartRecord, szTaskText) == 32);
static_assert(offsetof(GameStartRecord, lTaskValue) == 224);
static_assert(offsetof(GameStartRecord, cbFaceTiles) == 236);
static_assert(offsetof(GameStartRecord, cbNotReadEnd) == 241);

struct OutCardRecord {
    WORD wOutChair;
    BYTE cbOutTile;
    BYTE cbNotRead;
};
static_assert(sizeof(OutCardRecord) == 4);
static_assert(offsetof(OutCardRecord, cbOutTile) == 2);

// Passes the turn, with or without a new tile, so a tile of 0 still comes with a valid chair to
// discard.
struct SendCardRecord {
    BYTE cbTile; // 0: none drawn
    BYTE cbActionMask;
    WORD wCurrentChair; // the chair that now must discard
};
static_assert(sizeof(SendCardRecord) == 4);
static_assert(offsetof(SendCardRecord, cbActionMask) == 1);
static_assert(offsetof(SendCardRecord, wCurrentChair) == 2);

struct ListenCardRecord {
    WORD wListenChair;
};
static_assert(sizeof(ListenCardRecord) == 2);

// The mask comes before the tile here; StatusPlayRecord holds the same pair the other way round,
// at offsets 15 and 14.
struct OperateNotifyRecord {
    WORD wNotRead;
    BYTE cbActionMask;
    BYTE cbActionTile;
};
static_assert(sizeof(OperateNotifyRecord) == 4);
static_assert(offsetof(OperateNotifyRecord, cbActionMask) == 2);
static_assert(offsetof(OperateNotifyRecord, cbActionTile) == 3);

// Names two chairs because a claimed tile comes from another seat than the one that acts on it.
// The tile is given once, and the code says what was done with it.
struct OperateResultRecord {
    WORD wOperateChair;
    WORD wProvideChair;
    BYTE cbOperateCode;
    BYTE cbOperateTile;
};
static_assert(sizeof(OperateResultRecord) == 6);
static_assert(offsetof(OperateResultRecord, wProvideChair) == 2);
static_assert(offsetof(OperateResultRecord, cbOperateCode) == 4);
static_assert(offsetof(OperateResultRecord, cbOperateTile) == 5);

// Result of one game. The winner is found through dwWinKind, so two zeros mean that nobody won.
// The per-chair arrays are indexed by chair, as the server counts, not by place on the screen.
struct GameEndRecord {
    WORD wProvideChair; // the winner itself on a self-drawn win
    BYTE cbWinTile;
    BYTE cbNotRead1;
    DWORD dwWinKind[GAME_PLAYER]; // non-zero marks the winner
    // Two words, matching the two-word CWinRights of FanTable.h: the first for the ordinary fans,
    // the second for the 13-fan hands.
    DWORD dwWinRights[2];
    BYTE cbTotalFan;
    BYTE cbNotRead2[3];
    LONG lGameScore[GAME_PLAYER];
    // Tells how many of the 14 slots in the chair's row of cbHandTiles are filled; declared groups
    // leave a hand shorter.
    BYTE cbHandCount[GAME_PLAYER];
    BYTE cbHandTiles[GAME_PLAYER][Mahjong::MAX_HAND_COUNT];
    // Fills offsets 62 and 63, so that the LONG values after it start at 64.
    BYTE cbNotRead3[2];
    LONG lTaskReward[GAME_PLAYER];
    BYTE cbFlowerFan;
    BYTE cbNotRead4[3];
};
static_assert(sizeof(GameEndRecord) == 76);
static_assert(offsetof(GameEndRecord, cbWinTile) == 2);
static_assert(offsetof(GameEndRecord, dwWinKind) == 4);
static_assert(offsetof(GameEndRecord, dwWinRights) == 12);
static_assert(offsetof(GameEndRecord, cbTotalFan) == 20);
static_assert(offsetof(GameEndRecord, lGameScore) == 24);
static_assert(offsetof(GameEndRecord, cbHandCount) == 32);
static_assert(offsetof(GameEndRecord, cbHandTiles) == 34);
static_assert(offsetof(GameEndRecord, cbNotRead3) == 62);
static_assert(offsetof(GameEndRecord, lTaskReward) == 64);
static_assert(offsetof(GameEndRecord, cbFlowerFan) == 72);

struct TrusteeRecord {
    BYTE cbTrustee;
    BYTE cbNotRead;
    WORD wChair;
};
static_assert(sizeof(TrusteeRecord) == 4);
static_assert(offsetof(TrusteeRecord, wChair) == 2);

// The index counts from 0 and names a task by its place in szTaskText and lTaskValue.
struct TaskClearRecord {
    BYTE cbTaskIndex; // 0..2
};
static_assert(sizeof(TaskClearRecord) == 1);

// Sends the full row of five tiles each time, together with a count, so a receiver can replace its
// whole state and needs no earlier record.
struct TaskInfoRecord {
    BYTE cbFaceTiles[FACE_TILE_COUNT];
    BYTE cbFaceCount;
};
static_assert(sizeof(TaskInfoRecord) == 6);
static_assert(offsetof(TaskInfoRecord, cbFaceCount) == 5);

struct StatusFreeRecord {
    WORD wBankerChair;
    BYTE cbTrustee[GAME_PLAYER];
};
static_assert(sizeof(StatusFreeRecord) == 4);
static_assert(offsetof(StatusFreeRecord, cbTrustee) == 2);

// Rebuilds a table in the middle of a game, so it holds what the single records would have told
// step by step: discards, declared groups, hand, drawn tile and pending action. Its
// variable-length lists have fixed room and a separate count, which keeps each offset constant.
struct StatusPlayRecord {
    INT64 lCellScore;
    WORD wNotRead;
    WORD wBankerChair;
    WORD wCurrentChair;
    BYTE cbActionTile;
    BYTE cbActionMask;
    BYTE cbListening[GAME_PLAYER];
    BYTE cbLeftTiles;
    BYTE cbTrustee[GAME_PLAYER];
    BYTE cbNotRead1;
    WORD wLastDiscardChair; // 0xFFFF: none
    BYTE cbLastDiscardTile;
    BYTE cbDiscardCount[GAME_PLAYER];
    // 55 slots for each chair, 110 bytes in all, whatever the counts say. Chair 1's discards
    // therefore start at offset 27 + 55 = 82 even if chair 0 has none.
    BYTE cbDiscardTiles[GAME_PLAYER][MAX_DISCARD_COUNT];
    BYTE cbNotRead2[10];
    BYTE cbTileCount;
    BYTE cbTiles[Mahjong::MAX_HAND_COUNT];
    BYTE cbDrawnTile; // 0: none
    BYTE cbWeaveCount[GAME_PLAYER];
    BYTE cbNotRead3;
    // Two chairs with four groups of 10 bytes each take 80 bytes, from offset 166 to 245.
    WeaveItem weaves[GAME_PLAYER][Mahjong::MAX_WEAVE_COUNT];
    WCHAR szTaskText[TASK_COUNT][TASK_TEXT_LENGTH];
    // Two filler bytes: the texts end at 246 + 192 = 438 and the task values start at 440.
    BYTE cbNotRead4[2];
    LONG lTaskValue[TASK_COUNT];
    BYTE cbFaceTiles[FACE_TILE_COUNT];
    BYTE cbNotRead5[3];
};
static_assert(sizeof(StatusPlayRecord) == 460);
static_assert(offsetof(StatusPlayRecord, wBankerChair) == 10);
static_assert(offsetof(StatusPlayRecord, wCurrentChair) == 12);
static_assert(offsetof(StatusPlayRecord, cbActionTile) == 14);
static_assert(offsetof(StatusPlayRecord, cbActionMask) == 15);
static_assert(offsetof(StatusPlayRecord, cbListening) == 16);
static_assert(offsetof(StatusPlayRecord, cbLeftTiles) == 18);
static_assert(offsetof(StatusPlayRecord, cbTrustee) == 19);
static_assert(offsetof(StatusPlayRecord, wLastDiscardChair) == 22);
static_assert(offsetof(StatusPlayRecord, cbLastDiscardTile) == 24);
static_assert(offsetof(StatusPlayRecord, cbDiscardCount) == 25);
static_assert(offsetof(StatusPlayRecord, cbDiscardTiles) == 27);
static_assert(offsetof(StatusPlayRecord, cbNotRead2) == 137);
static_assert(offsetof(StatusPlayRecord, cbTileCount) == 147);
static_assert(offsetof(StatusPlayRecord, cbTiles) == 148);
static_assert(offsetof(StatusPlayRecord, cbDrawnTile) == 162);
static_assert(offsetof(StatusPlayRecord, cbWeaveCount) == 163);
static_assert(offsetof(StatusPlayRecord, weaves) == 166);
static_assert(offsetof(StatusPlayRecord, szTaskText) == 246);
static_assert(offsetof(StatusPlayRecord, lTaskValue) == 440);
static_assert(offsetof(StatusPlayRecord, cbFaceTiles) == 452);

// Requests.
struct OutCardRequest {
    BYTE cbOutTile;
};
static_assert(sizeof(OutCardRequest) == 1);

// A pass is sent as a request of its own, with both bytes 0, and not by staying silent.
struct OperateCardRequest {
    BYTE cbOperateCode; // 0 with tile 0: a pass
    BYTE cbOperateTile;
};
static_assert(sizeof(OperateCardRequest) == 2);

struct TrusteeRequest {
    BYTE cbTrustee;
};
static_assert(sizeof(TrusteeRequest) == 1);

#pragma pack(pop)

// The task lines of a start or status record, copied out of its packed fields.
struct TaskLines {
    WCHAR texts[TASK_COUNT][TASK_TEXT_LENGTH];
    LONG values[TASK_COUNT];

    // Works for any record with members named szTaskText and lTaskValue, here GameStartRecord and
    // StatusPlayRecord, whose offsets differ (32 and 224 against 246 and 440). The result is a
    // full copy and stays valid after the record's buffer is gone.
    template <class Record> static TaskLines Of(const Record& record) {
        TaskLines lines;
        const auto* bytes = reinterpret_cast<const BYTE*>(&record);
        // Copies raw bytes from the computed offset because a packed record may lie at any
        // address. Reading the fields through an ordinary WCHAR or LONG pointer would assume an
        // alignment that packing doesn't promise.
        std::memcpy(lines.texts, bytes + offsetof(Record, szTaskText), sizeof lines.texts);
        std::memcpy(lines.values, bytes + offsetof(Record, lTaskValue), sizeof lines.values);
        return lines;
    }
};

// Engine window messages.
inline constexpr UINT IDM_START = WM_USER + 100;
// Offsets from WM_USER keep these numbers clear of the system's own window messages. Each must
// stay unique among the messages of the window that receives it.
inline constexpr UINT IDM_OUT_CARD = WM_USER + 101;
inline constexpr UINT IDM_TRUSTEE = WM_USER + 102;
inline constexpr UINT IDM_RESET_AVATAR = WM_USER + 110;
inline constexpr UINT IDM_QUIT_GAME = WM_USER + 111;
inline constexpr UINT IDM_SCORE_CONFIRM = WM_USER + 112;
inline constexpr UINT IDM_CONTINUE_GAME = WM_USER + 113;
inline constexpr UINT IDM_LISTEN_CARD = WM_USER + 300;
inline constexpr UINT IDM_OPERATE_CARD = WM_USER + 301;

// Frame clocks.
inline constexpr WORD IDI_START_GAME = 200;
// These are identifiers that tell the clocks apart, not durations; the lengths in seconds follow
// below.
inline constexpr WORD IDI_OPERATE_CARD = 205;
inline constexpr WORD IDI_AUTO_OUT_CARD = 210;

inline constexpr UINT START_SECONDS = 30;
inline constexpr UINT TURN_SECONDS = 15;
inline constexpr UINT LISTEN_TURN_SECONDS = 10;
inline constexpr UINT AUTO_OUT_SECONDS = 15;
inline constexpr UINT AUTO_OUT_AT = 14;
inline constexpr WORD TRUSTEE_TIMEOUTS = 3;

} // namespace Galmire
