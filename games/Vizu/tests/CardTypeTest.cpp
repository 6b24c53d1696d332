/*
 * Checks which card type CRuleLogic::GetCardType gives to a set of cards. The tables hold plays as
 * text; ExpectTypes passes each one to TypeOfSorted, which parses it, sorts it by value and asks
 * the rules for its type. The order matters to the rules, so the tests about order or about bytes
 * that are no card call GetCardType directly and skip the sort.
 */
#include "CRuleLogic.h"
#include "CardText.h"

#include <gtest/gtest.h>

namespace Vizu {
namespace {

using testing::Cards;
using testing::ParseCards;
using testing::SortedByValue;

struct TypeCase {
    std::string_view play;
    BYTE type;
};

// Sorting puts the highest card first, so a table may list its cards in any order: "sj bj" reaches
// the rules as big joker, small joker.
BYTE TypeOfSorted(std::string_view text) {
    const Cards cards = SortedByValue(ParseCards(text));
    return CRuleLogic().GetCardType(cards.data(), static_cast<BYTE>(cards.size()));
}

// A failure prints the play's text, which tells the rows of one table apart.
void ExpectTypes(std::initializer_list<TypeCase> cases) {
    for (const auto& [play, type] : cases) {
        EXPECT_EQ(TypeOfSorted(play), type) << play;
    }
}

TEST(CardType, SinglesPairsAndThrees) {
    ExpectTypes({
        {"", CT_INVALID},
        {"5s", CT_SINGLE},
        {"bj", CT_SINGLE},
        {"5s 5h", CT_PAIR},
        {"2s 2d", CT_PAIR},
        {"5s 6s", CT_INVALID},
        {"sj bj", CT_ROCKET},
        {"5s 5h 5d", CT_THREE},
        {"2s 2h 2d", CT_THREE},
        {"5s 5h 6d", CT_INVALID},
    });
}

// GetCardType does not sort for its caller: the same two jokers are a rocket or nothing, depending
// on their order.
TEST(CardType, RocketNeedsTheBigJokerFirst) {
    const CRuleLogic logic;
    const Cards bigFirst = ParseCards("bj sj");
    const Cards smallFirst = ParseCards("sj bj");
    EXPECT_EQ(logic.GetCardType(bigFirst.data(), 2), CT_ROCKET);
    EXPECT_EQ(logic.GetCardType(smallFirst.data(), 2), CT_INVALID);
}

// A straight has at least five cards and ends at the ace, so twelve cards, 3 to A, is the longest.
// A 2 or a joker breaks it.
TEST(CardType, Straights) {
    ExpectTypes({
        {"3s 4h 5d 6c 7s", CT_STRAIGHT},
        {"Ts Jh Qd Kc As", CT_STRAIGHT},
        {"3s 4h 5d 6c 7s 8s 9s Ts Js Qs Ks As", CT_STRAIGHT},
        {"Jh Qd Kc As 2s", CT_INVALID},
        {"3s 4h 5d 6c", CT_INVALID},
        {"3s 4h 5d 6c 8s", CT_INVALID},
        {"Qd Kc As sj bj", CT_INVALID},
    });
}

// Pairs need a run of three and threes a run of two, both ending at the ace like a straight.
TEST(CardType, PairStraightsAndPlanes) {
    ExpectTypes({
        {"3s 3h 4s 4h 5s 5h", CT_PAIR_STRAIGHT},
        {"Qs Qh Ks Kh As Ah", CT_PAIR_STRAIGHT},
        {"3s 3h 4s 4h 6s 6h", CT_INVALID},
        {"Ks Kh As Ah 2s 2h", CT_INVALID},
        {"3s 3h 4s 4h", CT_INVALID},
        {"3s 3h 4s 4h 5s 5h 7d", CT_INVALID},
        {"3s 3h 3d 4s 4h 4d", CT_PLANE},
        {"Ks Kh Kd As Ah Ad", CT_PLANE},
        {"3s 3h 3d 5s 5h 5d", CT_INVALID},
    });
}

// The wings must match the number of threes: two threes take two cards or two pairs, so eight or
// ten cards, and nine fit neither. A pair among eight cards counts as two single wings, which is
// why 333 444 99 is CT_THREE_WITH_ONE. Threes that do not follow each other, or that run into the
// 2, carry no wings together.
TEST(CardType, ThreesWithWings) {
    ExpectTypes({
        {"3s 3h 3d 9c", CT_THREE_WITH_ONE},
        {"2s 2h 2d As", CT_THREE_WITH_ONE},
        {"3s 3h 3d 9c 9d", CT_THREE_WITH_PAIR},
        {"3s 3h 3d 9c Td", CT_INVALID},
        {"3s 3h 3d 4s 4h 4d 5s 6s", CT_THREE_WITH_ONE},
        {"3s 3h 3d 4s 4h 4d 9s 9d", CT_THREE_WITH_ONE},
        {"3s 3h 3d 4s 4h 4d 5s 5h 5d Js Qs Ks", CT_THREE_WITH_ONE},
        {"3s 3h 3d 4s 4h 4d 5s 5h 5d Js Jh Qs Qh Ks Kh", CT_THREE_WITH_PAIR},
        {"3s 3h 3d 4s 4h 4d 9s 9d Ts Td", CT_THREE_WITH_PAIR},
        {"As Ah Ad 2s 2h 2d 5s 6s", CT_INVALID},
        {"3s 3h 3d 5s 5h 5d 8s 9s", CT_INVALID},
        {"3s 3h 3d 4s 4h 4d 9s 9d Ts", CT_INVALID},
    });
}

TEST(CardType, FoursBombsAndFourWithTwo) {
    ExpectTypes({
        {"5s 5h 5c 5d", CT_BOMB},
        {"5s 5h 5c 5d 3s 9d", CT_FOUR_WITH_TWO},
        {"5s 5h 5c 5d sj bj", CT_FOUR_WITH_TWO},
        {"5s 5h 5c 5d 9s 9d", CT_FOUR_WITH_TWO},
        {"5s 5h 5c 5d 9s 9d Ts Td", CT_FOUR_WITH_TWO_PAIRS},
        {"5s 5h 5c 5d 9s 9d 9h Td", CT_INVALID},
        {"5s 5h 5c 5d 9s", CT_INVALID},
        {"5s 5h 5c 5d 6s 6h 6c 6d", CT_INVALID},
    });
}

// The low half of a byte is the face, 1 to 13 in the suits: 0x0E has face 14, 0x10 face 0, and
// 0x5F and 0x5E have the jokers' faces under another suit.
TEST(CardType, BytesThatAreNoCardAreNoPlay) {
    const CRuleLogic logic;
    const Cards aceAndFake = ParseCards("0x0E As");
    const Cards fakeJokers = ParseCards("0x5F 0x5E");
    const Cards faceZero = ParseCards("0x10");
    EXPECT_EQ(logic.GetCardType(aceAndFake.data(), 2), CT_INVALID);
    EXPECT_EQ(logic.GetCardType(fakeJokers.data(), 2), CT_INVALID);
    EXPECT_EQ(logic.GetCardType(faceZero.data(), 1), CT_INVALID);
}

// Twelve spades and nine hearts make 21 cards, one more than the banker's 17 and three back cards.
TEST(CardType, MoreThanTwentyCardsAreNoPlay) {
    const Cards straight =
        SortedByValue(ParseCards("3s 4s 5s 6s 7s 8s 9s Ts Js Qs Ks As 3h 4h 5h 6h 7h 8h 9h Th Jh"));
    EXPECT_EQ(CRuleLogic().GetCardType(straight.data(), 21), CT_INVALID);
}

} // namespace
} // namespace Vizu
