// Twenty-one hand value, shown for every hand and deciding the hit and stand buttons.
#pragma once

#include "classlib/WinTypes.h"

namespace Quessa {

inline constexpr BYTE MAX_HAND_COUNT = 11;

inline constexpr BYTE CARD_MASK_VALUE = 0x0F;

// Values besides the points 2..21.
inline constexpr BYTE CT_NO_HAND = 0;
inline constexpr BYTE CT_BUST = 1;
inline constexpr BYTE CT_BLACK_JACK = 22;        // 21 with two cards, not after a split
inline constexpr BYTE CT_FIVE_CARDS_OFFSET = 18; // five or more cards without bust: count + 18
inline constexpr BYTE CT_THREE_SEVENS = 30;

struct AceAnalysis {
    BYTE aceCount;
    BYTE otherCount;
    BYTE otherCards[MAX_HAND_COUNT]; // in the order given
};

class CRuleLogic {
public:
    virtual ~CRuleLogic() = default;

    // Separates the aces from the other cards. More than MAX_HAND_COUNT cards are no hand: the
    // result stays empty.
    void AnalyseAces(const BYTE cards[], BYTE count, AceAnalysis& result) const;

    // split is true for a hand that came from a split, and for another player's hand without its
    // hidden first card. More than MAX_HAND_COUNT cards are no hand (CT_NO_HAND).
    BYTE GetCardType(const BYTE cards[], BYTE count, bool split) const;

private:
    BYTE GetCardPoints(BYTE card) const;
    bool IsThreeSevens(const AceAnalysis& hand) const;
};

} // namespace Quessa
