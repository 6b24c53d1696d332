/*
 * Checks the groundwork of CRuleLogic: ranking, sorting, removing cards, splitting a list into
 * blocks, counting faces and ordering a play for display. Hands are written as short text such as
 * "9c Ks", parsed into card bytes, passed to the logic as pointer and count, and turned back into
 * text for comparison. Several methods work in place, so the tests look at the whole buffer,
 * including what lies past the cards that remain. Limits such as the twenty-card maximum are
 * checked beside the ordinary results.
 */
#include "CRuleLogic.h"
#include "CardText.h"

#include <gtest/gtest.h>

#include <array>

namespace Vizu {
namespace {

using testing::Cards;
using testing::CardsText;
using testing::ParseCards;

struct LogicValueCase {
    BYTE card;
    BYTE value;
};

// Ace and two rank 13 above their face: 0x01 gives 1 + 13 = 14 and 0x02 gives 15. The jokers
// follow, 0x4E at 16 and 0x4F at 17, and the suit has no influence on the other cards.
TEST(CardLogicValue, RanksAceTwoAndJokersAboveTheKing) {
    const LogicValueCase cases[] = {{0x03, 3},  {0x3D, 13}, {0x01, 14}, {0x21, 14},
                                    {0x02, 15}, {0x12, 15}, {0x4E, 16}, {0x4F, 17}};
    const CRuleLogic logic;
    for (const auto& [card, value] : cases) {
        EXPECT_EQ(logic.GetCardLogicValue(card), value) << int(card);
    }
}

class SortCardListTest : public ::testing::Test {
protected:
    // Sorts a parsed copy and returns all of it, so a lost or doubled card shows in the text.
    Cards Sorted(std::string_view text, BYTE mode) {
        Cards cards = ParseCards(text);
        logic.SortCardList(cards.data(), static_cast<BYTE>(cards.size()), mode);
        return cards;
    }
    CRuleLogic logic;
};

// Equal values fall back on the byte itself, highest first. The suit is in the high bits, so the
// threes come out as 0x33, 0x23, 0x03: spade, heart, diamond.
TEST_F(SortCardListTest, ByValueDescendingThenByCardByte) {
    EXPECT_EQ(CardsText(Sorted("3d 2c Ah 3s sj Kd bj 3h", ST_BY_VALUE)), "bj sj 2c Ah Kd 3s 3h 3d");
}

// Larger blocks come first, and blocks of one size go by value: the four sixes lead, then the
// sevens before the fives, the pair of fours, and the singles Ks and 3d.
TEST_F(SortCardListTest, ByBlockSizeGroupsFoursThreesPairsSingles) {
    EXPECT_EQ(CardsText(Sorted("3d 4c 4d 5s 5h 5d 6s 6h 6c 6d Ks 7c 7d 7h", ST_BY_BLOCK_SIZE)),
              "6s 6h 6c 6d 7h 7c 7d 5s 5h 5d 4c 4d Ks 3d");
}

TEST_F(SortCardListTest, KeepOrderLeavesTheListAndUnknownModesSortByValue) {
    EXPECT_EQ(CardsText(Sorted("3d Kd 5s", ST_KEEP_ORDER)), "3d Kd 5s");
    EXPECT_EQ(CardsText(Sorted("3d Kd 5s", 0)), "Kd 5s 3d");
    EXPECT_EQ(CardsText(Sorted("3d Kd 5s", 7)), "Kd 5s 3d");
}

class RemoveCardsTest : public ::testing::Test {
protected:
    CRuleLogic logic;
};

// Only the first count minus removed places hold the new hand. Here 6 - 2 = 4 cards move up, and
// places 4 and 5 still show the old 5s 3d, so the caller has to lower its own count.
TEST_F(RemoveCardsTest, MovesTheRestToTheFrontAndKeepsTheTail) {
    Cards hand = ParseCards("Ks Qh 9d 9c 5s 3d");
    const Cards played = ParseCards("9c Ks");
    ASSERT_TRUE(logic.RemoveCards(played.data(), 2, hand.data(), 6));
    EXPECT_EQ(CardsText(hand), "Qh 9d 5s 3d 5s 3d");
}

// One 9c in the hand cannot serve for two in the play. The call fails as a whole and leaves the
// hand as it was, without taking out the first copy.
TEST_F(RemoveCardsTest, RepeatedCardsNeedAsManyCopiesInTheHand) {
    Cards hand = ParseCards("9c 5s 3d");
    const Cards twice = ParseCards("9c 9c");
    EXPECT_FALSE(logic.RemoveCards(twice.data(), 2, hand.data(), 3));
    EXPECT_EQ(CardsText(hand), "9c 5s 3d");
}

TEST_F(RemoveCardsTest, MissingCardFailsAndChangesNothing) {
    Cards hand = ParseCards("Ks Qh 9d");
    const Cards played = ParseCards("Qh 4s");
    EXPECT_FALSE(logic.RemoveCards(played.data(), 2, hand.data(), 3));
    EXPECT_EQ(CardsText(hand), "Ks Qh 9d");
}

TEST_F(RemoveCardsTest, HandAboveTwentyCardsFails) {
    Cards hand(21, 0x03);
    const Cards played = ParseCards("3d");
    EXPECT_FALSE(logic.RemoveCards(played.data(), 1, hand.data(), 21));
    // The refusal comes before any byte of the list is changed.
    EXPECT_EQ(hand, Cards(21, 0x03));
}

TEST_F(RemoveCardsTest, MoreCardsThanTheHandFails) {
    Cards hand = ParseCards("3d");
    const Cards played = ParseCards("3d 3d");
    EXPECT_FALSE(logic.RemoveCards(played.data(), 2, hand.data(), 1));
}

// Index n of both arrays stands for blocks of n + 1 cards. blockCount counts blocks, not cards, so
// the two pairs give blockCount[1] = 2 and fill four bytes of blockCards[1].
TEST(AnalyseCardGroups, SplitsASortedListIntoBlocksInListOrder) {
    const Cards cards = ParseCards("2s 2h 2c 2d Ks Kh Kd 9s 9h 7s 7d 5c 3d");
    CardBlockResult blocks;
    CRuleLogic().AnalyseCardGroups(cards.data(), static_cast<BYTE>(cards.size()), blocks);
    EXPECT_EQ(blocks.blockCount[0], 2);
    EXPECT_EQ(blocks.blockCount[1], 2);
    EXPECT_EQ(blocks.blockCount[2], 1);
    EXPECT_EQ(blocks.blockCount[3], 1);
    EXPECT_EQ(CardsText(Cards(blocks.blockCards[0], blocks.blockCards[0] + 2)), "5c 3d");
    EXPECT_EQ(CardsText(Cards(blocks.blockCards[1], blocks.blockCards[1] + 4)), "9s 9h 7s 7d");
    EXPECT_EQ(CardsText(Cards(blocks.blockCards[2], blocks.blockCards[2] + 3)), "Ks Kh Kd");
    EXPECT_EQ(CardsText(Cards(blocks.blockCards[3], blocks.blockCards[3] + 4)), "2s 2h 2c 2d");
}

// Twenty equal bytes are cut into fours, 20 / 4 = 5 blocks, instead of forming one run longer than
// a block can be.
TEST(AnalyseCardGroups, RepeatedBytesBeyondFourStayInsideTheBlocks) {
    const Cards cards(20, 0x05);
    CardBlockResult blocks;
    CRuleLogic().AnalyseCardGroups(cards.data(), 20, blocks);
    EXPECT_EQ(blocks.blockCount[3], 5);
}

// A list over the limit still leaves the counts at zero, so the result can be read after a
// refusal.
TEST(AnalyseCardGroups, MoreThanTwentyCardsGiveNoBlocks) {
    const Cards cards(21, 0x05);
    CardBlockResult blocks;
    CRuleLogic().AnalyseCardGroups(cards.data(), 21, blocks);
    EXPECT_EQ(blocks.blockCount[0] + blocks.blockCount[1] + blocks.blockCount[2] + blocks.blockCount[3], 0);
}

// A row of faceCounts is the face minus one, so aces are in row 0 and the jokers in rows 13 and
// 14. Columns 0 to 3 are diamonds, clubs, hearts and spades, column 4 is the joker suit and column
// 5 the total. As and Ad thus give {1, 0, 0, 1, 0, 2}.
TEST(CountValueDistribution, CountsEachFaceBySuitAndSkipsZeroBytes) {
    const Cards cards = ParseCards("As Ad 0x00 5h sj bj 0x00");
    CardDistribution distribution;
    CRuleLogic().CountValueDistribution(cards.data(), static_cast<BYTE>(cards.size()), distribution);
    EXPECT_EQ(distribution.cardCount, 5);
    const std::array<BYTE, 6> aces = {1, 0, 0, 1, 0, 2};
    const std::array<BYTE, 6> fives = {0, 0, 1, 0, 0, 1};
    const std::array<BYTE, 6> smallJoker = {0, 0, 0, 0, 1, 1};
    const std::array<BYTE, 6> bigJoker = {0, 0, 0, 0, 1, 1};
    EXPECT_TRUE(std::equal(aces.begin(), aces.end(), distribution.faceCounts[0]));
    EXPECT_TRUE(std::equal(fives.begin(), fives.end(), distribution.faceCounts[4]));
    EXPECT_TRUE(std::equal(smallJoker.begin(), smallJoker.end(), distribution.faceCounts[13]));
    EXPECT_TRUE(std::equal(bigJoker.begin(), bigJoker.end(), distribution.faceCounts[14]));
}

TEST(CountValueDistribution, BytesThatAreNoCardAreSkipped) {
    // Face 0, face 14 or 15 outside the joker suit, suits above 4, and jokers of a face but 14 and 15.
    const Cards cards = ParseCards("0x10 0x0E 0x3F 0x5E 0xFF 0x41 0x4D 5h");
    CardDistribution distribution;
    CRuleLogic().CountValueDistribution(cards.data(), static_cast<BYTE>(cards.size()), distribution);
    // Only the closing 5h counts; the seven bytes before it add to neither the total nor the joker
    // rows.
    EXPECT_EQ(distribution.cardCount, 1);
    EXPECT_EQ(distribution.faceCounts[4][CardDistribution::FACE_TOTAL], 1);
    EXPECT_EQ(distribution.faceCounts[13][CardDistribution::FACE_TOTAL], 0);
    EXPECT_EQ(distribution.faceCounts[14][CardDistribution::FACE_TOTAL], 0);
}

struct OrderCase {
    std::string_view play;
    std::string_view shown;
};

// The triples or the four move to the front, and both they and the cards left over keep their own
// order. Plays without a block to bring forward, such as two pairs, a straight or a bare four,
// stay as they are.
TEST(OrderPlayForShow, PutsTheKeyBlockFirst) {
    const OrderCase cases[] = {
        {"Ks 5s 5h 5d", "5s 5h 5d Ks"},
        {"Ks Kh 5s 5h 5d", "5s 5h 5d Ks Kh"},
        {"Ks Qd 6s 6h 6d 5s 5h 5d", "6s 6h 6d 5s 5h 5d Ks Qd"},
        {"Ks Kh 9s 9d 6s 6h 6d 5s 5h 5d", "6s 6h 6d 5s 5h 5d Ks Kh 9s 9d"},
        {"bj sj 3s 3h 3c 3d", "3s 3h 3c 3d bj sj"},
        {"Ks Kh 9s 9d 3s 3h 3c 3d", "3s 3h 3c 3d Ks Kh 9s 9d"},
        {"Ks Kh 9s 9d", "Ks Kh 9s 9d"},
        {"7s 6s 5s 4s 3s", "7s 6s 5s 4s 3s"},
        {"3s 3h 3c 3d", "3s 3h 3c 3d"},
    };
    const CRuleLogic logic;
    for (const auto& [play, shown] : cases) {
        Cards cards = ParseCards(play);
        logic.OrderPlayForShow(cards.data(), static_cast<BYTE>(cards.size()));
        EXPECT_EQ(CardsText(cards), shown) << play;
    }
}

} // namespace
} // namespace Vizu
