/*
 * Feeds hands written as card text to CCardSearchLogic and compares what it groups, picks or
 * answers with expected text. Cards turns text into bytes, a fixture helper or the test itself
 * makes the search call, and Describe turns the result back. The first tests look at how a hand
 * splits into groups, straights and planes, the next at picking one kind, the last at answering a
 * previous play. The search reorders the lists it is given, so each helper call parses fresh
 * vectors, and tests about that reordering call the search directly.
 */
#include "CCardSearchLogic.h"
#include "CardNotation.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace Corlith {
namespace {

using testing::Cards;
using testing::CountOf;
using testing::Describe;

class CardSearchTest : public ::testing::Test {
protected:
    // Parses its own hand, so the in-place sort done by BuildHandDistribution is lost with the
    // vector. The groups come back in sorted order, whatever order the text has.
    HandDistribution Distribution(const std::string& text) const {
        auto hand = Cards(text);
        HandDistribution distribution;
        search.BuildHandDistribution(hand.data(), CountOf(hand), distribution);
        return distribution;
    }

    // Returns the cards in the order the search wrote them, so the expected text pins that order
    // too: a three with one has its three first and the wing behind it. A count of 0 gives an
    // empty string.
    std::string Picked(const std::string& text, BYTE kind) const {
        auto hand = Cards(text);
        BYTE out[MAX_COUNT] = {};
        const BYTE count = search.PickCardsOfKind(hand.data(), CountOf(hand), out, kind);
        return Describe(out, count);
    }

    // The answer as the search writes it.
    std::vector<BYTE> Answer(const std::string& previous, const std::string& hand) const {
        // Both lists must be writable copies: the search sorts the hand and may regroup the
        // previous play.
        auto previousCards = Cards(previous);
        auto handCards = Cards(hand);
        // An answer is made up of cards from the hand, and SearchBeatingPlay returns 0 for a hand
        // above MAX_COUNT, so an answer fits in here.
        BYTE out[MAX_COUNT] = {};
        const BYTE count = search.SearchBeatingPlay(previousCards.data(), CountOf(previousCards),
                                                    handCards.data(), CountOf(handCards), out);
        return {out, out + count};
    }

    // The answer sorted, after checking that the table would take it.
    std::string SortedAnswer(const std::string& previous, const std::string& hand) const {
        auto answer = Answer(previous, hand);
        // Answer worked on copies of its own, so the previous play is parsed again here and has to
        // be sorted separately before the comparison.
        auto previousCards = Cards(previous);
        search.SortCardList(answer.data(), CountOf(answer));
        search.SortCardList(previousCards.data(), CountOf(previousCards));
        // Having no answer is a proper result and comes back as an empty string. CompareCard
        // refuses an empty play, so checking it would turn that result into a failure.
        if (!answer.empty()) {
            // The new play goes first and the counts follow in the same order. This is EXPECT and
            // not ASSERT because the ASSERT macros return without a value, which a function
            // returning a string can't do.
            EXPECT_TRUE(search.CompareCard(answer.data(), previousCards.data(), CountOf(answer),
                                           CountOf(previousCards)))
                << Describe(answer) << " over " << previous;
        }
        return Describe(answer);
    }

