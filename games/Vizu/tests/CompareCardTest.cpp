/*
 * Checks when CRuleLogic::CompareCard lets one play beat another. One table lists pairs of plays
 * as text; each is parsed and sorted by value before the call, because the rules expect that
 * order. The rows cover rockets and bombs, plays of the same type and count, plays with wings, and
 * cards that form no play.
 */
#include "CRuleLogic.h"
#include "CardText.h"

#include <gtest/gtest.h>

namespace Vizu {
namespace {

using testing::Cards;
using testing::ParseCards;
using testing::SortedByValue;

struct CompareCase {
    std::string_view first;
    std::string_view next;
    // Whether next, laid on first, wins. Equal rank is no win, as the two pairs of nines show.
    bool beats;
};

// Without a bomb or rocket, type and count must both match before rank decides: five cards in a
// row do not fall to six. Wings do not count, so 444 with a 5 beats 333 with an ace. A four with
// two cards is no bomb and loses to one. A bomb wins even over cards that form no play.
TEST(CompareCard, Matrix) {
    const CompareCase cases[] = {
        // Rocket and bombs.
        {"5s 5h 5c 5d", "bj sj", true},
        {"bj sj", "2s 2h 2c 2d", false},
        {"bj sj", "bj", false},
        {"9s", "3s 3h 3c 3d", true},
        {"3s 3h 3d 4s 4h 4d 9s 9d Ts Td", "3s 3h 3c 3d", true},
        {"5s 5h 5c 5d", "6s 6h 6c 6d", true},
        {"6s 6h 6c 6d", "5s 5h 5c 5d", false},
        {"5s 5h 5c 5d", "2s 2h", false},
        {"5s 5h 5c 5d", "6s 6h 6c 6d 3s 4d", false},
        // Same type and count, ranked by the key value.
        {"9s", "Ts", true},
        {"Ts", "9s", false},
        {"As", "2d", true},
        {"2d", "sj", true},
        {"sj", "bj", true},
        {"9s 9h", "9c 9d", false},
        {"3s 4h 5d 6c 7s", "4s 5h 6d 7c 8s", true},
        {"3s 4h 5d 6c 7s", "4s 5h 6d 7c 8s 9s", false},
        {"3s 3h 4s 4h 5s 5h", "4c 4d 5c 5d 6s 6h", true},
        {"3s 3h 3d 4s 4h 4d", "4s 4h 4d 5s 5h 5d 6s 6h 6d", false},
        // Three-with plays rank by their threes, never by the wings.
        {"3s 3h 3d As", "4s 4h 4d 5s", true},
        {"4s 4h 4d 5s", "3s 3h 3d As", false},
        {"3s 3h 3d 4s 4h 4d As Ks", "4s 4h 4d 5s 5h 5d 6s 7s", true},
        {"3s 3h 3d 4s 4h 4d Ks Kh", "5s 5h 5d 6s 6h 6d 7s 8s", true},
        {"3s 3h 3d 9s", "3s 3h 3d 4s 4h 4d 5s 6s", false},
        {"3s 3h 3d 9s 9h", "4s 4h 4d 5s", false},
        // Four-with plays rank by the four.
        {"5s 5h 5c 5d 2s 2h", "6s 6h 6c 6d 3s 4d", true},
        {"6s 6h 6c 6d 3s 4d", "5s 5h 5c 5d 2s 2h", false},
        {"5s 5h 5c 5d 3s 3h 4s 4h", "6s 6h 6c 6d 3c 3d 4c 4d", true},
        // Invalid plays.
        {"9s", "3s 4d", false},
        {"3s 4d", "9s", false},
        {"3s 4d", "9s 9h 9c 9d", true},
    };
    const CRuleLogic logic;
    for (const auto& [firstText, nextText, beats] : cases) {
        const Cards first = SortedByValue(ParseCards(firstText));
        const Cards next = SortedByValue(ParseCards(nextText));
        // Both card pointers come before both counts, so the two counts must keep the order of the
        // plays.
        EXPECT_EQ(logic.CompareCard(first.data(), next.data(), static_cast<BYTE>(first.size()),
                                    static_cast<BYTE>(next.size())),
                  beats)
            << firstText << " then " << nextText;
    }
}

} // namespace
} // namespace Vizu
