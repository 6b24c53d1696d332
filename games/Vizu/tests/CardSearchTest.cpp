/*
 * Pins down the card searches of CRuleLogic with small written hands and the exact plays expected
 * for each. The fixture's helpers turn text into cards, run one search into the shared result and
 * return its plays as fresh lists. Except for the lines, cards inside a play are sorted by value
 * before comparing, while the order of the plays is kept and so is part of what is tested. A
 * second, parameterized fixture feeds hands that are no legal input and expects each search to
 * refuse them and clear its result.
 */
#include "CRuleLogic.h"
#include "CardText.h"

#include <gtest/gtest.h>

#include <cstring>

namespace Vizu {
namespace {

using testing::Cards;
using testing::CardsText;
using testing::ParseCards;
using testing::PlaysOf;
using testing::SortedPlays;
using testing::SortedPlaysOf;

using Plays = std::vector<Cards>;

BYTE Count(const Cards& cards) {
    return static_cast<BYTE>(cards.size());
}

// An empty text gives 0, the reference that leaves no value out.
BYTE Reference(std::string_view card) {
    return card.empty() ? 0 : ParseCards(card).front();
}

class CardSearchTest : public ::testing::Test {
protected:
    Plays SameValueSets(std::string_view hand, std::string_view reference, BYTE setSize) {
        const Cards cards = ParseCards(hand);
        logic.FindSameValueSets(cards.data(), Count(cards), Reference(reference), setSize, &result);
        return SortedPlaysOf(result);
    }
    Plays SetsWithKickers(std::string_view hand, std::string_view reference, BYTE setSize, BYTE kickerSize) {
        const Cards cards = ParseCards(hand);
        logic.FindSetsWithKickers(cards.data(), Count(cards), Reference(reference), setSize, kickerSize,
                                  &result);
        return SortedPlaysOf(result);
    }
    // Returns the plays unsorted, unlike the other helpers, so the tests also see the card order
    // inside a line.
    Plays Lines(std::string_view hand, std::string_view reference, BYTE blockSize, BYTE lineLength) {
        const Cards cards = ParseCards(hand);
        logic.FindConsecutiveSets(cards.data(), Count(cards), Reference(reference), blockSize, lineLength,
                                  &result);
        return PlaysOf(result);
    }
    // Sorts the hand by value before the search, whereas the helpers for sets, lines and beating
    // plays pass it as written.
    Plays PlanesWithWings(std::string_view hand) {
        const Cards cards = testing::SortedByValue(ParseCards(hand));
        logic.FindPlanesWithWings(cards.data(), Count(cards), &result);
        return SortedPlaysOf(result);
    }
    Plays BeatingPlays(std::string_view hand, std::string_view previous) {
        const Cards cards = ParseCards(hand);
        const Cards turn = testing::SortedByValue(ParseCards(previous));
        logic.FindBeatingPlays(cards.data(), Count(cards), turn.data(), Count(turn), &result);
        return SortedPlaysOf(result);
    }

