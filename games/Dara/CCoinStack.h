// The coin stack of a score award at a seat: five coins launch to the seat's score anchor, then the
// stack counts down and goes.
#pragma once

#include "CLinearMover.h"

#include <array>
#include <cstdint>

namespace Dara {

class CCoinStack {
public:
    // anchor: a screen point.
    CCoinStack(std::int64_t amount, BYTE style, WORD viewPosition, int anchorX, int anchorY);
    virtual ~CCoinStack() = default;

    // One frame toward the seat's score anchor; true when the stack is over (delete it).
    bool StepStack(int seatAnchorX, int seatAnchorY);

    int counter = 0;
    DWORD active = 1;
    WORD viewPosition = 0;
    BYTE style = 0;
    std::int64_t amount = 0;
    int anchorX = 0;
    int anchorY = 0;
    std::array<CLinearMover, 5> coins;
};

} // namespace Dara
