// Windows reach the engine only through synchronous messages to its window, and the frame through its
// channel module.
#pragma once

#include "classlib/WinTypes.h"

class IFrameChannel;

namespace Dara {

// Settings changed: wParam 1, lParam 1 apply and save, 0 apply only.
constexpr UINT WM_SETTINGS_CHANGED = WM_USER + 1005;

// Nothing (0) while no engine window exists.
LRESULT SendEngineMessage(UINT message, WPARAM wParam, LPARAM lParam);

// The frame's channel module (global module 1); null while the frame has none.
IFrameChannel* QueryFrameChannel();

} // namespace Dara
