// Chips: the greedy split, its bound, and the linear and decelerating flights.
#include "ChipMotion.h"
#include "Amounts.h"

#include <gtest/gtest.h>

#include <numeric>

namespace Jorvale {
namespace {

// Also expects every chip to carry exactly its denomination, so it suits plain splits only.
std::vector<INT64> Values(const std::vector<ChipShare>& chips) {
    std::vector<INT64> values;
    for (const ChipShare& chip : chips) {
        values.push_back(chip.value);
        EXPECT_EQ(chip.value, CHIP_VALUES[chip.kind]);
    }
    return values;
}

// Saturates, so that a split adding up to too much stays at the limit instead of overflowing.
INT64 Sum(const std::vector<ChipShare>& chips) {
    INT64 sum = 0;
    for (const ChipShare& chip : chips) {
        sum = SaturatingAdd(sum, chip.value);
    }
    return sum;
}

TEST(ChipSplit, TakesTheLargestDenominationFirst) {
    EXPECT_EQ(Values(SplitAmount(1234)), (std::vector<INT64>{1000, 100, 100, 10, 10, 10, 1, 1, 1, 1}));
    EXPECT_EQ(Values(SplitAmount(5000000)), (std::vector<INT64>{5000000}));
    EXPECT_TRUE(SplitAmount(0).empty());
    EXPECT_TRUE(SplitAmount(-50).empty());
}

// AMOUNT_MAX would take far too many chips of 5000000, so within the bound some chips must carry
// more than their denomination. Hence Sum is used here and not Values.
TEST(ChipSplit, LargeAmountsAreBoundedAndStillExact) {
    for (const INT64 amount :
         {INT64{5000000} * 64, INT64{5000000} * 64 + 1234, INT64{987654321987}, AMOUNT_MAX}) {
        const std::vector<ChipShare> chips = SplitAmount(amount);
        EXPECT_LE(chips.size(), static_cast<std::size_t>(MAX_SPLIT_CHIPS)) << amount;
        EXPECT_EQ(Sum(chips), amount) << amount;
    }
    EXPECT_EQ(SplitAmount(INT64{5000000} * 63).size(), 63u) << "below the bound the split is plain";
}

// How far a decelerating flight of N steps gets, and in how many moving steps.
std::pair<double, int> Decelerate(int steps) {
    ChipMotion chip;
    chip.SetMotion(0, 0, steps, 100, 50, 1100, 50, true);
    int moves = 0;
    while (chip.Step()) {
        ++moves;
        EXPECT_LT(moves, 10 * steps);
    }
    EXPECT_FALSE(chip.Step());
    EXPECT_EQ(chip.m_currentY, 50) << "an axis without a step never moves";
    // The flight runs from x = 100 to 1100, so dividing by 1000 gives the share of the way
    // covered.
    return {(chip.m_currentX - 100) / 1000, moves};
}

// With 8 steps the chip makes 16 moves and rests after about 956 of the 1000 units; with 10 it
// makes 20 and reaches about 968.
TEST(ChipFlight, DeceleratingChipsStopShortAfterTwiceTheirSteps) {
    const auto [eight, eightMoves] = Decelerate(8);
    EXPECT_NEAR(eight, 0.956, 0.0005);
    EXPECT_EQ(eightMoves, 16);
    const auto [ten, tenMoves] = Decelerate(10);
    EXPECT_NEAR(ten, 0.968, 0.0005);
    EXPECT_EQ(tenMoves, 20);
}

// Fifteen equal steps of +10 and -2 end on the target, and the sixteenth call reports no move. A
// flight of zero steps stays at its start instead of jumping to the target.
TEST(ChipFlight, LinearChipsArriveInTheirStepsAndZeroStepsNeverMove) {
    ChipMotion chip;
    chip.SetMotion(3, 1, 15, 0, 0, 150, -30, false);
    for (int i = 0; i < 15; ++i) {
        ASSERT_TRUE(chip.Step());
    }
    EXPECT_DOUBLE_EQ(chip.m_currentX, 150);
    EXPECT_DOUBLE_EQ(chip.m_currentY, -30);
    EXPECT_FALSE(chip.Step());
    ChipMotion still;
    still.SetMotion(0, 0, 0, 7, 8, 100, 100, true);
    EXPECT_FALSE(still.Step());
    EXPECT_EQ(still.m_currentX, 7);
}

} // namespace
} // namespace Jorvale
