#include "CLapseCount.h"

#include "classlib/PlatformClock.h"

CLapseCount::CLapseCount() : m_lastReport(GetTickCount()) {}

void CLapseCount::Initialization() {
    m_lastReport = GetTickCount();
}

DWORD CLapseCount::GetLapseCount(DWORD intervalMs) {
    const DWORD now = GetTickCount();
    if (intervalMs == 0) {
        m_lastReport = now;
        return 1;
    }
    // Unsigned arithmetic keeps the difference right across the wrap of the 32-bit tick count.
    const DWORD intervals = (now - m_lastReport) / intervalMs;
    m_lastReport += intervals * intervalMs;
    return intervals;
}
