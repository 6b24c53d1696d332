// A straight-line move in n equal steps, one step per rendered frame; the frame counter is the owner's.
#pragma once

#include "CTickTimer.h"
#include "classlib/WinTypes.h"

namespace Dara {

class CLinearMover {
public:
    CLinearMover() = default;
    CLinearMover(double x0, double y0, double x1, double y1, unsigned n);
    virtual ~CLinearMover() = default;

    // A count of 0 moves in one step.
    void Start(double x0, double y0, double x1, double y1, unsigned n);
    // True on the step that arrives; nothing while idle.
    bool Step();

    BYTE frame = 0;
    BYTE moving = 0;
    unsigned counter = 0;
    unsigned count = 0;
    double x = 0;
    double y = 0;
    double dx = 0;
    double dy = 0;
    double endX = 0;
    double endY = 0;
    double startX = 0;
    double startY = 0;
    CTickTimer timer;
};

} // namespace Dara
