// Cursors. A cursor handle stands for a system cursor (IDC_ARROW, IDC_HAND, ...) or for a cursor
// resource of the program, by id or name; SetCursor shows it over the window under the pointer.
#pragma once

#include "Geometry.h"
#include "WinTypes.h"

// instance null: a system cursor; otherwise a resource cursor (MAKEINTRESOURCE(id) or a name). The same
// request gives the same handle. Null for an unknown system cursor.
HCURSOR LoadCursor(HINSTANCE instance, LPCWSTR name);
HCURSOR LoadCursorW(HINSTANCE instance, LPCWSTR name);
// Returns the cursor shown before; null hides the cursor.
HCURSOR SetCursor(HCURSOR cursor);
HCURSOR GetCursor();
// The display count: the cursor shows while it is 0 or more.
int ShowCursor(BOOL show);
BOOL GetCursorPos(LPPOINT point);
BOOL SetCursorPos(int x, int y);

namespace PlatformCursor {
// A resource cursor's id (0 for a system cursor or a named one).
WORD ResourceIdOf(HCURSOR cursor);
bool IsSystemCursor(HCURSOR cursor, LPCWSTR systemName);
} // namespace PlatformCursor
