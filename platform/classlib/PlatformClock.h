// The one clock of the platform: GetTickCount, timeGetTime, Sleep, GetLocalTime and every window timer
// run on it. In a program it is the real clock and timers fire from Qt's event loop. A test switches it
// to virtual time and advances it by hand: every timer that falls due fires at its due time, earliest
// first, timers due at the same moment in the order they were set, and posted messages are dispatched
// after each timer.
#pragma once

#include "WinTypes.h"

using TIMERPROC = void (*)(HWND window, UINT message, UINT_PTR id, DWORD time);

class PlatformClock {
public:
    // Milliseconds on the clock (64 bits; GetTickCount gives the low 32).
    static ULONGLONG Now();

    static bool IsVirtual();
    // Virtual time starts at startMs, and the local time reads `localTime` there (a fixed day by default).
    static void UseVirtualTime(ULONGLONG startMs = DefaultVirtualStart);
    static void UseRealTime();
    static void SetVirtualLocalTime(const SYSTEMTIME& localTime);

    // Virtual time only: moves the clock on, firing what falls due on the way; then dispatches posted
    // messages.
    static void Advance(DWORD milliseconds);

    // Local wall-clock time.
    static SYSTEMTIME LocalTime();
    // Seconds since 1970-01-01 00:00 UTC, what the C library's time() gives: in virtual time the moment
    // whose local time (in the machine's time zone) is LocalTime(), so the two always agree.
    static LONGLONG Time();

    // Real time: blocks the calling thread. Virtual time: moves the clock on without firing anything;
    // what fell due fires at the next Advance.
    static void Sleep(DWORD milliseconds);

    // Timers. A window's timer sends WM_TIMER (or calls proc when given); setting an id that runs replaces
    // it. A thread timer (window null) calls proc and gets a fresh id. Intervals below
    // USER_TIMER_MINIMUM are raised to it. Returns the id, 0 on failure.
    static UINT_PTR SetTimer(HWND window, UINT_PTR id, UINT interval, TIMERPROC proc);
    static bool KillTimer(HWND window, UINT_PTR id);
    static void KillTimersOf(HWND window);
    static bool HasTimer(HWND window, UINT_PTR id);

    // The clock of a machine that has been up for a while.
    static constexpr ULONGLONG DefaultVirtualStart = 1'000'000;
};

DWORD GetTickCount();
ULONGLONG GetTickCount64();
DWORD timeGetTime();
void Sleep(DWORD milliseconds);
void GetLocalTime(LPSYSTEMTIME time);

// The handle forms of the window timers.
UINT_PTR SetTimer(HWND window, UINT_PTR id, UINT interval, TIMERPROC proc);
BOOL KillTimer(HWND window, UINT_PTR id);