    CRuleLogic logic;
    // Overwritten by each helper call; the returned plays are copies, so they outlive the next
    // search.
    CardSearchResult result{};
};

// Values come from exact pairs first, then from threes, then from fours, which is why 7 stands
// before the lower 6. The reference is exclusive: 9c rules out the nines. Aces and twos both rank
// above the king, with the two on top.
TEST_F(CardSearchTest, SameValueSetsTakePairsThenThreesThenFoursAboveTheReference) {
    EXPECT_EQ(SameValueSets("9s 9h 9c 9d 6s 6h 6d 7s 7h 3s 3h", "5d", 2),
              SortedPlays({"7s 7h", "6s 6h", "9s 9h"}));
    EXPECT_EQ(SameValueSets("9s 9h 6s 6h 6d bj 3s", "", 1), SortedPlays({"3s", "bj", "9s", "6s"}));
    EXPECT_EQ(SameValueSets("9s 9h 9c 9d 6s 6h 6d", "9c", 3), Plays{});
    EXPECT_EQ(SameValueSets("2s 2h 2c 2d As Ah Ac Ad", "Ks", 4), SortedPlays({"As Ah Ac Ad", "2s 2h 2c 2d"}));
}

TEST_F(CardSearchTest, SameValueSetsRejectUnknownSetSizes) {
    EXPECT_EQ(SameValueSets("9s 9h 9c 9d", "", 0), Plays{});
    EXPECT_EQ(SameValueSets("9s 9h 9c 9d", "", 5), Plays{});
}

// Kickers come from the least costly group first. For 555 with a pair, 88 is taken although 7 is
// lower, because 777 would have to be broken. For the four with singles, 3c and Ks go before the
// pair of eights; for the four with pairs, KK goes before two cards of the three eights.
TEST_F(CardSearchTest, SetsWithKickersTakeTheLowestKickersOfAnotherValue) {
    EXPECT_EQ(SetsWithKickers("5s 5h 5c 5d 8s 9h", "", 3, 1), SortedPlays({"5s 5h 5c 8s"}));
    EXPECT_EQ(SetsWithKickers("5s 5h 5d 8s 8h 7s 7h 7d 3c", "", 3, 2),
              SortedPlays({"5s 5h 5d 8s 8h", "7s 7h 7d 8s 8h"}));
    EXPECT_EQ(SetsWithKickers("5s 5h 5c 5d Ks 3c 8h 8d", "", 4, 1), SortedPlays({"5s 5h 5c 5d 3c Ks"}));
    EXPECT_EQ(SetsWithKickers("5s 5h 5c 5d Ks Kh 8h 8d 8c 3c", "", 4, 2),
              SortedPlays({"5s 5h 5c 5d Ks Kh 8h 8c"}));
    EXPECT_EQ(SetsWithKickers("5s 5h 5c 5d sj bj", "3s", 4, 1), SortedPlays({"5s 5h 5c 5d sj bj"}));
}

// The first three hands lack a kicker of another value, a four, and a pair. The last two ask for a
// set size of 2 and a kicker size of 3, which are refused although the hand has enough cards.
TEST_F(CardSearchTest, SetsWithKickersDropSetsThatCannotBeCompleted) {
    EXPECT_EQ(SetsWithKickers("5s 5h 5c 5d", "", 3, 1), Plays{});
    EXPECT_EQ(SetsWithKickers("5s 5h 5c 8s 8h 9d", "", 4, 2), Plays{});
    EXPECT_EQ(SetsWithKickers("5s 5h 5c 8s", "", 3, 2), Plays{});
    EXPECT_EQ(SetsWithKickers("5s 5h 5c 8s 8h", "", 2, 2), Plays{});
    EXPECT_EQ(SetsWithKickers("5s 5h 5c 8s 8h 8d", "", 3, 3), Plays{});
}

// The reference is held against the top of the line, so a king still admits ten to ace. Where a
// value has spare cards, the suits go spade, heart, club, diamond: the ten is Th, and the threes
// are 3h 3c although the hand names 3d first.
TEST_F(CardSearchTest, LinesListLowestValueFirstInSuitOrder) {
    EXPECT_EQ(Lines("Ad Kc Qh Js Th Td", "Ks", 1, 5), Plays{ParseCards("Th Js Qh Kc Ad")});
    EXPECT_EQ(Lines("3d 3c 3h 4d 4s 5c 5h 5s", "", 2, 0), Plays{ParseCards("3h 3c 4s 4d 5s 5h")});
}

TEST_F(CardSearchTest, NoLineBeatsAStraightEndingAtTheAce) {
    EXPECT_EQ(Lines("Ad Kc Qh Js Th 9d", "As", 1, 5), Plays{});
}

// The missing 8 splits the hand into 3 to 7 and 9 to ace. The 2 joins neither line.
TEST_F(CardSearchTest, MaximalLinesEndAtGapsAndTheAceExtendsTheRunToTheKing) {
    const Plays lines = Lines("3s 4s 5s 6s 7s 9s Ts Js Qs Ks As 2s", "", 1, 0);
    EXPECT_EQ(lines, (Plays{ParseCards("3s 4s 5s 6s 7s"), ParseCards("9s Ts Js Qs Ks As")}));
}

// A run of six holds two windows of five, listed from the lowest start.
TEST_F(CardSearchTest, FixedLengthWindowsOverlap) {
    const Plays lines = Lines("3s 4s 5s 6s 7s 8s", "", 1, 5);
    EXPECT_EQ(lines, (Plays{ParseCards("3s 4s 5s 6s 7s"), ParseCards("4s 5s 6s 7s 8s")}));
}

// Three singles, two pairs or one three are too short to be a line, even when asked for by length
// and present in the hand. A block size of 4 is refused.
TEST_F(CardSearchTest, LinesNeverHoldTwosAndNeverFallShort) {
    EXPECT_EQ(Lines("Qs Ks As 2s 3s", "", 1, 0), Plays{});
    EXPECT_EQ(Lines("3s 4s 5s 6s 7s", "", 1, 3), Plays{});
    EXPECT_EQ(Lines("3s 3h 4s 4h", "", 2, 2), Plays{});
    EXPECT_EQ(Lines("3s 3h 3d 4s 4h 4d", "", 3, 1), Plays{});
    EXPECT_EQ(Lines("3s 3h 3d 4s 4h 4d", "", 4, 2), Plays{});
}

// Two threes need two wings. With only 9c the plane would have to shrink to a single three, which
// is no plane.
TEST_F(CardSearchTest, PlaneNeedsTwoThreesAfterShrinkingForItsWings) {
    EXPECT_EQ(PlanesWithWings("3s 3h 3d 4s 4h 4d 9c"), Plays{});
    EXPECT_EQ(PlanesWithWings("3s 3h 3d 4s 4h 4d 9c Kd"), SortedPlays({"3s 3h 3d 4s 4h 4d 9c Kd"}));
}

// The pair wings are 99 and KK. The single wings take the lone 5 and then break the nines, the
// lowest cards outside the plane.
TEST_F(CardSearchTest, PlaneWithPairsComesBeforeThePlaneWithSingles) {
    EXPECT_EQ(PlanesWithWings("3s 3h 3d 4s 4h 4d 9c 9d Kd Ks 5s"),
              SortedPlays({"3s 3h 3d 4s 4h 4d 9c 9d Kd Ks", "3s 3h 3d 4s 4h 4d 5s 9d"}));
}

// Three threes would need three wings and only Kd is left over. Giving up the lowest three frees
// its cards, and two of them become the wings of 444555.
TEST_F(CardSearchTest, PlaneShrinksByItsLowestThreesWhenWingsRunShort) {
    EXPECT_EQ(PlanesWithWings("3s 3h 3d 4s 4h 4d 5s 5h 5d Kd"), SortedPlays({"4s 4h 4d 5s 5h 5d 3h 3d"}));
}

// The fourth 3 does not count as a wing, so eight cards are not enough here until Kd joins 9c.
TEST_F(CardSearchTest, PlaneWingsNeverCompleteAFourOfThePlane) {
    EXPECT_EQ(PlanesWithWings("3s 3h 3c 3d 4s 4h 4d 9c"), Plays{});
    EXPECT_EQ(PlanesWithWings("3s 3h 3c 3d 4s 4h 4d 9c Kd"), SortedPlays({"3s 3h 3c 4s 4h 4d 9c Kd"}));
}

// The nines could supply three single wings for 444555666, but would form a three of their own.
// The plane therefore shrinks to 555666, with 44 and 99 as pair wings or two fours as single
// wings.
TEST_F(CardSearchTest, PlaneSingleWingsNeverFormAnotherThree) {
    EXPECT_EQ(PlanesWithWings("4s 4h 4d 5s 5h 5d 6s 6h 6d 9s 9h 9d"),
              SortedPlays({"5s 5h 5d 6s 6h 6d 4s 4h 9s 9h", "5s 5h 5d 6s 6h 6d 4h 4d"}));
}

TEST_F(CardSearchTest, PlaneExistenceAnswerNeedsNoResult) {
    const Cards withPlane = testing::SortedByValue(ParseCards("3s 3h 3d 4s 4h 4d 9c Kd"));
    const Cards withoutWings = testing::SortedByValue(ParseCards("3s 3h 3d 4s 4h 4d 9c"));
    EXPECT_EQ(logic.FindPlanesWithWings(withPlane.data(), Count(withPlane)), 1);
    EXPECT_EQ(logic.FindPlanesWithWings(withoutWings.data(), Count(withoutWings)), 0);
}

TEST_F(CardSearchTest, BeatingAPairListsPairsFromPairsThreesAndFoursThenBombs) {
    EXPECT_EQ(BeatingPlays("7s 7h 6s 6h 6d 9s 9h 9c 9d", "5s 5h"),
              SortedPlays({"7s 7h", "6s 6h", "9s 9h", "9s 9h 9c 9d"}));
}

TEST_F(CardSearchTest, LeadListsOnePlayOfEachKind) {
    EXPECT_EQ(BeatingPlays("3s 4s 4h 5s 5h 5d 6s 7s 8s 9s sj bj", ""),
              SortedPlays({"3s", "4s 4h", "5s 5h 5d", "5s 5h 5d 3s", "5s 5h 5d 4s 4h", "3s 4s 5s 6s 7s 8s 9s",
                           "bj sj"}));
}

// The pair is expected twice, followed by the single; equal entries are not merged, so the count
// matters as much as the plays.
TEST_F(CardSearchTest, LeadWithALonePairListsItWithoutASecondPairEntry) {
    EXPECT_EQ(BeatingPlays("3s 3h", ""), SortedPlays({"3s 3h", "3s 3h", "3s"}));
}

TEST_F(CardSearchTest, LeadWithALowestFourSkipsTheSeparateFour) {
    EXPECT_EQ(BeatingPlays("3s 3h 3c 3d", ""),
              SortedPlays({"3s 3h 3c 3d", "3s 3h 3c 3d", "3s", "3s 3h", "3s 3h 3c"}));
}

// The four fives are left out because they rank below the sixes.
TEST_F(CardSearchTest, BeatingABombListsHigherBombsAndTheRocket) {
    EXPECT_EQ(BeatingPlays("5s 5h 5c 5d 7s 7h 7c 7d sj bj", "6s 6h 6c 6d"),
              SortedPlays({"7s 7h 7c 7d", "bj sj"}));
}

TEST_F(CardSearchTest, NothingBeatsTheRocket) {
    EXPECT_EQ(BeatingPlays("5s 5h 5c 5d 7s 7h 7c 7d", "bj sj"), Plays{});
}

// Only the value of the three counts: 444 loses to 555, while KKK wins with a 3 against a 9 as
// kicker. Without a kicker KKK is no answer, as the sizes differ.
TEST_F(CardSearchTest, BeatingAThreeWithOneKeysOnTheThree) {
    EXPECT_EQ(BeatingPlays("4s 4h 4d 3s Ks Kh Kd", "5s 5h 5d 9d"), SortedPlays({"Ks Kh Kd 3s"}));
    EXPECT_EQ(BeatingPlays("Ks Kh Kd", "5s 5h 5d 9d"), Plays{});
}

// The kings beside the fives do not matter. The four sixes are listed a second time on their own,
// as a bomb.
TEST_F(CardSearchTest, BeatingAFourWithTwoKeysOnTheFour) {
    EXPECT_EQ(BeatingPlays("6s 6h 6c 6d 9s Th", "5s 5h 5c 5d Ks Kh"),
              SortedPlays({"6s 6h 6c 6d 9s Th", "6s 6h 6c 6d"}));
    EXPECT_EQ(BeatingPlays("6s 6h 6c 6d 9s 9h Ts Th", "5s 5h 5c 5d Ks Kh Qs Qh"),
              SortedPlays({"6s 6h 6c 6d 9s 9h Ts Th", "6s 6h 6c 6d"}));
}

TEST_F(CardSearchTest, BeatingPlaneWingsComeFromBesideTheWindow) {
    EXPECT_EQ(BeatingPlays("5s 5h 5d 6s 6h 6d 7s 8s Ks", "3s 3h 3d 4s 4h 4d Ts Js"),
              SortedPlays({"5s 5h 5d 6s 6h 6d 7s 8s"}));
    EXPECT_EQ(BeatingPlays("5s 5h 5d 6s 6h 6d 7s 7h 8s 8h", "3s 3h 3d 4s 4h 4d Ts Td Js Jd"),
              SortedPlays({"5s 5h 5d 6s 6h 6d 7s 7h 8s 8h"}));
}

// The fourth five may not serve as a wing, so 555666 finds only 7s and the bomb is all that
// remains.
TEST_F(CardSearchTest, BeatingPlaneWingsNeverCompleteAFourOfTheWindow) {
    EXPECT_EQ(BeatingPlays("5s 5h 5c 5d 6s 6h 6d 7s", "3s 3h 3d 4s 4h 4d Ts Js"),
              SortedPlays({"5s 5h 5c 5d"}));
}

TEST_F(CardSearchTest, BeatingPlaneSingleWingsMayBeAPair) {
    EXPECT_EQ(BeatingPlays("5s 5h 5d 6s 6h 6d 7s 7h", "3s 3h 3d 4s 4h 4d Ts Js"),
              SortedPlays({"5s 5h 5d 6s 6h 6d 7s 7h"}));
}

// 3s 4h has no type to follow, so singles and pairs of the hand are not listed.
TEST_F(CardSearchTest, APreviousPlayThatIsNoPlayFallsOnlyToBombsAndTheRocket) {
    EXPECT_EQ(BeatingPlays("5s 5h 5c 5d 7s 8h sj bj", "3s 4h"), SortedPlays({"5s 5h 5c 5d", "bj sj"}));
}

// The hand could lead its pair, yet a null result gives 0 here, unlike the yes or no answer of the
// other searches.
TEST_F(CardSearchTest, BeatingPlaysNeedAResult) {
    const Cards hand = ParseCards("5s 5h");
    EXPECT_EQ(logic.FindBeatingPlays(hand.data(), 2, nullptr, 0, nullptr), 0);
}

// The nines make the four, but nothing lies above the ten. Sevens and nines are not neighbours, so
// they form no line of pairs.
TEST_F(CardSearchTest, ExistenceAnswersStopAtTheFirstPlay) {
    const Cards hand = ParseCards("3s 4s 5s 6s 7s 7h 7d 9c 9d 9h 9s");
    EXPECT_EQ(logic.FindSameValueSets(hand.data(), Count(hand), 0, 4), 1);
    EXPECT_EQ(logic.FindSameValueSets(hand.data(), Count(hand), ParseCards("Ts").front(), 2), 0);
    EXPECT_EQ(logic.FindSetsWithKickers(hand.data(), Count(hand), 0, 3, 2), 1);
    EXPECT_EQ(logic.FindConsecutiveSets(hand.data(), Count(hand), 0, 1, 0), 1);
    EXPECT_EQ(logic.FindConsecutiveSets(hand.data(), Count(hand), 0, 2, 0), 0);
}

// The name becomes the test's name, so it must be unique and hold only characters gtest accepts
// there.
struct BadHand {
    std::string_view name;
    Cards cards;
};

class BadHandTest : public ::testing::TestWithParam<BadHand> {
protected:
    // Hides the free Count inside this fixture and its tests.
    BYTE Count() const { return static_cast<BYTE>(GetParam().cards.size()); }
    const BYTE* Hand() const { return GetParam().cards.data(); }

