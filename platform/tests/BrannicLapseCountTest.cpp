/*
 * Tests the interval counter on a virtual clock that the tests advance by hand, so each limit is
 * checked to the millisecond. GetLapseCount returns 0 while the interval has not passed and a
 * nonzero count once it has.
 */
#include "brannic/CLapseCount.h"
#include "classlib/PlatformClock.h"

#include <gtest/gtest.h>

namespace {

class LapseCountOnTheVirtualClock : public ::testing::Test {
protected:
    void SetUp() override { PlatformClock::UseVirtualTime(); }
    // Puts the real clock back, so that later tests in the same program do not run on a stopped
    // one.
    void TearDown() override { PlatformClock::UseRealTime(); }
};

} // namespace

TEST_F(LapseCountOnTheVirtualClock, ReportsOnceAnIntervalHasPassed) {
    CLapseCount counter;
    EXPECT_EQ(counter.GetLapseCount(180), 0U);
    PlatformClock::Advance(179);
    EXPECT_EQ(counter.GetLapseCount(180), 0U);
    PlatformClock::Advance(1);
    EXPECT_NE(counter.GetLapseCount(180), 0U);
    EXPECT_EQ(counter.GetLapseCount(180), 0U) << "a second call in the same frame has nothing due";
    PlatformClock::Advance(179);
    EXPECT_EQ(counter.GetLapseCount(180), 0U);
    PlatformClock::Advance(1);
    EXPECT_NE(counter.GetLapseCount(180), 0U);
}

TEST_F(LapseCountOnTheVirtualClock, ALateFrameGivesOneStepAndKeepsTheRhythm) {
    CLapseCount counter;
    PlatformClock::Advance(350); // three and a half intervals in one frame
    // 350 ms hold three whole intervals; the 50 ms left over still count, so the next step is due
    // 50 ms later, at 400.
    EXPECT_EQ(counter.GetLapseCount(100), 3U);
    EXPECT_EQ(counter.GetLapseCount(100), 0U) << "the intervals missed are not paid back";
    PlatformClock::Advance(50);
    EXPECT_NE(counter.GetLapseCount(100), 0U)
        << "the next step falls on the interval, not 100 ms after the late one";
}

TEST_F(LapseCountOnTheVirtualClock, FramesShorterThanTheIntervalStepOnceAFrame) {
    CLapseCount counter;
    int steps = 0;
    for (int frame = 0; frame < 10; ++frame) {
        PlatformClock::Advance(16);
        // Any nonzero count is one step, however many 10 ms intervals the 16 ms frame covered.
        steps += counter.GetLapseCount(10) != 0 ? 1 : 0;
    }
    EXPECT_EQ(steps, 10);
}

TEST_F(LapseCountOnTheVirtualClock, InitializationRestartsTheCount) {
    CLapseCount counter;
    PlatformClock::Advance(150);
    counter.Initialization();
    PlatformClock::Advance(150);
    // The 150 ms before the restart must not count: 150 is below 200, and 50 more make exactly one
    // interval.
    EXPECT_EQ(counter.GetLapseCount(200), 0U);
    PlatformClock::Advance(50);
    EXPECT_EQ(counter.GetLapseCount(200), 1U);
}

TEST_F(LapseCountOnTheVirtualClock, AnIntervalOfZeroIsDueAtEveryCall) {
    CLapseCount counter;
    EXPECT_NE(counter.GetLapseCount(0), 0U);
    EXPECT_NE(counter.GetLapseCount(0), 0U);
}

TEST_F(LapseCountOnTheVirtualClock, CountsAcrossTheWrapOfTheTickCount) {
    // Starts 50 below the largest 32-bit value, so the count wraps within the interval; unsigned
    // subtraction still gives 99 and then 100.
    PlatformClock::UseVirtualTime(0xFFFFFFFFULL - 50);
    CLapseCount counter;
    PlatformClock::Advance(99);
    EXPECT_EQ(counter.GetLapseCount(100), 0U);
    PlatformClock::Advance(1);
    EXPECT_EQ(counter.GetLapseCount(100), 1U);
}
