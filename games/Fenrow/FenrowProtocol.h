// The game protocol between the Fenrow client and its server: sub-commands, game statuses and the
// records of both directions. Records are byte-packed and little-endian.
#pragma once

#include "CRuleLogic.h"
#include "classlib/WinTypes.h"

#include <cstddef>

namespace Fenrow {

inline constexpr WORD KIND_ID = 203;
// Sizes the per-chair arrays of the records below, so a new value moves their wire offsets and
// trips the size asserts. The view's SEAT_COUNT is a separate constant that has to stay equal to
// it.
inline constexpr WORD GAME_PLAYER = 4;
inline constexpr DWORD CLIENT_VERSION = 0x06060003;

inline constexpr BYTE DEAL_COUNT = 25;  // cards dealt to each chair
inline constexpr BYTE BOTTOM_COUNT = 8; // the banker's extra cards, buried again
inline constexpr BYTE PLAY_COUNT = 25;  // the most cards of one play
// 25 dealt cards plus the 8 bottom cards make 33. A buffer that may hold the banker's hand before
// burying needs this size, not DEAL_COUNT.
inline constexpr BYTE HAND_COUNT = 33;  // dealt cards and the bottom
// Lower than the four card slots of CallTrumpRecord, so a copy from that record into a buffer of
// this size must be limited to 3, not to 4.
inline constexpr BYTE CALL_COUNT = 3;   // cards of a trump call the client keeps
// Two more than the PLAY_COUNT slots that one ScoreCardsRecord or StatusPlayRecord offers for
// point cards. Cards gathered over several records still need a check against this limit.
inline constexpr BYTE POINT_CARD_COUNT = 27;
// Inclusive upper bound: a table indexed directly by level needs 15 entries, 0 to 14.
inline constexpr BYTE LEVEL_HIGHEST = 14;

// WORD is unsigned, so one comparison covers the whole range: 0 to 3 pass, 4 and above fail.
// Chairs read from a record need this test before they index an array of GAME_PLAYER entries.
constexpr bool IsTableChair(WORD chair) {
    return chair < GAME_PLAYER;
}

// Game statuses.
inline constexpr BYTE GS_FREE = 0;
// The status values have gaps (1 to 9 and 12 are not defined here), so they cannot serve as
// consecutive array indexes.
inline constexpr BYTE GS_DEAL = 10;
inline constexpr BYTE GS_CALLED = 11;
inline constexpr BYTE GS_BURY = 13;
inline constexpr BYTE GS_PLAY = 14;

// Server to client.
inline constexpr WORD SUB_S_GAME_START = 51;
// Numbers are unique within one direction only: 53, 55 and 60 occur in both lists, and 55 means
// SUB_S_BANKER_INFO from the server but SUB_C_BURY from the client. A handler must know the
// direction before it picks a record.
inline constexpr WORD SUB_S_CALL_TRUMP = 53;
inline constexpr WORD SUB_S_CALL_WINDOW = 54;
inline constexpr WORD SUB_S_BANKER_INFO = 55;
inline constexpr WORD SUB_S_PLAY_BEGIN = 59;
inline constexpr WORD SUB_S_OUT_CARD = 60;
inline constexpr WORD SUB_S_BURY_DONE = 61;
inline constexpr WORD SUB_S_SHOW_ALL = 62;
inline constexpr WORD SUB_S_SCORE_CARDS = 63;
inline constexpr WORD SUB_S_GAME_END = 65;
inline constexpr WORD SUB_S_THROW_FAIL = 67;
inline constexpr WORD SUB_S_IGNORED = 73;

// Client to server.
inline constexpr WORD SUB_C_NO_CALL = 49;
inline constexpr WORD SUB_C_CALL_TRUMP = 53;
inline constexpr WORD SUB_C_BURY = 55;
inline constexpr WORD SUB_C_DEAL_DONE = 57;
inline constexpr WORD SUB_C_OUT_CARD = 60;
inline constexpr WORD SUB_C_LEAVE_RESULT = 69;
inline constexpr WORD SUB_C_USER_LEFT = 70;
inline constexpr WORD SUB_C_TIMEOUT_QUIT = 71;
inline constexpr WORD SUB_C_CONTINUE = 72;

// Counted in WCHARs, not bytes: 64 characters take 128 bytes on the wire, which puts dwWinReward
// at 4 + 128 = 132.
inline constexpr int TASK_TEXT_CHARS = 64;

#pragma pack(push, 1)

// Embedded at the end of GameStartRecord and also kept by the view as m_taskInfo, so a layout
// change here reaches both the protocol and the drawing.
struct TaskBlock {
    DWORD dwKind;
    WCHAR szText[TASK_TEXT_CHARS];
    DWORD dwWinReward;
    DWORD dwLossReward;
    BYTE cbReserved[8];
};
// The size and offset asserts pin the wire layout at compile time. Without them a resized or
// reordered field would still compile, and the fields after it would be read from the wrong bytes.
static_assert(sizeof(TaskBlock) == 148);
static_assert(offsetof(TaskBlock, szText) == 4);
static_assert(offsetof(TaskBlock, dwWinReward) == 132);
static_assert(offsetof(TaskBlock, dwLossReward) == 136);

// The reserved bytes hold offsets and must stay although nothing names their content: cards occupy
// 6 to 30, the byte at 31 brings wBankerChair to 32, and two more bring the DWORDs to 36.
struct GameStartRecord {
    BYTE cbReserved0[4];
    // Two entries against four chairs: levels are kept per team, as in the view's m_teamLevels, so
    // a chair number is not a valid index here.
    BYTE cbLevel[2];
    BYTE cbCardData[DEAL_COUNT];
    BYTE cbReserved31;
    WORD wBankerChair;
    BYTE cbReserved34[2];
    DWORD dwUnused;
    DWORD dwAllowLookon;
    BYTE cbGender[GAME_PLAYER];
    BYTE cbChairFlags[GAME_PLAYER];
    TaskBlock task;
};
static_assert(sizeof(GameStartRecord) == 200);
static_assert(offsetof(GameStartRecord, cbLevel) == 4);
static_assert(offsetof(GameStartRecord, cbCardData) == 6);
static_assert(offsetof(GameStartRecord, wBankerChair) == 32);
static_assert(offsetof(GameStartRecord, dwUnused) == 36);
static_assert(offsetof(GameStartRecord, dwAllowLookon) == 40);
static_assert(offsetof(GameStartRecord, cbGender) == 44);
static_assert(offsetof(GameStartRecord, cbChairFlags) == 48);
static_assert(offsetof(GameStartRecord, task) == 52);

struct CallTrumpRecord {
    WORD wCallChair;
    BYTE cbColor;
    // Counts the used entries of cbCards, which has room for four. The count comes from the wire
    // and needs limiting before it drives a loop or a copy.
    BYTE cbCount;
    BYTE cbCards[4];
};
static_assert(sizeof(CallTrumpRecord) == 8);
static_assert(offsetof(CallTrumpRecord, cbColor) == 2);
static_assert(offsetof(CallTrumpRecord, cbCount) == 3);
static_assert(offsetof(CallTrumpRecord, cbCards) == 4);

struct BankerRecord {
    BYTE cbBottomCount;
    BYTE cbBottom[BOTTOM_COUNT];
    BYTE cbReserved9;
    WORD wBankerChair;
    BYTE cbChairFlags[GAME_PLAYER];
};
static_assert(sizeof(BankerRecord) == 16);
static_assert(offsetof(BankerRecord, cbBottom) == 1);
static_assert(offsetof(BankerRecord, wBankerChair) == 10);
static_assert(offsetof(BankerRecord, cbChairFlags) == 12);

struct PlayBeginRecord {
    WORD wLeadChair;
    BYTE cbReserved[4];
};
static_assert(sizeof(PlayBeginRecord) == 6);

// Depends on the byte packing: the fields add up to 2 + 2 + 4 + 1 + 25 + 4 = 38, while default
// alignment would pad the record to 40 because of its DWORD.
struct OutCardRecord {
    WORD wOutChair;
    WORD wNextChair;
    DWORD dwTrickOver;
    BYTE cbCount;
    // A fixed block of 25 slots whatever cbCount says, so cbChairFlags stays at 9 + 25 = 34 even
    // for a single card.
    BYTE cbCards[PLAY_COUNT];
    BYTE cbChairFlags[GAME_PLAYER];
};
static_assert(sizeof(OutCardRecord) == 38);
static_assert(offsetof(OutCardRecord, wNextChair) == 2);
static_assert(offsetof(OutCardRecord, dwTrickOver) == 4);
static_assert(offsetof(OutCardRecord, cbCount) == 8);
static_assert(offsetof(OutCardRecord, cbCards) == 9);
static_assert(offsetof(OutCardRecord, cbChairFlags) == 34);

struct BuryDoneRecord {
    BYTE cbCount;
    BYTE cbCards[BOTTOM_COUNT];
};
static_assert(sizeof(BuryDoneRecord) == 9);

struct ShowAllRecord {
    BYTE cbCount[GAME_PLAYER];
    // One row of 25 slots per chair, used up to that chair's cbCount. The row of chair 2 starts at
    // 4 + 2 * 25 = 54; rows are not closed up when a hand is short.
    BYTE cbCards[GAME_PLAYER][PLAY_COUNT];
};
static_assert(sizeof(ShowAllRecord) == 104);
static_assert(offsetof(ShowAllRecord, cbCards) == 4);

struct ScoreCardsRecord {
    // Points travel in three widths: a BYTE here, a WORD in GameEndRecord and a DWORD in
    // StatusPlayRecord. The view's DWORD m_points can take each of them.
    BYTE cbPoints;
    BYTE cbCount;
    BYTE cbCards[PLAY_COUNT];
};
static_assert(sizeof(ScoreCardsRecord) == 27);
static_assert(offsetof(ScoreCardsRecord, cbCards) == 2);

struct GameEndRecord {
    BYTE cbReserved0[4];
    WORD wDecidingChair;
    // Signed, unlike the other 16-bit fields of this record. A score of -5 arrives as 0xFFFB and
    // widens correctly to the view's int, but read as a WORD it would become 65531.
    SHORT sScore[GAME_PLAYER];
    WORD wPoints;
    BYTE cbLevel[2];
    BYTE cbBottom[BOTTOM_COUNT];
    BYTE cbReserved26[6];
    DWORD dwResult[6];
    BYTE cbMatchOver;
    BYTE cbReadyMode;
    BYTE cbReserved58[2];
};
static_assert(sizeof(GameEndRecord) == 60);
static_assert(offsetof(GameEndRecord, wDecidingChair) == 4);
static_assert(offsetof(GameEndRecord, sScore) == 6);
static_assert(offsetof(GameEndRecord, wPoints) == 14);
static_assert(offsetof(GameEndRecord, cbLevel) == 16);
static_assert(offsetof(GameEndRecord, cbBottom) == 18);
static_assert(offsetof(GameEndRecord, dwResult) == 32);
static_assert(offsetof(GameEndRecord, cbMatchOver) == 56);
static_assert(offsetof(GameEndRecord, cbReadyMode) == 57);

// The fixed head of a failed multi-group lead; the thrown cards and the standing lead follow.
struct ThrowFailHeader {
    WORD wNextChair;
    // Both counts are needed to split the tail. At one byte per card, 4 thrown and 2 lead cards
    // put the lead at 5 + 4 = 9 and make a packet of 11 bytes. The struct size covers only the
    // head, so the received length must be checked against this sum.
    BYTE cbThrowCount;
    // A chair in one BYTE, where the other records use a WORD; it widens without loss for a check
    // with IsTableChair.
    BYTE cbThrowChair;
    BYTE cbLeadCount;
};
static_assert(sizeof(ThrowFailHeader) == 5);
static_assert(offsetof(ThrowFailHeader, cbThrowCount) == 2);
static_assert(offsetof(ThrowFailHeader, cbThrowChair) == 3);
static_assert(offsetof(ThrowFailHeader, cbLeadCount) == 4);

struct StatusFreeRecord {
    BYTE cbLevel[2];
    BYTE cbReserved[2];
    DWORD dwQuitRule;
    DWORD dwQuitLevelLimit;
    DWORD dwUnused;
};
static_assert(sizeof(StatusFreeRecord) == 16);
static_assert(offsetof(StatusFreeRecord, dwQuitRule) == 4);
static_assert(offsetof(StatusFreeRecord, dwQuitLevelLimit) == 8);

// Starts with the same fields at the same offsets as StatusCalledRecord, up to the card block at
// 34. That block has 25 slots here and 33 there, so the fields behind it lie 8 bytes earlier, for
// example dwAllowLookon at 64 instead of 72.
struct StatusDealRecord {
    WORD wBankerChair;
    WORD wCallerChair;
    BYTE cbTrumpColor;
    BYTE cbCallCount;
    BYTE cbCallCards[PLAY_COUNT];
    BYTE cbLevel[2];
    BYTE cbDealtCount;
    BYTE cbDealtCards[DEAL_COUNT];
    BYTE cbReserved59;
    DWORD dwUnused60;
    DWORD dwAllowLookon;
    BYTE cbReserved68[2];
    BYTE cbGender[GAME_PLAYER];
    BYTE cbReserved74[2];
    DWORD dwUnused76;
};
static_assert(sizeof(StatusDealRecord) == 80);
static_assert(offsetof(StatusDealRecord, wCallerChair) == 2);
static_assert(offsetof(StatusDealRecord, cbTrumpColor) == 4);
static_assert(offsetof(StatusDealRecord, cbCallCount) == 5);
static_assert(offsetof(StatusDealRecord, cbCallCards) == 6);
static_assert(offsetof(StatusDealRecord, cbLevel) == 31);
static_assert(offsetof(StatusDealRecord, cbDealtCount) == 33);
static_assert(offsetof(StatusDealRecord, cbDealtCards) == 34);
static_assert(offsetof(StatusDealRecord, dwUnused60) == 60);
static_assert(offsetof(StatusDealRecord, dwAllowLookon) == 64);
static_assert(offsetof(StatusDealRecord, cbGender) == 70);
static_assert(offsetof(StatusDealRecord, dwUnused76) == 76);

struct StatusCalledRecord {
    WORD wBankerChair;
    WORD wCallerChair;
    BYTE cbTrumpColor;
    BYTE cbCallCount;
    BYTE cbCallCards[PLAY_COUNT];
    BYTE cbLevel[2];
    BYTE cbHandCount;
    // Room for 33 cards because a hand may already include the bottom; cbHandCount tells how many
    // slots count.
    BYTE cbHandCards[HAND_COUNT];
    BYTE cbReserved67;
    DWORD dwUnused68;
    DWORD dwAllowLookon;
    BYTE cbReserved76[2];
    BYTE cbGender[GAME_PLAYER];
    BYTE cbReserved82[2];
    DWORD dwUnused84;
};
static_assert(sizeof(StatusCalledRecord) == 88);
static_assert(offsetof(StatusCalledRecord, cbLevel) == 31);
static_assert(offsetof(StatusCalledRecord, cbHandCount) == 33);
static_assert(offsetof(StatusCalledRecord, cbHandCards) == 34);
static_assert(offsetof(StatusCalledRecord, dwUnused68) == 68);
static_assert(offsetof(StatusCalledRecord, dwAllowLookon) == 72);
static_assert(offsetof(StatusCalledRecord, cbGender) == 78);
static_assert(offsetof(StatusCalledRecord, dwUnused84) == 84);

// Carries no call cards, so cbLevel follows the trump colour directly at 5 instead of 31. The
// record therefore cannot be read through either of the two status layouts before it.
struct StatusBuryRecord {
    WORD wBankerChair;
    WORD wCallerChair;
    BYTE cbTrumpColor;
    BYTE cbLevel[2];
    BYTE cbHandCount;
    BYTE cbHandCards[HAND_COUNT];
    BYTE cbReserved41[3];
    DWORD dwUnused44;
    DWORD dwAllowLookon;
    BYTE cbReserved52[2];
    BYTE cbGender[GAME_PLAYER];
    BYTE cbReserved58[2];
    DWORD dwUnused60;
};
static_assert(sizeof(StatusBuryRecord) == 64);
static_assert(offsetof(StatusBuryRecord, cbLevel) == 5);
static_assert(offsetof(StatusBuryRecord, cbHandCount) == 7);
static_assert(offsetof(StatusBuryRecord, cbHandCards) == 8);
static_assert(offsetof(StatusBuryRecord, dwUnused44) == 44);
static_assert(offsetof(StatusBuryRecord, dwAllowLookon) == 48);
static_assert(offsetof(StatusBuryRecord, cbGender) == 54);
static_assert(offsetof(StatusBuryRecord, dwUnused60) == 60);

// The largest record, holding what is needed to rebuild a table in mid-play: the hand, the bottom,
// the point cards, and both the current and the previous trick.
struct StatusPlayRecord {
    WORD wBankerChair;
    WORD wCallerChair;
    WORD wCurrentChair;
    WORD wThrowChair;
    BYTE cbBottom[BOTTOM_COUNT];
    BYTE cbTrumpColor;
    BYTE cbCallCount;
    BYTE cbLeadCount;
    BYTE cbLeadCards[PLAY_COUNT];
    BYTE cbLevel[2];
    BYTE cbPointCount;
    BYTE cbPointCards[PLAY_COUNT];
    BYTE cbHandCount;
    BYTE cbHandCards[HAND_COUNT];
    BYTE cbTrickCount[GAME_PLAYER];
    // Rows are indexed by protocol chair, not by view seat. Chair 3 starts at 110 + 3 * 25 = 185,
    // and its used length is cbTrickCount[3]. The previous trick repeats the same shape 104 bytes
    // further on.
    BYTE cbTrickCards[GAME_PLAYER][PLAY_COUNT];
    BYTE cbPrevTrickCount[GAME_PLAYER];
    BYTE cbPrevTrickCards[GAME_PLAYER][PLAY_COUNT];
    BYTE cbReserved314[2];
    DWORD dwUnused316;
    DWORD dwPoints;
    DWORD dwAllowLookon;
    BYTE cbReserved328[2];
    BYTE cbBackCount[GAME_PLAYER];
    BYTE cbGender[GAME_PLAYER];
    BYTE cbReserved338[6];
};
static_assert(sizeof(StatusPlayRecord) == 344);
static_assert(offsetof(StatusPlayRecord, wCurrentChair) == 4);
static_assert(offsetof(StatusPlayRecord, wThrowChair) == 6);
static_assert(offsetof(StatusPlayRecord, cbBottom) == 8);
static_assert(offsetof(StatusPlayRecord, cbTrumpColor) == 16);
static_assert(offsetof(StatusPlayRecord, cbCallCount) == 17);
static_assert(offsetof(StatusPlayRecord, cbLeadCount) == 18);
static_assert(offsetof(StatusPlayRecord, cbLeadCards) == 19);
static_assert(offsetof(StatusPlayRecord, cbLevel) == 44);
static_assert(offsetof(StatusPlayRecord, cbPointCount) == 46);
static_assert(offsetof(StatusPlayRecord, cbPointCards) == 47);
static_assert(offsetof(StatusPlayRecord, cbHandCount) == 72);
static_assert(offsetof(StatusPlayRecord, cbHandCards) == 73);
static_assert(offsetof(StatusPlayRecord, cbTrickCount) == 106);
static_assert(offsetof(StatusPlayRecord, cbTrickCards) == 110);
static_assert(offsetof(StatusPlayRecord, cbPrevTrickCount) == 210);
static_assert(offsetof(StatusPlayRecord, cbPrevTrickCards) == 214);
static_assert(offsetof(StatusPlayRecord, dwUnused316) == 316);
static_assert(offsetof(StatusPlayRecord, dwPoints) == 320);
static_assert(offsetof(StatusPlayRecord, dwAllowLookon) == 324);
static_assert(offsetof(StatusPlayRecord, cbBackCount) == 330);
static_assert(offsetof(StatusPlayRecord, cbGender) == 334);

struct CallTrumpRequest {
    BYTE cbCount;
    // Two slots, fewer than the four of the server's CallTrumpRecord, so the two card arrays
    // cannot be copied into each other at full size.
    BYTE cbCards[2];
};
static_assert(sizeof(CallTrumpRequest) == 3);

// Has the same 9-byte layout as BuryDoneRecord, but is a type of its own for the other direction.
struct BuryRequest {
    BYTE cbCount;
    BYTE cbCards[BOTTOM_COUNT];
};
static_assert(sizeof(BuryRequest) == 9);

// The leading WORD shifts the cards to offset 3, so the size is 3 + 25 = 28. Unlike OutCardRecord,
// it puts the count directly behind the chair.
struct OutCardRequest {
    WORD wChair;
    BYTE cbCount;
    BYTE cbCards[PLAY_COUNT];
};
static_assert(sizeof(OutCardRequest) == 28);
static_assert(offsetof(OutCardRequest, cbCount) == 2);
static_assert(offsetof(OutCardRequest, cbCards) == 3);

struct ChairRequest {
    WORD wChair;
};
static_assert(sizeof(ChairRequest) == 2);

#pragma pack(pop)

} // namespace Fenrow
