/*
 * Moves a point along a line by adding a fixed step per call, counting the calls until it arrives.
 */
#include "CLinearMover.h"

namespace Dara {

CLinearMover::CLinearMover(double x0, double y0, double x1, double y1, unsigned n) {
    Start(x0, y0, x1, y1, n);
}

void CLinearMover::Start(double x0, double y0, double x1, double y1, unsigned n) {
    // Keeps the divisions below from dividing by zero.
    count = n == 0 ? 1 : n;
    x = startX = x0;
    y = startY = y0;
    endX = x1;
    endY = y1;
    dx = (x1 - x0) / count;
    dy = (y1 - y0) / count;
    counter = 0;
    frame = 0;
    moving = 1;
    timer.ResetTimer();
}

bool CLinearMover::Step() {
    if (count == 0 || moving == 0) {
        return false;
    }
    x += dx;
    y += dy;
    ++counter;
    if (counter != count) {
        return false;
    }
    dx = dy = 0;
    // Set exactly, since repeated adding of a rounded step, such as 10 / 3, can miss the end
    // slightly.
    x = endX;
    y = endY;
    moving = 0;
    return true;
}

} // namespace Dara
