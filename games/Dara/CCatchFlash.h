// The animation over a caught treasure crab (kind 13) at a screen point; it never moves (count 0).
#pragma once

#include "CLinearMover.h"

#include <cstdint>

namespace Dara {

class CCatchFlash : public CLinearMover {
public:
    CCatchFlash() = default;
    CCatchFlash(double screenX, double screenY) {
        x = startX = endX = screenX;
        y = startY = endY = screenY;
    }

    WORD viewPosition = 0;
    WORD chair = 0;
    std::int64_t amount = 0;
};

} // namespace Dara
