/*
 * Draws boxes, then bubbles, with one tick reading so both see the same time; draws nothing while
 * suspended.
 */
#include "CPopupLayer.h"

#include "CChatBubble.h"
#include "CPopupBox.h"
#include "classlib/PlatformClock.h"

namespace Dara {

void CPopupLayer::OnDraw(CGlDevice* device, int, int) {
    if (m_suspended) {
        return;
    }
    const DWORD now = GetTickCount();
    DrawAllPopups(device, 1024, 768, now);
    DrawAllChatBubbles(device, 1024, 768, now);
}

} // namespace Dara
