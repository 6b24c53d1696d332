// Posted messages: one queue for the window thread, delivered in the order posted. In a program Qt's
// event loop (nested loops included) delivers them; a test delivers them with DispatchAll, and the
// virtual clock's Advance does too.
#pragma once

#include "WinTypes.h"

#include <cstddef>

class MessageQueue {
public:
    // Any thread. False when the window does not exist.
    static bool Post(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    // Window thread: delivers until the queue is empty, messages posted meanwhile included; a message
    // for a window destroyed since is dropped. Returns the number delivered.
    static int DispatchAll();
    static std::size_t Pending();
    static void DiscardFor(HWND window);

    // WM_QUIT, posted by PostQuitMessage or to a window, ends the event loop with its code; it is also
    // kept here for tests and the frame.
    static bool QuitPosted();
    static int QuitCode();
    static void ClearQuit();
};

void PostQuitMessage(int exitCode);
