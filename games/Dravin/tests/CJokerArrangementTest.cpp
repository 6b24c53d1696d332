/*
 * Checks how CRuleLogic::ArrangeCards turns jokers into the cards they stand for, and what it does
 * when they fit nothing. Arrange carries most cases: it sorts the input, lets ArrangeCards fill a
 * separate buffer and runs GetCardType over that buffer, so one call yields the flag, the cards,
 * the type and its xiang. The cases with a non-card byte or too many cards call the rules
 * directly. WildJokerTest sends a table of sets through Arrange, some with a type hint. The shared
 * rules object is const, so the cases do not depend on their order.
 */
#include "CRuleLogic.h"

#include "CardBuilders.h"

#include <gtest/gtest.h>

#include <string>

namespace Dravin::testing {
namespace {

const CRuleLogic logic;

struct Arranged {
    bool resolved;
    Cards cards;
    // Read from the arranged cards, not from the input, so a set that stays unresolved is
    // classified as it stands: BJ, BJ, SJ gives CT_THREE_JOKERS although resolved is false.
    BYTE type;
    BYTE xiang;
};

Arranged Arrange(const Cards& cards, BYTE hintType = CT_INVALID) {
    const Cards sorted = Sorted(cards);
    // The buffer starts as 0xEE, which is no card, so a position that ArrangeCards leaves
    // unwritten shows up as a wrong byte in the comparison.
    Arranged result{false, Cards(sorted.size(), 0xEE), CT_INVALID, 0};
    result.resolved =
        logic.ArrangeCards(sorted.data(), static_cast<BYTE>(sorted.size()), result.cards.data(), hintType);
    result.type =
        logic.GetCardType(result.cards.data(), static_cast<BYTE>(result.cards.size()), result.xiang);
    return result;
}

TEST(ArrangeCards, AJokerWithThreeSevensIsAFourCardBombInTheFirstSevensSuit) {
    // Sorting gives BJ, Spade(7), Heart(7), Diamond(7). The joker copies the first seven after it,
    // suit included, which is why Spade(7) is expected twice.
    const Arranged result = Arrange({BJ, Diamond(7), Heart(7), Spade(7)});
    EXPECT_TRUE(result.resolved);
    EXPECT_EQ(result.cards, (Cards{Spade(7), Spade(7), Heart(7), Diamond(7)}));
    EXPECT_EQ(result.type, CT_BOMB);
}

TEST(ArrangeCards, ASetWithoutJokersOrWithOnlyJokersComesBackUnchanged) {
    const Cards plain = Sorted(Faces({3, 4, 5, 6, 7}));
    const Arranged noJokers = Arrange(plain);
    EXPECT_FALSE(noJokers.resolved);
    EXPECT_EQ(noJokers.cards, plain);

    const Arranged onlyJokers = Arrange({BJ, BJ, SJ});
    EXPECT_FALSE(onlyJokers.resolved);
    EXPECT_EQ(onlyJokers.cards, (Cards{BJ, BJ, SJ}));
    EXPECT_EQ(onlyJokers.type, CT_THREE_JOKERS);
}

TEST(ArrangeCards, CardsThatFitNoPlayComeBackUnchanged) {
    // One joker can pair with the three or with the nine but not with both, so no play uses the
    // three cards.
    const Cards cards = Sorted({BJ, Diamond(3), Diamond(9)});
    const Arranged result = Arrange(cards);
    EXPECT_FALSE(result.resolved);
    EXPECT_EQ(result.cards, cards);
}

TEST(ArrangeCards, BytesThatAreNotCardsAreCopiedUnresolved) {
    // 0x5A has 5 in its high nibble, which neither a suit nor a joker has. The set goes to
    // ArrangeCards directly so that the bytes keep this order; the refusal still copies them.
    const Cards cards{BJ, 0x5A, Diamond(5)};
    Cards arranged(3, 0);
    EXPECT_FALSE(logic.ArrangeCards(cards.data(), 3, arranged.data(), CT_INVALID));
    EXPECT_EQ(arranged, cards);
}

TEST(ArrangeCards, NothingIsWrittenForASetLongerThanAHand) {
    // One card over the limit. Unlike the other refusals this one must not copy, because a
    // caller's buffer may hold no more than a hand; the 0xEE filling proves that it stayed
    // untouched.
    const Cards cards(MAX_CARD_COUNT + 1, BJ);
    Cards arranged(cards.size(), 0xEE);
    EXPECT_FALSE(
        logic.ArrangeCards(cards.data(), static_cast<BYTE>(cards.size()), arranged.data(), CT_INVALID));
    EXPECT_EQ(arranged, Cards(cards.size(), 0xEE));
}

// Sets with wild jokers and the play each must become.
struct WildCase {
    // Becomes the test's name through the lambda below, so it must be unique in the table and made
    // of letters, digits or underscores.
    const char* name;
    Cards cards;
    // Settles sets that fit several plays: BJ, SJ, SJ, 4, 5, 6 becomes three pairs with the hint
    // CT_CONSECUTIVE_PAIRS, but the straight 4 to 9 with CT_INVALID.
    BYTE hintType;
    BYTE type;
    BYTE xiang;
    Cards arranged; // empty: any set of the type
};

class WildJokerTest : public ::testing::TestWithParam<WildCase> {};

TEST_P(WildJokerTest, BecomesThePlayItStandsFor) {
    const WildCase& c = GetParam();
    const Arranged result = Arrange(c.cards, c.hintType);
    EXPECT_TRUE(result.resolved);
    EXPECT_EQ(result.type, c.type);
    EXPECT_EQ(result.xiang, c.xiang);
    if (!c.arranged.empty()) {
        // ArrangeCards must hand back its result in descending value order; only the expected
        // cards are sorted here, so a wrong order fails too.
        EXPECT_EQ(result.cards, Sorted(c.arranged));
    }
}

// In the straights, jokers fill gaps first, then extend upwards: 5, 6, 7, 8 becomes 5 to 9. Above
// an ace there is no room, so J, Q, K, A gets a ten below. For bomb runs the expected xiang is the
// shortest bomb plus the number of bombs: 5, 4 and 3 cards with a joker on the last give 4 + 3 =
// 7. Four jokers can be a bomb themselves, as the fives between 4, 6 and 7, giving 4 + 4 = 8. Two
// spare jokers cannot lengthen three bombs, so that run stays at 7.
INSTANTIATE_TEST_SUITE_P(
    Plays, WildJokerTest,
    ::testing::Values(WildCase{"Pair", {SJ, Heart(9)}, CT_INVALID, CT_PAIR, 0, {Heart(9), Heart(9)}},
                      WildCase{"Three", {BJ, SJ, Club(Q)}, CT_INVALID, CT_THREE, 0, {}},
                      WildCase{"FiveCardBomb", Join({{BJ}, Of(2, 4)}), CT_INVALID, CT_BOMB, 5, {}},
                      WildCase{"StraightGap", Join({{BJ}, Faces({5, 6, 8, 9})}), CT_INVALID, CT_STRAIGHT, 0,
                               Faces({5, 6, 7, 8, 9})},
                      WildCase{"StraightTwoGaps", Join({{BJ, SJ}, Faces({4, 6, 8})}), CT_INVALID, CT_STRAIGHT,
                               0, Faces({4, 5, 6, 7, 8})},
                      WildCase{"StraightBelowAce", Join({{BJ}, Faces({J, Q, K, A})}), CT_INVALID, CT_STRAIGHT,
                               0, Faces({10, J, Q, K, A})},
                      WildCase{"StraightAboveTop", Join({{BJ}, Faces({5, 6, 7, 8})}), CT_STRAIGHT,
                               CT_STRAIGHT, 0, Faces({5, 6, 7, 8, 9})},
                      WildCase{"ConsecutivePairs", Join({{BJ}, {Diamond(6)}, Of(5, 2), Of(4, 2)}),
                               CT_CONSECUTIVE_PAIRS, CT_CONSECUTIVE_PAIRS, 0,
                               Join({Of(6, 1), Of(6, 1), Of(5, 2), Of(4, 2)})},
                      WildCase{"PairsFromSinglesByHint",
                               Join({{BJ, SJ, SJ}, Faces({4, 5, 6})}),
                               CT_CONSECUTIVE_PAIRS,
                               CT_CONSECUTIVE_PAIRS,
                               0,
                               {}},
                      WildCase{"StraightFromSinglesWithoutHint", Join({{BJ, SJ, SJ}, Faces({4, 5, 6})}),
                               CT_INVALID, CT_STRAIGHT, 0, Faces({4, 5, 6, 7, 8, 9})},
                      WildCase{"ConsecutiveThrees",
                               Join({{BJ}, Of(6, 3), Of(5, 2), Of(4, 3)}),
                               CT_INVALID,
                               CT_CONSECUTIVE_THREES,
                               0,
                               {}},
                      WildCase{"ThreesFromPairs",
                               Join({{BJ, SJ, SJ}, Of(6, 2), Of(5, 2), Of(4, 2)}),
                               CT_INVALID,
                               CT_CONSECUTIVE_THREES,
                               0,
                               {}},
                      WildCase{"EqualBombRun",
                               Join({{BJ}, Of(4, 4), Of(5, 3), Of(6, 4)}),
                               CT_INVALID,
                               CT_CONSECUTIVE_BOMBS,
                               7,
                               {}},
                      WildCase{"EqualBombRunFromAce",
                               Join({{BJ}, Of(A, 4), Of(2, 3), Of(3, 4)}),
                               CT_INVALID,
                               CT_CONSECUTIVE_BOMBS,
                               7,
                               {}},
                      WildCase{"EqualBombRunWithThrees",
                               Join({{BJ, BJ, SJ}, Of(4, 3), Of(5, 3), Of(6, 3)}),
                               CT_INVALID,
                               CT_CONSECUTIVE_BOMBS,
                               7,
                               {}},
                      WildCase{"UnequalBombRun",
                               Join({{BJ}, Of(4, 5), Of(5, 4), Of(6, 3)}),
                               CT_INVALID,
                               CT_CONSECUTIVE_BOMBS,
                               7,
                               {}},
                      WildCase{"BombRunWithJokerBomb",
                               Join({{BJ, BJ, SJ, SJ}, Of(4, 4), Of(6, 4), Of(7, 4)}),
                               CT_INVALID,
                               CT_CONSECUTIVE_BOMBS,
                               8,
                               {}},
                      WildCase{"BombRunWithLeftoverJokers",
                               Join({{BJ, SJ}, Of(4, 4), Of(5, 4), Of(6, 4)}),
                               CT_INVALID,
                               CT_CONSECUTIVE_BOMBS,
                               7,
                               {}},
                      WildCase{"BombRunDownFromThree",
                               Join({{BJ}, Of(3, 4), Of(2, 4), Of(K, 4), Of(A, 3)}),
                               CT_INVALID,
                               CT_CONSECUTIVE_BOMBS,
                               8,
                               {}}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace Dravin::testing
