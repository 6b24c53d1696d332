/*
 * Timers read a shared sample rather than the clock, so CountIntervals sees time move when
 * SampleTickCount runs.
 */
#include "CTickTimer.h"

#include "classlib/PlatformClock.h"

namespace Dara {

namespace {

DWORD g_tickSample = 0;

} // namespace

DWORD CTickTimer::SampleTickCount() {
    g_tickSample = GetTickCount();
    return g_tickSample;
}

DWORD CTickTimer::GetTickSample() {
    return g_tickSample;
}

CTickTimer::CTickTimer() {
    if (g_tickSample == 0) {
        g_tickSample = GetTickCount();
    }
    m_base = g_tickSample;
}

DWORD CTickTimer::ResetTimer() {
    m_base = g_tickSample;
    return m_base;
}

int CTickTimer::CountIntervals(DWORD n) {
    if (n == 0) {
        return 0;
    }
    if (g_tickSample < m_base) {
        m_base = g_tickSample;
    }
    // With base 100, sample 175 and n 30 the count is 2 and the base becomes 160, so 15 ms carry
    // over.
    const DWORD count = (g_tickSample - m_base) / n;
    m_base += count * n;
    return static_cast<int>(count);
}

} // namespace Dara
