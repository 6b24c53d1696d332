// Windows reach the engine only through synchronous messages to its window.
#pragma once

#include "classlib/WinTypes.h"

namespace Dara {

// Settings changed: wParam 1, lParam 1 apply and save, 0 apply only.
constexpr UINT WM_SETTINGS_CHANGED = WM_USER + 1005;

// Nothing (0) while no engine window exists.
LRESULT SendEngineMessage(UINT message, WPARAM wParam, LPARAM lParam);

} // namespace Dara