    CCardSearchLogic search;
};

// Groups and runs ----------------------------------------------------------------------------------

TEST_F(CardSearchTest, GroupsAreDisjointCoverTheHandAndRunHighestFirst) {
    const auto d = Distribution("5d 9s Kc sj 9h 2s As 9d Ah bj 2h Ad 9c");
    // Thirteen cards go in and 4 + 2 + 3 + 4 come out, so none is lost or listed twice. The
    // lengths count cards and not groups: the one pair makes pairBytes 2.
    EXPECT_EQ(Describe(d.singleCards, d.singleCount), "bj sj Kc 5d");
    EXPECT_EQ(Describe(d.pairCards, d.pairBytes), "2s 2h");
    EXPECT_EQ(Describe(d.threeCards, d.threeBytes), "As Ah Ad");
    EXPECT_EQ(Describe(d.fourCards, d.fourBytes), "9s 9h 9c 9d");
}

TEST_F(CardSearchTest, BuildingADistributionSortsTheHandInPlace) {
    auto hand = Cards("3d Ks sj 7h");
    HandDistribution distribution;
    search.BuildHandDistribution(hand.data(), CountOf(hand), distribution);
    EXPECT_EQ(hand, Cards("sj Ks 7h 3d"));
}

TEST_F(CardSearchTest, StraightsAreMaximalRunsThatLeaveOutTwosAndJokers) {
    // The missing nine cuts the hand into two runs, ace to ten and eight to four. Both have
    // exactly five cards, the shortest straight, and the higher run takes the first slot.
    const auto two = Distribution("As Kh Qd Jc 10s 8h 7d 6c 5s 4h");
    EXPECT_EQ(Describe(two.straights[0], two.straightLengths[0]), "As Kh Qd Jc 10s");
    EXPECT_EQ(Describe(two.straights[1], two.straightLengths[1]), "8h 7d 6c 5s 4h");

    const auto withJokers = Distribution("bj sj 2s As Kh Qd Jc 10s 10d");
    // The two ranks right above the ace but stays out of the run. Of the two tens the spade is
    // used, as it comes first in sorted order.
    EXPECT_EQ(Describe(withJokers.straights[0], withJokers.straightLengths[0]), "As Kh Qd Jc 10s");
    EXPECT_EQ(withJokers.straightLengths[1], 0);
    // Cards of a straight stay listed in their own group as well, so ace to jack appear here
    // again; only the tens are absent, since they form a pair. Groups and straights overlap, and a
    // card must not be spent from both.
    EXPECT_EQ(Describe(withJokers.singleCards, withJokers.singleCount), "bj sj 2s As Kh Qd Jc");

    // Seven to four is one card short of a straight, and the nine can't lengthen it without an
    // eight.
    const auto shortRun = Distribution("7s 6h 5d 4c 9s");
    EXPECT_EQ(shortRun.straightLengths[0], 0);
}

TEST_F(CardSearchTest, PairStraightReachingTheAceUsesTheLastTwoAces) {
    // At the ace the last two cards in sorted order are used: Ah Ad out of As Ah Ad, and the club
    // and diamond out of four aces. Lower ranks give their first two, as the kings and queens do
    // here.
    const auto threeAces = Distribution("As Ah Ad Ks Kh Qs Qh");
    EXPECT_EQ(Describe(threeAces.pairStraights[0], threeAces.pairStraightLengths[0]), "Ah Ad Ks Kh Qs Qh");
    const auto fourAces = Distribution("As Ah Ad Ac Ks Kh Qs Qh");
    EXPECT_EQ(Describe(fourAces.pairStraights[0], fourAces.pairStraightLengths[0]), "Ac Ad Ks Kh Qs Qh");
    EXPECT_EQ(fourAces.pairStraightLengths[1], 0);
}

TEST_F(CardSearchTest, PairStraightsTakeTheFirstTwoCardsOfABiggerGroupAndSplitAtGaps) {
    // With no six in the hand the run from nine ends at seven, and the pairs from five down fill
    // the second slot.
    const auto d = Distribution("9s 9h 9d 9c 8s 8h 8d 7s 7h 5s 5h 4s 4h 3s 3h");
    EXPECT_EQ(Describe(d.pairStraights[0], d.pairStraightLengths[0]), "9s 9h 8s 8h 7s 7h");
    EXPECT_EQ(Describe(d.pairStraights[1], d.pairStraightLengths[1]), "5s 5h 4s 4h 3s 3h");
}

TEST_F(CardSearchTest, PlanesAreBuiltFromThreesAndFoursButNeverTwos) {
    // Four aces give their last three to a plane, just as they give their last two to a pair
    // straight.
    const auto aces = Distribution("As Ah Ad Ac Ks Kh Kd");
    EXPECT_EQ(Describe(aces.planes[0], aces.planeLengths[0]), "Ah Ac Ad Ks Kh Kd");
    // Twos can't join the aces, and the aces alone are a single three, so neither makes a plane.
    // The four sevens give their first three in sorted order, 7s 7h 7c, and the 7d is left over.
    const auto two = Distribution("2s 2h 2d As Ah Ad 8s 8h 8d 7s 7h 7d 7c");
    EXPECT_EQ(Describe(two.planes[0], two.planeLengths[0]), "8s 8h 8d 7s 7h 7c");
    EXPECT_EQ(two.planeLengths[1], 0);
}

// Quick select -------------------------------------------------------------------------------------

struct PickCase {
    const char* hand;
    BYTE kind;
    const char* picked;

