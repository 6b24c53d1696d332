// Five-card stud hand types, named on the table when the hands are opened.
//
// The two ranks above the ace (logic value 15), so 2-A-K-Q-J is a straight and A-2-3-4-5 is not.
#pragma once

#include "classlib/WinTypes.h"

namespace Jorvale {

inline constexpr BYTE HAND_CARD_COUNT = 5;

inline constexpr BYTE CARD_MASK_COLOR = 0xF0;
inline constexpr BYTE CARD_MASK_VALUE = 0x0F;

// Hand types; the "CARD_TYPE" picture shows type - 1.
inline constexpr BYTE CT_HIGH_CARD = 1;
inline constexpr BYTE CT_ONE_PAIR = 2;
inline constexpr BYTE CT_TWO_PAIRS = 3;
inline constexpr BYTE CT_THREE_OF_A_KIND = 4;
inline constexpr BYTE CT_STRAIGHT = 5;
inline constexpr BYTE CT_FLUSH = 6;
inline constexpr BYTE CT_FULL_HOUSE = 7;
inline constexpr BYTE CT_FOUR_OF_A_KIND = 8;
inline constexpr BYTE CT_STRAIGHT_FLUSH = 9;

// Runs of equal logic values, each kind in input order.
struct CardGroupAnalysis {
    BYTE fourCount;
    BYTE threeCount;
    BYTE doubleCount;
    BYTE singleCount;
    BYTE fourValues[1];
    BYTE threeValues[1];
    BYTE doubleValues[2];
    BYTE singleValues[5];
    BYTE fourCards[5];
    BYTE threeCards[5];
    BYTE doubleCards[5];
    BYTE singleCards[5];
};

class CRuleLogic {
public:
    virtual ~CRuleLogic() = default;

    // The card's value, with the ace 14 and the two 15.
    BYTE GetCardLogicValue(BYTE card) const;

    // Logic value descending, equal values by card byte descending (spades first).
    void SortCardList(BYTE* cards, BYTE count) const;

    // Groups beyond the room of their kind (more than five cards) are not recorded.
    void AnalyseCardGroups(const BYTE* cards, BYTE count, CardGroupAnalysis& result) const;

    // The type of one to five cards sorted by SortCardList. Four cards of one suit or in sequence
    // already count as a flush or a straight.
    BYTE GetCardType(const BYTE* cards, BYTE count) const;

private:
    BYTE GetGroupType(const BYTE* cards, BYTE count) const;
};

} // namespace Jorvale
