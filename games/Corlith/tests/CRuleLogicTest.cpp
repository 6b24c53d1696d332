/*
 * Checks the rules of play in CRuleLogic: card values, sorting, removing cards, grouping, typing a
 * play and judging one play against another. Cards are bytes with the suit in the high nibble and
 * the value in the low one, and tests mostly write them as text. GetCardType and CompareCard work
 * on sorted lists, so the helpers sort first; TypeOf alone skips this, for tests that need bytes
 * in a given order. The parameter tables hold the shapes and comparisons, while the single tests
 * cover limits and bytes that are no cards.
 */
#include "CRuleLogic.h"
#include "CardNotation.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <vector>

namespace Corlith {
namespace {

using testing::Cards;
using testing::CountOf;
using testing::Describe;

class RuleLogicTest : public ::testing::Test {
protected:
    // Takes the cards by value, so the caller's list keeps its order while the copy is sorted.
    std::vector<BYTE> Sorted(std::vector<BYTE> cards) const {
        rules.SortCardList(cards.data(), CountOf(cards));
        return cards;
    }
    // Types the list exactly as given. Tests on raw bytes or on the order of the jokers rely on
    // this.
    BYTE TypeOf(const std::vector<BYTE>& cards) const {
        return rules.GetCardType(cards.data(), CountOf(cards));
    }
    BYTE TypeOfSorted(const std::string& text) const { return TypeOf(Sorted(Cards(text))); }
    // True if next may be played on first. Both are sorted here, so the text can list the cards in
    // any order.
    bool Beats(const std::string& next, const std::string& first) const {
        const auto nextCards = Sorted(Cards(next));
        const auto firstCards = Sorted(Cards(first));
        return rules.CompareCard(nextCards.data(), firstCards.data(), CountOf(nextCards),
                                 CountOf(firstCards));
    }