    friend std::ostream& operator<<(std::ostream& stream, const PickCase& c) {
        // The cast makes the kind print as a number; a BYTE would go to the stream as a character.
        return stream << "kind " << int(c.kind) << " of \"" << c.hand << '"';
    }
};

// The fixture already derives from testing::Test, so only the parameter interface is added.
// TestWithParam would bring in a second Test base.
class PickCardsOfKindTest : public CardSearchTest, public ::testing::WithParamInterface<PickCase> {};

TEST_P(PickCardsOfKindTest, PicksTheLowestCardsOfTheKind) {
    EXPECT_EQ(Picked(GetParam().hand, GetParam().kind), GetParam().picked)
        << GetParam().hand << " kind " << int(GetParam().kind);
}

// Holds threes, a four, a pair and two singles, so a pick has to choose between groups: the lowest
// pair is 5s 5h although bigger groups could give a pair as well.
constexpr const char* kMixedHand = "Ks Kh Kd 9s 9h 9d 9c 7s 7h 7d 5s 5h 4d 3c";

// A pair comes from the pairs first, then from a three, and only then from a four: with KKK, 9999
// and a 3 the kings are split although the nines are lower. Runs start from the top instead, so
// ace to ten is picked over eight to four. The wing of a three is not broken out of a pair, which
// leaves 777 55 without a three with one. Singles, bare planes, fours with two and the rocket
// yield nothing from this call.
INSTANTIATE_TEST_SUITE_P(
    Kinds, PickCardsOfKindTest,
    ::testing::Values(PickCase{kMixedHand, CT_PAIR, "5s 5h"},
                      PickCase{"Ks Kh Kd 9s 9h 9d 9c 3c", CT_PAIR, "Ks Kh"},
                      PickCase{"9s 9h 9d 9c 3c", CT_PAIR, "9s 9h"},
                      PickCase{kMixedHand, CT_THREE, "7s 7h 7d"},
                      PickCase{"9s 9h 9d 9c 3c", CT_THREE, "9s 9h 9c"}, PickCase{"5s 5h 3c", CT_THREE, ""},
                      PickCase{"As Kh Qd Jc 10s 8h 7d 6c 5s 4h", CT_STRAIGHT, "As Kh Qd Jc 10s"},
                      PickCase{"Ks Kh Qs Qh Js Jh 10s", CT_PAIR_STRAIGHT, "Ks Kh Qs Qh Js Jh"},
                      PickCase{kMixedHand, CT_THREE_WITH_ONE, "7s 7h 7d 3c"},
                      PickCase{"7s 7h 7d 5s 5h", CT_THREE_WITH_ONE, ""},
                      PickCase{kMixedHand, CT_THREE_WITH_PAIR, "7s 7h 7d 5s 5h"},
                      PickCase{"7s 7h 7d 4d 3c", CT_THREE_WITH_PAIR, ""},
                      PickCase{"Ks Kh Kd Kc 9s 9h 9d 9c 3c", CT_BOMB, "9s 9h 9c 9d"},
                      PickCase{kMixedHand, CT_SINGLE, ""}, PickCase{kMixedHand, CT_PLANE, ""},
                      PickCase{kMixedHand, CT_FOUR_WITH_TWO, ""}, PickCase{kMixedHand, CT_ROCKET, ""}));

// A plane needs as many wings as it has threes. 999 888 777 with only two pairs therefore drops
// the sevens, and the two remaining threes take KK and QQ. With 888 777 and K Q Q there is one
// single and one pair, too few of either, so the king and one queen serve as two singles. Eights
// and sixes are not neighbours and form no plane at all.
INSTANTIATE_TEST_SUITE_P(
    PlaneWithWings, PickCardsOfKindTest,
    ::testing::Values(
        // enough pairs: the highest of them
        PickCase{"8s 8h 8d 7s 7h 7d Ks Kh Qs Qh 3s 3h", CT_PLANE_WITH_WINGS, "8s 8h 8d 7s 7h 7d Ks Kh Qs Qh"},
        // else enough singles: the highest of them
        PickCase{"8s 8h 8d 7s 7h 7d Ks Qh 3d", CT_PLANE_WITH_WINGS, "8s 8h 8d 7s 7h 7d Ks Qh"},
        // else a shorter plane with every pair
        PickCase{"9s 9h 9d 8s 8h 8d 7s 7h 7d Ks Kh Qs Qh", CT_PLANE_WITH_WINGS,
                 "9s 9h 9d 8s 8h 8d Ks Kh Qs Qh"},
        // else a shorter plane with every single
        PickCase{"9s 9h 9d 8s 8h 8d 7s 7h 7d Ks Qh", CT_PLANE_WITH_WINGS, "9s 9h 9d 8s 8h 8d Ks Qh"},
        // else singles and pair cards together
        PickCase{"8s 8h 8d 7s 7h 7d Ks Qs Qh", CT_PLANE_WITH_WINGS, "8s 8h 8d 7s 7h 7d Ks Qs"},
        PickCase{"8s 8h 8d 7s 7h 7d", CT_PLANE_WITH_WINGS, ""},
        PickCase{"8s 8h 8d 6s 6h 6d Ks Qh", CT_PLANE_WITH_WINGS, ""}));

TEST_F(CardSearchTest, SortByGroupSizePutsFoursThreesPairsThenSingles) {
    // Group size counts before rank, so the single ace lands behind the fives. Within one size the
    // higher rank comes first, and within a rank the higher suit.
    auto cards = Cards("3s 5h Kd 9s As 9h Kc 5d 9d Ks Kh");
    search.SortByGroupSize(cards.data(), CountOf(cards));
    EXPECT_EQ(Describe(cards), "Ks Kh Kc Kd 9s 9h 9d 5h 5d As 3s");
}

// Beating plays ------------------------------------------------------------------------------------

struct BeatCase {
    const char* previous;
    const char* hand;
    const char* answer; // sorted

