// One fish following its path by the multimedia clock, or leaving the screen in a straight run.
#pragma once

#include "CDaraPath.h"
#include "CTickTimer.h"
#include "classlib/WinTypes.h"

namespace Dara {

class CDaraSprite {
public:
    CDaraSprite() = default;
    // The path is copied; both positions start at its first begin point (none: 0, 0).
    CDaraSprite(DWORD id, BYTE kind, DWORD reversed, DWORD delay, DWORD startTime, DWORD pathIndex,
                short offsetX, short offsetY, const CDaraPath* path);
    virtual ~CDaraSprite() = default;

    // Places the fish for timeGetTime now; false when the fish is gone (path over or faded out).
    bool UpdateDaraPosition();
    // A visible fish runs off the screen in its direction of travel; false (nothing changed) otherwise.
    bool StartLeave();

    static constexpr int LeaveFrames = 120;

    DWORD id = 0;
    BYTE kind = 0;
    DWORD visible = 0;
    BYTE frame = 0;
    DWORD delay = 0;
    DWORD startTime = 0;
    DWORD pathIndex = 0;
    short offsetX = 0;
    short offsetY = 0;
    CDaraPath path;
    double prevX = 0;
    double prevY = 0;
    double x = 0;
    double y = 0;
    CTickTimer timer;
    DWORD reversed = 0;
    DWORD leaving = 0;
    DWORD leaveCounter = 0;
    DWORD leaveFrames = 0;
    double vx = 0;
    double vy = 0;
    DWORD fading = 0;
    BYTE alpha = 255;
};

} // namespace Dara
