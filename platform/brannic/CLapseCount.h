// An interval counter on the platform clock, for animations stepped once a frame: a step is due when
// at least one interval has passed since the counter last reported one. A report consumes every whole
// interval that has passed, so a slow frame yields one step, not a burst of them, and the counter keeps
// its rhythm instead of drifting by the frame's lateness.
#pragma once

#include "classlib/WinTypes.h"

class CLapseCount {
public:
    CLapseCount();

    // Starts counting from now.
    void Initialization();
    // The number of whole intervals since the last report (0: no step due). An interval of 0 is due at
    // every call.
    DWORD GetLapseCount(DWORD intervalMs);

    // Marks a frame for the callers that count frames. Every counter reads the platform clock when it is
    // asked, so there is nothing to advance here.
    static void PerformLapseCount() {}

private:
    DWORD m_lastReport;
};
