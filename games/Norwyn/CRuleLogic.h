// Niu Niu card arithmetic: card points, the value of a hand, the split of a hand into the three bull
// cards and the two point cards, and the test that cards sum to a multiple of ten.
#pragma once

#include "classlib/WinTypes.h"

namespace Norwyn {

inline constexpr BYTE HAND_CARD_COUNT = 5;

inline constexpr BYTE CARD_MASK_VALUE = 0x0F;

// Hand values: 1..9 are a bull with that many points.
inline constexpr BYTE OX_VALUE_NONE = 0;
inline constexpr BYTE OX_VALUE_BULL_BULL = 10;
inline constexpr BYTE OX_VALUE_FIRST_SPECIAL = 102; // the client opens these itself and never splits them
inline constexpr BYTE OX_VALUE_FOUR_FACES = 104;    // four cards above 10 and one 10
inline constexpr BYTE OX_VALUE_FIVE_FACES = 105;    // five cards above 10

class CRuleLogic {
public:
    virtual ~CRuleLogic() = default;

    // The card's value capped at 10.
    BYTE GetCardLogicValue(BYTE card) const;

    // One of the OX_VALUE_ values, or the points of a bull.
    BYTE GetCardType(const BYTE cards[], BYTE count) const;

    // With a bull, moves the first pair whose removal leaves a multiple of ten to the end, the other
    // cards keeping their order, and returns true; otherwise leaves the cards as they are.
    bool ArrangeBullCards(BYTE cards[], BYTE count) const;

    // True when the points sum to a multiple of ten (no cards included).
    bool IsSumOfTen(const BYTE cards[], BYTE count) const;

private:
    BYTE GetSpecialType(const BYTE cards[], BYTE count) const;
    unsigned SumOfPoints(const BYTE cards[], BYTE count) const;
    // The first pair (i, j) whose removal leaves a multiple of ten; false when there is none.
    bool FindPointPair(const BYTE cards[], BYTE count, BYTE& first, BYTE& second) const;
};

} // namespace Norwyn
