/*
 * Splits an amount into chips and moves each chip from a start to an end point in timed steps.
 * SetMotion must run before Step, since it derives the per-step distances Step adds to the current
 * position. Step returns false once the chip rests.
 */
#include "ChipMotion.h"

namespace Jorvale {
namespace {

// Moves one axis by the decelerating step d when it still goes the initial step's way.
bool MoveAxis(double& current, double step, double d) {
    // An axis with no distance to cover fails both tests, and a sign change stops the chip before
    // it turns back.
    if ((step > 0 && d > 0) || (step < 0 && d < 0)) {
        current += d;
        return true;
    }
    return false;
}

} // namespace

std::vector<ChipShare> SplitAmount(INT64 amount) {
    std::vector<ChipShare> chips;
    INT64 remaining = amount;
    for (int kind = CHIP_KINDS - 1; kind >= 0 && remaining > 0; --kind) {
        const INT64 value = CHIP_VALUES[kind];
        const INT64 count = remaining / value;
        remaining -= count * value;
        for (INT64 i = 0; i < count; ++i) {
            chips.push_back(ChipShare{static_cast<WORD>(kind), value});
            // 400,000,000 needs 80 chips of 5,000,000; at the 64th, the other 16 add 80,000,000 to
            // the first.
            if (chips.size() == MAX_SPLIT_CHIPS) {
                // The rest of the greedy split goes onto the first chip instead.
                chips.front().value += (count - 1 - i) * value + remaining;
                return chips;
            }
        }
    }
    return chips;
}

void ChipMotion::SetMotion(WORD kind, WORD chair, int steps, double startX, double startY, double endX,
                           double endY, bool decelerating) {
    m_kind = kind;
    m_chair = chair;
    m_stepCount = steps;
    m_stepCounter = 0;
    m_startX = startX;
    m_startY = startY;
    m_endX = endX;
    m_endY = endY;
    m_currentX = startX;
    m_currentY = startY;
    m_stepX = m_stepY = m_slowdownX = m_slowdownY = 0;
    m_decelerating = decelerating ? 1 : 0;
    // With no steps the chip stays at its start; m_value is not set here.
    if (steps > 0) {
        m_stepX = (endX - startX) / steps;
        m_stepY = (endY - startY) / steps;
        if (decelerating) {
            m_slowdownX = -(m_stepX / steps) * CHIP_SLOWDOWN;
            m_slowdownY = -(m_stepY / steps) * CHIP_SLOWDOWN;
        }
    }
}

bool ChipMotion::Step() {
    if (m_stepCount <= 0) {
        return false;
    }
    return m_decelerating != 0 ? StepDecelerating() : StepLinear();
}

bool ChipMotion::StepLinear() {
    if (m_stepCounter >= m_stepCount) {
        return false;
    }
    ++m_stepCounter;
    m_currentX += m_stepX;
    m_currentY += m_stepY;
    return true;
}

bool ChipMotion::StepDecelerating() {
    // Past 2.035 N steps no axis moves any more.
    if (m_stepCounter > 3 * m_stepCount) {
        return false;
    }
    const int n = m_stepCounter + 1;
    m_stepCounter = n;
    // Both axes are moved before the test, because || would skip Y whenever X moved. With 10
    // steps, 20 calls move the chip about 97% of the way.
    const bool movedX = MoveAxis(m_currentX, m_stepX, m_stepX + m_slowdownX * n);
    const bool movedY = MoveAxis(m_currentY, m_stepY, m_stepY + m_slowdownY * n);
    return movedX || movedY;
}

} // namespace Jorvale
