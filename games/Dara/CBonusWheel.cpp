/*
 * Runs the wheel as a state machine counted in frames, with one StepWheel call per frame. Fades
 * and slide advance first; the spin waits until the slide reaches 300, and once the wheel has
 * stopped the exit takes over. stepCounter drives the spin's speed, so it has to start from 0 when
 * the slide ends.
 */
#include "CBonusWheel.h"

#include "classlib/PlatformClock.h"

#include <algorithm>

namespace Dara {

namespace {

constexpr int FadeEnd = 1000;
constexpr int SlideEnd = 300;
constexpr int ExitEnd = 800;
constexpr int ExitFadeFrom = 555;
constexpr int PayAt = 284;
constexpr float SpeedStep = 0.0003f;

bool IsUpperSeat(WORD viewPosition) {
    return viewPosition == 0 || viewPosition == 1;
}

BYTE AlphaOf(int fade) {
    return static_cast<BYTE>(std::clamp(fade, 0, 255));
}

} // namespace

CBonusWheel::CBonusWheel(WORD viewPosition, std::int64_t value, std::int64_t amount, int segment, int homeX,
                         int homeY)
    : viewPosition(viewPosition), value(value), amount(amount), segment(segment),
      stepCounter(GetTickCount()) {
    home = {homeX, homeY};
    // Upper seats have a and b below the home point and c above it; lower seats are the reverse.
    // For an upper seat at y 100, a is at 330, b at 280 and c at -184.
    const int side = IsUpperSeat(viewPosition) ? 1 : -1;
    a = {homeX, homeY + side * 230};
    b = {homeX, homeY + side * 180};
    c = {homeX, homeY - side * 284};
}

float CBonusWheel::TargetAngle() const {
    return static_cast<float>(segment) * 0.7853982f + 62.831856f;
}

int CBonusWheel::StepWheel() {
    StepFades();
    StepSlide();
    if (stopped != 0) {
        return StepExit();
    }
    if (slide != SlideEnd) {
        return Running;
    }
    return StepSpin();
}

// Both counters run on past 255, where the alpha stays at its limit. fadeB also releases the
// slide, on the 11th frame, when it reaches 110.
void CBonusWheel::StepFades() {
    if (fadeA < FadeEnd) {
        fadeA += fadeA < 255 ? 10 : 2;
    }
    alphaA = AlphaOf(fadeA);
    if (fadeB < FadeEnd) {
        fadeB += fadeB < 255 ? 10 : 8;
    }
    alphaB = AlphaOf(fadeB);
}

void CBonusWheel::StepSlide() {
    if (fadeB <= 100 || slide >= SlideEnd) {
        return;
    }
    slide += 2;
    if (c.y < home.y) {
        c.y = std::min<LONG>(c.y + 4, home.y);
    } else if (c.y > home.y) {
        c.y = std::max<LONG>(c.y - 4, home.y);
    }
    if (slide == SlideEnd) {
        // The constructor left a tick count here; the spin would take it for a frame count and
        // begin at a huge speed.
        stepCounter = 0;
    }
}

int CBonusWheel::StepExit() {
    if (exitCounter >= ExitEnd) {
        return Finished;
    }
    exitCounter += 2;
    if (exitCounter > ExitFadeFrom) {
        alphaA = alphaB = AlphaOf(ExitEnd - exitCounter);
        // Away from the seat side: downward for the upper seats.
        const int away = IsUpperSeat(viewPosition) ? 2 : -2;
        a.y += away;
        b.y += away;
        c.y -= away;
    }
    if (exitCounter >= ExitEnd) {
        return Finished;
    }
    // exitCounter rises by 2 and so meets 284 exactly once, on the 142nd exit frame. PayAt must
    // stay even or this result would never come.
    return exitCounter == PayAt ? PayNow : Running;
}

int CBonusWheel::StepSpin() {
    const float target = TargetAngle();
    const float half = target / 2;
    // The speed climbs by 0.0003 a frame over the first half of the angle and falls at the same
    // rate over the second. For segment 1 the target is about 63.6 radians, the half about 31.8,
    // reached after some 460 frames at a speed near 0.138.
    if (angle <= half) {
        speed = baseSpeed + static_cast<float>(stepCounter) * SpeedStep;
        ++stepCounter;
        angle += speed;
        return Running;
    }
    if (angle < target) {
        // Runs once, at the turn to braking: the peak speed becomes the base from which the
        // restarted counter subtracts.
        if (accelerate != 0) {
            baseSpeed = speed;
            accelerate = 0;
            stepCounter = 0;
        }
        speed = baseSpeed - static_cast<float>(stepCounter) * SpeedStep;
        ++stepCounter;
        if (speed >= 0) {
            angle += speed;
            return Running;
        }
        angle = target;
        return PayNow;
    }
    angle = target;
    stopped = 1;
    return Running;
}

} // namespace Dara
