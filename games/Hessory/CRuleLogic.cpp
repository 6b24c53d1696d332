/*
 * Classifies a three-card hand from card bytes that hold the suit in the high four bits and the
 * value in the low four. SortCardList puts a hand highest first, and GetCardType then tests for
 * flush, straight, equal values and 2-3-5 in that order. The class keeps no state, so calls do not
 * affect one another.
 */
#include "CRuleLogic.h"

#include <algorithm>
#include <initializer_list>

namespace Hessory {

namespace {

constexpr BYTE ACE_VALUE = 1;
constexpr BYTE ACE_LOGIC_VALUE = 14;

BYTE GetCardColor(BYTE card) {
    return card & CARD_MASK_COLOR;
}
BYTE GetCardValue(BYTE card) {
    return card & CARD_MASK_VALUE;
}

// True when each of the values is on one of the three cards.
bool HoldsValues(const BYTE cards[], std::initializer_list<BYTE> values) {
    const BYTE* end = cards + HAND_CARD_COUNT;
    return std::ranges::all_of(values, [&](BYTE value) {
        return std::find_if(cards, end, [&](BYTE card) { return GetCardValue(card) == value; }) != end;
    });
}

} // namespace

BYTE CRuleLogic::GetCardLogicValue(BYTE card) const {
    const BYTE value = GetCardValue(card);
    return value == ACE_VALUE ? ACE_LOGIC_VALUE : value;
}

void CRuleLogic::SortCardList(BYTE cards[], BYTE count) const {
    std::sort(cards, cards + count, [this](BYTE a, BYTE b) {
        const BYTE aValue = GetCardLogicValue(a);
        const BYTE bValue = GetCardLogicValue(b);
        return aValue != bValue ? aValue > bValue : a > b;
    });
}

BYTE CRuleLogic::GetCardType(const BYTE cards[], BYTE count) const {
    // The tests below read exactly three cards, so another count must not reach them.
    if (count != HAND_CARD_COUNT) {
        return CT_HIGH_CARD;
    }
    const bool flush = std::all_of(cards, cards + count,
                                   [&](BYTE card) { return GetCardColor(card) == GetCardColor(cards[0]); });
    // Sorted, A-K-Q is 14, 13, 12 and passes as a run, but A-3-2 is 14, 3, 2 and needs the test by
    // plain values with the ace as 1.
    const bool straight = IsDescendingRun(cards) || HoldsValues(cards, {ACE_VALUE, 2, 3});
    if (flush) {
        return straight ? CT_STRAIGHT_FLUSH : CT_FLUSH;
    }
    if (straight) {
        return CT_STRAIGHT;
    }
    if (HasPair(cards)) {
        const BYTE first = GetCardLogicValue(cards[0]);
        const bool three = GetCardLogicValue(cards[1]) == first && GetCardLogicValue(cards[2]) == first;
        return three ? CT_THREE_OF_A_KIND : CT_PAIR;
    }
    // A 2-3-5 of one suit has already returned as a flush.
    return HoldsValues(cards, {2, 3, 5}) ? CT_TWO_THREE_FIVE : CT_HIGH_CARD;
}

bool CRuleLogic::IsDescendingRun(const BYTE cards[]) const {
    const BYTE first = GetCardLogicValue(cards[0]);
    return first == GetCardLogicValue(cards[1]) + 1 && first == GetCardLogicValue(cards[2]) + 2;
}

bool CRuleLogic::HasPair(const BYTE cards[]) const {
    const BYTE first = GetCardLogicValue(cards[0]);
    const BYTE second = GetCardLogicValue(cards[1]);
    const BYTE third = GetCardLogicValue(cards[2]);
    return first == second || first == third || second == third;
}

} // namespace Hessory
