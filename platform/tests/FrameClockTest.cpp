/*
 * Drives a sample client's game clock through TableHarness, where time passes through Advance, so
 * every second can be checked without waiting. A turn record or a direct SetGameClock starts a
 * clock, and the engine notes each tick as chair, seconds left and clock id. The tests compare
 * those notes with what the harness and the view report about the running clock.
 */
#include "QtTestEnvironment.h"
#include "testing/TableHarness.h"
#include "testing/sample/SampleClient.h"

#include <gtest/gtest.h>

using orvanta::testing::TableHarness;
using Tick = Sample::CClientEngine::Tick;

namespace {

// The own user sits at chair 1, so a turn for chair 0 runs another player's clock and a turn for
// chair 1 the own one.
class FrameClock : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(harness.Start());
        harness.SetMe(1);
        harness.Seat(0, u"甲");
        harness.Seat(1, u"乙");
    }
    Sample::CClientEngine& Engine() { return harness.EngineAs<Sample::CClientEngine>(); }
    bool Turn(WORD chair, WORD seconds) {
        return harness.DeliverGame(Sample::SUB_S_TURN, Sample::CMD_S_Turn{chair, seconds});
    }

    Sample::CClientApp app;
    TableHarness harness{app};
};

// A clock of 3 seconds first ticks after a full 1000 ms, with 2 left. The further 5000 ms bring
// just two more ticks, because the clock ends itself at zero and then reports id 0 and no chair.
TEST_F(FrameClock, TicksOnceASecondDownToZeroThenStops) {
    ASSERT_TRUE(Turn(0, 3));
    EXPECT_EQ(harness.RunningClockId(), Sample::kTurnClock);
    EXPECT_EQ(harness.ClockChair(), 0);
    harness.Advance(999);
    EXPECT_TRUE(Engine().ticks.empty());
    harness.Advance(1);
    EXPECT_EQ(Engine().ticks, (std::vector<Tick>{{0, 2, Sample::kTurnClock}}));
    harness.Advance(5000);
    EXPECT_EQ(Engine().ticks, (std::vector<Tick>{{0, 2, 200}, {0, 1, 200}, {0, 0, 200}}));
    EXPECT_EQ(harness.RunningClockId(), 0);
    EXPECT_EQ(harness.ClockChair(), INVALID_CHAIR);
}

TEST_F(FrameClock, TheViewShowsTheSecondsAtTheClockChairsViewChair) {
    ASSERT_TRUE(Turn(0, 30));
    const WORD viewChair = harness.Engine()->SwitchViewChairID(0);
    EXPECT_EQ(harness.View()->GetUserClock(viewChair), 30);
    harness.Advance(2000);
    EXPECT_EQ(harness.View()->GetUserClock(viewChair), 28);
    harness.Engine()->KillGameClock(0);
    EXPECT_EQ(harness.View()->GetUserClock(viewChair), 0);
}

// The new clock counts its first second from its own start at 500 ms. Had the old one lived on, a
// tick for chair 0 would have come at 1000 ms.
TEST_F(FrameClock, ANewClockReplacesTheRunningOne) {
    ASSERT_TRUE(Turn(0, 10));
    harness.Advance(500);
    ASSERT_TRUE(Turn(1, 5));
    harness.Advance(1000);
    EXPECT_EQ(Engine().ticks, (std::vector<Tick>{{1, 4, 200}}));
    EXPECT_EQ(harness.View()->GetUserClock(harness.Engine()->SwitchViewChairID(0)), 0);
    EXPECT_EQ(harness.ClocksSet().size(), 2U);
}

// Id 0 means any running clock, and it is also what RunningClockId reports when none runs, so it
// cannot tell clocks apart. An id that does not match leaves the clock alone and returns false.
TEST_F(FrameClock, KillMatchesTheIdOrTakesWhicheverRunsForZero) {
    ASSERT_TRUE(Turn(0, 10));
    EXPECT_FALSE(harness.Engine()->KillGameClock(999));
    EXPECT_EQ(harness.RunningClockId(), Sample::kTurnClock);
    EXPECT_TRUE(harness.Engine()->KillGameClock(0));
    harness.Advance(3000);
    EXPECT_TRUE(Engine().ticks.empty());
}

TEST_F(FrameClock, TheOwnClockRunningOutTriggersTheClientsAutomaticAction) {
    ASSERT_TRUE(Turn(1, 2));
    harness.Advance(2000);
    ASSERT_EQ(harness.SentWith(Sample::SUB_C_TIMEOUT).size(), 1U);
    // The timeout is sent at the tick that reaches zero, 2000 ms for a clock of 2 seconds, and not
    // a second later.
    EXPECT_EQ(harness.Sent().back().at, 2000U);
}

TEST_F(FrameClock, AClockForNobodyRunsWithoutAViewChair) {
    ASSERT_TRUE(harness.Engine()->SetGameClock(INVALID_CHAIR, 7, 1));
    harness.Advance(1000);
    EXPECT_EQ(Engine().ticks, (std::vector<Tick>{{INVALID_CHAIR, 0, 7}}));
}

// Taking one from an unsigned zero would wrap to a huge count. The clock instead reports zero
// after its first second and stops, so three seconds give a single tick.
TEST_F(FrameClock, AZeroSecondClockReportsZeroOnceWithoutWrapping) {
    ASSERT_TRUE(harness.Engine()->SetGameClock(0, 9, 0));
    harness.Advance(3000);
    EXPECT_EQ(Engine().ticks, (std::vector<Tick>{{0, 0, 9}}));
}

} // namespace