    CRuleLogic logic;
};

TEST_P(BadHandTest, EverySearchFindsNothingAndClearsItsResult) {
    CardSearchResult result;
    const auto expectCleared = [&result](BYTE found) {
        EXPECT_EQ(found, 0);
        EXPECT_EQ(result.searchCount, 0);
        EXPECT_EQ(result.cardCount[0], 0);
    };
    const Cards previous = ParseCards("3s");
    // Filled with junk before each search, so that zeros afterwards can only come from that search
    // and not from the one before.
    std::memset(&result, 0x7F, sizeof result);
    expectCleared(logic.FindSameValueSets(Hand(), Count(), 0, 1, &result));
    std::memset(&result, 0x7F, sizeof result);
    expectCleared(logic.FindSetsWithKickers(Hand(), Count(), 0, 3, 1, &result));
    std::memset(&result, 0x7F, sizeof result);
    expectCleared(logic.FindConsecutiveSets(Hand(), Count(), 0, 1, 0, &result));
    std::memset(&result, 0x7F, sizeof result);
    expectCleared(logic.FindPlanesWithWings(Hand(), Count(), &result));
    std::memset(&result, 0x7F, sizeof result);
    expectCleared(logic.FindBeatingPlays(Hand(), Count(), previous.data(), 1, &result));
    std::memset(&result, 0x7F, sizeof result);
    expectCleared(logic.FindBeatingPlays(Hand(), Count(), nullptr, 0, &result));
}

// Five values of four cards and one 8 make 21, one more than the longest hand accepted.
Cards TwentyOneCards() {
    return ParseCards("3s 3h 3c 3d 4s 4h 4c 4d 5s 5h 5c 5d 6s 6h 6c 6d 7s 7h 7c 7d 8s");
}

// The first four hands hold a legal four of threes beside one bad byte, so finding nothing shows
// that the whole hand is refused, not just the bad card.
INSTANTIATE_TEST_SUITE_P(OutsideInput, BadHandTest,
                         ::testing::Values(BadHand{"FaceZero", ParseCards("3s 3h 3c 3d 4s 0x10")},
                                           BadHand{"FaceAboveKing", ParseCards("3s 3h 3c 3d 4s 0x0E")},
                                           BadHand{"SuitAboveJokers", ParseCards("3s 3h 3c 3d 4s 0x5F")},
                                           BadHand{"FaceDown", ParseCards("3s 3h 3c 3d 4s 0x00")},
                                           BadHand{"TwentyOneCards", TwentyOneCards()}),
                         [](const ::testing::TestParamInfo<BadHand>& info) {
                             return std::string(info.param.name);
                         });

// Built directly as 21 copies of 3d, which no deck could deal. The count alone rules it out, and
// only the bomb answers.
TEST_F(CardSearchTest, APreviousPlayAboveTwentyCardsIsNoPlay) {
    const Cards hand = ParseCards("5s 5h 5c 5d 7s");
    const Cards previous(21, 0x03);
    logic.FindBeatingPlays(hand.data(), Count(hand), previous.data(), 21, &result);
    EXPECT_EQ(SortedPlaysOf(result), SortedPlays({"5s 5h 5c 5d"}));
}

} // namespace
} // namespace Vizu
