// The game protocol between the Dravin client and its server: sub-commands, game statuses and the
// records of both directions. Records are little-endian with natural alignment; the sizes and offsets
// below are the server's.
#pragma once

#include "CRuleLogic.h"
#include "classlib/WinTypes.h"

#include <cstddef>

namespace Dravin {

inline constexpr WORD KIND_ID = 208;
inline constexpr WORD GAME_PLAYER = 2;
inline constexpr DWORD CLIENT_VERSION = 0x06060003;
inline constexpr LPCWSTR GAME_TITLE = u"Blazor双扣";

inline constexpr BYTE HAND_COUNT = MAX_CARD_COUNT; // cards dealt to each chair
inline constexpr BYTE TALLY_COUNT = 15;            // bomb tally entries per chair: k + 4 xiang
inline constexpr BYTE USED_TALLIES = 9;            // 4 to 12 xiang
inline constexpr BYTE NOTHING_YET = 0xFF;          // a round entry of a chair that has not acted
inline constexpr BYTE NO_POSITION = 0xFF;
inline constexpr BYTE NO_CARD = 0xFF;

constexpr bool IsTableChair(WORD chair) {
    return chair < GAME_PLAYER;
}
constexpr bool IsChairOrNobody(WORD chair) {
    return IsTableChair(chair) || chair == INVALID_CHAIR;
}

// Game statuses.
inline constexpr BYTE GS_FREE = 0;
inline constexpr BYTE GS_PLAYING = 100;

// Server to client.
inline constexpr WORD SUB_S_GAME_START = 100;
inline constexpr WORD SUB_S_OUT_CARD = 101;
inline constexpr WORD SUB_S_PASS_CARD = 102;
inline constexpr WORD SUB_S_GAME_END = 103;
inline constexpr WORD SUB_S_TRUSTEE = 104;

// Client to server.
inline constexpr WORD SUB_C_OUT_CARD = 1;
inline constexpr WORD SUB_C_PASS_CARD = 2;
inline constexpr WORD SUB_C_TRUSTEE = 3;

// Score kinds of the status records.
inline constexpr WORD SCORE_KIND_MONEY = 1;

using BombTallies = BYTE[GAME_PLAYER][TALLY_COUNT];

struct GameStartRecord {
    WORD wStartChair;
    BYTE cbReserved1[14];
    BYTE cbCardData[GAME_PLAYER][HAND_COUNT];
    BYTE cbOtherCards[HAND_COUNT];
    BYTE cbReserved2[2];
    BYTE cbTurnUpCard;
    WORD wTurnUpChair;
    BYTE cbTurnUpPosition; // 1-based, in that chair's deal
    INT64 lBaseScore;
};
static_assert(sizeof(GameStartRecord) == 112);
static_assert(offsetof(GameStartRecord, cbCardData) == 16);
static_assert(offsetof(GameStartRecord, cbOtherCards) == 70);
static_assert(offsetof(GameStartRecord, cbTurnUpCard) == 99);
static_assert(offsetof(GameStartRecord, wTurnUpChair) == 100);
static_assert(offsetof(GameStartRecord, cbTurnUpPosition) == 102);
static_assert(offsetof(GameStartRecord, lBaseScore) == 104);

struct OutCardRecord {
    BYTE cbCardCount;
    WORD wNextChair; // the playing chair when the play stands; INVALID_CHAIR: nobody
    WORD wOutChair;
    BYTE cbCardData[HAND_COUNT];
    BombTallies cbBombTally;
    BYTE cbTallyValid; // non-zero: take the tallies
    BYTE cbTurnExtra;
};
static_assert(sizeof(OutCardRecord) == 66);
static_assert(offsetof(OutCardRecord, wNextChair) == 2);
static_assert(offsetof(OutCardRecord, wOutChair) == 4);
static_assert(offsetof(OutCardRecord, cbCardData) == 6);
static_assert(offsetof(OutCardRecord, cbBombTally) == 33);
static_assert(offsetof(OutCardRecord, cbTallyValid) == 63);
static_assert(offsetof(OutCardRecord, cbTurnExtra) == 64);

struct PassCardRecord {
    BYTE cbNewRound; // 1: the round is over, the next chair leads
    WORD wNextChair;
    WORD wPassChair;
};
static_assert(sizeof(PassCardRecord) == 6);
static_assert(offsetof(PassCardRecord, wNextChair) == 2);
static_assert(offsetof(PassCardRecord, wPassChair) == 4);

struct GameEndRecord {
    INT64 lGameScore[GAME_PLAYER];
    INT64 lTotalScore[GAME_PLAYER];
    INT64 lLastScore[GAME_PLAYER];
    BYTE cbReserved[32];
    BYTE cbCardCount[GAME_PLAYER];
    BYTE cbCardData[GAME_PLAYER][HAND_COUNT];
};
static_assert(sizeof(GameEndRecord) == 136);
static_assert(offsetof(GameEndRecord, lTotalScore) == 16);
static_assert(offsetof(GameEndRecord, lLastScore) == 32);
static_assert(offsetof(GameEndRecord, cbCardCount) == 80);
static_assert(offsetof(GameEndRecord, cbCardData) == 82);

struct TrusteeRecord {
    BYTE cbTrustee; // 1: on
    WORD wChair;
};
static_assert(sizeof(TrusteeRecord) == 4);
static_assert(offsetof(TrusteeRecord, wChair) == 2);

struct StatusFreeRecord {
    BYTE cbReserved1[10];
    WORD wScoreKind; // SCORE_KIND_MONEY, else points
    BYTE cbReserved2[4];
    INT64 lTotalScore;
    INT64 lLastScore;
};
static_assert(sizeof(StatusFreeRecord) == 32);
static_assert(offsetof(StatusFreeRecord, wScoreKind) == 10);
static_assert(offsetof(StatusFreeRecord, lTotalScore) == 16);
static_assert(offsetof(StatusFreeRecord, lLastScore) == 24);

struct StatusPlayRecord {
    BYTE cbReserved1[8];
    WORD wCurrentChair;
    BYTE cbReserved2[6];
    INT64 lBaseScore;
    INT64 lTotalScore[GAME_PLAYER];
    INT64 lLastScore[GAME_PLAYER];
    BYTE cbReserved3[4];
    WORD wScoreKind;
    WORD wReserved;
    WORD wFinishOrder[GAME_PLAYER]; // first, then second; INVALID_CHAIR: none
    BYTE cbTrustee[GAME_PLAYER];
    WORD wTurnChair;
    BYTE cbTurnCount; // 0: the current chair leads
    BYTE cbTurnCards[HAND_COUNT];
    BYTE cbArrangedTurn[HAND_COUNT];
    BYTE cbRoundCount[GAME_PLAYER]; // NOTHING_YET, 0 passed, n played
    BYTE cbRoundCards[GAME_PLAYER][HAND_COUNT];
    BYTE cbHandCards[HAND_COUNT];
    BYTE cbCardCount[GAME_PLAYER];
    BYTE cbOtherCards[HAND_COUNT];
    BombTallies cbBombTally;
};
static_assert(sizeof(StatusPlayRecord) == 272);
static_assert(offsetof(StatusPlayRecord, wCurrentChair) == 8);
static_assert(offsetof(StatusPlayRecord, lBaseScore) == 16);
static_assert(offsetof(StatusPlayRecord, lTotalScore) == 24);
static_assert(offsetof(StatusPlayRecord, lLastScore) == 40);
static_assert(offsetof(StatusPlayRecord, wScoreKind) == 60);
static_assert(offsetof(StatusPlayRecord, wReserved) == 62);
static_assert(offsetof(StatusPlayRecord, wFinishOrder) == 64);
static_assert(offsetof(StatusPlayRecord, cbTrustee) == 68);
static_assert(offsetof(StatusPlayRecord, wTurnChair) == 70);
static_assert(offsetof(StatusPlayRecord, cbTurnCount) == 72);
static_assert(offsetof(StatusPlayRecord, cbTurnCards) == 73);
static_assert(offsetof(StatusPlayRecord, cbArrangedTurn) == 100);
static_assert(offsetof(StatusPlayRecord, cbRoundCount) == 127);
static_assert(offsetof(StatusPlayRecord, cbRoundCards) == 129);
static_assert(offsetof(StatusPlayRecord, cbHandCards) == 183);
static_assert(offsetof(StatusPlayRecord, cbCardCount) == 210);
static_assert(offsetof(StatusPlayRecord, cbOtherCards) == 212);
static_assert(offsetof(StatusPlayRecord, cbBombTally) == 239);

// A play: the count, then the cards sorted by value; sent with count + 1 bytes.
struct OutCardRequest {
    BYTE cbCardCount;
    BYTE cbCardData[HAND_COUNT];
};
static_assert(sizeof(OutCardRequest) == 28);

struct TrusteeRequest {
    BYTE cbTrustee; // 1: on, 0: off
};
static_assert(sizeof(TrusteeRequest) == 1);

} // namespace Dravin
