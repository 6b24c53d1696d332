/*
 * Rates a hand as a single byte: its points, or a code for a special hand. GetCardType first has
 * the aces separated, totals the points, and then tests the special cases in a fixed order.
 */
#include "CRuleLogic.h"

#include <algorithm>

namespace Quessa {

namespace {

constexpr BYTE ACE_VALUE = 1;
constexpr BYTE SEVEN_VALUE = 7;
constexpr BYTE TEN_POINTS = 10;
constexpr BYTE ACE_BONUS = 10; // one ace counted as 11 instead of 1
constexpr BYTE TWENTY_ONE = 21;
constexpr BYTE FIVE_CARDS = 5;

BYTE GetCardValue(BYTE card) {
    return card & CARD_MASK_VALUE;
}

} // namespace

void CRuleLogic::AnalyseAces(const BYTE cards[], BYTE count, AceAnalysis& result) const {
    result = {};
    if (count > MAX_HAND_COUNT) {
        return;
    }
    // The limit checked above also keeps otherCards from overflowing, even without an ace.
    for (BYTE k = 0; k < count; ++k) {
        if (GetCardValue(cards[k]) == ACE_VALUE) {
            ++result.aceCount;
        } else {
            result.otherCards[result.otherCount++] = cards[k];
        }
    }
}

BYTE CRuleLogic::GetCardType(const BYTE cards[], BYTE count, bool split) const {
    if (count > MAX_HAND_COUNT) {
        return CT_NO_HAND;
    }
    AceAnalysis hand;
    AnalyseAces(cards, count, hand);
    unsigned total = hand.aceCount;
    for (BYTE k = 0; k < hand.otherCount; ++k) {
        total += GetCardPoints(hand.otherCards[k]);
    }
    // At most one ace can count 11. Ace, ace, nine makes 11 and rises to 21; ace, king, five stays
    // at 16.
    if (hand.aceCount > 0 && total + ACE_BONUS <= TWENTY_ONE) {
        total += ACE_BONUS;
    }
    // Tested before the card count, so five cards over 21 are still a bust.
    if (total > TWENTY_ONE) {
        return CT_BUST;
    }
    if (count == 2 && total == TWENTY_ONE && !split) {
        return CT_BLACK_JACK;
    }
    if (count >= FIVE_CARDS) {
        return count + CT_FIVE_CARDS_OFFSET;
    }
    if (IsThreeSevens(hand)) {
        return CT_THREE_SEVENS;
    }
    // No cards give 0, which equals CT_NO_HAND.
    return static_cast<BYTE>(total);
}

BYTE CRuleLogic::GetCardPoints(BYTE card) const {
    return std::min(GetCardValue(card), TEN_POINTS);
}

bool CRuleLogic::IsThreeSevens(const AceAnalysis& hand) const {
    return hand.aceCount == 0 && hand.otherCount == 3 &&
           std::all_of(hand.otherCards, hand.otherCards + hand.otherCount,
                       [](BYTE card) { return GetCardValue(card) == SEVEN_VALUE; });
}

} // namespace Quessa
