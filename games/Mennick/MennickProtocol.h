// The game protocol between the Mennick client and its server: sub-commands, game statuses and the
// records of both directions. Records are little-endian with natural alignment (a 64-bit field on an
// 8-byte boundary); the sizes and offsets below are the server's, and the bytes it leaves unused are
// named as reserved fields.
#pragma once

#include "Mahjong/TileDefinitions.h"
#include "classlib/WinTypes.h"

#include <cstddef>

namespace Mennick {

using Mahjong::WeaveItem;

inline constexpr WORD KIND_ID = 302;
inline constexpr WORD GAME_PLAYER = 4;
inline constexpr DWORD CLIENT_VERSION = 0x06060003;
inline constexpr LPCWSTR GAME_TITLE = u"四川麻将";

inline constexpr BYTE FULL_TILE_COUNT = 108; // three suits, four of each tile
inline constexpr BYTE DEALT_COUNT = 13;      // the banker gets one more
inline constexpr BYTE MAX_DISCARD_PILE = 55; // the most one chair can discard in a game
inline constexpr BYTE MAX_TILE_COUNT = Mahjong::MAX_HAND_COUNT;
inline constexpr BYTE MAX_WEAVE = Mahjong::MAX_WEAVE_COUNT;

// A chair of the table; INVALID_CHAIR (0xFFFF) stands for nobody.
constexpr bool IsTableChair(WORD chair) {
    return chair < GAME_PLAYER;
}
constexpr bool IsChairOrNobody(WORD chair) {
    return IsTableChair(chair) || chair == INVALID_CHAIR;
}

// Game statuses.
inline constexpr BYTE GS_MJ_FREE = 0;
inline constexpr BYTE GS_MJ_PLAY = 101;

// Server to client.
inline constexpr WORD SUB_S_GAME_START = 100;
inline constexpr WORD SUB_S_OUT_CARD = 101;
inline constexpr WORD SUB_S_SEND_CARD = 102;
inline constexpr WORD SUB_S_OPERATE_NOTIFY = 104;
inline constexpr WORD SUB_S_OPERATE_RESULT = 105;
inline constexpr WORD SUB_S_GAME_END = 106;
inline constexpr WORD SUB_S_TRUSTEE = 107;
inline constexpr WORD SUB_S_CHI_HU = 108;
inline constexpr WORD SUB_S_GANG_SCORE = 110;

// Client to server.
inline constexpr WORD SUB_C_OUT_CARD = 1;
inline constexpr WORD SUB_C_OPERATE_CARD = 3;
inline constexpr WORD SUB_C_TRUSTEE = 4;

struct GameStartRecord {
    WORD secondThrow; // high byte the first die, low byte the second, 1..6 each; 0 none
    WORD firstThrow;
    WORD bankerChair;
    WORD currentChair;
    BYTE actionMask;            // offered to the receiving seat
    BYTE tiles[MAX_TILE_COUNT]; // 14 for the banker, else the first 13
    BYTE reserved[43];
    WORD wallHeadChair;
    WORD wallTailChair;
    BYTE wallTaken[GAME_PLAYER][2]; // head, tail
    BYTE tilesLeft;
    BYTE reserved2;
};
static_assert(sizeof(GameStartRecord) == 80);
static_assert(offsetof(GameStartRecord, firstThrow) == 2);
static_assert(offsetof(GameStartRecord, bankerChair) == 4);
static_assert(offsetof(GameStartRecord, currentChair) == 6);
static_assert(offsetof(GameStartRecord, actionMask) == 8);
static_assert(offsetof(GameStartRecord, tiles) == 9);
static_assert(offsetof(GameStartRecord, reserved) == 23);
static_assert(offsetof(GameStartRecord, wallHeadChair) == 66);
static_assert(offsetof(GameStartRecord, wallTailChair) == 68);
static_assert(offsetof(GameStartRecord, wallTaken) == 70);
static_assert(offsetof(GameStartRecord, tilesLeft) == 78);

struct OutCardRecord {
    WORD outChair;
    BYTE tile;
    BYTE reserved;
};
static_assert(sizeof(OutCardRecord) == 4);
static_assert(offsetof(OutCardRecord, tile) == 2);

struct SendCardRecord {
    BYTE tile;       // 0: nothing is shown drawn and no wall tile is taken
    BYTE actionMask; // offered to the drawer
    WORD currentChair;
    BYTE fromTail; // not 0: taken from the tail of the wall
    BYTE reserved;
};
static_assert(sizeof(SendCardRecord) == 6);
static_assert(offsetof(SendCardRecord, actionMask) == 1);
static_assert(offsetof(SendCardRecord, currentChair) == 2);
static_assert(offsetof(SendCardRecord, fromTail) == 4);

struct OperateNotifyRecord {
    WORD reserved;
    BYTE actionMask;
    BYTE actionTile;
};
static_assert(sizeof(OperateNotifyRecord) == 4);
static_assert(offsetof(OperateNotifyRecord, actionMask) == 2);
static_assert(offsetof(OperateNotifyRecord, actionTile) == 3);

struct OperateResultRecord {
    WORD operateChair;
    WORD provideChair;
    BYTE action; // a group code, 0 none
    BYTE centreTile;
};
static_assert(sizeof(OperateResultRecord) == 6);
static_assert(offsetof(OperateResultRecord, provideChair) == 2);
static_assert(offsetof(OperateResultRecord, action) == 4);
static_assert(offsetof(OperateResultRecord, centreTile) == 5);

struct GameEndRecord {
    BYTE tileCount[GAME_PLAYER];
    BYTE tiles[GAME_PLAYER][MAX_TILE_COUNT];
    WORD provider[GAME_PLAYER]; // who gave each chair its winning tile (itself: its own draw)
    DWORD winRights[GAME_PLAYER];
    BYTE reserved[4];
    INT64 gameScore[GAME_PLAYER];
    DWORD keptValue[GAME_PLAYER]; // kept with the result, not shown
    WORD winOrder[GAME_PLAYER];   // chairs in the order they won; 0xFFFF none
    INT64 kongMoney[GAME_PLAYER];
    BYTE rootCount[GAME_PLAYER];
    WORD lostTo[GAME_PLAYER][GAME_PLAYER]; // [chair][other chair]: what chair lost to other
    WORD runawayChair;
    BYTE reserved2[2];
};
static_assert(sizeof(GameEndRecord) == 216);
static_assert(offsetof(GameEndRecord, tiles) == 4);
static_assert(offsetof(GameEndRecord, provider) == 60);
static_assert(offsetof(GameEndRecord, winRights) == 68);
static_assert(offsetof(GameEndRecord, gameScore) == 88);
static_assert(offsetof(GameEndRecord, keptValue) == 120);
static_assert(offsetof(GameEndRecord, winOrder) == 136);
static_assert(offsetof(GameEndRecord, kongMoney) == 144);
static_assert(offsetof(GameEndRecord, rootCount) == 176);
static_assert(offsetof(GameEndRecord, lostTo) == 180);
static_assert(offsetof(GameEndRecord, runawayChair) == 212);

struct TrusteeRecord {
    BYTE trustee; // 1 on, 0 off
    BYTE reserved;
    WORD chair;
};
static_assert(sizeof(TrusteeRecord) == 4);
static_assert(offsetof(TrusteeRecord, chair) == 2);

struct ChiHuRecord {
    WORD winChair;
    WORD provideChair; // the winner itself for a win on its own draw
    BYTE winTile;
    BYTE tileCount; // 1..14, the winning tile last
    BYTE reserved[10];
    BYTE winOrder; // 1..3
    BYTE reserved2[7];
};
static_assert(sizeof(ChiHuRecord) == 24);
static_assert(offsetof(ChiHuRecord, provideChair) == 2);
static_assert(offsetof(ChiHuRecord, winTile) == 4);
static_assert(offsetof(ChiHuRecord, tileCount) == 5);
static_assert(offsetof(ChiHuRecord, winOrder) == 16);

struct GangScoreRecord {
    WORD kongChair;
    BYTE concealed; // not 0: a concealed kong ("下雨"); 0 an exposed one ("刮风")
    BYTE reserved[5];
    INT64 amount[GAME_PLAYER]; // won or paid per chair
};
static_assert(sizeof(GangScoreRecord) == 40);
static_assert(offsetof(GangScoreRecord, concealed) == 2);
static_assert(offsetof(GangScoreRecord, amount) == 8);

struct StatusFreeRecord {
    INT64 cellScore;
    WORD bankerChair; // 0xFFFF at a fresh table
    BYTE trustee[GAME_PLAYER];
    BYTE reserved[2];
};
static_assert(sizeof(StatusFreeRecord) == 16);
static_assert(offsetof(StatusFreeRecord, bankerChair) == 8);
static_assert(offsetof(StatusFreeRecord, trustee) == 10);

struct StatusPlayRecord {
    INT64 cellScore;
    WORD bankerChair;
    WORD currentChair; // 0xFFFF none
    BYTE actionTile;   // of the actions offered to the receiving seat
    BYTE actionMask;
    BYTE tilesLeft;
    BYTE trustee[GAME_PLAYER];
    BYTE reserved;
    WORD winOrder[GAME_PLAYER]; // 0xFFFF none
    WORD pendingChair;          // the discard that may still be claimed; 0xFFFF none
    BYTE pendingTile;
    BYTE discardCount[GAME_PLAYER];
    BYTE discards[GAME_PLAYER][MAX_DISCARD_PILE];
    BYTE reserved2[20];
    BYTE tileCount; // the receiving seat's
    BYTE tiles[MAX_TILE_COUNT];
    BYTE drawnTile; // 0 none
    BYTE weaveCount[GAME_PLAYER];
    BYTE reserved3;
    WeaveItem weaves[GAME_PLAYER][MAX_WEAVE];
    WORD wallHeadChair;
    WORD wallTailChair;
    BYTE wallTaken[GAME_PLAYER][2]; // head, tail
    BYTE reserved4[4];
};
static_assert(sizeof(StatusPlayRecord) == 408);
static_assert(offsetof(StatusPlayRecord, bankerChair) == 8);
static_assert(offsetof(StatusPlayRecord, currentChair) == 10);
static_assert(offsetof(StatusPlayRecord, actionTile) == 12);
static_assert(offsetof(StatusPlayRecord, actionMask) == 13);
static_assert(offsetof(StatusPlayRecord, tilesLeft) == 14);
static_assert(offsetof(StatusPlayRecord, trustee) == 15);
static_assert(offsetof(StatusPlayRecord, winOrder) == 20);
static_assert(offsetof(StatusPlayRecord, pendingChair) == 28);
static_assert(offsetof(StatusPlayRecord, pendingTile) == 30);
static_assert(offsetof(StatusPlayRecord, discardCount) == 31);
static_assert(offsetof(StatusPlayRecord, discards) == 35);
static_assert(offsetof(StatusPlayRecord, tileCount) == 275);
static_assert(offsetof(StatusPlayRecord, tiles) == 276);
static_assert(offsetof(StatusPlayRecord, drawnTile) == 290);
static_assert(offsetof(StatusPlayRecord, weaveCount) == 291);
static_assert(offsetof(StatusPlayRecord, weaves) == 296);
static_assert(offsetof(StatusPlayRecord, wallHeadChair) == 392);
static_assert(offsetof(StatusPlayRecord, wallTailChair) == 394);
static_assert(offsetof(StatusPlayRecord, wallTaken) == 396);

struct OutCardRequest {
    BYTE tile;
};
static_assert(sizeof(OutCardRequest) == 1);

struct OperateRequest {
    BYTE action; // 0 with tile 0: pass
    BYTE tile;
};
static_assert(sizeof(OperateRequest) == 2);

struct TrusteeRequest {
    BYTE trustee;
};
static_assert(sizeof(TrusteeRequest) == 1);

} // namespace Mennick
