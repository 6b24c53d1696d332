/*
 * Values a hand and splits it, keeping no state between calls. Both jobs rest on one search for
 * two cards whose removal leaves a multiple of ten, so the value and the split always refer to the
 * same kind of pair. Special hands are ruled out before that search when a hand is valued.
 */
#include "CRuleLogic.h"

#include <algorithm>

namespace Norwyn {

namespace {

constexpr BYTE TEN = 10;
constexpr BYTE FACE_CARDS_OF_FIVE = 5;
constexpr BYTE FACE_CARDS_OF_FOUR = 4;

BYTE GetCardValue(BYTE card) {
    return card & CARD_MASK_VALUE;
}

} // namespace

BYTE CRuleLogic::GetCardLogicValue(BYTE card) const {
    return std::min(GetCardValue(card), TEN);
}

BYTE CRuleLogic::GetCardType(const BYTE cards[], BYTE count) const {
    // Five cards above 10 sum to 50 and would pass below as an ordinary ten-point bull, so the
    // special hands are tested first.
    const BYTE special = GetSpecialType(cards, count);
    if (special != OX_VALUE_NONE) {
        return special;
    }
    BYTE first = 0;
    BYTE second = 0;
    if (!FindPointPair(cards, count, first, second)) {
        return OX_VALUE_NONE;
    }
    const BYTE points = GetCardLogicValue(cards[first]) + GetCardLogicValue(cards[second]);
    // 7 and 8 make 15 and give 5; two tens make 20 and give 10. Whichever valid pair is found, the
    // points are the same, because the other cards add a multiple of ten.
    return points <= TEN ? points : points - TEN;
}

bool CRuleLogic::ArrangeBullCards(BYTE cards[], BYTE count) const {
    BYTE first = 0;
    BYTE second = 0;
    if (!FindPointPair(cards, count, first, second)) {
        return false;
    }
    const BYTE firstCard = cards[first];
    const BYTE secondCard = cards[second];
    BYTE kept = 0;
    for (BYTE k = 0; k < count; ++k) {
        if (k != first && k != second) {
            // The write index never passes the read index, and the pair was saved beforehand, so
            // packing in place loses no card.
            cards[kept++] = cards[k];
        }
    }
    cards[kept++] = firstCard;
    cards[kept] = secondCard;
    return true;
}

bool CRuleLogic::IsSumOfTen(const BYTE cards[], BYTE count) const {
    return SumOfPoints(cards, count) % TEN == 0;
}

BYTE CRuleLogic::GetSpecialType(const BYTE cards[], BYTE count) const {
    const auto faces =
        std::count_if(cards, cards + count, [](BYTE card) { return GetCardValue(card) > TEN; });
    const auto tens =
        std::count_if(cards, cards + count, [](BYTE card) { return GetCardValue(card) == TEN; });
    if (faces == FACE_CARDS_OF_FIVE) {
        return OX_VALUE_FIVE_FACES;
    }
    if (faces == FACE_CARDS_OF_FOUR && tens == 1) {
        return OX_VALUE_FOUR_FACES;
    }
    return OX_VALUE_NONE;
}

unsigned CRuleLogic::SumOfPoints(const BYTE cards[], BYTE count) const {
    unsigned sum = 0;
    for (BYTE k = 0; k < count; ++k) {
        sum += GetCardLogicValue(cards[k]);
    }
    return sum;
}

bool CRuleLogic::FindPointPair(const BYTE cards[], BYTE count, BYTE& first, BYTE& second) const {
    const unsigned sum = SumOfPoints(cards, count);
    for (BYTE i = 0; i + 1 < count; ++i) {
        for (BYTE j = i + 1; j < count; ++j) {
            // Both cards are part of the sum, so the unsigned subtraction cannot go below zero.
            if ((sum - GetCardLogicValue(cards[i]) - GetCardLogicValue(cards[j])) % TEN == 0) {
                first = i;
                second = j;
                return true;
            }
        }
    }
    return false;
}

} // namespace Norwyn
