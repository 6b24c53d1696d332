/*
 * Checks how three-card hands are classified and sorted. A table of named hands goes to the
 * classifier in the order written, which shows where the result depends on card order. Other tests
 * sort first, as callers are expected to when the order is unknown. The last test runs all hands
 * of a 52-card deck through sort and classify, and compares the tally with a second classifier
 * written here from the definitions and with fixed counts.
 */
#include "CRuleLogic.h"

#include "CardTesting/CardBytes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <vector>

namespace Hessory {
namespace {

using Hand = std::array<BYTE, HAND_CARD_COUNT>;

using namespace CardTesting;

class ThreeCardRuleLogic : public ::testing::Test {
protected:
    BYTE TypeOf(const Hand& hand) const { return logic.GetCardType(hand.data(), HAND_CARD_COUNT); }
    // The hand is taken by value, so sorting leaves the caller's cards in their order.
    BYTE TypeOfSorted(Hand hand) const {
        logic.SortCardList(hand.data(), HAND_CARD_COUNT);
        return TypeOf(hand);
    }

    CRuleLogic logic;
};

struct TypeCase {
    const char* name;
    Hand hand;
    BYTE type;
};

class HandTypes : public ThreeCardRuleLogic, public ::testing::WithParamInterface<TypeCase> {};

TEST_P(HandTypes, ClassifiesCardsInTheOrderGiven) {
    EXPECT_EQ(TypeOf(GetParam().hand), GetParam().type);
}

// Nothing is sorted here: ace, king, queen is a run from the highest down but a high card from the
// lowest up, while ace, two, three is a run even when shuffled. The lambda turns each name into
// part of the test's name, so names may hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Table, HandTypes,
    ::testing::Values(TypeCase{"SuitedAceTwoThree", {Heart(3), Heart(A), Heart(2)}, CT_STRAIGHT_FLUSH},
                      TypeCase{"MixedAceTwoThree", {Spade(2), Heart(3), Club(A)}, CT_STRAIGHT},
                      TypeCase{"AceKingQueenHighestFirst", {Spade(A), Heart(K), Club(Q)}, CT_STRAIGHT},
                      TypeCase{"QueenKingAceLowestFirst", {Club(Q), Heart(K), Spade(A)}, CT_HIGH_CARD},
                      TypeCase{"SuitedRun", {Diamond(J), Diamond(10), Diamond(9)}, CT_STRAIGHT_FLUSH},
                      TypeCase{"Flush", {Club(K), Club(9), Club(4)}, CT_FLUSH},
                      TypeCase{"ThreeKings", {Spade(K), Heart(K), Club(K)}, CT_THREE_OF_A_KIND},
                      TypeCase{"KingsAndThree", {Spade(K), Heart(K), Club(3)}, CT_PAIR},
                      TypeCase{"PairLast", {Club(3), Spade(K), Heart(K)}, CT_PAIR},
                      TypeCase{"MixedTwoThreeFive", {Spade(5), Heart(3), Club(2)}, CT_TWO_THREE_FIVE},
                      TypeCase{"SuitedTwoThreeFive", {Spade(5), Spade(3), Spade(2)}, CT_FLUSH},
                      TypeCase{"KingAceTwoIsNoRun", {Spade(A), Heart(K), Club(2)}, CT_HIGH_CARD},
                      TypeCase{"HighCard", {Spade(A), Heart(9), Club(4)}, CT_HIGH_CARD}),
    [](const auto& info) { return info.param.name; });

TEST_F(ThreeCardRuleLogic, AnyCountButThreeIsHighCard) {
    // Four cards, so that the count of 4 still reads inside the array.
    const BYTE cards[4] = {Spade(K), Heart(K), Club(K), Diamond(K)};
    for (BYTE count : {0, 1, 2, 4}) {
        EXPECT_EQ(logic.GetCardType(cards, count), CT_HIGH_CARD) << int(count);
    }
}

TEST_F(ThreeCardRuleLogic, SortingPutsTheAceFirstAndSpadesBeforeDiamonds) {
    // The ace has value 1 in its byte but sorts above the king; equal values are ordered by suit.
    Hand hand = {Diamond(A), Club(K), Spade(A)};
    logic.SortCardList(hand.data(), HAND_CARD_COUNT);
    EXPECT_EQ(hand, (Hand{Spade(A), Diamond(A), Club(K)}));

    hand = {Heart(2), Club(A), Diamond(K)};
    logic.SortCardList(hand.data(), HAND_CARD_COUNT);
    EXPECT_EQ(hand, (Hand{Club(A), Diamond(K), Heart(2)}));
}

TEST_F(ThreeCardRuleLogic, SortedCopyFindsTheRunInAnyOrder) {
    EXPECT_EQ(TypeOfSorted({Club(Q), Heart(K), Spade(A)}), CT_STRAIGHT);
    EXPECT_EQ(TypeOfSorted({Heart(8), Heart(10), Heart(9)}), CT_STRAIGHT_FLUSH);
}

// The types written from their definitions, on the ranks and suits of the hand.
BYTE ReferenceType(const Hand& hand) {
    std::array<int, HAND_CARD_COUNT> ranks;
    std::ranges::transform(hand, ranks.begin(), [](BYTE c) { return (c & 0x0F) == 1 ? 14 : c & 0x0F; });
    std::ranges::sort(ranks, std::greater{});
    const bool flush = (hand[0] & 0xF0) == (hand[1] & 0xF0) && (hand[1] & 0xF0) == (hand[2] & 0xF0);
    const bool distinct = ranks[0] != ranks[1] && ranks[1] != ranks[2];
    // With distinct ranks in falling order, a spread of 2 means three neighbours. Without the
    // distinct test, 5 5 3 would pass too. Ace, three, two has a spread of 12, since the ace
    // counts 14, and is named separately.
    const bool run = distinct && (ranks[0] - ranks[2] == 2 || ranks == std::array{14, 3, 2});
    if (run) {
        return flush ? CT_STRAIGHT_FLUSH : CT_STRAIGHT;
    }
    if (flush) {
        return CT_FLUSH;
    }
    // The ranks are sorted, so equal ends mean that all three are equal. What is left below
    // without distinct ranks is exactly one pair.
    if (ranks[0] == ranks[2]) {
        return CT_THREE_OF_A_KIND;
    }
    if (!distinct) {
        return CT_PAIR;
    }
    // Suited hands have already returned as flushes, so only a mixed 5 3 2 gets the special type.
    return ranks == std::array{5, 3, 2} ? CT_TWO_THREE_FIVE : CT_HIGH_CARD;
}

TEST_F(ThreeCardRuleLogic, EveryThreeCardHandHasTheTypeOfItsDefinition) {
    std::vector<BYTE> deck;
    for (BYTE suit = 0; suit < 4; ++suit) {
        for (BYTE value = 1; value <= 13; ++value) {
            deck.push_back(static_cast<BYTE>(suit << 4 | value));
        }
    }
    // Indexed by type, with CT_TWO_THREE_FIVE as the highest index.
    std::array<int, CT_TWO_THREE_FIVE + 1> counted{};
    std::array<int, CT_TWO_THREE_FIVE + 1> expected{};
    // Taking a < b < c visits each set of three cards once: 52 x 51 x 50 / 6 = 22100 hands.
    for (std::size_t a = 0; a < deck.size(); ++a) {
        for (std::size_t b = a + 1; b < deck.size(); ++b) {
            for (std::size_t c = b + 1; c < deck.size(); ++c) {
                const Hand hand = {deck[a], deck[b], deck[c]};
                ++counted[TypeOfSorted(hand)];
                ++expected[ReferenceType(hand)];
            }
        }
    }
    EXPECT_EQ(counted, expected);
    // Fixed figures catch an error shared by both classifiers. They add up to 22100; the last one
    // is the mixed 5 3 2, 64 suit choices less the 4 suited ones.
    EXPECT_EQ(counted, (std::array<int, 8>{0, 16380, 3744, 720, 1096, 48, 52, 60}));
}

} // namespace
} // namespace Hessory
