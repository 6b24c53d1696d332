// A caught fish dying in place. It never moves (count 0): x, y hold the fish's position and startX,
// startY its previous point, so it keeps the fish's heading.
#pragma once

#include "CLinearMover.h"

#include <cstdint>

namespace Dara {

class CCatchSprite : public CLinearMover {
public:
    CCatchSprite() = default;
    CCatchSprite(double fishX, double fishY, double prevX, double prevY) {
        x = endX = fishX;
        y = endY = fishY;
        startX = prevX;
        startY = prevY;
    }

    BYTE kind = 0;
    WORD viewPosition = 0;
    // The catcher's chair, passed on to the coins.
    WORD chair = 0;
    double spareA = 0;
    double spareB = 0;
    std::int64_t amount = 0;
    // 0 the seat's gold, 1 the mode-1 award total.
    int awardMode = 0;
};

} // namespace Dara
