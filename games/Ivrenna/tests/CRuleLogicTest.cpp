/*
 * Checks how CRuleLogic classifies, compares and groups hands, selects winners and matches cards.
 * Small tables pin individual rules, while Reference, an evaluator that shares none of the tested
 * logic, supplies the expected answers for bulk checks. Those cover every five-card hand for the
 * type and every pair of a sample for the comparison. Cards are bytes with the suit in the high
 * four bits and the value in the low four. Reference sorts for itself, but CRuleLogic recognises a
 * straight only in a hand ordered highest first, so the bulk tests order their hands before
 * passing them on.
 */
#include "CRuleLogic.h"

#include "CardTesting/CardBytes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <random>
#include <vector>

namespace Ivrenna {
namespace {

using Hand = std::array<BYTE, HAND_CARD_COUNT>;

using namespace CardTesting;

// Masks off the suit and lifts the ace from 1 to 14, so the king's 13 stays below it.
int Rank(BYTE card) {
    return (card & 0x0F) == 1 ? 14 : card & 0x0F;
}

// The server's order: logic value, highest first.
Hand Ordered(Hand hand) {
    // Cards of equal rank may end up in either order, since this sort is not stable; only the
    // ranks are guaranteed to descend.
    std::ranges::sort(hand, [](BYTE a, BYTE b) { return Rank(a) > Rank(b); });
    return hand;
}

// The deck ordered so that any ascending choice of indices is a hand ordered highest first.
std::vector<BYTE> DeckByLogicValue() {
    std::vector<BYTE> deck = StandardDeck();
    // The stable sort keeps the suits of one rank in StandardDeck's order. The aces come to stand
    // at indices 0 to 3 and the twos at 48 to 51.
    std::ranges::stable_sort(deck, [](BYTE a, BYTE b) { return Rank(a) > Rank(b); });
    return deck;
}

// Standard poker ranking, written from the rules of the game: the type and the values that break
// ties between hands of that type.
struct ReferenceRank {
    BYTE type;
    std::array<int, HAND_CARD_COUNT> tiebreak;
    // The defaulted comparison looks at type first and then at tiebreak from front to back. It
    // therefore relies on the CT_ constants rising with the strength of the hand, and on the most
    // important value standing first in tiebreak.
    auto operator<=>(const ReferenceRank&) const = default;
};

// Plain loops: this runs for every five-card hand in a sanitizer build.
ReferenceRank Reference(const Hand& hand) {
    int ranks[HAND_CARD_COUNT];
    for (int i = 0; i < HAND_CARD_COUNT; ++i) {
        int j = i;
        // Insertion sort, highest first: smaller ranks move one place right until the new one
        // fits. With 5 already placed and 9 arriving, 5 moves to index 1 and 9 lands at index 0.
        for (const int rank = Rank(hand[i]); j > 0 && ranks[j - 1] < rank; --j) {
            ranks[j] = ranks[j - 1];
        }
        ranks[j] = Rank(hand[i]);
    }
    int groupRank[HAND_CARD_COUNT];
    int groupSize[HAND_CARD_COUNT];
    int groups = 0;
    // Equal ranks are neighbours after the sort, so comparing with the last group is enough. K K 8
    // 8 8 becomes groupRank {13, 8} with groupSize {2, 3}.
    for (int rank : ranks) {
        if (groups > 0 && groupRank[groups - 1] == rank) {
            ++groupSize[groups - 1];
        } else {
            groupRank[groups] = rank;
            groupSize[groups++] = 1;
        }
    }
    // Larger groups first, then higher ranks first.
    std::array<int, HAND_CARD_COUNT> byGroups{};
    int sizes[HAND_CARD_COUNT] = {};
    // Taking sizes from 4 down, and groups in their descending rank order within each size, puts
    // the deciding values first. K K 8 8 8 gives byGroups {8, 13, 0, 0, 0} and sizes {3, 2, 0, 0,
    // 0}. Unused places stay zero, so they compare equal between hands of the same type.
    for (int size = 4, used = 0; size >= 1; --size) {
        for (int g = 0; g < groups; ++g) {
            if (groupSize[g] == size) {
                sizes[used] = size;
                byGroups[used++] = groupRank[g];
            }
        }
    }
    const int largest = sizes[0];
    const int second = sizes[1];
    bool flush = true;
    for (BYTE card : hand) {
        flush = flush && (card & 0xF0) == (hand[0] & 0xF0);
    }
    // Zero stands for no straight; otherwise this is the rank of the highest card.
    int straightTop = 0;
    // Five different ranks spanning exactly 4 must be consecutive, as in 10 9 8 7 6, where 10 - 6
    // = 4. The ace-low straight has ranks 14 5 4 3 2 and a span of 12, so it needs its own branch.
    // There an ace followed by a 5 leaves room only for 4, 3 and 2, and the top counts as 5, which
    // places it below a six-high straight.
    if (groups == 5 && ranks[0] - ranks[4] == 4) {
        straightTop = ranks[0];
    } else if (groups == 5 && ranks[0] == 14 && ranks[1] == 5) {
        straightTop = 5;
    }
    // The tests run from strongest to weakest, because a hand can satisfy several: a straight
    // flush is also a flush and a straight, and a full house also contains a three. The royal
    // flush carries no tie-break values, so all four of them are equal.
    if (straightTop != 0 && flush) {
        return straightTop == 14 ? ReferenceRank{CT_ROYAL_FLUSH, {}}
                                 : ReferenceRank{CT_STRAIGHT_FLUSH, {straightTop}};
    }
    if (largest == 4) {
        return {CT_FOUR_OF_A_KIND, byGroups};
    }
    if (largest == 3 && second == 2) {
        return {CT_FULL_HOUSE, byGroups};
    }
    if (flush) {
        return {CT_FLUSH, byGroups};
    }
    // The top card alone fixes the other four, so one tie-break value is enough.
    if (straightTop != 0) {
        return {CT_STRAIGHT, {straightTop}};
    }
    if (largest == 3) {
        return {CT_THREE_OF_A_KIND, byGroups};
    }
    // Has to come before the single pair test, which two pairs would pass as well.
    if (largest == 2 && second == 2) {
        return {CT_TWO_PAIRS, byGroups};
    }
    if (largest == 2) {
        return {CT_ONE_PAIR, byGroups};
    }
    return {CT_HIGH_CARD, byGroups};
}

// Base of all fixtures here. Its helpers always pass HAND_CARD_COUNT; tests that need another
// count call logic directly.
class HoldemRuleLogic : public ::testing::Test {
protected:
    BYTE TypeOf(const Hand& hand) const { return logic.GetCardType(hand.data(), HAND_CARD_COUNT); }
    BYTE Compare(const Hand& first, const Hand& next) const {
        return logic.CompareCard(first.data(), next.data(), HAND_CARD_COUNT);
    }

