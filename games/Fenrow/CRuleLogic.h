// Two-deck Sheng Ji card rules: colour classes under the level and the trump suit, sorting, card
// types (single, pair, tractor, throw), the follow rule and the automatic choice of cards.
//
// Unless told otherwise, card lists are sorted with SortCardList first, so that the cards of one
// colour class lie together with the highest first. Counts above MAX_CARD_COUNT are refused.
#pragma once

#include "classlib/WinTypes.h"

namespace Fenrow {

inline constexpr BYTE CARD_MASK_COLOR = 0xF0;
inline constexpr BYTE CARD_MASK_VALUE = 0x0F;

inline constexpr BYTE SMALL_JOKER = 0x41;
inline constexpr BYTE BIG_JOKER = 0x42;

// Colour classes and trump colours: the suit codes 0x00 .. 0x30, the trump class (also the trump
// colour after a no-trump call), and "none" (no trump called yet; a set that mixes classes).
inline constexpr BYTE COLOR_TRUMP = 0x40;
inline constexpr BYTE COLOR_NONE = 0xF0;

// The engine keeps an ace level as 14; the logic counts it as the ace's value, 1.
inline constexpr BYTE LEVEL_ACE_STORED = 14;
inline constexpr BYTE LEVEL_ACE = 1;

// 25 dealt cards and the 8 bottom cards.
inline constexpr BYTE MAX_CARD_COUNT = 33;

// Card types.
inline constexpr BYTE CT_ERROR = 0;
inline constexpr BYTE CT_SINGLE = 1;
inline constexpr BYTE CT_PAIR = 2;
inline constexpr BYTE CT_TRACTOR = 4;
inline constexpr BYTE CT_THROW = 6;

// Bytes a list of run records (BYTE 0, BYTE length in cards, the cards) may take for count cards when
// each run holds at least minRun cards.
constexpr int RunRecordRoom(int count, int minRun) {
    return count + 2 * (count / minRun);
}

struct AnalysisRecord {
    DWORD singleCards;    // cards left after triples and pairs are taken
    DWORD pairCards;      // cards in pairs outside tractors
    DWORD tractorCards;   // cards in tractors
    DWORD tripleCards;    // cards in triples outside triple runs
    DWORD tripleRunCards; // cards in triple runs
    BYTE color;
    BYTE highestSingle;
    BYTE lowestSingle;
    BYTE pairs[MAX_CARD_COUNT];
    BYTE tractors[RunRecordRoom(MAX_CARD_COUNT, 4)];
    BYTE triples[MAX_CARD_COUNT];
    BYTE tripleRuns[RunRecordRoom(MAX_CARD_COUNT, 6)];
};

class CRuleLogic {
public:
    // An ace level stored as 14 becomes 1, so that aces count as level cards.
    void SetLevel(BYTE level);
    BYTE GetLevel() const { return m_level; }
    void SetTrumpColor(BYTE color);
    BYTE GetTrumpColor() const { return m_trumpColor; }

    // The suit code when raw, else the colour class: COLOR_TRUMP for jokers, level cards and the
    // trump suit.
    BYTE GetCardColor(BYTE card, bool raw) const;

    // Highest first; flags, when given, are parallel bytes that move with their cards. Equal cards
    // keep their order. Bytes that are no card sort last.
    void SortCardList(BYTE* cards, BYTE* flags, BYTE count) const;

    // Whether lower may follow higher one rank down in a tractor; the level rank is skipped.
    bool IsConsecutive(BYTE higher, BYTE lower) const;
    bool IsTractor(const BYTE* cards, BYTE count) const;
    bool IsSanLun(const BYTE* cards, BYTE count) const;
    bool IsSingleColour(const BYTE* cards, BYTE count) const;
    // The class of the first and the last card when they agree, else COLOR_NONE.
    BYTE GetGroupColor(const BYTE* cards, BYTE count) const;
    BYTE GetCardType(const BYTE* cards, BYTE count) const;

