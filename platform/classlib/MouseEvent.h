// Synthetic mouse input for the program itself: a move shifts the program's pointer (the position
// GetCursorPos reads) and a press happens at it, each through the same input path as a person's input,
// delivered to the window under the program's pointer. The system pointer never moves and no button
// is left held down, so nothing outside the program is touched.
#pragma once

#include "WinTypes.h"

enum : DWORD {
    MOUSEEVENTF_MOVE = 0x0001,
    MOUSEEVENTF_LEFTDOWN = 0x0002,
};

// MOUSEEVENTF_MOVE: dx and dy are a relative move (read as signed values); MOUSEEVENTF_LEFTDOWN: a left
// press at the pointer after the move. Other flags are ignored; nothing happens while the pointer is over
// no window of the program.
void mouse_event(DWORD flags, DWORD dx, DWORD dy, DWORD data, ULONG_PTR extraInfo);
