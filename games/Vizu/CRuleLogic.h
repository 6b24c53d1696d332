// Dou Di Zhu rules for one 54-card deck: logic values, sorting, blocks, card types, comparison and
// the searches behind the hints, the quick-select buttons and automatic play.
#pragma once

#include "classlib/WinTypes.h"

namespace Vizu {

inline constexpr BYTE MAX_CARD_COUNT = 20;   // a hand, and so any play
inline constexpr BYTE MAX_SEARCH_COUNT = 20; // plays one search lists

inline constexpr BYTE SMALL_JOKER = 0x4E;
inline constexpr BYTE BIG_JOKER = 0x4F;

inline constexpr BYTE CT_INVALID = 0;
inline constexpr BYTE CT_SINGLE = 1;
inline constexpr BYTE CT_PAIR = 2;
inline constexpr BYTE CT_THREE = 3;
inline constexpr BYTE CT_STRAIGHT = 4;
inline constexpr BYTE CT_PAIR_STRAIGHT = 5;
inline constexpr BYTE CT_PLANE = 6;
inline constexpr BYTE CT_THREE_WITH_ONE = 7;
inline constexpr BYTE CT_THREE_WITH_PAIR = 8;
inline constexpr BYTE CT_FOUR_WITH_TWO = 9;
inline constexpr BYTE CT_FOUR_WITH_TWO_PAIRS = 10;
inline constexpr BYTE CT_BOMB = 11;
inline constexpr BYTE CT_ROCKET = 12;

inline constexpr BYTE ST_BY_VALUE = 1;
inline constexpr BYTE ST_BY_BLOCK_SIZE = 2;
inline constexpr BYTE ST_KEEP_ORDER = 3;

struct CardBlockResult {
    BYTE blockCount[4];                 // blocks of 1, 2, 3 and 4 cards
    BYTE blockCards[4][MAX_CARD_COUNT]; // their cards, block after block in list order
};

struct CardDistribution {
    static constexpr int FACE_TOTAL = 5;

    BYTE cardCount;
    BYTE faceCounts[15][6]; // per face 1..15: the cards of suit 0..4, then the face's total
};

struct CardSearchResult {
    BYTE searchCount;
    BYTE cardCount[MAX_SEARCH_COUNT];
    BYTE cards[MAX_SEARCH_COUNT][MAX_CARD_COUNT];
};

// Holds no state. Every search but FindBeatingPlays takes an optional result: without one it only
// answers whether a play exists (1 or 0). Searches work on a sorted copy of the hand, visit values
// from the lowest up, and find nothing in a hand of more than 20 cards or with a byte that is no card.
class CRuleLogic {
public:
    virtual ~CRuleLogic() = default;

    BYTE GetCardLogicValue(BYTE card) const;
    void SortCardList(BYTE cards[], BYTE count, BYTE mode) const;
    bool RemoveCards(const BYTE removeCards[], BYTE removeCount, BYTE handCards[], BYTE handCount) const;
    void AnalyseCardGroups(const BYTE cards[], BYTE count, CardBlockResult& result) const;
    void CountValueDistribution(const BYTE cards[], BYTE count, CardDistribution& result) const;

    // The list must be sorted by value.
    BYTE GetCardType(const BYTE cards[], BYTE count) const;
    // True when nextCards beats firstCards, the play before it; both sorted by value.
    bool CompareCard(const BYTE firstCards[], const BYTE nextCards[], BYTE firstCount, BYTE nextCount) const;
    // Puts the threes (three-with plays) or the four (four-with plays) first, so the first card is the key.
    void OrderPlayForShow(BYTE cards[], BYTE count) const;

    BYTE FindSameValueSets(const BYTE hand[], BYTE count, BYTE referenceCard, BYTE setSize,
                           CardSearchResult* result = nullptr) const;
    BYTE FindSetsWithKickers(const BYTE hand[], BYTE count, BYTE referenceCard, BYTE setSize, BYTE kickerSize,
                             CardSearchResult* result = nullptr) const;
    BYTE FindConsecutiveSets(const BYTE hand[], BYTE count, BYTE referenceCard, BYTE blockSize,
                             BYTE lineLength, CardSearchResult* result = nullptr) const;
    BYTE FindPlanesWithWings(const BYTE hand[], BYTE count, CardSearchResult* result = nullptr) const;
    BYTE FindBeatingPlays(const BYTE hand[], BYTE count, const BYTE previousCards[], BYTE previousCount,
                          CardSearchResult* result) const;
};

} // namespace Vizu
