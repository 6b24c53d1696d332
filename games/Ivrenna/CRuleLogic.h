// Hold'em hand evaluation: the type of a five-card hand, the comparison of two hands, the winners of
// a show-down and the cards of a hand that belong to a best five.
//
// Every five-card input is ordered by logic value, highest first, as the server sends it; nothing
// here sorts, and a hand out of that order is classified by the order it is in.
#pragma once

#include "classlib/WinTypes.h"

namespace Ivrenna {

inline constexpr BYTE HAND_CARD_COUNT = 5;
inline constexpr WORD CHAIR_COUNT = 8;

inline constexpr BYTE CARD_MASK_COLOR = 0xF0;
inline constexpr BYTE CARD_MASK_VALUE = 0x0F;

// Hand types, weakest first.
inline constexpr BYTE CT_INVALID = 0;
inline constexpr BYTE CT_HIGH_CARD = 1;
inline constexpr BYTE CT_ONE_PAIR = 2;
inline constexpr BYTE CT_TWO_PAIRS = 3;
inline constexpr BYTE CT_THREE_OF_A_KIND = 4;
inline constexpr BYTE CT_STRAIGHT = 5;
inline constexpr BYTE CT_FLUSH = 6;
inline constexpr BYTE CT_FULL_HOUSE = 7;
inline constexpr BYTE CT_FOUR_OF_A_KIND = 8;
inline constexpr BYTE CT_STRAIGHT_FLUSH = 9;
inline constexpr BYTE CT_ROYAL_FLUSH = 10;

// Results of CompareCard.
inline constexpr BYTE COMPARE_TIE = 0;
inline constexpr BYTE COMPARE_NEXT_WINS = 1;
inline constexpr BYTE COMPARE_FIRST_WINS = 2;

// Runs of equal logic values; values and cards of each kind in input order.
struct CardGroupAnalysis {
    BYTE fourCount;
    BYTE threeCount;
    BYTE pairCount;
    BYTE singleCount;
    BYTE fourValue[1];
    BYTE threeValue[1];
    BYTE pairValue[2];
    BYTE singleValue[5];
    BYTE fourCards[5];
    BYTE threeCards[5];
    BYTE pairCards[5];
    BYTE singleCards[5];
};

struct WinnerList {
    BYTE count;
    WORD chair[CHAIR_COUNT];
};

class CRuleLogic {
public:
    virtual ~CRuleLogic() = default;

    // 14 for an ace, else the card's value.
    BYTE GetCardLogicValue(BYTE card) const;

    // Groups beyond the room of their kind (more than five cards) are not recorded.
    void AnalyseCardGroups(const BYTE* cards, BYTE count, CardGroupAnalysis& result) const;

    // CT_INVALID unless count is five.
    BYTE GetCardType(const BYTE* cards, BYTE count) const;

    // COMPARE_FIRST_WINS, COMPARE_NEXT_WINS or COMPARE_TIE; suits never count.
    BYTE CompareCard(const BYTE* first, const BYTE* next, BYTE count) const;

    // A chair takes part when the first byte of its best five is not 0. The strongest chair comes
    // first, then every chair that ties it, in chair order. False when no chair has a hand.
    bool SelectWinners(const BYTE best[CHAIR_COUNT][HAND_CARD_COUNT], WinnerList& winners) const;

    // Appends every byte among the first bestCount of the best five that equals one of the cards,
    // card by card; out receives at most HAND_CARD_COUNT bytes. Returns the number appended.
    BYTE FindMatchingCards(const BYTE* cards, const BYTE* best, BYTE cardCount, BYTE bestCount,
                           BYTE* out) const;

private:
    BYTE GetGroupType(const BYTE* cards, BYTE count) const;
    bool IsAceLowRun(const BYTE* cards) const;
    bool IsAceLowStraight(const BYTE* hand) const;
    BYTE CompareValues(const BYTE* first, const BYTE* next, BYTE count) const;
    BYTE CompareStraights(const BYTE* first, const BYTE* next) const;
    BYTE CompareGroups(const BYTE* first, const BYTE* next, BYTE count) const;
};

} // namespace Ivrenna
