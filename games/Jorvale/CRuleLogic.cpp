/*
 * Names the type of a hand from its card bytes, whose high half is the suit and low half the
 * value. Callers sort first, because the straight test and the grouping both rely on descending
 * logic values. GetCardType tests flush and straight itself and leaves hands made of equal cards
 * to GetGroupType, which counts the runs that AnalyseCardGroups finds. No state is kept between
 * calls.
 */
#include "CRuleLogic.h"

#include <algorithm>
#include <cstddef>
#include <utility>

namespace Jorvale {

namespace {

constexpr BYTE ACE_VALUE = 1;
constexpr BYTE TWO_VALUE = 2;
constexpr BYTE RAISED_ABOVE_KING = 13;
constexpr BYTE FIRST_COUNT_WITH_RUNS = 4;

BYTE GetCardColor(BYTE card) {
    return card & CARD_MASK_COLOR;
}

// Records one group when its kind still has room for its value and its cards.
template <std::size_t ValueSlots, std::size_t CardBytes>
void RecordGroup(BYTE& groupCount, BYTE (&values)[ValueSlots], BYTE (&block)[CardBytes], const BYTE* group,
                 BYTE length, BYTE value) {
    // Groups of one kind lie back to back in the block, so the second pair starts at byte 2. A
    // third pair finds both value slots taken and is dropped before anything is written.
    const std::size_t firstByte = std::size_t{groupCount} * length;
    if (groupCount >= ValueSlots || firstByte + length > CardBytes) {
        return;
    }
    values[groupCount] = value;
    std::copy(group, group + length, block + firstByte);
    ++groupCount;
}

} // namespace

BYTE CRuleLogic::GetCardLogicValue(BYTE card) const {
    const BYTE value = card & CARD_MASK_VALUE;
    return value == ACE_VALUE || value == TWO_VALUE ? value + RAISED_ABOVE_KING : value;
}

// A bubble sort: each pass carries the lowest remaining card to the end, and a pass without a swap
// ends the work. Counts of 0 and 1 leave the cards as they are.
void CRuleLogic::SortCardList(BYTE* cards, BYTE count) const {
    for (BYTE last = count; last > 1; --last) {
        bool swapped = false;
        for (BYTE j = 0; j + 1 < last; ++j) {
            const BYTE value = GetCardLogicValue(cards[j]);
            const BYTE nextValue = GetCardLogicValue(cards[j + 1]);
            if (value < nextValue || (value == nextValue && cards[j] < cards[j + 1])) {
                std::swap(cards[j], cards[j + 1]);
                swapped = true;
            }
        }
        if (!swapped) {
            return;
        }
    }
}

// Equal values must be neighbours, or one pair would be recorded as two singles. A run longer than
// four is skipped whole, since the start still moves on by its full length.
void CRuleLogic::AnalyseCardGroups(const BYTE* cards, BYTE count, CardGroupAnalysis& result) const {
    result = {};
    BYTE start = 0;
    while (start < count) {
        const BYTE value = GetCardLogicValue(cards[start]);
        BYTE length = 1;
        while (start + length < count && GetCardLogicValue(cards[start + length]) == value) {
            ++length;
        }
        const BYTE* group = cards + start;
        switch (length) {
        case 1:
            RecordGroup(result.singleCount, result.singleValues, result.singleCards, group, length, value);
            break;
        case 2:
            RecordGroup(result.doubleCount, result.doubleValues, result.doubleCards, group, length, value);
            break;
        case 3:
            RecordGroup(result.threeCount, result.threeValues, result.threeCards, group, length, value);
            break;
        case 4:
            RecordGroup(result.fourCount, result.fourValues, result.fourCards, group, length, value);
            break;
        default:
            break;
        }
        start += length;
    }
}

BYTE CRuleLogic::GetCardType(const BYTE* cards, BYTE count) const {
    if (count == 1) {
        return CT_HIGH_CARD;
    }
    if (count == 2) {
        return GetCardLogicValue(cards[0]) == GetCardLogicValue(cards[1]) ? CT_ONE_PAIR : CT_HIGH_CARD;
    }
    if (count >= FIRST_COUNT_WITH_RUNS) {
        const BYTE firstColor = GetCardColor(cards[0]);
        const BYTE firstValue = GetCardLogicValue(cards[0]);
        bool flush = true;
        bool straight = true;
        for (BYTE i = 1; i < count && (flush || straight); ++i) {
            flush = flush && GetCardColor(cards[i]) == firstColor;
            // Each card must lie exactly i below the first: for 15, 14, 13, 12, 11 the last gives
            // 11 + 4 = 15. A pair or an ascending order fails.
            straight = straight && GetCardLogicValue(cards[i]) + i == firstValue;
        }
        if (flush && straight) {
            return CT_STRAIGHT_FLUSH;
        }
        if (flush) {
            return CT_FLUSH;
        }
        if (straight) {
            return CT_STRAIGHT;
        }
    }
    return GetGroupType(cards, count);
}

// Two pairs are settled before the single pair, and a pair beside three equal cards is passed over
// there so that it ends as a full house. With no group at all, or no cards, the result is a high
// card.
BYTE CRuleLogic::GetGroupType(const BYTE* cards, BYTE count) const {
    CardGroupAnalysis groups;
    AnalyseCardGroups(cards, count, groups);
    if (groups.fourCount == 1) {
        return CT_FOUR_OF_A_KIND;
    }
    if (groups.doubleCount == 2) {
        return CT_TWO_PAIRS;
    }
    if (groups.doubleCount == 1 && groups.threeCount == 0) {
        return CT_ONE_PAIR;
    }
    if (groups.threeCount == 1) {
        return groups.doubleCount == 1 ? CT_FULL_HOUSE : CT_THREE_OF_A_KIND;
    }
    return CT_HIGH_CARD;
}

} // namespace Jorvale