    CRuleLogic logic;
};

TEST_F(HoldemRuleLogic, LogicValueCountsTheAceAboveTheKing) {
    EXPECT_EQ(logic.GetCardLogicValue(Spade(A)), 14);
    EXPECT_EQ(logic.GetCardLogicValue(Heart(K)), 13);
    EXPECT_EQ(logic.GetCardLogicValue(Club(2)), 2);
}

struct TypeCase {
    // Also becomes part of the generated test's name, so it must be unique in its table and made
    // of letters, digits or underscores.
    const char* name;
    Hand hand;
    BYTE type;
};

class HandTypes : public HoldemRuleLogic, public ::testing::WithParamInterface<TypeCase> {};

TEST_P(HandTypes, ClassifiesOrderedHand) {
    EXPECT_EQ(TypeOf(GetParam().hand), GetParam().type);
}

// Several rows put the group behind other cards, such as the four nines after an ace, to show that
// a group is found wherever it stands. The last row records a precondition: 10 J Q K A in
// ascending order is reported as CT_HIGH_CARD, so a caller has to order a hand before asking for
// its type.
INSTANTIATE_TEST_SUITE_P(
    Table, HandTypes,
    ::testing::Values(
        TypeCase{"RoyalFlush", {Heart(A), Heart(K), Heart(Q), Heart(J), Heart(10)}, CT_ROYAL_FLUSH},
        TypeCase{
            "KingHighStraightFlush", {Spade(K), Spade(Q), Spade(J), Spade(10), Spade(9)}, CT_STRAIGHT_FLUSH},
        TypeCase{"SuitedWheel", {Club(A), Club(5), Club(4), Club(3), Club(2)}, CT_STRAIGHT_FLUSH},
        TypeCase{"FourOfAKind", {Spade(9), Heart(9), Club(9), Diamond(9), Spade(4)}, CT_FOUR_OF_A_KIND},
        TypeCase{"FourBelowKicker", {Spade(A), Spade(9), Heart(9), Club(9), Diamond(9)}, CT_FOUR_OF_A_KIND},
        TypeCase{"FullHouseThreeFirst", {Spade(8), Heart(8), Club(8), Spade(3), Heart(3)}, CT_FULL_HOUSE},
        TypeCase{"FullHousePairFirst", {Spade(K), Heart(K), Spade(8), Heart(8), Club(8)}, CT_FULL_HOUSE},
        TypeCase{"Flush", {Diamond(K), Diamond(10), Diamond(7), Diamond(4), Diamond(2)}, CT_FLUSH},
        TypeCase{"AceHighStraight", {Spade(A), Heart(K), Club(Q), Diamond(J), Spade(10)}, CT_STRAIGHT},
        TypeCase{"Wheel", {Spade(A), Heart(5), Club(4), Diamond(3), Spade(2)}, CT_STRAIGHT},
        TypeCase{"ThreeOfAKind", {Spade(7), Heart(7), Club(7), Spade(K), Heart(2)}, CT_THREE_OF_A_KIND},
        TypeCase{"TwoPairs", {Spade(J), Heart(J), Club(4), Diamond(4), Spade(2)}, CT_TWO_PAIRS},
        TypeCase{"OnePair", {Spade(A), Heart(A), Club(9), Diamond(6), Spade(3)}, CT_ONE_PAIR},
        TypeCase{"HighCard", {Spade(A), Heart(J), Club(9), Diamond(6), Spade(3)}, CT_HIGH_CARD},
        TypeCase{"StraightOutOfOrderIsNotFound",
                 {Spade(10), Heart(J), Club(Q), Diamond(K), Spade(A)},
                 CT_HIGH_CARD}),
    [](const auto& info) { return info.param.name; });

TEST_F(HoldemRuleLogic, AnyCountButFiveIsInvalid) {
    // The first five cards form a royal flush, so a classifier that ignored the count would give a
    // valid type for 6 and 7 instead of CT_INVALID.
    const BYTE cards[7] = {Spade(A), Spade(K), Spade(Q), Spade(J), Spade(10), Spade(9), Spade(8)};
    for (BYTE count : {0, 1, 4, 6, 7}) {
        // The cast prints the count as a number; a BYTE would be streamed as a character.
        EXPECT_EQ(logic.GetCardType(cards, count), CT_INVALID) << int(count);
    }
}

TEST_F(HoldemRuleLogic, EveryFiveCardHandHasTheTypeOfItsDefinition) {
    const std::vector<BYTE> deck = DeckByLogicValue();
    std::array<int, CT_ROYAL_FLUSH + 1> counted{};
    std::array<int, CT_ROYAL_FLUSH + 1> expected{};
    Hand hand;
    // Strictly rising indices produce each hand once, whatever its suits: 52 * 51 * 50 * 49 * 48 /
    // 120 = 2598960 hands. As the deck is sorted, each one is already ordered highest first.
    for (int a = 0; a < 52; ++a)
        for (int b = a + 1; b < 52; ++b)
            for (int c = b + 1; c < 52; ++c)
                for (int d = c + 1; d < 52; ++d)
                    for (int e = d + 1; e < 52; ++e) {
                        hand = {deck[a], deck[b], deck[c], deck[d], deck[e]};
                        ++counted[TypeOf(hand)];
                        ++expected[Reference(hand).type];
                    }
    EXPECT_EQ(counted, expected);
    // Known totals guard against both evaluators being wrong in the same way. The index is the
    // type, so the leading 0 says no hand got type 0. As a check, straights are 10 tops * (4^5 - 4
    // suited) = 10200, and straight flushes below the royal are 9 tops * 4 suits = 36.
    EXPECT_EQ(counted,
              (std::array<int, 11>{0, 1302540, 1098240, 123552, 54912, 10200, 5108, 3744, 624, 36, 4}));
}

struct CompareCase {
    const char* name;
    Hand first;
    Hand next;
    BYTE result;
};

class Comparisons : public HoldemRuleLogic, public ::testing::WithParamInterface<CompareCase> {};

TEST_P(Comparisons, DecideAsPokerDoes) {
    EXPECT_EQ(Compare(GetParam().first, GetParam().next), GetParam().result);
    // Swapping the hands must swap the winner. Subtracting from 3 does that only because the two
    // winning codes add up to 3; a tie has no mirror image and is kept as it is.
    const BYTE mirrored = GetParam().result == COMPARE_TIE ? COMPARE_TIE : 3 - GetParam().result;
    EXPECT_EQ(Compare(GetParam().next, GetParam().first), mirrored);
}

// Each row lets a later criterion point the other way or decides on the last one available. Fours
// full of aces lose to fives full of kings, because the three counts before the pair. Kings and
// threes beat queens and jacks, because the higher pair counts before the lower pair and the
// kicker. A pair of twos still beats A K Q J 9, since the type counts before any card.
INSTANTIATE_TEST_SUITE_P(Table, Comparisons,
                         ::testing::Values(CompareCase{"WheelLosesToSixHigh",
                                                       {Spade(A), Heart(5), Club(4), Diamond(3), Spade(2)},
                                                       {Heart(6), Club(5), Diamond(4), Spade(3), Heart(2)},
                                                       COMPARE_NEXT_WINS},
                                           CompareCase{"SuitedWheelLosesToSixHighStraightFlush",
                                                       {Spade(A), Spade(5), Spade(4), Spade(3), Spade(2)},
                                                       {Heart(6), Heart(5), Heart(4), Heart(3), Heart(2)},
                                                       COMPARE_NEXT_WINS},
                                           CompareCase{"WheelsTie",
                                                       {Spade(A), Heart(5), Club(4), Diamond(3), Spade(2)},
                                                       {Heart(A), Club(5), Diamond(4), Spade(3), Heart(2)},
                                                       COMPARE_TIE},
                                           CompareCase{"HigherStraightWins",
                                                       {Spade(10), Heart(9), Club(8), Diamond(7), Spade(6)},
                                                       {Heart(9), Club(8), Diamond(7), Spade(6), Heart(5)},
                                                       COMPARE_FIRST_WINS},
                                           CompareCase{"RoyalFlushesTie",
                                                       {Heart(A), Heart(K), Heart(Q), Heart(J), Heart(10)},
                                                       {Spade(A), Spade(K), Spade(Q), Spade(J), Spade(10)},
                                                       COMPARE_TIE},
                                           CompareCase{"FlushesOfEqualValuesTie",
                                                       {Club(K), Club(10), Club(7), Club(4), Club(2)},
                                                       {Heart(K), Heart(10), Heart(7), Heart(4), Heart(2)},
                                                       COMPARE_TIE},
                                           CompareCase{"FlushDecidedByLastCard",
                                                       {Club(K), Club(10), Club(7), Club(4), Club(3)},
                                                       {Heart(K), Heart(10), Heart(7), Heart(4), Heart(2)},
                                                       COMPARE_FIRST_WINS},
                                           CompareCase{"FullHouseByTheThree",
                                                       {Spade(A), Heart(A), Spade(4), Heart(4), Club(4)},
                                                       {Spade(K), Heart(K), Spade(5), Heart(5), Club(5)},
                                                       COMPARE_NEXT_WINS},
                                           CompareCase{"FullHouseThenByThePair",
                                                       {Spade(9), Heart(9), Club(9), Spade(K), Heart(K)},
                                                       {Diamond(9), Heart(9), Club(9), Spade(Q), Heart(Q)},
                                                       COMPARE_FIRST_WINS},
                                           CompareCase{"TwoPairsByTheHigherPair",
                                                       {Spade(K), Heart(K), Spade(3), Heart(3), Club(2)},
                                                       {Spade(Q), Heart(Q), Spade(J), Heart(J), Club(A)},
                                                       COMPARE_FIRST_WINS},
                                           CompareCase{"TwoPairsThenByTheLowerPair",
                                                       {Spade(K), Heart(K), Spade(4), Heart(4), Club(2)},
                                                       {Club(K), Diamond(K), Spade(3), Heart(3), Club(A)},
                                                       COMPARE_FIRST_WINS},
                                           CompareCase{"TwoPairsThenByTheKicker",
                                                       {Spade(K), Heart(K), Spade(4), Heart(4), Club(2)},
                                                       {Club(K), Diamond(K), Club(4), Diamond(4), Club(3)},
                                                       COMPARE_NEXT_WINS},
                                           CompareCase{"FourOfAKindThenByTheKicker",
                                                       {Spade(A), Spade(9), Heart(9), Club(9), Diamond(9)},
                                                       {Spade(9), Heart(9), Club(9), Diamond(9), Spade(K)},
                                                       COMPARE_FIRST_WINS},
                                           CompareCase{"ThreeOfAKindThenByTheKickers",
                                                       {Spade(7), Heart(7), Club(7), Spade(K), Heart(3)},
                                                       {Spade(7), Heart(7), Diamond(7), Club(K), Heart(2)},
                                                       COMPARE_FIRST_WINS},
                                           CompareCase{"PairThenByTheKickers",
                                                       {Spade(A), Heart(A), Club(9), Diamond(6), Spade(3)},
                                                       {Club(A), Diamond(A), Spade(9), Heart(6), Club(4)},
                                                       COMPARE_NEXT_WINS},
                                           CompareCase{"LowestTypeAboveBestOfLowerType",
                                                       {Spade(2), Heart(2), Club(5), Diamond(4), Spade(3)},
                                                       {Spade(A), Heart(K), Club(Q), Diamond(J), Spade(9)},
                                                       COMPARE_FIRST_WINS}),
                         [](const auto& info) { return info.param.name; });

// Four aces against 2 3 4 6 would be a clear win, yet with a count of 4 the answer is a tie.
// COMPARE_TIE therefore doesn't prove equal strength unless the count is five.
TEST_F(HoldemRuleLogic, HandsOfAnotherCountTie) {
    const BYTE strong[4] = {Spade(A), Heart(A), Club(A), Diamond(A)};
    const BYTE weak[4] = {Spade(2), Heart(3), Club(4), Diamond(6)};
    EXPECT_EQ(logic.CompareCard(strong, weak, 4), COMPARE_TIE);
}

// Random ordered hands plus every straight and straight flush, so that the special cases of the
// comparison are all met.
std::vector<Hand> SampleHands() {
    std::vector<Hand> hands;
    // A fixed seed keeps the sample the same from run to run, so the indices printed by a failing
    // comparison can be found again.
    std::mt19937 random(20240517);
    std::vector<BYTE> deck = StandardDeck();
    for (int i = 0; i < 500; ++i) {
        std::ranges::shuffle(deck, random);
        hands.push_back(Ordered({deck[0], deck[1], deck[2], deck[3], deck[4]}));
    }
    // Adds 10 tops * 3 suit patterns = 30 hands to the 500 random ones. Top 14 in one suit gives
    // the royal flush.
    for (int top = 5; top <= 14; ++top) {
        for (int suits = 0; suits < 3; ++suits) {
            Hand hand;
            for (int i = 0; i < 5; ++i) {
                const int rank = top - i; // 1 is the ace of the ace-low straight
                // Pattern 0 cycles the suits 0 1 2 3 0, so the straight is never a flush. Patterns
                // 1 and 2 use suit 2 or 3 throughout, giving two straight flushes of equal
                // strength for every top and so guaranteed ties.
                const BYTE suit = static_cast<BYTE>(suits == 0 ? i % 4 : suits + 1);
                hand[i] = static_cast<BYTE>(suit << 4 | (rank == 14 ? A : rank));
            }
            // The ace-low straight is built as 5 4 3 2 A; ordering moves the ace to the front,
            // where the classifier expects it.
            hands.push_back(Ordered(hand));
        }
    }
    return hands;
}

TEST_F(HoldemRuleLogic, CompareCardIsATotalOrderConsistentWithTheTypes) {
    const std::vector<Hand> hands = SampleHands();
    std::vector<ReferenceRank> ranks;
    for (const Hand& hand : hands) {
        ranks.push_back(Reference(hand));
    }
    // Running j over the whole sample covers both orders of each pair and each hand against
    // itself, 530 * 530 = 280900 comparisons. Agreeing with ReferenceRank, which is totally
    // ordered, also shows that the results are transitive within the sample.
    for (std::size_t i = 0; i < hands.size(); ++i) {
        for (std::size_t j = 0; j < hands.size(); ++j) {
            const BYTE expected = ranks[i] == ranks[j]  ? COMPARE_TIE
                                  : ranks[i] > ranks[j] ? COMPARE_FIRST_WINS
                                                        : COMPARE_NEXT_WINS;
            ASSERT_EQ(Compare(hands[i], hands[j]), expected) << i << " vs " << j;
        }
    }
}

// Groups are sorted into separate lists by size, so the three is found although the pair comes
// first. The values are logic values, 13 for the king, while the card lists keep the original
// bytes with their suits in input order.
TEST_F(HoldemRuleLogic, GroupAnalysisKeepsInputOrder) {
    const Hand hand = {Spade(K), Heart(K), Spade(8), Heart(8), Club(8)};
    CardGroupAnalysis groups;
    logic.AnalyseCardGroups(hand.data(), HAND_CARD_COUNT, groups);
    EXPECT_EQ(groups.threeCount, 1);
    EXPECT_EQ(groups.pairCount, 1);
    EXPECT_EQ(groups.singleCount, 0);
    EXPECT_EQ(groups.threeValue[0], 8);
    EXPECT_EQ(groups.pairValue[0], 13);
    EXPECT_EQ((std::vector<BYTE>(groups.threeCards, groups.threeCards + 3)),
              (std::vector<BYTE>{Spade(8), Heart(8), Club(8)}));
    EXPECT_EQ((std::vector<BYTE>(groups.pairCards, groups.pairCards + 2)),
              (std::vector<BYTE>{Spade(K), Heart(K)}));
}

// Cards of equal-sized groups are packed together: pair n starts at pairCards[2 * n], so the fours
// are at indices 2 and 3. The single nine between the pairs leaves no gap.
TEST_F(HoldemRuleLogic, GroupAnalysisPlacesTheSecondPairBehindTheFirst) {
    const Hand hand = {Spade(J), Heart(J), Spade(9), Club(4), Diamond(4)};
    CardGroupAnalysis groups;
    logic.AnalyseCardGroups(hand.data(), HAND_CARD_COUNT, groups);
    EXPECT_EQ(groups.pairCount, 2);
    EXPECT_EQ(groups.pairValue[0], 11);
    EXPECT_EQ(groups.pairValue[1], 4);
    EXPECT_EQ(groups.singleValue[0], 9);
    EXPECT_EQ((std::vector<BYTE>(groups.pairCards, groups.pairCards + 4)),
              (std::vector<BYTE>{Spade(J), Heart(J), Club(4), Diamond(4)}));
}

// The input holds six singles, 2 to 7, and three pairs, 8 to 10, which is more than the result
// keeps. Five singles and two pairs are recorded in input order, so the last ones are 6 and 9,
// while the 7 and the tens are dropped.
TEST_F(HoldemRuleLogic, GroupAnalysisOfTooManyCardsStaysInsideTheResult) {
    const BYTE cards[12] = {Spade(2), Spade(3), Spade(4), Spade(5), Spade(6),  Spade(7),
                            Heart(8), Club(8),  Heart(9), Club(9),  Heart(10), Club(10)};
    CardGroupAnalysis groups;
    logic.AnalyseCardGroups(cards, sizeof cards, groups);
    EXPECT_EQ(groups.singleCount, 5);
    EXPECT_EQ(groups.pairCount, 2);
    EXPECT_EQ(groups.singleValue[4], 6);
    EXPECT_EQ(groups.pairValue[1], 9);
}

TEST_F(HoldemRuleLogic, GroupAnalysisIgnoresRunsLongerThanFour) {
    // Five equal bytes form one run of five. No list exists for that size, so the run is left out
    // entirely rather than counted as a four and a single.
    const Hand hand = {0x00, 0x00, 0x00, 0x00, 0x00};
    CardGroupAnalysis groups;
    logic.AnalyseCardGroups(hand.data(), HAND_CARD_COUNT, groups);
    EXPECT_EQ(groups.fourCount + groups.threeCount + groups.pairCount + groups.singleCount, 0);
}

// Gives SelectWinners a table with one best five per chair. The table starts zeroed and a leading
// zero marks a chair without a hand, so each test seats only the chairs it needs.
class ShowDown : public HoldemRuleLogic {
protected:
    void Seat(WORD chair, const Hand& hand) { std::ranges::copy(hand, best[chair]); }
    // Pointers don't convert to WORD, so the braces pick the range constructor and copy the first
    // count entries.
    std::vector<WORD> Winners() const { return {winners.chair, winners.chair + winners.count}; }

