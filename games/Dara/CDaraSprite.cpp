/*
 * Places one fish on its copied path from the time elapsed since its start, so the position
 * depends on the clock and not on how often it is asked for. Fading is different: it loses one
 * step with each call that places the fish. The last movement is remembered as a previous and a
 * current position, and StartLeave reads the direction of escape from the two.
 */
#include "CDaraSprite.h"

#include "CBezierMover.h"
#include "classlib/PlatformClock.h"

#include <cstdint>
#include <cstdlib>

namespace Dara {

CDaraSprite::CDaraSprite(DWORD id, BYTE kind, DWORD reversed, DWORD delay, DWORD startTime, DWORD pathIndex,
                         short offsetX, short offsetY, const CDaraPath* path)
    : id(id), kind(kind), frame(static_cast<BYTE>(rand() % 255)), delay(delay), startTime(startTime),
      pathIndex(pathIndex), offsetX(offsetX), offsetY(offsetY), reversed(reversed) {
    if (path != nullptr) {
        this->path = *path;
    }
    if (!this->path.segments.empty()) {
        prevX = x = this->path.segments.front().beginX;
        prevY = y = this->path.segments.front().beginY;
    }
}

bool CDaraSprite::UpdateDaraPosition() {
    if (alpha <= 10) {
        return false;
    }
    const DWORD now = timeGetTime();
    if (now < startTime) {
        visible = 0;
        return true;
    }
    const DWORD elapsed = now - startTime;
    if (elapsed < delay || path.segments.empty()) {
        visible = 0;
        return true;
    }
    // With segments of 100 and 200 and swum at 150, the first is passed, before becomes 100 and t
    // is 50 / 200 = 0.25. At exactly 100 the first segment still counts, with t = 1.
    const std::int64_t swum = static_cast<std::int64_t>(elapsed) - delay;
    std::int64_t before = 0;
    const CPathSegment* current = nullptr;
    for (const CPathSegment& segment : path.segments) {
        // A negative duration counts as none.
        const std::int64_t duration = segment.time > 0 ? segment.time : 0;
        if (before + duration >= swum) {
            current = &segment;
            break;
        }
        before += duration;
    }
    if (current == nullptr) {
        visible = 0;
        return false;
    }
    const double into = static_cast<double>(swum - before);
    // A segment without duration is passed at its end point.
    const double t = current->time > 0 ? into / current->time : 1.0;
    const BezierPointXY point = BezierPoint(*current, t);
    const double newX = point.x + offsetX;
    const double newY = point.y + offsetY;
    // The previous position changes only on a real move, so two calls within one clock tick do not
    // wipe out the direction StartLeave needs.
    if (newX != x || newY != y) {
        prevX = x;
        prevY = y;
    }
    x = newX;
    y = newY;
    if (fading != 0 && alpha > 0) {
        --alpha;
    }
    if (alpha > 10) {
        visible = 1;
        return true;
    }
    visible = 0;
    return false;
}

bool CDaraSprite::StartLeave() {
    if (visible == 0) {
        return false;
    }
    leaving = 1;
    leaveCounter = 0;
    leaveFrames = LeaveFrames;
    // No movement on an axis counts as left or up. A fish at x = 592 heading right gets vx = (1792
    // - 592) / 120 = 10 per frame.
    const double targetX = x - prevX > 0 ? 1792 : -300;
    const double targetY = y - prevY > 0 ? 1536 : -300;
    vx = (targetX - x) / LeaveFrames;
    vy = (targetY - y) / LeaveFrames;
    return true;
}

} // namespace Dara