    CRuleLogic rules;
};

// Logic values ------------------------------------------------------------------------------------

TEST_F(RuleLogicTest, LogicValueRanksThreeLowestAndJokersHighest) {
    // The suit plays no part: 0x01 and 0x21 are both aces worth 14. Jokers are not read by their
    // low nibble, or 0x41 would be an ace and 0x42 a two.
    const struct {
        BYTE card;
        BYTE value;
    } cases[] = {{0x03, 3},  {0x3D, 13}, {0x01, 14}, {0x21, 14},
                 {0x02, 15}, {0x32, 15}, {0x41, 16}, {0x42, 17}};
    for (const auto& c : cases) {
        // The cast prints the byte as a number and not as a character.
        EXPECT_EQ(rules.GetCardLogicValue(c.card), c.value) << "card 0x" << std::hex << int(c.card);
    }
}

TEST_F(RuleLogicTest, OnlyTheFiftyFourCardsOfTheDeckAreValid) {
    // The first and last value of the lowest and highest suit, and the two jokers.
    for (BYTE card : {0x01, 0x0D, 0x31, 0x3D, 0x41, 0x42}) {
        EXPECT_TRUE(rules.IsValidCard(card)) << std::hex << int(card);
    }
    // These lie just outside: value 0, values above the king, joker bytes other than 0x41 and
    // 0x42, and suit nibbles above 4.
    for (BYTE card : {0x00, 0x0E, 0x0F, 0x30, 0x3E, 0x40, 0x43, 0x4E, 0x4F, 0x51, 0xF1, 0xFF}) {
        EXPECT_FALSE(rules.IsValidCard(card)) << std::hex << int(card);
    }
}

// Sorting ------------------------------------------------------------------------------------------

TEST_F(RuleLogicTest, SortOrdersByLogicValueThenByHigherSuitFirst) {
    // The threes show the tie rule: 3s, 3h and 3d are 0x33, 0x23 and 0x03, so among equal values
    // the larger byte goes first.
    EXPECT_EQ(Sorted(Cards("3d Ks 2c sj As 3s Ah bj 2s 3h")), Cards("bj sj 2s 2c As Ah Ks 3s 3h 3d"));
}

TEST_F(RuleLogicTest, SortOfAWholeDeckLeavesEveryNeighbourInOrder) {
    // Two jokers and 4 x 13 suited cards make the 54 of FULL_COUNT.
    std::vector<BYTE> deck = {SMALL_JOKER, BIG_JOKER};
    for (BYTE suit = 0; suit < 4; ++suit) {
        for (BYTE value = 1; value <= 13; ++value) {
            deck.push_back(static_cast<BYTE>(suit << 4 | value));
        }
    }
    const auto sorted = Sorted(deck);
    ASSERT_EQ(sorted.size(), FULL_COUNT);
    for (std::size_t i = 1; i < sorted.size(); ++i) {
        const BYTE previous = rules.GetCardLogicValue(sorted[i - 1]);
        const BYTE current = rules.GetCardLogicValue(sorted[i]);
        // Cards of equal logic value differ only in the suit nibble, so comparing whole bytes
        // compares suits. Both tests are strict, so a card that was duplicated would fail here.
        EXPECT_TRUE(previous > current || (previous == current && sorted[i - 1] > sorted[i])) << i;
    }
    // Correct order alone would not show a card that was replaced by another, so the contents are
    // compared too.
    EXPECT_TRUE(std::is_permutation(sorted.begin(), sorted.end(), deck.begin()));
}

// Removing cards -----------------------------------------------------------------------------------

TEST_F(RuleLogicTest, RemoveCardsKeepsTheRestInOrderAndZeroesTheFreedPlaces) {
    auto hand = Cards("As Ks Qh 9d 9c 3s");
    // The cards to remove are in another order than in the hand, so matching must not depend on
    // position.
    const auto played = Cards("9c Ks");
    ASSERT_TRUE(rules.RemoveCards(played.data(), CountOf(played), hand.data(), CountOf(hand)));
    // The nine of diamonds stays although its rank was played: whole bytes are matched. The list
    // keeps its length and the two freed places at the end become 0, which is no valid card, so
    // the caller has to lower its own count.
    EXPECT_EQ(hand, (std::vector<BYTE>{0x31, 0x2C, 0x09, 0x33, 0, 0}));
}

TEST_F(RuleLogicTest, RemoveCardsWithAMissingCardChangesNothing) {
    const auto original = Cards("As Ks Qh 9d");
    // Removal is all or nothing. In the first two lists one Ks is held and could be taken, so a
    // hand altered halfway would show up below.
    const std::vector<std::vector<BYTE>> removals = {
        Cards("Ks 5d"),          // one card not held
        Cards("Ks Ks"),          // the same card twice, held once
        Cards("As Ks Qh 9d 9c"), // more cards than the hand
    };
    for (const auto& removal : removals) {
        auto hand = original;
        EXPECT_FALSE(rules.RemoveCards(removal.data(), CountOf(removal), hand.data(), CountOf(hand)))
            << Describe(removal);
        EXPECT_EQ(hand, original);
    }
}

TEST_F(RuleLogicTest, RemoveCardsRefusesAHandOverTwentyCards) {
    // The three is in the hand 21 times and could be removed; the length of the hand alone is the
    // reason for the refusal.
    std::vector<BYTE> hand(MAX_COUNT + 1, 0x03);
    const auto original = hand;
    const BYTE card = 0x03;
    EXPECT_FALSE(rules.RemoveCards(&card, 1, hand.data(), CountOf(hand)));
    EXPECT_EQ(hand, original);
}

// Group analysis -----------------------------------------------------------------------------------

TEST_F(RuleLogicTest, AnalyseCardGroupsListsEveryGroupInListOrder) {
    // The list is sorted first, so equal ranks stand next to each other and groups come out from
    // high to low.
    const auto cards = Sorted(Cards("Ks Kh Kd Kc 9s 9h 9d 7s 7h 5s 5h 2d sj"));
    CardGroupResult groups;
    rules.AnalyseCardGroups(cards.data(), CountOf(cards), groups);
    EXPECT_EQ(groups.fourCount, 1);
    EXPECT_EQ(groups.threeCount, 1);
    // These counts are groups and not cards: a pairCount of 2 goes with four bytes in pairCards.
    // HandDistribution differs here, since its pairBytes counts cards.
    EXPECT_EQ(groups.pairCount, 2);
    EXPECT_EQ(groups.singleCount, 2);
    // Values are logic values, so a king is 13 and an ace would be 14.
    EXPECT_EQ(groups.fourValues[0], 13);
    EXPECT_EQ(groups.threeValues[0], 9);
    EXPECT_EQ(groups.pairValues[0], 7);
    EXPECT_EQ(groups.pairValues[1], 5);
    EXPECT_EQ(Describe(groups.singleCards, 2), "sj 2d");
    EXPECT_EQ(Describe(groups.pairCards, 4), "7s 7h 5s 5h");
    EXPECT_EQ(Describe(groups.threeCards, 3), "9s 9h 9d");
    EXPECT_EQ(Describe(groups.fourCards, 4), "Ks Kh Kc Kd");
}

TEST_F(RuleLogicTest, AnalyseCardGroupsOfOneCardIsEmpty) {
    CardGroupResult groups;
    // Fills the result with a pattern, so the zeros expected below can only come from
    // AnalyseCardGroups clearing it. Overwriting the raw bytes is fine only while CardGroupResult
    // stays plain data.
    std::fill_n(reinterpret_cast<BYTE*>(&groups), sizeof(groups), BYTE{0xAA});
    const BYTE card = 0x05;
    rules.AnalyseCardGroups(&card, 1, groups);
    // One card is not even listed as a single. GetCardType still types a lone card as CT_SINGLE,
    // so an empty result must not be read as an invalid play.
    EXPECT_EQ(groups.singleCount, 0);
    EXPECT_EQ(groups.singleCards[0], 0);
}

TEST_F(RuleLogicTest, AnalyseCardGroupsOfAWholeDeckStaysWithinTheResult) {
    std::vector<BYTE> deck = {SMALL_JOKER, BIG_JOKER};
    for (BYTE suit = 0; suit < 4; ++suit) {
        for (BYTE value = 1; value <= 13; ++value) {
            deck.push_back(static_cast<BYTE>(suit << 4 | value));
        }
    }
    const auto sorted = Sorted(deck);
    CardGroupResult groups;
    rules.AnalyseCardGroups(sorted.data(), CountOf(sorted), groups);
    // The deck has thirteen fours, but only five fit, as many as a hand of twenty cards can hold.
    // They are taken from the top: 15, 14, 13, 12 and 11, and the rest are dropped without an
    // error.
    EXPECT_EQ(groups.fourCount, 5); // as many as the result holds: twos, aces, kings, queens, jacks
    EXPECT_EQ(groups.fourValues[4], 11);
    // The jokers count as singles, as their logic values 16 and 17 differ.
    EXPECT_EQ(groups.singleCount, 2);
}

TEST_F(RuleLogicTest, RepeatedBytesBeyondFourFormNoGroup) {
    // Five sevens of clubs can't come from one deck. A run of five equal ranks is skipped whole
    // and is not cut down to a four and a single.
    const std::vector<BYTE> cards(5, 0x17);
    CardGroupResult groups;
    rules.AnalyseCardGroups(cards.data(), CountOf(cards), groups);
    EXPECT_EQ(groups.fourCount + groups.threeCount + groups.pairCount + groups.singleCount, 0);
    EXPECT_EQ(TypeOf(cards), CT_INVALID);
}

// Card types ---------------------------------------------------------------------------------------

struct TypeCase {
    const char* cards;
    BYTE type;

