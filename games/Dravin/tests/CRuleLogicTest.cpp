/*
 * Pins down the rules in CRuleLogic that the game relies on: card values, counting tables, runs,
 * play types, sorting, comparison, removal and straight completion. Larger rule sets are tables of
 * cases whose cards are sorted by value before the call, since a play is judged in that order;
 * small ones are single tests with literal cards. Expected cards are mostly built with the same
 * Sorted helper, so the sorting tests, which spell out whole orders, carry weight for the others.
 * The shared rules object is const and holds nothing between tests.
 */
#include "CRuleLogic.h"

#include "CardBuilders.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <string>

namespace Dravin::testing {
namespace {

const CRuleLogic logic;

BYTE TypeOf(const Cards& cards, BYTE* xiangOut = nullptr) {
    // Starts at a value no case expects, so an expected 0 proves that GetCardType wrote it, also
    // for an invalid set.
    BYTE xiang = 0xFF;
    const BYTE type = logic.GetCardType(cards.data(), static_cast<BYTE>(cards.size()), xiang);
    if (xiangOut != nullptr) {
        *xiangOut = xiang;
    }
    return type;
}

// --- Values ---------------------------------------------------------------------------------------

TEST(CardValues, LogicValueRanksTheTwoAndTheJokersAboveTheAce) {
    // Faces from three to king keep their number. The ace moves from 1 to 14 and the two from 2 to
    // 15, which puts both above the king and below the jokers at 16 and 17.
    EXPECT_EQ(logic.GetCardLogicValue(Diamond(3)), 3);
    EXPECT_EQ(logic.GetCardLogicValue(Spade(K)), 13);
    EXPECT_EQ(logic.GetCardLogicValue(Heart(A)), 14);
    EXPECT_EQ(logic.GetCardLogicValue(Club(2)), 15);
    EXPECT_EQ(logic.GetCardLogicValue(SJ), 16);
    EXPECT_EQ(logic.GetCardLogicValue(BJ), 17);
}

TEST(CardValues, MakeCardDataFollowsTheValueIndex) {
    // Value indexes start at the three, so index 10 is face 13, the king. The second argument is
    // the suit in the order diamonds, clubs, hearts, spades, which becomes the high nibble.
    EXPECT_EQ(logic.MakeCardData(0, 0), Diamond(3));
    EXPECT_EQ(logic.MakeCardData(10, 3), Spade(K));
    EXPECT_EQ(logic.MakeCardData(INDEX_ACE, 2), Heart(A));
    EXPECT_EQ(logic.MakeCardData(INDEX_TWO, 1), Club(2));
    EXPECT_EQ(logic.MakeCardData(INDEX_SMALL_JOKER, 0), SJ);
    // A joker has no suit to choose, so suit 4 is accepted here, while the same suit with index 5
    // gives no card below.
    EXPECT_EQ(logic.MakeCardData(INDEX_BIG_JOKER, 4), BJ);
}

TEST(CardValues, MakeCardDataGivesNoCardOutsideTheIndexAndSuits) {
    EXPECT_EQ(logic.MakeCardData(VALUE_INDEX_COUNT, 0), 0);
    // The largest byte must be refused as well, not wrapped round to a small index.
    EXPECT_EQ(logic.MakeCardData(0xFF, 0), 0);
    EXPECT_EQ(logic.MakeCardData(5, 4), 0);
}

TEST(CardValues, OnlySuitsZeroToThreeWithAFaceOrTheJokersAreCards) {
    EXPECT_TRUE(logic.IsValidCard(Spade(K)));
    EXPECT_TRUE(logic.IsValidCard(SJ));
    EXPECT_FALSE(logic.IsValidCard(0));
    EXPECT_FALSE(logic.IsValidCard(0x0E)); // a joker's face in a suit
    EXPECT_FALSE(logic.IsValidCard(0x41)); // a joker's suit with a face
    // High nibble 5 is beyond both the four suits and the jokers, so even a good face does not
    // make it a card.
    EXPECT_FALSE(logic.IsValidCard(0x53));
}

// --- Tables ---------------------------------------------------------------------------------------

TEST(CardTables, GroupTableCollectsRunsByTheirLength) {
    const Cards cards = Sorted(Join({Of(7, 4), Of(9, 2), Of(5, 2), Faces({K, 3})}));
    CardGroupTable groups;
    logic.AnalyseCardGroups(cards.data(), static_cast<BYTE>(cards.size()), groups);

    // The row is the run length less one, and the count is of runs, not cards: K and 3 are two
    // runs of one, the sevens one run of four.
    EXPECT_EQ(groups.count[0], 2);
    EXPECT_EQ(groups.count[1], 2);
    EXPECT_EQ(groups.count[2], 0);
    EXPECT_EQ(groups.count[3], 1);
    EXPECT_EQ(Cards(groups.cards[0], groups.cards[0] + 2), (Cards{Diamond(K), Diamond(3)}));
    // Two pairs fill four places in their row, so reading a row takes its count times the run
    // length. Higher values come first.
    EXPECT_EQ(Cards(groups.cards[1], groups.cards[1] + 4), Sorted(Join({Of(9, 2), Of(5, 2)})));
    EXPECT_EQ(Cards(groups.cards[3], groups.cards[3] + 4), Sorted(Of(7, 4)));
}

TEST(CardTables, GroupTableLeavesOutRunsLongerThanTenAndRefusesLongSets) {
    // The builder repeats suits after four cards, so this is one run of twelve equal values. It
    // has no row in the table, and it must not be split into shorter runs either.
    const Cards twelveSevens = Join({Of(7, 8), Of(7, 4)});
    CardGroupTable groups;
    logic.AnalyseCardGroups(twelveSevens.data(), 12, groups);
    EXPECT_TRUE(std::all_of(std::begin(groups.count), std::end(groups.count), [](BYTE n) { return n == 0; }));

    // The second refusal concerns the length of the whole set: one card over a hand is not
    // analysed.
    const Cards tooMany(MAX_CARD_COUNT + 1, Diamond(5));
    logic.AnalyseCardGroups(tooMany.data(), static_cast<BYTE>(tooMany.size()), groups);
    EXPECT_EQ(groups.count[0], 0);
}

TEST(CardTables, LogicValueTableHasSixBytesPerValueFromOffsetOne) {
    const Cards cards{Diamond(3), Spade(A), Spade(A), Club(2), SJ, BJ, 0, 0x5A};
    CardValueTable table;
    logic.AnalyseLogicValues(cards.data(), static_cast<BYTE>(cards.size()), table);
    // The table is compared as raw bytes because its layout is part of what is tested. Reordering
    // its fields or adding padding fails here even if the named fields still hold the right
    // counts.
    std::array<BYTE, sizeof(CardValueTable)> raw{};
    std::memcpy(raw.data(), &table, raw.size());

    // Byte 0 is the total, followed by six bytes for each value from 3 up: 6 * 3 - 17 = 1 for the
    // three and 6 * 17 - 17 = 85 for the big joker, whose last byte is at 90. Fields 0 to 3 count
    // the suits, 4 the jokers and 5 the sum.
    const auto at = [&](int value, int field) { return raw[6 * value - 17 + field]; };
    EXPECT_EQ(raw[0], 6); // the zero byte and the non-card are not counted
    EXPECT_EQ(at(3, 0), 1);
    EXPECT_EQ(at(3, 5), 1);
    // Both aces are spades, so they land in the same suit field, and the sum in field 5 agrees.
    EXPECT_EQ(at(14, 3), 2);
    EXPECT_EQ(at(14, 5), 2);
    EXPECT_EQ(at(15, 1), 1);
    EXPECT_EQ(at(16, 4), 1);
    EXPECT_EQ(at(17, 4), 1);
    EXPECT_EQ(at(17, 5), 1);
}

TEST(CardTables, FaceValueTablePutsAcesAndTwosBelowTheThree) {
    const Cards cards{Heart(A), Club(2), Diamond(3), BJ};
    CardValueTable table;
    logic.AnalyseFaceValues(cards.data(), static_cast<BYTE>(cards.size()), table);
    std::array<BYTE, sizeof(CardValueTable)> raw{};
    std::memcpy(raw.data(), &table, raw.size());

    // The same six-byte rows, but ordered by face: the ace starts at 6 - 5 = 1, the two at 7, the
    // three at 13. The big joker is face 15 and starts at 85, so the table is as long as the one
    // by logic value.
    const auto at = [&](int face, int field) { return raw[6 * face - 5 + field]; };
    EXPECT_EQ(raw[0], 4);
    EXPECT_EQ(at(1, 2), 1);
    EXPECT_EQ(at(2, 1), 1);
    EXPECT_EQ(at(3, 0), 1);
    EXPECT_EQ(at(15, 4), 1);
    EXPECT_EQ(at(15, 5), 1);
}

// --- Consecutive values ---------------------------------------------------------------------------

struct ConsecutiveCase {
    const char* name;
    Cards cards;
    BYTE groupSize;
    // Expected result when the last argument allows a run to use the two or go on past the ace. K,
    // A, 2, 3, 4 is a run then.
    bool wrapped;
    // Expected result without wrapping: the ace is only the top end, after the king, and a two
    // fits no run.
    bool plain;
};

class ConsecutiveTest : public ::testing::TestWithParam<ConsecutiveCase> {};

TEST_P(ConsecutiveTest, MatchesTheRunRules) {
    const ConsecutiveCase& c = GetParam();
    // Sorting by value puts the two and the ace first, so A, 2, 3, 4, 5 arrives as 2, A, 5, 4, 3.
    // A wrapped run therefore cannot be recognised by comparing neighbours alone.
    const Cards cards = Sorted(c.cards);
    const BYTE count = static_cast<BYTE>(cards.size());
    EXPECT_EQ(logic.IsConsecutive(cards.data(), count, c.groupSize, true), c.wrapped);
    EXPECT_EQ(logic.IsConsecutive(cards.data(), count, c.groupSize, false), c.plain);
}

// TwoWithGap makes sure that wrapping does not excuse a missing three. NotAMultiple passes a good
// run of five singles with group size 2, which cannot divide it into pairs.
INSTANTIATE_TEST_SUITE_P(
    Runs, ConsecutiveTest,
    ::testing::Values(ConsecutiveCase{"ThreeToSeven", Faces({3, 4, 5, 6, 7}), 1, true, true},
                      ConsecutiveCase{"TenToAce", Faces({10, J, Q, K, A}), 1, true, true},
                      ConsecutiveCase{"AceToFive", Faces({A, 2, 3, 4, 5}), 1, true, false},
                      ConsecutiveCase{"TwoToSix", Faces({2, 3, 4, 5, 6}), 1, true, false},
                      ConsecutiveCase{"JackToTwo", Faces({J, Q, K, A, 2}), 1, true, false},
                      ConsecutiveCase{"KingToFour", Faces({K, A, 2, 3, 4}), 1, true, false},
                      ConsecutiveCase{"Gap", Faces({3, 4, 5, 6, 8}), 1, false, false},
                      ConsecutiveCase{"TwoWithGap", Faces({2, 4, 5, 6, 7}), 1, false, false},
                      ConsecutiveCase{"Pairs", Join({Of(4, 2), Of(5, 2), Of(6, 2)}), 2, true, true},
                      ConsecutiveCase{"NotAMultiple", Faces({3, 4, 5, 6, 7}), 2, false, false}),
    [](const auto& info) { return std::string(info.param.name); });

// Both counts are checked for zero, so a caller may ask about an empty selection without testing
// for it first.
TEST(Consecutive, EmptyOrZeroGroupSizeIsNoRun) {
    const Cards cards = Faces({5, 4, 3});
    EXPECT_FALSE(logic.IsConsecutive(cards.data(), 0, 1, true));
    EXPECT_FALSE(logic.IsConsecutive(cards.data(), 3, 0, true));
}

// --- Play types -----------------------------------------------------------------------------------

struct TypeCase {
    const char* name;
    Cards cards;
    BYTE type;
    // The bomb's rank. For one bomb it is the number of cards; for a run it is the shortest bomb
    // plus the number of bombs, so 5, 4 and 4 cards give 4 + 3 = 7, and three bombs of five give
    // 8. Three jokers count 6 and four count 7. Other types and invalid sets give 0.
    BYTE xiang;
};

class CardTypeTest : public ::testing::TestWithParam<TypeCase> {};

TEST_P(CardTypeTest, ClassifiesTheSortedSet) {
    const TypeCase& c = GetParam();
    BYTE xiang = 0xFF;
    EXPECT_EQ(TypeOf(Sorted(c.cards), &xiang), c.type);
    EXPECT_EQ(xiang, c.xiang);
}

// The shortest plays are five cards for a straight and three groups for pairs, threes or bombs;
// one less of each is listed as invalid. Straights and pairs end at the ace and may not touch the
// two, but bomb runs may pass through it: K, A, 2, 3, 4 in fours give 4 + 5 = 9. Two different
// jokers are no pair, though three jokers are a play in either mix. The last two rows hold bytes
// that are no cards, which must spoil the set instead of being compared by value.
INSTANTIATE_TEST_SUITE_P(
    Plays, CardTypeTest,
    ::testing::Values(
        TypeCase{"Empty", {}, CT_INVALID, 0}, TypeCase{"Single", Faces({5}), CT_SINGLE, 0},
        TypeCase{"SingleJoker", {BJ}, CT_SINGLE, 0}, TypeCase{"Pair", Of(5, 2), CT_PAIR, 0},
        TypeCase{"BigJokerPair", {BJ, BJ}, CT_PAIR, 0}, TypeCase{"TwoJokers", {BJ, SJ}, CT_INVALID, 0},
        TypeCase{"TwoValues", Faces({5, 6}), CT_INVALID, 0}, TypeCase{"Three", Of(9, 3), CT_THREE, 0},
        TypeCase{"ThreeJokersTwoBig", {BJ, BJ, SJ}, CT_THREE_JOKERS, 6},
        TypeCase{"ThreeJokersTwoSmall", {BJ, SJ, SJ}, CT_THREE_JOKERS, 6},
        TypeCase{"PairAndSingle", Join({Of(5, 2), Faces({6})}), CT_INVALID, 0},
        TypeCase{"FourJokers", {BJ, BJ, SJ, SJ}, CT_FOUR_JOKERS, 7},
        TypeCase{"Straight", Faces({3, 4, 5, 6, 7}), CT_STRAIGHT, 0},
        TypeCase{"StraightToAce", Faces({9, 10, J, Q, K, A}), CT_STRAIGHT, 0},
        TypeCase{"StraightThroughTwo", Faces({J, Q, K, A, 2}), CT_INVALID, 0},
        TypeCase{"StraightFromTwo", Faces({2, 3, 4, 5, 6}), CT_INVALID, 0},
        TypeCase{"FourInARow", Faces({3, 4, 5, 6}), CT_INVALID, 0},
        TypeCase{"ConsecutivePairs", Join({Of(3, 2), Of(4, 2), Of(5, 2)}), CT_CONSECUTIVE_PAIRS, 0},
        TypeCase{"PairsToAce", Join({Of(Q, 2), Of(K, 2), Of(A, 2)}), CT_CONSECUTIVE_PAIRS, 0},
        TypeCase{"PairsThroughTwo", Join({Of(K, 2), Of(A, 2), Of(2, 2)}), CT_INVALID, 0},
        TypeCase{"TwoPairs", Join({Of(3, 2), Of(4, 2)}), CT_INVALID, 0},
        TypeCase{"ConsecutiveThrees", Join({Of(3, 3), Of(4, 3), Of(5, 3)}), CT_CONSECUTIVE_THREES, 0},
        TypeCase{"TwoThrees", Join({Of(3, 3), Of(4, 3)}), CT_INVALID, 0},
        TypeCase{"FourCardBomb", Of(5, 4), CT_BOMB, 4}, TypeCase{"EightCardBomb", Of(K, 8), CT_BOMB, 8},
        TypeCase{"TenCardBomb", Join({Of(6, 8), Of(6, 2)}), CT_BOMB, 10},
        TypeCase{"ThreeBombsInARow", Join({Of(4, 4), Of(5, 4), Of(6, 4)}), CT_CONSECUTIVE_BOMBS, 7},
        TypeCase{"FourBombsInARow", Join({Of(3, 4), Of(4, 4), Of(5, 4), Of(6, 4)}), CT_CONSECUTIVE_BOMBS, 8},
        TypeCase{"LongerTopBomb", Join({Of(4, 4), Of(5, 4), Of(6, 5)}), CT_CONSECUTIVE_BOMBS, 7},
        TypeCase{"LongerBottomBomb", Join({Of(4, 5), Of(5, 4), Of(6, 4)}), CT_CONSECUTIVE_BOMBS, 7},
        TypeCase{"FiveCardBombsInARow", Join({Of(7, 5), Of(8, 5), Of(9, 5)}), CT_CONSECUTIVE_BOMBS, 8},
        TypeCase{"BombsThroughTwo", Join({Of(K, 4), Of(A, 4), Of(2, 4), Of(3, 4), Of(4, 4)}),
                 CT_CONSECUTIVE_BOMBS, 9},
        TypeCase{"BombsFromAce", Join({Of(A, 4), Of(2, 4), Of(3, 4)}), CT_CONSECUTIVE_BOMBS, 7},
        TypeCase{"BombsWithGap", Join({Of(4, 4), Of(5, 4), Of(7, 4)}), CT_INVALID, 0},
        TypeCase{"TwoBombs", Join({Of(4, 5), Of(5, 5)}), CT_INVALID, 0},
        TypeCase{"BombsAndAThree", Join({Of(4, 4), Of(5, 4), Of(6, 3)}), CT_INVALID, 0},
        TypeCase{"NotACardInAPair", {0x5E, SJ}, CT_INVALID, 0},
        TypeCase{"ZeroInAStraight", {7, 6, 5, 4, 0}, CT_INVALID, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(CardType, SetsLongerThanAHandAreInvalid) {
    // Equal cards would be a bomb if only their values were looked at, so the length has to be
    // checked too.
    const Cards tooMany(MAX_CARD_COUNT + 1, Diamond(5));
    EXPECT_EQ(TypeOf(tooMany), CT_INVALID);
}

// --- Sorting --------------------------------------------------------------------------------------

TEST(SortCardList, ByValueOrdersByLogicValueThenByCardByte) {
    Cards cards{Diamond(3), Spade(A), BJ, Heart(2), Club(3), SJ, Heart(A)};
    logic.SortCardList(cards.data(), static_cast<BYTE>(cards.size()), SORT_BY_VALUE);
    // Equal values are ordered by the whole card byte, highest first: Spade(A) is 0x31 and
    // precedes Heart(A), 0x21. The order is therefore fixed for a given set, which lets tests
    // compare whole vectors.
    EXPECT_EQ(cards, (Cards{BJ, SJ, Heart(2), Spade(A), Heart(A), Club(3), Diamond(3)}));
}

TEST(SortCardList, ByFaceOrdersByTheLowNibble) {
    Cards cards{Diamond(3), Spade(A), BJ, Heart(2), SJ, Club(K)};
    logic.SortCardList(cards.data(), static_cast<BYTE>(cards.size()), SORT_BY_FACE);
    // By low nibble the ace is 1 and the two is 2, so they fall behind the three, where value
    // order has them ahead of the king. The jokers stay in front.
    EXPECT_EQ(cards, (Cards{BJ, SJ, Club(K), Diamond(3), Heart(2), Spade(A)}));
}

TEST(SortCardList, ByGroupPutsLargerGroupsFirstEachByValue) {
    // Four sevens come first, then the threes by value (8, 5), the pairs (K, 3) and the nine. A
    // lower group goes ahead of a higher single card.
    Cards cards = Join({Of(5, 3), Faces({9}), Of(7, 4), Of(K, 2), Of(3, 2), Of(8, 3)});
    logic.SortCardList(cards.data(), static_cast<BYTE>(cards.size()), SORT_BY_GROUP);
    EXPECT_EQ(cards, Join({Sorted(Of(7, 4)), Sorted(Of(8, 3)), Sorted(Of(5, 3)), Sorted(Of(K, 2)),
                           Sorted(Of(3, 2)), Faces({9})}));
}

TEST(SortCardList, ByGroupKeepsEveryCardOfARunLongerThanTen) {
    // The group table has no row for twelve equal cards, so sorting from the table alone would
    // drop the sevens. All thirteen cards must come back, here in plain value order.
    Cards cards = Join({Faces({4}), Of(7, 8), Of(7, 4)});
    logic.SortCardList(cards.data(), static_cast<BYTE>(cards.size()), SORT_BY_GROUP);
    EXPECT_EQ(cards, Sorted(Join({Faces({4}), Of(7, 8), Of(7, 4)})));
}

TEST(SortCardList, UnknownModeOrOverlongSetIsLeftAlone) {
    const Cards original{Diamond(3), Spade(A), BJ};
    Cards cards = original;
    logic.SortCardList(cards.data(), static_cast<BYTE>(cards.size()), 3);
    EXPECT_EQ(cards, original);

    Cards tooMany(MAX_CARD_COUNT + 1, Diamond(5));
    // The only three stands in front of the fives. Any sort by value would move it to the end, so
    // finding it still in front shows that nothing was sorted.
    tooMany.front() = Diamond(3);
    logic.SortCardList(tooMany.data(), static_cast<BYTE>(tooMany.size()), SORT_BY_VALUE);
    EXPECT_EQ(tooMany.front(), Diamond(3));
}

// --- Comparison -----------------------------------------------------------------------------------

struct CompareCase {
    const char* name;
    Cards turn;
    Cards next;
    bool beats;
    // The last argument of CompareCard. The same three pairs beat the same six-card straight with
    // 5 and fail with 6; cases that leave it out pass 0.
    BYTE turnExtra = 0;
};

class CompareCardTest : public ::testing::TestWithParam<CompareCase> {};

TEST_P(CompareCardTest, DecidesWhetherTheNextPlayBeatsTheTable) {
    const CompareCase& c = GetParam();
    const Cards turn = Sorted(c.turn);
    const Cards next = Sorted(c.next);
    // Both card pointers come first, then both counts, each time with the play on the table before
    // the new one. Swapping them would reverse the question.
    EXPECT_EQ(logic.CompareCard(turn.data(), next.data(), static_cast<BYTE>(turn.size()),
                                static_cast<BYTE>(next.size()), c.turnExtra),
              c.beats);
}

const Cards PAIRS_456 = Join({Of(4, 2), Of(5, 2), Of(6, 2)});
const Cards BOMBS_456 = Join({Of(4, 4), Of(5, 4), Of(6, 4)});
const Cards BOMBS_567 = Join({Of(5, 4), Of(6, 4), Of(7, 4)});
const Cards BOMBS_3456 = Join({Of(3, 4), Of(4, 4), Of(5, 4), Of(6, 4)});
const Cards BOMBS_4567 = Join({Of(4, 4), Of(5, 4), Of(6, 4), Of(7, 4)});
// The ace and the two have the highest values of these cards but the lowest faces, so this run
// shows which of the two orders decides between equal runs.
const Cards BOMBS_A234 = Join({Of(A, 4), Of(2, 4), Of(3, 4), Of(4, 4)});
const Cards THREE_JOKERS{BJ, BJ, SJ};
const Cards FOUR_JOKERS{BJ, BJ, SJ, SJ};

// Outside bombs a play has to match the table's type and length and be higher, so a longer
// straight does not win and an equal single does not either. The exception is consecutive pairs
// over a straight of the same number of cards, subject to the extra value.
INSTANTIATE_TEST_SUITE_P(
    PlainPlays, CompareCardTest,
    ::testing::Values(CompareCase{"HigherSingle", Faces({5}), Faces({6}), true},
                      CompareCase{"EqualSingle", Faces({5}), {Spade(5)}, false},
                      CompareCase{"LowerSingle", Faces({6}), Faces({5}), false},
                      CompareCase{"JokerOverTwo", Faces({2}), {SJ}, true},
                      CompareCase{"PairAgainstSingle", Faces({5}), Of(6, 2), false},
                      CompareCase{"HigherPair", Of(5, 2), Of(A, 2), true},
                      CompareCase{"HigherThree", Of(5, 3), Of(6, 3), true},
                      CompareCase{"HigherStraight", Faces({3, 4, 5, 6, 7}), Faces({4, 5, 6, 7, 8}), true},
                      CompareCase{"LongerStraight", Faces({3, 4, 5, 6, 7}), Faces({4, 5, 6, 7, 8, 9}), false},
                      CompareCase{"HigherPairs", Join({Of(3, 2), Of(4, 2), Of(5, 2)}), PAIRS_456, true},
                      CompareCase{"LowerPairs", PAIRS_456, Join({Of(3, 2), Of(4, 2), Of(5, 2)}), false},
                      CompareCase{"HigherThrees", Join({Of(3, 3), Of(4, 3), Of(5, 3)}),
                                  Join({Of(4, 3), Of(5, 3), Of(6, 3)}), true},
                      CompareCase{"PairsOverStraightBelowExtra", Faces({3, 4, 5, 6, 7, 8}), PAIRS_456, true,
                                  5},
                      CompareCase{"PairsOverStraightAtExtra", Faces({3, 4, 5, 6, 7, 8}), PAIRS_456, false, 6},
                      CompareCase{"PairsOverShorterStraight", Faces({3, 4, 5, 6, 7}), PAIRS_456, false, 0},
                      CompareCase{"InvalidNextPlay", Faces({5}), Faces({6, 7}), false}),
    [](const auto& info) { return std::string(info.param.name); });

// Length counts before value: five threes beat four aces. Between the plain bombs, three jokers
// sit above five cards and below six, and four jokers above seven cards and below eight. A bomb
// run loses to a single bomb of the same xiang, so 4-5-6 in fours, with 7, falls to seven threes.
// A bomb also beats a table that is no valid play, while any other play loses to a bomb.
INSTANTIATE_TEST_SUITE_P(
    Bombs, CompareCardTest,
    ::testing::Values(
        CompareCase{"BombOverStraight", Faces({3, 4, 5, 6, 7}), Of(3, 4), true},
        CompareCase{"BombOverInvalidTable", Faces({5, 6}), Of(3, 4), true},
        CompareCase{"StraightOverBomb", Of(3, 4), Faces({3, 4, 5, 6, 7}), false},
        CompareCase{"HigherFourCardBomb", Of(5, 4), Of(6, 4), true},
        CompareCase{"LowerFourCardBomb", Of(6, 4), Of(5, 4), false},
        CompareCase{"FiveOverFour", Of(A, 4), Of(3, 5), true},
        CompareCase{"FourOverFive", Of(3, 5), Of(A, 4), false},
        CompareCase{"HigherFiveCardBomb", Of(5, 5), Of(9, 5), true},
        CompareCase{"SixOverFive", Of(2, 5), Of(3, 6), true},
        CompareCase{"SevenOverSix", Of(2, 6), Of(3, 7), true},
        CompareCase{"EightOverSeven", Of(2, 7), Of(3, 8), true},
        CompareCase{"NineOverEight", Of(2, 8), Join({Of(3, 8), Of(3, 1)}), true},
        CompareCase{"TenOverNine", Join({Of(2, 8), Of(2, 1)}), Join({Of(3, 8), Of(3, 2)}), true},
        CompareCase{"HigherEightCardBomb", Of(5, 8), Of(6, 8), true},
        CompareCase{"ThreeJokersOverFiveCardBomb", Of(2, 5), THREE_JOKERS, true},
        CompareCase{"FiveCardBombOverThreeJokers", THREE_JOKERS, Of(3, 5), false},
        CompareCase{"SixCardBombOverThreeJokers", THREE_JOKERS, Of(3, 6), true},
        CompareCase{"ThreeJokersOverSixCardBomb", Of(3, 6), THREE_JOKERS, false},
        CompareCase{"HigherSixCardBomb", Of(5, 6), Of(6, 6), true},
        CompareCase{"FourJokersOverSevenCardBomb", Of(2, 7), FOUR_JOKERS, true},
        CompareCase{"SevenCardBombOverFourJokers", FOUR_JOKERS, Of(2, 7), false},
        CompareCase{"FourJokersOverBombRunOfSeven", BOMBS_456, FOUR_JOKERS, true},
        CompareCase{"BombRunOfSevenOverFourJokers", FOUR_JOKERS, BOMBS_456, false},
        CompareCase{"EightCardBombOverFourJokers", FOUR_JOKERS, Of(3, 8), true},
        CompareCase{"FourJokersOverEightCardBomb", Of(3, 8), FOUR_JOKERS, false},
        CompareCase{"FourJokersOverThreeJokers", THREE_JOKERS, FOUR_JOKERS, true},
        CompareCase{"SevenCardBombOverBombRun", BOMBS_456, Of(3, 7), true},
        CompareCase{"BombRunOverSevenCardBomb", Of(3, 7), BOMBS_567, false},
        CompareCase{"HigherBombRunOfSeven", BOMBS_456, BOMBS_567, true},
        CompareCase{"LowerBombRunOfSeven", BOMBS_567, BOMBS_456, false},
        CompareCase{"EightCardBombOverBombRunOfEight", BOMBS_3456, Of(3, 8), true},
        CompareCase{"BombRunOfEightOverEightCardBomb", Of(3, 8), BOMBS_4567, false},
        CompareCase{"HigherBombRunOfEight", BOMBS_3456, BOMBS_4567, true},
        CompareCase{"BombRunOfEightOverBombRunOfSeven", BOMBS_567, BOMBS_3456, true},
        CompareCase{"BombRunOfSevenOverEightCardBomb", Of(3, 8), BOMBS_567, false},
        // Runs of eight and more are ranked by face value, so the run from the ace is the lowest.
        CompareCase{"RunFromThreeOverRunFromAce", BOMBS_A234, BOMBS_3456, true},
        CompareCase{"RunFromAceOverRunFromThree", BOMBS_3456, BOMBS_A234, false}),
    [](const auto& info) { return std::string(info.param.name); });

// The buffers hold one and four cards while the counts claim more than a hand, so a count has to
// be refused before that many cards are read.
TEST(CompareCard, CountsBeyondAHandNeverBeat) {
    const Cards bomb = Of(6, 4);
    const Cards single = Faces({5});
    EXPECT_FALSE(logic.CompareCard(single.data(), bomb.data(), MAX_CARD_COUNT + 1, 4, 0));
    EXPECT_FALSE(logic.CompareCard(single.data(), bomb.data(), 1, MAX_CARD_COUNT + 1, 0));
}

// --- Removal --------------------------------------------------------------------------------------

TEST(RemoveCards, RemovesTheFirstEqualCardsAndKeepsTheOrder) {
    Cards hand{Spade(9), Diamond(5), Spade(9), Heart(3), BJ};
    const Cards remove{Spade(9), BJ};
    ASSERT_TRUE(logic.RemoveCards(remove.data(), 2, hand.data(), 5));
    // The places freed at the end become zero bytes and the array keeps its size. A caller that
    // stores the hand in a vector has to shorten it itself.
    EXPECT_EQ(hand, (Cards{Diamond(5), Spade(9), Heart(3), 0, 0}));
}

TEST(RemoveCards, BothCopiesOfATwoDeckCardCanGo) {
    Cards hand{Spade(9), Diamond(5), Spade(9)};
    // Each card asked for uses up one card of the hand, so equal cards in the request need as many
    // copies there.
    const Cards remove{Spade(9), Spade(9)};
    ASSERT_TRUE(logic.RemoveCards(remove.data(), 2, hand.data(), 3));
    EXPECT_EQ(hand.front(), Diamond(5));
}

TEST(RemoveCards, AMissingCardLeavesTheHandUnchanged) {
    const Cards original{Spade(9), Diamond(5), Heart(3)};
    Cards hand = original;
    // Diamond(5) is held and Club(7) is not. Removal is all or nothing, so the five must still be
    // there after the refusal.
    const Cards remove{Diamond(5), Club(7)};
    EXPECT_FALSE(logic.RemoveCards(remove.data(), 2, hand.data(), 3));
    EXPECT_EQ(hand, original);

    // The hand holds one Diamond(5), which may satisfy only one of the two requests; merely
    // looking up each card would wrongly accept this.
    const Cards twice{Diamond(5), Diamond(5)};
    EXPECT_FALSE(logic.RemoveCards(twice.data(), 2, hand.data(), 3));
    EXPECT_EQ(hand, original);
}

TEST(RemoveCards, OverlongHandOrMoreCardsThanHeldIsRefused) {
    Cards hand(MAX_CARD_COUNT + 1, Diamond(5));
    const Cards remove{Diamond(5)};
    EXPECT_FALSE(logic.RemoveCards(remove.data(), 1, hand.data(), static_cast<BYTE>(hand.size())));
    const Cards four = Of(5, 4);
    // Only three cards of the hand are announced, so four cannot be removed whatever they are.
    EXPECT_FALSE(logic.RemoveCards(four.data(), 4, hand.data(), 3));
    EXPECT_EQ(hand, Cards(MAX_CARD_COUNT + 1, Diamond(5)));
}

// --- Straight completion --------------------------------------------------------------------------

TEST(CompleteStraight, FillsTheGapsFromTheHandAndWithBigJokers) {
    const Cards hand{Diamond(5), Spade(6), Diamond(6), Heart(8), BJ, Club(K)};
    CardSet straight;
    ASSERT_TRUE(
        logic.CompleteStraight(hand.data(), static_cast<BYTE>(hand.size()), Club(9), Diamond(4), straight));
    // The two end cards belong to the result without being in the hand, and the higher may be
    // given first. Of the two sixes the first in the hand is taken. The seven is missing, so the
    // big joker takes its place, but it stays a joker and is therefore sorted to the front; the
    // king is left over.
    EXPECT_EQ(FromSet(straight), Sorted({Diamond(4), Diamond(5), Spade(6), BJ, Heart(8), Club(9)}));
}

TEST(CompleteStraight, RefusesCloseCardsTwosJokersAndMissingValues) {
    const Cards hand{Diamond(5), Diamond(6), Heart(8), BJ};
    CardSet straight;
    // The hand has the five and the six, but 4 to 7 makes only four cards and a straight needs
    // five.
    EXPECT_FALSE(logic.CompleteStraight(hand.data(), 4, Diamond(4), Diamond(7), straight));
    EXPECT_FALSE(logic.CompleteStraight(hand.data(), 4, Diamond(4), Club(2), straight));
    EXPECT_FALSE(logic.CompleteStraight(hand.data(), 4, Diamond(4), SJ, straight));
    EXPECT_FALSE(logic.CompleteStraight(hand.data(), 4, Diamond(4), 0x5A, straight));

    const Cards noJoker{Diamond(5), Diamond(6), Heart(8)};
    // Without a joker the missing seven cannot be filled. The refusal leaves the set empty, not
    // half built.
    EXPECT_FALSE(logic.CompleteStraight(noJoker.data(), 3, Diamond(4), Club(9), straight));
    EXPECT_EQ(straight.count, 0);
}

TEST(CompleteStraight, RunsUpToTheAce) {
    // The ace counts as 14 here, so from ten to ace three cards are needed and the hand holds
    // exactly those.
    const Cards hand{Diamond(J), Spade(Q), Club(K)};
    CardSet straight;
    ASSERT_TRUE(logic.CompleteStraight(hand.data(), 3, Heart(A), Diamond(10), straight));
    EXPECT_EQ(FromSet(straight), Sorted({Heart(A), Club(K), Spade(Q), Diamond(J), Diamond(10)}));
}

} // namespace
} // namespace Dravin::testing
