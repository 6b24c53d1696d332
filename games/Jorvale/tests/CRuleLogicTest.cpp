/*
 * Checks the ranking, sorting, grouping and classification of stud hands. Small fixed cases come
 * first; then every five-card hand of a 52-card deck is classified both by CRuleLogic and by a
 * separately written reference, and the totals are compared. Cards are bytes with the suit in the
 * high four bits and the value 1 to 13 in the low four. GetCardType is given cards that
 * SortCardList has ordered, or that already stand in order, so new cases should go through
 * TypeOfSorted.
 */
#include "CRuleLogic.h"

#include "CardTesting/CardBytes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <vector>

namespace Jorvale {
namespace {

using Hand = std::array<BYTE, HAND_CARD_COUNT>;

using namespace CardTesting;

class StudRuleLogic : public ::testing::Test {
protected:
    // The list is taken by value: SortCardList works in place, and the copy leaves the caller's
    // cards as they were.
    std::vector<BYTE> Sorted(std::vector<BYTE> cards) const {
        logic.SortCardList(cards.data(), static_cast<BYTE>(cards.size()));
        return cards;
    }
    BYTE TypeOfSorted(std::vector<BYTE> cards) const {
        cards = Sorted(cards);
        return logic.GetCardType(cards.data(), static_cast<BYTE>(cards.size()));
    }

