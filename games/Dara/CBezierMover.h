// One cubic Bezier segment followed by the clock: a golden-turtle shell. BezierPoint serves the fish
// paths too.
#pragma once

#include "CDaraPath.h"
#include "CTickTimer.h"
#include "classlib/Geometry.h"

#include <cstdint>

namespace Dara {

struct BezierPointXY {
    double x = 0;
    double y = 0;
};

// The point of the segment at t; t above 1 counts as 1, t is not limited below.
BezierPointXY BezierPoint(const CPathSegment& segment, double t);

class CBezierMover {
public:
    CBezierMover() = default;
    // The begin point, both keys and the end point in table coordinates; duration in ms.
    CBezierMover(int index, std::int64_t value, double beginX, double beginY, double endX, double endY,
                 double keyOneX, double keyOneY, double keyTwoX, double keyTwoY, int duration);
    virtual ~CBezierMover() = default;

    // A new segment from now (GetTickCount), t back to 0; the position stays until the next step.
    void SetSegment(const CPathSegment& next);
    // Places the shell for the tick count now; true while t <= 1.
    bool StepCurve();

    int index = 0;
    BYTE frame = 0;
    // 1: the heading follows the motion and the alpha stays; 0: head up, fading in.
    DWORD resting = 1;
    std::int64_t value = 0;
    double prevX = 0;
    double prevY = 0;
    double x = 0;
    double y = 0;
    CPathSegment segment;
    CTickTimer timer;
    DWORD startTick = 0;
    double t = 0;
    int alpha = 0;
    CRect clickRect;
    std::int64_t prize = 0;
};

} // namespace Dara
