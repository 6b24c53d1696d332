// Dou Di Zhu card rules for one 54-card deck: logic values, sorting, group analysis, card types and
// the comparison of two plays. The class holds no state and allocates nothing.
#pragma once

#include "classlib/WinTypes.h"

namespace Corlith {

inline constexpr BYTE MAX_COUNT = 20;  // cards in one hand, and so in one play
inline constexpr BYTE FULL_COUNT = 54; // cards in the deck

inline constexpr BYTE MASK_COLOR = 0xF0;
inline constexpr BYTE MASK_VALUE = 0x0F;
inline constexpr BYTE SMALL_JOKER = 0x41;
inline constexpr BYTE BIG_JOKER = 0x42;

// Logic values of the cards that some rules single out.
inline constexpr BYTE LOGIC_ACE = 14;
inline constexpr BYTE LOGIC_TWO = 15;
inline constexpr BYTE LOGIC_SMALL_JOKER = 16;
inline constexpr BYTE LOGIC_BIG_JOKER = 17;

// Card types.
inline constexpr BYTE CT_INVALID = 0;
inline constexpr BYTE CT_SINGLE = 1;
inline constexpr BYTE CT_PAIR = 2;
inline constexpr BYTE CT_THREE = 3;
inline constexpr BYTE CT_STRAIGHT = 4;
inline constexpr BYTE CT_PAIR_STRAIGHT = 5;
inline constexpr BYTE CT_PLANE = 6;
inline constexpr BYTE CT_THREE_WITH_ONE = 7;
inline constexpr BYTE CT_THREE_WITH_PAIR = 8;
inline constexpr BYTE CT_FOUR_WITH_PAIR = 9;
inline constexpr BYTE CT_FOUR_WITH_TWO = 10;
inline constexpr BYTE CT_BOMB = 11;
inline constexpr BYTE CT_ROCKET = 12;
inline constexpr BYTE CT_PLANE_WITH_WINGS = 13; // a quick-select request only, never a classified play
inline constexpr BYTE CT_PLANE_WITH_SINGLES = 14;
inline constexpr BYTE CT_PLANE_WITH_PAIRS = 15;

// The groups of equal logic value in a sorted list, each list in the order of the input.
struct CardGroupResult {
    BYTE fourCount;
    BYTE threeCount;
    BYTE pairCount;
    BYTE singleCount;
    BYTE fourValues[5];
    BYTE threeValues[6];
    BYTE pairValues[10];
    BYTE singleCards[MAX_COUNT];
    BYTE pairCards[MAX_COUNT];
    BYTE threeCards[MAX_COUNT];
    BYTE fourCards[MAX_COUNT];
};

class CRuleLogic {
public:
    virtual ~CRuleLogic() = default;

    // Jokers 16 and 17, ace 14, two 15, three .. king 3 .. 13.
    BYTE GetCardLogicValue(BYTE card) const;
    // A card of the deck: suits 0..3 with values 1..13, or one of the two jokers.
    bool IsValidCard(BYTE card) const;

    // Logic value descending; between equal values the higher card byte first.
    void SortCardList(BYTE cards[], BYTE count) const;
    // Takes the cards out of a hand of at most MAX_COUNT cards, or changes nothing and returns false
    // when one of them is missing. The remaining cards move to the front, the freed places become 0.
    bool RemoveCards(const BYTE removeCards[], BYTE removeCount, BYTE handCards[], BYTE handCount) const;

    // The lists below must be sorted with SortCardList.
    void AnalyseCardGroups(const BYTE cards[], BYTE count, CardGroupResult& result) const;
    // CT_INVALID for any list holding a byte that is not a card or more than MAX_COUNT cards.
    BYTE GetCardType(const BYTE cards[], BYTE count) const;
    // True when nextCards beats firstCards, the previous play on the table.
    bool CompareCard(const BYTE nextCards[], const BYTE firstCards[], BYTE nextCount, BYTE firstCount) const;

private:
    bool AllCardsValid(const BYTE cards[], BYTE count) const;
    bool AllOfOneValue(const BYTE cards[], BYTE count) const;
    BYTE GetTypeOfGroups(const BYTE cards[], BYTE count) const;
    BYTE GetTypeWithFour(const CardGroupResult& groups, BYTE count) const;
    BYTE GetTypeWithThrees(const CardGroupResult& groups, BYTE count) const;
    BYTE GetTypeOfPairs(const CardGroupResult& groups, BYTE count) const;
    BYTE GetTypeOfSingles(const BYTE cards[], BYTE count) const;
    BYTE GetKeyValue(const BYTE cards[], BYTE count, BYTE type) const;
};

} // namespace Corlith