    friend std::ostream& operator<<(std::ostream& stream, const TypeCase& c) {
        return stream << '"' << c.cards << "\" type " << int(c.type);
    }
};

class CardTypeTest : public RuleLogicTest, public ::testing::WithParamInterface<TypeCase> {};

TEST_P(CardTypeTest, ClassifiesTheSortedPlay) {
    EXPECT_EQ(TypeOfSorted(GetParam().cards), GetParam().type) << GetParam().cards;
}

// Some shapes can be read in two ways and the table fixes which one counts. A pair beside 333 444
// is two singles, since two threes need two wings, but a pair beside 8888 has a type of its own,
// CT_FOUR_WITH_PAIR. Two different singles and two pairs beside a four are both CT_FOUR_WITH_TWO
// and differ only in length, six or eight cards. The wing of a three may sort before it, as the 2s
// does before KKK, or after it.
INSTANTIATE_TEST_SUITE_P(
    ValidShapes, CardTypeTest,
    ::testing::Values(TypeCase{"7d", CT_SINGLE}, TypeCase{"bj", CT_SINGLE}, TypeCase{"9s 9d", CT_PAIR},
                      TypeCase{"2s 2h 2c", CT_THREE}, TypeCase{"10s Jh Qd Kc As", CT_STRAIGHT},
                      TypeCase{"3s 4h 5d 6c 7s 8h 9d 10c Js Qh Kd Ac", CT_STRAIGHT},
                      TypeCase{"3s 3h 4s 4h 5s 5h", CT_PAIR_STRAIGHT},
                      TypeCase{"Qs Qh Ks Kh As Ah", CT_PAIR_STRAIGHT},
                      TypeCase{"3s 3h 3d 4s 4h 4d", CT_PLANE}, TypeCase{"Ks Kh Kd 2s", CT_THREE_WITH_ONE},
                      TypeCase{"2s 2h 2d Ks", CT_THREE_WITH_ONE}, TypeCase{"5s 5h 5d bj", CT_THREE_WITH_ONE},
                      TypeCase{"5s 5h 5d 9c 9d", CT_THREE_WITH_PAIR},
                      TypeCase{"3s 3h 3d 4s 4h 4d 9c 9d", CT_PLANE_WITH_SINGLES},
                      TypeCase{"3s 3h 3d 4s 4h 4d 9c Jd", CT_PLANE_WITH_SINGLES},
                      TypeCase{"3s 3h 3d 4s 4h 4d 9c 9d Jc Jd", CT_PLANE_WITH_PAIRS},
                      TypeCase{"8s 8h 8d 8c 9c 9d", CT_FOUR_WITH_PAIR},
                      TypeCase{"8s 8h 8d 8c 9c Jd", CT_FOUR_WITH_TWO},
                      TypeCase{"8s 8h 8d 8c sj bj", CT_FOUR_WITH_TWO},
                      TypeCase{"8s 8h 8d 8c 9c 9d Jc Jd", CT_FOUR_WITH_TWO}, TypeCase{"8s 8h 8d 8c", CT_BOMB},
                      TypeCase{"sj bj", CT_ROCKET}));

// The number of cards alone doesn't settle a type. 333 444 99 J Q has ten cards, like a plane with
// two pairs, but its wings are mixed. 8888 9999 has eight, like a four with two pairs, but the
// nines are not read as two pairs.
INSTANTIATE_TEST_SUITE_P(
    InvalidShapes, CardTypeTest,
    ::testing::Values(TypeCase{"", CT_INVALID}, TypeCase{"9s 8s", CT_INVALID},
                      TypeCase{"9s 9h 8s", CT_INVALID},
                      TypeCase{"Js Qh Kd As 2c", CT_INVALID},                // no straight reaches the two
                      TypeCase{"10s Jh Qd Kc As sj", CT_INVALID},            // nor a joker
                      TypeCase{"3s 4h 5d 6c", CT_INVALID},                   // too short
                      TypeCase{"3s 4h 5d 6c 8s", CT_INVALID},                // a gap
                      TypeCase{"3s 3h 4s 4h", CT_INVALID},                   // two pairs alone
                      TypeCase{"3s 3h 4s 4h 6s 6h", CT_INVALID},             // pairs not consecutive
                      TypeCase{"Ks Kh As Ah 2s 2h", CT_INVALID},             // pair straight through the two
                      TypeCase{"As Ah Ad 2s 2h 2d", CT_INVALID},             // no plane holds twos
                      TypeCase{"3s 3h 3d 5s 5h 5d", CT_INVALID},             // threes not consecutive
                      TypeCase{"3s 3h 3d 4s 4h 4d 9c Jd Qc", CT_INVALID},    // three further singles
                      TypeCase{"3s 3h 3d 4s 4h 4d 9c 9d Jc Qd", CT_INVALID}, // a pair and two singles
                      TypeCase{"5s 5h 5d 9c Jd", CT_INVALID},                // three with two singles
                      TypeCase{"8s 8h 8d 8c 9c 9d 9h", CT_INVALID},          // four with a three
                      TypeCase{"8s 8h 8d 8c 9c", CT_INVALID},                // four with one
                      TypeCase{"8s 8h 8d 8c 9c 9d Jc", CT_INVALID},          // four, pair and single
                      TypeCase{"8s 8h 8d 8c 9s 9h 9d 9c", CT_INVALID}));     // two fours

TEST_F(RuleLogicTest, RocketIsOnlyTheBigJokerFollowedByTheSmall) {
    // Sorting puts the big joker first, as 17 ranks above 16, so a sorted rocket has this order.
    // Callers with an unsorted pair of jokers must sort before asking for the type.
    const BYTE bigFirst[] = {BIG_JOKER, SMALL_JOKER};
    const BYTE smallFirst[] = {SMALL_JOKER, BIG_JOKER};
    EXPECT_EQ(rules.GetCardType(bigFirst, 2), CT_ROCKET);
    EXPECT_EQ(rules.GetCardType(smallFirst, 2), CT_INVALID);
}

TEST_F(RuleLogicTest, APlayWithAByteThatIsNoCardTypesAsInvalid) {
    // Judged by nibbles alone, some of these would pass: three times 0x5A looks like a three and
    // the 0x0E row like a bomb. The last list is a proper straight from king to nine with a zero
    // byte behind it, and that one byte makes the whole play invalid.
    const std::vector<std::vector<BYTE>> plays = {
        {0x00},                   // a face-down card
        {0x4F},                   // another client's joker
        {0x43, 0x43},             // a joker byte that is neither joker
        {0x5A, 0x5A, 0x5A},       // suit nibble 5
        {0x0E, 0x1E, 0x2E, 0x3E}, // value 14 in every suit
        {0x0D, 0x0C, 0x0B, 0x0A, 0x09, 0x00},
    };
    for (const auto& play : plays) {
        EXPECT_EQ(TypeOf(play), CT_INVALID) << Describe(play);
    }
}

TEST_F(RuleLogicTest, AListOverTwentyCardsTypesAsInvalid) {
    // Eleven pairs in a row from three to king have the form of a pair straight, but make 22
    // cards, so the length alone rules them out.
    const auto pairs = Sorted(Cards("3s 3h 4s 4h 5s 5h 6s 6h 7s 7h 8s 8h 9s 9h 10s 10h Js Jh Qs Qh Ks Kh"));
    EXPECT_EQ(TypeOf(pairs), CT_INVALID);
}

// Comparison ---------------------------------------------------------------------------------------

struct CompareCase {
    const char* next;
    const char* first;
    bool beats;

