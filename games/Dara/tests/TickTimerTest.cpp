// Intervals on the once-a-frame tick sample.
#include "CTickTimer.h"
#include "classlib/PlatformClock.h"

#include <gtest/gtest.h>

namespace Dara {
namespace {

// Checks CTickTimer, whose timers count against one shared static sample instead of the clock.
// Advancing the clock therefore changes nothing until SampleTickCount is called, and each test
// does both before it counts. SetUp switches to virtual time first, so that the first sample
// already comes from the clock the test controls.
class TickTimerTest : public testing::Test {
protected:
    void SetUp() override {
        PlatformClock::UseVirtualTime();
        CTickTimer::SampleTickCount();
    }
    void TearDown() override { PlatformClock::UseRealTime(); }
};

TEST_F(TickTimerTest, CountsWholeIntervalsAndKeepsTheRest) {
    CTickTimer timer;
    PlatformClock::Advance(95);
    EXPECT_EQ(timer.CountIntervals(30), 0) << "the sample has not moved";
    CTickTimer::SampleTickCount();
    // 95 ms hold three intervals of 30. The base moves on by 90 only, so the remaining 5 and the
    // next 25 make one more.
    EXPECT_EQ(timer.CountIntervals(30), 3);
    PlatformClock::Advance(25);
    CTickTimer::SampleTickCount();
    EXPECT_EQ(timer.CountIntervals(30), 1) << "5 ms were left over";
    EXPECT_EQ(timer.CountIntervals(30), 0);
}

TEST_F(TickTimerTest, ResetStartsFromTheSampleAndASampleBelowTheBaseRebases) {
    CTickTimer timer;
    PlatformClock::Advance(100);
    CTickTimer::SampleTickCount();
    EXPECT_EQ(timer.ResetTimer(), CTickTimer::GetTickSample());
    EXPECT_EQ(timer.CountIntervals(10), 0);
    // The clock reads lower (a wrap): nothing counted, the base follows it.
    PlatformClock::UseVirtualTime(500);
    CTickTimer::SampleTickCount();
    // This call moves the base down to 500; the 20 ms that follow then count as two intervals of
    // 10.
    EXPECT_EQ(timer.CountIntervals(10), 0);
    PlatformClock::Advance(20);
    CTickTimer::SampleTickCount();
    EXPECT_EQ(timer.CountIntervals(10), 2);
}

} // namespace
} // namespace Dara
