/*
 * Turns card bytes into logic values and bases the type and comparison decisions on them. A list
 * is first put in descending order by SortCardList; AnalyseCardGroups then cuts it into runs of
 * equal value, and GetCardType derives the type from these runs and the card count. CompareCard
 * classifies both plays and, when type and length agree, compares one key value of each. The
 * analysis looks at neighbours and first entries, so an unsorted list can be misclassified without
 * any error.
 */
#include "CRuleLogic.h"

#include <algorithm>
#include <iterator>
#include <utility>

namespace Corlith {

namespace {

// Values that fall by one from each entry to the next.
bool FallsByOne(const BYTE values[], int count) {
    for (int i = 1; i < count; ++i) {
        // The sum is an int, so it cannot wrap at 255. Values 9, 8, 7 pass; 9, 7 fails because 7 +
        // 1 is not 9.
        if (values[i] + 1 != values[i - 1]) {
            return false;
        }
    }
    return true;
}

} // namespace

BYTE CRuleLogic::GetCardLogicValue(BYTE card) const {
    // The byte is not validated here: 0x01 gives 14, 0x02 gives 15, 0x0D stays 13, 0x41 gives 16,
    // and an empty place, 0x00, gives 0.
    const BYTE value = card & MASK_VALUE;
    if ((card & MASK_COLOR) == 0x40) {
        return static_cast<BYTE>(value + 15);
    }
    return value <= 2 && value > 0 ? static_cast<BYTE>(value + 13) : value;
}

bool CRuleLogic::IsValidCard(BYTE card) const {
    if (card == SMALL_JOKER || card == BIG_JOKER) {
        return true;
    }
    const BYTE value = card & MASK_VALUE;
    return (card & MASK_COLOR) <= 0x30 && value >= 1 && value <= 13;
}

void CRuleLogic::SortCardList(BYTE cards[], BYTE count) const {
    const auto comesLater = [this](BYTE first, BYTE second) {
        const BYTE firstValue = GetCardLogicValue(first);
        const BYTE secondValue = GetCardLogicValue(second);
        return firstValue < secondValue || (firstValue == secondValue && first < second);
    };
    // Each pass carries the lowest card of the range to its end, and a pass without a swap ends
    // the sort. Between equal values the byte decides: 0x03, 0x13 becomes 0x13, 0x03.
    for (int last = count - 1; last > 0; --last) {
        bool swapped = false;
        for (int i = 0; i < last; ++i) {
            if (comesLater(cards[i], cards[i + 1])) {
                std::swap(cards[i], cards[i + 1]);
                swapped = true;
            }
        }
        if (!swapped) {
            return;
        }
    }
}

bool CRuleLogic::RemoveCards(const BYTE removeCards[], BYTE removeCount, BYTE handCards[],
                             BYTE handCount) const {
    if (handCount > MAX_COUNT) {
        return false;
    }
    // Matches are only marked at first, so a missing card leaves the hand untouched. A place can
    // be taken once: removing 0x05 twice needs two such bytes in the hand.
    bool taken[MAX_COUNT] = {};
    int matches = 0;
    for (int r = 0; r < removeCount; ++r) {
        for (int h = 0; h < handCount; ++h) {
            if (!taken[h] && handCards[h] == removeCards[r]) {
                taken[h] = true;
                ++matches;
                break;
            }
        }
    }
    if (matches != removeCount) {
        return false;
    }
    int kept = 0;
    for (int h = 0; h < handCount; ++h) {
        if (!taken[h]) {
            // kept never passes h, so the cards can move forward in place and keep their order.
            handCards[kept++] = handCards[h];
        }
    }
    std::fill(handCards + kept, handCards + handCount, BYTE{0});
    return true;
}

void CRuleLogic::AnalyseCardGroups(const BYTE cards[], BYTE count, CardGroupResult& result) const {
    result = {};
    // A single card gets no group, not even a singleCards entry; GetCardType settles that count
    // before it looks at groups.
    if (count < 2) {
        return;
    }
    for (int start = 0; start < count;) {
        const BYTE value = GetCardLogicValue(cards[start]);
        int end = start + 1;
        // Sorted values 5 5 5 4 4 3 give three runs: a three of value 5, a pair of value 4 and one
        // single.
        while (end < count && GetCardLogicValue(cards[end]) == value) {
            ++end;
        }
        const BYTE* run = cards + start;
        // A run longer than four can only come from repeated bytes; it forms no group. Groups
        // beyond the capacity of the result (lists over MAX_COUNT cards) are dropped.
        switch (end - start) {
        case 1:
            if (result.singleCount < MAX_COUNT) {
                result.singleCards[result.singleCount++] = run[0];
            }
            break;
        case 2:
            if (result.pairCount < std::size(result.pairValues)) {
                // Pair number n, counted from 0, fills places 2n and 2n + 1; threes and fours are
                // packed likewise in steps of 3 and 4.
                std::copy_n(run, 2, result.pairCards + result.pairCount * 2);
                result.pairValues[result.pairCount++] = value;
            }
            break;
        case 3:
            if (result.threeCount < std::size(result.threeValues)) {
                std::copy_n(run, 3, result.threeCards + result.threeCount * 3);
                result.threeValues[result.threeCount++] = value;
            }
            break;
        case 4:
            if (result.fourCount < std::size(result.fourValues)) {
                std::copy_n(run, 4, result.fourCards + result.fourCount * 4);
                result.fourValues[result.fourCount++] = value;
            }
            break;
        default:
            break;
        }
        start = end;
    }
}

BYTE CRuleLogic::GetCardType(const BYTE cards[], BYTE count) const {
    if (count > MAX_COUNT || !AllCardsValid(cards, count)) {
        return CT_INVALID;
    }
    switch (count) {
    case 0:
        return CT_INVALID;
    case 1:
        return CT_SINGLE;
    case 2:
        // Sorting puts the big joker first. The jokers have values 17 and 16, so the pair test
        // below would reject them.
        if (cards[0] == BIG_JOKER && cards[1] == SMALL_JOKER) {
            return CT_ROCKET;
        }
        return AllOfOneValue(cards, count) ? CT_PAIR : CT_INVALID;
    case 3:
        return AllOfOneValue(cards, count) ? CT_THREE : CT_INVALID;
    case 4:
        if (AllOfOneValue(cards, count)) {
            return CT_BOMB;
        }
        break;
    default:
        break;
    }
    return GetTypeOfGroups(cards, count);
}

bool CRuleLogic::CompareCard(const BYTE nextCards[], const BYTE firstCards[], BYTE nextCount,
                             BYTE firstCount) const {
    const BYTE nextType = GetCardType(nextCards, nextCount);
    const BYTE firstType = GetCardType(firstCards, firstCount);
    if (nextType == CT_INVALID) {
        return false;
    }
    if (nextType == CT_ROCKET) {
        return true;
    }
    if (firstType == CT_ROCKET) {
        return false;
    }
    if (nextType == CT_BOMB && firstType != CT_BOMB) {
        return true;
    }
    // An invalid previous play, an empty list included, also ends here with false; only a bomb or
    // a rocket got past it above.
    if (nextType != firstType || nextCount != firstCount) {
        return false;
    }
    // The key must be higher: a pair of 9 beats a pair of 8, another pair of 8 does not.
    return GetKeyValue(nextCards, nextCount, nextType) > GetKeyValue(firstCards, firstCount, firstType);
}

bool CRuleLogic::AllCardsValid(const BYTE cards[], BYTE count) const {
    return std::all_of(cards, cards + count, [this](BYTE card) { return IsValidCard(card); });
}

bool CRuleLogic::AllOfOneValue(const BYTE cards[], BYTE count) const {
    const BYTE value = GetCardLogicValue(cards[0]);
    return std::all_of(cards + 1, cards + count, [&](BYTE card) { return GetCardLogicValue(card) == value; });
}

BYTE CRuleLogic::GetTypeOfGroups(const BYTE cards[], BYTE count) const {
    CardGroupResult groups;
    AnalyseCardGroups(cards, count, groups);
    // Larger groups are tested first because pairs may be cards carried along: 9 9 9 8 8 8 7 7 7 6
    // 6 5 5 4 4 is a plane although it also holds three pairs.
    if (groups.fourCount > 0) {
        return GetTypeWithFour(groups, count);
    }
    if (groups.threeCount > 0) {
        return GetTypeWithThrees(groups, count);
    }
    if (groups.pairCount >= 3) {
        return GetTypeOfPairs(groups, count);
    }
    return GetTypeOfSingles(cards, count);
}

BYTE CRuleLogic::GetTypeWithFour(const CardGroupResult& groups, BYTE count) const {
    if (groups.fourCount > 1) {
        return CT_INVALID;
    }
    // One pair makes a type of its own at 6 cards, while two singles at 6 cards and two pairs at 8
    // share CT_FOUR_WITH_TWO.
    if (groups.pairCount == 1) {
        return count == 6 ? CT_FOUR_WITH_PAIR : CT_INVALID;
    }
    if (groups.pairCount == 2 && count == 8) {
        return CT_FOUR_WITH_TWO;
    }
    return count == 6 ? CT_FOUR_WITH_TWO : CT_INVALID;
}

BYTE CRuleLogic::GetTypeWithThrees(const CardGroupResult& groups, BYTE count) const {
    const int threes = groups.threeCount;
    if (threes == 1) {
        if (count == 4) {
            return CT_THREE_WITH_ONE;
        }
        return groups.pairCount == 1 && count == 5 ? CT_THREE_WITH_PAIR : CT_INVALID;
    }
    // Every three has to belong to the run, and a 2 cannot head it.
    if (groups.threeValues[0] == LOGIC_TWO || !FallsByOne(groups.threeValues, threes)) {
        return CT_INVALID;
    }
    if (count == 3 * threes) {
        return CT_PLANE;
    }
    // Carried cards are only counted, so a pair may stand for two singles: 6 6 4 4 4 3 3 3 has 8 -
    // 6 = 2 extra cards for 2 threes.
    if (count - 3 * threes == threes) {
        return CT_PLANE_WITH_SINGLES;
    }
    return groups.pairCount == threes && count == 5 * threes ? CT_PLANE_WITH_PAIRS : CT_INVALID;
}

BYTE CRuleLogic::GetTypeOfPairs(const CardGroupResult& groups, BYTE count) const {
    if (groups.pairValues[0] == LOGIC_TWO || !FallsByOne(groups.pairValues, groups.pairCount)) {
        return CT_INVALID;
    }
    return count == 2 * groups.pairCount ? CT_PAIR_STRAIGHT : CT_INVALID;
}

BYTE CRuleLogic::GetTypeOfSingles(const BYTE cards[], BYTE count) const {
    // The first card is the highest, so this one test keeps 2 and the jokers out of a straight.
    if (count < 5 || GetCardLogicValue(cards[0]) >= LOGIC_TWO) {
        return CT_INVALID;
    }
    const BYTE first = GetCardLogicValue(cards[0]);
    for (int i = 1; i < count; ++i) {
        // In 9 8 7 6 5 the card at index 3 has value 6, and 6 + 3 = 9. A repeated value breaks the
        // equation, so leftover pairs fail here too.
        if (GetCardLogicValue(cards[i]) + i != first) {
            return CT_INVALID;
        }
    }
    return CT_STRAIGHT;
}

BYTE CRuleLogic::GetKeyValue(const BYTE cards[], BYTE count, BYTE type) const {
    switch (type) {
    case CT_THREE_WITH_ONE:
    case CT_THREE_WITH_PAIR:
    case CT_PLANE_WITH_SINGLES:
    case CT_PLANE_WITH_PAIRS: {
        CardGroupResult groups;
        AnalyseCardGroups(cards, count, groups);
        // Carried cards may sort first: in K 5 5 5 the key is 5, not the 13 of cards[0].
        return groups.threeValues[0];
    }
    case CT_FOUR_WITH_PAIR:
    case CT_FOUR_WITH_TWO: {
        CardGroupResult groups;
        AnalyseCardGroups(cards, count, groups);
        return groups.fourValues[0];
    }
    default:
        return GetCardLogicValue(cards[0]);
    }
}

} // namespace Corlith
