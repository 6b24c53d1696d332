// Threads of the program's own: CreateThread runs the routine on a new thread; WaitForSingleObject joins
// it (or waits for it at most the milliseconds given, in real time); GetExitCodeThread gives the
// routine's result (STILL_ACTIVE while it runs); CloseHandle (Process.h) lets the handle go, the thread
// running on by itself if it has not ended. Only thread handles are waited on here.
#pragma once

#include "Process.h"
#include "WinTypes.h"

#include <cstddef>

using SIZE_T = std::size_t;
using LPDWORD = DWORD*;
using LPTHREAD_START_ROUTINE = DWORD (*)(LPVOID parameter);

constexpr DWORD INFINITE = 0xFFFFFFFF;
constexpr DWORD WAIT_OBJECT_0 = 0x00000000;
constexpr DWORD WAIT_TIMEOUT = 0x00000102;
constexpr DWORD WAIT_FAILED = 0xFFFFFFFF;
constexpr DWORD STILL_ACTIVE = 0x00000103;
constexpr DWORD CREATE_SUSPENDED = 0x00000004;

// Null for a null routine, and for CREATE_SUSPENDED, which is not offered; the stack size is the
// system's. threadId, when given, receives a number of the thread, never 0.
HANDLE CreateThread(LPSECURITY_ATTRIBUTES attributes, SIZE_T stackSize, LPTHREAD_START_ROUTINE start,
                    LPVOID parameter, DWORD creationFlags, LPDWORD threadId);
// WAIT_OBJECT_0 once the thread has ended (joined), WAIT_TIMEOUT when the time ran out first, WAIT_FAILED
// for a handle that is not a thread's or a thread that waits for itself.
DWORD WaitForSingleObject(HANDLE handle, DWORD milliseconds);
BOOL GetExitCodeThread(HANDLE thread, LPDWORD exitCode);
DWORD GetCurrentThreadId();

// Platform layer: CloseHandle's part for threads; false for a handle that is not a thread's.
bool CloseThreadHandle(HANDLE handle);
