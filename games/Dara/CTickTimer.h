// Intervals counted on one tick sample taken once a rendered frame, so every timer of a frame sees the
// same time.
#pragma once

#include "classlib/WinTypes.h"

namespace Dara {

class CTickTimer {
public:
    // The base is the sample; with no sample yet, the tick count now becomes the sample.
    CTickTimer();
    virtual ~CTickTimer() = default;

    // Once a frame: the sample := the system tick count.
    static DWORD SampleTickCount();
    static DWORD GetTickSample();

    DWORD ResetTimer();
    // Whole intervals of n ms since the base; the base moves on by them, the rest is kept.
    int CountIntervals(DWORD n);

private:
    DWORD m_base = 0;
};

} // namespace Dara
