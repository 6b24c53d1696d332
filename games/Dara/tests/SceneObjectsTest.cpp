// The scene objects: Bezier points, fish on their paths and leaving, turtle shells, bonus wheels and
// coin stacks, on virtual time.
#include "CBezierMover.h"
#include "CBonusWheel.h"
#include "CCoinStack.h"
#include "CDaraSprite.h"
#include "classlib/PlatformClock.h"

#include <gtest/gtest.h>

#include <cmath>

namespace Dara {
namespace {

// The tests build one scene object at a time, move the virtual clock or call its per-frame method,
// and compare its public fields with values worked out by hand. Fish and shells are placed from
// elapsed milliseconds along Bezier segments, while wheels, coin stacks and fading advance by a
// fixed amount per call whatever the clock says. Segment and TwoLegs supply the curves. SetUp must
// switch to virtual time before it samples the tick count, and TearDown puts real time back so
// that later tests in the same process do not inherit a stopped clock.
class SceneObjectsTest : public testing::Test {
protected:
    void SetUp() override {
        PlatformClock::UseVirtualTime();
        CTickTimer::SampleTickCount();
    }
    void TearDown() override { PlatformClock::UseRealTime(); }
};

// The argument order is begin, end, then the two control points, not the order in which a cubic
// runs through them. The time is in milliseconds.
CPathSegment Segment(double bx, double by, double ex, double ey, double k1x, double k1y, double k2x,
                     double k2y, int time) {
    CPathSegment segment;
    segment.beginX = bx;
    segment.beginY = by;
    segment.endX = ex;
    segment.endY = ey;
    segment.keyOneX = k1x;
    segment.keyOneY = k1y;
    segment.keyTwoX = k2x;
    segment.keyTwoY = k2y;
    segment.time = time;
    return segment;
}

// Two straight segments: (0, 0) -> (300, 0) in 1000 ms, then (300, 0) -> (300, 300) in 1000 ms.
CDaraPath TwoLegs() {
    // Control points at one and two thirds of a leg make the cubic linear in time, so expected
    // positions can be read off directly: halfway along the first leg x is 37.5 + 75 + 37.5 = 150.
    // The second leg begins where the first ends, so there is no jump between them.
    CDaraPath path;
    path.segments.push_back(Segment(0, 0, 300, 0, 100, 0, 200, 0, 1000));
    path.segments.push_back(Segment(300, 0, 300, 300, 300, 100, 300, 200, 1000));
    return path;
}

TEST_F(SceneObjectsTest, BezierPointFollowsTheCubicAndClampsOnlyAboveOne) {
    // Worked values: at 0.5 x is 37.5 + 12.5 = 50 and y is 37.5 + 37.5 = 75. At 2 the parameter is
    // cut to 1 and gives the end point. At -1 it is not cut, so the cubic runs on backwards: x is
    // 600 - 100 = 500 and y is -1200 + 600 = -600.
    const CPathSegment curve = Segment(0, 0, 100, 0, 0, 100, 100, 100, 0);
    struct Case {
        double t, x, y;
    };
    for (const Case& c :
         {Case{0, 0, 0}, Case{0.5, 50, 75}, Case{1, 100, 0}, Case{2, 100, 0}, Case{-1, 500, -600}}) {
        const BezierPointXY point = BezierPoint(curve, c.t);
        EXPECT_DOUBLE_EQ(point.x, c.x) << "t " << c.t;
        EXPECT_DOUBLE_EQ(point.y, c.y) << "t " << c.t;
    }
}

TEST_F(SceneObjectsTest, AFishIsPlacedByTheClockAlongItsSegmentsWithItsOffset) {
    // Birth lies 500 ms ahead and the delay adds 200 ms, so movement begins 700 ms after
    // construction. At 1200 the fish is 500 ms into the first leg, at 150 + 5 = 155. At 2200 it is
    // 1500 ms in, halfway down the second leg, at y 150 - 4 = 146.
    const DWORD start = timeGetTime() + 500;
    const CDaraPath path = TwoLegs();
    CDaraSprite dara(7, 3, 0, 200, start, 0, 5, -4, &path);
    EXPECT_EQ(dara.alpha, 255);
    // The constructor does not place the fish. Its position stays 0 until an update finds it on
    // the path.
    EXPECT_EQ(dara.x, 0);
    struct Case {
        DWORD at;
        bool keep;
        DWORD visible;
        double x, y;
    };
    // Not born, waiting its delay, first leg, second leg, exactly at the end, past the end.
    const Case cases[] = {{100, true, 0, 0, 0},      {600, true, 0, 0, 0},      {1200, true, 1, 155, -4},
                          {2200, true, 1, 305, 146}, {2700, true, 1, 305, 296}, {2701, false, 0, 305, 296}};
    DWORD now = timeGetTime();
    for (const Case& c : cases) {
        // Advance takes a step, not a target, so the time already reached is subtracted. Going
        // from the case at 100 to the case at 600 moves the clock by 500.
        PlatformClock::Advance(start - 500 + c.at - now);
        now = timeGetTime();
        // The end is inclusive: at 2700 the fish is still kept and visible, and one millisecond
        // later the update returns false, hides it and leaves the position where it was.
        EXPECT_EQ(dara.UpdateDaraPosition(), c.keep) << "at " << c.at;
        EXPECT_EQ(dara.visible, c.visible) << "at " << c.at;
        EXPECT_NEAR(dara.x, c.x, 1e-9) << "at " << c.at;
        EXPECT_NEAR(dara.y, c.y, 1e-9) << "at " << c.at;
    }
}

TEST_F(SceneObjectsTest, AFishThatDidNotMoveKeepsItsHeading) {
    const DWORD start = timeGetTime();
    const CDaraPath path = TwoLegs();
    CDaraSprite dara(1, 0, 0, 0, start, 0, 0, 0, &path);
    PlatformClock::Advance(100);
    ASSERT_TRUE(dara.UpdateDaraPosition());
    PlatformClock::Advance(100);
    ASSERT_TRUE(dara.UpdateDaraPosition());
    const double prevX = dara.prevX;
    const double prevY = dara.prevY;
    EXPECT_LT(prevX, dara.x);
    // The clock has not moved, so the fish lands on the same point again. If the previous point
    // were overwritten here, it would equal the current one and the direction of travel would be
    // lost.
    ASSERT_TRUE(dara.UpdateDaraPosition());
    EXPECT_EQ(dara.prevX, prevX);
    EXPECT_EQ(dara.prevY, prevY);
}

TEST_F(SceneObjectsTest, AFishWithoutAUsablePathStaysInvisibleButIsKept) {
    CDaraPath empty;
    // The element type is spelled out because nullptr and &empty have no common type from which a
    // braced list could be deduced. Both cases return true, so a caller that drops fish on false
    // keeps them.
    for (const CDaraPath* path : std::initializer_list<const CDaraPath*>{nullptr, &empty}) {
        CDaraSprite dara(1, 0, 0, 0, timeGetTime(), 0, 0, 0, path);
        PlatformClock::Advance(1000);
        EXPECT_TRUE(dara.UpdateDaraPosition());
        EXPECT_EQ(dara.visible, 0u);
    }
}

TEST_F(SceneObjectsTest, AFadingFishGoesOnceItsAlphaReachesTen) {
    const CDaraPath path = TwoLegs();
    CDaraSprite dara(1, 0, 0, 0, timeGetTime(), 0, 0, 0, &path);
    // The clock stands still in this test, so the fade counts calls: 12 becomes 11 and the fish
    // stays, 11 becomes 10 and it goes. A further call still returns false.
    dara.fading = 1;
    dara.alpha = 12;
    EXPECT_TRUE(dara.UpdateDaraPosition());
    EXPECT_EQ(dara.alpha, 11);
    EXPECT_FALSE(dara.UpdateDaraPosition());
    EXPECT_EQ(dara.alpha, 10);
    EXPECT_EQ(dara.visible, 0u);
    EXPECT_FALSE(dara.UpdateDaraPosition());
}

TEST_F(SceneObjectsTest, StartLeaveRunsOffInTheDirectionOfTravel) {
    struct Case {
        double prevX, prevY, x, y, targetX, targetY;
    };
    // The two axes are chosen separately by comparing the current point with the previous one:
    // growing coordinates head for 1792 or 1536, the others for -300. No movement counts as not
    // growing, hence the last case. In the first case the step is (-300 - 100) / 120, about -3.33
    // per frame in x.
    for (const Case& c : {Case{110, 60, 100, 50, -300, -300}, Case{100, 50, 110, 60, 1792, 1536},
                          Case{100, 60, 110, 50, 1792, -300}, Case{100, 50, 100, 50, -300, -300}}) {
        CDaraSprite dara;
        dara.visible = 1;
        dara.prevX = c.prevX;
        dara.prevY = c.prevY;
        dara.x = c.x;
        dara.y = c.y;
        ASSERT_TRUE(dara.StartLeave());
        EXPECT_EQ(dara.leaving, 1u);
        EXPECT_EQ(dara.leaveFrames, 120u);
        EXPECT_DOUBLE_EQ(dara.x + 120 * dara.vx, c.targetX);
        EXPECT_DOUBLE_EQ(dara.y + 120 * dara.vy, c.targetY);
    }
    // A default fish is not visible. StartLeave refuses it and leaves its state untouched.
    CDaraSprite hidden;
    EXPECT_FALSE(hidden.StartLeave());
    EXPECT_EQ(hidden.leaving, 0u);
    EXPECT_EQ(hidden.vx, 0);
}

TEST_F(SceneObjectsTest, AShellFollowsItsSegmentByTheTickCount) {
    // The shell starts at (512, 934) and ends at (512, 400) after 5000 ms, with control points at
    // y 740 and 534. Halfway, y is (934 + 3 * 740 + 3 * 534 + 400) / 8 = 644.5. As with fish, the
    // exact end still returns true and the next millisecond returns false.
    CBezierMover shell(2, 10000, 512, 934, 512, 400, 512, 740, 512, 534, 5000);
    EXPECT_EQ(shell.resting, 1u);
    EXPECT_EQ(shell.x, 512);
    EXPECT_EQ(shell.y, 934);
    EXPECT_EQ(shell.segment.beginY, 934);
    PlatformClock::Advance(2500);
    EXPECT_TRUE(shell.StepCurve());
    EXPECT_DOUBLE_EQ(shell.t, 0.5);
    EXPECT_DOUBLE_EQ(shell.y, BezierPoint(shell.segment, 0.5).y);
    EXPECT_EQ(shell.prevY, 934);
    PlatformClock::Advance(2500);
    EXPECT_TRUE(shell.StepCurve());
    EXPECT_DOUBLE_EQ(shell.y, 400);
    PlatformClock::Advance(1);
    EXPECT_FALSE(shell.StepCurve());
    EXPECT_DOUBLE_EQ(shell.y, 400);
}

TEST_F(SceneObjectsTest, AShellNotRestingIsHeldHeadUpAndFadesIn) {
    CBezierMover shell(0, 0, 0, 0, 100, 0, 30, 0, 60, 0, 1000);
    // With resting cleared, the previous point is set 10 below the current one, so the heading
    // points up whatever the curve does. Alpha grows by 15 per step and may start below zero: -20
    // becomes -5, and 250 would become 265 but is held at 255.
    shell.resting = 0;
    shell.alpha = -20;
    PlatformClock::Advance(500);
    shell.StepCurve();
    EXPECT_EQ(shell.prevX, shell.x);
    EXPECT_EQ(shell.prevY, shell.y + 10);
    EXPECT_EQ(shell.alpha, -5);
    shell.alpha = 250;
    shell.StepCurve();
    EXPECT_EQ(shell.alpha, 255);
}

TEST_F(SceneObjectsTest, ANewSegmentStartsFromNow) {
    CBezierMover shell(0, 0, 0, 0, 100, 0, 30, 0, 60, 0, 1000);
    PlatformClock::Advance(2000);
    EXPECT_FALSE(shell.StepCurve());
    // The new segment must restart the elapsed time. Counted from the old start, 2150 ms would
    // already be past its 300 ms; counted from here, 150 of 300 is one half.
    shell.SetSegment(Segment(100, 0, 0, 0, 60, 50, 30, 50, 300));
    EXPECT_EQ(shell.t, 0);
    PlatformClock::Advance(150);
    EXPECT_TRUE(shell.StepCurve());
    EXPECT_DOUBLE_EQ(shell.t, 0.5);
}

TEST_F(SceneObjectsTest, AWheelIsAnchoredAboveOrBelowItsSeat) {
    // The seat's y decides the signs. For 68 the offsets are +230, +180 and -284, and for 682
    // further down they are -230, -180 and +284.
    const CBonusWheel upper(1, 500, 9, 6, 787, 68);
    EXPECT_EQ(upper.a.y, 298);
    EXPECT_EQ(upper.b.y, 248);
    EXPECT_EQ(upper.c.y, 68 - 284);
    EXPECT_EQ(upper.c.x, 787);
    EXPECT_EQ(upper.a.x, 787);
    const CBonusWheel lower(2, 500, 9, 6, 238, 682);
    EXPECT_EQ(lower.a.y, 452);
    EXPECT_EQ(lower.b.y, 502);
    EXPECT_EQ(lower.c.y, 682 + 284);
    EXPECT_EQ(lower.speed, 0.1f);
    EXPECT_EQ(lower.accelerate, 1u);
    EXPECT_EQ(lower.forty, 40);
}

// A value of -1 means the event has not been seen. Frames count from 1, and frames stays 0 if the
// wheel never finishes.
struct WheelRun {
    int payFrame = -1;
    int stopFrame = -1;
    int spinStart = -1;
    int frames = 0;
    float angleAfterFirstSpin = -1;
};

WheelRun RunWheel(CBonusWheel& wheel) {
    WheelRun run;
    // The limit ends the run for a wheel that never finishes, and the caller's frame counts then
    // fail. The checks for negative values keep the first frame of a state that lasts.
    for (int frame = 1; frame < 5000; ++frame) {
        const int result = wheel.StepWheel();
        // The spin begins on the frame the slide-in ends.
        if (wheel.slide == 300 && run.spinStart < 0) {
            run.spinStart = frame;
            run.angleAfterFirstSpin = wheel.angle;
        }
        if (wheel.stopped != 0 && run.stopFrame < 0) {
            run.stopFrame = frame;
        }
        if (result == CBonusWheel::PayNow) {
            EXPECT_EQ(run.payFrame, -1) << "paid twice";
            run.payFrame = frame;
        }
        if (result == CBonusWheel::Finished) {
            run.frames = frame;
            return run;
        }
    }
    return run;
}

TEST_F(SceneObjectsTest, AWheelStopsExactlyOnItsSegmentAndPaysOnce) {
    struct Case {
        int segment;
        float stop;
    };
    // The stops equal ten full turns in radians plus the segment times a quarter of pi: for
    // segment 6 that is 62.83185 + 4.71239, about 67.5442. The tolerance is little more than one
    // float step at this size, so the wheel has to land on the value and not merely near it.
    for (const Case& c : {Case{1, 63.61725f}, Case{6, 67.54425f}, Case{8, 69.11504f}}) {
        CBonusWheel wheel(3, 100, 100, c.segment, 787, 682);
        const WheelRun run = RunWheel(wheel);
        EXPECT_NEAR(wheel.angle, c.stop, 0.00001f) << "segment " << c.segment;
        EXPECT_EQ(run.angleAfterFirstSpin, 0.0f);
        const int spinFrames = run.stopFrame - run.spinStart;
        EXPECT_GE(spinFrames, 900) << "segment " << c.segment;
        EXPECT_LE(spinFrames, 960) << "segment " << c.segment;
        // The award 142 frames after the stop; gone at 800 counts of the exit.
        EXPECT_EQ(run.payFrame - run.stopFrame, 142) << "segment " << c.segment;
        EXPECT_EQ(run.frames - run.stopFrame, 400) << "segment " << c.segment;
        // The finished state is final, so another step reports it again.
        EXPECT_EQ(wheel.StepWheel(), CBonusWheel::Finished);
    }
}

TEST_F(SceneObjectsTest, AWheelSlidesItsWheelHomeAndFadesOut) {
    CBonusWheel wheel(2, 100, 100, 4, 238, 682);
    for (int frame = 0; frame < 200; ++frame) {
        wheel.StepWheel();
    }
    EXPECT_EQ(wheel.c.y, 682);
    EXPECT_EQ(wheel.slide, 300);
    EXPECT_EQ(wheel.alphaA, 255);
    EXPECT_EQ(wheel.alphaB, 255);
    while (wheel.stopped == 0) {
        wheel.StepWheel();
    }
    // Both positions are taken after the stop, so the checks below measure the exit alone and not
    // the slide-in.
    const LONG aY = wheel.a.y;
    const LONG cY = wheel.c.y;
    while (wheel.StepWheel() != CBonusWheel::Finished) {
    }
    // Out of the seat's side: the frames up, the wheel down, all faded.
    EXPECT_EQ(wheel.a.y, aY - 2 * 123);
    EXPECT_EQ(wheel.c.y, cY + 2 * 123);
    EXPECT_EQ(wheel.alphaA, 0);
    EXPECT_EQ(wheel.alphaB, 0);
}

TEST_F(SceneObjectsTest, ACoinStackLaunchesFiveCoinsAndThenGoes) {
    CCoinStack stack(500, 0, 2, 300, 600);
    EXPECT_EQ(stack.active, 1u);
    int frame = 0;
    // The counter rises by 5 per step, so 300 is reached on frame 60, and the first coin is
    // launched and makes its first step in that same call.
    while (stack.counter < 300) {
        ASSERT_FALSE(stack.StepStack(10, 645));
        ++frame;
    }
    EXPECT_EQ(frame, 60);
    EXPECT_EQ(stack.coins[0].moving, 1);
    // The coins start spread around the stack's x of 300, the first at 300 - 60 and the last at
    // 300 + 60. Their goal lies (35, 15) from the point passed to StepStack: 10 + 35 = 45 and 645
    // + 15 = 660.
    EXPECT_EQ(stack.coins[0].startX, 240);
    EXPECT_EQ(stack.coins[0].endX, 45);
    EXPECT_EQ(stack.coins[0].endY, 660);
    EXPECT_EQ(stack.coins[0].counter, 1u);
    EXPECT_EQ(stack.coins[1].moving, 0);
    for (int i = 0; i < 40; ++i) {
        stack.StepStack(10, 645);
    }
    EXPECT_EQ(stack.coins[4].moving, 1);
    EXPECT_EQ(stack.coins[4].startX, 360);
    EXPECT_EQ(stack.coins[0].moving, 0);
    EXPECT_EQ(stack.coins[0].x, 45);
    bool over = false;
    int more = 0;
    // The limit makes a stack that never ends fail the checks below instead of looping on.
    while (!over && more < 1000) {
        over = stack.StepStack(10, 645);
        ++more;
    }
    EXPECT_TRUE(over);
    EXPECT_EQ(stack.active, 0u);
    EXPECT_LE(stack.counter, 0);
    // 1000 in steps of 5 from 0, then 250 down in steps of 10.
    EXPECT_EQ(frame + 40 + more, 200 + 25);
}

} // namespace
} // namespace Dara
