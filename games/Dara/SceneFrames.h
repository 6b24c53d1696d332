// Animation frames that advance by elapsed time: one frame per whole interval the object's timer counts.
#pragma once

#include "CTickTimer.h"

#include <algorithm>

namespace Dara {

// The frame after this frame's intervals, held at 255 (the removal thresholds lie below).
inline BYTE AdvanceFrame(BYTE frame, CTickTimer& timer, DWORD interval) {
    return static_cast<BYTE>(std::min(frame + timer.CountIntervals(interval), 255));
}

// The frame after this frame's intervals, wrapping as the byte does (frames drawn modulo a sheet's size).
inline BYTE CycleFrame(BYTE frame, CTickTimer& timer, DWORD interval) {
    return static_cast<BYTE>(frame + timer.CountIntervals(interval));
}

} // namespace Dara