    friend std::ostream& operator<<(std::ostream& stream, const CompareCase& c) {
        // Prints the expected outcome as a sentence, which makes a failing case readable without
        // looking it up.
        return stream << '"' << c.next << (c.beats ? "\" beats \"" : "\" does not beat \"") << c.first << '"';
    }
};

class CompareCardTest : public RuleLogicTest, public ::testing::WithParamInterface<CompareCase> {};

TEST_P(CompareCardTest, JudgesTheNewPlayAgainstThePrevious) {
    EXPECT_EQ(Beats(GetParam().next, GetParam().first), GetParam().beats)
        << GetParam().next << " over " << GetParam().first;
}

// Apart from bombs and the rocket, a play must match the previous one in type and count, and then
// have the higher key. The key belongs to the main part: 222 with a 3 beats KKK with an ace by 15
// to 13, whatever the wings are. An equal key is not enough. The count matters even within one
// type: 5555 with two pairs can't follow 4444 with two singles, although both are
// CT_FOUR_WITH_TWO.
INSTANTIATE_TEST_SUITE_P(
    Matrix, CompareCardTest,
    ::testing::Values(
        CompareCase{"sj bj", "2s 2h 2d 2c", true},  // the rocket beats a bomb
        CompareCase{"sj bj", "9s", true},           // and everything else
        CompareCase{"2s 2h 2d 2c", "sj bj", false}, // nothing beats the rocket
        CompareCase{"3s 3h 3d 3c", "As Ah", true},  // a bomb beats any other type
        CompareCase{"3s 3h 3d 3c", "3s 4h 5d 6c 7s 8h 9d 10c", true},
        CompareCase{"9s 9h 9d 9c", "7s 7h 7d 7c", true}, // a higher bomb
        CompareCase{"5s 5h 5d 5c", "7s 7h 7d 7c", false},
        CompareCase{"As Ah Ad Ac Kc Qd", "3s 3h 3d 3c", false},    // a four with two is no bomb
        CompareCase{"4s 5h 6d 7c 8s 9h", "3s 4h 5d 6c 7s", false}, // counts differ
        CompareCase{"4s 5h 6d 7c 8s", "3s 4h 5d 6c 7s", true},
        CompareCase{"3s 4h 5d 6c 7s", "3h 4d 5c 6s 7h", false}, // equal key
        CompareCase{"Ks Kh", "3s", false},                      // types differ
        CompareCase{"2s", "As", true}, CompareCase{"bj", "sj", true}, CompareCase{"As", "bj", false},
        CompareCase{"2s 2h 2d 3c", "Ks Kh Kd Ac", true}, // keyed by the three
        CompareCase{"5s 5h 5d 3c 3d", "4s 4h 4d Ac Ad", true},
        CompareCase{"5s 5h 5d 6s 6h 6d 3c 4d", "3s 3h 3d 4s 4h 4d Ac Kd", true}, // wings play no part
        CompareCase{"5s 5h 5d 6s 6h 6d 3c 4d", "5c 5h 5d 6c 6h 6d Ac Kd", false},
        CompareCase{"6s 6h 6d 7s 7h 7d 3c 3d 4c 4d", "5s 5h 5d 6s 6h 6d Ac Ad Kc Kd", true},
        CompareCase{"5s 5h 5d 5c 3c 3d", "4s 4h 4d 4c Ac Ad", true},        // keyed by the four
        CompareCase{"5s 5h 5d 5c 3c 3d", "4s 4h 4d 4c Ac Kd", false},       // a pair is no four with two
        CompareCase{"5s 5h 5d 5c 3c 3d 6c 6d", "4s 4h 4d 4c Ac Kd", false}, // 8 cards against 6
        CompareCase{"5s 5h 5d 5c 3c 6d", "4s 4h 4d 4c Ac Kd", true},
        CompareCase{"9s", "", false}, // no previous play to follow
        CompareCase{"", "9s", false}));

TEST_F(RuleLogicTest, PlaneWithSinglesIsKeyedByItsHighestThreeNotItsWings) {
    // The jokers sort in front of the threes, so the key can't simply be read from the first card.
    // It is 4 here against 5, and the play loses in spite of its wings.
    EXPECT_FALSE(Beats("3s 3h 3d 4c 4h 4d bj sj", "4s 4h 4d 5s 5h 5d 3c 3d"));
    // The other way round, key 6 beats key 5 although the two and the ace in the previous play
    // outrank every card of the new one.
    EXPECT_TRUE(Beats("5s 5h 5d 6s 6h 6d 3c 3d", "4s 4h 4d 5c 5h 5d 2c As"));
}

} // namespace
} // namespace Corlith
