// Straight-line moves in n steps.
#include "CLinearMover.h"

#include <gtest/gtest.h>

namespace Dara {
namespace {

// Drives CLinearMover as a caller would: Start or the constructor sets the end points and step
// count, then Step is repeated until it returns true on arrival. The position, the distance left
// and the counters are read back from its public fields.
TEST(LinearMoverTest, ACountOfZeroArrivesInOneStepAndThenStaysIdle) {
    CLinearMover mover;
    mover.Start(0, 0, 10, 20, 0);
    EXPECT_EQ(mover.count, 1u);
    EXPECT_TRUE(mover.Step());
    EXPECT_EQ(mover.x, 10);
    EXPECT_EQ(mover.y, 20);
    EXPECT_EQ(mover.moving, 0);
    EXPECT_FALSE(mover.Step());
    EXPECT_EQ(mover.x, 10);
    EXPECT_EQ(mover.counter, 1u);
}

TEST(LinearMoverTest, ArrivesExactlyOnTheEndAfterNSteps) {
    struct Case {
        double x0, y0, x1, y1;
        unsigned n;
    };
    // The end is compared exactly, so thirds of 1 or thirtieths of 107.5 must leave no rounding
    // residue. The case with equal ends still takes its 10 steps.
    for (const Case& c : {Case{0, 0, 1, 1, 3}, Case{100, -50, -7.5, 33, 30}, Case{5, 5, 5, 5, 10}}) {
        CLinearMover mover(c.x0, c.y0, c.x1, c.y1, c.n);
        for (unsigned i = 1; i < c.n; ++i) {
            EXPECT_FALSE(mover.Step()) << "step " << i;
        }
        EXPECT_TRUE(mover.Step());
        EXPECT_EQ(mover.x, c.x1);
        EXPECT_EQ(mover.y, c.y1);
        EXPECT_EQ(mover.dx, 0);
        EXPECT_EQ(mover.startX, c.x0);
    }
}

TEST(LinearMoverTest, AMoverNeverStartedNeverSteps) {
    CLinearMover mover;
    mover.frame = 7;
    EXPECT_FALSE(mover.Step());
    EXPECT_EQ(mover.x, 0);
    EXPECT_EQ(mover.counter, 0u);
}

TEST(LinearMoverTest, StartResetsTheFrameAndTheHalfwayPointIsOnTheLine) {
    CLinearMover mover;
    mover.frame = 9;
    mover.Start(0, 0, 40, -20, 4);
    EXPECT_EQ(mover.frame, 0);
    // Two of the four steps are half the way: 40 x 2/4 is 20 and -20 x 2/4 is -10.
    mover.Step();
    mover.Step();
    EXPECT_DOUBLE_EQ(mover.x, 20);
    EXPECT_DOUBLE_EQ(mover.y, -10);
}

} // namespace
} // namespace Dara