    BYTE best[CHAIR_COUNT][HAND_CARD_COUNT] = {};
    WinnerList winners = {};

    // The hands rise in strength from the pair through the flushes to the full house. The two
    // flushes differ only in suit and must tie.
    static constexpr Hand pairOfTwos = {Spade(2), Heart(2), Club(9), Diamond(6), Spade(3)};
    static constexpr Hand aceFlush = {Club(A), Club(10), Club(7), Club(4), Club(2)};
    static constexpr Hand sameAceFlush = {Heart(A), Heart(10), Heart(7), Heart(4), Heart(2)};
    static constexpr Hand fullHouse = {Spade(9), Heart(9), Club(9), Spade(K), Heart(K)};
};

TEST_F(ShowDown, NoHandsGiveNoWinners) {
    // A leftover count shows that SelectWinners clears the list even when it returns false.
    winners.count = 3;
    EXPECT_FALSE(logic.SelectWinners(best, winners));
    EXPECT_EQ(winners.count, 0);
}

TEST_F(ShowDown, StrongestChairWins) {
    Seat(1, pairOfTwos);
    Seat(4, fullHouse);
    Seat(6, aceFlush);
    ASSERT_TRUE(logic.SelectWinners(best, winners));
    EXPECT_EQ(Winners(), (std::vector<WORD>{4}));
}

TEST_F(ShowDown, TiesOfTheStrongestFollowInChairOrder) {
    // Weaker hands sit before and between the tied flushes, so neither the first chair seen nor a
    // neighbouring chair can decide the list.
    Seat(0, pairOfTwos);
    Seat(2, aceFlush);
    Seat(5, sameAceFlush);
    Seat(6, pairOfTwos);
    Seat(7, aceFlush);
    ASSERT_TRUE(logic.SelectWinners(best, winners));
    EXPECT_EQ(Winners(), (std::vector<WORD>{2, 5, 7}));
}

TEST_F(ShowDown, LastChairCanWinAlone) {
    Seat(0, aceFlush);
    Seat(3, pairOfTwos);
    Seat(7, fullHouse);
    ASSERT_TRUE(logic.SelectWinners(best, winners));
    EXPECT_EQ(Winners(), (std::vector<WORD>{7}));
}

TEST_F(ShowDown, ChairWhoseBestFiveStartsWithZeroTakesNoPart) {
    Seat(2, pairOfTwos);
    Seat(5, fullHouse);
    // Only the first byte is cleared. The other four cards remain, yet the full house is ignored
    // and the pair of twos wins, so that one byte alone decides whether a chair takes part.
    best[5][0] = 0;
    ASSERT_TRUE(logic.SelectWinners(best, winners));
    EXPECT_EQ(Winners(), (std::vector<WORD>{2}));
}

// The result follows the first argument: the hole cards list the three before the ace, and so does
// out, although best starts with the aces.
TEST_F(HoldemRuleLogic, MatchingCardsFollowTheCardOrder) {
    const Hand best = {Spade(A), Heart(A), Club(K), Diamond(9), Spade(3)};
    const BYTE hole[2] = {Spade(3), Heart(A)};
    BYTE out[HAND_CARD_COUNT] = {};
    ASSERT_EQ(logic.FindMatchingCards(hole, best.data(), 2, HAND_CARD_COUNT, out), 2);
    EXPECT_EQ(out[0], Spade(3));
    EXPECT_EQ(out[1], Heart(A));
}

TEST_F(HoldemRuleLogic, MatchingSearchesOnlyTheFirstBestCount) {
    const Hand best = {Spade(A), Heart(A), Club(K), Diamond(9), Spade(3)};
    const Hand board = {Spade(3), Diamond(9), Club(K), Club(2), Diamond(5)};
    BYTE out[HAND_CARD_COUNT] = {};
    // A best count of 4 hides the Spade(3) at index 4, so the board's first card finds no match.
    // The nine and the king follow in board order, the reverse of their order in best.
    ASSERT_EQ(logic.FindMatchingCards(board.data(), best.data(), HAND_CARD_COUNT, 4, out), 2);
    EXPECT_EQ(out[0], Diamond(9));
    EXPECT_EQ(out[1], Club(K));
}

// A zero at the front of either list, or a count of zero, gives no matches. Both lists with a
// leading zero also contain real matching aces further on, which shows that the whole list is
// rejected rather than just the empty card.
TEST_F(HoldemRuleLogic, NoMatchingWithoutCards) {
    const Hand best = {Spade(A), Heart(A), Club(K), Diamond(9), Spade(3)};
    const BYTE hidden[2] = {0, Spade(A)};
    const BYTE hole[2] = {Spade(A), Heart(A)};
    const Hand noBest = {0, Spade(A), Heart(A), 0, 0};
    BYTE out[HAND_CARD_COUNT] = {};
    EXPECT_EQ(logic.FindMatchingCards(hidden, best.data(), 2, HAND_CARD_COUNT, out), 0);
    EXPECT_EQ(logic.FindMatchingCards(hole, noBest.data(), 2, HAND_CARD_COUNT, out), 0);
    EXPECT_EQ(logic.FindMatchingCards(hole, best.data(), 0, HAND_CARD_COUNT, out), 0);
    EXPECT_EQ(logic.FindMatchingCards(hole, best.data(), 2, 0, out), 0);
}

// Two equal hole cards against five equal best cards offer 2 * 5 = 10 matches, and the count of
// 200 claims far more cards than best holds. The result still stops at HAND_CARD_COUNT, so an
// output of that size is enough.
TEST_F(HoldemRuleLogic, MatchingOfRepeatedBytesFitsTheOutput) {
    const Hand best = {Spade(A), Spade(A), Spade(A), Spade(A), Spade(A)};
    const BYTE hole[2] = {Spade(A), Spade(A)};
    BYTE out[HAND_CARD_COUNT] = {};
    EXPECT_EQ(logic.FindMatchingCards(hole, best.data(), 2, 200, out), HAND_CARD_COUNT);
}

} // namespace
} // namespace Ivrenna
