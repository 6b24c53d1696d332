/*
 * Answers mode queries from the screen metrics and keeps mode changes as entries in one shared
 * list, in call order. The list grows with each change request until ClearDisplayChanges empties
 * it.
 */
#include "DisplaySettings.h"

#include "CWnd.h"

#include <cstring>

namespace {

std::vector<DisplayChange>& Changes() {
    static std::vector<DisplayChange> changes;
    return changes;
}

} // namespace

BOOL EnumDisplaySettingsW(LPCWSTR, DWORD mode, DEVMODEW* settings) {
    if (settings == nullptr ||
        (mode != ENUM_CURRENT_SETTINGS && mode != ENUM_REGISTRY_SETTINGS && mode != 0)) {
        return FALSE;
    }
    // The caller's dmSize is saved before the structure is zeroed, and put back unless it was 0.
    const WORD size = settings->dmSize;
    std::memset(settings, 0, sizeof *settings);
    settings->dmSize = size != 0 ? size : static_cast<WORD>(sizeof(DEVMODEW));
    settings->dmFields = DM_BITSPERPEL | DM_PELSWIDTH | DM_PELSHEIGHT | DM_DISPLAYFREQUENCY;
    settings->dmBitsPerPel = 32;
    settings->dmPelsWidth = static_cast<DWORD>(GetSystemMetrics(SM_CXSCREEN));
    settings->dmPelsHeight = static_cast<DWORD>(GetSystemMetrics(SM_CYSCREEN));
    settings->dmDisplayFrequency = 60;
    return TRUE;
}

BOOL EnumDisplaySettings(LPCWSTR device, DWORD mode, DEVMODE* settings) {
    return EnumDisplaySettingsW(device, mode, settings);
}

LONG ChangeDisplaySettingsW(DEVMODEW* settings, DWORD flags) {
    DisplayChange change;
    change.restore = settings == nullptr;
    change.flags = flags;
    // A null request has no mode to read, so its sizes keep their zero defaults and restore marks
    // it.
    if (settings != nullptr) {
        change.width = settings->dmPelsWidth;
        change.height = settings->dmPelsHeight;
        change.bitsPerPixel = settings->dmBitsPerPel;
    }
    Changes().push_back(change);
    return DISP_CHANGE_SUCCESSFUL;
}

LONG ChangeDisplaySettings(DEVMODE* settings, DWORD flags) {
    return ChangeDisplaySettingsW(settings, flags);
}

// This is the live list, not a copy: later requests and ClearDisplayChanges show through the
// reference.
const std::vector<DisplayChange>& DisplayChanges() {
    return Changes();
}

void ClearDisplayChanges() {
    Changes().clear();
}
