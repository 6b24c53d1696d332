// Card rules of two-player Shuang Kou, played with two decks and four jokers: logic values, the group
// and value tables, the play types with their bomb size in xiang, the comparison of two plays, the
// sort orders, the jokers as wild cards, card removal, straight completion and the search for a play
// that beats the table.
//
// Every operation is a pure function of its arguments. A card set holds at most MAX_CARD_COUNT cards;
// longer sets and bytes that are not cards are refused as each operation says.
#pragma once

#include "classlib/WinTypes.h"

#include <cstddef>

namespace Dravin {

inline constexpr BYTE MAX_CARD_COUNT = 27;

inline constexpr BYTE CARD_MASK_COLOR = 0xF0;
inline constexpr BYTE CARD_MASK_VALUE = 0x0F;
inline constexpr BYTE SMALL_JOKER = 0x4E;
inline constexpr BYTE BIG_JOKER = 0x4F;

// Logic values: faces 3..13 keep their value.
inline constexpr BYTE LOGIC_THREE = 3;
inline constexpr BYTE LOGIC_ACE = 14;
inline constexpr BYTE LOGIC_TWO = 15;
inline constexpr BYTE LOGIC_SMALL_JOKER = 16;
inline constexpr BYTE LOGIC_BIG_JOKER = 17;

// Value index 0..14 (faces 3..K, ace, two, small joker, big joker); it is also the position of a
// logic value in a value table.
inline constexpr BYTE VALUE_INDEX_COUNT = 15;
inline constexpr BYTE INDEX_ACE = 11;
inline constexpr BYTE INDEX_TWO = 12;
inline constexpr BYTE INDEX_SMALL_JOKER = 13;
inline constexpr BYTE INDEX_BIG_JOKER = 14;

// Play types.
inline constexpr BYTE CT_INVALID = 0;
inline constexpr BYTE CT_SINGLE = 1;
inline constexpr BYTE CT_PAIR = 2;
inline constexpr BYTE CT_THREE = 3;
inline constexpr BYTE CT_STRAIGHT = 4;
inline constexpr BYTE CT_CONSECUTIVE_PAIRS = 5;
inline constexpr BYTE CT_CONSECUTIVE_THREES = 6;
inline constexpr BYTE CT_BOMB = 7;
inline constexpr BYTE CT_THREE_JOKERS = 8;
inline constexpr BYTE CT_FOUR_JOKERS = 9;
inline constexpr BYTE CT_CONSECUTIVE_BOMBS = 10;

// Sort modes of SortCardList.
inline constexpr BYTE SORT_BY_VALUE = 0;
inline constexpr BYTE SORT_BY_GROUP = 1;
inline constexpr BYTE SORT_BY_FACE = 2;

inline constexpr BYTE MAX_GROUP_SIZE = 10;
// Suits 0..3; the jokers' high nibble counts as suit 4.
inline constexpr BYTE VALUE_TABLE_SUITS = 5;

// Runs of equal logic values: count[k - 1] groups of k cards, appended to cards[k - 1] in input order.
struct CardGroupTable {
    BYTE count[MAX_GROUP_SIZE];
    BYTE cards[MAX_GROUP_SIZE][MAX_CARD_COUNT];
};
static_assert(sizeof(CardGroupTable) == 280);

struct CardValueEntry {
    BYTE suitCount[VALUE_TABLE_SUITS];
    BYTE count;
};

// Cards counted by value: entry[logic value - 3] or entry[face value - 1].
struct CardValueTable {
    BYTE total;
    CardValueEntry entry[VALUE_INDEX_COUNT];
};
static_assert(sizeof(CardValueTable) == 91);
static_assert(offsetof(CardValueTable, entry) == 1);

struct CardSet {
    BYTE count;
    BYTE cards[MAX_CARD_COUNT];
};
static_assert(sizeof(CardSet) == 28);

class CRuleLogic {
public:
    virtual ~CRuleLogic() = default;

