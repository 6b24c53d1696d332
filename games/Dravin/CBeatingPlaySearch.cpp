/*
 * Picks a play for a hand: its lowest cards when the table is empty, otherwise an answer to the
 * table's cards. The constructor sorts the hand, sets the big jokers apart and classifies the
 * table play, and Search runs the finders for that type. They look at the hand's own cards first,
 * then at trial hands where big jokers take concrete values. A play found in a trial is rebuilt
 * from the real hand, with big jokers for whatever is lacking.
 */
#include "CBeatingPlaySearch.h"

#include <algorithm>

namespace Dravin {

namespace {

constexpr BYTE BOMB_SIZE = 4;
constexpr BYTE MAX_THREE_JOKERS_TABLE_XIANG = 5;
constexpr BYTE MAX_FOUR_JOKERS_TABLE_XIANG = 7;
// Trial values of a big joker: 3 .. A for straights; 3 .. A, the two and the small joker otherwise.
constexpr BYTE STRAIGHT_TRIAL_INDEXES = INDEX_ACE + 1;
constexpr BYTE GROUP_TRIAL_INDEXES = INDEX_SMALL_JOKER + 1;
constexpr BYTE MAX_SUBSTITUTED_JOKERS = 2;

void SetPlay(CardSet& play, const BYTE* cards, BYTE count) {
    play.count = count;
    std::copy_n(cards, count, play.cards);
}

} // namespace

// The hand is copied, but the table's cards and the rule object are held by pointer and reference
// and must outlive this object. turnCards[0] is read as the top card of the play. With no table
// cards the type stays CT_INVALID, which Search takes as a lead.
CBeatingPlaySearch::CBeatingPlaySearch(const CRuleLogic& logic, const BYTE* handCards, BYTE handCount,
                                       const BYTE* turnCards, BYTE turnCount)
    : m_logic(logic), m_hand{}, m_others{}, m_turnCards(turnCards), m_turnCount(turnCount) {
    m_hand.count = handCount;
    std::copy_n(handCards, handCount, m_hand.cards);
    m_logic.SortCardList(m_hand.cards, m_hand.count, SORT_BY_VALUE);
    Analyse(m_hand);
    for (BYTE i = 0; i < m_hand.count; ++i) {
        if (m_hand.cards[i] == BIG_JOKER) {
            ++m_bigJokers;
        } else {
            // m_others inherits the sorted order of the hand, which BuildTrial relies on to insert
            // trial cards without sorting again.
            m_others[m_otherCount++] = m_hand.cards[i];
        }
    }
    if (turnCount > 0) {
        m_turnType = m_logic.GetCardType(turnCards, turnCount, m_turnXiang);
        m_turnTop = m_logic.GetCardLogicValue(turnCards[0]);
    }
}

// Each || stops at the first finder that succeeds, and play is written only on success, so a false
// result leaves the caller's set as it was.
bool CBeatingPlaySearch::Search(CardSet& play) const {
    switch (m_turnType) {
    case CT_INVALID:
        return Lead(play);
    case CT_SINGLE:
        return FindSingle(play) || FindAnyBomb(play);
    case CT_PAIR:
    case CT_THREE:
        return FindSameKind(play) || FindAnyBomb(play);
    case CT_STRAIGHT:
        return FindStraight(play) || FindAnyBomb(play);
    case CT_CONSECUTIVE_PAIRS:
        return FindConsecutivePairs(play) || FindAnyBomb(play);
    case CT_CONSECUTIVE_THREES:
        return FindConsecutiveThrees(play) || FindAnyBomb(play);
    case CT_BOMB:
    case CT_THREE_JOKERS:
    case CT_FOUR_JOKERS:
        return FindBiggerBomb(play);
    default:
        return false; // nothing is proposed against a run of bombs
    }
}

// All cards of the lowest value.
bool CBeatingPlaySearch::Lead(CardSet& play) const {
    if (m_hand.count == 0) {
        return false;
    }
    const BYTE lowest = m_logic.GetCardLogicValue(m_hand.cards[m_hand.count - 1]);
    BYTE first = m_hand.count;
    // The lowest value sits at the end of the sorted hand: for K 9 4 4, first goes from 4 down to
    // 2 and both fours are led.
    while (first > 0 && m_logic.GetCardLogicValue(m_hand.cards[first - 1]) == lowest) {
        --first;
    }
    SetPlay(play, m_hand.cards + first, static_cast<BYTE>(m_hand.count - first));
    return true;
}

// Singles first, then pairs, threes and bombs split.
bool CBeatingPlaySearch::FindSingle(CardSet& play) const {
    return FindSplitGroup(1, play);
}

bool CBeatingPlaySearch::FindSameKind(CardSet& play) const {
    const BYTE width = m_turnCount;
    if (FindSplitGroup(width, play)) {
        return true;
    }
    // With two big jokers a wider trial group may rest on fewer own cards than width, as one 9 and
    // two jokers make three 9s, so size is held to the table's. With one joker it would contain
    // width own cards, which FindSplitGroup has already looked for.
    const BYTE maxSize = m_bigJokers == 1 ? MAX_GROUP_SIZE : width;
    return ForEachTrial(GROUP_TRIAL_INDEXES, [&](const SortedHand& trial) {
        return FindGroup(trial, width, maxSize, [&](const BYTE* group, BYTE size) {
            return IsAboveTableTop(group) &&
                   MakeSubstitutedGroup(m_logic.GetCardLogicValue(group[0]), size, play);
        });
    });
}

// The first width cards of the lowest group above the table's top, smaller groups first.
bool CBeatingPlaySearch::FindSplitGroup(BYTE width, CardSet& play) const {
    // Taking smaller groups first spares pairs and bombs: against a single 4, the hand 9 5 5 gives
    // up the 9, not a 5.
    return FindGroup(m_hand, width, MAX_GROUP_SIZE, [&](const BYTE* group, BYTE) {
        if (!IsAboveTableTop(group)) {
            return false;
        }
        SetPlay(play, group, width);
        return true;
    });
}

bool CBeatingPlaySearch::FindStraight(CardSet& play) const {
    if (m_turnTop == LOGIC_ACE) {
        return false;
    }
    if (FindStraightIn(m_hand.values, m_turnCount, play)) {
        return true;
    }
    return ForEachTrial(STRAIGHT_TRIAL_INDEXES, [&](const SortedHand& trial) {
        return FindStraightIn(trial.values, m_turnCount, play);
    });
}

bool CBeatingPlaySearch::FindConsecutivePairs(CardSet& play) const {
    if (m_turnTop >= LOGIC_ACE) {
        return false;
    }
    if (FindPairRun(m_hand.values, false, play)) {
        return true;
    }
    return ForEachTrial(GROUP_TRIAL_INDEXES,
                        [&](const SortedHand& trial) { return FindPairRun(trial.values, true, play); });
}

bool CBeatingPlaySearch::FindConsecutiveThrees(CardSet& play) const {
    if (m_turnTop == LOGIC_ACE) {
        return false;
    }
    if (FindThreeRun(m_hand.values, false, play)) {
        return true;
    }
    return ForEachTrial(GROUP_TRIAL_INDEXES,
                        [&](const SortedHand& trial) { return FindThreeRun(trial.values, true, play); });
}

// A plain bomb or a joker bomb on the table.
bool CBeatingPlaySearch::FindBiggerBomb(CardSet& play) const {
    // Against four of a kind come natural fours, fours filled with big jokers, a joker bomb, and
    // only then larger groups. When larger exceeds MAX_GROUP_SIZE, the last two searches find
    // nothing.
    const BYTE width = m_turnCount;
    const BYTE larger = static_cast<BYTE>(width + 1);
    return FindBeatingGroup(m_hand, width, width, play) || FindSubstitutedGroup(width, width, play) ||
           FindJokerBomb(play) || FindBeatingGroup(m_hand, larger, MAX_GROUP_SIZE, play) ||
           FindSubstitutedGroup(larger, MAX_GROUP_SIZE, play);
}

// Bombs against a table play that is no bomb.
bool CBeatingPlaySearch::FindAnyBomb(CardSet& play) const {
    // Big jokers are tried only at four: a larger bomb built with them contains a bomb of four of
    // the same value, which the second search has already tried.
    return FindBeatingGroup(m_hand, BOMB_SIZE, BOMB_SIZE, play) ||
           FindSubstitutedGroup(BOMB_SIZE, BOMB_SIZE, play) || FindJokerBomb(play) ||
           FindBeatingGroup(m_hand, BOMB_SIZE + 1, MAX_GROUP_SIZE, play);
}

template <typename Accept>
bool CBeatingPlaySearch::FindGroup(const SortedHand& hand, BYTE minSize, BYTE maxSize,
                                   Accept&& accept) const {
    // Groups of one size lie packed, group g starting at (g - 1) * size: with pairs K, 9 and 5, g
    // = 3 gives offset 4, the fives. The minimum of 1 keeps size - 1 a valid index.
    for (BYTE size = std::max<BYTE>(minSize, 1); size <= std::min(maxSize, MAX_GROUP_SIZE); ++size) {
        // Within one size the groups stand highest first.
        for (BYTE g = hand.groups.count[size - 1]; g > 0; --g) {
            if (accept(hand.groups.cards[size - 1] + (g - 1) * size, size)) {
                return true;
            }
        }
    }
    return false;
}

bool CBeatingPlaySearch::FindBeatingGroup(const SortedHand& hand, BYTE minSize, BYTE maxSize,
                                          CardSet& play) const {
    return FindGroup(hand, minSize, maxSize, [&](const BYTE* group, BYTE size) {
        if (!BeatsTable(group, size)) {
            return false;
        }
        SetPlay(play, group, size);
        return true;
    });
}

// The trial group is compared because it holds no big joker; the play is then made from the real
// hand.
bool CBeatingPlaySearch::FindSubstitutedGroup(BYTE minSize, BYTE maxSize, CardSet& play) const {
    return ForEachTrial(GROUP_TRIAL_INDEXES, [&](const SortedHand& trial) {
        return FindGroup(trial, minSize, maxSize, [&](const BYTE* group, BYTE size) {
            return BeatsTable(group, size) &&
                   MakeSubstitutedGroup(m_logic.GetCardLogicValue(group[0]), size, play);
        });
    });
}

bool CBeatingPlaySearch::FindJokerBomb(CardSet& play) const {
    const BYTE* cards = m_hand.cards;
    // In sorted order, a big joker first and a small one at index 2 mean three jokers of both
    // kinds. Big, small, small, small goes out as three while the table's xiang is at most 5, and
    // as four at 6 or 7. Three big and one small fail this test and go out as four.
    if (m_turnXiang <= MAX_THREE_JOKERS_TABLE_XIANG && m_hand.count >= 3 && cards[0] == BIG_JOKER &&
        cards[2] == SMALL_JOKER) {
        SetPlay(play, cards, 3);
        return true;
    }
    if (m_turnXiang <= MAX_FOUR_JOKERS_TABLE_XIANG && m_hand.count >= 4 && cards[0] == BIG_JOKER &&
        cards[3] == SMALL_JOKER) {
        SetPlay(play, cards, 4);
        return true;
    }
    return false;
}

bool CBeatingPlaySearch::BeatsTable(const BYTE* cards, BYTE count) const {
    return m_logic.CompareCard(m_turnCards, cards, m_turnCount, count, 0);
}

bool CBeatingPlaySearch::IsAboveTableTop(const BYTE* group) const {
    return m_logic.GetCardLogicValue(group[0]) > m_turnTop;
}

// The hand's own cards of the value with big jokers for the rest. A big joker standing in for a
// small joker beside a real one would make the pair of two different jokers, which is no play.
bool CBeatingPlaySearch::MakeSubstitutedGroup(BYTE logicValue, BYTE size, CardSet& play) const {
    // For four 9s with two held, this builds two 9s and two big jokers. The arranged copy only
    // serves the type check; play gets the real cards and stays unchanged when the type is
    // invalid.
    CardSet built{};
    TakeFromPosition(static_cast<BYTE>(logicValue - LOGIC_THREE), size, false, built);
    m_logic.SortCardList(built.cards, built.count, SORT_BY_VALUE);
    BYTE arranged[MAX_CARD_COUNT];
    m_logic.ArrangeCards(built.cards, built.count, arranged, CT_INVALID);
    BYTE xiang = 0;
    if (m_logic.GetCardType(arranged, built.count, xiang) == CT_INVALID) {
        return false;
    }
    play = built;
    return true;
}

// Runs of pairs lowest first, from the fours upward.
bool CBeatingPlaySearch::FindPairRun(const CardValueTable& counts, bool substituted, CardSet& play) const {
    const int runLength = m_turnCount / 2;
    for (int lowest = 1; lowest < VALUE_INDEX_COUNT - runLength; ++lowest) {
        if (TryRun(counts, static_cast<BYTE>(lowest), static_cast<BYTE>(runLength), 2, substituted, play)) {
            return true;
        }
    }
    return false;
}

// Runs of threes highest first; runs starting below the sixes are not tried.
bool CBeatingPlaySearch::FindThreeRun(const CardValueTable& counts, bool substituted, CardSet& play) const {
    const int runLength = m_turnCount / 3;
    // The first start tried puts the top of the run at position VALUE_INDEX_COUNT, which the
    // position check in TryRun turns down.
    for (int lowest = VALUE_INDEX_COUNT + 1 - runLength; lowest >= 3; --lowest) {
        if (TryRun(counts, static_cast<BYTE>(lowest), static_cast<BYTE>(runLength), 3, substituted, play)) {
            return true;
        }
    }
    return false;
}

bool CBeatingPlaySearch::TryRun(const CardValueTable& counts, BYTE lowest, BYTE runLength, BYTE width,
                                bool substituted, CardSet& play) const {
    // counts may describe a trial hand, while the cards taken below come from the real one. The
    // range test must stay ahead of the table lookup.
    for (BYTE position = lowest; position < lowest + runLength; ++position) {
        if (position > INDEX_BIG_JOKER || counts.entry[position].count < width) {
            return false;
        }
    }
    CardSet candidate{};
    for (BYTE position = lowest; position < lowest + runLength; ++position) {
        TakeFromPosition(position, width, false, candidate);
    }
    m_logic.SortCardList(candidate.cards, candidate.count, SORT_BY_VALUE);
    BYTE compared[MAX_CARD_COUNT];
    std::copy_n(candidate.cards, candidate.count, compared);
    if (substituted) {
        m_logic.ArrangeCards(candidate.cards, candidate.count, compared, m_turnType);
    }
    if (!m_logic.CompareCard(m_turnCards, compared, m_turnCount, candidate.count, 0)) {
        return false;
    }
    play = candidate;
    return true;
}

// The lowest straight of the length whose top is above the table's, its top card in the highest suit
// and the others in the lowest.
bool CBeatingPlaySearch::FindStraightIn(const CardValueTable& counts, BYTE length, CardSet& play) const {
    BYTE run = 0;
    // run counts the unbroken held values ending at top. Against 3 to 7, whose top is position 4,
    // the first possible fit is top 5 with positions 1 to 4 below it: 4 to 8.
    for (BYTE top = 0; top <= INDEX_ACE; ++top) {
        run = counts.entry[top].count > 0 ? static_cast<BYTE>(run + 1) : 0;
        if (run >= length && m_turnTop < top + LOGIC_THREE) {
            CardSet straight{};
            TakeFromPosition(top, 1, true, straight);
            for (BYTE position = static_cast<BYTE>(top - length + 1); position < top; ++position) {
                TakeFromPosition(position, 1, false, straight);
            }
            m_logic.SortCardList(straight.cards, straight.count, SORT_BY_VALUE);
            play = straight;
            return true;
        }
    }
    return false;
}

// Every trial value of the big jokers (one or both placed) over the other cards.
template <typename Visit> bool CBeatingPlaySearch::ForEachTrial(BYTE indexCount, Visit&& visit) const {
    if (m_bigJokers == 0 || m_bigJokers > MAX_SUBSTITUTED_JOKERS) {
        return false;
    }
    SortedHand trial;
    for (BYTE first = 0; first < indexCount; ++first) {
        if (m_bigJokers == 1) {
            const BYTE card = m_logic.MakeCardData(first, 0);
            BuildTrial(&card, 1, trial);
            if (visit(trial)) {
                return true;
            }
            continue;
        }
        // Both jokers are placed in each trial, up to 14 * 14 = 196 hands for groups. One that
        // lands outside the found play does no harm, as the rebuilt play takes only what it needs.
        for (BYTE second = 0; second < indexCount; ++second) {
            const BYTE cards[2] = {m_logic.MakeCardData(first, 0), m_logic.MakeCardData(second, 0)};
            BuildTrial(cards, 2, trial);
            if (visit(trial)) {
                return true;
            }
        }
    }
    return false;
}

// The other cards with the trial cards merged in by value.
void CBeatingPlaySearch::BuildTrial(const BYTE* trialCards, BYTE trialCount, SortedHand& trial) const {
    // Each trial card replaces one big joker left out of m_others, so the count ends at the size
    // of the real hand and fits the array.
    trial.count = m_otherCount;
    std::copy_n(m_others, m_otherCount, trial.cards);
    for (BYTE t = 0; t < trialCount; ++t) {
        const BYTE card = trialCards[t];
        const BYTE value = m_logic.GetCardLogicValue(card);
        BYTE at = 0;
        while (at < trial.count &&
               (m_logic.GetCardLogicValue(trial.cards[at]) > value ||
                (m_logic.GetCardLogicValue(trial.cards[at]) == value && trial.cards[at] > card))) {
            ++at;
        }
        std::copy_backward(trial.cards + at, trial.cards + trial.count, trial.cards + trial.count + 1);
        trial.cards[at] = card;
        ++trial.count;
    }
    Analyse(trial);
}

void CBeatingPlaySearch::Analyse(SortedHand& hand) const {
    m_logic.AnalyseCardGroups(hand.cards, hand.count, hand.groups);
    m_logic.AnalyseLogicValues(hand.cards, hand.count, hand.values);
}

// wanted cards of the value position from the hand's own cards, lowest suits first (or the one card
// of the highest suit), with big jokers for what the hand lacks.
void CBeatingPlaySearch::TakeFromPosition(BYTE position, BYTE wanted, bool highestSuit, CardSet& play) const {
    const CardValueEntry& entry = m_hand.values.entry[position];
    BYTE taken = 0;
    for (BYTE step = 0; step < VALUE_TABLE_SUITS && taken < wanted; ++step) {
        const BYTE suit = highestSuit ? static_cast<BYTE>(VALUE_TABLE_SUITS - 1 - step) : step;
        // A suit may hold several equal cards. Three 9s wanted, with one each in suits 0 and 2,
        // give those two and one big joker.
        for (BYTE held = 0; held < entry.suitCount[suit] && taken < wanted; ++held, ++taken) {
            play.cards[play.count++] = m_logic.MakeCardData(position, suit);
        }
    }
    for (; taken < wanted; ++taken) {
        play.cards[play.count++] = BIG_JOKER;
    }
}

} // namespace Dravin
