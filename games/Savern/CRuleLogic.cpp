/*
 * Classifies a set of cards, decides which of two plays wins and finds an answer in a hand.
 * GetCardType splits a list into runs of equal logic value and tests the possible shapes on those
 * groups; CompareCard builds on the types it returns. SearchBeatingPlay chooses a search by the
 * standing play's type, tries the hand from its low end and falls back to a bomb. The class holds
 * no data, so what matters between calls is the order of the lists: apart from SortCardList and
 * RemoveCards, the methods count on sorted cards.
 */
#include "CRuleLogic.h"

#include <algorithm>
#include <array>
#include <iterator>

namespace Savern {
namespace {

// Pointers into one CardGroupAnalysis for a single group size, valid as long as that analysis
// lives. The capacity counts groups, not cards.
struct GroupSlots {
    BYTE* count;
    BYTE* values;
    size_t capacity;
    BYTE* cards;
};

// These let RecordGroup check only the number of groups: if the value fits, its cards fit too.
// Five threes, for example, need 15 of the 16 card bytes.
static_assert(std::size(CardGroupAnalysis{}.singleCards) >= std::size(CardGroupAnalysis{}.singleValue) * 1);
static_assert(std::size(CardGroupAnalysis{}.pairCards) >= std::size(CardGroupAnalysis{}.pairValue) * 2);
static_assert(std::size(CardGroupAnalysis{}.threeCards) >= std::size(CardGroupAnalysis{}.threeValue) * 3);
static_assert(std::size(CardGroupAnalysis{}.fourCards) >= std::size(CardGroupAnalysis{}.fourValue) * 4);

bool SlotsForGroup(CardGroupAnalysis& result, int size, GroupSlots& slots) {
    switch (size) {
    case 1:
        slots = {&result.singleCount, result.singleValue, std::size(result.singleValue), result.singleCards};
        return true;
    case 2:
        slots = {&result.pairCount, result.pairValue, std::size(result.pairValue), result.pairCards};
        return true;
    case 3:
        slots = {&result.threeCount, result.threeValue, std::size(result.threeValue), result.threeCards};
        return true;
    case 4:
        slots = {&result.fourCount, result.fourValue, std::size(result.fourValue), result.fourCards};
        return true;
    default:
        return false;
    }
}

void RecordGroup(CardGroupAnalysis& result, const BYTE* cards, int size, BYTE value) {
    GroupSlots slots{};
    if (!SlotsForGroup(result, size, slots) || *slots.count >= slots.capacity) {
        return;
    }
    slots.values[*slots.count] = value;
    // The count before the increment is the new group's index: a third pair goes to bytes 4 and 5
    // of its block.
    std::copy_n(cards, size, slots.cards + *slots.count * size);
    ++*slots.count;
}

void Append(SearchResult& result, const BYTE* cards, int count) {
    // Has no bound of its own. The searches stop at the turn's or the hand's card count, and
    // SearchBeatingPlay has held both to MAX_CARD_COUNT.
    std::copy_n(cards, count, result.cards + result.count);
    result.count = static_cast<BYTE>(result.count + count);
}

// Tries every candidate position from the low end of the hand upwards, skipping values not above
// turnValue; a two ends the walk when stopAtTwo is set (twos never join a line).
template <typename TryCandidate>
bool SearchCandidates(const CRuleLogic& logic, const BYTE* hand, BYTE handCount, BYTE lineCount,
                      BYTE turnValue, bool stopAtTwo, TryCandidate tryCandidate) {
    // A line starts at its highest card and runs towards the end of the hand, so the first start
    // tried is the last one with enough cards behind it. With 10 cards and a line of 6 that is
    // index 4.
    for (int k = lineCount - 1; k < handCount; ++k) {
        const int start = handCount - 1 - k;
        const BYTE value = logic.GetCardLogicValue(hand[start]);
        if (stopAtTwo && value == LOGIC_TWO) {
            return false;
        }
        if (value > turnValue && tryCandidate(start)) {
            return true;
        }
    }
    return false;
}

} // namespace

BYTE CRuleLogic::GetCardLogicValue(BYTE card) const {
    // Only the low four bits count, so suits never affect the value. 0x31 becomes 14 and 0x32
    // becomes 15, while 0x0D stays 13.
    const BYTE value = card & CARD_MASK_VALUE;
    return value == 1 || value == 2 ? static_cast<BYTE>(value + 13) : value;
}

void CRuleLogic::SortCardList(BYTE* cards, BYTE count) const {
    const auto sortsBefore = [this](BYTE a, BYTE b) {
        const BYTE valueA = GetCardLogicValue(a);
        const BYTE valueB = GetCardLogicValue(b);
        return valueA > valueB || (valueA == valueB && a > b);
    };
    // Each pass moves the lowest remaining card to the end, and a pass without a swap ends the
    // sort early. Lists of 0 or 1 card never enter the loop.
    for (int end = count - 1; end > 0; --end) {
        bool swapped = false;
        for (int i = 0; i < end; ++i) {
            if (sortsBefore(cards[i + 1], cards[i])) {
                std::swap(cards[i], cards[i + 1]);
                swapped = true;
            }
        }
        if (!swapped) {
            return;
        }
    }
}

void CRuleLogic::AnalyseCardGroups(const BYTE* cards, BYTE count, CardGroupAnalysis& result) const {
    result = {};
    int start = 0;
    // Only neighbours are compared, so an unsorted list would split one value into several groups.
    // The cards 9 9 5 give a pair of 9 and a single 5.
    while (start < count) {
        const BYTE value = GetCardLogicValue(cards[start]);
        int size = 1;
        while (start + size < count && GetCardLogicValue(cards[start + size]) == value) {
            ++size;
        }
        RecordGroup(result, cards + start, size, value);
        start += size;
    }
}

// Measures each value against the first one, so 9 8 7 passes and 9 8 6 fails. Zero or one value
// also passes, which is why the callers rule out an empty group list themselves.
bool CRuleLogic::IsDescendingRun(const BYTE* values, BYTE count) const {
    for (int i = 1; i < count; ++i) {
        if (values[i] != values[0] - i) {
            return false;
        }
    }
    return true;
}

BYTE CRuleLogic::GetThreeBasedType(const CardGroupAnalysis& analysis, BYTE count) const {
    const int threes = analysis.threeCount;
    // The list is sorted, so a three of twos can only be the first. It may stand alone but not
    // join a line.
    if (threes == 0 || (threes > 1 && analysis.threeValue[0] == LOGIC_TWO) ||
        !IsDescendingRun(analysis.threeValue, analysis.threeCount)) {
        return CT_ERROR;
    }
    // All cards outside the threes count as extras, whatever groups they form. 9 9 9 8 8 8 7 4 has
    // two threes and 8 - 6 = 2 extras, hence one each.
    const int extras = count - 3 * threes;
    if (extras == 0) {
        return CT_THREE_LINE;
    }
    if (extras == threes) {
        return CT_THREE_LINE_TAKE_ONE;
    }
    // A four among the extras serves as two pairs.
    if (threes == 2 * analysis.fourCount + analysis.pairCount && count == 5 * threes) {
        return CT_THREE_LINE_TAKE_DOUBLE;
    }
    return CT_ERROR;
}

BYTE CRuleLogic::GetPairLineType(const CardGroupAnalysis& analysis, BYTE count) const {
    const int pairs = analysis.pairCount;
    if (pairs == 0 || (pairs > 1 && analysis.pairValue[0] == LOGIC_TWO) ||
        !IsDescendingRun(analysis.pairValue, analysis.pairCount)) {
        return CT_ERROR;
    }
    // Any card outside the pairs makes the count differ and the play invalid.
    return count == 2 * pairs ? CT_DOUBLE_LINE : CT_ERROR;
}

BYTE CRuleLogic::GetSingleLineType(const BYTE* cards, const CardGroupAnalysis& analysis, BYTE count) const {
    // Needs all cards to be singles. The first card is the highest, so testing it is enough to
    // keep twos out, while an ace may head the line, as in A K Q J 10.
    if (analysis.singleCount < 5 || analysis.singleCount != count ||
        GetCardLogicValue(cards[0]) == LOGIC_TWO) {
        return CT_ERROR;
    }
    return IsDescendingRun(analysis.singleValue, analysis.singleCount) ? CT_SINGLE_LINE : CT_ERROR;
}

// One and two cards are settled without grouping. A plain pair shares CT_DOUBLE_LINE with longer
// pair lines, and CompareCard tells them apart by count. An empty list fails every test and ends
// as CT_ERROR.
BYTE CRuleLogic::GetCardType(const BYTE* cards, BYTE count) const {
    if (count == 1) {
        return CT_SINGLE;
    }
    if (count == 2) {
        return GetCardLogicValue(cards[0]) == GetCardLogicValue(cards[1]) ? CT_DOUBLE_LINE : CT_ERROR;
    }
    CardGroupAnalysis analysis;
    AnalyseCardGroups(cards, count, analysis);
    // Four equal cards are a bomb only on their own; with other cards beside them the tests below
    // decide.
    if (analysis.fourCount == 1 && count == 4) {
        return CT_BOMB;
    }
    if (const BYTE type = GetThreeBasedType(analysis, count); type != CT_ERROR) {
        return type;
    }
    if (const BYTE type = GetPairLineType(analysis, count); type != CT_ERROR) {
        return type;
    }
    return GetSingleLineType(cards, analysis, count);
}

BYTE CRuleLogic::GetHighestThreeValue(const BYTE* cards, BYTE count) const {
    CardGroupAnalysis analysis;
    AnalyseCardGroups(cards, count, analysis);
    // The groups follow the card order, so the first three is the highest. Without any three the
    // cleared analysis gives 0.
    return analysis.threeValue[0];
}

bool CRuleLogic::CompareCard(const BYTE* next, const BYTE* first, BYTE nextCount, BYTE firstCount) const {
    const BYTE nextType = GetCardType(next, nextCount);
    const BYTE firstType = GetCardType(first, firstCount);
    if (nextType == CT_ERROR) {
        return false;
    }
    // Settles a bomb against another type, whatever the counts. Two bombs pass on to the value
    // comparison at the end.
    if (nextType != firstType && (nextType == CT_BOMB || firstType == CT_BOMB)) {
        return nextType == CT_BOMB;
    }
    if (nextType != firstType || nextCount != firstCount) {
        return false;
    }
    switch (nextType) {
    case CT_THREE_LINE:
    case CT_THREE_LINE_TAKE_ONE:
    case CT_THREE_LINE_TAKE_DOUBLE:
        // The first card may be an extra: in K 8 8 8 it is the king, but the play ranks as 8. The
        // other types are ranked by their first card.
        return GetHighestThreeValue(next, nextCount) > GetHighestThreeValue(first, firstCount);
    default:
        return GetCardLogicValue(next[0]) > GetCardLogicValue(first[0]);
    }
}

bool CRuleLogic::RemoveCards(const BYTE* remove, BYTE removeCount, BYTE* hand, BYTE handCount) const {
    if (handCount > MAX_CARD_COUNT) {
        return false;
    }
    // Positions are marked rather than zeroed, so that no byte of the list can match a card twice.
    std::array<bool, MAX_CARD_COUNT> removed{};
    // Searches for every card before touching the hand, so a missing one leaves it unchanged. A
    // byte listed twice needs two copies in the hand.
    for (int i = 0; i < removeCount; ++i) {
        int position = 0;
        while (position < handCount && (removed[position] || hand[position] != remove[i])) {
            ++position;
        }
        if (position == handCount) {
            return false;
        }
        removed[position] = true;
    }
    int kept = 0;
    for (int i = 0; i < handCount; ++i) {
        if (!removed[i]) {
            // The write index never passes the read index, so the hand can be packed in place.
            hand[kept++] = hand[i];
        }
    }
    std::fill(hand + kept, hand + handCount, BYTE{0});
    return true;
}

bool CRuleLogic::SearchBeatingPlay(const BYTE* hand, BYTE handCount, const BYTE* turnCards, BYTE turnCount,
                                   BYTE turnType, SearchResult& result) const {
    result = {};
    if (handCount > MAX_CARD_COUNT || turnCount > MAX_CARD_COUNT) {
        return false;
    }
    // Tested before the empty turn below, because a lead normally comes with no turn cards at all.
    if (turnType == CT_ERROR) {
        return SearchLead(hand, handCount, result);
    }
    if (turnCount == 0) {
        return false;
    }
    const BYTE turnValue = GetCardLogicValue(turnCards[0]);
    bool found = false;
    switch (turnType) {
    case CT_SINGLE:
        found = SearchSingle(hand, handCount, turnValue, result);
        break;
    case CT_SINGLE_LINE:
        found = SearchLine(hand, handCount, 1, turnCount, turnValue, true, result);
        break;
    case CT_DOUBLE_LINE:
        // With a turn of two cards a pair of twos is a valid answer; in longer lines twos are
        // barred.
        found = SearchLine(hand, handCount, 2, turnCount, turnValue, turnCount > 2, result);
        break;
    case CT_THREE_LINE:
    case CT_THREE_LINE_TAKE_ONE:
    case CT_THREE_LINE_TAKE_DOUBLE:
        found = SearchThreeBased(hand, handCount, turnCards, turnCount, turnType, result);
        break;
    case CT_BOMB:
        // Returns directly, since the fallback below takes any bomb and could offer one lower than
        // the bomb on the table.
        return SearchBomb(hand, handCount, turnValue, result);
    default:
        break;
    }
    if (found) {
        return true;
    }
    // A failed search may leave part of a candidate in the result. The turn value 0 then admits a
    // bomb of any card value.
    result = {};
    return SearchBomb(hand, handCount, 0, result);
}

bool CRuleLogic::SearchLead(const BYTE* hand, BYTE handCount, SearchResult& result) const {
    if (handCount == 0) {
        return false;
    }
    const BYTE lowest = GetCardLogicValue(hand[handCount - 1]);
    // Moves up from the last card while the value stays the same, so a hand ending in 7 4 4 leads
    // both fours.
    int first = handCount - 1;
    while (first > 0 && GetCardLogicValue(hand[first - 1]) == lowest) {
        --first;
    }
    Append(result, hand + first, handCount - first);
    return true;
}

bool CRuleLogic::SearchSingle(const BYTE* hand, BYTE handCount, BYTE turnValue, SearchResult& result) const {
    // In a sorted hand the first hit from the end is the lowest card that wins, even if taking it
    // breaks up a pair or a three.
    for (int i = handCount - 1; i >= 0; --i) {
        if (GetCardLogicValue(hand[i]) > turnValue) {
            Append(result, hand + i, 1);
            return true;
        }
    }
    return false;
}

bool CRuleLogic::SearchLine(const BYTE* hand, BYTE handCount, BYTE groupSize, BYTE cardCount, BYTE turnValue,
                            bool stopAtTwo, SearchResult& result) const {
    if (handCount < cardCount) {
        return false;
    }
    return SearchCandidates(*this, hand, handCount, cardCount, turnValue, stopAtTwo, [&](int start) {
        return CollectLine(hand, handCount, start, groupSize, cardCount, result);
    });
}

bool CRuleLogic::SearchThreeBased(const BYTE* hand, BYTE handCount, const BYTE* turnCards, BYTE turnCount,
                                  BYTE turnType, SearchResult& result) const {
    if (handCount < turnCount) {
        return false;
    }
    // Turns the card count back into a number of threes: 8 cards with one extra each make 8 / 4 =
    // 2 threes, so the line to collect has 6 cards.
    const int cardsPerThree = turnType == CT_THREE_LINE_TAKE_ONE      ? 4
                              : turnType == CT_THREE_LINE_TAKE_DOUBLE ? 5
                                                                      : 3;
    const int threes = turnCount / cardsPerThree;
    if (threes == 0) {
        return false;
    }
    // The highest three, as CompareCard reads it: a four among the extras sorts ahead of the threes.
    const BYTE turnThree = GetHighestThreeValue(turnCards, turnCount);
    const BYTE lineCount = static_cast<BYTE>(3 * threes);
    // A candidate that lacks extras, or whose extras spoil the type, gives way to the next one.
    return SearchCandidates(*this, hand, handCount, lineCount, turnThree, threes > 1, [&](int start) {
        // Beats checks the type again because extras can form a three of their own. 9 9 9 8 8 8 7
        // 7 7 with 4 4 4 as extras counts as four threes that are no run, so it is refused.
        return CollectLine(hand, handCount, start, 3, lineCount, result) &&
               AddExtras(hand, handCount, turnType, turnCount, result) && Beats(result, turnCards, turnCount);
    });
}

bool CRuleLogic::SearchBomb(const BYTE* hand, BYTE handCount, BYTE turnValue, SearchResult& result) const {
    // Starting four from the end keeps hand[i + 3] inside the hand, and with fewer than four cards
    // the loop does not run. The first hit is the lowest bomb above turnValue.
    for (int i = handCount - 4; i >= 0; --i) {
        const BYTE value = GetCardLogicValue(hand[i]);
        if (value > turnValue && GetCardLogicValue(hand[i + 1]) == value &&
            GetCardLogicValue(hand[i + 2]) == value && GetCardLogicValue(hand[i + 3]) == value) {
            Append(result, hand + i, 4);
            return true;
        }
    }
    return false;
}

bool CRuleLogic::CollectLine(const BYTE* hand, BYTE handCount, int start, BYTE groupSize, BYTE cardCount,
                             SearchResult& result) const {
    // Drops what an earlier, failed candidate left behind.
    result.count = 0;
    int wanted = GetCardLogicValue(hand[start]);
    int position = start;
    while (result.count < cardCount) {
        if (result.count + groupSize > cardCount) {
            return false;
        }
        // Passes over surplus cards of the value just used. For three pairs from 9 9 8 8 8 7 7,
        // the third 8 is skipped before 7 7 is taken.
        while (position < handCount && GetCardLogicValue(hand[position]) > wanted) {
            ++position;
        }
        // The hand is sorted: a value missing here is missing below as well.
        if (position + groupSize > handCount) {
            return false;
        }
        for (int i = 0; i < groupSize; ++i) {
            if (GetCardLogicValue(hand[position + i]) != wanted) {
                return false;
            }
        }
        Append(result, hand + position, groupSize);
        position += groupSize;
        --wanted;
    }
    return true;
}

bool CRuleLogic::AddExtras(const BYTE* hand, BYTE handCount, BYTE turnType, BYTE turnCount,
                           SearchResult& result) const {
    BYTE rest[MAX_CARD_COUNT];
    std::copy_n(hand, handCount, rest);
    // The chosen threes leave the copy first, so none of their cards can serve as an extra as
    // well. The fourth card of a four stays available.
    RemoveCards(result.cards, result.count, rest, handCount);
    CardGroupAnalysis analysis;
    AnalyseCardGroups(rest, static_cast<BYTE>(handCount - result.count), analysis);

    if (turnType == CT_THREE_LINE_TAKE_ONE) {
        // Single cards from the lowest: singles first, then cards of pairs, threes and fours.
        const auto takeCards = [&](const BYTE* block, int groups, int size) {
            // Blocks run from high to low, so counting down takes the lowest card first. With 6
            // cards in the result, 8 wanted and K 7 7 4 left, it takes the 4 and then the K, and
            // the pair stays whole.
            for (int i = groups * size - 1; i >= 0 && result.count < turnCount; --i) {
                Append(result, block + i, 1);
            }
        };
        takeCards(analysis.singleCards, analysis.singleCount, 1);
        takeCards(analysis.pairCards, analysis.pairCount, 2);
        takeCards(analysis.threeCards, analysis.threeCount, 3);
        takeCards(analysis.fourCards, analysis.fourCount, 4);
    } else if (turnType == CT_THREE_LINE_TAKE_DOUBLE) {
        // Pairs from the lowest: whole pairs first, then two cards of a three, then of a four.
        const auto takePairs = [&](const BYTE* block, int groups, int size) {
            // Works in steps of two, so a pair is never added by half. Each three or four gives up
            // just one pair.
            for (int group = groups - 1; group >= 0 && result.count + 2 <= turnCount; --group) {
                Append(result, block + group * size, 2);
            }
        };
        takePairs(analysis.pairCards, analysis.pairCount, 2);
        takePairs(analysis.threeCards, analysis.threeCount, 3);
        takePairs(analysis.fourCards, analysis.fourCount, 4);
    }
    // Too few suitable cards leave the count short, and SearchThreeBased moves on to its next
    // candidate.
    return result.count == turnCount;
}

// The result lists the threes before the extras, while CompareCard needs sorted cards. Sorting a
// copy keeps the result's own order.
bool CRuleLogic::Beats(const SearchResult& result, const BYTE* turnCards, BYTE turnCount) const {
    BYTE sorted[MAX_CARD_COUNT];
    std::copy_n(result.cards, result.count, sorted);
    SortCardList(sorted, result.count);
    return CompareCard(sorted, turnCards, result.count, turnCount);
}

} // namespace Savern