    // Takes the first equal card of the hand for each card of remove, closes the gaps (order kept)
    // and returns the number taken; 0 when the hand is shorter than the list.
    BYTE RemoveCards(const BYTE* remove, BYTE removeCount, BYTE* hand, BYTE handCount) const;

    // Pairs and triples go to out flat (count bytes at most); tractors and triple runs as run records
    // (RunRecordRoom bytes at most). With remove, the found cards leave cards and the rest closes up.
    // Each returns the number of cards found.
    BYTE ExtractPairs(BYTE* cards, BYTE count, BYTE* out, bool remove) const;
    BYTE ExtractTractors(BYTE* cards, BYTE count, BYTE* out, bool remove) const;
    BYTE ExtractTriples(BYTE* cards, BYTE count, BYTE* out, bool remove) const;
    BYTE ExtractTripleRuns(BYTE* cards, BYTE count, BYTE* out, bool remove) const;
    // Copies the cards of one colour class; 0 when it is absent.
    BYTE ExtractColour(const BYTE* cards, BYTE count, BYTE color, BYTE* out) const;
    // The length of the longest run (the first of equal ones), copied as a run record when out is
    // not null.
    BYTE LongestTractor(const BYTE* cards, BYTE count, BYTE* out) const;
    BYTE LongestTripleRun(const BYTE* cards, BYTE count, BYTE* out) const;

    // False, with the record zeroed, for a set that mixes colour classes; an empty set leaves the
    // record as it is.
    bool AnalyseCards(const BYTE* cards, BYTE count, AnalysisRecord& record) const;

    // Whether play may answer lead (a lead itself when leadCount is 0) from hand.
    bool IsFollowValid(const BYTE* play, BYTE playCount, const BYTE* lead, BYTE leadCount, const BYTE* hand,
                       BYTE handCount) const;

    // The automatic play: leadCount cards (one when leading) that follow the rule, lowest cards first
    // where there is a choice. out receives at most leadCount cards (one when leading).
    bool SearchAutoCards(const BYTE* hand, BYTE handCount, const BYTE* lead, BYTE leadCount, BYTE* out,
                         BYTE& outCount) const;
    // The suggested follow: the lead colour's tractors and pairs that answer the lead; it may hold
    // fewer than leadCount cards.
    bool SearchFollowCards(const BYTE* hand, BYTE handCount, const BYTE* lead, BYTE leadCount, BYTE* out,
                           BYTE& outCount) const;

private:
    bool IsLevelCard(BYTE card) const;
    DWORD SortKey(BYTE card) const;
    BYTE AdjacencyRank(BYTE card) const;
    bool IsGroupAt(const BYTE* cards, int position, int groupSize) const;
    template <typename Visit>
    void ForEachGroup(const BYTE* cards, int count, int groupSize, Visit visit) const;
    template <typename Visit> void ForEachRun(const BYTE* cards, int count, int groupSize, Visit visit) const;
    BYTE ExtractGroups(BYTE* cards, BYTE count, int groupSize, BYTE* out, bool remove) const;
    BYTE ExtractRuns(BYTE* cards, BYTE count, int groupSize, BYTE* out, bool remove) const;
    BYTE LongestRun(const BYTE* cards, BYTE count, int groupSize, BYTE* out) const;
    BYTE CountGroupCards(const BYTE* cards, BYTE count, int groupSize) const;
    bool IsTractorFollowValid(const BYTE* play, BYTE playCount, const BYTE* suited, BYTE suitedCount) const;
    bool IsThrowFollowValid(const BYTE* play, BYTE playCount, const BYTE* lead, BYTE leadCount,
                            const BYTE* suited, BYTE suitedCount) const;
    bool SearchCards(const BYTE* hand, BYTE handCount, const BYTE* lead, BYTE leadCount, bool fillUp,
                     BYTE* out, BYTE& outCount) const;
    bool PickFromColour(BYTE* suited, BYTE suitedCount, const BYTE* lead, BYTE leadCount, bool fillUp,
                        BYTE* out, BYTE& outCount) const;

    BYTE m_level = 0;
    BYTE m_trumpColor = COLOR_NONE;
};

} // namespace Fenrow
