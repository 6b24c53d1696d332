/*
 * Answers the work area query from the override when one is set, otherwise from the primary
 * screen.
 */
#include "CWnd.h"

#include <QGuiApplication>
#include <QScreen>

namespace {

// An empty rectangle means that no override is set.
RECT g_workAreaOverride{0, 0, 0, 0};

bool IsEmpty(const RECT& area) {
    return area.right <= area.left || area.bottom <= area.top;
}

RECT ScreenWorkArea() {
    const QScreen* screen = QGuiApplication::primaryScreen();
    // Without a screen, or on the offscreen platform, the whole screen from GetSystemMetrics is
    // used.
    if (screen != nullptr && QGuiApplication::platformName() != QStringLiteral("offscreen")) {
        const QRect area = screen->availableGeometry();
        if (!area.isEmpty()) {
            // RECT's right and bottom are exclusive, but QRect::right() is left + width - 1: left
            // 0 and width 1920 must give 1920, not 1919.
            return RECT{area.left(), area.top(), area.left() + area.width(), area.top() + area.height()};
        }
    }
    return RECT{0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
}

} // namespace

void SetWorkAreaOverride(const RECT& area) {
    g_workAreaOverride = IsEmpty(area) ? RECT{0, 0, 0, 0} : area;
}

BOOL SystemParametersInfoW(UINT action, UINT, LPVOID pvParam, UINT) {
    if (action != SPI_GETWORKAREA || pvParam == nullptr) {
        return FALSE;
    }
    *static_cast<RECT*>(pvParam) = IsEmpty(g_workAreaOverride) ? ScreenWorkArea() : g_workAreaOverride;
    return TRUE;
}

BOOL SystemParametersInfo(UINT action, UINT uiParam, LPVOID pvParam, UINT winIni) {
    return SystemParametersInfoW(action, uiParam, pvParam, winIni);
}
