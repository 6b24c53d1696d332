/*
 * Classifies five-card hands and compares them by reducing each to a short key of logic values
 * whose first difference decides. GetCardType looks for flushes and straights first and falls back
 * on counting runs of equal values; CompareCard compares the types and builds keys just for hands
 * of the same type. SelectWinners runs CompareCard over the chairs. The class keeps no state, so
 * each call depends on its arguments alone.
 */
#include "CRuleLogic.h"

#include <algorithm>
#include <array>
#include <cstddef>

namespace Ivrenna {

namespace {

constexpr BYTE ACE_VALUE = 1;
constexpr BYTE KING_VALUE = 13;
constexpr BYTE ACE_LOGIC_VALUE = 14;
constexpr BYTE FIVE_LOGIC_VALUE = 5;

// Logic values in the order they decide a comparison; unused places stay 0 on both sides.
using ComparisonKey = std::array<BYTE, HAND_CARD_COUNT>;

BYTE GetCardColor(BYTE card) {
    return card & CARD_MASK_COLOR;
}
BYTE GetCardValue(BYTE card) {
    return card & CARD_MASK_VALUE;
}

// Compares place by place: 13, 9, 4 beats 13, 8, 7 at the second place. The keys have equal
// length, so running off the end means a tie.
BYTE CompareKeys(const ComparisonKey& first, const ComparisonKey& next) {
    const auto [firstAt, nextAt] = std::mismatch(first.begin(), first.end(), next.begin());
    if (firstAt == first.end()) {
        return COMPARE_TIE;
    }
    return *firstAt > *nextAt ? COMPARE_FIRST_WINS : COMPARE_NEXT_WINS;
}

// Records one group when its kind still has room for its value and its cards.
template <std::size_t ValueSlots, std::size_t CardBytes>
void RecordGroup(BYTE& groupCount, BYTE (&values)[ValueSlots], BYTE (&block)[CardBytes], const BYTE* group,
                 BYTE length, BYTE value) {
    // Groups of one kind have the same length and are packed without gaps: a second pair starts at
    // byte 2.
    const std::size_t firstByte = std::size_t{groupCount} * length;
    // Both limits matter: a third pair has no value slot, and its last byte would also lie past
    // the five card bytes.
    if (groupCount >= ValueSlots || firstByte + length > CardBytes) {
        return;
    }
    values[groupCount] = value;
    std::copy(group, group + length, block + firstByte);
    ++groupCount;
}

void AppendToKey(ComparisonKey& key, std::size_t& used, const BYTE* values, BYTE count) {
    for (BYTE i = 0; i < count && used < key.size(); ++i) {
        key[used++] = values[i];
    }
}

// The order in which the groups of a hand decide: the four and its kicker; the three and then the
// pair or the kickers; else the pairs and then the kickers.
ComparisonKey GroupKey(const CardGroupAnalysis& groups) {
    // K K 9 9 4 becomes 13, 9, 4, 0, 0, and 9 9 9 4 4 becomes 9, 4, 0, 0, 0. Within a kind the
    // values keep the input order, so the higher pair leads only if the hand is ordered.
    ComparisonKey key{};
    std::size_t used = 0;
    if (groups.fourCount > 0) {
        AppendToKey(key, used, groups.fourValue, groups.fourCount);
        AppendToKey(key, used, groups.singleValue, std::min<BYTE>(groups.singleCount, 1));
    } else if (groups.threeCount > 0) {
        AppendToKey(key, used, groups.threeValue, groups.threeCount);
        if (groups.pairCount > 0) {
            AppendToKey(key, used, groups.pairValue, groups.pairCount);
        } else {
            AppendToKey(key, used, groups.singleValue, groups.singleCount);
        }
    } else {
        AppendToKey(key, used, groups.pairValue, groups.pairCount);
        AppendToKey(key, used, groups.singleValue, groups.singleCount);
    }
    return key;
}

// A first byte of 0 marks a chair without a hand; the other four bytes are not looked at.
bool HasHand(const BYTE (&best)[HAND_CARD_COUNT]) {
    return best[0] != 0;
}

} // namespace

BYTE CRuleLogic::GetCardLogicValue(BYTE card) const {
    const BYTE value = GetCardValue(card);
    return value == ACE_VALUE ? ACE_LOGIC_VALUE : value;
}

void CRuleLogic::AnalyseCardGroups(const BYTE* cards, BYTE count, CardGroupAnalysis& result) const {
    result = {};
    BYTE start = 0;
    while (start < count) {
        // A group is a run of neighbours, so equal cards must lie side by side: K 9 K counts as
        // three singles.
        const BYTE value = GetCardLogicValue(cards[start]);
        BYTE length = 1;
        while (start + length < count && GetCardLogicValue(cards[start + length]) == value) {
            ++length;
        }
        const BYTE* group = cards + start;
        switch (length) {
        case 1:
            RecordGroup(result.singleCount, result.singleValue, result.singleCards, group, length, value);
            break;
        case 2:
            RecordGroup(result.pairCount, result.pairValue, result.pairCards, group, length, value);
            break;
        case 3:
            RecordGroup(result.threeCount, result.threeValue, result.threeCards, group, length, value);
            break;
        case 4:
            RecordGroup(result.fourCount, result.fourValue, result.fourCards, group, length, value);
            break;
        // A run longer than four has no kind to go to; it is skipped, and start still moves past
        // it.
        default:
            break;
        }
        start += length;
    }
}

BYTE CRuleLogic::GetCardType(const BYTE* cards, BYTE count) const {
    if (count != HAND_CARD_COUNT) {
        return CT_INVALID;
    }
    const BYTE firstColor = GetCardColor(cards[0]);
    const BYTE firstValue = GetCardLogicValue(cards[0]);
    bool flush = true;
    bool straight = true;
    for (BYTE i = 1; i < count && (flush || straight); ++i) {
        flush = flush && GetCardColor(cards[i]) == firstColor;
        // In a falling run, value plus distance from the first card is constant: for 9 8 7 6 5 the
        // last card gives 5 + 4 = 9. The loop ends early once both flags are false.
        straight = straight && GetCardLogicValue(cards[i]) + i == firstValue;
    }
    // A 5 4 3 2 fails the test above, since 5 + 1 is not 14, and gets its own check.
    if (!straight && firstValue == ACE_LOGIC_VALUE) {
        straight = IsAceLowRun(cards);
    }
    if (flush && straight) {
        // Among straights only the ace-high one has a king second: K Q J 10 9 has a queen there
        // and A 5 4 3 2 a five.
        return GetCardValue(cards[1]) == KING_VALUE ? CT_ROYAL_FLUSH : CT_STRAIGHT_FLUSH;
    }
    if (flush) {
        return CT_FLUSH;
    }
    if (straight) {
        return CT_STRAIGHT;
    }
    return GetGroupType(cards, count);
}

// Both hands are read with the same count, so a count other than five makes both invalid and gives
// a tie. Past the type check the two hands share a type, and each comparison below may rely on
// that.
BYTE CRuleLogic::CompareCard(const BYTE* first, const BYTE* next, BYTE count) const {
    const BYTE firstType = GetCardType(first, count);
    const BYTE nextType = GetCardType(next, count);
    if (firstType != nextType) {
        return firstType > nextType ? COMPARE_FIRST_WINS : COMPARE_NEXT_WINS;
    }
    switch (firstType) {
    case CT_INVALID:
    case CT_ROYAL_FLUSH:
        return COMPARE_TIE;
    // All five cards decide here, from the highest down.
    case CT_HIGH_CARD:
    case CT_FLUSH:
        return CompareValues(first, next, count);
    case CT_STRAIGHT:
    case CT_STRAIGHT_FLUSH:
        return CompareStraights(first, next);
    default:
        return CompareGroups(first, next, count);
    }
}

bool CRuleLogic::SelectWinners(const BYTE best[CHAIR_COUNT][HAND_CARD_COUNT], WinnerList& winners) const {
    winners = {};
    // The search for the strongest hand starts from the lowest chair that has one, so candidate
    // always names a real hand.
    const auto* firstWithHand = std::find_if(best, best + CHAIR_COUNT, HasHand);
    if (firstWithHand == best + CHAIR_COUNT) {
        return false;
    }
    const WORD first = static_cast<WORD>(firstWithHand - best);
    WORD candidate = first;
    for (WORD step = 1; step < CHAIR_COUNT; ++step) {
        // Steps 1 to 7 visit every other chair once. With first = 3, step 5 wraps to chair 0,
        // which is known to be empty.
        const WORD chair = (first + step) % CHAIR_COUNT;
        if (HasHand(best[chair]) &&
            CompareCard(best[chair], best[candidate], HAND_CARD_COUNT) == COMPARE_FIRST_WINS) {
            candidate = chair;
        }
    }
    winners.chair[winners.count++] = candidate;
    // Ties can be collected only now that the strongest hand is known. If chairs 2, 5 and 7 hold
    // hands and 5 and 7 tie for best, the list is 5, 7. Each chair is added once at most, so the
    // list cannot overflow.
    for (WORD chair = 0; chair < CHAIR_COUNT; ++chair) {
        if (chair != candidate && HasHand(best[chair]) &&
            CompareCard(best[chair], best[candidate], HAND_CARD_COUNT) == COMPARE_TIE) {
            winners.chair[winners.count++] = chair;
        }
    }
    return true;
}

BYTE CRuleLogic::FindMatchingCards(const BYTE* cards, const BYTE* best, BYTE cardCount, BYTE bestCount,
                                   BYTE* out) const {
    if (cardCount == 0 || bestCount == 0 || cards[0] == 0 || best[0] == 0) {
        return 0;
    }
    const BYTE searched = std::min(bestCount, HAND_CARD_COUNT);
    BYTE matched = 0;
    for (BYTE i = 0; i < cardCount; ++i) {
        // The order of out follows cards, not best. The test on matched guards out when a card
        // repeats in the input and would be matched again.
        for (BYTE j = 0; j < searched && matched < HAND_CARD_COUNT; ++j) {
            if (best[j] == cards[i]) {
                out[matched++] = best[j];
            }
        }
    }
    return matched;
}

BYTE CRuleLogic::GetGroupType(const BYTE* cards, BYTE count) const {
    CardGroupAnalysis groups;
    AnalyseCardGroups(cards, count, groups);
    // For five cards these group counts exclude one another, so the order of the tests does not
    // change the result.
    if (groups.fourCount == 1) {
        return CT_FOUR_OF_A_KIND;
    }
    if (groups.pairCount == 2) {
        return CT_TWO_PAIRS;
    }
    if (groups.pairCount == 1 && groups.threeCount == 1) {
        return CT_FULL_HOUSE;
    }
    if (groups.pairCount == 1 && groups.singleCount == 3) {
        return CT_ONE_PAIR;
    }
    if (groups.threeCount == 1 && groups.pairCount == 0) {
        return CT_THREE_OF_A_KIND;
    }
    return CT_HIGH_CARD;
}

// A-5-4-3-2: the ace is ordered first, as its logic value is the highest.
bool CRuleLogic::IsAceLowRun(const BYTE* cards) const {
    for (BYTE i = 1; i < HAND_CARD_COUNT; ++i) {
        // The offset of 8 makes each place sum to 14: 5 + 1 + 8, 4 + 2 + 8, 3 + 3 + 8, 2 + 4 + 8.
        if (GetCardLogicValue(cards[i]) + i + 8 != ACE_LOGIC_VALUE) {
            return false;
        }
    }
    return true;
}

// Two cards suffice only because the hand is already known to be a straight; A 5 3 2 2 would pass
// as well.
bool CRuleLogic::IsAceLowStraight(const BYTE* hand) const {
    return GetCardLogicValue(hand[0]) == ACE_LOGIC_VALUE && GetCardLogicValue(hand[1]) == FIVE_LOGIC_VALUE;
}

BYTE CRuleLogic::CompareValues(const BYTE* first, const BYTE* next, BYTE count) const {
    ComparisonKey firstKey{};
    ComparisonKey nextKey{};
    for (BYTE i = 0; i < count && i < HAND_CARD_COUNT; ++i) {
        firstKey[i] = GetCardLogicValue(first[i]);
        nextKey[i] = GetCardLogicValue(next[i]);
    }
    return CompareKeys(firstKey, nextKey);
}

// The ace-low straight is the lowest of its type.
BYTE CRuleLogic::CompareStraights(const BYTE* first, const BYTE* next) const {
    const bool firstLow = IsAceLowStraight(first);
    const bool nextLow = IsAceLowStraight(next);
    // Without this branch the ace in A 5 4 3 2 would count as 14 and beat 6 5 4 3 2.
    if (firstLow || nextLow) {
        if (firstLow == nextLow) {
            return COMPARE_TIE;
        }
        return firstLow ? COMPARE_NEXT_WINS : COMPARE_FIRST_WINS;
    }
    // The top card of a run fixes the other four, so one value per key is enough.
    return CompareKeys({GetCardLogicValue(first[0])}, {GetCardLogicValue(next[0])});
}

BYTE CRuleLogic::CompareGroups(const BYTE* first, const BYTE* next, BYTE count) const {
    CardGroupAnalysis firstGroups;
    CardGroupAnalysis nextGroups;
    AnalyseCardGroups(first, count, firstGroups);
    AnalyseCardGroups(next, count, nextGroups);
    // Hands of one type fill their keys in the same pattern. K 8 8 5 2 gives 8, 13, 5, 2 and Q 8 8
    // J 3 gives 8, 12, 11, 3, so the king kicker decides.
    return CompareKeys(GroupKey(firstGroups), GroupKey(nextGroups));
}

} // namespace Ivrenna
