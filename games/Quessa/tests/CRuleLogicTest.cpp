/*
 * Checks the hand values and the ace separation of CRuleLogic in three ways. A table of named
 * hands fixes the special cases, single tests cover the longest hand and the one beyond it, and an
 * exhaustive run compares the values with a second, simpler calculation. The value tests go
 * through the fixture's ValueOf.
 */
#include "CRuleLogic.h"

#include "CardTesting/CardBytes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <vector>

namespace Quessa {
namespace {

using namespace CardTesting;

class TwentyOneRuleLogic : public ::testing::Test {
protected:
    // The count is narrowed to BYTE, so a hand passed here must have fewer than 256 cards.
    BYTE ValueOf(const std::vector<BYTE>& cards, bool split = false) const {
        return logic.GetCardType(cards.data(), static_cast<BYTE>(cards.size()), split);
    }

    CRuleLogic logic;
};

struct ValueCase {
    // Becomes part of the test's name, so it must be unique in the table and hold only letters,
    // digits or underscores.
    const char* name;
    std::vector<BYTE> cards;
    bool split;
    BYTE value;
};

class HandValues : public TwentyOneRuleLogic, public ::testing::WithParamInterface<ValueCase> {};

TEST_P(HandValues, AreAsTheTableCountsThem) {
    EXPECT_EQ(ValueOf(GetParam().cards, GetParam().split), GetParam().value);
}

// An ace counts 11 only where the total stays within 21: ace, five and ten give 16, not 26. From
// five cards on the number of cards decides instead of the points, so 2, 3, 4, 2, 3 makes 23 and
// not 14, unless the hand is bust. The split flag takes away only the special value of a two-card
// 21.
INSTANTIATE_TEST_SUITE_P(
    Table, HandValues,
    ::testing::Values(
        ValueCase{"AceKing", {Spade(A), Heart(K)}, false, CT_BLACK_JACK},
        ValueCase{"AceKingAfterSplit", {Spade(A), Heart(K)}, true, 21},
        ValueCase{"TwoAces", {Spade(A), Heart(A)}, false, 12},
        ValueCase{"TwoAcesAndTen", {Spade(A), Heart(A), Club(10)}, false, 12},
        ValueCase{"TwoAcesAndNine", {Spade(A), Heart(A), Club(9)}, false, 21},
        ValueCase{"AceFive", {Spade(A), Heart(5)}, false, 16},
        ValueCase{"AceFiveTen", {Spade(A), Heart(5), Club(10)}, false, 16},
        ValueCase{"ThreeCardTwentyOneIsPoints", {Spade(A), Heart(Q), Club(J)}, false, 21},
        ValueCase{"Bust", {Spade(10), Heart(10), Club(2)}, false, CT_BUST},
        ValueCase{"FiveCards", {Spade(2), Heart(3), Club(4), Diamond(2), Spade(3)}, false, 23},
        ValueCase{"FiveCardsAfterSplit", {Spade(2), Heart(3), Club(4), Diamond(2), Spade(3)}, true, 23},
        ValueCase{"SixCards", {Spade(2), Heart(3), Club(4), Diamond(2), Spade(3), Heart(A)}, false, 24},
        ValueCase{"FiveCardsBust", {Spade(2), Heart(3), Club(4), Diamond(K), Spade(Q)}, false, CT_BUST},
        ValueCase{"ThreeSevens", {Spade(7), Heart(7), Club(7)}, false, CT_THREE_SEVENS},
        ValueCase{"SevensWithAnAce", {Spade(A), Heart(7), Club(6), Diamond(7)}, false, 21},
        ValueCase{"EmptyHand", {}, false, CT_NO_HAND}),
    [](const auto& info) { return info.param.name; });

TEST_F(TwentyOneRuleLogic, AcesAreSeparatedFromTheOtherCardsInOrder) {
    const BYTE cards[5] = {Heart(9), Spade(A), Club(K), Diamond(A), Club(3)};
    AceAnalysis aces;
    logic.AnalyseAces(cards, 5, aces);
    EXPECT_EQ(aces.aceCount, 2);
    ASSERT_EQ(aces.otherCount, 3);
    EXPECT_EQ((std::vector<BYTE>(aces.otherCards, aces.otherCards + 3)),
              (std::vector<BYTE>{Heart(9), Club(K), Club(3)}));
}

TEST_F(TwentyOneRuleLogic, ElevenCardsAreTheLongestHand) {
    const std::vector<BYTE> eleven = {Spade(A), Heart(A),   Club(A),  Diamond(A), Spade(2), Heart(2),
                                      Club(2),  Diamond(2), Spade(3), Heart(3),   Club(3)};
    // Four aces, four twos and three threes make 4 + 8 + 9 = 21, so no hand from one deck can hold
    // more cards without going bust.
    EXPECT_EQ(ValueOf(eleven), 11 + CT_FIVE_CARDS_OFFSET);
}

TEST_F(TwentyOneRuleLogic, MoreThanElevenCardsAreNoHand) {
    const std::vector<BYTE> twelve(12, Heart(2));
    EXPECT_EQ(ValueOf(twelve), CT_NO_HAND);
    AceAnalysis aces;
    // A stale count set beforehand shows that AnalyseAces clears its result even when it refuses
    // the hand.
    aces.aceCount = 9;
    logic.AnalyseAces(twelve.data(), static_cast<BYTE>(twelve.size()), aces);
    EXPECT_EQ(aces.aceCount, 0);
    EXPECT_EQ(aces.otherCount, 0);
}

// The value written from its definition: the best total of at most 21 over every way of counting
// the aces as 1 or 11, then the special hands.
BYTE ReferenceValue(const std::vector<BYTE>& values, bool split) {
    const int aces = static_cast<int>(std::ranges::count(values, A));
    int hard = 0;
    for (BYTE value : values) {
        hard += std::min<int>(value, 10);
    }
    int best = -1;
    for (int elevens = 0; elevens <= aces; ++elevens) {
        // Raising an ace from 1 to 11 adds 10. Two aces and a nine give 11, 21 and 31, of which 21
        // is kept.
        const int total = hard + 10 * elevens;
        if (total <= 21) {
            best = std::max(best, total);
        }
    }
    const int count = static_cast<int>(values.size());
    // Comes before the test for five cards, so a long hand above 21 stays bust.
    if (best < 0) {
        return CT_BUST;
    }
    if (count == 2 && best == 21 && !split) {
        return CT_BLACK_JACK;
    }
    if (count >= 5) {
        return static_cast<BYTE>(count + 18);
    }
    if (count == 3 && std::ranges::count(values, 7) == 3) {
        return CT_THREE_SEVENS;
    }
    return static_cast<BYTE>(best);
}

// Every choice of card values up to six cards, which is every hand up to the order of its cards.
TEST_F(TwentyOneRuleLogic, EveryHandUpToSixCardsHasTheValueOfItsDefinition) {
    std::vector<BYTE> values;
    // Values are added in non-descending order only, so each combination turns up once: 27132 of
    // them with the empty hand, each tried with and without a split.
    std::function<void(BYTE)> extend = [&](BYTE lowest) {
        for (bool split : {false, true}) {
            std::vector<BYTE> cards;
            for (std::size_t k = 0; k < values.size(); ++k) {
                // The suit in the upper four bits follows the position and repeats from the fifth
                // card on. Five equal values therefore contain the same card twice, which does no
                // harm because the reference looks at values alone.
                cards.push_back(static_cast<BYTE>((k % 4) << 4 | values[k]));
            }
            // A failed ASSERT leaves only the current call of the lambda; the callers still take
            // their value back and go on.
            ASSERT_EQ(ValueOf(cards, split), ReferenceValue(values, split))
                << ::testing::PrintToString(values);
        }
        if (values.size() == 6) {
            return;
        }
        for (BYTE value = lowest; value <= K; ++value) {
            values.push_back(value);
            extend(value);
            values.pop_back();
        }
    };
    extend(A);
}

} // namespace
} // namespace Quessa
