// The Niu Niu protocol of both builds: the build constants, the server's records, the client's requests
// and the status records, all byte-packed and sized by the player count.
#pragma once

#include "classlib/WinTypes.h"

#include <cstddef>

#ifndef NORWYN_PLAYER_COUNT
#error "NORWYN_PLAYER_COUNT (4 for Norwyn, 2 for Pavrin) is the one build constant"
#endif

namespace Norwyn {

// --- build constants ---
inline constexpr WORD GAME_PLAYER = NORWYN_PLAYER_COUNT;
// The conditional constants below and the size checks at the end know two layouts only. Without
// this test, a count of 3 would quietly take the four-player side of each conditional.
static_assert(GAME_PLAYER == 4 || GAME_PLAYER == 2);
inline constexpr bool TWO_PLAYER_BUILD = GAME_PLAYER == 2;

inline constexpr WORD KIND_ID = TWO_PLAYER_BUILD ? 102 : 27;
inline constexpr LPCWSTR GAME_TITLE = TWO_PLAYER_BUILD ? u"Blazor牛牛" : u"Frenzel";
// Indexes the per-seat arrays, as CTableView::OwnHand does, so it must stay below GAME_PLAYER: 1
// of 2 seats, 2 of 4.
inline constexpr WORD OWN_VIEW_CHAIR = TWO_PLAYER_BUILD ? 1 : 2;
// The asset folder beside the program.
inline constexpr LPCWSTR CLIENT_FOLDER = TWO_PLAYER_BUILD ? u"Pavrin" : u"Norwyn";
inline constexpr LPCWSTR FIRST_CONTROL_MODULE =
    TWO_PLAYER_BUILD ? u"PavrinClientControl.dll" : u"NorwynClientControl.dll";
inline constexpr LPCWSTR SECOND_CONTROL_MODULE =
    TWO_PLAYER_BUILD ? u"PavrinSpeClientControl.dll" : u"VelmoraClientControl.dll";

inline constexpr DWORD CLIENT_VERSION = 0x06060003;
// Also an array dimension in SendCardRecord and StatusPlayRecord, so changing it changes the wire
// layout and fails the size checks below.
inline constexpr BYTE MAX_COUNT = 5;

// Opened flags of a chair.
inline constexpr BYTE OPEN_NONE = 0;
inline constexpr BYTE OPEN_BULL = 1;
// Differs from OPEN_NONE, so a zeroed flag reads as 0 and not as this value; code that needs this
// state has to write it explicitly.
inline constexpr BYTE OPEN_NOT_YET = 0xFF;

// Game status.
inline constexpr BYTE GS_TK_FREE = 0;
// The values 100 to 102 occur again among the server commands, so a bare number means nothing
// until it is known whether it is a status or a command.
inline constexpr BYTE GS_TK_CALL = 100;
inline constexpr BYTE GS_TK_SCORE = 101;
inline constexpr BYTE GS_TK_PLAYING = 102;

// Server to client.
inline constexpr WORD SUB_S_GAME_START = 100;
inline constexpr WORD SUB_S_ADD_SCORE = 101;
inline constexpr WORD SUB_S_PLAYER_EXIT = 102;
inline constexpr WORD SUB_S_SEND_CARD = 103;
inline constexpr WORD SUB_S_GAME_END = 104;
inline constexpr WORD SUB_S_OPEN_CARD = 105;
inline constexpr WORD SUB_S_CALL_BANKER = 106;
inline constexpr WORD SUB_S_CONTROL_DATA = 107;
inline constexpr WORD SUB_S_TOOL_DATA = 108;

// Client to server.
inline constexpr WORD SUB_C_CALL_BANKER = 1;
inline constexpr WORD SUB_C_ADD_SCORE = 2;
inline constexpr WORD SUB_C_OPEN_CARD = 3;
inline constexpr WORD SUB_C_CONTROL = 5;

inline constexpr WORD TOOL_DATA_SIZE = 22;
// One byte less than TOOL_DATA_SIZE, so the buffers of the two directions are not interchangeable.
inline constexpr WORD CONTROL_REQUEST_SIZE = 21;
// The block that closes some status records; it carries nothing the client reads.
inline constexpr int STATUS_TAIL = 64;

#pragma pack(push, 1)

// Packed, this takes 8 + 2 = 10 bytes; with the usual 8-byte alignment, padding would make it 16
// and no longer match the wire.
struct GameStartRecord {
    INT64 lTurnMaxScore;
    WORD wBankerUser;
};

struct AddScoreRecord {
    WORD wAddScoreUser;
    // Starts at offset 2 because of the packing, so it may be unaligned: copy the value out
    // instead of keeping an INT64 pointer to it.
    INT64 lAddScoreCount;
};

struct PlayerExitRecord {
    WORD wPlayerID;
};

struct SendCardRecord {
    // One row of five cards per chair: card 3 of chair 2 is byte 2 * 5 + 3 = 13.
    BYTE cbCardData[GAME_PLAYER][MAX_COUNT];
};

struct GameEndRecord {
    // Has to stay although unread, since it places lGameScore at 8 * GAME_PLAYER, byte 32 with
    // four players.
    INT64 lGameTax[GAME_PLAYER]; // not read
    INT64 lGameScore[GAME_PLAYER];
    BYTE cbCardType[GAME_PLAYER]; // not read
};

struct OpenCardRecord {
    WORD wPlayerID;
    BYTE bOpen;
};

struct CallBankerRecord {
    WORD wCallBanker;
    BYTE bFirstTimes;
};

struct ToolDataRecord {
    BYTE cbData[TOOL_DATA_SIZE];
};

struct CallBankerRequest {
    BYTE bBanker;
};

struct AddScoreRequest {
    INT64 lScore;
};

struct OpenCardRequest {
    BYTE bOx;
};

struct ControlRequest {
    BYTE cbData[CONTROL_REQUEST_SIZE];
};

struct StatusFreeRecord {
    BYTE cbReserved[8]; // not read
    INT64 lLastScore[GAME_PLAYER];
    INT64 lTotalScore[GAME_PLAYER];
    BYTE cbTail[STATUS_TAIL];
};

// Here cbDynamicJoin comes before cbPlayStatus; in the score and play records it comes after, so
// one reader cannot serve all three.
struct StatusCallRecord {
    WORD wCallBanker;
    BYTE cbDynamicJoin;
    BYTE cbPlayStatus[GAME_PLAYER];
    INT64 lLastScore[GAME_PLAYER];
    INT64 lTotalScore[GAME_PLAYER];
    BYTE cbTail[STATUS_TAIL];
};

struct StatusScoreRecord {
    BYTE cbPlayStatus[GAME_PLAYER];
    BYTE cbDynamicJoin;
    INT64 lTurnMaxScore;
    INT64 lTableScore[GAME_PLAYER];
    WORD wBankerUser;
    // Sits in the middle of this record, not at its end: with four players lLastScore begins at 47
    // + 64 = 111.
    BYTE cbReserved[STATUS_TAIL];
    INT64 lLastScore[GAME_PLAYER];
    INT64 lTotalScore[GAME_PLAYER];
};

// Matches StatusScoreRecord up to and including wBankerUser, then parts from it: the hands follow
// directly, at byte 47 with four players.
struct StatusPlayRecord {
    BYTE cbPlayStatus[GAME_PLAYER];
    BYTE cbDynamicJoin;
    INT64 lTurnMaxScore;
    INT64 lTableScore[GAME_PLAYER];
    WORD wBankerUser;
    BYTE cbHandCardData[GAME_PLAYER][MAX_COUNT];
    BYTE bOpenCard[GAME_PLAYER];
    INT64 lLastScore[GAME_PLAYER];
    INT64 lTotalScore[GAME_PLAYER];
    BYTE cbTail[STATUS_TAIL];
};

#pragma pack(pop)

// A size_t, because WORD promotes to int and the comparisons with sizeof and offsetof would then
// mix signed and unsigned.
inline constexpr size_t PLAYER_SIZE = GAME_PLAYER;

static_assert(sizeof(GameStartRecord) == 10 && offsetof(GameStartRecord, wBankerUser) == 8);
// The offset is checked as well as the size, because swapping the two members would still give 10
// bytes.
static_assert(sizeof(AddScoreRecord) == 10 && offsetof(AddScoreRecord, lAddScoreCount) == 2);
static_assert(sizeof(PlayerExitRecord) == 2);
static_assert(sizeof(SendCardRecord) == 5 * PLAYER_SIZE);
static_assert(sizeof(GameEndRecord) == 17 * PLAYER_SIZE &&
              offsetof(GameEndRecord, lGameScore) == 8 * PLAYER_SIZE &&
              offsetof(GameEndRecord, cbCardType) == 16 * PLAYER_SIZE);
static_assert(sizeof(OpenCardRecord) == 3 && offsetof(OpenCardRecord, bOpen) == 2);
static_assert(sizeof(CallBankerRecord) == 3 && offsetof(CallBankerRecord, bFirstTimes) == 2);
static_assert(sizeof(ToolDataRecord) == 22);
static_assert(sizeof(CallBankerRequest) == 1 && sizeof(AddScoreRequest) == 8 && sizeof(OpenCardRequest) == 1);
static_assert(sizeof(ControlRequest) == 21);

static_assert(sizeof(StatusFreeRecord) == (TWO_PLAYER_BUILD ? 104 : 136));
static_assert(offsetof(StatusFreeRecord, lLastScore) == 8 &&
              offsetof(StatusFreeRecord, lTotalScore) == 8 + 8 * PLAYER_SIZE &&
              offsetof(StatusFreeRecord, cbTail) == 8 + 16 * PLAYER_SIZE);

static_assert(sizeof(StatusCallRecord) == (TWO_PLAYER_BUILD ? 101 : 135));
static_assert(offsetof(StatusCallRecord, cbDynamicJoin) == 2 &&
              offsetof(StatusCallRecord, cbPlayStatus) == 3 &&
              offsetof(StatusCallRecord, lLastScore) == 3 + PLAYER_SIZE &&
              offsetof(StatusCallRecord, lTotalScore) == 3 + 9 * PLAYER_SIZE &&
              offsetof(StatusCallRecord, cbTail) == 3 + 17 * PLAYER_SIZE);

static_assert(sizeof(StatusScoreRecord) == (TWO_PLAYER_BUILD ? 125 : 175));
static_assert(offsetof(StatusScoreRecord, cbDynamicJoin) == PLAYER_SIZE &&
              offsetof(StatusScoreRecord, lTurnMaxScore) == PLAYER_SIZE + 1 &&
              offsetof(StatusScoreRecord, lTableScore) == PLAYER_SIZE + 9 &&
              offsetof(StatusScoreRecord, wBankerUser) == 9 * PLAYER_SIZE + 9 &&
              offsetof(StatusScoreRecord, cbReserved) == 9 * PLAYER_SIZE + 11 &&
              offsetof(StatusScoreRecord, lLastScore) == 9 * PLAYER_SIZE + 75 &&
              offsetof(StatusScoreRecord, lTotalScore) == 17 * PLAYER_SIZE + 75);

// 75 fixed bytes plus 31 per player: 75 + 62 = 137 for two, 75 + 124 = 199 for four.
static_assert(sizeof(StatusPlayRecord) == (TWO_PLAYER_BUILD ? 137 : 199));
static_assert(offsetof(StatusPlayRecord, cbDynamicJoin) == PLAYER_SIZE &&
              offsetof(StatusPlayRecord, lTurnMaxScore) == PLAYER_SIZE + 1 &&
              offsetof(StatusPlayRecord, lTableScore) == PLAYER_SIZE + 9 &&
              offsetof(StatusPlayRecord, wBankerUser) == 9 * PLAYER_SIZE + 9 &&
              offsetof(StatusPlayRecord, cbHandCardData) == 9 * PLAYER_SIZE + 11 &&
              offsetof(StatusPlayRecord, bOpenCard) == 14 * PLAYER_SIZE + 11 &&
              offsetof(StatusPlayRecord, lLastScore) == 15 * PLAYER_SIZE + 11 &&
              offsetof(StatusPlayRecord, lTotalScore) == 23 * PLAYER_SIZE + 11 &&
              offsetof(StatusPlayRecord, cbTail) == 31 * PLAYER_SIZE + 11);

// A card byte of a record: 0 (not dealt or unknown), a card of the four suits, or a joker.
inline constexpr bool IsRecordCard(BYTE card) {
    // The jokers need their own test, since their high nibble 4 fails the suit limit below.
    if (card == 0 || card == 0x4E || card == 0x4F) {
        return true;
    }
    const BYTE value = card & 0x0F;
    // High nibble is the suit, low nibble the value: 0x3D (suit 3, value 13) passes, while 0x1E
    // (value 14), 0x10 (value 0) and 0x41 (suit 4) are refused.
    return (card >> 4) <= 3 && value >= 1 && value <= 13;
}

} // namespace Norwyn
