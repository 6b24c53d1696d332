// Three-card hand types of Zha Jin Hua, for the type picture shown at the end of a game.
#pragma once

#include "classlib/WinTypes.h"

namespace Hessory {

inline constexpr BYTE HAND_CARD_COUNT = 3;

inline constexpr BYTE CARD_MASK_COLOR = 0xF0;
inline constexpr BYTE CARD_MASK_VALUE = 0x0F;

// Hand types.
inline constexpr BYTE CT_HIGH_CARD = 1;
inline constexpr BYTE CT_PAIR = 2;
inline constexpr BYTE CT_STRAIGHT = 3;
inline constexpr BYTE CT_FLUSH = 4;
inline constexpr BYTE CT_STRAIGHT_FLUSH = 5;
inline constexpr BYTE CT_THREE_OF_A_KIND = 6;
inline constexpr BYTE CT_TWO_THREE_FIVE = 7; // 2, 3 and 5 of mixed suits

class CRuleLogic {
public:
    virtual ~CRuleLogic() = default;

    // The card's value with the ace counted as 14.
    BYTE GetCardLogicValue(BYTE card) const;

    // Logic value descending, equal values by card byte descending.
    void SortCardList(BYTE cards[], BYTE count) const;

    // The cards are taken in the order given: a run is found only highest first (A-2-3 in any
    // order), so callers hand it a copy sorted with SortCardList. Any count but three is high card.
    BYTE GetCardType(const BYTE cards[], BYTE count) const;

private:
    bool IsDescendingRun(const BYTE cards[]) const;
    bool HasPair(const BYTE cards[]) const;
};

} // namespace Hessory