    // A suit 0..3 with a face 1..13, or one of the two jokers.
    bool IsValidCard(BYTE card) const;
    BYTE GetCardValue(BYTE card) const { return card & CARD_MASK_VALUE; }
    BYTE GetCardLogicValue(BYTE card) const;

    // 0 for an index above 14, or a suit above 3 below the jokers.
    BYTE MakeCardData(BYTE index, BYTE suit) const;

    // The input is sorted by logic value, highest first. Runs longer than ten cards are left out;
    // a set longer than MAX_CARD_COUNT leaves the table empty.
    void AnalyseCardGroups(const BYTE* cards, BYTE count, CardGroupTable& groups) const;
    // Bytes that are not cards are not counted.
    void AnalyseLogicValues(const BYTE* cards, BYTE count, CardValueTable& table) const;
    void AnalyseFaceValues(const BYTE* cards, BYTE count, CardValueTable& table) const;

    // Whether count / groupSize groups descend by one logic value; with allowWrap a set that starts
    // with twos may run on through the ace downward and through the three upward.
    bool IsConsecutive(const BYTE* cards, BYTE count, BYTE groupSize, bool allowWrap) const;

    // The input is sorted by logic value, highest first. xiang is 0 for every type but the bombs.
    BYTE GetCardType(const BYTE* cards, BYTE count, BYTE& xiang) const;

    // In place; an unknown mode or a set longer than MAX_CARD_COUNT stays as it is.
    void SortCardList(BYTE* cards, BYTE count, BYTE mode) const;

    // True when the next play beats the one on the table; both are arranged and sorted.
    bool CompareCard(const BYTE* turnCards, const BYTE* nextCards, BYTE turnCount, BYTE nextCount,
                     BYTE turnExtra) const;

    // Turns the jokers into the cards they stand for and writes count cards to arranged; true when
    // they were. Without jokers, without other cards or without a fitting play the set is copied
    // unchanged. Nothing is written for a set longer than MAX_CARD_COUNT.
    bool ArrangeCards(const BYTE* cards, BYTE count, BYTE* arranged, BYTE hintType) const;

    // All or nothing: false, and the hand unchanged, unless every card is found.
    bool RemoveCards(const BYTE* removeCards, BYTE removeCount, BYTE* handCards, BYTE handCount) const;

    // The straight from the lower to the higher of two raised cards, with big jokers for gaps.
    bool CompleteStraight(const BYTE* handCards, BYTE handCount, BYTE firstCard, BYTE secondCard,
                          CardSet& straight) const;

    // The first play of the hand that beats the turn cards (arranged for comparison), or the lead
    // when turnCount is 0. play is cleared first.
    bool SearchBeatingPlay(const BYTE* handCards, BYTE handCount, const BYTE* turnCards, BYTE turnCount,
                           CardSet& play) const;

private:
    bool HasOnlyCards(const BYTE* cards, BYTE count) const;
    bool Precedes(BYTE left, BYTE right, BYTE mode) const;
    void RegroupBySize(BYTE* cards, BYTE count) const;
    BYTE GetConsecutiveBombsType(const BYTE* cards, BYTE count, BYTE& xiang) const;
    BYTE GetGroupedType(const BYTE* cards, BYTE count, BYTE& xiang) const;
    struct TypedPlay {
        const BYTE* cards;
        BYTE count;
        BYTE type;
        BYTE xiang;
    };
    TypedPlay Classify(const BYTE* cards, BYTE count) const;
    bool ComparePlain(const TypedPlay& turn, const TypedPlay& next, BYTE turnExtra) const;
    bool CompareBombs(const TypedPlay& turn, const TypedPlay& next) const;
    bool CompareLargeBombs(const TypedPlay& turn, const TypedPlay& next) const;
    bool IsLeadCardHigher(const TypedPlay& turn, const TypedPlay& next) const;
    BYTE GetRunTop(const TypedPlay& play) const;
    BYTE GetLowestLogicValue(const TypedPlay& play) const;
    BYTE GetLowestFaceValue(const TypedPlay& play) const;
};

} // namespace Dravin
