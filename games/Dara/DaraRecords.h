// Dara's game protocol: sub-commands both ways, the game statuses, the engine window messages and every
// record. Records are little-endian and byte-packed; padding is spelled out as members so that every
// offset is the server's. Times count milliseconds since the engine's time base.
#pragma once

#include "classlib/Geometry.h"
#include "classlib/WinTypes.h"

#include <cstddef>

namespace Dara {

inline constexpr WORD KIND_ID = 500;
inline constexpr WORD GAME_PLAYER = 4;
inline constexpr DWORD CLIENT_VERSION = 0x06060003;

inline constexpr int SCENE_COUNT = 3;
inline constexpr int CANNON_LEVEL_COUNT = 8;
inline constexpr int DARA_KIND_COUNT = 14;
inline constexpr int PROP_KIND_COUNT = 8;
inline constexpr int SHELL_COUNT = 5;
inline constexpr int SWAP_PAIR_COUNT = 30;
inline constexpr int RECHARGE_LINK_LENGTH = 256;
inline constexpr int QUICK_VOICE_COUNT = 10;

inline constexpr BYTE MAX_CANNON_LEVEL = 7;
inline constexpr BYTE PROP_SHOT_LEVEL = 7; // the cannon level of every prop shot
inline constexpr LONG NO_PROP_MODE = -1;   // a cannon without a prop
inline constexpr LONG MAX_PROP_MODE = 7;
inline constexpr DWORD NO_TARGET_DARA = 0x7FFFFFFF;   // a prop shot that tracks no fish
inline constexpr DWORD NO_SHELL = 0x7FFFFFFF;         // no shell chosen in the golden-turtle game
inline constexpr LONG FIRE_SEQUENCE_END = 0x7FFFFFFF; // the fire sequence wraps to 0 here

// Prop effects (sub-command 112).
inline constexpr DWORD EFFECT_ICE_NET = 0;
inline constexpr DWORD EFFECT_ICE_BREAKER = 1;
inline constexpr DWORD EFFECT_CLOUDY_AGENT = 2;

// Game statuses.
inline constexpr BYTE GS_FREE = 0;
inline constexpr BYTE GS_PLAYING = 100;

// Server to client.
inline constexpr WORD SUB_S_SYNC_TIME = 101;
inline constexpr WORD SUB_S_DARA_SPAWN = 102;
inline constexpr WORD SUB_S_DARA_LEAVE = 103;
inline constexpr WORD SUB_S_CATCH_DARA = 104;
inline constexpr WORD SUB_S_USER_FIRE = 105;
inline constexpr WORD SUB_S_CHANGE_CANNON = 106;
inline constexpr WORD SUB_S_CHANGE_SCENE = 107;
inline constexpr WORD SUB_S_USER_REFRESH = 108;
inline constexpr WORD SUB_S_RELEASE_DARA = 109;
inline constexpr WORD SUB_S_KEEP_ALIVE = 110;
inline constexpr WORD SUB_S_USER_LATENCY = 111;
inline constexpr WORD SUB_S_PROP_EFFECT = 112;
inline constexpr WORD SUB_S_UNREAD_113 = 113;
inline constexpr WORD SUB_S_SEAT_PROP_MODE = 114;
inline constexpr WORD SUB_S_GIFT_SHOT = 115;
inline constexpr WORD SUB_S_PIERCE_SHOT = 116;
inline constexpr WORD SUB_S_SCORE_AWARD = 122;
inline constexpr WORD SUB_S_ADD_GOLD = 123;
inline constexpr WORD SUB_S_BONUS_WHEEL = 124;
inline constexpr WORD SUB_S_TURTLE_PROGRESS = 125;
inline constexpr WORD SUB_S_TURTLE_START = 126;
inline constexpr WORD SUB_S_TURTLE_COUNTDOWN = 127;
inline constexpr WORD SUB_S_TURTLE_RESULT = 128;
inline constexpr WORD SUB_S_BOMB_DARA = 129;
inline constexpr WORD SUB_S_TREASURE_CRAB = 130;
inline constexpr WORD SUB_S_REMOVE_TREASURE_CRAB = 131;
inline constexpr WORD SUB_S_QUICK_VOICE = 132;

// Client to server.
inline constexpr WORD SUB_C_HIT_DARA = 101;
inline constexpr WORD SUB_C_FIRE = 102;
inline constexpr WORD SUB_C_CHANGE_CANNON = 103;
inline constexpr WORD SUB_C_KEEP_ALIVE = 104;
inline constexpr WORD SUB_C_USE_PROP_ON_USER = 105;
inline constexpr WORD SUB_C_BUY_PROP = 106;
inline constexpr WORD SUB_C_USE_PROP = 107;
inline constexpr WORD SUB_C_GIFT_SHOT = 108;
inline constexpr WORD SUB_C_PIERCE_SHOT = 109;
inline constexpr WORD SUB_C_TURTLE_CHOICE = 113;
inline constexpr WORD SUB_C_REPORT_TIME = 114;
inline constexpr WORD SUB_C_QUICK_VOICE = 115;

// Engine window messages: sent (synchronously) by the view, the per-frame step and the game windows.
inline constexpr UINT WM_HIT_DARA = WM_USER + 1000;  // wParam: HitDaraRequest*
inline constexpr UINT WM_FIRE_SHOT = WM_USER + 1001; // wParam: POINT* end point (table); lParam: target id
inline constexpr UINT WM_CHANGE_CANNON = WM_USER + 1002;    // wParam: level 0..7
inline constexpr UINT WM_CHANGE_MUSIC = WM_USER + 1004;     // wParam: scene index
inline constexpr UINT WM_OPTION_CHANGE = WM_USER + 1005;    // wParam 1: read the settings; lParam 1: save
inline constexpr UINT WM_USE_PROP_ON_USER = WM_USER + 1010; // wParam: prop id; lParam: target position
inline constexpr UINT WM_BUY_PROP = WM_USER + 1011;         // wParam: prop id; lParam: count
inline constexpr UINT WM_USE_PROP = WM_USER + 1012;         // wParam: prop id or -1
inline constexpr UINT WM_GIFT_SHOT = WM_USER + 1013;        // wParam: POINT* aim point (table)
inline constexpr UINT WM_PIERCE_SHOT = WM_USER + 1014;      // wParam: POINT* pivot; lParam: POINT* aim
inline constexpr UINT WM_TURTLE_CHOICE = WM_USER + 1018;    // wParam: shell 0..4
inline constexpr UINT WM_REPORT_TIME = WM_USER + 1019;
inline constexpr UINT WM_QUICK_VOICE = WM_USER + 1020; // wParam: phrase index

#pragma pack(push, 1)

// A point of the server's 1024 x 768 table.
struct PackedPoint {
    WORD x;
    WORD y;
};
static_assert(sizeof(PackedPoint) == 4);

// --- server to client ---

// 102, one item of a list: kept in the spawn queue as received.
struct DaraSpawnRecord {
    DWORD daraId;
    DWORD pathIndex;
    DWORD delay;       // ms after the start time before the fish shows and moves
    DWORD startOffset; // ms, added to the time base at release
    DWORD direction;   // 0 the forward path set, else the reversed set
    BYTE kind;
    BYTE padding;
    SHORT offsetX;
    SHORT offsetY;
    BYTE tail[2];
};
static_assert(sizeof(DaraSpawnRecord) == 28);
static_assert(offsetof(DaraSpawnRecord, pathIndex) == 4);
static_assert(offsetof(DaraSpawnRecord, delay) == 8);
static_assert(offsetof(DaraSpawnRecord, startOffset) == 12);
static_assert(offsetof(DaraSpawnRecord, direction) == 16);
static_assert(offsetof(DaraSpawnRecord, kind) == 20);
static_assert(offsetof(DaraSpawnRecord, offsetX) == 22);
static_assert(offsetof(DaraSpawnRecord, offsetY) == 24);

// 104, one item of a list.
struct CatchDaraRecord {
    WORD chair;
    BYTE padding[2];
    DWORD daraId;
    BYTE awardMode; // 0 coins to the seat's gold; 1 to the mode-1 award total, shown at once
    BYTE unused[7];
    INT64 score;
};
static_assert(sizeof(CatchDaraRecord) == 24);
static_assert(offsetof(CatchDaraRecord, daraId) == 4);
static_assert(offsetof(CatchDaraRecord, awardMode) == 8);
static_assert(offsetof(CatchDaraRecord, score) == 16);

// 105: another player's shot.
struct UserFireRecord {
    DWORD sequence;
    BYTE cannonLevel; // 7 for a prop shot
    BYTE padding[3];
    LONG propMode;      // -1 none
    DWORD targetDaraId; // 0 plain; the tracked id or NO_TARGET_DARA for a prop shot
    DWORD colour;       // ARGB
    WORD chair;
    PackedPoint end;
    BYTE tail[2];
};
static_assert(sizeof(UserFireRecord) == 28);
static_assert(offsetof(UserFireRecord, cannonLevel) == 4);
static_assert(offsetof(UserFireRecord, propMode) == 8);
static_assert(offsetof(UserFireRecord, targetDaraId) == 12);
static_assert(offsetof(UserFireRecord, colour) == 16);
static_assert(offsetof(UserFireRecord, chair) == 20);
static_assert(offsetof(UserFireRecord, end) == 22);

// 106
struct ChangeCannonRecord {
    WORD chair;
    BYTE cannonLevel;
    BYTE padding;
};
static_assert(sizeof(ChangeCannonRecord) == 4);
static_assert(offsetof(ChangeCannonRecord, cannonLevel) == 2);

// 107
struct ChangeSceneRecord {
    BYTE scene;
};
static_assert(sizeof(ChangeSceneRecord) == 1);

// 108, 130
struct ChairRecord {
    WORD chair;
};
static_assert(sizeof(ChairRecord) == 2);

// 109
struct ReleaseDaraRecord {
    LONG delta; // ms the time base moves back
};
static_assert(sizeof(ReleaseDaraRecord) == 4);

// 111
struct UserLatencyRecord {
    DWORD latency;
    WORD chair;
    BYTE padding[2];
};
static_assert(sizeof(UserLatencyRecord) == 8);
static_assert(offsetof(UserLatencyRecord, chair) == 4);

// 112
struct PropEffectRecord {
    WORD userChair;
    WORD targetChair;
    DWORD effect;
};
static_assert(sizeof(PropEffectRecord) == 8);
static_assert(offsetof(PropEffectRecord, targetChair) == 2);
static_assert(offsetof(PropEffectRecord, effect) == 4);

// 113: only its size is checked.
struct UnreadRecord113 {
    BYTE data[8];
};
static_assert(sizeof(UnreadRecord113) == 8);

// 114
struct SeatPropModeRecord {
    WORD chair;
    BYTE padding[2];
    LONG propMode;
};
static_assert(sizeof(SeatPropModeRecord) == 8);
static_assert(offsetof(SeatPropModeRecord, propMode) == 4);

// 115 (aim point), 116 (target point)
struct ChairPointRecord {
    WORD chair;
    PackedPoint point;
};
static_assert(sizeof(ChairPointRecord) == 6);
static_assert(offsetof(ChairPointRecord, point) == 2);

// 122
struct ScoreAwardRecord {
    WORD chair;
    BYTE padding[6];
    INT64 amount;
    BYTE style;
    BYTE tail[7];
};
static_assert(sizeof(ScoreAwardRecord) == 24);
static_assert(offsetof(ScoreAwardRecord, amount) == 8);
static_assert(offsetof(ScoreAwardRecord, style) == 16);

// 123
struct AddGoldRecord {
    INT64 amount;
};
static_assert(sizeof(AddGoldRecord) == 8);

// 124
struct BonusWheelRecord {
    WORD chair;
    BYTE padding[2];
    DWORD value;
    DWORD a;
    DWORD b;
    DWORD c;
    DWORD d;
};
static_assert(sizeof(BonusWheelRecord) == 24);
static_assert(offsetof(BonusWheelRecord, value) == 4);
static_assert(offsetof(BonusWheelRecord, a) == 8);
static_assert(offsetof(BonusWheelRecord, b) == 12);
static_assert(offsetof(BonusWheelRecord, c) == 16);
static_assert(offsetof(BonusWheelRecord, d) == 20);

// 125
struct TurtleProgressRecord {
    float progress; // 1.0 full
};
static_assert(sizeof(TurtleProgressRecord) == 4);

struct ShellPair {
    BYTE first;
    BYTE second;
};
static_assert(sizeof(ShellPair) == 2);

// 126
struct TurtleStartRecord {
    DWORD turtleShell; // the shell that hides the golden turtle
    ShellPair pairs[SWAP_PAIR_COUNT];
};
static_assert(sizeof(TurtleStartRecord) == 64);
static_assert(offsetof(TurtleStartRecord, pairs) == 4);

// 127
struct TurtleCountdownRecord {
    WORD chair; // INVALID_CHAIR: the countdown announcement
    BYTE padding[2];
    DWORD shell; // 0..4, NO_SHELL
    LONG seconds;
};
static_assert(sizeof(TurtleCountdownRecord) == 12);
static_assert(offsetof(TurtleCountdownRecord, shell) == 4);
static_assert(offsetof(TurtleCountdownRecord, seconds) == 8);

// 128
struct TurtleResultRecord {
    INT64 prize[SHELL_COUNT];
    INT64 award[GAME_PLAYER];
};
static_assert(sizeof(TurtleResultRecord) == 72);
static_assert(offsetof(TurtleResultRecord, award) == 40);

// 132
struct QuickVoiceRecord {
    BYTE unread[4];
    DWORD phrase;
};
static_assert(sizeof(QuickVoiceRecord) == 8);
static_assert(offsetof(QuickVoiceRecord, phrase) == 4);

// The status record (statuses 0 and 100). Of the per-chair statistics only my chair's are read.
struct StatusRecord {
    BYTE scene;
    BYTE padding[3];
    DWORD unused4;
    INT64 myGold;
    INT64 seatGold[GAME_PLAYER];
    BYTE unused48[16];
    BYTE cannonLevel[GAME_PLAYER];
    DWORD shotCost[CANNON_LEVEL_COUNT];
    DWORD bulletSpeed[CANNON_LEVEL_COUNT];  // thousandths of a pixel per frame
    DWORD fireCooldown[CANNON_LEVEL_COUNT]; // ms
    DWORD shotRange[CANNON_LEVEL_COUNT];    // px from the cannon pivot
    DWORD unused196[CANNON_LEVEL_COUNT];
    DWORD energyThreshold;
    DWORD daraValue[DARA_KIND_COUNT];
    float turtleProgress;
    LONG propMode[GAME_PLAYER];
    DWORD propPrice[PROP_KIND_COUNT];
    DWORD propCount[PROP_KIND_COUNT];
    BYTE unused372[4];
    INT64 shotSpending[GAME_PLAYER];
    INT64 propSpending[GAME_PLAYER];
    DWORD caught[GAME_PLAYER][DARA_KIND_COUNT];
    DWORD shots[GAME_PLAYER][CANNON_LEVEL_COUNT];
    DWORD levelSpending[GAME_PLAYER][CANNON_LEVEL_COUNT];
    WCHAR rechargeLink[RECHARGE_LINK_LENGTH];
    BYTE unused1432[4];
    DWORD turtleRunning;
};
static_assert(sizeof(StatusRecord) == 1440);
static_assert(offsetof(StatusRecord, unused4) == 4);
static_assert(offsetof(StatusRecord, myGold) == 8);
static_assert(offsetof(StatusRecord, seatGold) == 16);
static_assert(offsetof(StatusRecord, unused48) == 48);
static_assert(offsetof(StatusRecord, cannonLevel) == 64);
static_assert(offsetof(StatusRecord, shotCost) == 68);
static_assert(offsetof(StatusRecord, bulletSpeed) == 100);
static_assert(offsetof(StatusRecord, fireCooldown) == 132);
static_assert(offsetof(StatusRecord, shotRange) == 164);
static_assert(offsetof(StatusRecord, unused196) == 196);
static_assert(offsetof(StatusRecord, energyThreshold) == 228);
static_assert(offsetof(StatusRecord, daraValue) == 232);
static_assert(offsetof(StatusRecord, turtleProgress) == 288);
static_assert(offsetof(StatusRecord, propMode) == 292);
static_assert(offsetof(StatusRecord, propPrice) == 308);
static_assert(offsetof(StatusRecord, propCount) == 340);
static_assert(offsetof(StatusRecord, unused372) == 372);
static_assert(offsetof(StatusRecord, shotSpending) == 376);
static_assert(offsetof(StatusRecord, propSpending) == 408);
static_assert(offsetof(StatusRecord, caught) == 440);
static_assert(offsetof(StatusRecord, shots) == 664);
static_assert(offsetof(StatusRecord, levelSpending) == 792);
static_assert(offsetof(StatusRecord, rechargeLink) == 920);
static_assert(offsetof(StatusRecord, unused1432) == 1432);
static_assert(offsetof(StatusRecord, turtleRunning) == 1436);

// --- client to server ---

// 101; also the hit report that WM_HIT_DARA points to (its time is replaced when sent).
struct HitDaraRequest {
    DWORD bulletSequence;
    PackedPoint net;
    DWORD time;
};
static_assert(sizeof(HitDaraRequest) == 12);
static_assert(offsetof(HitDaraRequest, net) == 4);
static_assert(offsetof(HitDaraRequest, time) == 8);

// 102
struct FireRequest {
    DWORD colour;
    LONG propMode;
    DWORD targetDaraId;
    DWORD sequence;
    PackedPoint end;
};
static_assert(sizeof(FireRequest) == 20);
static_assert(offsetof(FireRequest, propMode) == 4);
static_assert(offsetof(FireRequest, targetDaraId) == 8);
static_assert(offsetof(FireRequest, sequence) == 12);
static_assert(offsetof(FireRequest, end) == 16);

// 103
struct ChangeCannonRequest {
    BYTE cannonLevel;
};
static_assert(sizeof(ChangeCannonRequest) == 1);

// 105
struct UsePropOnUserRequest {
    WORD targetChair;
    BYTE padding[2];
    DWORD propId;
};
static_assert(sizeof(UsePropOnUserRequest) == 8);
static_assert(offsetof(UsePropOnUserRequest, propId) == 4);

// 106
struct BuyPropRequest {
    DWORD count;
    DWORD propId;
};
static_assert(sizeof(BuyPropRequest) == 8);
static_assert(offsetof(BuyPropRequest, propId) == 4);

// 107
struct UsePropRequest {
    LONG propMode; // in force after the selection, -1 none
};
static_assert(sizeof(UsePropRequest) == 4);

// 108
struct GiftShotRequest {
    PackedPoint aim;
};
static_assert(sizeof(GiftShotRequest) == 4);

// 109
struct PierceShotRequest {
    PackedPoint pivot;
    PackedPoint aim;
    DWORD time;
};
static_assert(sizeof(PierceShotRequest) == 12);
static_assert(offsetof(PierceShotRequest, aim) == 4);
static_assert(offsetof(PierceShotRequest, time) == 8);

// 113, 114 (time), 115 (phrase)
struct ValueRequest {
    DWORD value;
};
static_assert(sizeof(ValueRequest) == 4);

#pragma pack(pop)

// A chair that indexes the per-seat arrays.
constexpr bool IsTableChair(WORD chair) {
    return chair < GAME_PLAYER;
}
constexpr bool IsCannonLevel(int level) {
    return level >= 0 && level <= MAX_CANNON_LEVEL;
}
constexpr bool IsPropMode(LONG mode) {
    return mode >= NO_PROP_MODE && mode <= MAX_PROP_MODE;
}
constexpr bool IsShell(DWORD shell) {
    return shell < static_cast<DWORD>(SHELL_COUNT);
}

} // namespace Dara