    friend std::ostream& operator<<(std::ostream& stream, const BeatCase& c) {
        return stream << '"' << c.hand << "\" against \"" << c.previous << '"';
    }
};

class SearchBeatingPlayTest : public CardSearchTest, public ::testing::WithParamInterface<BeatCase> {};

// Two things are checked: the exact cards, and, inside SortedAnswer, that CompareCard lets them
// beat the previous play.
TEST_P(SearchBeatingPlayTest, AnswersWithAPlayTheTableAccepts) {
    EXPECT_EQ(SortedAnswer(GetParam().previous, GetParam().hand), GetParam().answer)
        << GetParam().previous << " against " << GetParam().hand;
}

// Simple shapes look in their own group first and break up a bigger one only if nothing there is
// high enough: against 99 the fives are too low, so KK comes out of the three kings. Long runs are
// cut from the top, so seven cards from ace to eight answer a five-card straight with ace to ten.
// In the last case three threes need three wings; the single king is not enough, nor are the two
// queens, but K Q Q together are.
INSTANTIATE_TEST_SUITE_P(
    ScanOrder, SearchBeatingPlayTest,
    ::testing::Values(
        BeatCase{"Ks", "3d As Ah 2c", "2c"},                      // singles before pairs
        BeatCase{"9s", "Kh Kd 5c", "Kh"},                         // else one card of a pair
        BeatCase{"9s 9h", "Ks Kh Kd 5s 5h", "Ks Kh"},             // a pair from a three
        BeatCase{"9s 9h 9d", "5s 5h 5d Js Jh Jd Jc", "Js Jh Jc"}, // a three from a four
        BeatCase{"7s 6h 5d 4c 3s", "As Kh Qd Jc 10s 9h 8d", "As Kh Qd Jc 10s"},
        BeatCase{"3s 3h 4s 4h 5s 5h", "Qs Qh Js Jh 10s 10h 9s 9h", "Qs Qh Js Jh 10s 10h"},
        BeatCase{"3s 3h 3d 4s 4h 4d", "9s 9h 9d 8s 8h 8d 7s 7h 7d", "9s 9h 9d 8s 8h 8d"},
        BeatCase{"3s 3h 3d 5c", "Ks Kh Kd 8s 8h 8d 4c", "Ks Kh Kd 4c"}, // the hand's highest three
        BeatCase{"3s 3h 3d 5c 5d", "Ks Kh Kd 8s 8h 8d 4c 4d", "Ks Kh Kd 4c 4d"},
        BeatCase{"7s 7h 7d 7c", "9s 9h 9d 9c 5s 5h 5d 5c", "9s 9h 9c 9d"},
        BeatCase{"7s 7h 7d 7c", "5s 5h 5d 5c sj bj", "bj sj"},
        // plane with singles: the lowest plane above, wings from the lowest single up
        BeatCase{"3s 3h 3d 4s 4h 4d 5c 6d", "Ks Kh Kd Qs Qh Qd 8s 8h 8d 7s 7h 7d 3c 9d",
                 "9d 8s 8h 8d 7s 7h 7d 3c"},
        // plane with pairs: the first plane above, with the lowest pairs
        BeatCase{"5s 5h 5d 6s 6h 6d 9c 9d 10c 10d", "Ks Kh Kd Qs Qh Qd 8s 8h 8d 7s 7h 7d 4c 4d 3c 3d",
                 "Ks Kh Kd Qs Qh Qd 4c 4d 3c 3d"},
        // plane with singles: the singles and then pair cards when neither alone suffices
        BeatCase{"3s 3h 3d 4s 4h 4d 5s 5h 5d 8c 9c 10c", "6s 6h 6d 7s 7h 7d 8s 8h 8d Kc Qs Qh",
                 "Kc Qs Qh 8s 8h 8d 7s 7h 7d 6s 6h 6d"}));

// The wings follow the shape being answered: a pair for a pair, two singles for two singles, two
// pairs for eight cards. Low wings are used first, so out of 9, 3 and J the 3 and the 9 go. With
// two jokers as the only singles, they become wings of the four fives and are not played as the
// rocket. Threes may be split to supply pairs.
INSTANTIATE_TEST_SUITE_P(
    FourWithWings, SearchBeatingPlayTest,
    ::testing::Values(
        // a four with a pair is answered with a four and a pair, not two singles
        BeatCase{"4s 4h 4d 4c As Ah", "5s 5h 5d 5c 9s 3d 8h 8c 7d 7c", "7c 7d 5s 5h 5c 5d"},
        BeatCase{"4s 4h 4d 4c As Ah", "5s 5h 5d 5c 9s 9h 9d 3d", "9s 9h 5s 5h 5c 5d"},
        // a 6-card four with two: two single cards of different values
        BeatCase{"4s 4h 4d 4c Ac Kd", "5s 5h 5d 5c 9s 3d Jh", "9s 5s 5h 5c 5d 3d"},
        BeatCase{"4s 4h 4d 4c Ac Kd", "5s 5h 5d 5c sj bj", "bj sj 5s 5h 5c 5d"},
        // with no singles, one card of each of two pairs (the key is the four, not the ace)
        BeatCase{"4s 4h 4d 4c Ac Kd", "5s 5h 5d 5c 9s 9h 7s 7h", "9s 7s 5s 5h 5c 5d"},
        // an 8-card four with two: two pairs
        BeatCase{"4s 4h 4d 4c As Ah Ks Kh", "5s 5h 5d 5c 9s 9h 7s 7h 3d", "9s 9h 7s 7h 5s 5h 5c 5d"},
        BeatCase{"4s 4h 4d 4c As Ah Ks Kh", "5s 5h 5d 5c 9s 9h 9d 7s 7h 7d", "9s 9h 7s 7h 5s 5h 5c 5d"}));

// The first two hands have no single or pair, so the wing is taken from the other three: 777
// carries the 9s, or 9s 9h when a pair is due. In the third hand 8888 would also win as a bomb,
// yet the answer keeps the shape and plays three eights with the 4d.
INSTANTIATE_TEST_SUITE_P(CompleteFallback, SearchBeatingPlayTest,
                         ::testing::Values(
                             // the hand's highest three has no wing, a lower one has
                             BeatCase{"5s 5h 5d 3c", "9s 9h 9d 7s 7h 7d", "9s 7s 7h 7d"},
                             BeatCase{"5s 5h 5d 3c 3d", "9s 9h 9d 7s 7h 7d", "9s 9h 7s 7h 7d"},
                             // a three taken from a four
                             BeatCase{"5s 5h 5d 3c", "8s 8h 8d 8c 4d", "8s 8h 8c 4d"},
                             // plane wings from another three
                             BeatCase{"3s 3h 3d 4s 4h 4d 5c 6d", "9s 9h 9d 8s 8h 8d 5s 5h 5d",
                                      "9s 9h 9d 8s 8h 8d 5s 5h"}));

// A bomb or the rocket is used when the hand has no answer of the same shape: one king is beaten
// by 3333 because the 4d is too low. One joker alone is no rocket, so four twos stand against sj
// and 9999.
INSTANTIATE_TEST_SUITE_P(
    BombsAndRocket, SearchBeatingPlayTest,
    ::testing::Values(BeatCase{"2s 2h", "sj bj 3d 5c", "bj sj"},
                      BeatCase{"3s 3h 3d 4s 4h 4d 5s 5h 6s 6h", "8s 8h 8d 8c Ks Kh Js Jh 9d", "8s 8h 8c 8d"},
                      BeatCase{"Ks", "3s 3h 3d 3c 4d", "3s 3h 3c 3d"}, BeatCase{"sj bj", "9s 9h 9d 9c", ""},
                      BeatCase{"2s 2h 2d 2c", "sj 9s 9h 9d 9c", ""}, BeatCase{"Ks Kh", "3d 5c sj", ""}));

TEST_F(CardSearchTest, TheRocketIsOfferedSmallJokerFirst) {
    // This is the raw order. CRuleLogic types two jokers as a rocket only with the big one first,
    // so an answer has to be sorted before it is judged, as SortedAnswer does.
    EXPECT_EQ(Answer("2s 2h", "sj bj 3d 5c"), (std::vector<BYTE>{SMALL_JOKER, BIG_JOKER}));
}

TEST_F(CardSearchTest, SearchSortsTheHandAndRewritesAThreeWithOneByGroupSize) {
    auto previous = Cards("Ac 5s 5h 5d");
    auto hand = Cards("4d Ks 9h Kh Kd");
    BYTE out[MAX_COUNT] = {};
    const BYTE count =
        search.SearchBeatingPlay(previous.data(), CountOf(previous), hand.data(), CountOf(hand), out);
    EXPECT_EQ(Describe(out, count), "Ks Kh Kd 4d");
    // The caller's previous play is changed as well: the three moves in front and the ace, its
    // wing, goes behind. A caller that needs the original order must keep a copy.
    EXPECT_EQ(Describe(previous), "5s 5h 5d Ac");
    EXPECT_EQ(Describe(hand), "Ks Kh Kd 9h 4d");
}

TEST_F(CardSearchTest, SearchOfAnEmptyOrOversizedHandChangesNothing) {
    auto previous = Cards("3c 5s");
    BYTE out[MAX_COUNT] = {};
    EXPECT_EQ(search.SearchBeatingPlay(previous.data(), CountOf(previous), nullptr, 0, out), 0);

    // One card above the limit: a three of diamonds in front of twenty kings. Sorting would move
    // the three to the end, so an unchanged vector also shows that the hand was not sorted.
    std::vector<BYTE> hand(MAX_COUNT + 1, 0x0D);
    hand[0] = 0x03;
    const auto original = hand;
    EXPECT_EQ(search.SearchBeatingPlay(previous.data(), CountOf(previous), hand.data(), CountOf(hand), out),
              0);
    EXPECT_EQ(hand, original);
}

TEST_F(CardSearchTest, NoPlayFollowsAnInvalidPreviousPlay) {
    // Two cards of different rank form no play, so there is nothing to beat, even with pairs of
    // kings and aces in the hand. An empty previous play is treated the same way and is not a free
    // lead.
    EXPECT_TRUE(Answer("9s 8s", "Ks Kh As Ah").empty());
    EXPECT_TRUE(Answer("", "Ks Kh As Ah").empty());
}

TEST_F(CardSearchTest, BytesThatAreNoCardsNeverMakeUpAnAnswer) {
    // By its low nibble 0x0E would count 14, the logic value of an ace, and would beat the king.
    // The true cards beside such bytes are a five, which is too low, and a two, which wins.
    const struct {
        std::vector<BYTE> hand;
        std::vector<BYTE> answer;
    } cases[] = {
        {{0x0E, 0x05}, {}},                   // value 14 but no ace
        {{0x0E, 0x02}, {0x02}},               // the real two answers
        {{0x0E, 0x1E, 0x2E, 0x3E, 0x05}, {}}, // no bomb either
        {{0x4F, 0x43, 0x05}, {}},             // other jokers
    };
    for (const auto& c : cases) {
        // Both lists are made anew in each round, because the search may reorder them.
        auto previous = Cards("Ks");
        auto hand = c.hand;
        BYTE out[MAX_COUNT] = {};
        const BYTE count =
            search.SearchBeatingPlay(previous.data(), CountOf(previous), hand.data(), CountOf(hand), out);
        EXPECT_EQ(std::vector<BYTE>(out, out + count), c.answer) << Describe(c.hand);
    }
}

} // namespace
} // namespace Corlith
