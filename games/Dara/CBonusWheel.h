// The bonus wheel of one seat: it fades and slides in, spins to its segment, pays and slides out.
#pragma once

#include "classlib/Geometry.h"

#include <cstdint>

namespace Dara {

class CBonusWheel {
public:
    enum StepResult { Running = 0, PayNow = 1, Finished = 2 };

    // home: the cannon pivot of the view position (screen point).
    CBonusWheel(WORD viewPosition, std::int64_t value, std::int64_t amount, int segment, int homeX,
                int homeY);
    virtual ~CBonusWheel() = default;

    // One frame: 0 running, 1 pay the award now, 2 finished (delete the wheel).
    int StepWheel();

    // The angle at which the wheel stops: ten turns and the segment's eighth of a turn.
    float TargetAngle() const;

    WORD viewPosition = 0;
    std::int64_t value = 0;
    std::int64_t amount = 0;
    int fadeA = 0;
    int fadeB = 0;
    int slide = 0;
    int exitCounter = 0;
    DWORD stopped = 0;
    BYTE alphaA = 0;
    BYTE alphaB = 0;
    POINT a{};
    POINT b{};
    POINT c{};
    POINT home{};
    int spare = 0;
    int forty = 40;
    int segment = 1;
    float angle = 0.0f;
    float speed = 0.1f;
    float baseSpeed = 0.0f;
    DWORD accelerate = 1;
    DWORD stepCounter = 0;

private:
    void StepFades();
    void StepSlide();
    int StepExit();
    int StepSpin();
};

} // namespace Dara
