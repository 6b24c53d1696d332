/*
 * Tests a card row on its own, without a table or a device: its size limits and how cards are
 * raised, moved, removed and picked as a straight. Raised cards form the selection that the later
 * calls act on, so the tests set a row, raise some cards and read both back.
 */
#include "CCardControl.h"

#include <gtest/gtest.h>

using namespace Vizu;

namespace {
std::vector<BYTE> Raised(const CCardControl& row) {
    BYTE buffer[MAX_CARD_COUNT];
    const BYTE count = row.GetRaisedCards(buffer, MAX_CARD_COUNT);
    return {buffer, buffer + count};
}
} // namespace

TEST(CardControl, RowsRefuseMoreThanTwentyCardsAndAnEmptyFlyIn) {
    CCardControl row;
    const BYTE cards[21] = {};
    EXPECT_FALSE(row.SetCardData(cards, 21));
    EXPECT_FALSE(row.SetCardCount(21));
    EXPECT_FALSE(row.StartFlyIn(cards, 0));
    EXPECT_TRUE(row.SetCardCount(20));
    EXPECT_EQ(row.GetCardCount(), 20);
    BYTE small[19];
    EXPECT_EQ(row.GetCardData(small, 19), 0) << "a buffer smaller than the row gets nothing";
}

// Each wanted byte uses up one lowered card, so two 0x05 raise both copies, and the absent 0x38
// does no harm. The second call finds no lowered match and returns false.
TEST(CardControl, RaiseCardsTakesTheFirstLoweredMatchOfEachByte) {
    CCardControl row;
    const BYTE cards[] = {0x05, 0x05, 0x16, 0x27};
    row.SetCardData(cards, 4);
    const BYTE wanted[] = {0x05, 0x05, 0x38};
    EXPECT_TRUE(row.RaiseCards(wanted, 3));
    EXPECT_EQ(Raised(row), (std::vector<BYTE>{0x05, 0x05}));
    EXPECT_FALSE(row.RaiseCards(wanted, 3)) << "nothing changed";
}

TEST(CardControl, RemoveAndMoveRaisedCardsKeepTheOthersInOrder) {
    CCardControl row;
    const BYTE cards[] = {0x01, 0x02, 0x03, 0x04, 0x05};
    row.SetCardData(cards, 5);
    const BYTE pick[] = {0x02, 0x04};
    row.RaiseCards(pick, 2);
    EXPECT_FALSE(row.MoveRaisedCards(5));
    // With five cards and two raised, the last possible place is 5 - 2 = 3. Asking for 4 therefore
    // puts the pair behind the other three cards, while 5 above is refused.
    EXPECT_TRUE(row.MoveRaisedCards(4)) << "lowered to count - raised";
    BYTE order[MAX_CARD_COUNT];
    row.GetCardData(order, MAX_CARD_COUNT);
    EXPECT_EQ(std::vector<BYTE>(order, order + 5), (std::vector<BYTE>{0x01, 0x03, 0x05, 0x02, 0x04}));
    row.RemoveRaisedCards();
    row.GetCardData(order, MAX_CARD_COUNT);
    EXPECT_EQ(std::vector<BYTE>(order, order + row.GetCardCount()), (std::vector<BYTE>{0x01, 0x03, 0x05}));
}

TEST(CardControl, RaiseStraightNeedsEveryValueAndNoTwo) {
    CCardControl row;
    const BYTE cards[] = {0x03, 0x14, 0x05, 0x26, 0x07, 0x37};
    row.SetCardData(cards, 6);
    EXPECT_TRUE(row.RaiseStraight(0x03, 0x07));
    // The row holds two sevens, yet only one goes up: five cards for the five values 3 to 7.
    EXPECT_EQ(Raised(row).size(), 5U);
    EXPECT_FALSE(row.RaiseStraight(0x03, 0x06)) << "four values are no straight";
    // The five is absent, so the range 3 to 8 is broken.
    const BYTE gap[] = {0x03, 0x14, 0x26, 0x07, 0x08};
    row.SetCardData(gap, 5);
    EXPECT_FALSE(row.RaiseStraight(0x03, 0x08));
}
