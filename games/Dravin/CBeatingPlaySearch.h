// The hint and automatic-play search: the first play of the hand that beats the play on the table,
// plays of the table's own type first, then bombs. Big jokers stand in for missing cards, trying
// every value in turn.
#pragma once

#include "CRuleLogic.h"

namespace Dravin {

class CBeatingPlaySearch {
public:
    // hand: handCount valid cards; both counts at most MAX_CARD_COUNT.
    CBeatingPlaySearch(const CRuleLogic& logic, const BYTE* handCards, BYTE handCount, const BYTE* turnCards,
                       BYTE turnCount);

    bool Search(CardSet& play) const;

private:
    // A hand sorted by logic value, highest first, with its group and value tables.
    struct SortedHand {
        BYTE cards[MAX_CARD_COUNT];
        BYTE count;
        CardGroupTable groups;
        CardValueTable values;
    };

    bool Lead(CardSet& play) const;
    bool FindSingle(CardSet& play) const;
    bool FindSameKind(CardSet& play) const;
    bool FindStraight(CardSet& play) const;
    bool FindConsecutivePairs(CardSet& play) const;
    bool FindConsecutiveThrees(CardSet& play) const;
    bool FindBiggerBomb(CardSet& play) const;
    bool FindAnyBomb(CardSet& play) const;

    // Groups of minSize to maxSize cards, each size lowest value first, until accept takes one.
    template <typename Accept>
    bool FindGroup(const SortedHand& hand, BYTE minSize, BYTE maxSize, Accept&& accept) const;
    bool FindSplitGroup(BYTE width, CardSet& play) const;
    bool FindBeatingGroup(const SortedHand& hand, BYTE minSize, BYTE maxSize, CardSet& play) const;
    bool FindSubstitutedGroup(BYTE minSize, BYTE maxSize, CardSet& play) const;
    bool FindJokerBomb(CardSet& play) const;
    bool BeatsTable(const BYTE* cards, BYTE count) const;
    bool IsAboveTableTop(const BYTE* group) const;
    bool MakeSubstitutedGroup(BYTE logicValue, BYTE size, CardSet& play) const;

    bool FindPairRun(const CardValueTable& counts, bool substituted, CardSet& play) const;
    bool FindThreeRun(const CardValueTable& counts, bool substituted, CardSet& play) const;
    bool TryRun(const CardValueTable& counts, BYTE lowest, BYTE runLength, BYTE width, bool substituted,
                CardSet& play) const;
    bool FindStraightIn(const CardValueTable& counts, BYTE length, CardSet& play) const;

    template <typename Visit> bool ForEachTrial(BYTE indexCount, Visit&& visit) const;
    void BuildTrial(const BYTE* trialCards, BYTE trialCount, SortedHand& trial) const;
    void Analyse(SortedHand& hand) const;
    void TakeFromPosition(BYTE position, BYTE wanted, bool highestSuit, CardSet& play) const;

    const CRuleLogic& m_logic;
    SortedHand m_hand;
    BYTE m_others[MAX_CARD_COUNT];
    BYTE m_otherCount = 0;
    BYTE m_bigJokers = 0;
    const BYTE* m_turnCards;
    BYTE m_turnCount;
    BYTE m_turnType = CT_INVALID;
    BYTE m_turnXiang = 0;
    BYTE m_turnTop = 0;
};

} // namespace Dravin
