// A cannon shot (the muzzle animation that launches bullets) and a flying bullet share one record.
#pragma once

#include "CLinearMover.h"

namespace Dara {

constexpr DWORD NoTargetDara = 0x7FFFFFFF;

class CBulletMover : public CLinearMover {
public:
    using CLinearMover::CLinearMover;

    // The shooter's chair is kept by a shot only.
    WORD chair = 0;
    WORD viewPosition = 0;
    DWORD sequence = 0;
    BYTE cannonLevel = 0;
    DWORD colour = 0;
    // -1 none, 3 armour-piercing, 4 rebound, 5 tracking, 6 scatter, 7 speed.
    int propMode = -1;
    DWORD targetId = NoTargetDara;
    // A shot: launched; a bullet: rebounded.
    DWORD done = 0;
};

} // namespace Dara
