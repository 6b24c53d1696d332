/*
 * Moves a shell along a cubic curve by elapsed milliseconds, so its speed does not depend on the
 * frame rate. Construction or SetSegment starts the clock, and StepCurve turns the elapsed share
 * into a point until it returns false. The previous point is kept beside the current one to give
 * the heading.
 */
#include "CBezierMover.h"

#include "classlib/PlatformClock.h"

namespace Dara {

namespace {

// The control values become polynomial coefficients. For 0, 30, 70, 100 they are c = 90, b = 30, a
// = -20, which gives 50 at t = 0.5.
double CubicAt(double p0, double p1, double p2, double p3, double t) {
    const double c = 3 * (p1 - p0);
    const double b = 3 * (p2 - p1) - c;
    const double a = p3 - p0 - c - b;
    return a * t * t * t + b * t * t + c * t + p0;
}

} // namespace

BezierPointXY BezierPoint(const CPathSegment& segment, double t) {
    if (t > 1) {
        t = 1;
    }
    return {CubicAt(segment.beginX, segment.keyOneX, segment.keyTwoX, segment.endX, t),
            CubicAt(segment.beginY, segment.keyOneY, segment.keyTwoY, segment.endY, t)};
}

CBezierMover::CBezierMover(int index, std::int64_t value, double beginX, double beginY, double endX,
                           double endY, double keyOneX, double keyOneY, double keyTwoX, double keyTwoY,
                           int duration)
    : index(index), value(value), prevX(beginX), prevY(beginY), x(beginX), y(beginY),
      startTick(GetTickCount()) {
    segment.beginX = beginX;
    segment.beginY = beginY;
    segment.endX = endX;
    segment.endY = endY;
    segment.keyOneX = keyOneX;
    segment.keyOneY = keyOneY;
    segment.keyTwoX = keyTwoX;
    segment.keyTwoY = keyTwoY;
    segment.time = duration;
}

void CBezierMover::SetSegment(const CPathSegment& next) {
    segment = next;
    startTick = GetTickCount();
    t = 0;
}

bool CBezierMover::StepCurve() {
    const double oldX = x;
    const double oldY = y;
    // A segment without duration is over at once.
    const DWORD duration = segment.time > 0 ? static_cast<DWORD>(segment.time) : 1;
    // The unsigned difference stays right when the tick count wraps. After 1500 of 2000 ms t is
    // 0.75; past the end t exceeds 1 while the point stays at the segment's end.
    t = static_cast<double>(GetTickCount() - startTick) / duration;
    const BezierPointXY point = BezierPoint(segment, t);
    x = point.x;
    y = point.y;
    // A step that does not move, such as two within one tick, keeps the old previous point and so
    // the heading.
    if (x != oldX || y != oldY) {
        prevX = oldX;
        prevY = oldY;
    }
    if (resting == 0) {
        // A previous point 10 below the current one makes the heading straight up. Alpha needs 17
        // steps of 15 to reach 255.
        prevX = x;
        prevY = y + 10;
        if (alpha < 255) {
            alpha = alpha + 15 > 255 ? 255 : alpha + 15;
        }
    }
    return t <= 1;
}

} // namespace Dara
