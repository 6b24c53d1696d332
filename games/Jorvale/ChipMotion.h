// One chip on the table: lying in the pot or flying between a seat, its stack, the pot and the winner.
// Flights are computed in doubles and drawn at truncated points.
#pragma once

#include "classlib/WinTypes.h"

#include <vector>

namespace Jorvale {

inline constexpr int CHIP_KINDS = 14;
// The denomination of each chip kind, the column of the chip in "JETTON_VIEW".
inline constexpr INT64 CHIP_VALUES[CHIP_KINDS] = {1,    5,     10,    50,     100,    500,     1000,
                                                  5000, 10000, 50000, 100000, 500000, 1000000, 5000000};
// The most chips one amount is split into: a larger amount puts its excess on its first (largest) chip,
// so the chips still carry the amount exactly.
inline constexpr int MAX_SPLIT_CHIPS = 64;
// The slowdown factor of a decelerating chip, 1 / 2.035.
inline constexpr double CHIP_SLOWDOWN = 1.0 / 2.035;

// One chip of a split amount: its kind and the amount it carries (its denomination, more only for the
// first chip of a bounded split).
struct ChipShare {
    WORD kind;
    INT64 value;
};

// The greedy split of an amount (largest denomination first), at most MAX_SPLIT_CHIPS chips; nothing for
// an amount not above 0.
std::vector<ChipShare> SplitAmount(INT64 amount);

class ChipMotion {
public:
    void SetMotion(WORD kind, WORD chair, int steps, double startX, double startY, double endX, double endY,
                   bool decelerating);
    // One step; false when the chip did not move (it has arrived, or never moves).
    bool Step();

    WORD m_kind = 0;
    WORD m_chair = 0;
    int m_stepCounter = 0;
    int m_stepCount = 0;
    double m_startX = 0;
    double m_startY = 0;
    double m_endX = 0;
    double m_endY = 0;
    double m_currentX = 0;
    double m_currentY = 0;
    double m_stepX = 0;
    double m_stepY = 0;
    double m_slowdownX = 0;
    double m_slowdownY = 0;
    int m_decelerating = 0;
    int m_visible = 1;
    // The amount the chip carries.
    INT64 m_value = 0;

private:
    bool StepLinear();
    bool StepDecelerating();
};

} // namespace Jorvale
