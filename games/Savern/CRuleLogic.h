// Pao De Kuai card rules: logic values, sorting, card types, comparison, removal of played cards and
// the search for a play that beats the standing one (hint, automatic play and the pass rule).
//
// Unless told otherwise, card lists are sorted with SortCardList: highest logic value first.
#pragma once

#include "classlib/WinTypes.h"

namespace Savern {

inline constexpr BYTE CARD_MASK_COLOR = 0xF0;
inline constexpr BYTE CARD_MASK_VALUE = 0x0F;

inline constexpr BYTE FULL_CARD_COUNT = 48;
// The most cards a hand held by RemoveCards, a searched hand or a play may hold.
inline constexpr BYTE MAX_CARD_COUNT = 20;

// Logic values: 3..13 as they stand, the ace 14, the two 15.
inline constexpr BYTE LOGIC_ACE = 14;
inline constexpr BYTE LOGIC_TWO = 15;

// Card types.
inline constexpr BYTE CT_ERROR = 0;
inline constexpr BYTE CT_SINGLE = 1;
inline constexpr BYTE CT_SINGLE_LINE = 2;            // five or more consecutive singles
inline constexpr BYTE CT_DOUBLE_LINE = 3;            // a pair or consecutive pairs
inline constexpr BYTE CT_THREE_LINE = 4;             // a three or consecutive threes
inline constexpr BYTE CT_THREE_LINE_TAKE_ONE = 5;    // consecutive threes with one extra card each
inline constexpr BYTE CT_THREE_LINE_TAKE_DOUBLE = 6; // consecutive threes with a pair each
inline constexpr BYTE CT_BOMB = 7;                   // four of one value

// Runs of equal logic values, in card order. Group n of size s sits at bytes s*n .. s*n + s - 1 of its
// block. A group for which its kind has no room left, or a run of more than four, is not recorded.
struct CardGroupAnalysis {
    BYTE fourCount;
    BYTE threeCount;
    BYTE pairCount;
    BYTE singleCount;
    BYTE fourValue[4];
    BYTE threeValue[5];
    BYTE pairValue[8];
    BYTE singleValue[16];
    BYTE fourCards[16];
    BYTE threeCards[16];
    BYTE pairCards[16];
    BYTE singleCards[16];
};

struct SearchResult {
    BYTE count;
    BYTE cards[MAX_CARD_COUNT];
};

class CRuleLogic {
public:
    // The game's set: diamonds 3..K; clubs and hearts A, 3..K; spades A, 2, 3..K.
    static constexpr BYTE CARD_DATA[FULL_CARD_COUNT] = {
        0x03, 0x04, 0x05, 0x06, 0x07, 0x08, 0x09, 0x0A, 0x0B, 0x0C, 0x0D,             // diamonds
        0x11, 0x13, 0x14, 0x15, 0x16, 0x17, 0x18, 0x19, 0x1A, 0x1B, 0x1C, 0x1D,       // clubs
        0x21, 0x23, 0x24, 0x25, 0x26, 0x27, 0x28, 0x29, 0x2A, 0x2B, 0x2C, 0x2D,       // hearts
        0x31, 0x32, 0x33, 0x34, 0x35, 0x36, 0x37, 0x38, 0x39, 0x3A, 0x3B, 0x3C, 0x3D, // spades
    };

    virtual ~CRuleLogic() = default;

    BYTE GetCardLogicValue(BYTE card) const;

    // Highest logic value first; equal values by card byte, spades first.
    void SortCardList(BYTE* cards, BYTE count) const;

    void AnalyseCardGroups(const BYTE* cards, BYTE count, CardGroupAnalysis& result) const;

    BYTE GetCardType(const BYTE* cards, BYTE count) const;

    // Whether next beats first: a bomb beats everything else; otherwise type and count must match and
    // next must be strictly higher.
    bool CompareCard(const BYTE* next, const BYTE* first, BYTE nextCount, BYTE firstCount) const;

    // Takes every card of remove out of hand, keeping the order of the rest (the caller lowers its
    // count). False, with the hand unchanged, when the hand holds more than MAX_CARD_COUNT cards or
    // lacks one of them.
    bool RemoveCards(const BYTE* remove, BYTE removeCount, BYTE* hand, BYTE handCount) const;

    // The smallest play of the hand that beats the turn cards of type turnType, or the lowest value's
    // cards when turnType is 0 (a lead). False, with an empty result, when nothing beats them.
    bool SearchBeatingPlay(const BYTE* hand, BYTE handCount, const BYTE* turnCards, BYTE turnCount,
                           BYTE turnType, SearchResult& result) const;

private:
    bool IsDescendingRun(const BYTE* values, BYTE count) const;
    BYTE GetThreeBasedType(const CardGroupAnalysis& analysis, BYTE count) const;
    BYTE GetPairLineType(const CardGroupAnalysis& analysis, BYTE count) const;
    BYTE GetSingleLineType(const BYTE* cards, const CardGroupAnalysis& analysis, BYTE count) const;
    BYTE GetHighestThreeValue(const BYTE* cards, BYTE count) const;

    bool SearchLead(const BYTE* hand, BYTE handCount, SearchResult& result) const;
    bool SearchSingle(const BYTE* hand, BYTE handCount, BYTE turnValue, SearchResult& result) const;
    bool SearchLine(const BYTE* hand, BYTE handCount, BYTE groupSize, BYTE cardCount, BYTE turnValue,
                    bool stopAtTwo, SearchResult& result) const;
    bool SearchThreeBased(const BYTE* hand, BYTE handCount, const BYTE* turnCards, BYTE turnCount,
                          BYTE turnType, SearchResult& result) const;
    bool SearchBomb(const BYTE* hand, BYTE handCount, BYTE turnValue, SearchResult& result) const;
    // groupSize cards of the start card's value, then of each value below, until cardCount cards.
    bool CollectLine(const BYTE* hand, BYTE handCount, int start, BYTE groupSize, BYTE cardCount,
                     SearchResult& result) const;
    // Fills the threes in result up to turnCount cards from what the hand holds besides them.
    bool AddExtras(const BYTE* hand, BYTE handCount, BYTE turnType, BYTE turnCount,
                   SearchResult& result) const;
    bool Beats(const SearchResult& result, const BYTE* turnCards, BYTE turnCount) const;
};

} // namespace Savern
