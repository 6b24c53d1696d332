// An opened net; it reports its hit once (mine only) and closes after its animation.
#pragma once

#include "CTickTimer.h"
#include "classlib/WinTypes.h"

namespace Dara {

class CNetSprite {
public:
    CNetSprite() = default;
    virtual ~CNetSprite() = default;

    WORD viewPosition = 0;
    DWORD colour = 0;
    DWORD sequence = 0;
    BYTE cannonLevel = 0;
    BYTE frame = 0;
    DWORD reported = 0;
    double x = 0;
    double y = 0;
    CTickTimer timer;
};

} // namespace Dara