    CRuleLogic logic;
};

// Values 1 and 2 move up by 13, to 14 and 15, while the others keep their face value. This is why
// a two beats an ace in every expectation below.
TEST_F(StudRuleLogic, AceAndTwoRankAboveTheKing) {
    EXPECT_EQ(logic.GetCardLogicValue(Spade(A)), 14);
    EXPECT_EQ(logic.GetCardLogicValue(Heart(2)), 15);
    EXPECT_EQ(logic.GetCardLogicValue(Club(3)), 3);
    EXPECT_EQ(logic.GetCardLogicValue(Diamond(K)), 13);
}

// The equal ranks are passed with the diamond ahead of the spade, so that the suit rule has to
// swap them.
TEST_F(StudRuleLogic, SortingIsByLogicValueThenBySuit) {
    EXPECT_EQ(Sorted({Diamond(A), Spade(A), Club(K)}), (std::vector<BYTE>{Spade(A), Diamond(A), Club(K)}));
    EXPECT_EQ(Sorted({Club(3), Diamond(2), Heart(A), Spade(2), Club(K)}),
              (std::vector<BYTE>{Spade(2), Diamond(2), Heart(A), Club(K), Club(3)}));
}

// The cards may be listed in any order, as the test sorts them. The name becomes part of the
// test's name, so it must be unique and made of letters and digits only.
struct TypeCase {
    const char* name;
    std::vector<BYTE> cards;
    BYTE type;
};

class HandTypes : public StudRuleLogic, public ::testing::WithParamInterface<TypeCase> {};

TEST_P(HandTypes, ClassifiesSortedCards) {
    EXPECT_EQ(TypeOfSorted(GetParam().cards), GetParam().type);
}

// Four cards are enough for a straight or a flush, but three in sequence are only a high card.
// Since the two ranks 15 and the ace 14, 2-A-K-Q-J is a straight (15 down to 11), while A-2-3-4-5
// becomes 15, 14, 5, 4, 3 and is none.
INSTANTIATE_TEST_SUITE_P(
    Table, HandTypes,
    ::testing::Values(
        TypeCase{"StraightFlush", {Spade(K), Spade(Q), Spade(J), Spade(10), Spade(9)}, CT_STRAIGHT_FLUSH},
        TypeCase{"FourOfAKind", {Spade(7), Heart(7), Club(7), Diamond(7), Spade(A)}, CT_FOUR_OF_A_KIND},
        TypeCase{"FullHouse", {Spade(8), Heart(8), Club(8), Spade(K), Heart(K)}, CT_FULL_HOUSE},
        TypeCase{"Flush", {Heart(K), Heart(9), Heart(7), Heart(4), Heart(3)}, CT_FLUSH},
        TypeCase{"AceHighStraight", {Spade(A), Heart(K), Club(Q), Diamond(J), Spade(10)}, CT_STRAIGHT},
        TypeCase{"TwoHighStraight", {Heart(2), Spade(A), Heart(K), Club(Q), Diamond(J)}, CT_STRAIGHT},
        TypeCase{"AceToFiveIsNoStraight", {Spade(A), Heart(2), Club(3), Diamond(4), Spade(5)}, CT_HIGH_CARD},
        TypeCase{"ThreeOfAKind", {Spade(8), Heart(8), Club(8), Spade(K), Heart(A)}, CT_THREE_OF_A_KIND},
        TypeCase{"TwoPairs", {Spade(8), Heart(8), Club(K), Spade(K), Heart(A)}, CT_TWO_PAIRS},
        TypeCase{"OnePair", {Spade(2), Heart(2), Club(K), Spade(9), Heart(4)}, CT_ONE_PAIR},
        TypeCase{"HighCard", {Spade(2), Heart(A), Club(9), Spade(7), Heart(4)}, CT_HIGH_CARD},
        TypeCase{"FourInSequence", {Spade(9), Heart(8), Club(7), Spade(6)}, CT_STRAIGHT},
        TypeCase{"FourOfOneSuit", {Club(K), Club(9), Club(5), Club(3)}, CT_FLUSH},
        TypeCase{"FourWithTwoPairs", {Club(K), Heart(K), Club(5), Diamond(5)}, CT_TWO_PAIRS},
        TypeCase{"ThreeEqualCards", {Club(Q), Heart(Q), Spade(Q)}, CT_THREE_OF_A_KIND},
        TypeCase{"ThreeInSequenceIsNoStraight", {Club(Q), Heart(J), Spade(10)}, CT_HIGH_CARD},
        TypeCase{"TwoEqualCards", {Club(6), Heart(6)}, CT_ONE_PAIR},
        TypeCase{"TwoCards", {Club(6), Heart(5)}, CT_HIGH_CARD},
        TypeCase{"SingleCard", {Club(A)}, CT_HIGH_CARD}),
    [](const auto& info) { return info.param.name; });

// The eights stand ahead of the higher kings, so the groups are told apart by size and not by
// place. The recorded values are logic values, 13 for the king, and the cards keep their order
// from the hand.
TEST_F(StudRuleLogic, GroupAnalysisRecordsEachKind) {
    const Hand hand = {Spade(8), Heart(8), Club(8), Spade(K), Heart(K)};
    CardGroupAnalysis groups;
    logic.AnalyseCardGroups(hand.data(), HAND_CARD_COUNT, groups);
    EXPECT_EQ(groups.threeCount, 1);
    EXPECT_EQ(groups.doubleCount, 1);
    EXPECT_EQ(groups.singleCount, 0);
    EXPECT_EQ(groups.threeValues[0], 8);
    EXPECT_EQ(groups.doubleValues[0], 13);
    EXPECT_EQ((std::vector<BYTE>(groups.threeCards, groups.threeCards + 3)),
              (std::vector<BYTE>{Spade(8), Heart(8), Club(8)}));
    EXPECT_EQ((std::vector<BYTE>(groups.doubleCards, groups.doubleCards + 2)),
              (std::vector<BYTE>{Spade(K), Heart(K)}));
}

// Six single cards and three pairs go in, but only five singles and two pairs are recorded. The
// last single kept is the jack (11) and the last pair the eights, so the ten and the sevens are
// left out. Classifying the three pairs alone still gives two pairs.
TEST_F(StudRuleLogic, TooManyCardsStayInsideTheAnalysis) {
    const BYTE cards[12] = {Spade(2), Spade(A), Spade(K), Spade(Q), Spade(J), Spade(10),
                            Heart(9), Club(9),  Heart(8), Club(8),  Heart(7), Club(7)};
    CardGroupAnalysis groups;
    logic.AnalyseCardGroups(cards, sizeof cards, groups);
    EXPECT_EQ(groups.singleCount, 5);
    EXPECT_EQ(groups.doubleCount, 2);
    EXPECT_EQ(groups.singleValues[4], 11);
    EXPECT_EQ(groups.doubleValues[1], 8);
    EXPECT_EQ(logic.GetCardType(cards + 6, 6), CT_TWO_PAIRS);
}

// The types written from their definitions: ranks as the stud counts them (two 15, ace 14), a
// straight being five consecutive ranks. Plain loops: this runs for every five-card hand in a
// sanitizer build.
BYTE ReferenceType(const Hand& hand) {
    int ranks[HAND_CARD_COUNT];
    for (int i = 0; i < HAND_CARD_COUNT; ++i) {
        const int value = hand[i] & 0x0F;
        const int rank = value <= 2 ? value + 13 : value;
        int j = i;
        // Insertion sort, highest rank first: lower ranks shift one place right until the new one
        // fits. Equal ranks end up side by side, which the run count below needs.
        for (; j > 0 && ranks[j - 1] < rank; --j) {
            ranks[j] = ranks[j - 1];
        }
        ranks[j] = rank;
    }
    int groupsOfSize[HAND_CARD_COUNT] = {};
    int distinct = 0;
    // A run ends where the next rank differs or the hand ends. It is reset to 0 because the loop's
    // ++run makes it 1 for the next card. K-K-K-8-8 gives one group of 3, one group of 2 and two
    // distinct ranks. No run exceeds 4 with distinct cards, so the index stays inside the array.
    for (int i = 0, run = 1; i < HAND_CARD_COUNT; ++i, ++run) {
        if (i + 1 == HAND_CARD_COUNT || ranks[i + 1] != ranks[i]) {
            ++groupsOfSize[run];
            ++distinct;
            run = 0;
        }
    }
    bool flush = true;
    for (BYTE card : hand) {
        flush = flush && (card & 0xF0) == (hand[0] & 0xF0);
    }
    // Five different ranks that span exactly 4 must be consecutive: 15 to 11 passes, while
    // A-2-3-4-5 spans 15 - 3 = 12.
    const bool straight = distinct == 5 && ranks[0] - ranks[4] == 4;
    if (straight && flush) {
        return CT_STRAIGHT_FLUSH;
    }
    if (groupsOfSize[4] == 1) {
        return CT_FOUR_OF_A_KIND;
    }
    // The full house has to be tested before three of a kind, whose condition it also meets.
    if (groupsOfSize[3] == 1 && groupsOfSize[2] == 1) {
        return CT_FULL_HOUSE;
    }
    if (flush) {
        return CT_FLUSH;
    }
    if (straight) {
        return CT_STRAIGHT;
    }
    if (groupsOfSize[3] == 1) {
        return CT_THREE_OF_A_KIND;
    }
    if (groupsOfSize[2] == 2) {
        return CT_TWO_PAIRS;
    }
    return groupsOfSize[2] == 1 ? CT_ONE_PAIR : CT_HIGH_CARD;
}

TEST_F(StudRuleLogic, EveryFiveCardHandHasTheTypeOfItsDefinition) {
    std::vector<BYTE> deck;
    for (BYTE suit = 0; suit < 4; ++suit) {
        for (BYTE value = 1; value <= 13; ++value) {
            deck.push_back(static_cast<BYTE>(suit << 4 | value));
        }
    }
    std::array<int, CT_STRAIGHT_FLUSH + 1> counted{};
    std::array<int, CT_STRAIGHT_FLUSH + 1> expected{};
    Hand hand;
    // Each index starts above the one before, so every set of five cards comes up exactly once,
    // 2598960 in all.
    for (int a = 0; a < 52; ++a)
        for (int b = a + 1; b < 52; ++b)
            for (int c = b + 1; c < 52; ++c)
                for (int d = c + 1; d < 52; ++d)
                    for (int e = d + 1; e < 52; ++e) {
                        hand = {deck[a], deck[b], deck[c], deck[d], deck[e]};
                        ++expected[ReferenceType(hand)];
                        logic.SortCardList(hand.data(), HAND_CARD_COUNT);
                        ++counted[logic.GetCardType(hand.data(), HAND_CARD_COUNT)];
                    }
    // The fixed counts that follow would reveal a mistake shared by both classifiers. Nine runs in
    // four suits make 36 straight flushes; 9 x (1024 - 4) gives 9180 straights, and 4 x 1287 - 36
    // gives 5112 flushes. Entry 0 stays empty because no hand has type 0.
    EXPECT_EQ(counted, expected);
    // Nine runs from 2-A-K-Q-J down to 7-6-5-4-3.
    EXPECT_EQ(counted, (std::array<int, 10>{0, 1303560, 1098240, 123552, 54912, 9180, 5112, 3744, 624, 36}));
}

} // namespace
} // namespace Jorvale
