// The game protocol between the Corlith client and its server: sub-commands, game statuses and the
// records of both directions. Records are little-endian with natural alignment; the sizes and offsets
// below are the server's.
#pragma once

#include "CRuleLogic.h"
#include "classlib/WinTypes.h"

#include <cstddef>

namespace Corlith {

// Fixes the byte layout of the messages both sides exchange: constants give the array lengths and
// tell messages apart, and plain structs give the bodies. A sub-command number says which struct a
// body is read as; SUB_S_PASS_CARD, for one, travels with PassCardRecord. The structs carry no
// logic and no default values. The static asserts behind them pin sizes and offsets, so a changed
// member type, order or array length stops the build instead of silently shifting the fields that
// follow.
inline constexpr WORD KIND_ID = 5500;
inline constexpr WORD GAME_PLAYER = 3;
inline constexpr DWORD CLIENT_VERSION = 0x06060003;

// 3 chairs * 17 cards + 3 bottom cards = 54, the full deck with both jokers. The banker's 17 + 3 =
// 20 cards are why hands and plays elsewhere need MAX_COUNT places.
inline constexpr BYTE NORMAL_COUNT = 17; // cards dealt to each chair
inline constexpr BYTE BOTTOM_COUNT = 3;  // the banker's extra cards
// The table view reads entries 0, 2 and 4 of a task record, so 5 is the smallest length that holds
// them. The value also sets the size of three records here.
inline constexpr BYTE TASK_VALUES = 5;

// A chair of the table; INVALID_CHAIR (0xFFFF) stands for nobody.
constexpr bool IsTableChair(WORD chair) {
    // WORD is unsigned, so this one comparison also turns away INVALID_CHAIR: 65535 < 3 is false.
    // Chairs from a record need this check before they index an array of GAME_PLAYER entries.
    return chair < GAME_PLAYER;
}
// Lies outside the scores 1..3 but is numerically above them, so it has to be tested for before
// scores are compared: a plain maximum of 2 and NO_CALL would give 255.
inline constexpr BYTE NO_CALL = 255;

// Game statuses.
inline constexpr BYTE GS_FREE = 0;
// Statuses and sub-commands are separate number ranges: 100 is also SUB_S_GAME_START, so a bare
// number means nothing without knowing which of the two it is.
inline constexpr BYTE GS_CALL = 100;
inline constexpr BYTE GS_PLAY = 101;

// Server to client.
inline constexpr WORD SUB_S_GAME_START = 100;
inline constexpr WORD SUB_S_CALL_SCORE = 101;
inline constexpr WORD SUB_S_BANKER_INFO = 102;
inline constexpr WORD SUB_S_OUT_CARD = 103;
inline constexpr WORD SUB_S_PASS_CARD = 104;
inline constexpr WORD SUB_S_GAME_END = 105;

// Client to server.
inline constexpr WORD SUB_C_CALL_SCORE = 1;
inline constexpr WORD SUB_C_OUT_CARD = 2;
inline constexpr WORD SUB_C_PASS_CARD = 3;
inline constexpr WORD SUB_C_SEAT = 4;
// The numbers go from 4 to 7. They are part of the protocol, so they must not be closed up or
// renumbered on one side alone.
inline constexpr WORD SUB_C_TIMEOUT_LEAVE = 7;

// The 17 cards end at offset 18, and one padding byte brings wFaceUpChair to the even offset 20.
// The single bytes at 28 to 31 fill exactly one LONG, so lTaskRecord follows at 32 without a gap.
struct GameStartRecord {
    WORD wFirstCaller;
    BYTE cbCardData[NORMAL_COUNT];
    WORD wFaceUpChair;
    BYTE cbFaceUpStep;
    BYTE cbFaceUpCard;
    LONG lCapScore;
    BYTE cbReserved;
    BYTE cbMaleVoice[GAME_PLAYER];
    LONG lTaskRecord[TASK_VALUES];
};
// The size alone would miss two swapped members of the same type, so the offsets are checked too.
// The sums hold only while LONG is 4 bytes wide: 32 + 5 * 4 = 52.
static_assert(sizeof(GameStartRecord) == 52);
static_assert(offsetof(GameStartRecord, cbCardData) == 2);
static_assert(offsetof(GameStartRecord, wFaceUpChair) == 20);
static_assert(offsetof(GameStartRecord, cbFaceUpStep) == 22);
static_assert(offsetof(GameStartRecord, cbFaceUpCard) == 23);
static_assert(offsetof(GameStartRecord, lCapScore) == 24);
static_assert(offsetof(GameStartRecord, cbReserved) == 28);
static_assert(offsetof(GameStartRecord, cbMaleVoice) == 29);
static_assert(offsetof(GameStartRecord, lTaskRecord) == 32);

// The members end after 7 bytes; the WORD alignment adds a last padding byte, which belongs to the
// 8 bytes sent.
struct CallScoreRecord {
    WORD wCallChair;
    WORD wNextCaller;
    BYTE cbCallScore;
    BYTE cbHighestScore;
    BYTE cbOwnClock; // non-zero: the clock runs at the own chair
};
static_assert(sizeof(CallScoreRecord) == 8);
static_assert(offsetof(CallScoreRecord, wNextCaller) == 2);
static_assert(offsetof(CallScoreRecord, cbCallScore) == 4);
static_assert(offsetof(CallScoreRecord, cbHighestScore) == 5);
static_assert(offsetof(CallScoreRecord, cbOwnClock) == 6);

// One padding byte after cbBankerScore puts wFirstPlayer at 4; the rest is packed up to 14.
struct BankerRecord {
    WORD wBankerChair;
    BYTE cbBankerScore;
    WORD wFirstPlayer;
    BYTE cbBottomCards[BOTTOM_COUNT];
    BYTE cbOwnClock; // also keeps the own buttons hidden
    BYTE cbVoiceScore;
    BYTE cbTaskDone[GAME_PLAYER];
};
static_assert(sizeof(BankerRecord) == 14);
static_assert(offsetof(BankerRecord, cbBankerScore) == 2);
static_assert(offsetof(BankerRecord, wFirstPlayer) == 4);
static_assert(offsetof(BankerRecord, cbBottomCards) == 6);
static_assert(offsetof(BankerRecord, cbOwnClock) == 9);
static_assert(offsetof(BankerRecord, cbVoiceScore) == 10);
static_assert(offsetof(BankerRecord, cbTaskDone) == 11);

// cbCardData has a fixed 20 places whatever was played, so cbCardCount tells how many of them
// count. wNextChair can be INVALID_CHAIR and must be checked before it is used as an index.
struct OutCardRecord {
    BYTE cbCardCount;
    WORD wNextChair; // INVALID_CHAIR: nobody
    WORD wOutChair;
    BYTE cbCardData[MAX_COUNT];
    BYTE cbOwnClock;
    BYTE cbTaskDone[GAME_PLAYER];
};
static_assert(sizeof(OutCardRecord) == 30);
static_assert(offsetof(OutCardRecord, wNextChair) == 2);
static_assert(offsetof(OutCardRecord, wOutChair) == 4);
static_assert(offsetof(OutCardRecord, cbCardData) == 6);
static_assert(offsetof(OutCardRecord, cbOwnClock) == 26);
static_assert(offsetof(OutCardRecord, cbTaskDone) == 27);

// Padding follows both single bytes, at offsets 1 and 7. A sender that wants defined bytes there
// has to clear the whole record before filling in the members.
struct PassCardRecord {
    BYTE cbNewRound; // 1: the round is over and the next chair leads
    WORD wPassChair;
    WORD wNextChair;
    BYTE cbOwnClock;
};
static_assert(sizeof(PassCardRecord) == 8);
static_assert(offsetof(PassCardRecord, wPassChair) == 2);
static_assert(offsetof(PassCardRecord, wNextChair) == 4);
static_assert(offsetof(PassCardRecord, cbOwnClock) == 6);

// End animation kinds.
inline constexpr BYTE END_BANKER_WINS = 1;
inline constexpr BYTE END_BANKER_LOSES = 2;
inline constexpr BYTE END_SPRING = 3;
inline constexpr BYTE END_REVERSE_SPRING = 4;

// The byte arrays run from 16 to 91 without padding: 3 counts, 3 * 17 cards, the animation kind,
// 20 last cards and their count. That leaves wLastChair on 92, and the 6 reserved bytes then carry
// lResultValue to 100, so they must stay.
struct GameEndRecord {
    LONG lReserved;
    LONG lGameScore[GAME_PLAYER];
    BYTE cbCardCount[GAME_PLAYER];
    BYTE cbCardData[GAME_PLAYER][NORMAL_COUNT];
    BYTE cbEndAnimation;
    BYTE cbLastCards[MAX_COUNT];
    BYTE cbLastCount;
    WORD wLastChair;
    BYTE cbReservedBytes[6];
    LONG lResultValue[3]; // the result panel's values, in record order
    WORD wFinalMultiple;
    BYTE cbReservedPair[2];
    BYTE cbTaskDone[GAME_PLAYER];
};
static_assert(sizeof(GameEndRecord) == 120);
static_assert(offsetof(GameEndRecord, lGameScore) == 4);
static_assert(offsetof(GameEndRecord, cbCardCount) == 16);
static_assert(offsetof(GameEndRecord, cbCardData) == 19);
static_assert(offsetof(GameEndRecord, cbEndAnimation) == 70);
static_assert(offsetof(GameEndRecord, cbLastCards) == 71);
static_assert(offsetof(GameEndRecord, cbLastCount) == 91);
static_assert(offsetof(GameEndRecord, wLastChair) == 92);
static_assert(offsetof(GameEndRecord, lResultValue) == 100);
static_assert(offsetof(GameEndRecord, wFinalMultiple) == 112);
static_assert(offsetof(GameEndRecord, cbTaskDone) == 116);

struct StatusFreeRecord {
    LONG lBaseScore;
    LONG lReserved;
};
static_assert(sizeof(StatusFreeRecord) == 8);

// Hands have NORMAL_COUNT places here, against MAX_COUNT in StatusPlayRecord, as the bottom cards
// are not yet given out.
struct StatusCallRecord {
    BYTE cbHighestCall;
    LONG lBaseScore;
    WORD wCurrentCaller;
    BYTE cbCallScore[GAME_PLAYER];
    BYTE cbHandCards[NORMAL_COUNT];
    BYTE cbOwnClock;
    WORD wReserved;
    BYTE cbMaleVoice[GAME_PLAYER];
    LONG lReserved;
    LONG lTaskRecord[TASK_VALUES];
};
static_assert(sizeof(StatusCallRecord) == 64);
static_assert(offsetof(StatusCallRecord, lBaseScore) == 4);
static_assert(offsetof(StatusCallRecord, wCurrentCaller) == 8);
static_assert(offsetof(StatusCallRecord, cbCallScore) == 10);
static_assert(offsetof(StatusCallRecord, cbHandCards) == 13);
static_assert(offsetof(StatusCallRecord, cbOwnClock) == 30);
static_assert(offsetof(StatusCallRecord, wReserved) == 32);
static_assert(offsetof(StatusCallRecord, cbMaleVoice) == 34);
static_assert(offsetof(StatusCallRecord, lReserved) == 40);
static_assert(offsetof(StatusCallRecord, lTaskRecord) == 44);

// cbHandCards has no count directly beside it, while cbTurnCards is preceded by cbTurnCount.
// cbCardsLeft holds one byte per chair.
struct StatusPlayRecord {
    WORD wBankerChair;
    WORD wBombMultiple;
    LONG lBaseScore;
    BYTE cbBankerScore;
    WORD wTurnChair;
    WORD wCurrentChair;
    BYTE cbBottomCards[BOTTOM_COUNT];
    BYTE cbHandCards[MAX_COUNT];
    BYTE cbCardsLeft[GAME_PLAYER];
    BYTE cbTurnCount;
    BYTE cbTurnCards[MAX_COUNT];
    BYTE cbOwnClock;
    WORD wReserved;
    BYTE cbMaleVoice[GAME_PLAYER];
    LONG lReserved;
    LONG lTaskRecord[TASK_VALUES];
};
static_assert(sizeof(StatusPlayRecord) == 92);
static_assert(offsetof(StatusPlayRecord, wBombMultiple) == 2);
static_assert(offsetof(StatusPlayRecord, lBaseScore) == 4);
static_assert(offsetof(StatusPlayRecord, cbBankerScore) == 8);
static_assert(offsetof(StatusPlayRecord, wTurnChair) == 10);
static_assert(offsetof(StatusPlayRecord, wCurrentChair) == 12);
static_assert(offsetof(StatusPlayRecord, cbBottomCards) == 14);
static_assert(offsetof(StatusPlayRecord, cbHandCards) == 17);
static_assert(offsetof(StatusPlayRecord, cbCardsLeft) == 37);
static_assert(offsetof(StatusPlayRecord, cbTurnCount) == 40);
static_assert(offsetof(StatusPlayRecord, cbTurnCards) == 41);
static_assert(offsetof(StatusPlayRecord, cbOwnClock) == 61);
static_assert(offsetof(StatusPlayRecord, wReserved) == 62);
static_assert(offsetof(StatusPlayRecord, cbMaleVoice) == 64);
static_assert(offsetof(StatusPlayRecord, lReserved) == 68);
static_assert(offsetof(StatusPlayRecord, lTaskRecord) == 72);

struct CallScoreRequest {
    BYTE cbCallScore; // 1..3, or NO_CALL
};
static_assert(sizeof(CallScoreRequest) == 1);

// All members are bytes, so there is no padding: 1 + 20 = 21. Value-initialising the record gives
// the zeros for the unused places.
struct OutCardRequest {
    BYTE cbCardCount;
    BYTE cbCardData[MAX_COUNT]; // unused places 0
};
static_assert(sizeof(OutCardRequest) == 21);

struct SeatRequest {
    WORD wChair;
};
static_assert(sizeof(SeatRequest) == 2);

// Has the same layout as SeatRequest; only the sub-command tells the two apart.
struct TimeoutLeaveRequest {
    WORD wChair;
};
static_assert(sizeof(TimeoutLeaveRequest) == 2);

} // namespace Corlith
