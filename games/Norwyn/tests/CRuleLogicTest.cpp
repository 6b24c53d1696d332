/*
 * Checks the rule class in three ways: named hands with worked results, edge cases of the sum, and
 * exhaustive runs against a second implementation. ReferenceValue is that second implementation;
 * it takes nothing from CRuleLogic but the value constants, so the two can disagree. The
 * exhaustive tests lean on it, one for the value of every hand from a 52-card deck, the other for
 * whether a bull exists before the arrangement is examined.
 */
#include "CRuleLogic.h"

#include "CardTesting/CardBytes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <vector>

namespace Norwyn {
namespace {

using Hand = std::array<BYTE, HAND_CARD_COUNT>;

using namespace CardTesting;
// The low four bits are 14 and 15, above the king's 13, so the cap at ten covers the jokers too.
constexpr BYTE SMALL_JOKER = 0x4E, BIG_JOKER = 0x4F;

class NiuNiuRuleLogic : public ::testing::Test {
protected:
    BYTE TypeOf(const Hand& hand) const { return logic.GetCardType(hand.data(), HAND_CARD_COUNT); }

    CRuleLogic logic;
};

TEST_F(NiuNiuRuleLogic, PointsAreTheValueCappedAtTen) {
    EXPECT_EQ(logic.GetCardLogicValue(Spade(A)), 1);
    EXPECT_EQ(logic.GetCardLogicValue(Heart(9)), 9);
    EXPECT_EQ(logic.GetCardLogicValue(Club(10)), 10);
    EXPECT_EQ(logic.GetCardLogicValue(Diamond(K)), 10);
    EXPECT_EQ(logic.GetCardLogicValue(SMALL_JOKER), 10);
    EXPECT_EQ(logic.GetCardLogicValue(BIG_JOKER), 10);
}

// When arranged is false, arrangement repeats hand, because a hand without a bull must come back
// unchanged.
struct HandCase {
    const char* name;
    Hand hand;
    BYTE value;
    bool arranged;
    Hand arrangement;
};

// Joins the fixture with the parameter interface, so each case has both TypeOf and GetParam.
class Hands : public NiuNiuRuleLogic, public ::testing::WithParamInterface<HandCase> {};

TEST_P(Hands, HaveTheirValue) {
    EXPECT_EQ(TypeOf(GetParam().hand), GetParam().value);
}

TEST_P(Hands, ArrangeBullCardsFirst) {
    Hand hand = GetParam().hand;
    EXPECT_EQ(logic.ArrangeBullCards(hand.data(), HAND_CARD_COUNT), GetParam().arranged);
    EXPECT_EQ(hand, GetParam().arrangement);
}

// Several bulls can exist in one hand, so the expected order fixes which is taken: the first pair
// by position whose points match the total modulo ten goes last. In BullBullFirstPairFound the
// total is 30; 2 and 8 already match, so K, 4, 6 lead, although 4 and 6 would also do as the pair.
INSTANTIATE_TEST_SUITE_P(Table, Hands,
                         ::testing::Values(HandCase{"FacesAndFive",
                                                    {Spade(K), Heart(Q), Club(J), Diamond(10), Spade(5)},
                                                    5,
                                                    true,
                                                    {Heart(Q), Club(J), Diamond(10), Spade(K), Spade(5)}},
                                           HandCase{"BullOne",
                                                    {Spade(3), Heart(7), Club(K), Diamond(5), Spade(6)},
                                                    1,
                                                    true,
                                                    {Spade(3), Heart(7), Club(K), Diamond(5), Spade(6)}},
                                           HandCase{"BullBullFromFives",
                                                    {Spade(5), Heart(5), Club(K), Diamond(Q), Spade(J)},
                                                    OX_VALUE_BULL_BULL,
                                                    true,
                                                    {Club(K), Diamond(Q), Spade(J), Spade(5), Heart(5)}},
                                           HandCase{"BullBullFirstPairFound",
                                                    {Spade(2), Heart(8), Club(K), Diamond(4), Spade(6)},
                                                    OX_VALUE_BULL_BULL,
                                                    true,
                                                    {Club(K), Diamond(4), Spade(6), Spade(2), Heart(8)}},
                                           HandCase{"NoBull",
                                                    {Spade(A), Heart(2), Club(3), Diamond(4), Spade(10)},
                                                    OX_VALUE_NONE,
                                                    false,
                                                    {Spade(A), Heart(2), Club(3), Diamond(4), Spade(10)}},
                                           HandCase{"FourFacesAndTen",
                                                    {Spade(K), Heart(Q), Club(J), Diamond(K), Spade(10)},
                                                    OX_VALUE_FOUR_FACES,
                                                    true,
                                                    {Club(J), Diamond(K), Spade(10), Spade(K), Heart(Q)}},
                                           HandCase{"FiveFaces",
                                                    {Spade(K), Heart(Q), Club(J), Diamond(K), Club(Q)},
                                                    OX_VALUE_FIVE_FACES,
                                                    true,
                                                    {Club(J), Diamond(K), Club(Q), Spade(K), Heart(Q)}},
                                           HandCase{"FourFacesAndNine",
                                                    {Spade(K), Heart(Q), Club(J), Diamond(K), Heart(9)},
                                                    9,
                                                    true,
                                                    {Heart(Q), Club(J), Diamond(K), Spade(K), Heart(9)}}),
                         [](const auto& info) { return info.param.name; });

// One suit throughout or four jacks earns nothing extra; just the count of faces and tens decides.
TEST_F(NiuNiuRuleLogic, SpecialHandsIgnoreTheSuits) {
    EXPECT_EQ(TypeOf({Diamond(K), Diamond(Q), Diamond(J), Diamond(K), Diamond(10)}), OX_VALUE_FOUR_FACES);
    EXPECT_EQ(TypeOf({Heart(J), Club(J), Spade(J), Diamond(J), Heart(Q)}), OX_VALUE_FIVE_FACES);
}

// An empty sum is 0, a multiple of ten, so IsSumOfTen is true while there is still no bull to
// arrange. The null pointer must not be read when the count is 0.
TEST_F(NiuNiuRuleLogic, NoCards) {
    EXPECT_EQ(logic.GetCardType(nullptr, 0), OX_VALUE_NONE);
    EXPECT_TRUE(logic.IsSumOfTen(nullptr, 0));
    EXPECT_FALSE(logic.ArrangeBullCards(nullptr, 0));
}

// By face value K, Q, 10 would give 13 + 12 + 10 = 35; by points they give 30. The other rows give
// 9 + 1 + 10 = 20 and 9 + 2 + 10 = 21.
TEST_F(NiuNiuRuleLogic, SumOfTenCountsPointsNotValues) {
    const BYTE faces[3] = {Spade(K), Heart(Q), Club(10)};
    const BYTE twenty[3] = {Spade(9), Heart(A), Club(K)};
    const BYTE twentyOne[3] = {Spade(9), Heart(2), Club(K)};
    EXPECT_TRUE(logic.IsSumOfTen(faces, 3));
    EXPECT_TRUE(logic.IsSumOfTen(twenty, 3));
    EXPECT_FALSE(logic.IsSumOfTen(twentyOne, 3));
}

TEST_F(NiuNiuRuleLogic, LongRowsSumWithoutWrapping) {
    // 26 faces: 260 points, which a byte would hold as 4.
    const std::vector<BYTE> faces(26, Spade(K));
    // A wrapped sum of 4 is no multiple of ten, so summing in a byte would fail here.
    EXPECT_TRUE(logic.IsSumOfTen(faces.data(), static_cast<BYTE>(faces.size())));
}

// The value written from its definition: a bull is three cards summing to a multiple of ten, and
// the other two give the points. Plain loops: this runs for every five-card hand in a sanitizer build.
BYTE ReferenceValue(const Hand& hand) {
    int points[HAND_CARD_COUNT];
    int faces = 0;
    int tens = 0;
    int total = 0;
    for (int k = 0; k < HAND_CARD_COUNT; ++k) {
        // Faces and tens are counted from the raw value, since after the cap a king and a ten both
        // read 10.
        const int value = hand[k] & 0x0F;
        faces += value > 10;
        tens += value == 10;
        points[k] = value > 10 ? 10 : value;
        total += points[k];
    }
    // The special hands must be decided before the search: K, Q, J, K, 10 totals 50 and would
    // otherwise come out as OX_VALUE_BULL_BULL.
    if (faces == 5) {
        return OX_VALUE_FIVE_FACES;
    }
    if (faces == 4 && tens == 1) {
        return OX_VALUE_FOUR_FACES;
    }
    for (int a = 0; a < HAND_CARD_COUNT; ++a)
        for (int b = a + 1; b < HAND_CARD_COUNT; ++b)
            for (int c = b + 1; c < HAND_CARD_COUNT; ++c) {
                // The first bull found is enough. Its three cards add 0 modulo ten, so the other
                // two always match the total: 3, 7, K, 5, 6 totals 31, the bull 3, 7, K takes 20,
                // and 5 + 6 = 11 leaves 1 either way.
                if ((points[a] + points[b] + points[c]) % 10 == 0) {
                    return total % 10 == 0 ? OX_VALUE_BULL_BULL : total % 10;
                }
            }
    return OX_VALUE_NONE;
}

TEST_F(NiuNiuRuleLogic, EveryFiveCardHandHasTheValueOfItsDefinition) {
    std::vector<BYTE> deck;
    for (BYTE suit = 0; suit < 4; ++suit) {
        for (BYTE value = 1; value <= 13; ++value) {
            deck.push_back(static_cast<BYTE>(suit << 4 | value));
        }
    }
    // Indexed by hand value, so OX_VALUE_FIVE_FACES must stay the largest value either function
    // returns; a larger one would write past the end.
    std::array<int, OX_VALUE_FIVE_FACES + 1> counted{};
    std::array<int, OX_VALUE_FIVE_FACES + 1> expected{};
    Hand hand;
    // Rising indices visit each set of five cards once, whatever its order: 2,598,960 hands. The
    // tallies are compared once after the loops, so a failure shows which value's count is off,
    // not which hand.
    for (int a = 0; a < 52; ++a)
        for (int b = a + 1; b < 52; ++b)
            for (int c = b + 1; c < 52; ++c)
                for (int d = c + 1; d < 52; ++d)
                    for (int e = d + 1; e < 52; ++e) {
                        hand = {deck[a], deck[b], deck[c], deck[d], deck[e]};
                        ++counted[TypeOf(hand)];
                        ++expected[ReferenceValue(hand)];
                    }
    EXPECT_EQ(counted, expected);
    // Equal tallies would also result if neither side ever returned the special values, so their
    // presence is checked separately.
    EXPECT_GT(counted[OX_VALUE_FOUR_FACES], 0);
    EXPECT_GT(counted[OX_VALUE_FIVE_FACES], 0);
}

// Every order of card values: the arrangement keeps the cards, puts a bull first and keeps the order
// of the three and of the two.
TEST_F(NiuNiuRuleLogic, ArrangementOfEveryOrderOfValuesPutsABullFirst) {
    Hand hand;
    // Each code is a five-digit number in base 13, lowest digit first, one digit per card: 371,293
    // orders. Code 14 has the digits 1, 1, 0, 0, 0 and gives the values 2, 2, 1, 1, 1.
    for (int code = 0; code < 13 * 13 * 13 * 13 * 13; ++code) {
        for (int k = 0, rest = code; k < 5; ++k, rest /= 13) {
            // The fifth card gets 4 in its upper bits, which no deck suit uses; with values up to
            // 13 it stops at 0x4D, short of the jokers.
            hand[k] = static_cast<BYTE>(k << 4 | (rest % 13 + 1)); // distinct suits tell the cards apart
        }
        Hand arranged = hand;
        const bool bull = ReferenceValue(hand) != OX_VALUE_NONE;
        ASSERT_EQ(logic.ArrangeBullCards(arranged.data(), HAND_CARD_COUNT), bull) << code;
        if (!bull) {
            ASSERT_EQ(arranged, hand);
            continue;
        }
        ASSERT_TRUE(logic.IsSumOfTen(arranged.data(), 3)) << code;
        // The upper bits hold each card's original position, so ascending bytes mean the original
        // order was kept within the three, and likewise within the two below.
        ASSERT_TRUE(std::ranges::is_sorted(arranged.begin(), arranged.begin() + 3)) << code;
        ASSERT_TRUE(std::ranges::is_sorted(arranged.begin() + 3, arranged.end())) << code;
        // All five bytes differ, so this catches a card that was lost or doubled while being
        // moved.
        ASSERT_TRUE(std::ranges::is_permutation(arranged, hand)) << code;
    }
}

} // namespace
} // namespace Norwyn
