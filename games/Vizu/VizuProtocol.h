// Vizu's game protocol: the server's records, the status records, the records sent, and the data the
// score window and the multiplier panel are given. Little-endian and byte-packed.
#pragma once

#include "CRuleLogic.h"
#include "classlib/WinTypes.h"

#include <cstddef>

namespace Vizu {

inline constexpr WORD GAME_PLAYER = 3;
inline constexpr WORD KIND_ID = 26;
inline constexpr DWORD CLIENT_VERSION = 0x06060003;
// Marks "no seat" in chair fields; being above GAME_PLAYER it fails IsChair and passes
// IsChairOrNone.
inline constexpr WORD NO_CHAIR = 0xFFFF;
inline constexpr BYTE NORMAL_COUNT = 17;
inline constexpr BYTE BACK_COUNT = 3;
// The whole pack: three hands of 17 and the 3 back cards.
inline constexpr BYTE FULL_COUNT = 54;

// Game status.
inline constexpr BYTE GS_FREE = 0;
inline constexpr BYTE GS_CALL = 100;
inline constexpr BYTE GS_ROB = 101;
inline constexpr BYTE GS_DOUBLE = 102;
inline constexpr BYTE GS_PLAY = 103;

// Server sub-commands.
inline constexpr WORD SUB_S_GAME_START = 100;
inline constexpr WORD SUB_S_CALL_RESULT = 101;
inline constexpr WORD SUB_S_BANKER_INFO = 102;
inline constexpr WORD SUB_S_ROB_RESULT = 103;
inline constexpr WORD SUB_S_DOUBLE_RESULT = 104;
inline constexpr WORD SUB_S_SHOW_CARD = 105;
inline constexpr WORD SUB_S_OUT_CARD = 106;
inline constexpr WORD SUB_S_PASS_CARD = 107;
inline constexpr WORD SUB_S_PLAY_BEGIN = 108;
inline constexpr WORD SUB_S_GAME_END = 109;
inline constexpr WORD SUB_S_BASE_SCORE = 110;

// Client sub-commands.
inline constexpr WORD SUB_C_SHOW_CARD = 1;
inline constexpr WORD SUB_C_CALL_BANKER = 2;
inline constexpr WORD SUB_C_ROB_BANKER = 3;
inline constexpr WORD SUB_C_DOUBLE = 4;
inline constexpr WORD SUB_C_OUT_CARD = 5;
inline constexpr WORD SUB_C_PASS_CARD = 6;

#pragma pack(push, 1)

struct ClockSeconds {
    BYTE callSeconds;
    BYTE robSeconds;
    BYTE doubleSeconds;
    BYTE readySeconds;
    BYTE firstPlaySeconds;
    BYTE playSeconds;
};
static_assert(sizeof(ClockSeconds) == 6);

// Two runs of three 64-bit scores, 2 * 3 * 8 = 48 bytes; the status records below all end with it.
struct HistoryRecord {
    INT64 lastScore[GAME_PLAYER];
    INT64 totalScore[GAME_PLAYER];
};
static_assert(sizeof(HistoryRecord) == 48);

struct GameStartRecord {
    WORD startChair;
    WORD currentChair;
    WORD initialMultiple;
    // Holds the place of three bytes so that the cards start at 3 * 2 + 3 = 9.
    BYTE unused[3];
    BYTE cards[NORMAL_COUNT];
};
static_assert(sizeof(GameStartRecord) == 26 && offsetof(GameStartRecord, cards) == 9);

struct CallResultRecord {
    WORD nextChair;
    WORD answerChair;
    BYTE answer;
};
static_assert(sizeof(CallResultRecord) == 5);

struct BankerInfoRecord {
    // Chair fields are two bytes each and can carry NO_CHAIR, so test them before using one as an
    // index.
    WORD bankerChair;
    WORD currentChair;
    WORD backCardMultiple;
    BYTE backCards[BACK_COUNT];
    BYTE backCardType;
    BYTE doubleRight[GAME_PLAYER];
};
static_assert(sizeof(BankerInfoRecord) == 13 && offsetof(BankerInfoRecord, backCardType) == 9);

struct RobResultRecord {
    WORD robMultiple;
    WORD bankerChair;
    WORD nextChair;
    WORD answerChair;
    BYTE answer;
};
static_assert(sizeof(RobResultRecord) == 9 && offsetof(RobResultRecord, answer) == 8);

struct DoubleResultRecord {
    WORD chair;
    BYTE answer;
};
static_assert(sizeof(DoubleResultRecord) == 3);

// Fixed length: the array always has room for MAX_CARD_COUNT cards, and cardCount tells how many
// of them count.
struct ShowCardRecord {
    WORD priorityChair;
    WORD showCardMultiple;
    WORD showChair;
    BYTE cardCount;
    BYTE cards[MAX_CARD_COUNT];
};
static_assert(sizeof(ShowCardRecord) == 27 && offsetof(ShowCardRecord, cards) == 7);

// Sent as 5 + cardCount bytes.
struct OutCardRecord {
    // Leads the record, which puts the chairs at the odd offsets 1 and 3; without byte packing the
    // compiler would insert a byte here.
    BYTE cardCount;
    WORD nextChair;
    WORD outChair;
    BYTE cards[MAX_CARD_COUNT];
};
static_assert(sizeof(OutCardRecord) == 25 && offsetof(OutCardRecord, cards) == 5);
// The shortest valid length, with no cards. A play of 3 cards comes as 5 + 3 = 8 bytes, so a
// length check compares with this plus cardCount, not with sizeof.
inline constexpr WORD OUT_CARD_HEAD = offsetof(OutCardRecord, cards);

struct PassCardRecord {
    BYTE newRound;
    WORD nextChair;
    WORD passChair;
};
static_assert(sizeof(PassCardRecord) == 5);

struct PlayBeginRecord {
    WORD bankerChair;
    WORD currentChair;
    // Twenty places: the banker's 17 cards and the 3 back cards.
    BYTE bankerCards[MAX_CARD_COUNT];
};
static_assert(sizeof(PlayBeginRecord) == 24);

struct GameEndRecord {
    // Four bytes directly followed by 64-bit scores; natural alignment would push the scores from
    // offset 4 to 8.
    LONG baseScore;
    INT64 gameScore[GAME_PLAYER];
    BYTE springFlag;
    BYTE againstSpringFlag;
    BYTE carriedByte;
    BYTE carriedBytes[GAME_PLAYER];
    BYTE cardCount[GAME_PLAYER];
    // One array for the cards of all players, big enough for the whole pack, with a count for each
    // player in cardCount.
    BYTE cards[FULL_COUNT];
};
static_assert(sizeof(GameEndRecord) == 91 && offsetof(GameEndRecord, springFlag) == 28 &&
              offsetof(GameEndRecord, carriedBytes) == 31 && offsetof(GameEndRecord, cardCount) == 34 &&
              offsetof(GameEndRecord, cards) == 37);

struct StatusFreeRecord {
    DWORD baseScore;
    // Unlike in the other status records, the base score comes before the clocks here.
    ClockSeconds clocks;
    HistoryRecord history;
};
static_assert(sizeof(StatusFreeRecord) == 58 && offsetof(StatusFreeRecord, history) == 10);

struct StatusCallRecord {
    ClockSeconds clocks;
    DWORD baseScore;
    // Keeps priorityChair at 6 + 4 + 2 = 12.
    BYTE unused[2];
    WORD priorityChair;
    WORD currentChair;
    WORD initialMultiple;
    WORD showCardMultiple;
    BYTE showCardFlag[GAME_PLAYER];
    BYTE callResult[GAME_PLAYER];
    // Seventeen for each chair, as the back cards are not handed out yet: 3 * 17 = 51 bytes from
    // offset 26 to 77.
    BYTE handCards[GAME_PLAYER][NORMAL_COUNT];
    HistoryRecord history;
};
static_assert(sizeof(StatusCallRecord) == 125 && offsetof(StatusCallRecord, priorityChair) == 12 &&
              offsetof(StatusCallRecord, showCardFlag) == 20 && offsetof(StatusCallRecord, handCards) == 26 &&
              offsetof(StatusCallRecord, history) == 77);

struct StatusRobRecord {
    ClockSeconds clocks;
    DWORD baseScore;
    BYTE unused[2];
    WORD priorityChair;
    // This second gap puts currentChair at 16, not at 14 as in the call record; the two layouts
    // cannot be swapped.
    BYTE unused2[2];
    WORD currentChair;
    WORD initialMultiple;
    WORD showCardMultiple;
    WORD robMultiple;
    BYTE showCardFlag[GAME_PLAYER];
    BYTE callResult[GAME_PLAYER];
    BYTE robResult[GAME_PLAYER];
    // Three more bytes hold the hands at offset 36.
    BYTE unused3[3];
    BYTE handCards[GAME_PLAYER][NORMAL_COUNT];
    HistoryRecord history;
};
static_assert(sizeof(StatusRobRecord) == 135 && offsetof(StatusRobRecord, currentChair) == 16 &&
              offsetof(StatusRobRecord, showCardFlag) == 24 && offsetof(StatusRobRecord, robResult) == 30 &&
              offsetof(StatusRobRecord, handCards) == 36 && offsetof(StatusRobRecord, history) == 87);

struct StatusDoubleRecord {
    ClockSeconds clocks;
    DWORD baseScore;
    BYTE unused[2];
    WORD currentChair;
    WORD initialMultiple;
    WORD showCardMultiple;
    WORD robMultiple;
    WORD backCardMultiple;
    BYTE showCardFlag[GAME_PLAYER];
    BYTE callResult[GAME_PLAYER];
    BYTE robResult[GAME_PLAYER];
    BYTE doubleState[GAME_PLAYER];
    BYTE backCards[BACK_COUNT];
    // Needed because a hand can now hold 17 or 20 cards while its array always has 20 places.
    BYTE handCount[GAME_PLAYER];
    // From here on the hands take 3 * 20 = 60 bytes, not the 51 of the earlier phases.
    BYTE handCards[GAME_PLAYER][MAX_CARD_COUNT];
    HistoryRecord history;
};
static_assert(sizeof(StatusDoubleRecord) == 148 && offsetof(StatusDoubleRecord, currentChair) == 12 &&
              offsetof(StatusDoubleRecord, showCardFlag) == 22 &&
              offsetof(StatusDoubleRecord, doubleState) == 31 &&
              offsetof(StatusDoubleRecord, backCards) == 34 &&
              offsetof(StatusDoubleRecord, handCount) == 37 &&
              offsetof(StatusDoubleRecord, handCards) == 40 && offsetof(StatusDoubleRecord, history) == 100);

struct StatusPlayRecord {
    ClockSeconds clocks;
    DWORD baseScore;
    // No filler before this field: it follows the clocks and base score directly, at offset 10.
    WORD bankerChair;
    WORD currentChair;
    WORD initialMultiple;
    WORD showCardMultiple;
    WORD robMultiple;
    WORD backCardMultiple;
    WORD bombMultiple;
    WORD extraMultiple;
    BYTE bombCount;
    BYTE callResult[GAME_PLAYER];
    BYTE robResult[GAME_PLAYER];
    BYTE doubleState[GAME_PLAYER];
    BYTE showCardFlag[GAME_PLAYER];
    WORD turnChair;
    // Says how many of the 20 turnCards count; check it against MAX_CARD_COUNT before reading
    // them.
    BYTE turnCount;
    BYTE turnCards[MAX_CARD_COUNT];
    BYTE backCards[BACK_COUNT];
    BYTE handCount[GAME_PLAYER];
    // Ends at 68 + 60 = 128, where the history starts; with its 48 bytes the record comes to 176.
    BYTE handCards[GAME_PLAYER][MAX_CARD_COUNT];
    HistoryRecord history;
};
static_assert(sizeof(StatusPlayRecord) == 176 && offsetof(StatusPlayRecord, bankerChair) == 10 &&
              offsetof(StatusPlayRecord, bombCount) == 26 && offsetof(StatusPlayRecord, showCardFlag) == 36 &&
              offsetof(StatusPlayRecord, turnChair) == 39 && offsetof(StatusPlayRecord, turnCount) == 41 &&
              offsetof(StatusPlayRecord, turnCards) == 42 && offsetof(StatusPlayRecord, backCards) == 62 &&
              offsetof(StatusPlayRecord, handCount) == 65 && offsetof(StatusPlayRecord, handCards) == 68 &&
              offsetof(StatusPlayRecord, history) == 128);

// Sent: sub 5, 1 + n bytes.
struct OutCardRequest {
    // Must match the number of cards sent, as the length is taken from it: 4 cards make a message
    // of 5 bytes.
    BYTE cardCount;
    BYTE cards[MAX_CARD_COUNT];
};
static_assert(sizeof(OutCardRequest) == 21);

#pragma pack(pop)

inline constexpr int NICKNAME_LENGTH = 32;

// Passed within the program and declared after the packing ends, so it has natural alignment and
// its layout may change freely.
struct GameScoreData {
    BYTE carriedByte;
    BYTE carriedBytes[GAME_PLAYER];
    WORD initialMultiple;
    WORD showCardMultiple;
    WORD robMultiple;
    WORD backCardMultiple;
    WORD bombMultiple;
    WORD springMultiple;
    WORD extraMultiple;
    WORD totalMultiplier;
    INT64 baseScore;
    INT64 gameScore[GAME_PLAYER];
    INT64 totalScore[GAME_PLAYER];
    WORD meChair;
    WORD bankerChair;
    BYTE springFlag;
    BYTE againstSpringFlag;
    WORD avatarId[GAME_PLAYER];
    DWORD extraValue[GAME_PLAYER];
    // Thirty-two places leave 31 characters for the name.
    WCHAR nickName[GAME_PLAYER][NICKNAME_LENGTH]; // each keeps its terminator
};

struct MultiplierData {
    WORD initialMultiple;
    WORD showCardMultiple;
    WORD robMultiple;
    WORD backCardMultiple;
    WORD bombMultiple;
    WORD springMultiple;
    WORD extraMultiple;
    WORD doubleMark[GAME_PLAYER];
    WORD bankerChair;
    WORD meChair;
};
// Twelve WORDs of two bytes; with one field size there is no padding, packed or not.
static_assert(sizeof(MultiplierData) == 24);

// A card byte: suit 0..3 with value 1..13, or a joker.
inline bool IsCardByte(BYTE card) {
    return card == SMALL_JOKER || card == BIG_JOKER ||
           ((card >> 4) <= 3 && (card & 0x0F) >= 1 && (card & 0x0F) <= 13);
}

// The test to make before a chair from a record is used as an index.
inline bool IsChair(WORD chair) {
    return chair < GAME_PLAYER;
}

// For fields where "nobody" is a proper answer; the result must not be used as an index without a
// further test.
inline bool IsChairOrNone(WORD chair) {
    return chair < GAME_PLAYER || chair == NO_CHAIR;
}

// Every byte a card; with allowUnknown a 0 stands for a card this client may not see.
inline bool AreCards(const BYTE cards[], BYTE count, bool allowUnknown = false) {
    for (BYTE i = 0; i < count; ++i) {
        if (!IsCardByte(cards[i]) && !(allowUnknown && cards[i] == 0)) {
            return false;
        }
    }
    return true;
}

} // namespace Vizu
